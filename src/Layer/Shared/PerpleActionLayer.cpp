/*
 * Fills a 640 x 1136 layer with soldiers that walk on endless action loops. Each soldier repeats a
 * short step and then a check that sends it back to its start once it is past its edge, so no
 * timer or shared state is needed.
 */
#include "Layer/Shared/PerpleActionLayer.h"

#include "Singleton/ZUVOEffects.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;

Ptr<PerpleActionLayer> PerpleActionLayer::create()
{
    auto layer = std::make_shared<PerpleActionLayer>();
    layer->setContentSize({640, 1136});
    layer->setPerpleAction({{3, 1}, {3, 2}});
    return layer;
}

engine::Vec2 PerpleActionLayer::start(int kind, int i)
{
    // Soldiers 1 to 3 start at x = 720, 800, 880 for kind 2 and at -80, -160, -240 for any other
    // kind, all off screen.
    return kind == 2 ? engine::Vec2{640.f + 80.f * i, 200} : engine::Vec2{-80.f * i, 200};
}

void PerpleActionLayer::setPerpleAction(const std::vector<Group>& groups)
{
    for (const auto& group : groups) {
        const int n = group.num;
        const bool left = group.pertype == 2;
        for (int i = 1; i <= n; ++i) {
            auto soldier = engine::Sprite::create("hongwalk_000.png");
            const engine::Vec2 from = start(group.pertype, i);
            soldier->setPosition(from);
            soldier->setFlippedX(!left);
            addChild(soldier);
            engine::WeakPtr<engine::Sprite> weak = soldier;
            // Past the far edge by the soldiers still behind it, so the group keeps its spacing.
            const float edge = left ? -80.f * (n - i + 1) : 640.f + 80.f * (n - i + 1);
            // In a group of three each soldier has 960 px from start to edge, as from -80 to 880
            // or from -240 to 720, so all wrap on the same step. The weak pointer avoids a cycle,
            // since the soldier owns this action.
            auto wrap = engine::CallFunc::create([weak, from, edge, left] {
                auto s = weak.lock();
                if (s && (left ? s->getPositionX() < edge : s->getPositionX() > edge))
                    s->setPosition(from);
            });
            auto walk = engine::Spawn::create(
                {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(7, "hongwalk_0%02d.png", 1.f / 24, 0)),
                 engine::MoveBy::create(kStepSeconds, {left ? -kStep : kStep, 0})});
            soldier->runAction(engine::RepeatForever::create(engine::Sequence::create({walk, wrap})));
        }
    }
}
