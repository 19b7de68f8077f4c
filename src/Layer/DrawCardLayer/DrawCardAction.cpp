/*
 * Shows the result of a tavern draw over the screen and lets the player draw again without leaving
 * it. selectAnimation picks the reveal from type and the reply's entries. A further draw runs from
 * pressAgain through sendAgain to takeAgain, which books the cost, clears the old reveal and
 * enters selectAnimation again. A one-second clock counts down to the next free draw and keeps
 * isOneFree current, which pressAgain relies on. Type 1 draws with wine, 2 once for diamonds, 3
 * ten times for diamonds, and 4 shows the given data without offering another draw.
 */
#include "Layer/DrawCardLayer/DrawCardAction.h"

#include "Layer/DrawCardLayer/DrawCardArt.h"

#include "Layer/DrawCardLayer/DrawCardLayer.h"
#include "Layer/DrawCardLayer/DrawState.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/MainScreen.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"

using nlohmann::json;
using namespace engine;
using namespace zuvo_ui;
using namespace tavern::art;

namespace {

// Start values for the countdowns, in seconds, too large to run out in normal use: 999999 is over
// 11 days and 99999 over 27 hours. kFar marks a countdown that the type does not use, kNever one
// with no free draw in sight.
constexpr float kFar = 999999;
constexpr float kNever = 99999;

} // namespace

// A negative freeSeconds means that no free draw is due: -1 becomes 99999. Zero is passed on as it
// is.
Ptr<DrawCardAction> DrawCardAction::create(const json& data, int kind, double freeSeconds)
{
    auto overlay = std::make_shared<DrawCardAction>();
    overlay->init(data, kind, freeSeconds < 0 ? kNever : freeSeconds);
    return overlay;
}

// The clock calls a method of this object, so it must not outlive it, even if the overlay is
// destroyed without an exit.
DrawCardAction::~DrawCardAction() { stopTick(); }

// The order matters: initUI loads the layout that the later steps search, runAnimatonShowCard
// hides the panels and the background, and selectAnimation comes last because it starts the reveal
// on top of them.
void DrawCardAction::init(const json& data, int kind, double freeSeconds)
{
    setName("DrawCardAction");
    zhaomuNewDate = data;
    type = kind;
    // Both countdowns get the same start; InitschedulerTime then overwrites the ones this type
    // does not use.
    UGOneTime = UGNormalTime = freeSeconds;
    initUI();
    initBtn();
    InitschedulerTime();
    runAnimatonShowCard();
    selectAnimation();
}

// A tag is searched in the whole layout, a name only in the button panel.
Ptr<ui::Widget> DrawCardAction::widget(int tag) const { return child(layout_, tag); }
Ptr<ui::Widget> DrawCardAction::widget(const std::string& name) const { return named(buttonPanel_, name); }

void DrawCardAction::initUI()
{
    setContentSize(win());
    layout_ = ui::loadLayout("DrawCard_OneAn.json");
    layout_->setTouchEnabled(true); // the tavern below takes no touch
    addChild(layout_);
    titlePanel_ = widget(Title_Panel_Tag);
    titleImage_ = child(titlePanel_, Title_Image_Tag);
    nameImage_ = child(titlePanel_, Title_Label_Tag);
    buttonPanel_ = widget(Btn_Panel_Tag);
    // Keeps the layout's own position of the name image as a base to return to.
    if (nameImage_)
        nameBase_ = nameImage_->getPosition();
    visible(widget("ImageCell"), false);
    visible(widget("ImageCellJinhun"), false);
    auto weak = weakSelf<DrawCardAction>();
    setOnEnterCallback([weak] {
        if (auto self = weak.lock())
            guideOnEnter(self->widget(Btn_Black_Tag).get());
    });
    setOnExitCallback([weak] {
        if (auto self = weak.lock())
            self->leave();
    });
}

// Runs on each exit from the stage. The clock stops every time, but left_ lets the guide step
// advance once at most.
void DrawCardAction::leave()
{
    stopTick();
    if (left_)
        return;
    left_ = true;
    auto& guide = ZUVOService<GuideService>();
    if (!guide.checkIsOpenMainGuide(3))
        return;
    // The touch target is set before the guide moves on, so the next step already has the bottom
    // bar's equipment button, or null without a bottom bar.
    auto bottom = ZUVOBottomLayer();
    auto equipment = bottom ? bottom->equipmentButton() : nullptr;
    guide.setTouchTarget(equipment.get());
    guide.moveNextStep();
}

void DrawCardAction::initBtn()
{
    auto weak = weakSelf<DrawCardAction>();
    // Gives every button the same frame: the sound, then the action if the overlay still exists.
    // The locked pointer keeps the overlay alive during the action, which matters for the back
    // button, as that removes it.
    auto wire = [&](const Ptr<ui::Widget>& button, std::function<void(DrawCardAction&)> action) {
        onRelease(button, [weak, action] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                action(*self);
        });
    };
    wire(widget(Btn_Agane_Tag), [](DrawCardAction& s) { s.pressAgain(Again::Button); });
    wire(widget("ButtonJiu1"), [](DrawCardAction& s) { s.pressAgain(Again::Wine1); });
    wire(widget("ButtonJiu10"), [](DrawCardAction& s) { s.pressAgain(Again::Wine10); });
    wire(widget(Btn_Black_Tag), [](DrawCardAction& s) { s.pressBack(); });
    wire(widget(Goto_Generals_Tag), [](DrawCardAction& s) { s.pressGotoGenerals(); });
    titleButtons(layout_);
}

// ---------------------------------------------------------------- the tick

void DrawCardAction::InitschedulerTime()
{
    // Type 1 is left with UGNormalTime as its countdown and type 2 with UGOneTime. Type 3 has
    // neither, so it is not offered a free draw.
    if (type == 1 || type == 3)
        UGOneTime = kFar;
    if (type == 2 || type == 3)
        UGNormalTime = kFar;
    schedulerTime = tavern::art::everySecond(*this, &DrawCardAction::tick);
}

void DrawCardAction::stopTick()
{
    stopClock(schedulerTime);
}

// Lowers both countdowns each second, then sets isOneFree and swaps price and free mark to match.
// Type 4 shows neither.
void DrawCardAction::tick()
{
    UGOneTime -= 1;
    UGNormalTime -= 1;
    if (type == 4)
        return;
    if (type == 1) {
        // A free wine draw needs two things: the countdown has run out and the record's
        // "lasttimes" is above 0. With none left, isOneFree stays 0 however long the countdown has
        // been over.
        isOneFree = tavern::runOut(UGNormalTime) &&
                    ZUVORecordNumber(tavern::wineRecord(User::getInstance().getPartnerDrawData), "lasttimes") > 0;
        visible(widget("ImageJiuFree"), isOneFree == 1);
        for (int tag : {Nun_Label_Tag, Image_UG_Tag, Image_UG_Free_Tag})
            visible(widget(tag), false);
        return;
    }
    isOneFree = tavern::runOut(UGOneTime) ? 1 : 0;
    visible(widget(Nun_Label_Tag), isOneFree == 0);
    visible(widget(Image_UG_Tag), isOneFree == 0);
    visible(widget(Image_UG_Free_Tag), isOneFree == 1);
    visible(widget("ImageJiuFree"), false);
}

// ---------------------------------------------------------------- background

void DrawCardAction::runAnimatonShowCard()
{
    const Size s = win();
    const float H = s.height, W = s.width;
    aperture_ = sprite("effect_recruit_aperture_common_01.png", {320, H / 2});
    aperture_->runAction(turning(2));
    ring_ = sprite("effect_recruit_new_04.png", {320, H / 2});
    pulse(ring_);
    ground_ = sprite("effect_recruit_new_02.png", {320, H / 2 - 250});
    star_ = sprite("effect_recruit_aperture_advanced_star_01.png", {W / 2, H / 2});
    star_->runAction(frames("effect_recruit_aperture_advanced_star_0%d.png", 0.1f));
    // Aperture, ring and ground lie at depth 1; the star and the streaks at depth 6 stand in front
    // of them.
    for (auto* n : {&aperture_, &ring_, &ground_})
        layout_->addChild(*n, 1);
    layout_->addChild(star_, 6);
    // Assigned before the streaks are added, since a later assignment would drop them from the
    // list that shows and hides the background.
    background_ = {aperture_, ring_, ground_, star_};
    sparkles(titlePanel_, background_);
    struct Streak {
        Vec2 at;
        float w, r, p;
    };
    const Streak streaks[] = {{{520, H / 2 - 100}, 1, 400, 0.1f},
                              {{420, H / 2 - 120}, 1.2f, 300, 0.5f},
                              {{320, H / 2}, 0.8f, 400, 0},
                              {{120, H / 2 - 50}, 1, 300, 0.4f}};
    // One round stretches the streak, lets it rise by r while it grows and fades for a second,
    // waits, and puts it back. The first streak takes 0.1 + 1 + 0.1, about 1.2 seconds. The move
    // back must equal the rise, or the streak would climb further each round. The added 0.0001
    // keeps the delay above zero for the streak whose p is 0.
    for (const auto& st : streaks) {
        auto streak = sprite("effect_recruit_new_03.png", st.at);
        streak->setScale(0.5f);
        streak->runAction(RepeatForever::create(Sequence::create(
            {ScaleTo::create(0.1f, st.w, 1),
             Spawn::create({MoveBy::create(1, {0, st.r}), ScaleTo::create(1, st.w, 3), FadeOut::create(1)}),
             DelayTime::create(st.p + 0.0001f), MoveBy::create(0, {0, -st.r}), FadeIn::create(0), ScaleTo::create(0, 0.5f)})));
        layout_->addChild(streak, 6);
        background_.push_back(streak);
    }
    // Everything is built hidden, and the button panel stays so until setButtonPanel shows it.
    setBGanimationVisibleFalse();
    visible(titlePanel_, false);
    visible(buttonPanel_, false);
}

void DrawCardAction::setBGanimationVisibletrue()
{
    for (const auto& n : background_)
        visible(n, true);
}

void DrawCardAction::setBGanimationVisibleFalse()
{
    for (const auto& n : background_)
        visible(n, false);
}

// ---------------------------------------------------------------- choosing

bool DrawCardAction::isTenReply() const { return isUserMeijiu10; }

// The entries are the third element of the reply. Any other shape gives an empty list, which is
// static so that the returned reference stays valid.
const json& DrawCardAction::entries() const
{
    static const json none = json::array();
    if (zhaomuNewDate.is_array() && zhaomuNewDate.size() >= 3 && zhaomuNewDate[2].is_array())
        return zhaomuNewDate[2];
    return none;
}

void DrawCardAction::selectAnimation()
{
    auto price = widget(Nun_Label_Tag);
    if (type == 4) {
        // For type 4 the data is itself the table to show, not a server reply with entries.
        zhaomuTabel = zhaomuNewDate.is_array() ? zhaomuNewDate : json::array();
        for (int tag : {Btn_Agane_Tag, Nun_Label_Tag, Image_UG_Tag, Image_UG_Free_Tag, Goto_Generals_Tag})
            visible(widget(tag), false);
        // Back is the one button left, so it moves to the middle of the panel.
        if (auto back = widget(Btn_Black_Tag); back && buttonPanel_)
            back->setPositionX(buttonPanel_->getContentSize().width / 2);
        return oneAnimation();
    }
    // Ten results come from type 3 or from a wine draw of ten, which keeps type 1 and is known by
    // isUserMeijiu10 alone.
    if (type == 3 || isTenReply()) {
        setText(price, "×" + std::to_string(type == 3 ? DrawTenTimesPrice : 10));
        return runTenIcon();
    }
    if (type == 2)
        setText(price, "×" + std::to_string(tavern::drawPrice(2)));
    if (!entries().empty())
        revealEntry(entries()[0]);
}

// Picks the reveal by the entry's "type", compared as text. "9" and "6" pass on the entry's
// "value"; all others pass the whole entry.
void DrawCardAction::revealEntry(const json& entry)
{
    const std::string kind = ZUVORecordText(entry, "type");
    if (kind == "9") {
        zhaomuTabel = ZUVORecordField(entry, "value");
        return oneAnimation();
    }
    if (kind == "6")
        return oneEquipAnimation(ZUVORecordField(entry, "value"));
    oneItemAnimation(entry);
}

void DrawCardAction::showButtonsLater(float seconds)
{
    auto weak = weakSelf<DrawCardAction>();
    // The wait runs on nodeAni, the node of the current reveal, so nodeAni must exist when this is
    // called.
    nodeAni->runAction(Sequence::create({DelayTime::create(seconds), CallFunc::create([weak] {
                                             auto self = weak.lock();
                                             if (!self)
                                                 return;
                                             self->setButtonPanel(true);
                                             if (ZUVOService<GuideService>().checkIsOpenMainGuide(3))
                                                 ZUVOService<GuideService>().setGuieLayerVisible(true);
                                         })}));
}


// ---------------------------------------------------------------- buttons

bool DrawCardAction::buttonsShown() const { return buttonPanel_ && buttonPanel_->isVisible(); }

// Hiding touches the panel alone. Showing also chooses the buttons: type 1 gets the two wine
// buttons and the wine held, types 2 and 3 the single repeat button, and type 4 keeps what
// selectAnimation set.
void DrawCardAction::setButtonPanel(bool shown)
{
    visible(buttonPanel_, shown);
    if (!shown)
        return;
    if (type == 1) {
        visible(widget(Btn_Black_Tag), true);
        for (const char* name : {"ButtonJiu1", "ButtonJiu10", "ImageJiu"})
            visible(widget(name), true);
        for (int tag : {Btn_Agane_Tag, Goto_Generals_Tag})
            visible(widget(tag), false);
        const double held = ZUVOItemCount(tavern::kWineItem);
        // The count is cut to a whole number, and 0 is shown if that fails.
        setText(named(widget("ImageJiu"), "LabelJiuNum"), std::to_string(tryWholeNumber(held, Whole::Truncate).value_or(0)));
        // Below 10 the button is dimmed but not disabled here; pressAgain answers the press with a
        // prompt.
        if (auto ten = widget("ButtonJiu10"))
            ten->setBright(held >= 10);
        return;
    }
    if (type == 4)
        return;
    for (int tag : {Btn_Agane_Tag, Btn_Black_Tag, Goto_Generals_Tag})
        visible(widget(tag), true);
    for (const char* name : {"ButtonJiu1", "ButtonJiu10", "ImageJiu", "ImageJiuFree"})
        visible(widget(name), false);
}

// Checks the player's means before asking the server. The parameter lists the kind (1 wine, 2
// diamonds), then 1 for a free draw, then 10 for ten draws, so "[2,0,10]" is a paid ten for
// diamonds. Type 4 matches no case and sends nothing.
void DrawCardAction::pressAgain(Again which)
{
    const User& user = User::getInstance();
    const double wine = ZUVOItemCount(tavern::kWineItem);
    if (type == 1) {
        if (which == Again::Wine10) {
            if (wine >= 10)
                return sendAgain("[1,0,10]", 0, true);
            return prompt(ZUVOGetLanguage("IDL6004"));
        }
        // A free draw comes before a paid one, so wine is not needed while isOneFree is 1.
        if (isOneFree == 1 || wine >= static_cast<double>(tavern::drawPrice(1)))
            return sendAgain(isOneFree == 1 ? "[1,1]" : "[1,0]", isOneFree, false);
        return prompt(ZUVOGetLanguage("IDL6004"));
    }
    if (type == 2) {
        if (isOneFree == 1)
            return sendAgain("[2,1]", 1, false);
        if (user.ug >= tavern::drawPrice(2))
            return sendAgain("[2,0]", 0, false);
        return ZUVOYuanbaoBuzu();
    }
    if (type == 3) {
        if (user.ug >= DrawTenTimesPrice)
            return sendAgain("[2,0,10]", 0, false);
        return ZUVOYuanbaoBuzu();
    }
}

void DrawCardAction::sendAgain(const std::string& param, int free, bool tenWine)
{
    // Both flags are set before the request, because takeAgain reads them when the reply arrives.
    isUserFree = free;
    isUserMeijiu10 = tenWine;
    // Hidden while the request runs, so the player cannot press for a second draw. Failure and a
    // reply that throws both bring the panel back.
    setButtonPanel(false);
    auto weak = weakSelf<DrawCardAction>();
    ZUVOCall("drawPartnerNew", param)
        .onFailure([weak](const ServerResponse&, const std::string& text) {
            prompt(text);
            if (auto self = weak.lock())
                self->setButtonPanel(true);
        })
        .send(this, [weak](const ServerResponse& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            try {
                self->takeAgain(tavern::decodeDrawResult(reply[2].json()));
            } catch (...) {
                // Without this a reply that cannot be decoded would leave the overlay with no
                // buttons. The exception still goes on to the caller.
                self->setButtonPanel(true);
                throw;
            }
        });
}

void DrawCardAction::takeAgain(const tavern::DrawResult& result)
{
    if (isUserFree == 0) {
        if (type == 1)
            ZUVOItemSpend(tavern::kWineItem, isUserMeijiu10 ? 10 : tavern::drawPrice(1));
        // setDiamondNum is given the change, not the balance: minus the price for types 2 and 3,
        // and 0 for a wine draw.
        auto top = ZUVOTopLayer();
        if (top && type == 2)
            top->setDiamondNum(-tavern::drawPrice(2));
        else if (top && type == 3)
            top->setDiamondNum(-DrawTenTimesPrice);
        else if (top)
            top->setDiamondNum(0);
    } else {
        if (type == 1)
            visible(widget("ImageJiuFree"), false);
        else
            visible(widget(Image_UG_Free_Tag), false);
        // Cleared at once, since the next tick may be up to a second away and isOneFree would
        // still allow a free draw.
        isOneFree = 0;
    }
    if (auto top = ZUVOTopLayer())
        top->setUserCoin(result.coins);
    // Ten draws add every entry, a single draw just the first; front() needs a list that is not
    // empty.
    if (type == 3 || isUserMeijiu10)
        for (const auto& entry : result.entries)
            tavern::addThings(entry);
    else
        tavern::addThings(result.entries.front());

    // From here the old reveal is cleared away, and this must be complete before selectAnimation
    // builds the new one in the same members.
    zhaomuTabel = json::array();
    zhaomuNewDate = result.raw;
    index = 0;
    isShow = false;
    if (nodeAni)
        nodeAni->removeFromParent();
    nodeAni = nullptr;
    // The loop holds the addresses of the members, so that setting null reaches banner_ and badge_
    // themselves and not copies.
    for (auto* n : {&banner_, &badge_})
        if (*n) {
            (*n)->removeFromParent();
            *n = nullptr;
        }
    spriteBegane = nullptr;
    dealt_.clear();
    setBGanimationVisibleFalse();
    visible(titlePanel_, false);
    selectAnimation();
    // A countdown that has run out starts again, or the next tick could offer the free draw once
    // more. UGNormalTime restarts at the wine cooldown, UGOneTime at kNever.
    if (tavern::runOut(UGOneTime))
        UGOneTime = kNever;
    if (tavern::runOut(UGNormalTime))
        UGNormalTime = tavern::kWineCooldown;
    // Reset after selectAnimation, which still needs isUserMeijiu10 to choose the reveal of ten.
    isUserFree = 0;
    isUserMeijiu10 = false;
}

void DrawCardAction::pressBack()
{
    ZUVODispatchEvent("refreshDrawCardBodyLabel");
    ZUVODispatchEvent("refreshWujiangListView");
    // Fresh data is requested only if the tavern screen has been built.
    if (auto tavern = std::dynamic_pointer_cast<DrawCardLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER)); tavern && tavern->isInit())
        tavern->resquestData();
    removeFromParent();
}

void DrawCardAction::pressGotoGenerals()
{
    // Removal may drop the last reference to the overlay; this one keeps it alive to the end of
    // the method.
    auto keep = shared_from_this();
    removeFromParent();
    if (auto tavern = std::dynamic_pointer_cast<DrawCardLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER)))
        tavern->showTopButton(DrawCardLayer::kTabGenerals);
    ZUVODispatchEvent("refreshDrawCardBodyLabel");
    ZUVODispatchEvent("refreshWujiangListView");
}
