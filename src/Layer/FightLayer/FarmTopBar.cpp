/*
 * Finds the bar's labels, plates and buttons by tag, writes the counts and plays the animation of
 * food gained. playGain() starts two stars, the lower one leads on to burst(), and burst() calls
 * landed while the food label swells. Both of these steps come well after the call, so each locks
 * farm_ first and does nothing if the farm is gone.
 */
#include "Layer/FightLayer/FarmTopBar.h"

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/BattleFarmParts.h"
#include "Layer/MainScreen.h"
#include "Layer/Shared/PanelParts.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/ZUVOEffects.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/Text.h"
#include "ui/Widget.h"

using engine::Ptr;
using engine::Vec2;
using nlohmann::json;
using namespace farm::parts;

FarmTopBar::FarmTopBar(const Ptr<ui::Widget>& top, engine::WeakPtr<engine::Node> farm, std::function<void()> buyFood)
    : top_(top), farm_(std::move(farm))
{
    for (int n = 1; n <= 4; ++n) {
        counts_[n - 1] = camp::childAt<ui::Text>(top_, n);
        // Tags 1 to 4 are the counts, 5 the food count, 6 the food icon's plate and 7 to 10 the
        // plates of buildings 1 to 4.
        iconPlates_[n - 1] = camp::childAt<ui::Widget>(top_, 6 + n);
    }
    foodLabel_ = camp::childAt<ui::Text>(top_, 5);
    auto help = button(11);
    ZUVOService<HelpService>().addHelpButtonEffect(kHelpIndex, help.get());
    zuvo_ui::onRelease(help, [button = help.get()] {
        ZUVOService<HelpService>().setHelpStatus(kHelpIndex, button);
        // Without a row for this help text the help layer is opened with an empty array.
        const auto* rows = configures::designRow("cfg_help", "HID33");
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(lang("ID8070"), rows ? json(rows->lines()) : json::array());
    }, {.feedback = false});
    zuvo_ui::onRelease(button(12), std::move(buyFood), {.feedback = false});
    for (int tag = 6; tag <= 10; ++tag) {
        auto plate = button(tag);
        // With cascading off, an opacity of 0 hides the plate itself but leaves the icon on it
        // visible.
        plate->setCascadeOpacityEnabled(false);
        plate->setOpacity(0);
    }
}

Ptr<ui::Widget> FarmTopBar::button(int tag) const { return camp::childAt<ui::Widget>(top_, tag); }

void FarmTopBar::showCount(int n, int64_t value) { setText(counts_[n - 1], value); }

void FarmTopBar::showFood(int64_t food) { setText(foodLabel_, food); }

void FarmTopBar::pulseIcon(int n)
{
    if (auto icon = iconPlates_[n - 1]->getChildByTag(kIconTag))
        icon->runAction(
            engine::Sequence::create({engine::ScaleTo::create(1.f / 24, 1.1f), engine::ScaleTo::create(1.f / 24, 1)}));
}

void FarmTopBar::playGain(int64_t gain, std::function<void()> landed)
{
    auto plate = button(6);
    auto icon = plate->getChildByTag(kIconTag);
    // Without an icon there is no point to gather at, so nothing plays and landed is not called.
    if (!icon)
        return;
    const Vec2 centre = icon->getPosition();
    engine::Ptr<engine::Sprite> lower;
    for (int k = 0; k < 2; ++k) {
        auto star = engine::Sprite::create("effect_xingxing_0001.png");
        star->setPosition(centre.x + 220, centre.y + (k == 0 ? 30 : -30));
        star->setFlippedY(k == 1);
        plate->addChild(star, 3);
        auto play = engine::Animate::create(ZUVOCreateAnimationByNumAndStr(32, "effect_xingxing_00%02d.png", 0.06f, 2));
        if (k == 0) {
            star->runAction(engine::Sequence::create({play, engine::RemoveSelf::create()}));
            continue;
        }
        // The tag lets the later step stop this one animation; stopping all actions would also end
        // the sequence that step belongs to.
        play->setTag(kStarPlayTag);
        star->runAction(play);
        lower = star;
    }
    lower->runAction(engine::Sequence::create(
        {engine::DelayTime::create(25.f / 24), engine::CallFunc::create([star = lower.get(), centre] {
             star->stopActionByTag(kStarPlayTag);
             star->setPosition(centre);
         }),
         engine::Animate::create(ZUVOCreateAnimationByNumAndStr(14, "effect_huiju_00%02d.png", 0.06f)),
         engine::CallFunc::create([farm = farm_, this, gain, landed = std::move(landed)] {
             if (farm.lock())
                 burst(gain, landed);
         }),
         engine::RemoveSelf::create()}));
}

void FarmTopBar::burst(int64_t gain, const std::function<void()>& landed)
{
    auto plate = button(6);
    auto flash = engine::Sprite::create("guang0001.png");
    flash->setPosition(42, 42);
    plate->addChild(flash, 3);
    flash->runAction(engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(3, "guang000%d.png", 1.f / 24)),
         engine::RemoveSelf::create()}));
    auto icon = plate->getChildByTag(kIconTag);
    if (icon) {
        // Puts the icon just below the flash and the gain text, which both sit at 3.
        icon->setLocalZOrder(2);
        icon->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(1.f / 12, 1.3f), engine::ScaleTo::create(1.f / 8, 1)}));
    }
    auto plus = ui::Text::create("+" + std::to_string(gain), "STXINWEI.TTF", 36);
    plus->setColor({0, 255, 0});
    plus->setPosition({120, 40});
    plate->addChild(plus, 3);
    // The text climbs 15 px in 0.25 s, then 30 more while it fades over 0.5 s, so it is gone after
    // 0.75 s.
    plus->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.25f, {0, 15}),
         engine::Spawn::create({engine::FadeOut::create(0.5f), engine::MoveBy::create(0.5f, {0, 30})}),
         engine::RemoveSelf::create()}));
    // landed runs 1/12 + 1/12 s, about 0.17 s, into the burst, between swelling and shrinking, so
    // a total it writes appears at full size. It must hold a function, since it is called
    // unchecked.
    foodLabel_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.f / 12), engine::ScaleTo::create(1.f / 12, 1.3f),
         engine::CallFunc::create([farm = farm_, landed] {
             if (farm.lock())
                 landed();
         }),
         engine::ScaleTo::create(1.f / 8, 1)}));
}
