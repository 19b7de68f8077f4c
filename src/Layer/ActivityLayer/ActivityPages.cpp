/*
 * Ties the saids of event tabs to the classes that draw their pages. Each entry hands the registry
 * a lambda that takes the event's definition and its tab node and returns a finished page. The
 * lambdas differ only in what they pass on: the definition, the tab, or neither.
 */
#include "Layer/ActivityLayer/ActivityPages.h"

#include "Layer/ActivityLayer/ActivityShareLayer.h"
#include "Layer/ActivityLayer/Activity_4.h"
#include "Layer/ActivityLayer/Activity_8.h"
#include "Layer/ActivityLayer/Activity_DoubleCopper.h"
#include "Layer/ActivityLayer/Activity_InviteFriendsLayer.h"
#include "Layer/ActivityLayer/Activity_Jiban.h"
#include "Layer/ActivityLayer/Activity_Rank.h"
#include "Layer/ActivityLayer/ExchangeRealLayer.h"
#include "Layer/ActivityLayer/LotteryActivityLayer_new.h"
#include "Layer/ActivityLayer/NewYearRedBag.h"
#include "Layer/ActivityLayer/SpringLandingLayer.h"
#include "Layer/ScreenRegistry.h"

// Nothing is created here; a page comes into being when its lambda is called. A new event page
// needs an entry under its said.
void registerActivityPages(ScreenRegistry& r)
{
    // Pages 7 and 11 are the two that receive the definition; the others are created without it.
    r.activityPage(7, [](const nlohmann::json& definition, const engine::Ptr<engine::Node>&) {
        return Activity_4::create(definition);
    });
    r.activityPage(11, [](const nlohmann::json& definition, const engine::Ptr<engine::Node>&) {
        return Activity_8::create(definition);
    });
    r.activityPage(16, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) {
        return Activity_DoubleCopper::create();
    });
    // Pages 29, 40, 41 and 43 receive their tab node. The share page of 41, for one, keeps it to
    // switch the tab's marks after a claim.
    r.activityPage(29, [](const nlohmann::json&, const engine::Ptr<engine::Node>& tab) {
        return LotteryActivityLayer_new::create(tab);
    });
    r.activityPage(30, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) { return NewYearRedBag::create(); });
    r.activityPage(34, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) { return Activity_Jiban::create(); });
    r.activityPage(38, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) { return Activity_Rank::create(); });
    r.activityPage(40, [](const nlohmann::json&, const engine::Ptr<engine::Node>& tab) {
        return SpringLandingLayer::create(tab);
    });
    r.activityPage(41, [](const nlohmann::json&, const engine::Ptr<engine::Node>& tab) {
        return ActivityShareLayer::create(tab);
    });
    r.activityPage(43, [](const nlohmann::json&, const engine::Ptr<engine::Node>& tab) {
        return Activity_InviteFriendsLayer::create(tab);
    });
    r.activityPage(42, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) {
        return ExchangeRealLayer::create();
    });
}
