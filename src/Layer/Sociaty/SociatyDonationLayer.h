// The older guild donation panel, on "SociatyDonationUI_10.json": three kinds
// chosen by check boxes; the buildings popup opens it.
#pragma once

#include "engine/scene/Layer.h"

class SociatyDonationLayer : public engine::Layer {
public:
    static constexpr int kPanelTag = 1000, kDonateTag = 6000, kFirstBoxTag = 6001, kCloseTag = 7006, kTopLabelTag = 7007,
                         kMarkTag = 666;
    static constexpr int kCells[3] = {7015, 7009, 7012};
    static constexpr int kCellButtons[3] = {7016, 7010, 7013};

    static engine::Ptr<SociatyDonationLayer> create();
    // The kind of the first box chosen, 0 for none.
    int chosen() const;
    void choose(int kind);
    void donate();
    engine::Ptr<engine::Node> panel() const { return panel_; }

private:
    void closeCells();

    engine::Ptr<engine::Node> panel_;
};
