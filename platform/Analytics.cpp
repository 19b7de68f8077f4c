#include "platform/Analytics.h"

#include <cstdio>

namespace platform {

namespace {

std::vector<AnalyticsEvent>& events()
{
    static std::vector<AnalyticsEvent> list;
    return list;
}

void record(const char* kind, const std::string& value)
{
    // What the phone service would have been sent: a record, not a fault.
    std::printf("analytics: %s %s\n", kind, value.c_str());
    std::fflush(stdout);
    events().push_back({kind, value});
}

} // namespace

void analyticsRegister(const std::string& uid) { record("register", uid); }
void analyticsLogin(const std::string& uid) { record("login", uid); }
void analyticsCreateRole(const std::string& roleName) { record("createRole", roleName); }

const std::vector<AnalyticsEvent>& analyticsEvents() { return events(); }
void clearAnalyticsEvents() { events().clear(); }

} // namespace platform
