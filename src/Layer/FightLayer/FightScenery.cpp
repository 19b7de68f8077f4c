/*
 * Builds the fight's backdrop once and switches it between the world, tower and elite looks and a
 * default one with drifting trees. build() loads the layout, creates layers and sprites and
 * registers the ground animations. startFightAnimation() hides the looks, halts running motion
 * through setAnimation() and starts the one m_type asks for, with a switch effect when the type
 * has changed. endFightAnimation() flashes white and leaves everything still until the next start.
 * setshake() moves the top layer and the tree layer around positions remembered by build(). Until
 * build() has run, the methods that need the panel return at once.
 */
#include "Layer/FightLayer/FightScenery.h"


#include "Layer/FightLayer/FightTopLayer.h"
#include "Singleton/ZUVOEffects.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/resource/AnimationCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/CampService.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/Services/GuideService.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/LayoutTimeline.h"
#include "ui/TimelineLibrary.h"
#include "ui/Widget.h"

using namespace engine;

namespace {

constexpr const char* kSceneryLayout = "jingying_lay.json";
// Length of one animation frame, 1/24 s. Durations written as n * kUnit are frame counts: 290 *
// kUnit is about 12.1 s.
constexpr float kUnit = 1.f / 24;

// One looping ground: the cache name loopGround() asks for, the picture prefix, and the first and
// last numbers handed to the animation builder.
struct GroundDef {
    const char* name;
    const char* prefix;
    int first, last;
};
constexpr GroundDef kGrounds[] = {
    {"GROUND_ANIMATION_1", "world_diban_", 3, 16},
    {"GROUND_ANIMATION_2", "jingying_diban_", 3, 16},
    {"GROUND_ANIMATION_3", "ground_", 1, 8},
    {"GROUND_ANIMATION_4", "doushenta_", 3, 16},
};

// One tree of the world look. The trees come in pairs with the same picture and place: the second
// copy starts at opacity 0 and fades in later, to fill in for the first. dx is the sideways slide
// and is used for near trees only.
struct WorldTree {
    const char* image;
    Vec2 at;
    int z;
    float scale;
    uint8_t opacity;
    bool near;
    bool second;
    float dx;
};
// Far trees fade and grow in place; near ones slide out left or right.
constexpr WorldTree kWorldTrees[] = {
    {"05", {50, 916}, 4, 0.77f, 117, false, false, 0},   {"05", {50, 916}, 5, 0.77f, 0, false, true, 0},
    {"07", {340, 916}, 1, 1, 117, false, false, 0},      {"07", {340, 916}, 8, 1, 0, false, true, 0},
    {"08", {470, 1086}, 3, 1, 117, false, false, 0},     {"08", {470, 1086}, 7, 1, 0, false, true, 0},
    {"06", {700, 916}, 2, 1, 117, false, false, 0},      {"06", {700, 916}, 6, 1, 0, false, true, 0},
    {"03", {-90, 986}, 10, 0.8f, 255, true, false, -211}, {"03", {-90, 986}, 9, 0.8f, 0, true, true, -211},
    {"04", {640, 986}, 10, 0.8f, 255, true, false, 211},  {"04", {640, 986}, 9, 0.8f, 0, true, true, 211},
    {"01", {-20, 986}, 12, 0.791f, 255, true, false, -211}, {"01", {-20, 986}, 11, 0.791f, 0, true, true, -211},
    {"02", {620, 956}, 12, 0.791f, 255, true, false, 211},  {"02", {620, 956}, 12, 0.791f, 0, true, true, 211},
};

// Builds the endless loop of one tree, chosen by near and second. The far loops last 400 frames
// (16.7 s) for the first copy and 29.2 s for the second; the near ones last 195 frames (8.1 s) and
// 10.5 s.
Ptr<RepeatForever> worldTreeAction(const WorldTree& t)
{
    Ptr<Sequence> seq;
    auto grow = [] { return Spawn::create({ScaleTo::create(290 * kUnit, 0.77f), FadeIn::create(290 * kUnit)}); };
    auto slide = [&] {
        return Spawn::create({ScaleTo::create(145 * kUnit, 1), MoveBy::create(145 * kUnit, Vec2(t.dx, 55))});
    };
    Vec2 start = t.at;
    if (!t.near && !t.second)
        seq = Sequence::create({grow(), FadeOut::create(110 * kUnit), FadeTo::create(0, 117)});
    else if (!t.near)
        seq = Sequence::create({DelayTime::create(12.5f), FadeTo::create(0, 117), grow(), FadeOut::create(110 * kUnit),
                                FadeTo::create(0, 0)});
    else if (!t.second)
        seq = Sequence::create({slide(), Place::create(start), FadeTo::create(0, 0), ScaleTo::create(0, 0.791f),
                                DelayTime::create(25 * kUnit), FadeIn::create(25 * kUnit)});
    else
        seq = Sequence::create({DelayTime::create(2.25f), FadeIn::create(2.25f), slide(), Place::create(start),
                                FadeTo::create(0, 0), ScaleTo::create(0, 0.791f)});
    return RepeatForever::create(seq);
}

Ptr<Node> transparentLayer()
{
    auto lay = Layer::create();
    lay->setPosition(Vec2(0, 0));
    return lay;
}

} // namespace

// Hours 6 to 10, 15 and 16 share the first set and 11 to 14 the second. The remaining hours, 17 to
// 5, take the third and are the ones with night set.
FightScenery::HourScene FightScenery::hourScene(int hour)
{
    if ((hour >= 6 && hour <= 10) || hour == 15 || hour == 16)
        return {"bg_fight_01.jpg", "bg_daytime_tree_01.png", "bg_daytime_tree_02.png", false};
    if (hour >= 11 && hour <= 14)
        return {"bg_fight_02.jpg", "bg_daytime_tree_01_2.png", "bg_daytime_tree_02_2.png", false};
    return {"bg_fight_03.jpg", "bg_daytime_tree_01_3.png", "bg_daytime_tree_02_3.png", true};
}

int FightScenery::hour() const { return ZUVOService<ClockService>().localHour(); }

void FightScenery::build(Node* panel, const Ptr<Node>& topLay, std::function<bool()> stopShake)
{
    // A second call changes nothing, so the sprites and cached animations are created once.
    if (panel_)
        return;
    panel_ = panel;
    top_lay = topLay;
    // The resting place that setshake() returns the layer to; it has to be read before any shake
    // moves it.
    topStart_ = top_lay->getPosition();
    stopShake_ = std::move(stopShake);
    // The main scene being replaced: the layout animations must not outlive it.
    panel_->setOnExitTransitionDidStartCallback([this] {
        for (const auto& t : {tower_action, elitec_action, tower_ani})
            if (t)
                t->stop();
        ui::TimelineLibrary::instance().releaseAll();
    });

    m_lay = ui::loadLayout(kSceneryLayout);
    panel_->addChild(m_lay, 0);
    fight_lay = transparentLayer();
    fightStart_ = fight_lay->getPosition();
    panel_->addChild(fight_lay, 0);
    world_lay = transparentLayer();
    world_lay->setVisible(false);
    panel_->addChild(world_lay, 0);

    auto& timelines = ui::TimelineLibrary::instance();
    // The named widgets and the timelines may be missing from the layout; they are tested wherever
    // they are used.
    tower_lay = ui::findByName<ui::Widget>(m_lay, "Panel_tower");
    tower_action = timelines.get(kSceneryLayout, "Animation2");
    tower_ani = timelines.get(kSceneryLayout, "Animation3");
    elitec_lay = ui::findByName<ui::Widget>(m_lay, "Panel_1");
    elitec_action = timelines.get(kSceneryLayout, "Animation0");
    for (const auto& t : {tower_action, tower_ani, elitec_action})
        if (t)
            t->setUnitTime(kUnit);
    // This timeline starts here and runs on through all looks: setAnimation() doesn't stop it,
    // only the exit callback does.
    if (tower_ani)
        tower_ani->play();
    if (tower_lay)
        tower_lay->setVisible(false);
    if (elitec_lay) {
        elitec_lay->setVisible(false);
        for (int n = 1; n <= 2; ++n) {
            // Puts a looping flame in the middle of each of the four images, two on the right and
            // two on the left. An image missing from the layout is passed over.
            for (auto [side, pattern] : {std::pair{"Image_right_", "bg_BOSS_jingying_right_%02d.png"},
                                         std::pair{"Image_left_", "bg_BOSS_jingying_lift_%02d.png"}}) {
                auto image = ui::findByName(elitec_lay, side + std::to_string(n));
                if (!image)
                    continue;
                auto flame = Sprite::create();
                auto size = image->getContentSize();
                flame->setPosition(Vec2(size.width / 2, size.height / 2));
                image->addChild(flame);
                flame->runAction(RepeatForever::create(Animate::create(ZUVOCreateAnimationByNumAndStr(4, pattern, 0.1f))));
            }
        }
    }

    fightGround = Sprite::create("ground_01.jpg");
    fightGround->setAnchorPoint(Vec2(0, 0));
    fightGround->setPosition(Vec2(0, -8));
    // The ground is a child of the top layer and so shakes with it, while the background below
    // hangs on the panel and stays put.
    top_lay->addChild(fightGround);

    const auto scene = hourScene(hour());
    fightBg = Sprite::create(scene.background);
    bgPicture_ = scene.background;
    fightBg->setScale(1.2f);
    // Anchored at its top centre, so the 1.2 scale spreads it downwards and to both sides from
    // (320, 1136).
    fightBg->setAnchorPoint(Vec2(0.5f, 1));
    fightBg->setPosition(Vec2(320, 1136));
    panel_->addChild(fightBg, -5);

    // Registered under their names before startFightAnimation() is called at the end, because
    // loopGround() finds them in the cache by name.
    for (const auto& g : kGrounds) {
        auto anim = ZUVOCreateAnimationByNumAndStr(g.last, std::string(g.prefix) + "%02d.jpg", 0.125f, g.first);
        AnimationCache::instance().addAnimation(anim, g.name);
    }
    // The hour picks the tree pictures and the night shade once, here. startFightAnimation() and
    // updateGuideBg() read the hour again for the background picture alone.
    fightLeftTree = Sprite::create(scene.leftTree);
    fightLeftTree2 = Sprite::create(scene.leftTree);
    fightRightTree = Sprite::create(scene.rightTree);
    fightRightTree2 = Sprite::create(scene.rightTree);
    for (const auto& tree : {fightLeftTree, fightLeftTree2, fightRightTree, fightRightTree2})
        fight_lay->addChild(tree);
    if (scene.night) {
        auto size = top_lay->getContentSize();
        // Black at 76 of 255, about 30 percent, added after the ground so that it darkens it.
        auto shade = LayerColor::create(Color4B(0, 0, 0, 76), size.width, size.height + 4);
        top_lay->addChild(shade);
    }
    setAnimation();
    startFightAnimation();
}

// Halts the motion of all looks and puts the four drifting trees back to their starting state. The
// ground's loop is stopped as well, so whoever wants it moving has to call loopGround()
// afterwards. The world trees are stopped where they are; setWorldfightbg() makes new ones.
void FightScenery::setAnimation()
{
    if (elitec_action)
        elitec_action->stop();
    if (tower_action)
        tower_action->stop();
    for (const auto& node : {fightLeftTree, fightLeftTree2, fightRightTree, fightRightTree2, fightGround})
        if (node)
            node->stopAllActions();
    if (world_lay)
        for (int i = 1; i <= 16; ++i)
            if (auto shu = world_lay->getChildByName("shu" + std::to_string(i)))
                shu->stopAllActions();
    struct Reset {
        Sprite* tree;
        int z;
        uint8_t opacity;
        Vec2 at;
    };
    // The front copy of each tree is opaque at z -3; the second waits invisible behind it at z -5
    // until its own drift begins.
    const Reset resets[] = {{fightLeftTree.get(), -3, 255, {120, 928}},
                            {fightLeftTree2.get(), -5, 0, {150, 938}},
                            {fightRightTree.get(), -3, 255, {510, 918}},
                            {fightRightTree2.get(), -5, 0, {430, 938}}};
    for (const auto& r : resets) {
        if (!r.tree)
            continue;
        r.tree->setLocalZOrder(r.z);
        r.tree->setScale(0.62f);
        r.tree->setOpacity(r.opacity);
        r.tree->setPosition(r.at);
    }
}

void FightScenery::startFightAnimation()
{
    if (!panel_)
        return;
    // The effect plays only when the type differs from the one last shown, so repeated fights of
    // one type start without it. Its sprites are nodes of their own, not among those
    // setAnimation() stops below.
    if (m_thistype != m_type) {
        m_thistype = m_type;
        playQiehuan();
    }
    // All looks are hidden first, and the switch then shows just the one it needs.
    fight_lay->setVisible(false);
    world_lay->setVisible(false);
    if (tower_lay)
        tower_lay->setVisible(false);
    if (elitec_lay)
        elitec_lay->setVisible(false);
    setAnimation();
    switch (m_type) {
    case FightWorld:
        setWorldfightbg();
        world_lay->setVisible(true);
        showBackground("bg_BOSS_shijie_01.png");
        loopGround("GROUND_ANIMATION_1");
        break;
    case FightTower:
        if (tower_lay)
            tower_lay->setVisible(true);
        if (tower_action)
            tower_action->play();
        showBackground("bg_dhoushenta.png");
        loopGround("GROUND_ANIMATION_4");
        break;
    case FightElite:
        if (elitec_lay)
            elitec_lay->setVisible(true);
        if (elitec_action)
            elitec_action->play();
        showBackground("bg_BOSS_jingying.png");
        loopGround("GROUND_ANIMATION_2");
        break;
    // Types without a look of their own end here, with the background taken from the current hour.
    default:
        startTreeDrift();
        fight_lay->setVisible(true);
        showBackground(hourScene(hour()).background);
        loopGround("GROUND_ANIMATION_3");
        break;
    }
}

void FightScenery::showBackground(const std::string& picture)
{
    bgPicture_ = picture;
    fightBg->setTexture(picture);
}

// Adds a loop without stopping an earlier one, so setAnimation() has to come first, as it does for
// both callers; otherwise two loops would run on the ground. With no animation of that name the
// ground stands still.
void FightScenery::loopGround(const std::string& name)
{
    groundName_ = name;
    if (auto anim = AnimationCache::instance().getAnimation(name))
        fightGround->runAction(RepeatForever::create(Animate::create(anim)));
}

// Expects the trees as setAnimation() leaves them, since MoveBy starts from wherever they stand.
void FightScenery::startTreeDrift()
{
    auto fades = [] {
        // The parts add up to 9 s: 2 in, 5 out, 2 unseen. That is exactly the length of the left
        // tree's drift.
        return Sequence::create({FadeIn::create(2), FadeOut::create(5), DelayTime::create(2)});
    };
    auto drift = [&](float seconds) {
        return Spawn::create({MoveBy::create(seconds, Vec2(-48, 80)), ScaleTo::create(seconds, 1.55f), fades()});
    };
    // The left tree is the clock of the whole cycle. After 9 s its callback resets all four trees,
    // starts them again and restarts the ground loop that setAnimation() stopped.
    fightLeftTree->runAction(Sequence::create({drift(9), CallFunc::create([this] {
                                                   setAnimation();
                                                   startTreeDrift();
                                                   loopGround("GROUND_ANIMATION_3");
                                               })}));
    // This 12 s drift never ends by itself: the reset comes at 9 s, when the tree has moved by
    // (-36, 60) and has already faded out.
    fightRightTree->runAction(drift(12));
    for (const auto& tree : {fightRightTree2, fightLeftTree2})
        tree->runAction(Sequence::create({DelayTime::create(3), drift(12), FadeOut::create(2)}));
}

void FightScenery::setWorldfightbg()
{
    // The old trees go first; otherwise each start would add 16 more, with names that occur twice.
    world_lay->removeAllChildren();
    int i = 0;
    for (const auto& t : kWorldTrees) {
        auto shu = Sprite::create(std::string("bg_BOSS_shijie_01_shu_") + t.image + ".png");
        shu->setName("shu" + std::to_string(++i));
        shu->setPosition(t.at);
        shu->setScale(t.scale);
        shu->setOpacity(t.opacity);
        world_lay->addChild(shu, t.z);
        shu->runAction(worldTreeAction(t));
    }
}

// Plays the effect of a change of look: the ground darkens and clears again while a ring, a glow
// and streaks run over the background. Each sprite ends its sequence with RemoveSelf, so nothing
// has to be tidied up later.
void FightScenery::playQiehuan()
{
    ++switches_;
    auto shade = LayerColor::create(Color4B(0, 0, 0, 0));
    fightGround->addChild(shade);
    // The parts last 0.5, 0.54 and 0.67 s, about 1.7 s in all.
    shade->runAction(Sequence::create({FadeIn::create(0.5f), DelayTime::create(13 * kUnit),
                                       FadeOut::create(16 * kUnit), RemoveSelf::create()}));

    // Measured from the background's top centre: with it at (320, 1136) the effect sits at (330,
    // 946).
    const Vec2 at(fightBg->getPositionX() + 10, fightBg->getPositionY() - 190);
    auto ring = Sprite::create("effect_changjing_qiehuan_quan.png");
    ring->setPosition(at);
    panel_->addChild(ring, 10);
    Node* panel = panel_;
    // The glow is created when the ring's sequence gets here, not now. It takes the panel pointer
    // and the position by value and uses nothing of the scenery object.
    auto glow = CallFunc::create([panel, at] {
        auto g = Sprite::create("effect_changjing_qiehuan_guang.png");
        g->setPosition(at);
        g->setScale(0.6f);
        panel->addChild(g, 10);
        g->runAction(Sequence::create({Spawn::create({ScaleTo::create(9 * kUnit, 1), RotateBy::create(9 * kUnit, 120)}),
                                       Spawn::create({ScaleTo::create(13 * kUnit, 0.01f), RotateBy::create(13 * kUnit, 360)}),
                                       RemoveSelf::create()}));
    });
    // In frames: 12 shrinking, 1 fading, then the glow starts at 13. After 5 of waiting and 1
    // fading in, the ring grows for 4 and 10 more and is gone at frame 33, about 1.4 s. The glow
    // lasts 22 frames, to frame 35.
    ring->runAction(Sequence::create({Spawn::create({ScaleTo::create(0.5f, 0.36f), RotateBy::create(0.5f, 360)}),
                                      FadeOut::create(kUnit), glow, DelayTime::create(5 * kUnit), FadeIn::create(kUnit),
                                      Spawn::create({ScaleTo::create(4 * kUnit, 0.5f), RotateBy::create(4 * kUnit, 90)}),
                                      Spawn::create({ScaleTo::create(10 * kUnit, 1), FadeOut::create(10 * kUnit)}),
                                      RemoveSelf::create()}));

    auto streaks = Sprite::create("effect_changjing_qiehuan_xian_01.png");
    streaks->setPosition(at);
    panel_->addChild(streaks, 10);
    streaks->runAction(Sequence::create({Animate::create(ZUVOCreateAnimationByNumAndStr(7, "effect_changjing_qiehuan_xian_%02d.png", 2 * kUnit)),
                                         FadeOut::create(kUnit), RemoveSelf::create()}));
}

void FightScenery::endFightAnimation()
{
    if (!panel_)
        return;
    // The white layer is made at the first end and used again afterwards. Hide leaves it
    // invisible, so it has to be shown before the next blink.
    if (!m_layer) {
        m_layer = LayerColor::create(Color4B(255, 255, 255, 255));
        panel_->addChild(m_layer, 0);
    }
    m_layer->setVisible(true);
    m_layer->runAction(Sequence::create({Blink::create(0.1f, 1), Hide::create()}));
    setAnimation();
}

// Queues one shake of both layers, starting delay + 0.5 s from now: a delay of 1.6 starts it at
// 2.1 s. The layers are first put back to their resting places.
void FightScenery::setshake(float delay)
{
    if (!panel_)
        return;
    top_lay->setPosition(topStart_);
    fight_lay->setPosition(fightStart_);
    // Without a stopShake_ function nothing is ever cut. When it says stop, queued shakes are
    // dropped along with the running one and no new one is queued.
    const bool cut = stopShake_ && stopShake_();
    for (auto [lay, start] : {std::pair{top_lay, topStart_}, std::pair{fight_lay, fightStart_}}) {
        if (cut) {
            lay->stopAllActions();
            lay->setPosition(start);
            continue;
        }
        Node* node = lay.get();
        const float s = 1.f / 36;
        // The moves start only when the delay has run out and no queued
        // fight cut the running one short meanwhile.
        auto moves = CallFunc::create([this, node, start = start, s] {
            if (stopShake_ && stopShake_()) {
                // Earlier shakes still moving would leave the layer off its place.
                node->stopAllActions();
                node->setPosition(start);
                return;
            }
            std::vector<Ptr<FiniteTimeAction>> seq;
            // The directions add up to 0, so the layer ends where it began: its offsets run -10,
            // 0, 10, 0, -10, 0, -10, 0. Eight moves of 1/36 s take about 0.22 s. A changed list
            // has to keep the sum at 0.
            for (int dir : {-1, 1, 1, -1, -1, 1, -1, 1})
                seq.push_back(MoveBy::create(s, Vec2(0, 10.f * dir)));
            node->runAction(Sequence::create(seq));
        });
        lay->runAction(Sequence::create({DelayTime::create(delay + 0.5f), moves}));
    }
}

void FightScenery::updateGuideBg()
{
    if (!panel_)
        return;
    // Changes the picture only; the ground, the trees and the running animations go on as they
    // are.
    showBackground(hourScene(hour()).background);
    // The bonfire stays out until the guide's first step is done.
    ZUVOService<CampService>().setBonfireVisible(ZUVOService<GuideService>().guideStep() != 0);
}
