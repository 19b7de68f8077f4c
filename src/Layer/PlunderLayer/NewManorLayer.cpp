/*
 * Runs the manor: it draws one panel per building, counts the user's manor record once a second
 * and sends the build, collect and speed-up requests. Requests that change the manor answer with a
 * whole new record, which replaces the old one and is made relative before the panels are redrawn.
 * The clock then counts that record in place and derives the ready amounts from it, whether or not
 * the panels exist. Full redraws go through setManorface, while tickPanel refreshes just the
 * running figures. The upgrade popup hangs on the root layer and is shared by the four buildings.
 */
#include "Layer/PlunderLayer/NewManorLayer.h"

#include <string>

#include "Configures/DesignRow.h"
#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/Shared/CampRecord.h"
#include "Layer/PlunderLayer/ManorRules.h"
#include "Layer/Shared/PanelParts.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;

namespace {

constexpr const char* kClockKey = "manorClock";
constexpr int kWorkingTag = 77;
// These tables are indexed by building type 1 to 4, and slot 0 is filler. The city produces
// nothing, so its collect task is 0, which taskOn never matches.
constexpr int kLevelTask[5] = {0, 1029, 1037, 1040, 1038};
constexpr int kCollectTask[5] = {0, 0, 1051, 1052, 1053};
constexpr const char* kFirstLabel[5] = {"", "ID3325", "ID3328", "ID3330", "ID3332"};
constexpr const char* kSecondLabel[5] = {"", "ID3326", "ID3329", "ID3331", "ID3333"};
constexpr int kManorGuide = 1005;

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

// Returned by reference, so conversions and clock ticks write straight into the user's record, and
// other readers of it see relative times.
json& record() { return User::getInstance().Manordata; }

template <class T = ui::Widget>
Ptr<T> part(const Ptr<engine::Node>& root, const std::string& name)
{
    return ui::requireByName<T>(root, name);
}

void setText(const Ptr<engine::Node>& root, const char* name, const std::string& text)
{
    part<ui::Text>(root, name)->setString(text);
}

bool taskOn(int taskType)
{
    const auto& task = ZUVOTastGuideData;
    // The test for 0 keeps a building without a task from matching a guide whose type is 0.
    return taskType != 0 && task.isTastGuide && task.tastType == taskType;
}

void setFinger(const Ptr<ui::Widget>& button, bool on)
{
    if (on)
        ZUVOTastGuideControlFinger(button.get());
    else
        button->removeChildByTag(kTaskFingerTag);
}

bool manorGuideOpen() { return ZUVOService<GuideService>().isSpecialOpen(kManorGuide); }

std::string num(int64_t n) { return std::to_string(n); }

// Press feedback on every touch; a finger on the button ends the task
// guide; the sound and the action on release.
void wire(const Ptr<ui::Widget>& button, std::function<void()> action, int sound)
{
    button->setTouchEnabled(true);
    button->addTouchEventListener([action = std::move(action), sound](ui::Widget* w, ui::TouchEventType t) {
        // The cast lets plain widgets be wired too; just real buttons get the press feedback.
        if (auto b = dynamic_cast<ui::Button*>(w))
            ZUVOButtonTouchCheckAction(b);
        // Checked before the release test, so the first touch event already ends the task guide,
        // even if the press is later dragged off and cancelled.
        if (w->getChildByTag(kTaskFingerTag)) {
            ZUVOTastGuideData.isTastGuide = false;
            w->removeChildByTag(kTaskFingerTag);
        }
        if (t != ui::TouchEventType::Ended)
            return;
        ZUVOPlaySoundId(sound);
        action();
    });
}

void fly(int64_t item, int64_t amount) { ZUVOFlyprop(json(item), amount); }

engine::Color4B rgba(engine::Color3B c) { return {c.r, c.g, c.b, 255}; }

} // namespace

Ptr<NewManorLayer> NewManorLayer::create()
{
    auto layer = std::make_shared<NewManorLayer>();
    layer->setContentSize({640, 1136});
    // The subscription takes the shared pointer, so it has to be made here, once the layer is
    // owned, and not in a constructor.
    camp::onAppDiffTime(layer, &NewManorLayer::onDiffTime);
    return layer;
}

void NewManorLayer::onEnter()
{
    ContentLayer::onEnter();
    // Conversion must happen once per record. A second pass would take seconds left and seconds
    // elapsed for points in time, so the flag outlives onExit, and later records are converted in
    // takeRecord.
    if (!converted_) {
        converted_ = true;
        manor::convert(record());
    }
    startClock();
}

void NewManorLayer::onExit()
{
    unschedule(kClockKey);
    clockRunning_ = false;
    // The panels are dropped and isInitReady cleared together, so a late redraw finds nothing to
    // touch until setLayer builds the page again.
    for (auto& p : Manor_lay)
        if (p) {
            p->removeFromParent();
            p = nullptr;
        }
    isInitReady = false;
    built_ = false;
    removeAllChildren();
    ContentLayer::onExit();
}

void NewManorLayer::startClock()
{
    // A second entry without an exit must not schedule another tick, or the record's times would
    // run at double speed.
    if (clockRunning_)
        return;
    clockRunning_ = true;
    schedule([this](float) { settime(); }, 1.f, kClockKey);
}

void NewManorLayer::setLayer()
{
    ContentLayer::setLayer();
    // Has to be set before the initface call at the end of this method, which does nothing while
    // it is false.
    isInitReady = true;
    layout_ = ui::loadLayout("NewManorUI.json");
    addChild(layout_);
    auto main = part(layout_, "Main_Panel");
    auto tmpl = part(main, "icon_lay");
    auto scroll = part<ui::ScrollView>(main, "Scroll_View");
    const float h = tmpl->getContentSize().height;
    scroll->setInnerContainerSize({scroll->getContentSize().width, h * 4});
    for (int t = 1; t <= manor::kTypes; ++t) {
        auto panel = tmpl->clone();
        panel->setVisible(true);
        panel->setTag(t);
        // Counts from the top building down: with a template height of 200 the city sits at 600
        // and the forge at 0, filling the inner height of 800.
        panel->setPosition({5, h * static_cast<float>(4 - t)});
        part<ui::ImageView>(panel, "icon_img")->loadTexture("icon_lingdi_0" + std::to_string(t) + ".png");
        scroll->addChild(panel);
        // The panel array starts at 0 and building types at 1, hence the shift wherever a panel is
        // fetched by type.
        Manor_lay[t - 1] = panel;
        wire(part(panel, "Button_lv"), [this, t] { onLevelButton(t); }, ZUVO_Sound::faceopen);
        wire(part(panel, "Button_collect"), [this, t] { collect(t); }, ZUVO_Sound::faceopen);
    }
    help_ = part(main, "Button_help");
    ZUVOService<HelpService>().addHelpButtonEffect(kHelpIndex, help_.get());
    wire(help_, [this] {
        ZUVOService<HelpService>().setHelpStatus(kHelpIndex, help_.get());
        const auto* rows = configures::designRow("cfg_help", "HID35");
        // Without a help row the help layer still opens, with an empty list.
        if (auto screen = ZUVOMainScreen())
            screen->showHelpLayer(lang("ID8070"), rows ? json(rows->lines()) : json::array());
    }, ZUVO_Sound::faceopen);
    initface();
}

// Called each time the page is shown, and does nothing unless the manor guide is open. The guide
// points at the granary's panel first; the server is told that it was viewed, and its answer is
// ignored.
void NewManorLayer::checkGuide()
{
    if (!manorGuideOpen())
        return;
    auto& guide = ZUVOService<GuideService>();
    guide.setTouchTarget(Manor_lay[1].get());
    guide.showGuideLayer(kManorGuide);
    ZUVOCall("viewGuide", R"(["boss"])").on(ZUVORequest::Channel::Guid).noOverlay().quiet().send([](const ServerResponse&) {});
}

void NewManorLayer::setBtnState() { ZUVOisBtnNew(ZUVO_MainFunction::Manor, true); }

void NewManorLayer::initface()
{
    if (!isInitReady)
        return;
    for (int t = 1; t <= manor::kTypes; ++t)
        setManorface(t);
}

// Redraws a whole panel from the record: it first resets bar, time and state text, then fills in
// what depends on type and level, and last lets tickPanel add the running figures. Call it after
// the record is replaced, since the clock does not refresh level, description or button titles
// such as "upgrade".
void NewManorLayer::setManorface(int t)
{
    auto panel = Manor_lay[t - 1];
    if (!panel)
        return;
    const json& r = record();
    const int lv = manor::level(r, t);
    // An unbuilt building has no row of its own, so it borrows the level 1 row to have a
    // description to show.
    const auto* row = manor::row(t, lv > 0 ? lv : 1);
    part<ui::LoadingBar>(panel, "jindutiao")->setPercent(100);
    setText(panel, "text_lv", "lv." + num(lv));
    auto lvButton = part<ui::Button>(panel, "Button_lv");
    lvButton->setTitleText(lang(lv > 0 ? "ID3246" : "ID3349"));
    setFinger(lvButton, taskOn(kLevelTask[t]));
    part(panel, "text_time_1")->setVisible(false);
    part(panel, "text3")->setVisible(t == 1);
    auto state = part(panel, "Panel_state");
    auto stateText = part<ui::Text>(state, "text");
    state->setVisible(false);
    // The dots loop from an earlier redraw must stop first, or each redraw would leave one more
    // loop writing to the same text.
    stateText->stopAllActions();
    stateText->setString(" ");
    auto collectButton = part<ui::Button>(panel, "Button_collect");
    collectButton->setTitleText(lang("ID3334"));
    // The manor guide goes before a collect task: while it is open, a matching task is switched
    // off and its finger removed.
    if (taskOn(kCollectTask[t]) && !manorGuideOpen())
        setFinger(collectButton, true);
    else if (kCollectTask[t] != 0 && ZUVOTastGuideData.tastType == kCollectTask[t]) {
        ZUVOTastGuideData.isTastGuide = false;
        setFinger(collectButton, false);
    }
    if (lv == 0) {
        collectButton->setVisible(false);
    } else if (t == 1) {
        collectButton->setVisible(false);
    } else {
        state->setVisible(true);
        collectButton->setVisible(true);
        // The working dots: one, two, three, again, 0.3 s apart.
        const std::string word = lang("ID3343");
        // The text owns the action that holds this callback, so a strong pointer here would keep
        // both alive for good.
        engine::WeakPtr<ui::Text> weak = stateText;
        auto step = [weak, word](int dots) {
            return engine::CallFunc::create([weak, word, dots] {
                if (auto text = weak.lock())
                    text->setString(word + std::string(static_cast<size_t>(dots), '.'));
            });
        };
        auto loop = engine::RepeatForever::create(engine::Sequence::create(
            {step(1), engine::DelayTime::create(0.3f), step(2), engine::DelayTime::create(0.3f), step(3),
             engine::DelayTime::create(0.3f)}));
        loop->setTag(kWorkingTag);
        stateText->runAction(loop);
    }
    setText(panel, "text_des", row ? row->text("desc").value_or("") : "");
    if (t == 1) {
        setText(panel, "text1", lang("ID3325") + num(manor::rowNumber(row, "protect1")));
        setText(panel, "text2", lang("ID3326") + num(manor::rowNumber(row, "protect2")));
        setText(panel, "text3", lang("ID3327") + num(manor::rowNumber(row, "protect3")));
    } else if (lv == 0) {
        setText(panel, "text1", lang(kFirstLabel[t]) + "0/" + lang("ID3336"));
        setText(panel, "text2", lang(kSecondLabel[t]) + "0/0");
    } else {
        setText(panel, "text1", lang(kFirstLabel[t]) + num(manor::rowNumber(row, "produce")) + "/" + lang("ID3336"));
        setText(panel, "text2",
                lang(kSecondLabel[t]) + num(collect_number[t]) + "/" + num(manor::rowNumber(row, "storage")));
    }
    part(panel, "Image_huawen")->setVisible(t == 1);
    part(panel, "color_lay")->setVisible(t != 1);
    // Comes after the title set above on purpose: a running upgrade replaces both the build and
    // the upgrade wording.
    if (manor::number(r, manor::upgradeField(t)) != 0)
        lvButton->setTitleText(lang("ID3245"));
    tickPanel(t);
}

// The part of a panel that changes from second to second. It runs from the clock and at the end of
// a full redraw, and stops after the upgrade figures for the city and for unbuilt buildings, which
// have nothing to collect.
void NewManorLayer::tickPanel(int t)
{
    auto panel = Manor_lay[t - 1];
    if (!panel)
        return;
    const json& r = record();
    const int lv = manor::level(r, t);
    setFinger(part<ui::Button>(panel, "Button_lv"), taskOn(kLevelTask[t]));
    if (t != 1)
        setFinger(part<ui::Button>(panel, "Button_collect"), taskOn(kCollectTask[t]) && !manorGuideOpen());
    const int64_t left = manor::number(r, manor::upgradeField(t));
    auto time = part<ui::Text>(panel, "text_time_1");
    if (left > 0) {
        time->setString("：" + ZUVOReturnTimeStr(left, true));
        time->enableOutline({0, 0, 0, 255}, 2);
        time->setVisible(true);
        // The time needed stands in the row of the level being built, not the current one. With
        // 150 of 600 seconds left the bar stands at 75.
        const int64_t need = manor::rowNumber(manor::row(t, lv + 1), "needtime");
        part<ui::LoadingBar>(panel, "jindutiao")->setPercent(static_cast<float>(manor::upgradeProgress(left, need)));
    } else {
        time->setVisible(false);
    }
    if (t == 1 || lv == 0)
        return;
    const auto* row = manor::row(t, lv);
    setText(panel, "text2", lang(kSecondLabel[t]) + num(collect_number[t]) + "/" + num(manor::rowNumber(row, "storage")));
    setCollectLook(t);
    auto button = part<ui::Button>(panel, "Button_collect");
    if (manor::plentiful(collect_number[t], row)) {
        // The badge is looked up by name so that it is added once and not again on each tick. With
        // an output of 100 it appears at 601 ready and is absent at 600.
        if (!button->getChildByName("new")) {
            auto badge = engine::Sprite::create("icon_new_2.png");
            const auto pic = badge->getContentSize();
            badge->setScale(0.7f);
            badge->setPosition({pic.width * 0.35f - 5, button->getContentSize().height / 2 + pic.height * 0.35f});
            button->addChild(badge, 99, std::string("new"));
        }
    } else {
        button->removeChildByName("new");
    }
}

// The panel must exist: tickPanel has checked it, and collect asks isInitReady first. During a
// cooldown the grey picture serves all button states and the title counts the time down.
void NewManorLayer::setCollectLook(int t)
{
    auto button = part<ui::Button>(Manor_lay[t - 1], "Button_collect");
    if (timeCD[t] > 0) {
        button->loadTextures("btn_lingdi_hui_01.png", "btn_lingdi_hui_01.png", "btn_lingdi_hui_01.png");
        button->setTitleText(ZUVOReturnTimeStr(timeCD[t], true));
    } else {
        button->loadTextures("btn_lingdi_blue_01.png", "btn_lingdi_blue_02.png", "btn_lingdi_yellow_01.png");
        button->setTitleText(lang("ID3334"));
    }
}

// One second of the manor. Upgrades count down, collect times count up, ready amounts are worked
// out anew and cooldowns shrink; after that the home badge and any built panels follow. An empty
// or missing record leaves everything as it was.
void NewManorLayer::settime()
{
    json& r = record();
    if (!r.is_object() || r.empty())
        return;
    // The pause is set to 10 by each answer and reaches 0 on the tenth tick, which is the first
    // that may ask again.
    if (reloadPause_ > 0)
        --reloadPause_;
    bool built = false, plenty = false;
    for (int t = 1; t <= manor::kTypes; ++t) {
        const int lv = manor::level(r, t);
        if (const int64_t left = manor::number(r, manor::upgradeField(t)); left != 0) {
            r[manor::upgradeField(t)] = left - 1;
            // One reload at a time, and a pause after each answer, so an
            // upgrade that ended before the record was made sends no flood.
            if (left - 1 <= 0 && !reloading_ && reloadPause_ == 0)
                facefunc();
        }
        if (t >= 2 && lv > 0) {
            const char* cd = manor::collectField(t);
            const int64_t elapsed = manor::number(r, cd) + 1;
            r[cd] = elapsed;
            const auto* row = manor::row(t, lv);
            // Worked out from the total elapsed time and not added up, so a skipped or repeated
            // tick cannot build up an error in the amount.
            collect_number[t] = manor::readyAmount(elapsed, row);
            built = true;
            plenty = plenty || manor::plentiful(collect_number[t], row);
        }
        if (timeCD[t] > 0)
            --timeCD[t];
    }
    auto screen = ZUVOMainScreen();
    // The second argument clears the badge when true, as in setBtnState, so the badge stays while
    // at least one building has plenty waiting.
    if (built && screen && screen->isOpenfunction(ZUVO_OpenIndex::Lingdi, true))
        ZUVOisBtnNew(ZUVO_MainFunction::Manor, !plenty, false, 0, "icon_new_2");
    if (isInitReady)
        for (int t = 1; t <= manor::kTypes; ++t)
            tickPanel(t);
}

void NewManorLayer::onDiffTime(int64_t seconds)
{
    json& r = record();
    if (seconds <= 0 || !r.is_object() || r.empty())
        return;
    for (int t = 1; t <= manor::kTypes; ++t) {
        // An upgrade that ran out while the app was away is held at 1, not 0: 30 seconds left and
        // 100 away give 1. The next tick then takes it to 0 and asks for the reload, whereas a 0
        // would be skipped as no upgrade.
        if (const int64_t left = manor::number(r, manor::upgradeField(t)); left > 0)
            r[manor::upgradeField(t)] = std::max<int64_t>(1, left - seconds);
        // The city has no collect field, and unbuilt producers do not count. Ready amounts are not
        // touched here; the next tick derives them from the new elapsed time.
        if (const char* cd = manor::collectField(t); cd && manor::level(r, t) > 0)
            r[cd] = ZUVOAddCounts(manor::number(r, cd), seconds);
        timeCD[t] = std::max<int64_t>(0, timeCD[t] - seconds);
    }
}

// The record is element 2 of the payload. It arrives with absolute times, so replacing and
// converting belong together, and no tick may come between them.
void NewManorLayer::takeRecord(const Reply& payload)
{
    const Reply next = payload[2];
    if (!next.isObject())
        (void)next["nowts"];
    (void)next["nowts"].asNumber();
    record() = next.json();
    manor::convert(record());
}

void NewManorLayer::facefunc()
{
    reloading_ = true;
    // The failure handler is not bound to the layer, so it reaches the flags through a weak
    // pointer and does nothing to them once the layer is gone.
    auto weak = weakSelf<NewManorLayer>();
    auto done = [weak] {
        if (auto self = weak.lock()) {
            self->reloading_ = false;
            self->reloadPause_ = kReloadPause;
        }
    };
    ZUVOCall("getlingdi")
        .onFailure([done](const ServerResponse&, const std::string& text) {
            done();
            camp::prompt(text);
        })
        .send(this, [this, done](const ServerResponse& reply) {
            // Clears the flag before the payload is read, so trouble in reading it cannot leave
            // later reloads blocked.
            done();
            takeRecord(reply[2]);
            initface();
            ZUVODispatchEvent(ZUVOEvent::PlunderLingdiLevel);
        });
}

void NewManorLayer::uplvManor(int t)
{
    ZUVOCall("uplingdi", json::array({t}).dump()).send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const int64_t iron = serverWhole(payload[3].json(), Whole::Floor, payload[3].path());
        takeRecord(payload);
        // The call takes a signed change: collected goods go in as a positive amount, so the iron
        // spent is negated.
        ZUVOItemDeduct(json(camp::kIron), json(-iron));
        initface();
    });
}

void NewManorLayer::collect(int t)
{
    // The amount of the last tick is fixed here. It is sent to the server and later credited from
    // the capture, because by then the new record has restarted the elapsed time.
    const int64_t amount = collectNumber(t);
    if (amount == 0) {
        camp::prompt(lang("ID3337"));
        return;
    }
    type = t;
    ZUVOCall("collectlingdi", json::array({t, amount}).dump()).send(this, [this, t, amount](const ServerResponse& reply) {
        takeRecord(reply[2]);
        switch (t) {
        case 2:
            ZUVOItemDeduct(json(camp::kFood), json(amount));
            fly(camp::kFood, amount);
            break;
        case 3:
            if (auto screen = ZUVOMainScreen(); screen && screen->topLayer())
                screen->topLayer()->setUserCoin(amount);
            fly(camp::kCoins, amount);
            break;
        default:
            fly(camp::kSoulCrystal, amount);
            ZUVOItemDeduct(json(camp::kSoulCrystal), json(amount));
            break;
        }
        // Zeroed before the event and the redraw, since the new record does not change this figure
        // by itself and the old amount would show until the next tick.
        collect_number[t] = 0;
        ZUVODispatchEvent(ZUVOEvent::PlunderuserHunJin);
        initface();
        auto& guide = ZUVOService<GuideService>();
        if (manorGuideOpen() && guide.isGuideLayerShown()) {
            // Once the granary step is done the guide moves on to the mint, whose panel has index
            // 2.
            guide.setTouchTarget(Manor_lay[2].get());
            guide.moveNextStep();
        }
        // The cooldown comes from the new record's elapsed seconds, so it must follow takeRecord.
        // The redraw above still used the old cooldown, which is why the button's look is set once
        // more.
        timeCD[t] = manor::cooldownAfterCollect(manor::number(record(), manor::collectField(t)));
        if (isInitReady)
            setCollectLook(t);
    });
}

void NewManorLayer::buyTime(int t)
{
    ZUVOCall("clearuptime", json::array({t}).dump()).send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const int64_t diamonds = serverWhole(payload[3].json(), Whole::Floor, payload[3].path());
        takeRecord(payload);
        // The diamonds taken off are those the server reports, not the price shown in the prompt,
        // which was worked out when the prompt opened.
        ZUVOItemSpend(ZUVOItemId::Diamond, diamonds);
        ZUVODispatchEvent(ZUVOEvent::PlunderLingdiLevel);
        initface();
    });
}

void NewManorLayer::onLevelButton(int t)
{
    const json& r = record();
    const int lv = manor::level(r, t);
    // A running upgrade is dealt with first, so the button offers to speed it up whatever the
    // level. By the price rule 601 seconds left are two started periods, hence 10 diamonds.
    if (const int64_t left = manor::number(r, manor::upgradeField(t)); left != 0) {
        AlertParams p;
        p.titleString = "游戏提示";
        p.describe = ZUVOFormatText(lang("ID3212"), {static_cast<long long>(manor::speedUpPrice(left))});
        p.useRichText = false;
        p.rightButtonCallBack = [weak = weakSelf<NewManorLayer>(),
                                 t] {
            if (auto self = weak.lock())
                self->buyTime(t);
        };
        if (auto root = ZUVORootLayer())
            root->addAlterView(p, false);
        return;
    }
    // Must precede the row lookup below, as there is no row past the last level and the needed
    // level would read as 0.
    if (lv >= manor::kMaxLevel) {
        camp::prompt(lang("ID3297"));
        return;
    }
    const int64_t need = manor::rowNumber(manor::row(t, lv + 1), "needlv");
    if (need > User::getInstance().ulv) {
        camp::prompt(lang("ID100477") + num(need));
        return;
    }
    setUpLv(t);
}

void NewManorLayer::setUpLv(int t)
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    // The popup is loaded once and then just hidden and shown. The search by name catches a
    // pointer kept from a root layer that no longer holds the popup.
    if (!uplay || !root->getChildByName("uplay")) {
        uplay = ui::loadLayout("ManorUIuplay.json");
        root->addChild(uplay, kPopupZ, std::string("uplay"));
    }
    uplay->setVisible(true);
    const json& r = record();
    const int lv = manor::level(r, t);
    // At level 0 there is no current row, so the left column below shows "0" for each figure.
    const auto* cur = manor::row(t, lv);
    const auto* next = manor::row(t, lv + 1);
    const int64_t iron = manor::rowNumber(next, "neediron");
    const int64_t owned = tryWholeNumber(ZUVOItemCount(camp::kIron), Whole::Floor).value_or(0);
    auto ironText = part<ui::Text>(uplay, "text_num_1");
    ironText->setString(num(iron));
    ironText->setTextColor(rgba(iron > owned ? ZUVO_ColoeRRed : ZUVO_FontColoer));
    const int64_t needLv = manor::rowNumber(next, "needlv");
    auto levelText = part<ui::Text>(uplay, "left_4");
    levelText->setString(lang("ID3380") + num(needLv));
    levelText->setTextColor(rgba(needLv > User::getInstance().ulv ? ZUVO_ColoeRRed : ZUVO_FontColoer));
    setText(uplay, "left_0", "lv." + num(lv));
    setText(uplay, "right_0", "lv." + num(lv + 1));
    auto rowText = [&](int k, const std::string& left, const std::string& right) {
        setText(uplay, ("left_" + num(k)).c_str(), left);
        // These prefixes are lookup keys and have to match the widget names in the layout letter
        // for letter, "ringt_" included.
        setText(uplay, ("ringt_" + num(k)).c_str(), right);
    };
    // The third line is for the city's third protection figure; producers have just output and
    // storage. It is set on each opening because the previous one may have been for another
    // building.
    for (int k = 1; k <= 3; ++k)
        for (const char* prefix : {"left_", "ringt_", "Image_right_"})
            part(uplay, prefix + num(k))->setVisible(t == 1 || k < 3);
    if (t == 1) {
        const char* labels[3] = {"ID3325", "ID3326", "ID3327"};
        const char* fields[3] = {"protect1", "protect2", "protect3"};
        for (int k = 0; k < 3; ++k)
            rowText(k + 1, lang(labels[k]) + (cur ? num(manor::rowNumber(cur, fields[k])) : "0"),
                    num(manor::rowNumber(next, fields[k])));
    } else {
        const std::string unit = "/" + lang("ID3336");
        rowText(1, lang(kFirstLabel[t]) + (cur ? num(manor::rowNumber(cur, "produce")) : "0") + unit,
                num(manor::rowNumber(next, "produce")) + unit);
        rowText(2, lang("ID3335") + (cur ? num(manor::rowNumber(cur, "storage")) : "0"),
                num(manor::rowNumber(next, "storage")));
    }
    auto up = part<ui::Button>(uplay, "btn_uplv");
    up->setTitleText(lang("ID3246"));
    setFinger(up, taskOn(kLevelTask[t]));
    auto weak = weakSelf<NewManorLayer>();
    // The handlers are set on each opening, since the popup is shared and the upgrade has to go to
    // the building it was opened for.
    zuvo_ui::onRelease(up, [weak, t] {
        if (auto self = weak.lock())
            self->onUpgradeConfirm(t);
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(part(uplay, "Button_close"), [weak] {
        if (auto self = weak.lock(); self && self->uplay)
            self->uplay->setVisible(false);
    }, {.sound = ZUVO_Sound::faceclose});
}

// Reads level, iron and user level afresh, because the record and the stock can change while the
// popup is open. A level refusal leaves the popup up; otherwise it is hidden before the iron
// check, so the shortage alert or the request follows with the popup gone.
void NewManorLayer::onUpgradeConfirm(int t)
{
    const int lv = manor::level(record(), t);
    const auto* next = manor::row(t, lv + 1);
    const int64_t needLv = manor::rowNumber(next, "needlv");
    // The level refusal names the level, as the panel's button does.
    if (needLv > User::getInstance().ulv) {
        camp::prompt(lang("ID100477") + num(needLv));
        return;
    }
    const int64_t iron = manor::rowNumber(next, "neediron");
    const int64_t owned = tryWholeNumber(ZUVOItemCount(camp::kIron), Whole::Floor).value_or(0);
    uplay->setVisible(false);
    if (iron > owned) {
        camp::alert("提示", ZUVOFormatText(lang("ID8202"), {static_cast<long long>(owned), static_cast<long long>(iron)}),
                    [] {
                        // Confirming the shortage alert leads to the map page.
                        if (auto screen = ZUVOMainScreen())
                            screen->setLayer(ZUVO_MAINLAYER::CHANGEMAP_LAYER);
                    });
        return;
    }
    uplvManor(t);
}
