/*
 * Looks up the maker for said and runs it; the result is also null when the made node is not an
 * ActivityPage.
 */
#include "Layer/Shared/ActivityPage.h"

#include "Layer/ScreenRegistry.h"

engine::Ptr<ActivityPage> ZUVOActivityPage(int said, const nlohmann::json& definition,
                                           const engine::Ptr<engine::Node>& tab)
{
    const ActivityPageMaker* make = ZUVOScreens().findActivityPage(said);
    return make ? std::dynamic_pointer_cast<ActivityPage>((*make)(definition, tab)) : nullptr;
}
