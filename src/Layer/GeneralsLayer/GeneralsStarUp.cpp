/*
 * Runs a panel in which star books are staged locally and sent to the server in one request on
 * confirm. The widgets are built once the server has told how many uses are spent today. From then
 * on slots, book counts, used count and previewed experience move together: placing a book changes
 * all four, and taking it out undoes them. The confirm reply brings the new item list, star and
 * experience, and closing afterwards announces the change.
 */
#include "Layer/GeneralsLayer/GeneralsStarUp.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/GeneralsLayer/GeneralsMixtureBook.h"
#include "Layer/MainScreen.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;

// Parallel to kBookExp: 504 is index 2 and worth 150. The ids must stay consecutive from 502,
// because tapSlot gets the index from item % 10 - 2 and refreshBottomFrame looks names up as 501 +
// k.
constexpr int kBooks[] = {502, 503, 504, 505};
constexpr int kBookExp[] = {30, 75, 150, 300};
// Slots 1 to 5 by key order, not tag order.
constexpr int kSlotTags[] = {7039, 7040, 7036, 7037, 7038};
// The bonus fields, in the order of their captions 7012 to 7021.
constexpr const char* kBonusFields[] = {"hpJiacheng",      "mpJiacheng",     "wufangJiacheng",   "mofangJiacheng",
                                        "mingzhongJiacheng", "baojiJiacheng", "shanbiJiacheng", "renxingJiacheng",
                                        "zxshjc",          "zdshjc"};

int bookExp(int item)
{
    for (int k = 0; k < 4; ++k)
        if (kBooks[k] == item)
            return kBookExp[k];
    return 0;
}

const configures::DesignRow* starRow(int64_t key)
{
    return configures::designRow("cfg_partnerlv", std::to_string(key));
}

// The part after the first "|".
std::string bonusValue(const configures::DesignRow* row, const char* field)
{
    // "3|15" gives "15". A missing row, a missing field or a text without a bar gives "0".
    const std::string text = row ? row->text(field).value_or("") : "";
    const auto bar = text.find('|');
    return bar == std::string::npos ? "0" : text.substr(bar + 1);
}

} // namespace

// Picindex 10002 at star 3 gives (2 - 1) * 10 + 3 = 13. Star 10 gives 20, and 21 is already star 1
// of picindex 10003, so star 10 must be ruled out before adding 1 to a key.
int64_t ZUVOLegacyStarKey(const json& general)
{
    return (ZUVORecordWhole(general, "picindex", Whole::Truncate) % 10000 - 1) * 10 + ZUVORecordWhole(general, "starlv", Whole::Truncate);
}

// Both numbers count from the row's lower bound. With a row from 100 to 300, an experience of 150
// gives "50/200" and 25 per cent, while 350 gives "250/200" with the bar held at 100. From star 10
// the experience is ignored.
std::pair<std::string, float> ZUVOLegacyStarBar(const json& general, double experience)
{
    const auto* row = starRow(ZUVOLegacyStarKey(general));
    const double low = row ? row->number("zhiciZuixiaoJingyan").value_or(0) : 0;
    const double high = row ? row->number("zhiciZuidaJingyan").value_or(0) : 0;
    const double range = high - low, progress = experience - low;
    auto text = [](double v) { return serverText(json(v)); };
    if (ZUVORecordWhole(general, "starlv", Whole::Truncate) >= 10)
        return {text(range) + "/" + text(range), 100.f};
    // A star without a span is full rather than a division by zero.
    if (progress > range || range <= 0)
        return {text(progress) + "/" + text(range), 100.f};
    // Rounding down keeps the bar short of 100 until the span is reached: 199 of 200 shows as 99.
    return {text(progress) + "/" + text(range), static_cast<float>(std::floor(progress / range * 100))};
}

// panel_ is null and built() false until the reply to getFBInfo has run build. The record is
// copied, so later changes to the caller's object don't reach the panel.
engine::Ptr<GeneralsStarUp> GeneralsStarUp::create(const json& record)
{
    auto panel = std::make_shared<GeneralsStarUp>();
    panel->data = record;
    panel->expShow = ZUVORecordNumber(record, "starexp");
    panel->setName("GeneralsStarUp");
    panel->getFBInfo();
    return panel;
}

engine::Ptr<ui::Widget> GeneralsStarUp::widget(int64_t tag) const
{
    return child(panel_, tag);
}

int GeneralsStarUp::stars() const
{
    return static_cast<int>(std::min<int64_t>(10, ZUVORecordWhole(data, "starlv", Whole::Truncate)));
}

// Books lying in the slots already count as used: with 10 allowed, 4 used before and 3 placed, 3
// are left.
int GeneralsStarUp::remaining() const
{
    return totalUseTimes - usedTimes_;
}

// The failure handler holds the panel weakly, as it may be gone by then; the message is shown
// either way. On success the used count is stored before build, whose opening fill depends on it.
void GeneralsStarUp::getFBInfo()
{
    auto weak = weakSelf<GeneralsStarUp>();
    ZUVOCall("getjingyinginfo")
        .onFailure([weak](const ServerResponse&, const std::string& text) {
            if (auto self = weak.lock())
                self->removeFromParent();
            zuvo_ui::prompt(text);
        })
        .send(this, [this](const ServerResponse& reply) {
            usedTimes_ = reply[2][2][1]["useadvancetimes"].asInt32();
            build();
        });
}

// panel_ must be set before the steps that follow, which find their widgets through it. The
// captions get their text before refreshAttubutes, because that places each bonus line at its
// caption's right edge once and doesn't move it later.
void GeneralsStarUp::build()
{
    layout_ = ui::loadLayout("GeneralUI_9.json");
    addChild(layout_);
    panel_ = child(layout_, 1000);
    initHeadAndName();
    initButton();
    const std::pair<int, const char*> captions[] = {{7014, "ID10030"}, {7015, "ID10020"}, {7016, "ID10021"},
                                                    {7017, "ID10022"}, {7018, "ID10023"}, {7019, "ID10024"},
                                                    {7020, "ID10026"}, {7021, "ID10027"}};
    for (const auto& [tag, id] : captions)
        zuvo_ui::setText(widget(tag), ZUVOGetLanguage(id) + "：");
    refreshAttubutes();
    refreshBar(ZUVORecordNumber(data, "starexp"));
    refreshBottomFrame(1);
    // Passing true lets a player without books start with empty slots instead of being offered the
    // shop.
    if (stars() < 10)
        inertOnce(true);
    addStar();
}

void GeneralsStarUp::initHeadAndName()
{
    const std::string pic = ZUVORecordText(data, "picindex");
    zuvo_ui::loadImage(widget(1112200), "role_head_" + (pic.size() > 2 ? pic.substr(2) : pic) + ".png");
    zuvo_ui::setText(widget(1112201), ZUVORecordText(data, "name"));
    const char* rares[] = {"icon_youxiu_touxiang.png", "icon_jingliang_touxiang.png", "icon_shishi_touxiang.png",
                           "icon_chuanshuo_touxiang.png"};
    const char* qualities[] = {"icon_chuanshuo_zhen.png", "icon_chuanshuo_jue.png", "icon_chuanshuo_ji.png",
                               "icon_chuanshuo_wushuang.png"};
    const char* jobs[] = {"icon_zhiye_jian.png", "icon_zhiye_gong.png", "icon_zhiye_fa.png"};
    const int64_t rare = ZUVORecordWhole(data, "rare", Whole::Truncate), quality = ZUVORecordWhole(data, "quality", Whole::Truncate), job = ZUVORecordWhole(data, "mainp", Whole::Truncate);
    auto show = [](const engine::Ptr<ui::Widget>& w, bool on, const char* file) {
        if (!w)
            return;
        w->setVisible(on);
        if (on)
            zuvo_ui::loadImage(w, file);
    };
    // The file argument is evaluated before show looks at its flag, so the range test is repeated
    // to keep the index inside the array. A value out of range hides the icon.
    show(widget(1112198), rare >= 1 && rare <= 4, rare >= 1 && rare <= 4 ? rares[rare - 1] : "");
    show(widget(5001), quality >= 1 && quality <= 4, quality >= 1 && quality <= 4 ? qualities[quality - 1] : "");
    show(child(widget(5002), 1), job >= 1 && job <= 3, job >= 1 && job <= 3 ? jobs[job - 1] : "");
}

void GeneralsStarUp::initButton()
{
    // The listeners belong to widgets below this panel, so a strong pointer in them would form a
    // cycle and keep the panel alive after its removal.
    auto weak = weakSelf<GeneralsStarUp>();
    const std::pair<int, void (GeneralsStarUp::*)()> buttons[] = {{7006, &GeneralsStarUp::close},
                                                                  {7009, &GeneralsStarUp::openHelp},
                                                                  {7049, &GeneralsStarUp::openMixture},
                                                                  {7050, &GeneralsStarUp::confirm}};
    for (const auto& [tag, action] : buttons)
        if (auto b = widget(tag))
            b->addClickEventListener([weak, action = action](ui::Widget*) {
                if (auto self = weak.lock())
                    ((*self).*action)();
            });
    // The star limit is tested here because inertOnce doesn't test it; tapBook and confirm do so
    // themselves.
    if (auto b = widget(7048))
        b->addClickEventListener([weak](ui::Widget*) {
            if (auto self = weak.lock(); self && self->stars() < 10)
                self->inertOnce(false);
        });
    for (int k = 1; k <= 4; ++k)
        if (auto f = widget(7040 + k))
            f->addClickEventListener([weak, k](ui::Widget*) {
                if (auto self = weak.lock())
                    self->tapBook(k);
            });
    for (int s = 1; s <= 5; ++s)
        if (auto f = widget(kSlotTags[s - 1]))
            f->addClickEventListener([weak, s](ui::Widget*) {
                if (auto self = weak.lock())
                    self->tapSlot(s);
            });
    if (auto confirm = widget(7050)) {
        auto ring = engine::Sprite::create("effect_zhengying_daquanquan_01.png");
        ring->setPosition({50, 45});
        ring->runAction(engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStr(35, "effect_zhengying_daquanquan_%02d.png"))));
        confirm->addChild(ring, 5);
        auto turn = engine::Sprite::create("effect_zhengying_daquanquan_36.png");
        turn->setPosition({50, 45});
        turn->runAction(engine::RepeatForever::create(engine::RotateBy::create(35.f / 24, -360)));
        confirm->addChild(turn, 6);
    }
}

// The allowance is read again from the VIP row on each call, so a changed VIP level takes effect
// at the next refresh. Without a row it is 0, and remaining() can then be negative.
void GeneralsStarUp::refreshusedTimesLabel()
{
    const auto* vip = configures::designRow("cfg_vip", User::getInstance().vip);
    totalUseTimes = vip ? vip->number("usetimes").value_or(0) : 0;
    zuvo_ui::setText(widget(7047), ZUVOGetLanguage("ID2288") + "：" + std::to_string(remaining()) + "/" +
                                       std::to_string(totalUseTimes));
}

void GeneralsStarUp::refreshAttubutes()
{
    refreshusedTimesLabel();
    starID = ZUVOLegacyStarKey(data);
    const auto* current = starRow(starID);
    // At star 10 the following key belongs to another general, so no next row is read and the
    // bracket shows the ID2297 text, as it does for a missing row.
    const auto* next = ZUVORecordWhole(data, "starlv", Whole::Truncate) >= 10 ? nullptr : starRow(starID + 1);
    for (int i = 0; i < 10; ++i) {
        const char* field = kBonusFields[i];
        const std::string nextText = next ? "+" + bonusValue(next, field) + "%" : ZUVOGetLanguage("ID2297");
        // A current 5 and a next 8 read "+5%[+8%]". The next part is escaped because it may be
        // language text, which must not be taken for markup.
        const std::string markup = "<font color=234,143,0>+" + bonusValue(current, field) + "%[</font><font color=0,255,0>" +
                                   KQRichText::escape(nextText) + "</font><font color=234,143,0>]</font>";
        bonusText_[field] = markup;
        auto& line = bonusLines_[field];
        if (!line) {
            line = KQRichText::create(markup, 200.f, 20.f);
            line->setMyAnchorPoint(0, 0.5f);
            // Finds the caption's right edge whatever its anchor: x 100, width 60 and anchor 0.5
            // give 130.
            if (auto caption = widget(7012 + i))
                line->setPosition({caption->getPositionX() + caption->getContentSize().width * (1 - caption->getAnchorPoint().x),
                                   caption->getPositionY() + 2});
            panel_->addChild(line, 10);
        } else {
            line->updateTextData(markup);
        }
    }
}

std::string GeneralsStarUp::bonusLine(const std::string& field) const
{
    auto it = bonusText_.find(field);
    return it == bonusText_.end() ? "" : it->second;
}

void GeneralsStarUp::refreshBar(double experience)
{
    const auto [text, percent] = ZUVOLegacyStarBar(data, experience);
    zuvo_ui::setText(widget(7035), text);
    if (auto bar = std::dynamic_pointer_cast<ui::LoadingBar>(widget(7033)))
        bar->setPercent(percent);
}

// Mode 1 counts the books afresh from the player's items, while mode 2 just redraws bottomTable.
// While books lie in the slots mode 2 is needed, since a fresh count would still include them and
// they could be placed twice.
void GeneralsStarUp::refreshBottomFrame(int mode)
{
    if (mode == 1)
        for (int k = 0; k < 4; ++k)
            bottomTable[static_cast<size_t>(k)] = wholeNumber<int>(ZUVOItemCount(json(kBooks[k])), Whole::Truncate);
    for (int k = 1; k <= 4; ++k) {
        auto frame = widget(7040 + k);
        if (!frame)
            continue;
        frame->setTouchEnabled(bottomTable[static_cast<size_t>(k - 1)] > 0);
        auto name = panel_->getChildByTag<ui::Text>(k);
        if (!name) {
            const auto* item = configures::designRow("cfg_item", 501 + k);
            name = ui::Text::create(item ? item->text("name").value_or("") : "", ZUVOLanguage::SimpleChineseTTF, 20);
            name->setAnchorPoint({0.5f, 1});
            name->setPosition({frame->getPositionX(), frame->getPositionY() - 40});
            // Dark ink on the panel's parchment.
            zuvo_ui::setTextColour(name, ZUVO_FontColoer.r, ZUVO_FontColoer.g, ZUVO_FontColoer.b);
            panel_->addChild(name, 20, k);
        }
        auto count = panel_->getChildByTag<ui::Text>(10 + k);
        if (!count) {
            count = ui::Text::create("", ZUVOLanguage::SimpleChineseTTF, 24);
            count->setAnchorPoint({1, 0.5f});
            count->setPosition({frame->getPositionX() + frame->getContentSize().width / 2 - 5, frame->getPositionY() - 20});
            panel_->addChild(count, 20, 10 + k);
        }
        count->setString(std::to_string(bottomTable[static_cast<size_t>(k - 1)]));
    }
}

void GeneralsStarUp::refreshMidFrame()
{
    for (int s = 0; s < 5; ++s) {
        auto frame = widget(kSlotTags[s]);
        if (!frame)
            continue;
        // The old icon goes first even when the slot stays filled, since each refresh adds a new
        // one.
        frame->removeChildByTag(1);
        const int item = midTable[static_cast<size_t>(s)];
        frame->setOpacity(item == 0 ? 0 : 255);
        frame->setTouchEnabled(item != 0);
        if (item == 0)
            continue;
        zuvo_ui::loadImage(frame, "table_equip_0" + std::to_string(item % 10 + 1) + ".png");
        auto icon = engine::Sprite::create("icon_item_" + std::to_string(item) + ".png");
        icon->setScale(0.8f);
        icon->setPosition({frame->getContentSize().width / 2, frame->getContentSize().height / 2});
        frame->addChild(icon, 1, 1);
    }
}

// A book goes to the first empty slot, so a gap left by tapSlot is filled before later ones. Entry
// 3 places 504, takes one from its count and one from the allowance, and raises the preview by
// 150. Without a free slot, allowance or book the panel is merely redrawn.
void GeneralsStarUp::tapBook(int entry)
{
    if (stars() >= 10 || entry < 1 || entry > 4)
        return;
    auto empty = std::find(midTable.begin(), midTable.end(), 0);
    auto& count = bottomTable[static_cast<size_t>(entry - 1)];
    if (empty != midTable.end() && remaining() > 0 && count > 0) {
        ++usedTimes_;
        refreshusedTimesLabel();
        *empty = kBooks[entry - 1];
        --count;
        expShow += kBookExp[entry - 1];
        refreshBar(expShow);
    }
    refreshBottomFrame(2);
    refreshMidFrame();
}

void GeneralsStarUp::tapSlot(int slot)
{
    if (slot < 1 || slot > 5)
        return;
    int& item = midTable[static_cast<size_t>(slot - 1)];
    if (item == 0)
        return;
    ++bottomTable[static_cast<size_t>(item % 10 - 2)];
    --usedTimes_;
    refreshusedTimesLabel();
    // item is a reference into midTable, so its experience must come off before it is cleared.
    expShow -= bookExp(item);
    refreshBar(expShow);
    item = 0;
    refreshMidFrame();
    refreshBottomFrame(2);
}

// Empties the slots and refills them, lowest book first. With three 502, four 503 and room for
// five, the slots become 502, 502, 502, 503, 503 and add 3 * 30 + 2 * 75 = 240 to the preview.
void GeneralsStarUp::inertOnce(bool opening)
{
    refreshusedTimesLabel();
    if (remaining() <= 0) {
        zuvo_ui::prompt(ZUVOGetLanguage("ID8121"));
        return;
    }
    // Just the uses are handed back here; the mode 1 refresh below restores the counts by reading
    // the items again.
    for (int& s : midTable)
        if (s != 0) {
            --usedTimes_;
            s = 0;
        }
    refreshBottomFrame(1);
    refreshMidFrame();
    const int room = remaining();
    int placed = 0;
    size_t slot = 0;
    for (int k = 0; k < 4 && slot < 5 && placed < room; ++k)
        while (bottomTable[static_cast<size_t>(k)] > 0 && slot < 5 && placed < room) {
            midTable[slot++] = kBooks[k];
            --bottomTable[static_cast<size_t>(k)];
            ++placed;
        }
    if (placed == 0 && !opening) {
        AlertParams params;
        params.buttonCount = 2;
        params.titleImage = "提示";
        params.describe = ZUVOGetLanguage("ID8123");
        auto weak = weakSelf<GeneralsStarUp>();
        // The steps after the removal go through global accessors rather than self, so they don't
        // need the panel to be alive.
        params.rightButtonCallBack = [weak] {
            if (auto self = weak.lock())
                self->removeFromParent();
            if (auto root = ZUVORootLayer())
                root->removeChildByTag(88888);
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(ZUVO_OpenIndex::GeneralsShop);
        };
        if (auto root = ZUVORootLayer())
            root->addAlterView(params, false);
    }
    usedTimes_ += placed;
    // The sum restarts from the record, because the old expShow may still include the books just
    // cleared.
    expShow = ZUVORecordNumber(data, "starexp");
    for (int s : midTable)
        expShow += bookExp(s);
    refreshBar(expShow);
    refreshusedTimesLabel();
    refreshBottomFrame(2);
    refreshMidFrame();
}

void GeneralsStarUp::confirm()
{
    if (stars() >= 10)
        return zuvo_ui::prompt(ZUVOGetLanguage("ID2297"));
    if (remaining() + 5 <= 0)
        return zuvo_ui::prompt(ZUVOGetLanguage("ID2302"));
    // Slots holding 502, 502 and 503 become the single string "502,502,503"; with partner 101 the
    // argument sent is ["502,502,503",101].
    std::string books;
    for (int s : midTable)
        if (s != 0)
            books += (books.empty() ? "" : ",") + std::to_string(s);
    if (books.empty())
        return zuvo_ui::prompt(ZUVOGetLanguage("ID8122"));
    const int64_t id = ZUVORecordWhole(data, "partnerid", Whole::Truncate);
    ZUVOCall("useadvanceBook", json::array({books, id}).dump()).send(this, [this, id](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const int64_t before = payload[2].asInt(), after = payload[3].asInt();
        const double exp = payload[4].asNumber();
        const json items = payload[5].list().json();
        ZUVO_Item = items;
        ZUVORefreshItem();
        refreshBottomFrame(1);
        // usedTimes_ keeps its value, as these books were counted when they were placed.
        midTable.fill(0);
        refreshMidFrame();
        // data is the panel's own copy, so the entry in the shared list is updated too; otherwise
        // readers of ZUVO_Generals would keep the old star.
        for (auto& g : ZUVO_Generals)
            if (ZUVORecordWhole(g, "partnerid", Whole::Truncate) == id) {
                g["starlv"] = after;
                g["starexp"] = exp;
                break;
            }
        data["starlv"] = after;
        data["starexp"] = exp;
        expShow = exp;
        if (before != after)
            addStar();
        _isUpdate = true;
        refreshAttubutes();
        refreshBar(exp);
    });
}

// Lights star pictures from tag 7022 up and never darkens one. At ten stars it also hides the fill
// button and the allowance label, since no more books can be placed.
void GeneralsStarUp::addStar()
{
    const int n = stars();
    for (int i = 1; i <= n; ++i)
        zuvo_ui::loadImage(widget(7021 + i), "icon_star_02.png");
    if (n < 10)
        return;
    if (auto bg = widget(1112206))
        bg->setVisible(true);
    if (auto b = widget(7049))
        b->setPositionX(320);
    for (int tag : {7048, 7047})
        if (auto w = widget(tag))
            w->setVisible(false);
    for (int tag = 223; tag <= 227; ++tag)
        panel_->removeChildByTag(tag);
}

// The local pointer keeps the panel alive to the end of the function, even if the removal drops
// the last other reference. The event is sent only when a confirm has succeeded.
void GeneralsStarUp::close()
{
    auto self = shared_from_this();
    if (_isUpdate)
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::GeneralsFace);
    removeFromParent();
}

void GeneralsStarUp::openMixture()
{
    addChild(GeneralsMixtureBook::create(), 100);
}

void GeneralsStarUp::openHelp()
{
    ZUVOShowGrowthHelp("HID27");
}
