/*
 * Plays the reveal of drawn generals over a full-window layout and lets the player draw again from
 * it. init builds the widgets, the one-second countdown and the hidden background effects, then
 * selectAnimation picks the path: ten flying cards for kind 3, a single picture for the rest. Both
 * paths end by showing buttonPanel_, which is what buttonsShown reports. A repeat draw runs from
 * pressAgain through the drawPartner reply to takeAgain, which clears the last reveal and enters
 * selectAnimation again on the same overlay, so whatever a reveal changes has to be reset there or
 * set anew.
 */
#include "Layer/DrawCardLayer/DrawCardOneAct.h"

#include "Layer/DrawCardLayer/DrawCardArt.h"
#include "Layer/DrawCardLayer/DrawCardLayer.h"
#include "Layer/DrawCardLayer/DrawState.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/LayoutReader.h"

using nlohmann::json;
using namespace engine;
using namespace zuvo_ui;
using namespace tavern::art;

namespace {

// Start values in seconds for a counter that drops by 1 per tick: 99999 lasts about 27.8 hours and
// 999999 about 11.6 days, so within a normal session neither brings up a free draw.
constexpr double kFar = 999999, kNever = 99999;

// Runs fn once after the delay; the caller has to run the action on a node, and here that is
// nodeAni, so the wait belongs to one reveal.
Ptr<FiniteTimeAction> later(float seconds, std::function<void()> fn)
{
    return Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))});
}

} // namespace

Ptr<DrawCardOneAct> DrawCardOneAct::create(const json& list, int kind, double freeSeconds)
{
    // init is kept out of the constructor because it takes weak references to the overlay, and
    // these exist only once a shared_ptr owns it.
    auto overlay = std::make_shared<DrawCardOneAct>();
    // A negative time means no known countdown: -1 becomes 99999, while 0 is passed on as it is.
    overlay->init(list, kind, freeSeconds < 0 ? kNever : freeSeconds);
    return overlay;
}

DrawCardOneAct::~DrawCardOneAct()
{
    // The clock starts in init, before the overlay has a parent, so an overlay that is destroyed
    // without leaving a scene still has to stop it here.
    stopClock(schedulerTime);
}

void DrawCardOneAct::init(const json& list, int kind, double freeSeconds)
{
    setName("DrawCardOneAct");
    // Anything but an array becomes an empty one, so the later size checks and loops need no type
    // test.
    zhaomuTabel = list.is_array() ? list : json::array();
    type = kind;
    UGOneTime = freeSeconds;
    // The order matters: initUI finds the panels the other steps use, InitschedulerTime reads type
    // and zhaomuTabel, and the background sprites must exist before selectAnimation shows or
    // retextures them.
    initUI();
    initBtn();
    InitschedulerTime();
    runAnimatonShowCard();
    selectAnimation();
}

Ptr<ui::Widget> DrawCardOneAct::widget(int tag) const { return child(layout_, tag); }

void DrawCardOneAct::initUI()
{
    setContentSize(win());
    layout_ = ui::loadLayout("DrawCard_OneAn.json");
    layout_->setTouchEnabled(true);
    addChild(layout_);
    titlePanel_ = widget(Title_Panel_Tag);
    titleImage_ = child(titlePanel_, Title_Image_Tag);
    nameImage_ = child(titlePanel_, Title_Label_Tag);
    buttonPanel_ = widget(Btn_Panel_Tag);
    // Kept once from the layout because each reveal shifts the name by its own amount; shifting
    // from the current position would add up over repeated draws.
    if (nameImage_)
        nameBase_ = nameImage_->getPosition();
    for (const char* unused : {"ButtonJiu1", "ButtonJiu10", "ImageJiu", "ImageJiuFree", "ImageCell", "ImageCellJinhun"})
        visible(named(buttonPanel_, unused), false);
    // The callbacks are stored in the overlay itself, so a strong pointer in them would form a
    // cycle and the overlay would never be freed.
    auto weak = weakSelf<DrawCardOneAct>();
    setOnEnterCallback([weak] {
        if (auto self = weak.lock())
            guideOnEnter(self->widget(Btn_Black_Tag).get());
    });
    setOnExitCallback([weak] {
        auto self = weak.lock();
        // left_ makes the exit work run once; a second exit would otherwise push the guide one
        // step further.
        if (!self || self->left_)
            return;
        self->left_ = true;
        stopClock(self->schedulerTime);
        auto& guide = ZUVOService<GuideService>();
        if (!guide.checkIsOpenMainGuide(3))
            return;
        // During main guide step 3 the next touch target is the generals tab of the tavern below,
        // and it is set before the guide moves on.
        auto tavern = std::dynamic_pointer_cast<DrawCardLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER));
        auto tab = tavern && tavern->layout() ? named(tavern->layout(), "Button_wujiang") : nullptr;
        guide.setTouchTarget(tab.get());
        guide.moveNextStep();
    });
}

void DrawCardOneAct::initBtn()
{
    auto weak = weakSelf<DrawCardOneAct>();
    // Only the back button gives the press feedback.
    auto plain = [&](int tag, void (DrawCardOneAct::*press)()) {
        // The stored callback copies weak and press, so it does not depend on this local lambda
        // after initBtn returns.
        if (auto b = widget(tag))
            zuvo_ui::onClose(b, [weak, press] {
                if (auto self = weak.lock())
                    ((*self).*press)();
            });
    };
    plain(Btn_Agane_Tag, &DrawCardOneAct::pressAgain);
    plain(Goto_Generals_Tag, &DrawCardOneAct::pressGotoGenerals);
    onRelease(widget(Btn_Black_Tag), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->pressBack();
    });
    titleButtons(layout_);
}

void DrawCardOneAct::InitschedulerTime()
{
    // Wine and a ten-draw offer no free repeat here, so their counter is moved far away. A kind 3
    // list with a single general keeps the time it was given.
    if (type == 1 || (type == 3 && zhaomuTabel.size() > 1))
        UGOneTime = kFar;
    schedulerTime = tavern::art::everySecond(*this, &DrawCardOneAct::tick);
}

void DrawCardOneAct::tick()
{
    // isOneFree is worked out from the counter on each tick, and pressAgain reads it to choose
    // between a free and a paid divine draw.
    UGOneTime -= 1;
    isOneFree = tavern::runOut(UGOneTime) ? 1 : 0;
    // selectAnimation has hidden these widgets for kind 4; going on would make some of them
    // visible again.
    if (type == 4)
        return;
    // The price label stays hidden for wine even when the draw is paid, while exactly one of the
    // two icons below is shown.
    visible(widget(Nun_Label_Tag), isOneFree == 0 && type != 1);
    visible(widget(Image_UG_Tag), isOneFree == 0);
    visible(widget(Image_UG_Free_Tag), isOneFree == 1);
}

// Creates the effects once per overlay and leaves them hidden. The apertures and the ring sit at z
// 1, under the pictures in nodeAni at 4 and the banner at 5; the star at 6 lies above them all.
void DrawCardOneAct::runAnimatonShowCard()
{
    const Size s = win();
    const Vec2 centre{s.width / 2, s.height / 2};
    stillAperture_ = sprite("effect_recruit_aperture_common_02.png", centre);
    turningAperture_ = sprite("effect_recruit_aperture_common_01.png", centre);
    turningAperture_->runAction(turning(2));
    auto ring = sprite("effect_recruit_aperture_advanced_ring.png", centre);
    pulse(ring);
    auto star = sprite("effect_recruit_aperture_advanced_star_01.png", centre);
    star->runAction(frames("effect_recruit_aperture_advanced_star_0%d.png", 0.1f));
    layout_->addChild(stillAperture_, 1);
    layout_->addChild(turningAperture_, 1);
    layout_->addChild(ring, 1);
    layout_->addChild(star, 6);
    background_ = {stillAperture_, turningAperture_, ring, star};
    sparkles(titlePanel_, background_);
    setBGanimationVisible(false);
    visible(titlePanel_, false);
    visible(buttonPanel_, false);
}

void DrawCardOneAct::setBGanimationVisible(bool shown)
{
    for (const auto& n : background_)
        visible(n, shown);
}

// Runs for the first reveal and again after each repeat draw. Kind 3 returns early into the
// ten-card path, all other kinds fall through to oneAnimation.
void DrawCardOneAct::selectAnimation()
{
    if (type == 1)
        loadImage(widget(Image_UG_Tag), "icon_jiu.png");
    if (type == 2)
        setText(widget(Nun_Label_Tag), "×" + std::to_string(tavern::drawPrice(2)));
    if (type == 3) {
        setText(widget(Nun_Label_Tag), "×" + std::to_string(tavern::kDrawTenTimesPrices));
        return runTenIcon();
    }
    if (type == 4) {
        for (int tag : {Btn_Agane_Tag, Nun_Label_Tag, Image_UG_Tag, Image_UG_Free_Tag, Goto_Generals_Tag})
            visible(widget(tag), false);
        // With the other buttons hidden, the back button is left alone and moves to the middle,
        // for example x 300 in a panel 600 wide.
        if (auto back = widget(Btn_Black_Tag); back && buttonPanel_)
            back->setPositionX(buttonPanel_->getContentSize().width / 2);
    }
    oneAnimation();
}

void DrawCardOneAct::oneAnimation()
{
    nodeAni = Node::create();
    layout_->addChild(nodeAni, 4);
    // An empty list yields an empty record; indexing the empty array itself would make the json
    // library grow it with a null element.
    const json general = zhaomuTabel.empty() ? json::object() : zhaomuTabel[0];
    const Size s = win();
    loadImage(nameImage_, "text_wujiang" + picPart(general) + ".png");
    // Only the two apertures are lit for a single general; the ring and the star stay hidden,
    // unlike in the ten-card path.
    visible(stillAperture_, true);
    visible(turningAperture_, true);
    banner_ = banner({s.width / 5, 3 * s.height / 5 + 20}, {s.width / 5, 3 * s.height / 5 + 40});
    layout_->addChild(banner_, 5);
    const int64_t rare = rareOf(general);
    // A rarity outside 1 to 4 has no title image, so title, name position, banner rarity and
    // aperture textures are left as they are.
    if (rare >= 1 && rare <= 4) {
        loadImage(titleImage_, "icon_chouka_title" + std::to_string(rare) + ".png");
        if (nameImage_)
            nameImage_->setPosition(nameBase_.x, nameBase_.y + nameLift(rare));
        bannerRarity(banner_, rare);
        // Both texture sets are written explicitly because the overlay is reused: a rarity 2
        // general drawn after a rarity 4 one has to get the common apertures back.
        const bool advanced = rare == 4;
        if (auto a = std::dynamic_pointer_cast<Sprite>(stillAperture_))
            a->setTexture(advanced ? "effect_recruit_aperture_advanced_02.png" : "effect_recruit_aperture_common_02.png");
        if (auto a = std::dynamic_pointer_cast<Sprite>(turningAperture_))
            a->setTexture(advanced ? "effect_recruit_aperture_advanced_01.png" : "effect_recruit_aperture_common_01.png");
    }
    auto picture = sprite(fullPicture(general), {s.width / 2, s.height / 2});
    picture->setScale(1.5f);
    picture->setOpacity(10);
    picture->runAction(Spawn::create({FadeIn::create(1), ScaleTo::create(1, 1)}));
    nodeAni->addChild(picture);
    auto weak = weakSelf<DrawCardOneAct>();
    // The buttons wait 1.5 seconds: 1 second for the picture to fade in and shrink from 1.5 to
    // normal size, then half a second of rest.
    nodeAni->runAction(later(1.5f, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        if (ZUVOService<GuideService>().checkIsOpenMainGuide(3))
            ZUVOService<GuideService>().setGuieLayerVisible(true);
        visible(self->buttonPanel_, true);
        visible(self->titlePanel_, true);
    }));
}

// Opens with a half-second spin, sends the cards out from the centre to their slots, then reveals
// the rare generals one by one before the full grid returns.
void DrawCardOneAct::runTenIcon()
{
    nodeAni = Node::create();
    layout_->addChild(nodeAni, 4);
    const Size s = win();
    const float W = s.width, H = s.height;
    auto opening = sprite("effect_recruit_01.png", {W / 2, H / 2});
    nodeAni->addChild(opening);
    auto weak = weakSelf<DrawCardOneAct>();
    opening->runAction(Sequence::create(
        {Spawn::create({ScaleTo::create(0.5f, 0.2f), RotateBy::create(0.5f, 180), FadeOut::create(0.5f)}), CallFunc::create([weak, W, H] {
             auto self = weak.lock();
             if (!self)
                 return;
             const Vec2 rows[3][3] = {{{W / 5, H / 2 + 240}, {0.8f * W, H / 2 + 240}, {W / 2, H / 2 + 280}},
                                      {{W / 5, H / 2 + 100}, {0.8f * W, H / 2 + 100}, {W / 2, H / 2 + 140}},
                                      {{W / 5, H / 2 - 100}, {0.8f * W, H / 2 - 100}, {W / 2, H / 2 - 40}}};
             self->tenAnimaTabel = json::array();
             for (size_t i = 1; i <= self->zhaomuTabel.size(); ++i) {
                 const json& g = self->zhaomuTabel[i - 1];
                 // Columns by i mod 3: 1 left, 2 middle, 0 right (index 0 left, 1 right, 2 middle).
                 const size_t column = i % 3 == 1 ? 0 : i % 3 == 2 ? 2 : 1;
                 // Cards 1 to 9 fill three rows and the tenth sits alone below. For i = 5 the row
                 // is (5 - 1) / 3 = 1 and the column 2, which gives W/2, H/2 + 140. Anything past
                 // 10 would land on the tenth slot.
                 const Vec2 slot = i == 10 ? Vec2{W / 2, H / 2 - 200} : i <= 9 ? rows[(i - 1) / 3][column] : Vec2{W / 2, H / 2 - 200};
                 auto card = gridCard(g, "role_head_" + picPart(g) + ".png", {0, 0});
                 card->setPosition(W / 2, H / 2);
                 // Moving for 1 second and fading for 0.5 matches the 1.5-second wait below, so
                 // the cards are gone when the first large picture appears.
                 card->runAction(Sequence::create({MoveTo::create(1, slot), FadeOut::create(0.5f)}));
                 self->nodeAni->addChild(card);
                 self->cards_.push_back(card);
                 // Rarities 3 and 4 get a large reveal, in list order: rarities 1, 4, 2, 3 give
                 // two reveals, first the 4 and then the 3.
                 if (rareOf(g) >= 3)
                     self->tenAnimaTabel.push_back(g);
             }
             self->nodeAni->runAction(later(1.5f, [weak] {
                 auto s2 = weak.lock();
                 if (!s2)
                     return;
                 // Without a rare general no banner is created and the grid comes up at once.
                 if (s2->tenAnimaTabel.empty())
                     return s2->tenFinished();
                 if (s2->nameImage_)
                     s2->nameImage_->setPosition(s2->nameBase_.x, s2->nameBase_.y + 10);
                 const Size z = win();
                 s2->banner_ = banner({z.width / 5, 3 * z.height / 5 + 20}, {z.width / 5, 3 * z.height / 5 + 40});
                 s2->layout_->addChild(s2->banner_, 5);
                 visible(s2->titlePanel_, true);
                 s2->setBGanimationVisible(true);
                 // The title and the apertures stay the same for the whole series, even for rarity
                 // 3; tenAnimation changes just the name and the banner per general.
                 loadImage(s2->titleImage_, "icon_chouka_title4.png");
                 if (auto a = std::dynamic_pointer_cast<Sprite>(s2->stillAperture_))
                     a->setTexture("effect_recruit_aperture_advanced_02.png");
                 if (auto a = std::dynamic_pointer_cast<Sprite>(s2->turningAperture_))
                     a->setTexture("effect_recruit_aperture_advanced_01.png");
                 s2->tenAnimation(0);
             }));
         })}));
}

// Shows entry k and calls itself with k + 1 from the picture's own action; running past the end
// closes the series. One step takes 1.8 seconds, so three rare generals take about 5.4.
void DrawCardOneAct::tenAnimation(size_t k)
{
    if (k >= tenAnimaTabel.size())
        return tenFinished();
    const json& g = tenAnimaTabel[k];
    loadImage(nameImage_, "text_wujiang" + picPart(g) + ".png");
    bannerRarity(banner_, rareOf(g));
    const Size s = win();
    auto picture = sprite(fullPicture(g), {s.width / 2, s.height / 2});
    picture->setScale(1.5f);
    picture->setOpacity(10);
    nodeAni->addChild(picture, 2);
    auto weak = weakSelf<DrawCardOneAct>();
    // The next picture is added before RemoveSelf takes this one away, so there is no empty moment
    // between two generals.
    picture->runAction(Sequence::create({Spawn::create({FadeIn::create(1), ScaleTo::create(1, 1)}), DelayTime::create(0.8f),
                                         CallFunc::create([weak, k] {
                                             if (auto self = weak.lock())
                                                 self->tenAnimation(k + 1);
                                         }),
                                         RemoveSelf::create()}));
}

void DrawCardOneAct::tenFinished()
{
    visible(buttonPanel_, true);
    visible(titlePanel_, false);
    visible(banner_, false);
    setBGanimationVisible(false);
    for (const auto& card : cards_) {
        // The actions are stopped first because a fade that is still running would overwrite the
        // full opacity set next.
        card->stopAllActions();
        card->setOpacity(255);
    }
}

bool DrawCardOneAct::buttonsShown() const { return buttonPanel_ && buttonPanel_->isVisible(); }

// Checks the price locally, then asks the server for a draw of the same kind. Kind 4 has nothing
// to repeat and returns.
void DrawCardOneAct::pressAgain()
{
    const int64_t ug = User::getInstance().ug;
    std::string param;
    int free = 0;
    if (type == 1) {
        if (ZUVOItemCount(tavern::kWineItem) < static_cast<double>(tavern::drawPrice(1)))
            return prompt(ZUVOGetLanguage("IDL6004"));
        param = "[1,0]";
    } else if (type == 2) {
        free = isOneFree;
        if (free == 0 && ug < tavern::drawPrice(2))
            return ZUVOYuanbaoBuzu();
        param = free ? "[2,1]" : "[2,0]";
    } else if (type == 3) {
        if (ug < tavern::kDrawTenTimesPrices)
            return ZUVOYuanbaoBuzu();
        param = "[3,0]";
    } else {
        return;
    }
    auto weak = weakSelf<DrawCardOneAct>();
    // free is captured as sent, since tick may change isOneFree before the reply arrives. The list
    // is checked completely before takeAgain, so a bad reply throws with nothing spent and no
    // general added.
    ZUVOCall("drawPartner", param).send(this, [weak, free](const ServerResponse& reply) {
        const json generals = reply[2][2].list().json();
        if (generals.empty())
            throw engine::GameError("drawPartner: no list of generals");
        for (const auto& g : generals)
            if (!g.is_object())
                throw engine::GameError("drawPartner: a general without its record");
        if (auto self = weak.lock())
            self->takeAgain(generals, free);
    });
}

void DrawCardOneAct::takeAgain(const json& generals, int free)
{
    // Wine is paid in items, a paid divine draw in diamonds through a negative change, and a free
    // single divine draw costs nothing.
    if (type == 1)
        ZUVOItemSpend(tavern::kWineItem, tavern::drawPrice(1));
    else if (free == 0)
        if (auto top = ZUVOTopLayer())
            top->setDiamondNum(-(type == 3 ? tavern::kDrawTenTimesPrices : tavern::drawPrice(2)));
    // The generals are added and classified before the events go out, so the listeners refresh
    // from the new roster.
    for (const auto& g : generals)
        ZUVO_Generals.push_back(g);
    ZUVOClassifyGenerals();
    ZUVODispatchEvent("refreshWujiangListView");
    ZUVODispatchEvent("refreshDrawCardBodyLabel");
    zhaomuTabel = generals;
    tenAnimaTabel = json::array();
    if (nodeAni)
        nodeAni->removeFromParent();
    // The banner hangs on layout_ and not on nodeAni, so it needs its own removal. cards_ is
    // cleared as well, or tenFinished would work on cards of the earlier draw.
    if (banner_)
        banner_->removeFromParent();
    nodeAni = banner_ = nullptr;
    cards_.clear();
    setBGanimationVisible(false);
    visible(titlePanel_, false);
    visible(buttonPanel_, false);
    selectAnimation();
    // A counter that has run out restarts at 99999, so the next tick takes the free offer away.
    if (tavern::runOut(UGOneTime))
        UGOneTime = kNever;
}

void DrawCardOneAct::pressBack() { removeFromParent(); }

void DrawCardOneAct::pressGotoGenerals()
{
    // Removal may drop the last owner of the overlay; this reference keeps it alive until the
    // method returns. The exit callback can then move the guide before the tab changes.
    auto keep = shared_from_this();
    removeFromParent();
    if (auto tavern = std::dynamic_pointer_cast<DrawCardLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER)))
        tavern->showTopButton(DrawCardLayer::kTabGenerals);
}
