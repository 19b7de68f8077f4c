/*
 * Shows a server-run event whose status decides the whole screen. Each load stops the running
 * clocks and asks for the status; a valid reply stores the phase, rebuilds the shared parts and
 * then fills in what that phase shows. A countdown or a reload timer leads back to a new load, as
 * do signing up and cancelling. The pairings list is separate: it is fetched on demand, and its
 * own timer moves a window of rows over it until the end is reached. Callbacks hold the screen
 * weakly, since it may be gone when they run.
 */
#include "Layer/BattlefiledLayer/BattlefiledLayer.h"

#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using gvg::byTag;
using gvg::put;
using gvg::show;
using gvg::text;
using gvg::whole;
using sociaty::lang;

namespace {

// The tags by which the nodes of "BattleFiledUI_1.json" are found; they must match that layout.
enum Tag {
    kTopBg = 1001,
    kTitleLabel = 1003,
    kCreate = 1005,
    kJoin = 1006,
    kLeaderRewardTitle = 1008,
    kMemberRewardTitle = 1009,
    kLeaderReward = 1010,
    kMemberReward = 1011,
    kTotalBg = 1012,
    kTip = 1014,
    kHelp = 1015,
    kSchedule = 1016,
    kManage = 1017,
    kCancel = 1018,
    kInspect = 1019,
    kSituation = 1020,
    kSituationPanel = 1021,
    kSituationTitle = 1022,
    kSituationClose = 1023,
};

const engine::Color3B kGreen{0, 255, 0};
const engine::Color3B kRed{255, 0, 0};
// The most pairing rows shown at once. Below this the window grows, from here on it slides.
constexpr size_t kGrowTo = 15;

// One fixed rules line: language texts white, numbers green.
std::string rulesLine(std::initializer_list<std::pair<std::string, bool>> runs)
{
    std::string markup;
    // The language text is escaped so that its own characters can't be read as markup.
    for (const auto& [text, number] : runs)
        markup += std::string("<font fontSize=20 color=") + (number ? "0,255,0" : "255,255,255") + ">" +
                  KQRichText::escape(text) + "</font>";
    return markup;
}

} // namespace

engine::Ptr<BattlefiledLayer> BattlefiledLayer::create()
{
    auto screen = std::make_shared<BattlefiledLayer>();
    screen->setName("BattlefiledLayer");
    screen->root_ = ui::loadLayout("BattleFiledUI_1.json");
    // Hidden until loaded() accepts a status, so the unfilled layout is never seen.
    screen->root_->setVisible(false);
    screen->addChild(screen->root_);
    return screen;
}

void BattlefiledLayer::setLayer() { load(); }

// The situation timer is stopped here as well, because stopClocks covers only the two that lead to
// a load.
void BattlefiledLayer::onExit()
{
    stopClocks();
    unschedule("situation");
    ContentLayer::onExit();
}

void BattlefiledLayer::stopClocks()
{
    unschedule("countdown");
    unschedule("reload");
}

void BattlefiledLayer::load()
{
    // Without this, a timer left from the former phase could start another load while this one is
    // under way.
    stopClocks();
    auto weak = weakSelf<BattlefiledLayer>();
    // The payload is the status itself: its first element is the phase.
    ZUVOCall("getMygvg").anyPayload().send(this, [weak](const ServerResponse& r) {
        if (auto self = weak.lock())
            self->loaded(ZUVOListElement(r.json(), 2));
    });
}

void BattlefiledLayer::loaded(const json& status)
{
    // Status elements count from 1. A phase that is missing or outside 1 to 6 changes nothing, so
    // the screen keeps its last state.
    const auto phase = whole(ZUVOListElement(status, 1));
    if (!phase || *phase < 1 || *phase > 6)
        return;
    status_ = status;
    phase_ = *phase;
    // Only phase 6 carries a bout. It must be read before build(), which writes it into the
    // situation title.
    if (phase_ == 6) {
        bout_ = whole(ZUVOListElement(status, 3)).value_or(-1);
        startReloadTimer(ZUVOListElement(status, 4), ZUVOListElement(status, 5));
    }
    root_->setVisible(true);
    closeSituation();
    show(root_, kSituation, false);
    build();
    fillPhase();
    built_ = true;
}

// Runs on every accepted status, so each part must bear repeating: the handlers and the rules are
// made once, the battle picture is replaced and the labels are overwritten.
void BattlefiledLayer::build()
{
    // The bout counts from 0 on the server side and from 1 on screen: bout 2 is titled 3.
    sociaty::setLabel(root_, kSituationTitle, lang("ID2060") + std::to_string(ZUVOAddCounts(bout_, 1)) + lang("ID2214"));
    wire();
    placeBattlePicture();
    // The node's name marks the rules as already built, so a reload doesn't draw them twice.
    if (auto top = byTag(root_, kTopBg); top && !top->getChildByName("rules")) {
        const std::string lines[] = {
            rulesLine({{lang("ID2174"), false}, {"14", true}, {lang("ID2175"), false}, {"，", false}, {"20", true},
                       {lang("ID2175"), false}, {lang("ID2176"), false}}),
            rulesLine({{lang("ID2177"), false}, {"1500", true}, {lang("ID2178"), false}}),
            rulesLine({{lang("ID2179"), false}, {"3", true}, {lang("ID2180"), false}}),
        };
        auto rules = engine::Node::create();
        rules->setName("rules");
        const auto size = top->getContentSize();
        float y = size.height - 24;
        for (const auto& line : lines) {
            // Each line hangs from its top left corner, and y then drops by its measured height
            // plus 12, so a text that wraps pushes the next one down.
            auto rich = KQRichText::create(line, 400.f, 20.f);
            rich->setMyAnchorPoint(0, 1);
            rich->setPosition({30, y});
            rules->addChild(rich);
            y -= rich->getMyContentSize().height + 12;
        }
        top->addChild(rules);
    }
    sociaty::setLabel(root_, kLeaderRewardTitle, lang("ID2181"));
    sociaty::setLabel(root_, kMemberRewardTitle, lang("ID2182"));
}

void BattlefiledLayer::wire()
{
    // A reload comes back here with the same widgets, and wiring them once is enough.
    if (wired_)
        return;
    wired_ = true;
    auto weak = weakSelf<BattlefiledLayer>();
    auto on = [&](int tag, void (BattlefiledLayer::*action)()) {
        zuvo_ui::onRelease(byTag(root_, tag), [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        }, {.sound = ZUVO_Sound::faceclose});
    };
    on(kCreate, &BattlefiledLayer::createTeam);
    zuvo_ui::onRelease(byTag(root_, kJoin), [weak] {
        if (auto self = weak.lock())
            self->signUp("joinGvg");
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(byTag(root_, kCancel), [weak] {
        if (auto self = weak.lock())
            self->signUp("cancelGvg");
    }, {.sound = ZUVO_Sound::faceclose});
    // Both buttons open the same popup. The team is read at the tap, not at wiring, so it is the
    // one from the latest reply. Its two keys are those the popup's registration reads.
    for (int tag : {kManage, kInspect})
        zuvo_ui::onRelease(byTag(root_, tag), [weak] {
            if (auto self = weak.lock())
                ZUVOOpenPopup("showBattlefiledAlertView", {.kind = 1, .data = {{"members", self->team_.members},
                                                                               {"leader", self->team_.leader}}});
        }, {.sound = ZUVO_Sound::faceclose});
    on(kSituation, &BattlefiledLayer::openSituation);
    on(kSituationClose, &BattlefiledLayer::closeSituation);
    zuvo_ui::onRelease(byTag(root_, kHelp), [] { showWarHelp("HID7"); }, {.sound = ZUVO_Sound::faceclose});
}

// The status has a different shape per phase. Phases 1 and 4 give members, leader, seconds and
// reward after the phase; 2 and 3 give only seconds and reward; 5 and 6 give a schedule text in
// second place.
void BattlefiledLayer::fillPhase()
{
    const bool teams = phase_ == 1 || phase_ == 4;
    if (teams)
        team_ = GvgTeam::fromPayload(status_);
    const char* title = phase_ == 5 ? "ID2187" : phase_ == 6 ? "ID2185" : "ID2186";
    sociaty::setLabel(root_, kTitleLabel, lang(title));
    show(root_, kManage, phase_ == 1);
    show(root_, kCancel, phase_ == 2 || phase_ == 4);
    show(root_, kCreate, phase_ == 3);
    show(root_, kJoin, phase_ == 3);
    show(root_, kInspect, phase_ == 4);
    show(root_, kSituation, phase_ == 6 && bout_ >= 0);
    sociaty::setLabel(root_, kTip, phase_ == 1 ? lang("ID2204") : phase_ == 2 ? lang("ID2191") : "");

    if (phase_ <= 4) {
        // The place of the seconds, with the reward right after it: elements 4 and 5 when a team
        // comes along, else 2 and 3.
        const size_t at = teams ? 4 : 2;
        const int64_t reward = whole(ZUVOListElement(status_, at + 1)).value_or(0);
        sociaty::setLabel(root_, kLeaderReward, lang("ID2188") + "：" + gvg::itemName(reward));
        // The member reward is not sent. Its item id is taken as the leader's less 2, so 50 would
        // give 48.
        sociaty::setLabel(root_, kMemberReward, lang("ID2189") + "：" + gvg::itemName(ZUVOSubCounts(reward, 2)));
        startCountdown(ZUVOListElement(status_, at));
    } else {
        sociaty::setLabel(root_, kLeaderReward, lang("ID2188") + "：" + lang("ID2190"));
        sociaty::setLabel(root_, kMemberReward, lang("ID2189") + "：" + lang("ID2190"));
        // Wrapped in a record so that ZUVORecordText can turn the element into text.
        sociaty::setLabel(root_, kSchedule, ZUVORecordText(json{{"t", ZUVOListElement(status_, 2)}}, "t"));
    }
}

void BattlefiledLayer::startCountdown(const json& seconds)
{
    const auto left = whole(seconds);
    sociaty::setLabel(root_, kSchedule, "");
    // A status without its seconds has no end to count to.
    if (!left)
        return;
    // The end is kept as a point in time, so a late tick costs no seconds. With now at 1000 and 90
    // left the end is 1090, and a tick at 1030 shows 60.
    countdownEnd_ = ZUVOAddCounts(ZUVOService<ClockService>().now(), *left);
    tickCountdown();
}

// Each tick books the next one. At zero it books none and loads the new phase instead.
void BattlefiledLayer::tickCountdown()
{
    const int64_t left = ZUVOSubCounts(countdownEnd_, ZUVOService<ClockService>().now());
    if (left <= 0)
        return load();
    sociaty::setLabel(root_, kSchedule, cvcClock(left));
    auto weak = weakSelf<BattlefiledLayer>();
    scheduleOnce(
        [weak](float) {
            if (auto self = weak.lock())
                self->tickCountdown();
        },
        1, "countdown");
}

// Counts on the server's time, not the local clock: with a reload at 100 and now at 95, five ticks
// of one second lead to the load. If either value is missing, no timer starts.
void BattlefiledLayer::startReloadTimer(const json& reloadAt, const json& serverNow)
{
    const auto at = whole(reloadAt), now = whole(serverNow);
    if (!at || !now)
        return;
    reloadAt_ = *at;
    serverNow_ = *now;
    if (serverNow_ >= reloadAt_)
        return load();
    auto weak = weakSelf<BattlefiledLayer>();
    schedule(
        [weak](float) {
            auto self = weak.lock();
            // The load stops this repeating timer through stopClocks, so it fires once per status.
            if (self && ++self->serverNow_ >= self->reloadAt_)
                self->load();
        },
        1, "reload");
}

void BattlefiledLayer::placeBattlePicture()
{
    auto bg = byTag(root_, kTotalBg);
    if (!bg)
        return;
    // The old sprite goes first, as it may still carry phase 6's endless animation into a phase
    // that shows a still picture.
    if (battle_)
        battle_->removeFromParent();
    auto picture = engine::Sprite::create("effect_battle_group_01.png");
    picture->setName("battle");
    const auto size = bg->getContentSize();
    put(bg, picture, size.width / 2, size.height - 70, 1);
    battle_ = picture;
    if (phase_ != 6)
        return;
    // A quick run, a slower one and a rest of two seconds, repeated until the sprite is removed.
    picture->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(5, "effect_battle_group_%02d.png", 0.06f, 1)),
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(10, "effect_battle_group_%02d.png", 0.14f, 6)),
        engine::DelayTime::create(2),
    })));
}

void BattlefiledLayer::createTeam()
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    auto weak = weakSelf<BattlefiledLayer>();
    AlertParams params;
    // The plain dialog writes its title as text: a picture name would read as one.
    params.titleImage = "游戏提示";
    params.describe = lang("ID3210");
    // Nothing is sent until the player confirms. The screen may have closed meanwhile, so it is
    // looked up again here and once more in the reply.
    params.rightButtonCallBack = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        ZUVOCall("createGvg").send(self.get(), [weak](const ServerResponse& r) {
            auto self = weak.lock();
            if (!self)
                return;
            self->team_ = GvgTeam::fromPayload(ZUVOListElement(r.json(), 2));
            // The buttons and the tip are set by hand to those of phase 1, since the reply brings
            // a team and not a new status.
            for (int tag : {kCreate, kJoin, kCancel, kInspect})
                show(self->root_, tag, false);
            show(self->root_, kManage, true);
            sociaty::setLabel(self->root_, kTip, lang("ID2204"));
        });
    };
    root->addAlterView(params, false);
}

// The reply's content is not used; the load that follows fetches the phase the server has moved
// to.
void BattlefiledLayer::signUp(const char* func)
{
    auto weak = weakSelf<BattlefiledLayer>();
    ZUVOCall(func).send(this, [weak](const ServerResponse&) {
        if (auto self = weak.lock())
            self->load();
    });
}

void BattlefiledLayer::openSituation()
{
    auto weak = weakSelf<BattlefiledLayer>();
    ZUVOCall("getGvgBattleByBout", json::array({bout_}).dump()).send(this, [weak](const ServerResponse& r) {
        auto self = weak.lock();
        const json& list = ZUVOListElement(ZUVOListElement(r.json(), 2), 2);
        if (!self || !list.is_array())
            return;
        // Filling comes first because it closes the old list and hides the panel. Shown before
        // that, the panel would vanish again.
        self->fillSituation(list);
        show(self->root_, kSituationPanel, true);
    });
}

void BattlefiledLayer::fillSituation(const json& pairings)
{
    closeSituation();
    pairings_ = pairings;
    const size_t n = pairings_.size();
    auto panel = byTag(root_, kSituationPanel);
    if (!panel)
        return;
    situation_ = engine::Node::create();
    situation_->setName("SituationList");
    panel->addChild(situation_, 2);
    // Rows count from 1, and 0 0 means an empty window. Two pairings or fewer fit at once and need
    // no timer.
    first_ = n ? 1 : 0;
    last_ = std::min<size_t>(n, 2);
    showSituationRows();
    if (last_ >= n)
        return;
    auto weak = weakSelf<BattlefiledLayer>();
    schedule(
        [weak](float) {
            if (auto self = weak.lock())
                self->stepSituation();
        },
        1, "situation");
}

// With 20 pairings the window starts at 1 to 2, grows by a row a second to 1 to 15, then slides
// from 2 to 16 up to 6 to 20, where the timer stops.
void BattlefiledLayer::stepSituation()
{
    const size_t n = pairings_.size();
    if (last_ < kGrowTo && last_ < n) {
        ++last_;
    } else if (last_ < n) {
        ++first_;
        ++last_;
    }
    showSituationRows();
    if (last_ >= n)
        unschedule("situation");
}

void BattlefiledLayer::showSituationRows()
{
    if (!situation_)
        return;
    situation_->removeAllChildren();
    auto panel = situation_->parent();
    const float width = panel ? panel->getContentSize().width : 560;
    const float top = panel ? panel->getContentSize().height - 90 : 600;
    // The test for i >= 1 matters for the empty window: with both ends 0 the upper test alone
    // would pass, and i - 1 would wrap round.
    for (size_t i = first_; i >= 1 && i <= last_; ++i) {
        const json& pairing = pairings_[i - 1];
        // A pairing without a readable result counts as not won.
        const bool won = whole(ZUVORecordField(pairing, "result")) == 1;
        auto row = engine::Node::create();
        row->setName("row" + std::to_string(i));
        put(row, text(ZUVORecordText(pairing, "gname"), 20), width * 0.22f, 0);
        put(row, text("VS", 20), width * 0.42f, 0);
        put(row, text(ZUVORecordText(pairing, "armname"), 20), width * 0.62f, 0);
        put(row, text(lang(won ? "ID2059" : "ID2210"), 20, won ? kGreen : kRed), width * 0.86f, 0);
        // Placed by its distance from the window's first row, so with first_ at 2, row 4 sits 72
        // below the top.
        put(situation_, row, 0, top - static_cast<float>(i - first_) * 36);
    }
}

// Also the reset before a new list, and harmless when none is open. The timer is stopped so that
// no step runs on a window that has been cleared.
void BattlefiledLayer::closeSituation()
{
    unschedule("situation");
    show(root_, kSituationPanel, false);
    if (situation_)
        situation_->removeFromParent();
    situation_.reset();
    first_ = last_ = 0;
}
