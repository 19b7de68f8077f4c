// The war screen's bars, flying texts, cities, result and volleys.
#include "Layer/GuildWarLayer/TeamFight.h"

#include <cmath>
#include <random>

#include "Layer/GuildWarLayer/CvcReward.h"
#include "Layer/GuildWarLayer/GuildWarClock.h"
#include "Layer/GuildWarLayer/WarPopup.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOGuideControl.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Random.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using nlohmann::json;
using sociaty::lang;

namespace {

// Both ends are included, and lo must not exceed hi.
int randomIn(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine::rng()); }

// Makes a sprite that repeats its frames until its actions are stopped or it is removed. The
// format receives the frame number, counted from first.
engine::Ptr<engine::Sprite> frameLoop(const char* format, int count, float delay, int first = 1)
{
    auto sprite = engine::Sprite::create();
    auto animation = ZUVOCreateAnimationByNumAndStrCache(count, format, delay, first);
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    return sprite;
}

} // namespace

// Sets both cities of a road to their strength at s seconds left. It is called with the countdown
// for the road being fought, and with 0 from setCity for roads already over.
void TeamFight::setTeamHp(int road, int s)
{
    // Only while a road is fought: after the war the bars keep their values.
    if (road < 1 || road > 3 || m_type < 1 || m_type > 3)
        return;
    bool flameGone = false;
    for (bool own : {true, false}) {
        City& c = (own ? left_ : right_)[road - 1];
        // Unknown cities have no strength to show, and an Hp of 0 would make the division below
        // fail.
        if (!c.known || c.Hp <= 0)
            continue;
        // With Hp 6, EndHp 2 and 60 seconds left this is 481 / 720, or 66.8 percent, and the bar
        // shows 66.
        const float percent = static_cast<float>(strengthAt(c, s)) / static_cast<float>(c.Hp * kUnit) * 100.f;
        if (auto bar = std::dynamic_pointer_cast<ui::LoadingBar>(c.widget->getChildByName("hp")))
            bar->setPercent(std::floor(percent));
        auto flame = c.widget->getChildByName("flame");
        // The limit is 1 and not 0 because the countdown of a slot ends at 1. The flame is removed
        // here and not made again, so later calls with s at 0 find none and do not repeat the
        // flying text.
        if (percent <= 1 || s <= 1) {
            if (flame) {
                flame->removeFromParent();
                flameGone = true;
            }
            continue;
        }
        if (!flame) {
            flame = frameLoop("effect_gonghui_daiji_huo_%02d.png", 8, 0.125f);
            const auto size = c.widget->getContentSize();
            flame->setPosition({size.width / 2, size.height * 3 / 4});
            flame->setName("flame");
            c.widget->addChild(flame, 99);
        }
        // The flame grows as the city weakens: half size above 80 percent, then 1, 1.5 and finally
        // 2 at 30 percent or less.
        flame->setScale(percent > 80 ? 0.5f : percent > 50 ? 1.f : percent > 30 ? 1.5f : 2.f);
    }
    // The text waits until both cities are handled, so a road whose two flames go out in the same
    // step announces its outcome once.
    if (flameGone)
        setTextFly(road);
}

void TeamFight::setTextFly(int road)
{
    const int result = outcome(road);
    if (result != 1 && result != 3)
        return;
    for (bool own : {true, false}) {
        City& c = (own ? left_ : right_)[road - 1];
        // With result 3 the own side has won. With result 1 both comparisons turn round, so the
        // enemy side counts as the winner.
        const bool won = (result == 3) == own;
        if (!won)
            if (auto bar = c.widget->getChildByName("hp"))
                bar->setVisible(false);
        auto text = engine::Sprite::create(won ? "text_huizhan_win.png" : "text_huizhan_loss.png");
        const auto size = c.widget->getContentSize();
        text->setPosition({size.width / 2, size.height});
        text->setOpacity(0);
        text->setScale(1.5f);
        c.widget->addChild(text, 99);
        // The text fades in, stands and fades out for a second each, then removes itself, so
        // nobody has to keep track of it.
        text->runAction(engine::Sequence::create({engine::FadeIn::create(1), engine::DelayTime::create(1),
                                                  engine::FadeOut::create(1), engine::RemoveSelf::create()}));
    }
}

// Repaints the roads that are over, on every tick of the war hours, so a screen opened in the
// middle of the war also shows the earlier outcomes.
void TeamFight::setCity(bool withOutcome)
{
    if (m_facedata.is_null())
        return;
    // The road being fought is left out: phase 1 has no finished road, phase 3 has two, and phase
    // 4 has all three.
    const int finished = m_type == 4 ? 3 : m_type - 1;
    int won = 0;
    for (int road = 1; road <= finished; ++road) {
        setTeamHp(road, 0);
        auto own = std::dynamic_pointer_cast<ui::ImageView>(left_[road - 1].widget);
        auto enemy = std::dynamic_pointer_cast<ui::ImageView>(right_[road - 1].widget);
        const int result = outcome(road);
        // The losing city takes the picture ending in _2: the own one for result 1, the enemy's
        // for result 3. Other results leave both with the plain picture.
        if (own)
            own->loadTexture(result == 1 ? "icon_gonghuizhan_red_2.png" : "icon_gonghuizhan_red.png");
        if (enemy)
            enemy->loadTexture(result == 3 ? "icon_gonghuizhan_blue_2.png" : "icon_gonghuizhan_blue.png");
        if (result == 3)
            ++won;
    }
    // Two of the three roads won make a victory. Anything less, including roads with neither
    // result 1 nor 3, shows the defeat popup.
    if (withOutcome && m_type == 4)
        showWinOrLose(won >= 2);
}

void TeamFight::showWinOrLose(bool won)
{
    // Only one popup stands at a time, and result_ always refers to the latest.
    if (result_)
        result_->removeFromParent();
    auto layer = ui::Layout::create();
    layer->setContentSize({640, 700});
    layer->setBackGroundColor({0, 0, 0}, 176);
    layer->setTouchEnabled(true);
    layer->setName("WinOrLose");
    // The shade is drawn 700 high, but the popup swallows every touch on
    // the screen, above the shade too.
    auto guard = ui::Layout::create();
    guard->setContentSize({640, 1136});
    guard->setTouchEnabled(true);
    guard->setName("guard");
    layer->addChild(guard, -1);
    result_ = layer;
    resultWon_ = won;
    addChild(layer, kResultZ);
    const engine::Vec2 centre{320, 350};
    auto frame = engine::Sprite::create("effect_zhangdou_shengli_dikuang.png");
    frame->setPosition(centre);
    // The words are a child of the frame. Without cascading, a defeat can hide the frame with
    // opacity 0 and still show the words, which keep following the frame's scaling.
    frame->setCascadeOpacityEnabled(false);
    if (!won)
        frame->setOpacity(0);
    layer->addChild(frame);
    auto words = engine::Sprite::create(won ? "effect_zhangdou_shengli_zi.png" : "icon_shibai.png");
    words->setPosition({frame->getContentSize().width / 2, 130});
    frame->addChild(words);
    frame->setScale(0.4f);
    // The callback below belongs to an action inside this popup, so it holds the popup weakly and
    // does not keep it alive.
    std::weak_ptr<engine::Node> weakLayer = layer;
    // The frame springs from 0.4 to 1.2, back to 0.9 and settles at 1 within 0.4 seconds. The ok
    // button is added only after that, so the popup can't be closed while the frame is still
    // moving.
    frame->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.f),
         engine::CallFunc::create([this, weakLayer, won, centre] {
             auto host = weakLayer.lock();
             if (!host)
                 return;
             auto ok = ui::Button::create("btn_blue_01.png", "btn_blue_02.png");
             ok->setTitleText(lang("ID1001"));
             ok->setTitleFontSize(28);
             ok->setTitleFontName("STXINWEI.TTF");
             ok->setPosition({centre.x, centre.y - 150});
             ok->setName("ok");
             ok->setTouchEnabled(true);
             auto self = weakSelf<TeamFight>();
             zuvo_ui::onRelease(ok, [self] {
                 if (auto s = self.lock(); s && s->result_) {
                     s->result_->removeFromParent();
                     // Clearing the pointer is what makes resultShown report that no popup is
                     // open.
                     s->result_ = nullptr;
                 }
             });
             host->addChild(ok);
             if (!won)
                 return;
             for (int i = 0; i < 14; ++i) {
                 auto star = engine::Sprite::create("effect_zhangdou_shengli_xingxing_02.png");
                 // Each star keeps at least 20 sideways and 40 up or down from a point just above
                 // the centre, on a random side, which leaves the middle of the words free.
                 const int dx = randomIn(20, 120) * (randomIn(0, 1) ? 1 : -1);
                 const int dy = randomIn(40, 100) * (randomIn(0, 1) ? 1 : -1);
                 star->setPosition({centre.x + dx, centre.y + 20 + dy});
                 const float small = randomIn(1, 4) / 10.f, large = randomIn(5, 10) / 10.f;
                 // Small is at most 0.4 and large at least 0.5, so the time stays positive. It
                 // grows with the difference: from 0.1 to 1.0 takes 0.45 seconds, from 0.4 to 0.5
                 // only 0.05.
                 const float half = (large - small) / 2;
                 star->setScale(small);
                 star->runAction(engine::RepeatForever::create(engine::Sequence::create(
                     {engine::ScaleTo::create(half, large), engine::ScaleTo::create(half, small)})));
                 host->addChild(star);
             }
         })}));
}

std::optional<bool> TeamFight::resultShown() const
{
    if (!result_)
        return std::nullopt;
    return resultWon_;
}

// Called on every tick. Outside the road fights, or without logs, it empties the volley layer
// along with the ends still scheduled on it. During a fight it starts one volley and sets isPlay,
// after which endVolley keeps the firing going until tick clears the flag at the next phase.
void TeamFight::setPlayAnimation()
{
    if (m_type == 0 || m_type == 4 || !is_fightface) {
        animation_->stopAllActions();
        animation_->removeAllChildren();
    }
    if (m_type < 1 || m_type > 3 || isPlay)
        return;
    isPlay = true;
    for (const auto& [name, shown] : {std::pair{"Image_juli", false}, {"Image_state", true}, {"Image_lu", true}})
        if (auto node = ui::findByName<ui::Widget>(panel_, name))
            node->setVisible(shown);
    playAnimation(m_type);
}

// Fires one volley of three arrows and three fireballs from one city of the road to the other.
// m_index gives the side: odd volleys come from the own city, even ones from the enemy's, so two
// calls in a row let both sides fire.
void TeamFight::playAnimation(int road)
{
    ++m_index;
    const engine::Vec2 a = left_[road - 1].widget->getPosition();
    const engine::Vec2 b = right_[road - 1].widget->getPosition();
    // The distances are absolute and g supplies the direction. The flight therefore meets its
    // target when the enemy city lies to the right of the own one and not at a smaller y.
    const float dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
    // The base angle is the cosine of the slope taken as radians.
    const float theta = dx > 0 ? std::cos(dy / dx) * 180.f / static_cast<float>(M_PI) : 0.f;
    // The flight time follows the horizontal distance at 230 units a second, so 460 units take 2
    // seconds.
    const float T = dx / 230.f;
    const bool fromOwn = m_index % 2 == 1;
    const engine::Vec2 start = fromOwn ? a : b;
    const float g = fromOwn ? 1.f : -1.f;
    const float rotation = fromOwn ? theta - 30 : theta + 250;
    const float w = fromOwn ? theta + 30 : -60;
    auto offset = [](int k) -> engine::Vec2 {
        switch (k) {
        case 1: return {static_cast<float>(randomIn(10, 25)), static_cast<float>(randomIn(5, 10))};
        case 2: return {static_cast<float>(-randomIn(5, 15)), static_cast<float>(randomIn(5, 10) - 8)};
        default: return {static_cast<float>(-randomIn(30, 55)), static_cast<float>(randomIn(5, 10))};
        }
    };
    auto weak = weakSelf<TeamFight>();
    for (int k = 1; k <= 3; ++k) {
        // The enemy's shots use the three offsets in reverse order: k 1, 2 and 3 take shapes 3, 2
        // and 1.
        const int shape = fromOwn ? k : 4 - k;
        const engine::Vec2 from = start + offset(shape);
        // The arrow and the fireball of one k share this whole-second delay, so the fireball
        // follows its own arrow.
        const int R = randomIn(0, 3);
        // Each call builds new actions, so the arrow and the fireball don't share one. The two
        // halves add up to g * dx across and g * dy upwards, since the 75 gained in the first half
        // is taken back in the second, which bends the path into an arc. The turn adds up to 1.6 *
        // w.
        auto path = [&]() -> engine::Ptr<engine::FiniteTimeAction> {
            return engine::Sequence::create(
                {engine::Spawn::create({engine::MoveBy::create(T / 2, {0.4f * g * dx, 75}),
                                        engine::RotateBy::create(T / 2, 0.6f * w)}),
                 engine::Spawn::create({engine::MoveBy::create(T / 2, {0.6f * g * dx, g * dy - 75}),
                                        engine::RotateBy::create(T / 2, w)})});
        };
        for (bool arrow : {true, false}) {
            auto sprite = arrow ? frameLoop("jian_00%02d.png", 2, 0.125f) : frameLoop("effect_huoqiu_%02d.png", 4, 1.f / 24);
            // The negative scale turns the fireball's picture round for the flight. The landing
            // takes the absolute value to set the flame upright again.
            sprite->setScale(arrow ? 0.8f : -0.8f);
            sprite->setRotation(rotation);
            sprite->setPosition(from);
            sprite->setOpacity(0);
            animation_->addChild(sprite, 5);
            // With R 2 and k 1 the arrow leaves after 2.04 seconds and the fireball after 2.5. For
            // k 3 the extra delays are 0.125 and 0.83 seconds.
            const float delay = arrow ? R + k / 24.f : R + (6.f + 3.f * k) / 18.f;
            std::weak_ptr<engine::Node> weakSprite = sprite;
            // On landing the sprite itself becomes the smoke of an arrow or the fire of a
            // fireball. The sprite is held weakly because this callback sits in the sprite's own
            // action.
            auto land = engine::CallFunc::create([weak, weakSprite, arrow] {
                auto self = weak.lock();
                auto s = weakSprite.lock();
                if (!self || !s)
                    return;
                // The flight's frame loop must stop first, or it would go on changing pictures
                // against the loop started below.
                s->stopAllActions();
                s->setRotation(0);
                s->setScale(std::fabs(s->getScaleX()));
                s->setPosition(s->getPosition() + engine::Vec2{0, 15});
                const char* format = arrow ? "effect_gonghui_daiji_yan_%02d.png" : "effect_gonghui_daiji_huo_%02d.png";
                s->runAction(engine::RepeatForever::create(
                    engine::Animate::create(ZUVOCreateAnimationByNumAndStrCache(8, format, 0.125f))));
                s->runAction(engine::Sequence::create(
                    {engine::DelayTime::create(arrow ? 3.f : 2.f), engine::RemoveSelf::create()}));
                // The end is scheduled on the layer because the sprite removes itself after 2
                // seconds, which would take a 3 second wait of its own with it. Each of the three
                // fireballs schedules one.
                if (!arrow)
                    self->animation_->runAction(engine::Sequence::create(
                        {engine::DelayTime::create(3), engine::CallFunc::create([weak] {
                             if (auto me = weak.lock())
                                 me->endVolley();
                         })}));
            });
            sprite->runAction(engine::Sequence::create({engine::DelayTime::create(delay),
                                                        engine::FadeIn::create(arrow ? 1.f / 24 : 5.f / 24), path(),
                                                        land}));
        }
    }
}

void TeamFight::endVolley()
{
    // The first end due clears the layer, and with it the other pending ends.
    animation_->stopAllActions();
    animation_->removeAllChildren();
    // Outside the war hours the flag is released so that a later road can start its first volley.
    // In phase 4 nothing more is fired.
    if (m_type == 0) {
        isPlay = false;
        return;
    }
    if (m_type >= 1 && m_type <= 3) {
        // Two calls flip m_index twice, so from the second round on both cities fire at the same
        // time, while the opening volley of a road comes from one side.
        playAnimation(m_type);
        playAnimation(m_type);
    }
}
