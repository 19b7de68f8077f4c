// The recruit tab of the tavern: its widgets, the three 1-second clocks,
// the display update and the draws.
#include <cmath>

#include "Layer/DrawCardLayer/DrawCardAction.h"
#include "Layer/DrawCardLayer/DrawCardArt.h"
#include "Layer/DrawCardLayer/DrawCardJifenLayer.h"
#include "Layer/DrawCardLayer/DrawCardLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "Singleton/ZUVOFormat.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace zuvo_ui;

namespace {

// Marks the pulse action so that startPulse can see it is running and updateLeftTime can stop it.
constexpr int kPulseTag = 7101;

engine::Ptr<engine::Action> pulse()
{
    using namespace engine;
    // Five steps of 0.125 seconds plus a 1-second rest make a cycle of 1.625 seconds; the last
    // step returns to scale 1, so the mark rests at its normal size.
    auto step = [](float s) -> Ptr<FiniteTimeAction> { return ScaleTo::create(0.125f, s); };
    auto a = RepeatForever::create(
        Sequence::create({step(1.2f), step(0.9f), step(1.1f), step(0.95f), step(1.0f), DelayTime::create(1)}));
    a->setTag(kPulseTag);
    return a;
}

void startPulse(const engine::Ptr<engine::Node>& node)
{
    // updateLeftTime calls this every second while the divine draw is free; without the tag test
    // an endless action would be added each time.
    if (node && !node->getActionByTag(kPulseTag))
        node->runAction(pulse());
}

void show(const engine::Ptr<engine::Node>& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

std::string wineHeldText()
{
    // The item count is a double and is cut, not rounded: 3.7 reads "3". A count that cannot be
    // turned into a whole number reads "0".
    return std::to_string(tryWholeNumber(ZUVOItemCount(tavern::kWineItem), Whole::Truncate).value_or(0));
}

} // namespace

// Goes through Panel_body and its child with tag 7 on each call. The result can be null when a
// name is absent, which is why callers test it or go through show.
engine::Ptr<ui::Widget> DrawCardLayer::recruit(const std::string& name) const { return named(child(named(layout_, "Panel_body"), 7), name); }

void DrawCardLayer::initRecruit()
{
    for (const char* label : {"LabelJiuNum", "LabelTime2"})
        if (auto text = std::dynamic_pointer_cast<ui::Text>(recruit(label)))
            text->setFontSize(26);
    if (auto wineIcon = recruit("ImageJiu"))
        ExplainBoxOnPress(wineIcon.get(), std::to_string(tavern::kWineItem));
    // This pulse is started once and left running; updateLeftTime shows and hides ImageFree1, the
    // parent of the text.
    startPulse(named(recruit("ImageFree1"), "ImageFreeText"));
    taskFinger();
}

// Adds the finger while the task guide is on and otherwise removes one left from before; pressWine
// clears both the flag and the finger.
void DrawCardLayer::taskFinger()
{
    auto wine = recruit("ButtonJiu");
    if (!wine)
        return;
    if (ZUVOTastGuideData.isTastGuide)
        ZUVOTastGuideControlFinger(wine.get());
    else
        wine->removeChildByTag(kTaskFingerTag);
}

void DrawCardLayer::wireDraws()
{
    // The handlers hold the layer weakly because its own widgets store them; a strong pointer
    // would keep the layer alive through its children.
    auto weak = weakSelf<DrawCardLayer>();
    auto wire = [&](const char* name, void (DrawCardLayer::*press)()) {
        onRelease(recruit(name), [weak, press] {
            if (auto self = weak.lock())
                ((*self).*press)();
        });
    };
    wire("ButtonJiu", &DrawCardLayer::pressWine);
    wire("ButtonShen", &DrawCardLayer::pressDivine);
    wire("ButtonShen10", &DrawCardLayer::pressDivineTen);
    auto openRanking = [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto root = ZUVORootLayer())
            root->addChild(DrawCardJifenLayer::create(), 10);
    };
    auto panel = named(layout_, "PanelJifen");
    if (panel)
        panel->setTouchEnabled(true);
    onRelease(panel, openRanking);
    onRelease(named(panel, "ButtonjifenPaihang"), openRanking);
}

// Replaces the locally counted values with those in the user's stored draw data, then redraws. Any
// drift of the one-second clocks is corrected here.
void DrawCardLayer::reFreshBody()
{
    const tavern::DrawState state = tavern::readDrawState(User::getInstance().getPartnerDrawData);
    UGNormalTime = state.UGNormalTime;
    UGOneTime = state.UGOneTime;
    normalFreeTime = state.normalFreeTime;
    timesForChengjiang = state.timesForChengjiang;
    setText(recruit("LabelJiuNum"), wineHeldText());
    updateLeftTime();
}

// Turns the counters into visible widgets without changing them, so it can run at any time and any
// number of times. It also sets isNormalFree and isOneFree, which the press handlers read, so it
// has to run after the counters change.
void DrawCardLayer::updateLeftTime()
{
    if (!layout_)
        return;
    // The wine draw has three separate marks: free, cost and countdown. Texts are written just
    // when their label is shown.
    const tavern::WineButton wine = tavern::wineButton(UGNormalTime, normalFreeTime);
    isNormalFree = wine.isNormalFree ? 1 : 0;
    for (const char* mark : {"ImageMianfeiBg1", "LabelMianfeiNum", "ImageFree1"})
        show(recruit(mark), wine.freeMarks);
    if (wine.freeMarks)
        setText(recruit("LabelMianfeiNum"), wine.freeText);
    show(recruit("ImageXiaohaojiu"), wine.costMark);
    show(recruit("PanelTime1"), wine.countdown);
    show(recruit("LabelTime1"), wine.countdown);
    if (wine.countdown)
        setText(recruit("LabelTime1"), wine.timeText);

    const tavern::DivineButton divine = tavern::divineButton(UGOneTime);
    isOneFree = divine.isOneFree ? 1 : 0;
    auto freeMark = recruit("ImageFree2");
    show(freeMark, divine.isOneFree);
    show(recruit("ImageMianfeiBg2"), divine.isOneFree);
    // The pulse is tied to the free state: started when the draw becomes free and stopped by its
    // tag when it no longer is.
    if (divine.isOneFree)
        startPulse(freeMark);
    else if (freeMark)
        freeMark->stopActionByTag(kPulseTag);
    // Cost and countdown are the exact opposite of the free mark, so the divine button shows
    // either one or the other.
    for (const char* mark : {"ImageXiaohao2", "ImageUG2", "LabelUG2"})
        show(recruit(mark), !divine.isOneFree);
    show(recruit("PanelTime2"), !divine.isOneFree);
    show(recruit("LabelTime2"), !divine.isOneFree);
    setText(recruit("LabelTime2"), divine.timeText);

    // The guarantee marks depend on the draws left and on whether the divine draw is free, so they
    // are worked out after isOneFree. The number image is loaded just when it is shown.
    const tavern::Guarantee g = tavern::guarantee(timesForChengjiang, divine.isOneFree);
    show(recruit("ImageBen"), g.ben);
    show(recruit("ImageNum10"), g.num10);
    show(recruit("ImageZhaimai"), g.zhaimai);
    show(recruit("ImageNum"), g.num);
    if (g.num)
        loadImage(recruit("ImageNum"), g.numImage);
}

// ---------------------------------------------------------------- clocks

void DrawCardLayer::startDisplayClock()
{
    // A nonzero handle means the clock already runs; afterStateReply comes here after every state
    // reply and must not start a second one.
    if (displayClock_)
        return;
    auto weak = weakSelf<DrawCardLayer>();
    auto tick = [weak] {
        if (auto self = weak.lock()) {
            self->updateLeftTime();
            setText(self->recruit("LabelJiuNum"), wineHeldText());
        }
    };
    displayClock_ = tavern::art::everySecond(tick);
    // Fills the labels at once instead of leaving them stale for the first second.
    tick();
}

// These two clocks do the counting, while the display clock just reads. The handle tests keep each
// to one instance; two wine clocks would make the cooldown run twice as fast. The direct call
// takes off the first second at once, for example from 300 to 299.
void DrawCardLayer::startDrawClocks()
{
    if (!wineClock_) {
        wineClock_ = tavern::art::everySecond(*this, &DrawCardLayer::wineTick);
        wineTick();
    }
    if (!divineClock_) {
        divineClock_ = tavern::art::everySecond(*this, &DrawCardLayer::divineTick);
        divineTick();
    }
}

void DrawCardLayer::wineTick()
{
    UGNormalTime -= 1;
    User& user = User::getInstance();
    auto dot = named(named(layout_, "Button_zhaomu"), "red");
    // Read before showRecruitDot changes the dot, because the test below compares the new wine
    // state with what was on screen.
    const bool dotShown = dot && dot->isVisible();
    // Wine needs both a finished cooldown and a free draw left: with normalFreeTime at 0 it stays
    // paid however long the counter has run.
    user.isZhaoMuNormalFree = tavern::runOut(UGNormalTime) && normalFreeTime > 0;
    if (user.isZhaoMuNormalFree != dotShown)
        if (auto bottom = ZUVOBottomLayer())
            bottom->showNewTitle();
    showRecruitDot();
}

void DrawCardLayer::divineTick()
{
    UGOneTime -= 1;
    // Unlike wine, the divine draw has no count of free draws; the cooldown alone decides.
    User::getInstance().isZhaoMuFree = tavern::runOut(UGOneTime);
    if (auto bottom = ZUVOBottomLayer())
        bottom->showNewTitle();
    showRecruitDot();
}

void DrawCardLayer::showRecruitDot()
{
    const User& user = User::getInstance();
    // One dot stands for both draws, so it stays lit until neither of them is free.
    show(named(named(layout_, "Button_zhaomu"), "red"), user.isZhaoMuNormalFree || user.isZhaoMuFree);
}

void DrawCardLayer::stopClocks()
{
    for (int* clock : {&displayClock_, &wineClock_, &divineClock_})
        tavern::art::stopClock(*clock);
}

// ---------------------------------------------------------------- draw state

void DrawCardLayer::afterStateReply()
{
    // The counters are refreshed first because the display clock and the listeners of the event
    // below build on them.
    reFreshBody();
    initListView();
    startDisplayClock();
    getJifenInfo();
    ZUVODispatchEvent("reFreshIndexLayerTimeData");
    if (!isGenerals)
        return;
    // isGenerals is a one-time request to land on the generals tab; it is cleared before the
    // switch so that the next state reply leaves the player's tab alone.
    isGenerals = false;
    showTopButton(kTabGenerals);
    const auto ids = ZUVOSplit(User::getInstance().stagepartner, ',');
    // The first id of the comma-separated list is the one opened: "12,7" shows the card of 12. An
    // empty list or an id that is not a number opens no card.
    if (!ids || ids->empty() || ids->front().empty())
        return;
    if (const auto id = tryServerWhole(json(ids->front()), Whole::Truncate))
        ZUVOOpenPopup("Cardface", {.kind = 0, .id = *id});
}

void DrawCardLayer::checkGuide()
{
    auto& guide = ZUVOService<GuideService>();
    // The else chain handles one guide step per call, so moving on from step 3 does not run the
    // branch for step 4 in the same pass.
    if (guide.checkIsOpenMainGuide(3)) {
        guide.setTouchTarget(recruit("ButtonShen").get());
        guide.moveNextStep();
    } else if (guide.checkIsOpenMainGuide(4)) {
        guide.setTouchRect(engine::Rect{490, 718, 105, 110});
        guide.moveNextStep();
    }
}

// ---------------------------------------------------------------- draws

void DrawCardLayer::pressWine()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    ZUVOTastGuideData.isTastGuide = false;
    if (auto wine = recruit("ButtonJiu"))
        wine->removeChildByTag(kTaskFingerTag);
    // Both draw results return from the switch; the code below it is reached just when the player
    // has neither a free draw nor enough wine.
    switch (tavern::wineCheck(normalFreeTime, User::getInstance().isZhaoMuNormalFree, ZUVOItemCount(tavern::kWineItem))) {
    case tavern::DrawCheck::FreeDraw: return sendDraw(1, "[1,1]", isNormalFree == 1);
    case tavern::DrawCheck::PaidDraw: return sendDraw(1, "[1,0]", isNormalFree == 1);
    default: break;
    }
    auto root = ZUVORootLayer();
    if (!root)
        return;
    // Below 100 the player is sent to the tasks, from 100 on to the shop: 99 opens Task, 100 opens
    // ShopBlack. The callback copies the choice, so the button leads where the text said even if
    // the value changes meanwhile.
    const bool toTasks = ZUVO_HUOYUEDU < 100;
    AlertParams params;
    params.titleImage = "提示";
    params.describe = ZUVOGetLanguage(toTasks ? "ID11049" : "ID11046");
    params.rightButtonCallBack = [toTasks] {
        ZUVO_PlaceOne = 5;
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(toTasks ? ZUVO_OpenIndex::Task : ZUVO_OpenIndex::ShopBlack);
    };
    root->addAlterView(params, false);
}

void DrawCardLayer::pressDivine()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    // isOneFree comes from the last updateLeftTime, so the draw sent agrees with the mark the
    // player saw.
    switch (tavern::divineCheck(isOneFree == 1, User::getInstance().ug)) {
    case tavern::DrawCheck::FreeDraw: return sendDraw(2, "[2,1]", true);
    case tavern::DrawCheck::PaidDraw: return sendDraw(2, "[2,0]", false);
    default: return ZUVOYuanbaoBuzu();
    }
}

void DrawCardLayer::pressDivineTen()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    // A ten-draw is not sent straight away: enough ug leads to a confirmation, and the request
    // goes out from its right button. The alert holds the layer weakly, as it belongs to the root.
    if (tavern::tenCheck(User::getInstance().ug) != tavern::DrawCheck::Confirm)
        return ZUVOYuanbaoBuzu();
    auto root = ZUVORootLayer();
    if (!root)
        return;
    AlertParams params;
    params.titleImage = "提示";
    params.describe = ZUVOGetLanguage("ID11001");
    auto weak = weakSelf<DrawCardLayer>();
    params.rightButtonCallBack = [weak] {
        // Kind 3 is local to the client; the request uses the same leading 2 as a single divine
        // draw, with 10 as a third value.
        if (auto self = weak.lock())
            self->sendDraw(3, "[2,0,10]", false);
    };
    root->addAlterView(params, false);
}

// Remembers whether the draw was sent as free, because the counters go on ticking until the reply
// and takeDraw has to charge for what was sent. Kinds 2 and 3 share divineSentFree.
void DrawCardLayer::sendDraw(int kind, const std::string& param, bool sentFree)
{
    (kind == 1 ? wineSentFree : divineSentFree) = sentFree;
    auto weak = weakSelf<DrawCardLayer>();
    ZUVOCall("drawPartnerNew", param).send(this, [weak, kind](const ServerResponse& reply) {
        // Read whole before anything is booked.
        const tavern::DrawResult result = tavern::decodeDrawResult(reply[2].json());
        if (auto self = weak.lock())
            self->takeDraw(kind, result);
    });
}

void DrawCardLayer::takeDraw(int kind, const tavern::DrawResult& result)
{
    const bool wasFree = kind == 1 ? wineSentFree : divineSentFree;
    if (kind == 1 && !wasFree)
        ZUVOItemSpend(tavern::kWineItem, tavern::drawPrice(1));
    if (kind != 1) {
        // A ten-draw costs its fixed price, a paid single divine draw drawPrice(2), and a free one
        // 0, which leaves the diamonds untouched.
        const int64_t price = kind == 3 ? tavern::kDrawTenTimesPrices : (wasFree ? 0 : tavern::drawPrice(2));
        if (price > 0)
            if (auto top = ZUVOTopLayer())
                top->setDiamondNum(-price);
    }
    if (auto top = ZUVOTopLayer())
        top->setUserCoin(result.coins);
    // A single draw books its one entry, a ten-draw every entry.
    if (kind == 3)
        for (const auto& entry : result.entries)
            tavern::addThings(entry);
    else
        tavern::addThings(result.entries.front());
    // Taken before the cooldown is restarted below, so the result layer gets the counter as it
    // stood when the reply came.
    const double seconds = kind == 1 ? UGNormalTime : UGOneTime;
    if (auto root = ZUVORootLayer())
        root->addChild(DrawCardAction::create(result.raw, kind, seconds), kind == 1 ? 10 : 39);
    // A ten-draw uses no free draw, so it leaves before the cooldown handling and without asking
    // for the draw state again.
    if (kind == 3) {
        refreshWujiangListView();
        getJifenInfo();
        return;
    }
    ZUVODispatchEvent("refreshWujiangListView");
    if (kind == 1) {
        wineSentFree = false;
        // Restarting a finished cooldown here keeps the next tick from offering the free draw
        // again. A counter still running, as after a paid draw, keeps its time.
        if (tavern::runOut(UGNormalTime))
            UGNormalTime = tavern::drawCooldown(1);
    } else {
        divineSentFree = false;
        if (tavern::runOut(UGOneTime))
            UGOneTime = tavern::drawCooldown(2);
    }
    // Asked for after the local booking, so the labels are already right for the player while the
    // request is under way.
    resquestData();
    getJifenInfo();
}
