/*
 * Runs the six-tab bar at the bottom of the main screen, with its badges and effects. A tap goes
 * to onTab, which has the main screen switch and then tells the guide service; the look of the
 * selected tab is set apart from that, by setButtonStatus and the plate it slides in. buttons_ is
 * indexed by the same tab id throughout and is filled by init, so init must come before nearly
 * everything else. The badges are worked out afresh from flags in User whenever showNewTitle runs.
 */
#include "Layer/MainLayer/BottomLayer.h"

#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/resource/AnimationCache.h"
#include "Singleton/ZUVOEffects.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"

using engine::Ptr;

namespace {

// The two pictures that pop up on the selected tab's plate. offset moves the first to the right
// and the second to the left, so a larger value brings them closer together; shift moves both to
// the left.
struct TabTexts {
    const char* first;
    const char* second;
    float offset;
    float shift;
};

// Indexed by tab id, so the order must match that of buttons_.
constexpr TabTexts kTabTexts[6] = {
    {"text_btn_zhu.png", "text_btn_cheng.png", 15, 0}, {"text_btn_zhan.png", "text_btn_dou.png", 5, 0},
    {"text_btn_zhu.png", "text_btn_jiang.png", 5, 0},  {"text_btn_bei.png", "text_btn_bao.png", 5, 0},
    {"text_btn_zheng.png", "text_btn_tu.png", -2, 0},  {"text_btn_jiu.png", "text_btn_guan.png", 9, 5},
};

constexpr engine::Vec2 kGlowAt{266, 75};

// For one-off effects: the sprite removes itself after the last frame, so callers need not keep
// it.
Ptr<engine::Action> playOnceAndGo(int count, const char* format, float delay)
{
    return engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(count, format, delay)), engine::RemoveSelf::create()});
}

} // namespace

Ptr<BottomLayer> BottomLayer::create()
{
    auto bar = std::make_shared<BottomLayer>();
    bar->init();
    return bar;
}

// Gives null when the layout has no such dot, so callers check the result.
Ptr<engine::Node> BottomLayer::redDot(int tag) const { return ui::findByTag(panel_, tag); }

void BottomLayer::init()
{
    panel_ = ui::loadLayout("BottomUI_1.json");
    addChild(panel_);
    for (int id = 0; id < 6; ++id) {
        // The tabs' tags run on from BottomIndexTag in the order of their ids. The other methods
        // use buttons_ mostly without a null check and rely on all six being set here.
        auto b = ui::requireByTag<ui::Widget>(panel_, BottomIndexTag + id);
        b->setTouchEnabled(true);
        auto weak = weakSelf<BottomLayer>();
        zuvo_ui::onRelease(b, [weak, id] {
            if (auto self = weak.lock())
                self->onTab(id);
        }, {.feedback = false});
        buttons_[static_cast<size_t>(id)] = b;
    }
    // Tab 0 starts out as the selected one; bright false is the selected look, as in
    // setButtonStatus.
    buttons_[0]->setBright(false);
    imageAnimation_ = engine::Sprite::create("effect_finger_01.png");
    imageAnimation_->setVisible(false);
    addChild(imageAnimation_);
    // The finger is animated from the start, even while hidden, so showing it takes no more than a
    // visibility change and a position.
    imageAnimation_->runAction(engine::RepeatForever::create(
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(4, "effect_finger_0%d.png", 0.2f))));
    // Kept in the cache under a name so that the touch listener can fetch it for each touch
    // instead of building it again.
    engine::AnimationCache::instance().addAnimation(
        ZUVOCreateAnimationByNumAndStr(10, "effect_dianji_%02d.png", 1.f / 24), kTouchCircle);
    const std::pair<const char*, int> fingerEvents[] = {{ZUVOEvent::Ronglu, ZUVO_MAINLAYER::INDEX_LAYER},
                                                        {ZUVOEvent::GuidSkill, ZUVO_MAINLAYER::ZHENG_ZHAN},
                                                        {ZUVOEvent::GuidGenerals, ZUVO_MAINLAYER::DRAWCARD_LAYER},
                                                        {ZUVOEvent::zhandou, ZUVO_MAINLAYER::FIGHT_LAYER}};
    // The id is captured as id = id because C++17 does not allow a lambda to capture a structured
    // binding by its name.
    for (const auto& [event, id] : fingerEvents) {
        auto weak = weakSelf<BottomLayer>();
        engine::Director::instance().eventDispatcher().addCustomListener(
            event,
            [weak, id = id](engine::EventCustom&) {
                if (auto self = weak.lock()) {
                    self->setVisibleAnimation(true);
                    self->setAnimationPosition(self->button(id).get());
                }
            },
            this);
    }
    for (int tag : {BottomImageGeneralsTag, BottomImageMapTag})
        if (auto dot = redDot(tag))
            dot->setVisible(false);
    // Has to follow the loop that fills buttons_, since the full-bag badge is placed on tab 3.
    showNewTitle();

    auto glow = engine::Sprite::create();
    glow->setPosition(kGlowAt);
    panel_->addChild(glow, 3);
    // A cycle takes 1.65 s: 0.1 to fade in, nine frames of 0.05, 0.1 to fade out and a pause of 1.
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeIn::create(0.1f),
         engine::Animate::create(ZUVOCreateAnimationByNumAndStr(9, "effect_zhandou_anniu_%02d.png", 0.05f)),
         engine::FadeOut::create(0.1f), engine::DelayTime::create(1)})));
    fightAnimation_ = glow;

    setName("BottomLayer");
    engine::Director::instance().eventDispatcher().addCustomListener(
        ZUVOEvent::reFreshIndexLayerTimeData, [](engine::EventCustom&) {}, this);
}

// Moves the fight glow to its lower place first and raises it again if the fight tab was tapped.
// isfalseortrue remembers which case applied, for setFightVisible to read later. Without a main
// screen the switch is skipped, but the sound, the glow and the guide still run.
void BottomLayer::onTab(int id)
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    fightAnimation_->setPosition(266, 70);
    isfalseortrue = false;
    auto main = ZUVOMainScreen();
    if (main)
        main->setLayer(id);
    // A view left open on the tavern closes when its tab is touched.
    if (id == ZUVO_MAINLAYER::DRAWCARD_LAYER && main)
        if (auto tavern = main->getLayer(id))
            tavern->removeChildByTag(kTavernViewTag);
    if (id == ZUVO_MAINLAYER::INDEX_LAYER)
        ZUVOISshouye = true;
    if (id == ZUVO_MAINLAYER::FIGHT_LAYER) {
        fightAnimation_->setPosition(266, 100);
        isfalseortrue = true;
    }
    // Told last, once the main screen has been asked to switch, so the guide acts after the change
    // of screen.
    ZUVOService<GuideService>().tabTapped(id);
}

void BottomLayer::setButtonStatus(int id)
{
    // All tabs are reset before the range check, so an id outside 0 to 5 leaves none of them
    // raised or dimmed.
    for (const auto& b : buttons_) {
        b->setBright(true);
        b->setPositionY(0);
    }
    if (id < 0 || id > 5)
        return;
    auto& b = buttons_[static_cast<size_t>(id)];
    b->setBright(false);
    b->setPositionY(10);
    playPlate(id);
}

void BottomLayer::playPlate(int id)
{
    // One plate exists at a time. Stopping its actions also cancels a pending addTexts, so a quick
    // change of tab does not put texts on a plate that is going away.
    if (animate_) {
        animate_->stopAllActions();
        animate_->removeFromParent();
    }
    auto& b = buttons_[static_cast<size_t>(id)];
    const float w = b->getContentSize().width;
    auto plate = engine::Sprite::create("table_reddi.png");
    // Starts to the right of the tab and overshoots before settling in the middle: for a width of
    // 100 it goes from x 200 to 25 and back to 50, in 0.3 s.
    plate->setPosition(2 * w, plate->getContentSize().height / 2);
    b->addChild(plate);
    animate_ = plate;
    const TabTexts& t = kTabTexts[id];
    // The plate holds the running action and the action holds the lambda, so a strong pointer here
    // would be a cycle that keeps the plate alive.
    std::weak_ptr<engine::Node> weakPlate = plate;
    auto addTexts = engine::CallFunc::create([weakPlate, t] {
        auto p = weakPlate.lock();
        if (!p)
            return;
        auto first = engine::Sprite::create(t.first);
        auto second = engine::Sprite::create(t.second);
        for (const auto& s : {first, second}) {
            s->setAnchorPoint({0.5f, 0});
            s->setScale(0.5f);
            p->addChild(s);
        }
        // Worked for the last tab (offset 9, shift 5) with pictures 40 wide: the first lands at 20
        // + 9 - 5 = 24 and the second at 60 - 9 - 5 = 46.
        first->setPosition(first->getContentSize().width / 2 + t.offset - t.shift, first->getContentSize().height / 2);
        second->setPosition(second->getContentSize().width * 1.5f - t.offset - t.shift, -5);
        second->setVisible(false);
        auto pop = [] { return engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.06f), engine::ScaleTo::create(0.1f, 1)}); };
        std::weak_ptr<engine::Node> weakSecond = second;
        // The second text stays hidden until the first has finished its 0.2 s pop, so the two
        // appear one after the other. pop builds a new sequence on each call, one for each sprite.
        first->runAction(engine::Sequence::create({pop(), engine::CallFunc::create([weakSecond, pop] {
                                                       if (auto s = weakSecond.lock()) {
                                                           s->setVisible(true);
                                                           s->runAction(pop());
                                                       }
                                                   })}));
    });
    plate->runAction(engine::Sequence::create({engine::MoveTo::create(0.2f, {w / 4, plate->getPositionY()}),
                                               engine::MoveTo::create(0.1f, {w / 2, plate->getPositionY()}), addTexts}));
}

// Can be called again after any change of the flags, since the dots it handles are set both ways
// and the bag's badge is removed before it is added.
void BottomLayer::showNewTitle()
{
    User& user = User::getInstance();
    auto& events = engine::Director::instance().eventDispatcher();
    // The families' rules first: the generals' levels, the chapter stars.
    ZUVOScreens().runRedDots(RedDotCheck::BottomBar);
    auto role = redDot(BottomImageRoleTag);
    if (user.isNewRole || user.isNewLevel) {
        if (role)
            role->setVisible(true);
        events.dispatchCustomEvent(ZUVOEvent::tipEquipment);
    } else if (role) {
        role->setVisible(false);
    }
    auto bag = redDot(BottomImageBagTag);
    // Hidden first, because the branches below can only turn it on.
    if (bag)
        bag->setVisible(false);
    auto& bagButton = buttons_[3];
    bagButton->removeChildByName("man");
    // A full bag takes precedence: its badge is shown and the dot for isTenPrize stays off.
    if (user.isMaxBag) {
        auto full = engine::Sprite::create("icon_gongneng_man.png");
        const engine::Size s = bagButton->getContentSize();
        full->setPosition(s.width * 0.75f, s.height * 2 / 3);
        bagButton->addChild(full, 99, std::string("man"));
    } else if (user.isTenPrize && bag) {
        bag->setVisible(true);
    }
    // Comes after the branch that may hide the same dot, so new generals light it even with no new
    // role or level. Both tip events are sent when both conditions hold.
    if (!user.isNewGenerals.empty()) {
        if (role)
            role->setVisible(true);
        events.dispatchCustomEvent(ZUVOEvent::tipGeneral);
    }
    if (auto generals = redDot(BottomImageGeneralsTag))
        generals->setVisible(user.isZhaoMuNormalFree || user.isZhaoMuFree || user.isWuHunHecheng);
    if (auto map = redDot(BottomImageMapTag))
        map->setVisible(user.canTakeStarRewards);
}

// Decides whether the home tab carries the guide finger. On the home screen itself the finger is
// taken away; elsewhere, or with no main screen, it is placed if the guide checks below let it
// through.
void BottomLayer::refreshBtnindex()
{
    auto main = ZUVOMainScreen();
    auto& home = buttons_[0];
    if (main && main->getLayerIndex() == ZUVO_MAINLAYER::INDEX_LAYER) {
        home->removeChildByTag(kFingerTag);
        return;
    }
    // Only once the main guides are over and none of them runs.
    auto& guide = ZUVOService<GuideService>();
    if (guide.mainGuide() < GuideService::kLastMainGuide)
        return;
    // Having reached the last guide is not enough: one guide that is still open, whatever its
    // number, keeps the finger away.
    for (int n = 1; n <= GuideService::kLastMainGuide; ++n)
        if (guide.checkIsOpenMainGuide(n))
            return;
    ZUVOTastGuideControlFinger(home.get());
}

void BottomLayer::removeHomeFinger()
{
    if (buttons_[0])
        buttons_[0]->removeChildByTag(kFingerTag);
}

// Also repositions the glow, by the flag the last tap left: y 105 while the fight tab is chosen,
// otherwise the resting place.
void BottomLayer::setFightVisible(bool visible)
{
    fightAnimation_->setPosition(isfalseortrue ? engine::Vec2{266, 105} : kGlowAt);
    fightAnimation_->setVisible(visible);
}

void BottomLayer::enterBagAction()
{
    auto effect = engine::Sprite::create("effect_goumaidaoju_01.png");
    effect->setPosition(55, 88);
    // z 100 puts the effect above the full-bag badge, which sits on the same tab at 99.
    buttons_[3]->addChild(effect, 100);
    effect->runAction(playOnceAndGo(13, "effect_goumaidaoju_%02d.png", 1.f / 24));
}

void BottomLayer::setVisibleAnimation(bool visible) { imageAnimation_->setVisible(visible); }

// Copies the node's position without converting it, so the node's parent must share its origin
// with this bar. A null node leaves the finger where it is.
void BottomLayer::setAnimationPosition(engine::Node* node)
{
    if (node)
        imageAnimation_->setPosition(node->getPosition());
}

void BottomLayer::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // The ripple goes into the running scene rather than this bar, so that rings can appear
    // anywhere on the screen.
    auto scene = engine::Director::instance().runningScene();
    if (!scene)
        return;
    auto ripple = engine::LayerColor::create({0, 0, 0, 0});
    auto listener = engine::EventListenerTouchOneByOne::create();
    // Declines every touch so that it reaches the screens below.
    std::weak_ptr<engine::Node> weakRipple = ripple;
    listener->onTouchBegan = [weakRipple](engine::Touch& touch, engine::Event&) {
        auto layer = weakRipple.lock();
        auto circle = engine::AnimationCache::instance().getAnimation(kTouchCircle);
        if (!layer || !circle)
            return false;
        auto ring = engine::Sprite::create();
        // The touch comes in world coordinates, while the ring is placed in those of the ripple
        // layer.
        ring->setPosition(layer->convertToNodeSpace(touch.getLocation()));
        layer->addChild(ring);
        // Touches get a ring each, gone after its ten frames (10/24 s), so quick taps can overlap.
        ring->runAction(engine::Sequence::create({engine::Animate::create(circle), engine::RemoveSelf::create()}));
        return false;
    };
    // Bound to the ripple, so the listener's life is tied to that layer and not to the bar. The
    // very high z below keeps the rings above the scene's other children.
    engine::Director::instance().eventDispatcher().addTouchListener(listener, ripple.get());
    scene->addChild(ripple, 9999999, std::string("TouchLayer"));
}
