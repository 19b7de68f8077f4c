// Stand-in for the phone's crash reporter: each reported exception becomes a
// text file in "<writable folder>/crash/" with the user id set before it.
#pragma once

#include <string>

namespace platform {

void crashReporterSetUserId(const std::string& userId);
// Returns the report file's path, "" when it could not be written.
std::string crashReporterReportException(const std::string& message, const std::string& trace);
std::string crashReportFolder();

} // namespace platform
