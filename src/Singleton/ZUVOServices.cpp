/*
 * Runs one registered reset per service type, then empties the screen registry.
 */
#include "Singleton/ZUVOServices.h"

#include <vector>

#include "Layer/ScreenRegistry.h"

namespace zuvo_services {

namespace {

std::vector<void (*)()>& slots()
{
    static std::vector<void (*)()> all;
    return all;
}

} // namespace

void requireFamilies() { ZUVOScreens(); }

void addSlot(void (*reset)()) { slots().push_back(reset); }

} // namespace zuvo_services

void ZUVOResetServices()
{
    // The list itself stays, because ZUVOInstallService adds each service type only once per
    // process.
    for (auto reset : zuvo_services::slots())
        reset();
    ZUVOResetScreens();
}
