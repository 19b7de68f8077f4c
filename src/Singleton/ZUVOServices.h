// The holder of the services one family offers the others (the guide, the
// hero screen, the bag, the chapter map, the camp, ...; the interfaces are
// in Singleton/Services/). Each interface's own methods are its default:
// they do nothing, or answer as if the family's screens were absent, until
// the family installs its implementation in its registration, run once at
// start by the program's entry or the test harness (Layer/ScreenFamilies.h);
// a lookup before that stops the program with a message. Callers write
// ZUVOService<GuideService>().moveNextStep(). Tests install fakes;
// ZUVOResetServices, run by the test support around every test before it
// registers the families again, forgets every installed service.
#pragma once

#include <memory>

namespace zuvo_services {

// Stops the program when the families were not registered.
void requireFamilies();
// Remembers how to empty one service's slot.
void addSlot(void (*reset)());

template <class S>
std::shared_ptr<S>& slot()
{
    static std::shared_ptr<S> installed;
    return installed;
}

} // namespace zuvo_services

// The installed service of interface S, else S's default.
template <class S>
S& ZUVOService()
{
    zuvo_services::requireFamilies();
    if (const auto& installed = zuvo_services::slot<S>())
        return *installed;
    static S fallback;
    return fallback;
}

// Installs the service of interface S in place of any before it.
template <class S>
void ZUVOInstallService(std::shared_ptr<S> service)
{
    zuvo_services::requireFamilies();
    static const bool known = (zuvo_services::addSlot([] { zuvo_services::slot<S>().reset(); }), true);
    (void)known;
    zuvo_services::slot<S>() = std::move(service);
}

// Forgets every installed service and empties the screen registry; the
// families must be registered again before the next lookup.
void ZUVOResetServices();
