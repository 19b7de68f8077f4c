// One frame of a busy screen: 5,000 nodes, 1,000 of them running actions, a
// few hundred schedules; and one touch through the same tree.
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// Includes the scene itself, which is why the building loop stops at kNodes - 1.
constexpr int kNodes = 5000;
constexpr int kActions = 1000;

// The actions and schedules keep a reference to ticks, so the caller's counter must live as long
// as they can run.
Ptr<Scene> buildTree(int& ticks)
{
    Director::reset();
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    int made = 0;
    int acting = 0;
    // 50 panels of 99 cells: 5,000 nodes with the scene's direct children.
    while (made < kNodes - 1) {
        auto panel = Layer::create();
        // Panels start at 0, 100, 200 and so on, which gives the z orders 0, 2, 4, 6, 1, 3, 5 in
        // turn: siblings are not added in drawing order.
        scene->addChild(panel, made % 7);
        ++made;
        // A full panel adds 100 nodes. The fiftieth starts at 4,900 and gets only 98 cells, which
        // makes 4,999 and, with the scene, 5,000.
        for (int i = 0; i < 99 && made < kNodes - 1; ++i, ++made) {
            auto cell = Node::create();
            cell->setContentSize({60, 60});
            // Ten columns at a step of 64, so cells of 60 never overlap: cell 37 sits at (448,
            // 192).
            cell->setPosition(static_cast<float>(i % 10) * 64, static_cast<float>(i / 10) * 64);
            panel->addChild(cell, i % 3);
            if (acting < kActions && made % 5 == 0) {
                ++acting;
                switch (acting % 4) {
                case 0:
                    // The second move undoes the first, so the cell does not drift however many
                    // frames are run.
                    cell->runAction(RepeatForever::create(Sequence::create({MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0})})));
                    break;
                case 1:
                    cell->runAction(RepeatForever::create(RotateBy::create(2, 360)));
                    break;
                case 2:
                    cell->runAction(RepeatForever::create(Sequence::create({FadeOut::create(0.3f), FadeIn::create(0.3f)})));
                    break;
                default:
                    cell->runAction(RepeatForever::create(
                        Sequence::create({DelayTime::create(1), CallFunc::create([&ticks] { ++ticks; })})));
                    break;
                }
            }
            // True for four cells of each panel, 200 in all. As 20 is a multiple of 5, these cells
            // run an action too.
            if (made % 20 == 0)
                cell->schedule([&ticks](float) { ++ticks; }, 1.0f, "clock");
        }
    }
    return scene;
}

void BM_FrameOf5000NodesWith1000Actions(benchmark::State& state)
{
    int ticks = 0;
    auto scene = buildTree(ticks);
    for (auto _ : state)
        Director::instance().drawFrame();
    benchmark::DoNotOptimize(ticks);
    state.counters["actions"] = static_cast<double>(kActions);
    // Done while ticks is still alive, because the callbacks refer to it.
    Director::reset();
}
BENCHMARK(BM_FrameOf5000NodesWith1000Actions)->Unit(benchmark::kMicrosecond);

void BM_TouchThrough5000Nodes(benchmark::State& state)
{
    int ticks = 0;
    auto scene = buildTree(ticks);
    // A listener on every tenth node, so sorting by drawing order has work.
    auto& events = Director::instance().eventDispatcher();
    int index = 0;
    for (const auto& panel : scene->children()) {
        for (const auto& cell : panel->children()) {
            // The index counts cells across panels, not the panels themselves: 4,949 cells give
            // 494 listeners.
            if (++index % 10)
                continue;
            auto l = EventListenerTouchOneByOne::create();
            // Declines the touch, so no listener claims it.
            l->onTouchBegan = [](Touch&, Event&) { return false; };
            events.addTouchListener(l, cell.get());
        }
    }
    for (auto _ : state) {
        // Each pass sends a whole touch at the middle of the design size, so the time covers both
        // phases and no touch stays open.
        events.dispatchTouch(TouchPhase::Began, {320, 568});
        events.dispatchTouch(TouchPhase::Ended, {320, 568});
    }
    Director::reset();
}
BENCHMARK(BM_TouchThrough5000Nodes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
