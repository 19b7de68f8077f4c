// The VIP privileges browser: the player's VIP level, the way to the next
// level and the privileges of one level at a time (1 to 15), paged with two
// arrows. It reads User.vip, User.vippay and cfg_vip and sends nothing.
// Built from "MoreUI_7.json".
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "ui/Widget.h"

class KQRichText;

namespace more {

// Which privilege lines a VIP level shows, in order: the order of the page
// shown at opening, or that of a page reached with an arrow.
enum class VipLine { Description, QuickFights, CoinPurchases, FoodPurchases, LevelLine, ShopStars, GiftBox,
                     ArenaPurchases, ElitePurchases };
std::vector<VipLine> vipLines(int level, bool byArrow);

} // namespace more

class VIPLayer : public engine::Layer {
public:
    static engine::Ptr<VIPLayer> create();
    int pageLevel() const { return page_; }
    engine::Ptr<ui::Widget> layout() const { return root_; }
    // The privilege lines shown, top to bottom, as markup.
    std::vector<std::string> shownLines() const;
    void pageLeft();
    void pageRight();
    std::string describe() const override { return "VIPLayer"; }

private:
    void init();
    void buildPage(bool byArrow);
    engine::Ptr<ui::Widget> root_, frame_;
    engine::Ptr<KQRichText> heading_;
    std::vector<engine::Ptr<KQRichText>> lines_;
    int page_ = 1;
};
