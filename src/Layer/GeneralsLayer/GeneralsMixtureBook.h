// The popup that mixes a star book of the next tier from two of the tier
// below and some of item 606, once or ten times a request
// ("GeneralUI_10.json"). The server decides; the popup shows the costs and
// the counts of the item list each success returns.
#pragma once

#include "engine/scene/Layer.h"

class GeneralsMixtureBook : public engine::Layer {
public:
    static engine::Ptr<GeneralsMixtureBook> create();
    // Shows the selection of book btnTag - 800 + 500 (502 to 505).
    void showSelection();
    void select(int buttonTag);
    void compose(int times);

    int btnTag = 802;
    int64_t m_id = 0, m_num = 0;
    std::string describe() const override { return "GeneralsMixtureBook"; }

private:
    void init();
    engine::Ptr<engine::Node> panel_;
};

// Item 606 needed for one book made from selection k (1-4).
int64_t ZUVOMixtureCost(int k);
