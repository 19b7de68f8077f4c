/*
 * Runs an arena screen that enforces a wait between challenges and lists opponents apart from the
 * player's own record. setLayer builds the layout and sends getPvp; takeList stores both parts of
 * the reply in globals, redraws, and on the first reply sets up the wait. PKLeftTime holds the
 * moment the wait ends, and tick compares it with the clock each second, setting isCanPK when it
 * has passed. onChallenge checks that flag before the attempts, while onClearTime offers to pay
 * the wait off.
 */
#include "Layer/MatchLayer/MatchLayer_1.h"

#include <ctime>

#include "Layer/MatchLayer/MatchRules.h"
#include "Layer/Shared/MatchWidgets.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace zuvo_ui;
using arena::jobIcon;

namespace {

// Key shared by the code that schedules the countdown and the code that stops it; with one key a
// restart can remove the step still pending.
const char* kCountdown = "olderArenaCountdown";


// Press feedback, "press.mp3" and the action when the tap ends.
void onPress(const engine::Ptr<ui::Widget>& widget, std::function<void()> action)
{
    // A null widget is accepted, so setLayer can pass on lookups without testing each one.
    if (!widget)
        return;
    widget->setTouchEnabled(true);
    zuvo_ui::onRelease(widget, [action = std::move(action)] {
        ZUVOPlaySoundEffect("press.mp3");
        action();
    });
}

// The counts of awards entries 1, 3 and 3 beside the diamond, honour and prestige pictures.
void drawAwards(const engine::Ptr<engine::Node>& holder, const std::string& prefix, const json& awards)
{
    // Entries count from 1: entry 3 reads awards[2] and needs at least three elements. If awards
    // is no array or is too short, the count shows as 0.
    auto count = [&](size_t entry) {
        return awards.is_array() && awards.size() >= entry ? ZUVORecordText(awards[entry - 1], "count", "0") : "0";
    };
    // The prefix lets one routine serve both the top panel and the list rows. With "award" it
    // looks for "award_title", "award_num_1" and "award_icon_1", so widgets made in code must
    // carry exactly these names.
    setText(named(holder, prefix + "_title"), ZUVOGetLanguage("ID2015"));
    static const char* items[] = {"2", "7", "8"};
    const size_t entries[] = {1, 3, 3};
    for (int k = 0; k < 3; ++k) {
        setText(named(holder, prefix + "_num_" + std::to_string(k + 1)), "*" + count(entries[k]));
        auto icon = named(holder, prefix + "_icon_" + std::to_string(k + 1));
        if (!icon)
            continue;
        icon->setTouchEnabled(true);
        const std::string item = items[k];
        // The event type is not looked at, so ExplainBoxButton is called for each touch event the
        // icon reports. The item id is captured by value, as the listener runs long after this
        // function has returned.
        icon->addTouchEventListener([item](ui::Widget* w, ui::TouchEventType) { ExplainBoxButton(w, item); });
    }
}

} // namespace

engine::Ptr<MatchLayer_1> MatchLayer_1::create()
{
    auto layer = std::make_shared<MatchLayer_1>();
    layer->setName("MatchLayer_1");
    return layer;
}

void MatchLayer_1::setLayer()
{
    // A non-null layout_ marks the screen as built. A repeated call therefore neither wires the
    // buttons twice nor sends the request again.
    if (layout_)
        return;
    layout_ = ui::loadLayout("MatchLayerUI_1.json");
    addChild(layout_);
    list_ = std::dynamic_pointer_cast<ui::ListView>(named(layout_, "ListView_pk"));
    drawAttempts();
    auto wait = named(layout_, "lay_time");
    // Hidden until tick finds a wait that is still running.
    if (wait)
        wait->setVisible(false);
    arena::caption(named(wait, "Button_time"), "ID3219");
    arena::caption(child(layout_, kLeaderboardTag), "ID3222");
    arena::caption(child(layout_, kHonourTag), "ID3221");
    arena::caption(child(layout_, kRefreshTag), "ID3220");
    auto weak = weakSelf<MatchLayer_1>();
    onPress(named(wait, "Button_time"), [weak] {
        if (auto self = weak.lock())
            self->onClearTime();
    });
    onPress(child(layout_, kLeaderboardTag), [] {
        ZUVOOpenPopup("showRankLayerWithTag", {.kind = 1, .data = {{"func", "TopJueDouShi"}, {"type", 5}}});
    });
    onPress(child(layout_, kHonourTag), [] {
        if (auto main = ZUVOMainScreen())
            main->setLayer(ZUVO_MAINLAYER::HONOR_LAYER);
        ZUVO_PlaceOne = ZUVO_MAINLAYER::MATCH_LAYER;
    });
    onPress(child(layout_, kRefreshTag), [weak] {
        if (auto self = weak.lock())
            self->PKRequestFunc();
    });
    onPress(child(named(layout_, "Panel_num"), kBuyTag), [weak] {
        if (auto self = weak.lock())
            self->buyPKTimes(ZUVOGetLanguage("ID3016"));
    });
    // Sent last, when the list and labels that the reply handler fills are in place.
    PKRequestFunc();
}

void MatchLayer_1::drawAttempts()
{
    setText(named(named(layout_, "Panel_num"), "text_num"),
            ZUVOFormatText(ZUVOGetLanguage("ID3012"), {User::getInstance().pvp}));
}

void MatchLayer_1::PKRequestFunc()
{
    ZUVOCall("getPvp", "[]").send(this, [this](const ServerResponse& reply) { takeList(reply); });
}

void MatchLayer_1::takeList(const ServerResponse& reply)
{
    const json others = reply[2][2].list().json();
    const json own = reply[2][3].json();
    // Tested before the globals are written, so a reply without an own record leaves the earlier
    // data whole.
    if (!own.is_object())
        throw engine::GameError("getPvp: no own record at " + reply[2].path());
    // Here the global holds one record, not the array of rows MatchLayer stores; setTop reads its
    // fields directly.
    ZUVO_PK_User = own;
    ZUVO_PK_Others = others;
    setTop();
    refreshListView();
    // Only the first reply sets the wait. Later refreshes redraw the list but leave a running
    // countdown, or one begun by setNextTime, as it is.
    if (isReadyInit)
        return;
    const int64_t left = ZUVORecordWhole(own, "pkleft", Whole::Floor);
    if (left <= 0) {
        isCanPK = true;
        PKLeftTime = 0;
    } else {
        // pkleft is a number of seconds; adding the clock turns it into a fixed end time. With the
        // clock at 1000 and 125 left, the wait ends at 1125.
        PKLeftTime = ZUVOAddCounts(ZUVOService<ClockService>().now(), left);
        startCountdown();
    }
    isReadyInit = true;
}

void MatchLayer_1::setNextTime()
{
    // The flag drops at once, so onChallenge refuses from this moment. The wait is 300 seconds,
    // and the first tick shows it as 5 minutes and 0 seconds.
    isCanPK = false;
    PKLeftTime = ZUVOService<ClockService>().now() + 300;
    startCountdown();
}

void MatchLayer_1::startCountdown()
{
    // Removes a step left from an earlier countdown, which would otherwise run beside the new one.
    // Calling tick directly shows the time now instead of a second later.
    unschedule(kCountdown);
    tick();
}

void MatchLayer_1::tick()
{
    auto wait = named(layout_, "lay_time");
    const int64_t now = ZUVOService<ClockService>().now();
    // Also true for a PKLeftTime of 0, which is how onClearTime ends the wait early.
    if (PKLeftTime <= now) {
        if (wait)
            wait->setVisible(false);
        PKLeftTime = 0;
        m_s = 0;
        isCanPK = true;
        drawAttempts();
        setText(named(wait, "text_time"), "00:00:00");
        unschedule(kCountdown);
        return;
    }
    // Worked out afresh from the clock on each step, so a late step does not make the countdown
    // drift.
    const int64_t left = ZUVOSubCounts(PKLeftTime, now);
    if (wait)
        wait->setVisible(true);
    // 125 seconds left give 2 minutes and 5 seconds.
    m_time = left / 60;
    m_s = left % 60;
    setText(named(wait, "text_time"), ZUVOFormatText(ZUVOGetLanguage("ID3013"), {static_cast<long long>(m_time),
                                                                                static_cast<long long>(m_s)}));
    auto weak = weakSelf<MatchLayer_1>();
    // Each step books only the next one, and the branch above returns without booking, which ends
    // the chain.
    scheduleOnce([weak](float) {
        if (auto self = weak.lock())
            self->tick();
    }, 1, kCountdown);
}

void MatchLayer_1::setTop()
{
    const User& user = User::getInstance();
    auto top = named(layout_, "Image_top");
    setText(named(top, "text_name"), user.uname);
    loadImage(named(top, "img_head"), ZUVOFormatFrameName("role_tou_%d.png", user.ujob));
    setText(named(top, "Label_paiming"), ZUVOGetLanguage("ID2013") + ":" + ZUVORecordText(ZUVO_PK_User, "index"));
    setText(named(top, "Label_atk"), ZUVOGetLanguage("ID2014") + ":" + serverText(json(user.SumAtk)));
    // This prefix makes drawAwards look for the "Label_award_..." widgets of the top panel.
    drawAwards(top, "Label_award", ZUVORecordField(ZUVO_PK_User, "awards"));
    if (const char* icon = jobIcon(user.ujob))
        loadImage(named(top, "img_ejob"), icon);
    setText(named(top, "text_lv"), "Lv." + std::to_string(user.ulv));
}

void MatchLayer_1::refreshListView()
{
    if (!list_)
        return;
    list_->removeAllItems();
    auto weak = weakSelf<MatchLayer_1>();
    int n = 0;
    // Each row is assembled in code, with positions measured inside a box 600 wide and kRowHeight
    // high. The list was emptied first, so a refresh does not add to the old rows.
    for (const json& e : ZUVO_PK_Others) {
        auto row = ui::Layout::create();
        row->setName("row_" + std::to_string(++n));
        row->setContentSize({600, kRowHeight});
        auto bg = ui::ImageView::create("table_text_bg_02.png");
        bg->setScale9Enabled(true);
        bg->setContentSize({600, kRowHeight});
        bg->setPosition({300, kRowHeight / 2});
        row->addChild(bg);
        // If the uid cannot be read, the row is still drawn but its portrait and challenge button
        // do nothing.
        const auto uid = tryRecordWhole(e, "uid", Whole::Truncate);
        const int64_t job = ZUVORecordWhole(e, "ujob", Whole::Truncate);
        auto head = ui::Button::create(ZUVOFormatFrameName("role_tou_%d.png", job));
        head->setName("head");
        head->setPosition({80, 105});
        zuvo_ui::onRelease(head, [uid] {
            if (uid)
                ZUVOOpenPopup("showInformationLayer", {.id = *uid});
        }, {.feedback = false});
        row->addChild(head);
        auto plate = ui::ImageView::create("table_PKLV.png");
        plate->setPosition({80, 30});
        row->addChild(plate);
        // A job without an icon simply gets no badge.
        if (const char* icon = jobIcon(job)) {
            auto badge = ui::ImageView::create(icon);
            badge->setPosition({40, 30});
            row->addChild(badge);
        }
        auto level = ui::Text::create("Lv." + ZUVORecordText(e, "ulv"), "STXINWEI.TTF", 20);
        level->setName("text_lv");
        level->setPosition({95, 30});
        row->addChild(level);
        auto bar = ui::ImageView::create("table_text_bg_05.png");
        bar->setScale9Enabled(true);
        bar->setContentSize({220, 36});
        bar->setPosition({280, 150});
        row->addChild(bar);
        auto name = ui::Text::create(ZUVORecordText(e, "uname"), "STXINWEI.TTF", 22);
        name->setName("name");
        name->setColor(ZUVO_FontColoer);
        name->setPosition({280, 150});
        row->addChild(name);
        auto challenge = ui::Button::create("btn_tiaozhan_01.png", "btn_tiaozhan_02.png");
        challenge->setName("tiaozhan");
        challenge->setPosition({520, 90});
        auto word = ui::ImageView::create("text_tiaozhan.png");
        word->setPosition({challenge->getContentSize().width / 2, challenge->getContentSize().height / 2});
        challenge->addChild(word);
        onPress(challenge, [weak, uid] {
            if (auto self = weak.lock(); self && uid)
                self->onChallenge(*uid);
        });
        row->addChild(challenge);
        auto rank = ui::Text::create(ZUVOGetLanguage("ID2013") + ":" + ZUVORecordText(e, "index"), "STXINWEI.TTF", 20);
        rank->setName("rank");
        rank->setColor(ZUVO_FontColoer);
        // Anchored at the middle of the left edge, so a longer rank grows to the right and the
        // line keeps its left margin.
        rank->setAnchorPoint({0, 0.5f});
        rank->setPosition({170, 110});
        row->addChild(rank);
        auto power = ui::Text::create(ZUVOGetLanguage("ID2014") + ":" + ZUVORecordText(e, "zhanli"), "STXINWEI.TTF", 20);
        power->setName("power");
        power->setColor(ZUVO_FontColoer);
        power->setAnchorPoint({0, 0.5f});
        power->setPosition({170, 75});
        row->addChild(power);
        auto awards = ui::Widget::create();
        awards->setName("awards");
        awards->setPosition({170, 40});
        row->addChild(awards);
        // Created empty because drawAwards fills the title and the counts by name.
        auto title = ui::Text::create("", "STXINWEI.TTF", 18);
        title->setName("award_title");
        title->setColor(ZUVO_FontColoer);
        title->setAnchorPoint({0, 0.5f});
        awards->addChild(title);
        static const char* pictures[] = {"icon_yuanbao_BIG.png", "icon_rongyuzhi.png", "icon_shengwang.png"};
        for (int k = 0; k < 3; ++k) {
            auto icon = ui::ImageView::create(pictures[k]);
            icon->setName("award_icon_" + std::to_string(k + 1));
            icon->setScale(0.4f);
            // Icons stand 100 apart, each with its count 22 to the right: the third icon is at 290
            // and its count at 312.
            icon->setPosition({90.f + 100.f * static_cast<float>(k), 0});
            awards->addChild(icon);
            auto count = ui::Text::create("", "STXINWEI.TTF", 18);
            count->setName("award_num_" + std::to_string(k + 1));
            count->setColor(ZUVO_FontColoer);
            count->setAnchorPoint({0, 0.5f});
            count->setPosition({112.f + 100.f * static_cast<float>(k), 0});
            awards->addChild(count);
        }
        // Has to come after the children are added, since drawAwards finds them by searching the
        // holder.
        drawAwards(awards, "award", ZUVORecordField(e, "awards"));
        list_->pushBackCustomItem(row);
    }
    list_->refreshView();
}

void MatchLayer_1::onChallenge(int64_t uid)
{
    // The wait is checked before the attempts, so a player with none left is not offered a
    // purchase while still waiting.
    if (!isCanPK) {
        prompt(ZUVOGetLanguage("ID3014"));
        return;
    }
    if (User::getInstance().pvp > 0) {
        arena::startArenaFight(uid);
        return;
    }
    // The opponent is not kept here, unlike in MatchLayer: after buying, the player has to tap the
    // challenge again.
    buyPKTimes(ZUVOGetLanguage("ID3015"));
}

void MatchLayer_1::buyPKTimes(const std::string& text)
{
    auto weak = weakSelf<MatchLayer_1>();
    arena::openBuyDialog(text, [weak] {
        if (auto self = weak.lock())
            self->buyTimesRequest();
    });
}

void MatchLayer_1::buyTimesRequest()
{
    ZUVOCall("buyPvp", "[]").send(this, [this](const ServerResponse&) {
        // Diamonds and attempts change only in the reply handler, so a request that gets no answer
        // leaves both counts alone. The contents of the reply are not read: each purchase counts
        // as 50 diamonds for one attempt, so 2 attempts become 3.
        if (auto* top = ZUVOTopLayer())
            top->setDiamondNum(-50);
        User& user = User::getInstance();
        user.pvp += 1;
        drawAttempts();
        if (auto root = ZUVORootLayer())
            root->addPromptBox({ZUVOGetLanguage("ID3072"), ZUVOFormatText(ZUVOGetLanguage("ID3012"), {user.pvp})});
    });
}

void MatchLayer_1::onClearTime()
{
    num = 0;
    if (m_s == 0) {
        prompt(ZUVOGetLanguage("ID3218"));
        return;
    }
    // Priced by the whole minutes left at the tap. It is kept in num because the reply handler
    // needs the amount later, when the countdown has already moved on.
    num = arena::clearPrice(m_time);
    AlertParams params;
    params.titleImage = "游戏提示";
    params.describe = ZUVOFormatText(ZUVOGetLanguage("ID3212"), {static_cast<long long>(num)});
    auto weak = weakSelf<MatchLayer_1>();
    params.rightButtonCallBack = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The alert holds the layer weakly, but once the request goes out the handler holds it
        // strongly, so self stays valid until the reply is handled.
        ZUVOCall("clearPktime", "[]").send(self.get(), [self](const ServerResponse&) {
            if (auto* top = ZUVOTopLayer())
                top->setDiamondNum(-self->num);
            // Nothing is unlocked here directly. The countdown's next step, about a second later
            // at most, finds the end time passed, hides the panel and sets isCanPK.
            self->PKLeftTime = 0;
        });
    };
    if (auto root = ZUVORootLayer())
        root->addAlterView(params, false);
}

void MatchLayer_1::setLv(const engine::Ptr<ui::Widget>& label, int64_t number, const engine::Ptr<engine::Node>& parent)
{
    if (!label || !parent)
        return;
    // The label only marks where the number starts. Its position is reused for the sprites, so
    // parent should share the label's coordinate space.
    float x = label->getPositionX();
    for (int digit : ZUVOSplitNumber(static_cast<double>(number))) {
        auto sprite = engine::Sprite::create(ZUVOFormatFrameName("%d.png", digit));
        sprite->setAnchorPoint({0, 0.5f});
        sprite->setPosition({x, label->getPositionY()});
        parent->addChild(sprite);
        // Moves on by the width of the digit just placed, so digits of unequal width sit edge to
        // edge: 47 puts "4.png" at the label's x and "7.png" right after it.
        x += sprite->getContentSize().width;
    }
    label->setVisible(false);
}
