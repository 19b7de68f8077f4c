/*
 * Gathers the last user id set, the platform number, the client version and the caller's message
 * and trace into one text, then writes it under a file name not yet taken. The id lives in a
 * function-local static, so a report made before any id is set has an empty user line.
 */
#include "platform/CrashReporter.h"

#include "engine/resource/FileUtils.h"
#include "platform/Device.h"
#include "platform/Settings.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace platform {

namespace {

std::string& userIdSlot()
{
    static std::string id;
    return id;
}

} // namespace

void crashReporterSetUserId(const std::string& userId)
{
    userIdSlot() = userId;
}

std::string crashReportFolder()
{
    return engine::FileUtils::instance().writablePath() + "crash/";
}

std::string crashReporterReportException(const std::string& message, const std::string& trace)
{
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    char iso[32];
    std::strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%SZ", &utc);

    // Several reports within one second each get their own file.
    std::string folder = crashReportFolder();
    std::string path;
    // With files -1 and -2 present for this second, the loop stops at -3. An existence check that
    // fails also returns false, so an unreadable folder ends the search and leaves the outcome to
    // the write below.
    for (int n = 1;; ++n) {
        path = folder + "crash-" + stamp + "-" + std::to_string(n) + ".txt";
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            break;
    }
    std::string text;
    text += "time: " + std::string(iso) + "\n";
    text += "user: " + userIdSlot() + "\n";
    text += "platform: " + std::to_string(nativePlatform()) + "\n";
    text += "version: " + Settings::instance().getString("client.version") + "\n";
    text += "message: " + message + "\n";
    text += "trace:\n" + trace;
    // Ends a non-empty trace with exactly one added newline if it lacks one.
    if (!trace.empty() && trace.back() != '\n')
        text += "\n";
    if (!engine::FileUtils::writeStringToFile(text, path))
        return "";
    std::fprintf(stderr, "crash report written: %s\n", path.c_str());
    return path;
}

} // namespace platform
