/*
 * Draws a page of five discount bags and books a bought one locally once the server has answered.
 * create stores the definition and calls build, which loads the layout, wires the buttons and
 * shows bag 1; from then on select changes nowClickBtnTag and redraws, and buy sends that number.
 * Prices, pictures and contents come from the fixed table kBags, while the remaining counts and
 * the end time are read from the definition. The reply to a purchase brings a new definition that
 * replaces data, so the counts on show are the server's and are not counted down here.
 */
#include "Layer/ActivityLayer/Activity_3.h"

#include <array>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Layer/ActivityLayer/GiftShopLines.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

// Indexed by bag number minus one; the same number is the button's layout tag and the value sent
// to the server. The contents feed only the icons, as buy books from its own switch, so a changed
// amount has to be edited in both places: bag 3 lists 20, 4 and 1 of items 12, 13 and 406 here and
// again in case 3.
const std::array<DiscountBag, 5> kBags = {{
    {"btn_fudai_01.png", "btn_fudai_02.png", "ID2236", 140, 40, 0.4f,
     {{1, 5000}, {11, 1}, {12, 2}, {3, 5}, {4, 1}}, "ID2242"},
    {"btn_zhizun_01.png", "btn_zhizun_02.png", "ID2237", 18000, 5000, 0.8f,
     {{11, 10}, {8, 2000}, {8005, 0}, {12005, 0}, {14005, 0}}, "ID2243"},
    {"btn_baoshi_01.png", "btn_baoshi_02.png", "ID2238", 7000, 2000, 0.55f, {{12, 20}, {13, 4}, {406, 1}}, "ID2243"},
    {"btn_huangjin_01.png", "btn_huangjin_02.png", "ID2239", 2000, 600, 0.55f,
     {{1, 800000}, {23, 1}, {43, 2}}, "ID2242"},
    {"btn_baiyin_01.png", "btn_baiyin_02.png", "ID2240", 600, 200, 0.4f, {{1, 200000}, {22, 2}, {42, 1}}, "ID2242"},
}};

constexpr const char* kPieceLine =
    "<font color=255,255,255>%s</font><font color=239,179,50>%s</font><font color=255,255,255>%s</font>";

// A tag without a text widget is passed over, so a layout lacking one of these labels still works.
void setText(const Ptr<ui::Widget>& root, int64_t tag, const std::string& text)
{
    if (auto label = ui::findByTag<ui::Text>(root, tag))
        label->setString(text);
}

std::string leftText(int64_t count) { return ZUVOGetLanguage("ID2246") + "：" + std::to_string(count); }

// A row without ename gives an empty name; an id without a row is shown as its number.
std::string equipName(int eid)
{
    const auto* row = configures::designRow("cfg_equip", eid);
    return row ? row->text("ename").value_or("") : std::to_string(eid);
}

// The count decides the kind: 0 is equipment, with its picture named by the bare id and no count
// text, and anything else is an item. The bag number matters only for the mark at the end.
Ptr<ui::Widget> contentIcon(int number, int id, int count)
{
    if (count == 0) {
        auto icon = ZUVOShopIcon(std::to_string(id) + ".png", "", equipName(id));
        auto glow = engine::Sprite::create();
        glow->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
        // The delay leaves a second between two rounds of the glow, while the sparkle one level
        // above it loops without a pause.
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(9, "effect_orange_items_%02d.png", 0.1f)),
             engine::DelayTime::create(1)})));
        icon->addChild(glow, 4);
        auto sparkle = engine::Sprite::create();
        sparkle->setPosition(glow->getPosition());
        sparkle->runAction(engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStr(11, "effect_items_%02d.png", 0.1f))));
        icon->addChild(sparkle, 5);
        return icon;
    }
    auto icon = ZUVOShopIcon(id == 8 ? "icon_shengwang.png" : "icon_item_" + std::to_string(id) + ".png",
                             ZUVOShopCount(count), giftItemName(id));
    // What bag 1 shows is not what buy books, since that single reward comes from the reply; the
    // mark sets its icons apart from the fixed contents of the other bags.
    if (number == 1) {
        auto mark = ui::ImageView::create("icon_wenhao.png");
        mark->setPosition({icon->getContentSize().width - 14, icon->getContentSize().height - 14});
        icon->addChild(mark, 6, std::string("wenhao"));
    }
    return icon;
}

} // namespace

// Valid numbers are 1 to 5. For anything else at() throws std::out_of_range; 0 becomes a huge
// index through the cast.
const DiscountBag& Activity_3::bag(int number) { return kBags.at(static_cast<size_t>(number - 1)); }

Ptr<Activity_3> Activity_3::create(const json& definition, std::function<void(const json&)> handOn)
{
    auto page = std::make_shared<Activity_3>();
    page->data = definition;
    page->handOn_ = std::move(handOn);
    page->build();
    return page;
}

// Bag 3, for example, reads the field actvalue3. The temporary key string lives until the call
// returns, so passing its c_str() is enough.
int64_t Activity_3::left(int number) const
{
    return ZUVORecordWhole(data, ("actvalue" + std::to_string(number)).c_str(), Whole::Floor);
}

// root_ and panel_ have to be set before tick and showBag run, since both work on the loaded
// widgets.
void Activity_3::build()
{
    root_ = ui::loadLayout("ActivityUI_3.json");
    addChild(root_);
    panel_ = ui::requireByTag<ui::Widget>(root_, kPanel);
    setText(root_, kPriceCaption, ZUVOGetLanguage("ID2045"));
    setText(root_, kDiscountCaption, ZUVOGetLanguage("ID2244"));
    setText(root_, kBottomNote, ZUVOGetLanguage("ID2248"));
    // The buttons belong to the page's own tree, so a handler holding a strong reference would
    // keep the page alive in a cycle.
    auto weak = weakSelf<Activity_3>();
    for (int number = 1; number <= 5; ++number)
        if (auto button = ui::findByTag<ui::Button>(root_, number)) {
            // Bag 1 starts with its selected picture to match the initial nowClickBtnTag of 1.
            button->loadTextureNormal(number == 1 ? bag(number).selected : bag(number).normal);
            zuvo_ui::onRelease(button, [weak, number] {
                if (auto self = weak.lock())
                    self->select(number);
            });
        }
    if (auto button = ui::findByTag<ui::Widget>(root_, kBuy))
        zuvo_ui::onRelease(button, [weak] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                self->buy();
        });
    if (auto button = ui::findByTag<ui::Widget>(root_, kBack))
        zuvo_ui::onRelease(button, [weak] {
            if (auto self = weak.lock())
                self->removeFromParent();
        });
    // Called directly so that the countdown has its text before the first second is over. Without
    // an end time no timer is needed, because the text stays the same.
    tick();
    if (ZUVORecordWhole(data, "endts", Whole::Floor) > 0)
        schedule([this](float) { tick(); }, 1.0f, "countdown");
    // Asked once; nothing of the log is shown.
    ZUVOCall("getActLog", "[5,0]").noOverlay().quiet().send(this, [](const ServerResponse&) {});
    showBag(true);
}

// The end is read from data on each call, so while the timer runs, an end changed by a purchase
// reply shows at the next tick.
void Activity_3::tick()
{
    const int64_t end = ZUVORecordWhole(data, "endts", Whole::Floor);
    auto label = ui::findByTag<ui::Text>(root_, kCountdown);
    if (end <= 0) {
        if (label)
            label->setString(ZUVOGetLanguage("ID2252"));
        return;
    }
    const int64_t rest = ZUVOSubCounts(end, ZUVOService<ClockService>().now());
    if (rest <= 0) {
        if (label)
            label->setString(ZUVOGetLanguage("ID2251"));
        unschedule("countdown");
        return;
    }
    char text[64];
    // Days, hours, minutes and seconds: a rest of 93784 becomes 01 : 02 : 03 : 04.
    std::snprintf(text, sizeof text, "%02lld : %02lld : %02lld : %02lld", static_cast<long long>(rest / 86400),
                  static_cast<long long>(rest % 86400 / 3600), static_cast<long long>(rest % 3600 / 60),
                  static_cast<long long>(rest % 60));
    if (label)
        label->setString(ZUVOGetLanguage("ID2168") + "：" + text);
}

void Activity_3::select(int number)
{
    if (number == nowClickBtnTag)
        return;
    // nowClickBtnTag still holds the former bag here; assigning the new number any earlier would
    // leave the former button with its selected picture.
    if (auto old = ui::findByTag<ui::Button>(root_, nowClickBtnTag))
        old->loadTextureNormal(bag(nowClickBtnTag).normal);
    if (auto now = ui::findByTag<ui::Button>(root_, number))
        now->loadTextureNormal(bag(number).selected);
    nowClickBtnTag = number;
    setText(root_, kBottomNote, ZUVOGetLanguage(number == 1 ? "ID2248" : "ID2245"));
    showBag(true);
}

// Refreshes all that depends on the definition's counts, along with the selected bag's prices.
// After a purchase buy calls this alone, so the icons and the note stay as they are.
void Activity_3::drawCounts()
{
    for (int number = 1; number <= 5; ++number)
        setText(root_, kLeft + number, leftText(left(number)));
    const DiscountBag& b = bag(nowClickBtnTag);
    setText(root_, kSelectedLeft, leftText(left(nowClickBtnTag)));
    setText(root_, kListPrice, std::to_string(b.listPrice));
    setText(root_, kPrice, std::to_string(b.price));
    // The scale follows the digits of the list price: 0.4 for three, 0.55 for four and 0.8 for
    // five.
    if (auto line = ui::findByTag(root_, kLine))
        line->setScaleX(b.lineScale);
}

void Activity_3::showBag(bool withNote)
{
    const DiscountBag& b = bag(nowClickBtnTag);
    // The icons of the bag shown before would otherwise stay beneath the new ones.
    panel_->removeAllChildren();
    const float w = panel_->getContentSize().width, h = panel_->getContentSize().height;
    for (size_t k = 0; k < b.contents.size(); ++k) {
        auto icon = contentIcon(nowClickBtnTag, b.contents[k].first, b.contents[k].second);
        // Three icons to a row, centred at one, three and five sixths of the width, with rows 120
        // apart. The fifth icon has k = 4 and lands at half the width and h - 180.
        icon->setPosition({w / 6 * static_cast<float>(2 * (k % 3) + 1), h - 60 - 120 * static_cast<float>(k / 3)});
        panel_->addChild(icon);
    }
    setText(root_, kTitle, ZUVOGetLanguage(b.title) + ZUVOGetLanguage("ID2241"));
    drawCounts();
    if (withNote)
        setText(root_, kNote, ZUVOGetLanguage(left(nowClickBtnTag) <= 0 ? "ID2247" : b.note));
}

void Activity_3::buy()
{
    // Fixed at the press, so choosing another bag while the request is under way does not change
    // what gets booked.
    const int number = nowClickBtnTag;
    ZUVOCall("getServerOpenGiftReward", json::array({number}).dump()).send(this, [this, number](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const Reply definition = payload[2];
        // Checked ahead of the spending below, so a reply without a definition changes neither
        // items nor data.
        if (!definition.isObject())
            throw engine::GameError("getServerOpenGiftReward: the definition is no record");
        // The lucky bag's one reward, read before anything is booked.
        int64_t luckyItem = 0, luckyCount = 0;
        if (number == 1) {
            luckyItem = serverWhole(payload[5][1].json(), Whole::Floor, "lucky bag item");
            luckyCount = serverWhole(payload[5][2].json(), Whole::Floor, "lucky bag count");
        }
        const DiscountBag& b = bag(number);
        ZUVOItemSpend(ZUVOItemId::Diamond, b.price);
        auto root = ZUVORootLayer();
        std::vector<std::string> lines;
        // Ties each booking to its message line, so the prompt lists the items in booking order.
        auto gain = [&lines](int64_t item, int64_t count) {
            ZUVOItemDeduct(item, count);
            lines.push_back(giftCountLine(item, count));
        };
        switch (number) {
        case 1: {
            ZUVOItemDeduct(luckyItem, luckyCount);
            lines.push_back(giftCountLine(luckyItem, luckyCount));
            if (luckyItem != ZUVOItemId::Diamond && luckyItem != ZUVOItemId::Coin)
                ZUVORefreshItem();
            break;
        }
        case 2:
            gain(11, 10);
            gain(8, 2000);
            // The three pieces of equipment get only their message lines here; getBag, called
            // after the switch, reloads the bag for them.
            for (int eid : {8005, 12005, 14005}) {
                char line[512];
                std::snprintf(line, sizeof line, kPieceLine, ZUVOGetLanguage("ID3046").c_str(),
                              equipName(eid).c_str(), ZUVOGetLanguage("ID2250").c_str());
                lines.push_back(line);
            }
            break;
        case 3:
            gain(12, 20);
            gain(13, 4);
            gain(406, 1);
            ZUVORefreshItem();
            break;
        // Bags 4 and 5 differ only in ids and amounts. The coins are booked in full but written in
        // ten thousands, so 800000 appears as 80 followed by the text ID2249.
        default: {
            const bool gold = number == 4;
            gain(gold ? 23 : 22, gold ? 1 : 2);
            gain(gold ? 43 : 42, gold ? 2 : 1);
            ZUVOItemDeduct(ZUVOItemId::Coin, gold ? 800000 : 200000);
            lines.push_back(ZUVOGetLanguage("ID3046") + (gold ? "80" : "20") + ZUVOGetLanguage("ID2249") +
                            giftItemName(ZUVOItemId::Coin));
            ZUVORefreshItem();
            break;
        }
        }
        // Bag 2 reports on the main screen, the others on the root layer. If that target is absent
        // the prompt is dropped, but the booking stands.
        if (number == 2) {
            if (auto main = ZUVOMainScreen())
                main->addOthePromptBox(lines);
            getBag();
            ZUVORefreshItem();
        } else if (root) {
            root->addPromptBox(lines);
        }
        // data has to be replaced before drawCounts, which reads the remaining counts from it.
        data = definition.json();
        if (handOn_)
            handOn_(data);
        drawCounts();
    });
}

void Activity_3::getBag()
{
    ZUVOReloadBag({}, BagReading::Pieces);
}
