// Stand-in for the analytics service: registrations, logins and role
// creations are logged and kept in order for tests to read.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct AnalyticsEvent {
    std::string kind; // "register", "login", "createRole"
    std::string value;
    bool operator==(const AnalyticsEvent&) const = default;
};

void analyticsRegister(const std::string& uid);
void analyticsLogin(const std::string& uid);
void analyticsCreateRole(const std::string& roleName);

const std::vector<AnalyticsEvent>& analyticsEvents();
void clearAnalyticsEvents();

} // namespace platform
