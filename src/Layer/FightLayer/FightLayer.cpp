/*
 * Builds the battle panel and ties its parts together. create gives an empty layer, and setLayer
 * fills it once, in a fixed order: title, score ball, buttons, replay layer, then the layer with
 * camp panel and log, then the scenery. The score drives the ball through setfightScore, a full
 * ball brings out the boss button, and that button's tap ends in setFightType, which hands the
 * fight to the replay layer. Log, camp and guide calls are passed on to the layer or service that
 * does the work. Many methods test their widget first, because they can be called before setLayer.
 */
#include "Layer/FightLayer/FightLayer.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightBottomLayer.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Layer/FightLayer/QuickFight.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/CampService.h"
#include "Singleton/Services/ChapterMapService.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/Services/GuildWarService.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using namespace engine;

namespace {

constexpr const char* kLayout = "FightUI_1.json";
constexpr int kPulseActionTag = 2012;

// One beat takes twice the duration: 0.25 s down and 0.25 s up make half a second. The action is
// returned unstarted, so the caller can tag it first.
Ptr<RepeatForever> pulse(float duration, float low, float high)
{
    return RepeatForever::create(Sequence::create({ScaleTo::create(duration, low), ScaleTo::create(duration, high)}));
}

// a / b rounded down, for scores of either sign.
int64_t floorDiv(int64_t a, int64_t b)
{
    // C++ division cuts toward zero: -150 / 100 gives -1 with a remainder, which the next line
    // lowers to -2. The divisor must not be 0; setfightScore tests for that before it calls.
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// A stage without a row or a name gives an empty title instead of an error.
std::string stageName(int64_t stage)
{
    const auto* row = configures::designRow("cfg_map", stage);
    return row ? row->text("mname").value_or("") : "";
}

} // namespace

Ptr<FightLayer> FightLayer::create()
{
    auto layer = std::make_shared<FightLayer>();
    layer->setName("FightLayer");
    return layer;
}

// More than a query: on a panel already built it also has the generals' list refreshed and checks
// again whether quick fight is open to the player.
bool FightLayer::isInit()
{
    if (built_) {
        ZUVODispatchEvent("refreshWujiangListView");
        setFastFightVisible();
    }
    return built_;
}

void FightLayer::setLayer()
{
    if (built_)
        return;
    // Set before the work starts, so a call that arrives during the build returns at once instead
    // of loading a second layout.
    built_ = true;
    auto layout = ui::loadLayout(kLayout);
    addChild(layout, 10);
    auto child = ui::requireByTag<ui::Widget>(layout, FightChild1Tag);
    child->setLocalZOrder(20);
    title_ = ui::requireByTag<ui::Text>(child, FightLabelTitleTag);
    setTitle(stageName(User::getInstance().nowmid));
    topLay_ = ui::requireByTag<ui::Widget>(child, FightStoneTag);
    topLay_->setName("top_lay");

    // The ball comes before the buttons: initButtons ends up in setfightScore, which writes to the
    // labels and the wave sprite made here.
    initBall(child);
    initButtons(child);

    // Made after the buttons, so their handlers can find no replay or log layer yet and test for
    // one. The replay layer receives this panel as a bare pointer.
    top_ = FightTopLayer::create(this);
    child->addChild(top_, 8);
    bottom_ = FightBottomLayer::create();
    child->addChild(bottom_, 21);
    bottom_->setPosition(FightBottomLayer::kAt);
    bottom_->fightDescribeLayer()->setPosition(FightBottomLayer::kLogLayerAt);

    // The scenery asks through this callback whenever it needs to know, so it sees the current
    // boss state and not the one at build time.
    scenery_.build(this, topLay_, [this] { return top_ && top_->ispk_boss; });
}

void FightLayer::initBall(const Ptr<ui::Widget>& child)
{
    changeButton_ = ui::requireByTag<ui::Widget>(child, FightBtnChangeTag);
    auto frame = ui::requireByName<ui::Widget>(changeButton_, "Image");
    imageText_ = ui::requireByName<ui::Widget>(changeButton_, "Image_text");
    imageJisha_ = ui::requireByName<ui::Widget>(changeButton_, "Image_jisha");
    labelText_ = ui::requireByName<ui::Text>(imageJisha_, "Label_text");
    imageMan_ = ui::requireByName<ui::Widget>(changeButton_, "Image_man");

    // The wave rises inside the ball's ring from ball_y (empty) to the
    // ring's centre (full).
    auto waves = ZUVOCreateAnimationByNumAndStr(8, "effect_qiu_bolang_00%02d.png", 0.1f);
    auto clip = ZUVOGetClippingNode("effect_qiu_guang_quan_zhezhao.png", "effect_qiu_bolang_0001.png",
                                    frame->getPosition(), Vec2(0, 0), RepeatForever::create(Animate::create(waves)));
    changeButton_->addChild(clip, 1);
    // The clipping node carries the wave sprite under tag 2. Only the sprite is moved later, so
    // the ring's mask stays where it is.
    action_spr = clip->getChildByTag<Sprite>(2);
    // A third of the picture's height plus 8: a wave 90 high gets a rise of 38, so it starts at
    // -38 when empty and reaches 0 when full.
    waveRise_ = action_spr->getContentSize().height / 3 + 8;
    ball_y = -waveRise_;
    action_spr->setPosition(Vec2(0, ball_y));

    auto glow = ui::requireByName<ui::Widget>(imageMan_, "Image_guang");
    glow->setVisible(true);
    // The glow runs all the time, full ball or not; it is seen only while its parent, the full
    // ball's picture, is visible.
    glow->runAction(RepeatForever::create(Sequence::create({FadeIn::create(10.f / 24), FadeOut::create(10.f / 24)})));
}

// Wires the layout's buttons to one handler and sets their first state. It needs the ball's
// widgets from initBall, and it must create each widget before calling the method that updates it.
void FightLayer::initButtons(const Ptr<ui::Widget>& child)
{
    // Only the boss button gives the press feedback.
    auto touch = [this](const Ptr<ui::Widget>& button) {
        // The tag decides the feedback as well as the action, so it is read from the button when
        // the handler is attached.
        zuvo_ui::onRelease(button, [this](ui::Widget* sender) { onButtonTouch(sender); },
                           {.feedback = button->getTag() == FightBtnCountTag, .sound = ZUVO_Sound::faceclose});
    };

    btnFightCount_ = ui::requireByTag<ui::Button>(child, FightBtnCountTag);
    // The same picture serves for normal, pressed and disabled, so a press shows only through the
    // feedback and not through another texture.
    btnFightCount_->loadTextures("btn_shoulingchuxian.png", "btn_shoulingchuxian.png", "btn_shoulingchuxian.png");
    btnFightCount_->setVisible(false);
    btnFightCount_->setScale(1);
    btnFightCount_->setTouchEnabled(true);
    startBossPulse();
    touch(btnFightCount_);

    btnFightBoss_ = ui::requireByTag<ui::Button>(child, FightBtnFightBossTag);
    btnFightBoss_->setVisible(false);
    touch(btnFightBoss_);
    setFastFightVisible();

    btnWorldBoss_ = ui::requireByTag<ui::Button>(child, FightBtnWorldBossTag);
    btnWorldBoss_->runAction(pulse(0.3f, 1.02f, 0.98f));
    leftEye = Sprite::create("effect_yanjing_huo_01.png");
    leftEye->setPosition(Vec2(40, 45));
    leftEyeFire = Sprite::create("effect_mowangjianglin_huo_01.png");
    leftEyeFire->setPosition(Vec2(30, 50));
    rightEye = Sprite::create("effect_yanjing_huo_01.png");
    rightEye->setPosition(Vec2(65, 45));
    rightEye->setFlippedX(true);
    rightEye->setScale(0.8f);
    // The eyes burn above the button's words; the fire blazes behind it.
    for (const auto& sprite : {leftEye, leftEyeFire, rightEye}) {
        sprite->setVisible(false);
        btnWorldBoss_->addChild(sprite, sprite == leftEyeFire ? ui::Widget::kBackgroundZ : 0);
    }
    touch(btnWorldBoss_);
    // Has to wait for the three sprites above: it tests only the button and then uses the sprites
    // unchecked.
    showFireEyes();

    touch(changeButton_);
    // The ball is a display and takes no touch; its tag has no case in onButtonTouch either.
    changeButton_->setTouchEnabled(false);
    // Gives the ball its first reading, and with it decides whether the boss button, hidden above,
    // comes out at once.
    setfightScore(User::getInstance().winRate);
    imageText_->setVisible(false);

    auto strip = ui::requireByTag<ui::Widget>(child, FightBgImageTag);
    strip->setPosition(Vec2(320, 1424));
    strip->setTouchEnabled(true);
    zuvo_ui::onRelease(strip, [this](ui::Widget* sender) {
        // The strip is wired before the log layer exists, so the layer is looked for at the touch,
        // not here.
        if (bottom_)
            bottom_->onStripTouchEnded(sender);
    }, {.feedback = false});
}

// Sorts releases by tag; a widget whose tag has no case is ignored.
void FightLayer::onButtonTouch(ui::Widget* sender)
{
    switch (sender->getTag()) {
    case FightBtnCountTag: onBossButton(); break;
    case FightBtnFightBossTag: onQuickFightTouch(); break;
    case FightBtnWorldBossTag:
        if (auto main = ZUVOMainScreen())
            main->showWorldBossLayer();
        break;
    default: break;
    }
}

void FightLayer::onQuickFightTouch()
{
    auto& guide = ZUVOTastGuideData;
    // The task hint counts as followed only if its finger really sits on this button. The flag and
    // the finger go together, so setTaskGuide does not put the finger back. The tap itself goes
    // through either way.
    if (guide.isTastGuide && guide.tastType == 1001 && btnFightBoss_->getChildByTag(kTaskFingerTag)) {
        guide.isTastGuide = false;
        btnFightBoss_->removeChildByTag(kTaskFingerTag);
    }
    QuickFight::onTap(this);
}

bool FightLayer::restingShown() const { return top_ && top_->isResting(); }

// A fight asked for before the panel is built is dropped, not kept for later.
void FightLayer::setFightType(int type, int64_t id)
{
    if (top_)
        top_->setFightType(type, id);
}

void FightLayer::onBossButton()
{
    // The challenge goes to the furthest stage's boss, so that is the stage
    // whose level and attempts are checked (not the idle stage's).
    auto& user = User::getInstance();
    int64_t stage = user.umid;
    const auto& row = configures::needDesignRow("cfg_boss", stage);
    int lvneed = row.needNumber("lvneed");
    // The level is checked before the attempts, so a player below it gets the prompt and is not
    // led to an attempt reset that would not help.
    if (user.ulv < lvneed) {
        if (auto root = ZUVORootLayer())
            root->addPromptBox(ZUVOFormatText(ZUVOGetLanguage("ID3274"), {lvneed}), 2);
        return;
    }
    auto& chapterMap = ZUVOService<ChapterMapService>();
    // With no attempts left the tap goes to the chapter map's reset and starts no fight; the
    // challenge needs another tap.
    if (chapterMap.getBossTimesByMapId(stage) <= 0) {
        chapterMap.resetBossTimesByMapId(stage, false);
        return;
    }
    setFightType(2, stage);
}

// ---- text log ---------------------------------------------------------------

void FightLayer::addFightText(const std::string& text, int gap)
{
    // Lines written before setLayer has made the log are lost.
    if (bottom_)
        bottom_->addFighterText(text, gap);
}

void FightLayer::refreshText()
{
    if (bottom_)
        bottom_->refreshText();
}

std::vector<FightLayer::TextLine> FightLayer::textLines() const
{
    return bottom_ ? bottom_->fightDescribeLayer()->textLines() : std::vector<TextLine>{};
}

// ---- title and ball -----------------------------------------------------------

void FightLayer::setTitle(const std::string& text)
{
    if (title_)
        title_->setString(text);
}

std::string FightLayer::title() const { return title_ ? title_->getString() : ""; }

// Sets label, wave, boss button and full-ball picture from one number, so they agree with each
// other. The ball has two faces: below the threshold the wave with its count, at or above it the
// full picture with the boss button.
void FightLayer::setfightScore(int64_t score)
{
    // Kept even when there is no ball yet to show it.
    score_ = score;
    // Stands for all the widgets used below: initBall fills the ball's parts along with this one,
    // and initButtons sets the boss button before its first call here.
    if (!changeButton_)
        return;
    imageText_->setVisible(false);
    // A furthest stage the tables lack has no threshold: the ball shows the
    // bare score, empty, and offers no boss.
    const auto* stage = configures::designRow("cfg_map", User::getInstance().umid);
    if (!stage) {
        labelText_->setString(std::to_string(score));
        imageJisha_->setVisible(true);
        labelText_->setVisible(true);
        imageMan_->setVisible(false);
        btnFightCount_->setVisible(false);
        action_spr->setVisible(true);
        percent_ = 0;
        action_spr->setPositionY(ball_y);
        return;
    }
    const int64_t appear = stage->needNumber("appear");
    // Far beyond either end the ball is as full or as empty as it gets; the
    // bound keeps score * 100 inside the type.
    constexpr int64_t kBound = int64_t{1} << 40;
    // The bound of 2^40 is about 1.1e12; times 100 that is about 1.1e14, far below the 9.2e18 an
    // int64_t holds.
    const int64_t bounded = std::clamp(score, -kBound, kBound);
    // A score of 45 against 120 gives 4500 / 120 = 37.5, so 37. Rounding down also keeps 119 of
    // 120 at 99, so the ball is not full early, and a score of -1 becomes -1 percent, not 0. A
    // threshold of 0 counts as reached, which also avoids dividing by it.
    int64_t percent = appear == 0 ? 100 : floorDiv(bounded * 100, appear);
    const bool full = percent >= 100;
    if (full) {
        percent = 100;
        labelText_->setString(std::to_string(appear) + "/" + std::to_string(appear));
    } else {
        labelText_->setString(std::to_string(score) + "/" + std::to_string(appear));
    }
    imageJisha_->setVisible(!full);
    labelText_->setVisible(!full);
    imageMan_->setVisible(full);
    btnFightCount_->setVisible(full);
    action_spr->setVisible(!full);
    percent_ = static_cast<int>(percent);
    // With a rise of 38, 37 percent puts the wave at -38 + 14.06 = -23.94.
    action_spr->setPositionY(ball_y + waveRise_ * static_cast<float>(percent) / 100);
}

void FightLayer::startBossPulse()
{
    // Found by its tag, a running pulse is left alone; a second one would pull at the same scale
    // at the same time.
    if (btnFightCount_->getActionByTag(kPulseActionTag))
        return;
    auto action = pulse(0.25f, 0.8f, 1);
    action->setTag(kPulseActionTag);
    btnFightCount_->runAction(action);
}

// Switching off stops all actions on the button, not the pulse alone, so another action added to
// it ends here too.
void FightLayer::setbtnFightAction(bool on)
{
    if (!btnFightCount_)
        return;
    if (on)
        startBossPulse();
    else
        btnFightCount_->stopAllActions();
}

bool FightLayer::bossButtonPulses() const
{
    return btnFightCount_ && btnFightCount_->getActionByTag(kPulseActionTag) != nullptr;
}

void FightLayer::setBossButtonVisible(bool visible)
{
    if (btnFightCount_)
        btnFightCount_->setVisible(visible);
}

bool FightLayer::bossButtonVisible() const { return btnFightCount_ && btnFightCount_->isVisible(); }

void FightLayer::setChangeTextVisible(bool visible)
{
    if (imageText_)
        imageText_->setVisible(visible);
}

bool FightLayer::changeTextVisible() const { return imageText_ && imageText_->isVisible(); }

// Not symmetrical: true hides the boss button and shows the text, while false only hides the text.
// The boss button comes back through setfightScore or setBossButtonVisible.
void FightLayer::setBtnVisible(bool flag)
{
    if (flag)
        setBossButtonVisible(false);
    setChangeTextVisible(flag);
}

// ---- buttons ----------------------------------------------------------------

void FightLayer::setFastFightVisible()
{
    if (!btnFightBoss_)
        return;
    auto main = ZUVOMainScreen();
    // Without a main screen there is no one to ask whether the function is open, so the button
    // stays hidden.
    btnFightBoss_->setVisible(main && main->isOpenfunction(7, true));
}

Ptr<Sprite> FightLayer::eye(int i) const
{
    // The index follows this order: 0 left eye, 1 fire, 2 right eye. Other values give null.
    const Ptr<Sprite> eyes[] = {leftEye, leftEyeFire, rightEye};
    return i >= 0 && i < 3 ? eyes[i] : nullptr;
}

// Shows the world boss button, with its burning eyes, during two hours of the day and hides it
// otherwise. The hour is worked out at the call, so the button changes when this runs and not when
// the clock does.
void FightLayer::showFireEyes()
{
    if (!btnWorldBoss_)
        return;
    constexpr int64_t kDay = 86400;
    // The time is shifted by 28800 s, 8 hours, before the day is cut off: 14400 becomes 43200,
    // which is hour 12. The second modulo keeps a negative sum in range: -3600 becomes 82800, hour
    // 23, where a plain remainder would stay negative.
    const int64_t secondOfDay = (ZUVOAddCounts(User::getInstance().ts, 28800) % kDay + kDay) % kDay;
    const int64_t hour = secondOfDay / 3600;
    // The method runs again on each show of the panel; without this stop, every run would add
    // another endless animation to the sprites.
    for (const auto& sprite : {leftEye, leftEyeFire, rightEye})
        sprite->stopAllActions();
    if (hour != 12 && hour != 19) {
        btnWorldBoss_->setVisible(false);
        for (const auto& sprite : {leftEye, leftEyeFire, rightEye})
            sprite->setVisible(false);
        return;
    }
    btnWorldBoss_->setVisible(true);
    leftEye->setVisible(true);
    rightEye->setVisible(true);
    leftEyeFire->setVisible(false);
    for (const auto& sprite : {leftEye, rightEye})
        sprite->runAction(RepeatForever::create(
            Animate::create(ZUVOCreateAnimationByNumAndStr(7, "effect_yanjing_huo_%02d.png", 0.1f))));
    // The fire waits 3 s, shows, plays its eight pictures at 0.1 s each and hides again, so it
    // flares up about every 3.8 s.
    leftEyeFire->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(3), Show::create(),
         Animate::create(ZUVOCreateAnimationByNumAndStr(8, "effect_mowangjianglin_huo_%02d.png", 0.1f)), Hide::create()})));
}

// Brings the task finger in line with the current task. It pairs each task type with its button,
// three of them from the camp panel and one the quick fight button, then goes through all the
// pairs.
void FightLayer::setTaskGuide()
{
    std::vector<std::pair<int, Ptr<Node>>> targets;
    if (bottom_)
        if (auto centre = ui::findByName(bottom_->blunderMainLayer(), "_centerBg"))
            for (auto [type, tag] : {std::pair{1045, 20}, std::pair{1004, 16}, std::pair{1047, 4}})
                targets.emplace_back(type, centre->getChildByTag(tag));
    targets.emplace_back(1001, btnFightBoss_);
    const auto& guide = ZUVOTastGuideData;
    for (const auto& [type, target] : targets) {
        if (!target)
            continue;
        // Buttons that don't match also lose their finger, so one left from an earlier task
        // disappears when the task changes or ends.
        if (guide.isTastGuide && guide.tastType == type)
            ZUVOTastGuideControlFinger(target.get());
        else
            target->removeChildByTag(kTaskFingerTag);
    }
}

Ptr<Node> FightLayer::addLueDuoList() { return ZUVOService<CampService>().addLueDuoList(); }

Ptr<Node> FightLayer::getBattleFarmBtn(int n) const { return ZUVOService<CampService>().getBtn(n); }

// The same button that getBattleFarmBtn(3) returns.
Ptr<Node> FightLayer::getGuaJiBtn() const { return ZUVOService<CampService>().getBtn(3); }

void FightLayer::plunderGuide(const std::string& reply) { ZUVOService<CampService>().guideFight(reply); }

void FightLayer::stopPlunderGuide()
{
    // Outside main guide 2 the call does nothing, so it can be made after a fight without asking
    // whether the guide staged a robbery.
    if (ZUVOService<GuideService>().checkIsOpenMainGuide(2))
        ZUVOService<CampService>().closeGuideFight();
}

// ---- dialogs and result layers ----------------------------------------------------

void FightLayer::NoticeGotoPreMap()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    auto root = ZUVORootLayer();
    if (!root)
        return;
    AlertParams p;
    p.titleImage = "提示";
    p.useRichText = false;
    p.describe = ZUVOGetLanguage("ID8176");
    auto weak = weakSelf<FightLayer>();
    // The stage is read when the button is pressed, not when the dialog opens. The step back
    // happens even if the panel is gone by then; only the title is skipped.
    p.rightButtonCallBack = [weak] {
        auto& user = User::getInstance();
        // There is no stage before the first.
        if (user.nowmid <= 1)
            return;
        user.nowmid -= 1;
        if (auto self = weak.lock())
            self->setTitle(stageName(user.nowmid));
    };
    root->addAlterView(p, false);
}

// Static, so it can be called without a panel at hand: it finds the panel through the main screen
// and stops if there is none.
void FightLayer::setTeam()
{
    auto main = ZUVOMainScreen();
    auto layer = main ? main->getLayer(ZUVO_MAINLAYER::FIGHT_LAYER) : nullptr;
    if (!layer)
        return;
    auto face = ZUVOService<GuildWarService>().teamFight();
    if (!face)
        return;
    // removeEndLayer finds the layer by this name, so the two have to stay the same.
    face->setName("TeamFight");
    layer->addChild(face, 20);
}

void FightLayer::removeEndLayer()
{
    // These must match the names given in FightEndStep::openResult and setTeam; a popup under
    // another name stays on the panel.
    for (const char* name : {"FightWinLayer", "FightLostLayer", "TeamFight"})
        removeChildByName(name);
}

// Results of earlier fights are cleared first, so the player comes back to a bare panel. The chat,
// the boss hours and the task finger are then brought up to date, as they can have changed while
// another screen was open.
void FightLayer::onShow()
{
    removeEndLayer();
    if (auto main = ZUVORootLayer())
        if (auto chat = main->getChildByTag(MainScreen::kChatTag))
            chat->setVisible(true);
    showFireEyes();
    setTaskGuide();
}
