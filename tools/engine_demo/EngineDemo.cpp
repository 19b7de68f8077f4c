// A headless run of the engine: builds a small screen, plays a few simulated
// seconds of actions, clocks, a custom event and a tap, and prints the tree.
// Usage: engine_demo [seconds]
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace engine;

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    Director& director = Director::instance();
    director.setAnimationInterval(0.025);
    director.setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedHeight);

    auto scene = Scene::create();
    auto root = Layer::create();
    scene->addChild(root, 0, int64_t{9999});
    root->addChild(LayerColor::create(Color4B(0, 0, 0, 178)), -1, std::string("MainBg"));

    auto clock = Label::createWithSystemFont("0", "STXINWEI.TTF", 30);
    clock->setPosition(320, 1100);
    root->addChild(clock, 5, int64_t{1001});

    auto hero = Sprite::create("role_wujiang1.png");
    hero->setPosition(100, 568);
    root->addChild(hero, 1, std::string("hero"));
    hero->runAction(Sequence::create({EaseSineInOut::create(MoveTo::create(1.0f, {540, 568})), FadeTo::create(0.5f, 128),
                                      CallFunc::create([] { std::printf("hero arrived\n"); })}));

    auto bar = ProgressTimer::create(Sprite::create("jindutiao.png"));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(320, 200);
    root->addChild(bar, 2, std::string("loading"));
    bar->runAction(ProgressTo::create(2.0f, 100));

    auto& events = director.eventDispatcher();
    events.addCustomListener(
        "refreshRole", [&](EventCustom&) { std::printf("refreshRole heard at %.3f s\n", director.elapsedTime()); }, root.get());
    int ticks = 0;
    root->schedule(
        [&](float) {
            clock->setString(std::to_string(++ticks));
            director.eventDispatcher().dispatchCustomEvent("refreshRole");
        },
        1.0f, "clock");

    auto button = LayerColor::create(Color4B(200, 40, 40, 255), 120, 60);
    button->setPosition(260, 400);
    root->addChild(button, 3, std::string("button"));
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [raw = button.get()](Touch& t, Event&) {
        const Size s = raw->getContentSize();
        return Rect(0, 0, s.width, s.height).contains(raw->convertToNodeSpace(t.getLocation()));
    };
    listener->onTouchEnded = [raw = button.get()](Touch&, Event&) {
        std::printf("button tapped\n");
        raw->runAction(Sequence::create({ScaleTo::create(1 / 6.0f, 0.94f), ScaleTo::create(1 / 6.0f, 1.0f)}));
    };
    events.addTouchListener(listener, button.get());

    director.runWithScene(scene);
    std::printf("-- start\n%s", test_support::dumpTree(*scene).c_str());
    director.advance(seconds / 2);
    const Vec2 centre = button->convertToWorldSpace({60, 30});
    events.dispatchTouch(TouchPhase::Began, centre);
    events.dispatchTouch(TouchPhase::Ended, centre);
    director.advance(seconds / 2);
    std::printf("-- after %.2f s (%ld frames)\n%s", director.elapsedTime(), director.totalFrames(),
                test_support::dumpTree(*scene).c_str());
    Director::reset();
    return 0;
}
