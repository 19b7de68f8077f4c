/*
 * Shows the player's VIP standing and the privileges of one level at a time, read from User and
 * the cfg_vip table. init() fills in the standing once and picks the first page; the arrows then
 * change page_ and rebuild only the heading and the lines. vipLines() decides which lines a page
 * holds and in what order, and lineMarkup() turns each into rich text. Both work from a level
 * alone, so a page depends only on page_ and on whether an arrow led to it.
 */
#include "Layer/MoreLayer/VIPLayer.h"

#include <algorithm>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/MoreLayer/MoreButtons.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/UtilLayer/ExpNum.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

namespace more {

namespace {

// A missing row and a row without that number both give 0, which shown() takes as a privilege the
// level does not have.
int64_t column(int level, const char* name)
{
    const auto* row = configures::designRow("cfg_vip", level);
    return row ? row->number(name).value_or(0) : 0;
}

bool hasDescription(int level)
{
    const auto* row = configures::designRow("cfg_vip", level);
    if (!row)
        return false;
    const auto text = row->text("vipdesc");
    // A cell holding "0" counts as no description, like an empty or absent one.
    return text && !text->empty() && *text != "0";
}

bool shown(VipLine line, int level)
{
    // Only the lines named here can drop out. Quick fights, coins, the level line and elite
    // purchases fall to the default and appear even with a count of 0.
    switch (line) {
    case VipLine::Description: return hasDescription(level);
    case VipLine::FoodPurchases: return column(level, "buyfood") > 0;
    case VipLine::ShopStars: return column(level, "shopstar") > 0;
    case VipLine::GiftBox: return column(level, "boxid") > 0;
    case VipLine::ArenaPurchases: return column(level, "buypvp") > 0;
    default: return true;
    }
}

std::string span(const std::string& text, const char* colour)
{
    // The text is escaped so that characters in a language string or table cell are not read as
    // markup; the colour goes in as given.
    return "<font fontSize=24 color=" + std::string(colour) + ">" + KQRichText::escape(text) + "</font>";
}

std::string lineMarkup(VipLine line, int level)
{
    constexpr const char* kBrown = "79,49,9";
    constexpr const char* kGreen = "0,114,54";
    // Three spans, so that only the number is green between a brown label and a brown unit.
    auto counted = [&](const char* label, int64_t value, const char* unit) {
        return span(ZUVOGetLanguage(label), kBrown) + span(std::to_string(value), kGreen) + span(ZUVOGetLanguage(unit), kBrown);
    };
    const auto* row = configures::designRow("cfg_vip", level);
    switch (line) {
    case VipLine::Description: return span(row ? row->text("vipdesc").value_or("") : "", kBrown);
    case VipLine::QuickFights: return counted("IDL7009", column(level, "quickpve"), "ID8077");
    case VipLine::CoinPurchases: return counted("IDL7011", column(level, "buycoin"), "ID8077");
    case VipLine::FoodPurchases: return counted("IDL7022", column(level, "buyfood"), "ID8077");
    // The value here is the level itself, not a cfg_vip column.
    case VipLine::LevelLine: return counted("IDL7010", level, "ID8077");
    case VipLine::ShopStars: return counted("IDL7012", column(level, "shopstar"), "ID8136");
    case VipLine::GiftBox: {
        // boxid is a key into cfg_item, so the name takes a second lookup; an id without a row
        // leaves it blank.
        const auto* box = configures::designRow("cfg_item", column(level, "boxid"));
        return span(ZUVOGetLanguage("IDL7013"), kBrown) + span(box ? box->text("name").value_or("") : "", kGreen);
    }
    case VipLine::ArenaPurchases: return counted("IDL7023", column(level, "buypvp"), "ID8077");
    case VipLine::ElitePurchases: return counted("IDL7015", column(level, "goumaitimes"), "ID8077");
    }
    return "";
}

} // namespace

std::vector<VipLine> vipLines(int level, bool byArrow)
{
    using enum VipLine;
    // Both lists must name every VipLine, or the line left out never shows on pages built that
    // way. They differ only after LevelLine.
    const std::vector<VipLine> opening = {Description, QuickFights, CoinPurchases, FoodPurchases, LevelLine,
                                          ShopStars,   GiftBox,     ArenaPurchases, ElitePurchases};
    const std::vector<VipLine> paged = {Description, QuickFights,    CoinPurchases, FoodPurchases, LevelLine,
                                        ElitePurchases, ArenaPurchases, ShopStars,    GiftBox};
    std::vector<VipLine> out;
    for (VipLine line : byArrow ? paged : opening)
        if (shown(line, level))
            out.push_back(line);
    return out;
}

} // namespace more

engine::Ptr<VIPLayer> VIPLayer::create()
{
    auto layer = std::make_shared<VIPLayer>();
    layer->init();
    return layer;
}

void VIPLayer::init()
{
    root_ = ui::loadLayout("MoreUI_7.json");
    addChild(root_);
    const User& user = User::getInstance();
    // A level outside 0 to 15 is clamped for the arithmetic, while Label_vip shows the stored
    // number. next stops at 15, so at the top level pay is the price of level 15 itself.
    const int vip = std::clamp(user.vip, 0, 15);
    const int next = std::min(vip + 1, 15);
    const int64_t pay = more::column(next, "pay");
    ui::requireByName<ui::Text>(root_, "Label_vip")->setString(std::to_string(user.vip));
    const bool top = vip >= 15;
    for (const char* name : {"Label_more", "Label_amount", "Image_icon", "Label_become", "Label_next"})
        ui::requireByName<ui::Widget>(root_, name)->setVisible(!top);
    ui::requireByName<ui::Text>(root_, "Label_top")->setVisible(top);
    ui::requireByName<ui::Text>(root_, "Label_top")->setString(ZUVOGetLanguage("ID100316"));
    ui::requireByName<ui::Text>(root_, "Label_more")->setString(ZUVOGetLanguage("ID100314"));
    ui::requireByName<ui::Text>(root_, "Label_amount")->setString(std::to_string(pay - user.vippay));
    ui::requireByName<ui::Text>(root_, "Label_become")->setString(ZUVOGetLanguage("ID100315"));
    ui::requireByName<ui::Text>(root_, "Label_next")->setString("VIP" + std::to_string(next));
    // A pay of 0, which a missing row also gives, cannot be divided by and counts as a full bar.
    // Otherwise 30 paid of 120 gives 0.25, hence 25 percent, and paying beyond the price stops at
    // 100.
    const float fraction = pay > 0 ? std::min(1.0f, static_cast<float>(user.vippay) / static_cast<float>(pay)) : 1.0f;
    ui::requireByName<ui::LoadingBar>(root_, "LoadingBar_progress")->setPercent(fraction * 100);
    // The label only marks a place: the digits take its position under the same parent, since a
    // position is relative to the parent.
    auto digitsPlace = ui::requireByName<ui::Widget>(root_, "Label_progress");
    digitsPlace->setVisible(false);
    auto digits = ExpNum::create(std::to_string(user.vippay) + "/" + std::to_string(pay));
    digits->setName("ExpNum_progress");
    digits->setPosition(digitsPlace->getPosition());
    digitsPlace->parent()->addChild(digits, 2);

    frame_ = ui::requireByName<ui::Widget>(root_, "Panel_privilege");
    auto headingPlace = ui::requireByName<ui::Widget>(root_, "Label_heading");
    headingPlace->setVisible(false);
    heading_ = KQRichText::create("", 500.0f);
    heading_->setMyAnchorPoint(0.5f, 0.5f);
    heading_->setPosition(headingPlace->getPosition());
    headingPlace->parent()->addChild(heading_, 2);

    // Level 0 has no page, so a player without VIP starts at level 1. The arrows match: only the
    // right one at 0 or 1, only the left one at 15.
    page_ = vip == 0 ? 1 : vip;
    ui::requireByName<ui::Widget>(root_, "Button_left")->setVisible(vip > 1);
    ui::requireByName<ui::Widget>(root_, "Button_right")->setVisible(vip < 15);
    // The callbacks hold a weak pointer, because a strong one would make the layer and its own
    // buttons keep each other alive.
    auto weak = weakSelf<VIPLayer>();
    zuvo_ui::onClose(ui::requireByName<ui::Widget>(root_, "Button_left"), [weak] {
        if (auto self = weak.lock())
            self->pageLeft();
    });
    zuvo_ui::onClose(ui::requireByName<ui::Widget>(root_, "Button_right"), [weak] {
        if (auto self = weak.lock())
            self->pageRight();
    });
    more::closes(root_, std::string("Button_close"), *this);
    // Comes last because it needs frame_, heading_ and page_.
    buildPage(false);
}

void VIPLayer::pageLeft()
{
    if (page_ <= 1)
        return;
    --page_;
    // Going from 15 to 14 has to bring the right arrow back; on lower pages it is already visible
    // and the call changes nothing.
    if (page_ > 1)
        ui::requireByName<ui::Widget>(root_, "Button_right")->setVisible(true);
    else
        ui::requireByName<ui::Widget>(root_, "Button_left")->setVisible(false);
    buildPage(true);
}

void VIPLayer::pageRight()
{
    if (page_ >= 15)
        return;
    ++page_;
    if (page_ < 15)
        ui::requireByName<ui::Widget>(root_, "Button_left")->setVisible(true);
    else
        ui::requireByName<ui::Widget>(root_, "Button_right")->setVisible(false);
    buildPage(true);
}

void VIPLayer::buildPage(bool byArrow)
{
    char heading[256];
    // The language text is the format, so it must take two ints in this order: the price, then the
    // level.
    std::snprintf(heading, sizeof heading, ZUVOGetLanguage("ID14006").c_str(),
                  static_cast<int>(more::column(page_, "pay")), page_);
    heading_->updateTextData(heading);
    // lines_ records which children of the frame belong to the page, so they are detached before
    // the list is emptied.
    for (const auto& line : lines_)
        line->removeFromParent();
    lines_.clear();
    const float top = frame_->getContentSize().height;
    // The anchor (0, 1) makes y the top edge of a line. In a frame 400 high the lines start at
    // 380, 345, 310 and so on; dropped privileges leave no gap, as vipLines() has already removed
    // them.
    float y = top - 20;
    for (auto line : more::vipLines(page_, byArrow)) {
        auto text = KQRichText::create(more::lineMarkup(line, page_), 500.0f);
        text->setMyAnchorPoint(0, 1);
        text->setPosition({20, y});
        frame_->addChild(text);
        lines_.push_back(text);
        y -= 35;
    }
}

std::vector<std::string> VIPLayer::shownLines() const
{
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        // Reads back what the rich text holds, joining the pieces of a line into one string.
        std::string joined;
        for (const auto& e : line->elements())
            joined += e.content_;
        out.push_back(joined);
    }
    return out;
}
