// The VIP packs (said 10): one pack for each VIP level 0 to 15 at half its
// list price, marked bought by the flags of the progress record of
// activity 10 ("arg10", one flag a level).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class ScrollView;
class Widget;
}

struct VipPack {
    int p1 = 0, p2 = 0; // list price, diamonds taken
    std::vector<std::pair<int, int>> rewards;
};

class GiftVip : public ActivityPage {
public:
    static constexpr int kLevels = 16;
    // Layout tags: header, scroll view, row template; in a row the title,
    // the two captions, the prices, the buy button, the bought mark and the
    // reward frames 11 to 13.
    static constexpr int64_t kHeader = 10, kScroll = 20, kTemplate = 30, kTitle = 1, kListCaption = 2,
                             kPriceCaption = 3, kListPrice = 4, kPrice = 5, kBuy = 6, kBought = 7, kFrame = 10;

    static const VipPack& pack(int level);
    // The flag of that level in arg10: position level + 1 of the list.
    static bool bought(const std::string& flags, int level);

    static engine::Ptr<GiftVip> create();
    void buy(int level);
    engine::Ptr<ui::Widget> row(int level) const;
    std::string describe() const override { return "GiftVip"; }

private:
    void build();
    void drawBought(int level);
    nlohmann::json& giftdata();

    nlohmann::json own_ = nlohmann::json::object();
    std::vector<engine::Ptr<ui::Widget>> rows_;
};
