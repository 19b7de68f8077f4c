/*
 * Animates the ornaments around a general's portrait. startDecoration sets the ring turning and
 * records where each star rests, then hopSparkle gives that star an endless hop around the
 * recorded spot. qualityDecoration dresses the same ring and stars for a quality from 1 to 4 and
 * rebuilds the emblems. All three find their nodes by name under portrait_, so the portrait's
 * layout must be in place first.
 */
#include "Layer/EquipmentLayer/HeroMainLayer.h"

#include <algorithm>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/EquipmentLayer/HeroRules.h"
#include "Layer/EquipmentLayer/HeroScreenParts.h"
#include "Layer/EquipmentLayer/JiBanXinxi.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOAttributePanel.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Random.h"
#include "engine/resource/Animation.h"
#include "engine/scene/Sprite.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "Singleton/Reply.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;
using namespace hero::parts;

// ---------------------------------------------------------------- decoration

void HeroMainLayer::startDecoration()
{
    if (!portrait_)
        return;
    // A quarter turn every 2 seconds, so a full turn takes 8.
    if (auto ring = named(portrait_, "img_Animal"))
        ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 90)));
    for (int i = 0; i < maxstar && i < 6; ++i) {
        auto star = named(portrait_, "star_" + std::to_string(i + 1));
        if (!star)
            continue;
        // The resting x must be stored before the hop starts, since the hop moves the star and
        // returns to a spot measured from this value.
        sparkleX_[static_cast<size_t>(i)] = star->getPositionX();
        hopSparkle(i);
    }
}

void HeroMainLayer::hopSparkle(int index)
{
    auto star = named(portrait_, "star_" + std::to_string(index + 1));
    if (!star)
        return;
    using namespace engine;
    // Stars 0 to 2 lean right on the first half of the hop and 3 to 5 lean left; the second half
    // leans back, so the sideways moves cancel out.
    const float side = index < 3 ? 10.f : -10.f;
    const float step = 1.f / 8;
    // Four steps of 1/8 second fill the same half second as the MoveBy they run beside; wobble is
    // timed alike.
    auto squash = [step] {
        return Sequence::create({ScaleTo::create(step, 0.8f, 1), ScaleTo::create(step, 0.3f, 1),
                                 ScaleTo::create(step, 0.8f, 1), ScaleTo::create(step, 0.3f, 1)});
    };
    auto wobble = [step] {
        return Sequence::create({RotateTo::create(step, 10), RotateTo::create(step, -10), RotateTo::create(step, 10),
                                 RotateTo::create(step, -10)});
    };
    auto first = Spawn::create({MoveBy::create(0.5f, {side, 50}), squash(), wobble()});
    // The star stays opaque for a quarter second, then fades out by the time the move ends, which
    // hides the jump back to the start.
    auto second = Spawn::create({MoveBy::create(0.5f, {-side, 50}), squash(), wobble(),
                                 Sequence::create({DelayTime::create(0.25f), FadeOut::create(0.25f)})});
    // The star runs the action that holds this callback, so a strong pointer would be a cycle
    // keeping the star alive.
    engine::WeakPtr<engine::Node> weakStar = star;
    const float x = sparkleX_[static_cast<size_t>(index)];
    auto back = CallFunc::create([weakStar, x] {
        if (auto s = weakStar.lock()) {
            // The two moves raised the star by 50 each, and taking off 100 restores its height.
            // The random offset is added to the stored x, not the present one, so the star never
            // drifts away over many hops.
            s->setPosition(x + static_cast<float>(randomInt(-24, 25)), s->getPositionY() - 100);
            s->setOpacity(255);
        }
    });
    star->runAction(RepeatForever::create(Sequence::create({first, second, back})));
}

void HeroMainLayer::qualityDecoration(int quality)
{
    auto ring = named(portrait_, "img_Animal");
    auto emblems = named(portrait_, "Panel_donghua");
    // Emblems of an earlier call are removed first, even for a quality outside 1 to 4, which
    // leaves the portrait without ring, stars or emblems.
    if (emblems)
        emblems->removeAllChildren();
    const bool show = quality >= 1 && quality <= 4;
    if (ring)
        ring->setVisible(show);
    for (int i = 1; i <= 6; ++i)
        if (auto star = named(portrait_, "star_" + std::to_string(i)))
            star->setVisible(show);
    // Past this point quality is 1 to 4, which the quality - 1 lookups below rely on.
    if (!show || !emblems)
        return;
    // The three tables run in quality order: quality 3 takes entry 2 of each, here {239, 232,
    // 255}.
    static const engine::Color3B rings[] = {{204, 255, 102}, {102, 255, 255}, {239, 232, 255}, {255, 255, 153}};
    static const char* sparkles[] = {"effect_renwu_xiaoguo_xingxing_lv.png", "effect_renwu_xiaoguo_xingxing_lan.png",
                                     "effect_renwu_xiaoguo_xingxing_zi.png", "effect_renwu_xiaoguo_xingxing_huang.png"};
    static const char* rotating[] = {"effect_zi_taiji_zhen.png", "effect_zi_taiji_jue.png", "effect_zi_taiji_ji.png",
                                     "effect_zi_taiji_wuji.png"};
    if (ring)
        ring->setColor(rings[quality - 1]);
    for (int i = 1; i <= 6; ++i)
        if (auto star = std::dynamic_pointer_cast<ui::ImageView>(named(portrait_, "star_" + std::to_string(i))))
            star->loadTexture(sparkles[quality - 1]);
    auto marker = named(portrait_, "wujiang_quality");
    // Emblems sit where the layout's quality marker is, or at a fixed point if it has none.
    const engine::Vec2 at = marker ? marker->getPosition() : vec(320, 760);
    using namespace engine;
    auto turning = Sprite::create(rotating[quality - 1]);
    turning->setPosition(at);
    // The half turn and the shrink and regrow both last 5/6 second (5/12 + 5/12), so each repeat
    // begins at full size.
    turning->runAction(RepeatForever::create(Spawn::create(
        {RotateBy::create(5.f / 6, 180),
         Sequence::create({ScaleTo::create(5.f / 12, 0.8f), ScaleTo::create(5.f / 12, 1.f)})})));
    emblems->addChild(turning);
    auto add = [&](Ptr<Node> node) {
        node->setPosition(at);
        emblems->addChild(node);
    };
    // Higher qualities stack more pieces on the same point: one for 1 and 2, two for 3 and three
    // for 4, besides the turning sprite.
    switch (quality) {
    case 1: add(Sprite::create("effect_zi_zhen.png")); break;
    case 2: add(loop(6, "effect_zi_jue_%02d.png", 1.f / 24)); break;
    case 3:
        add(loop(6, "effect_zi_ji_%02d.png", 1.f / 24));
        add(loop(9, "effect_zi_ji_xingxing_%02d.png", 1.f / 24));
        break;
    case 4:
        add(Sprite::create("effect_zi_wushuang.png"));
        add(loop(12, "effect_zi_wushuang_guangdian_%02d.png", 1.f / 24));
        add(loop(9, "effect_zi_wushuang_xingxing_%02d.png", 1.f / 24));
        break;
    default: break;
    }
}

