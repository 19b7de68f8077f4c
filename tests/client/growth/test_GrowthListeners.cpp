// The growth screens hear their refresh events while they are open and stop
// when they close, leaving the other listeners of the same events alone.
#include "GrowthTestEnv.h"

#include "Layer/EquipmentLayer/EquipmentDevour.h"
#include "Layer/EquipmentLayer/EquipmentInherit.h"
#include "Layer/EquipmentLayer/EquipmentInlay.h"
#include "Singleton/ZUVOEventNames.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

namespace {

using nlohmann::json;

class GrowthListenersTest : public GrowthServerTest {};

TEST_F(GrowthListenersTest, AClosedScreenTakesOnlyItsOwnListenerAway)
{
    auto& events = engine::Director::instance().eventDispatcher();
    const json piece = samplePiece(4, 3010, 1);
    own({piece});
    const struct {
        const char* event;
        std::function<engine::Ptr<engine::Node>()> open;
    } cases[] = {
        {"getItemid", [&] { return std::static_pointer_cast<engine::Node>(EquipmentInlay::create(iconFor(piece))); }},
        {ZUVOEvent::refreshInherit,
         [&] { return std::static_pointer_cast<engine::Node>(EquipmentInherit::create(iconFor(piece))); }},
        {ZUVOEvent::refreshDevour,
         [&] { return std::static_pointer_cast<engine::Node>(EquipmentDevour::create(iconFor(piece))); }},
    };
    for (const auto& c : cases) {
        int heard = 0;
        // The returned id is the handle for taking this listener away at the end of the round. It
        // stands for another subscriber of the same event.
        const int other = events.addCustomListener(c.event, [&](engine::EventCustom&) { ++heard; }, 1);
        // Taken after the test's own listener joined, so it is the count the dispatcher must
        // return to once the screen is closed.
        const size_t before = events.customListenerCount(c.event);
        auto screen = c.open();
        toolRoot->addChild(screen, 13);
        EXPECT_EQ(events.customListenerCount(c.event), before + 1) << c.event;
        // The local pointer still holds the screen here, so its listener has to go with the
        // removal from the parent and not with the destructor.
        screen->removeFromParent();
        EXPECT_EQ(events.customListenerCount(c.event), before) << c.event;
        events.dispatchCustomEvent(c.event, json::object());
        EXPECT_EQ(heard, 1) << c.event << ": the other listener still hears";
        // The lambda refers to heard, a local of this round, and must not stay in the dispatcher
        // after it.
        events.removeListener(other);
    }
}

} // namespace
