// The gifts' part of the screen registry: the gift pages container under
// the hub's gift tabs.
#include "Layer/GiftLayer/Activity_gift.h"
#include "Layer/ScreenRegistry.h"

void registerGiftFamily(ScreenRegistry& r)
{
    r.activityPage(ScreenRegistry::kGiftPages, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) {
        return Activity_gift::create();
    });
}
