// The gifts' part of the screen registry: the gift pages container under
// the hub's gift tabs, and the pages of the gift and fund events.
#include "Layer/GiftLayer/Activity_2.h"
#include "Layer/GiftLayer/Activity_gift.h"
#include "Layer/GiftLayer/FundPages.h"
#include "Layer/GiftLayer/RechargePages.h"
#include "Layer/ScreenRegistry.h"

void registerGiftFamily(ScreenRegistry& r)
{
    r.activityPage(ScreenRegistry::kGiftPages, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) {
        return Activity_gift::create();
    });
    r.activityPage(3, [](const nlohmann::json& definition, const engine::Ptr<engine::Node>&) {
        return Activity_2::create(definition);
    });
    r.activityPage(33, [](const nlohmann::json&, const engine::Ptr<engine::Node>& tab) { return Activity_JiJin::create(tab); });
    r.activityPage(4, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) { return Activity_9::create(); });
    r.activityPage(8, [](const nlohmann::json& definition, const engine::Ptr<engine::Node>&) {
        return Activity_5::create(definition);
    });
    r.activityPage(12, [](const nlohmann::json& definition, const engine::Ptr<engine::Node>&) {
        return Activity_7::create(definition);
    });
    r.activityPage(26, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) { return Activity_11::create(); });
    r.activityPage(39, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) { return Activity_Lei::create(); });
    r.activityPage(35, [](const nlohmann::json&, const engine::Ptr<engine::Node>& tab) {
        return Acitivity_leichong::create(tab);
    });
}
