// The daily donation ("DonationUI.json"): three kinds of coins or diamonds,
// each raising the guild's funds and the member's contribution and giving
// one reward item; a kind is closed once donated today. Also the member's
// contribution and donation rank.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class SociatyDonate : public engine::Layer {
public:
    static engine::Ptr<SociatyDonate> create();

    void donate(int kind);
    void refresh();
    int64_t rank() const { return rank_; }
    engine::Ptr<ui::Widget> cell(int kind) const;
    engine::Ptr<engine::Node> panel() const { return panel_; }

private:
    std::vector<int64_t> left_;
    int64_t rank_ = 1;
    engine::Ptr<engine::Node> panel_;
};
