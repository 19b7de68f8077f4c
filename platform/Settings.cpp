/*
 * Keeps one JSON document, built from the default file with the user file laid over it, and
 * answers dotted-path lookups from it. The files are read on the first lookup, unless setDocument
 * has supplied a document, and again on reload(). The typed getters go through get() and fall back
 * to the caller's default when the value does not fit.
 */
#include "platform/Settings.h"

#include "engine/resource/FileUtils.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// nullopt-like: a missing file gives null silently, a damaged one is reported.
nlohmann::json readJsonFile(const std::string& path)
{
    std::string text;
    if (path.empty() || !engine::FileUtils::readFile(path, text))
        return nullptr;
    // Parsing without exceptions: bad JSON comes back as a discarded value. A top level that is
    // not an object is refused too, since lookups and merging work on keys.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::fprintf(stderr, "settings file %s is damaged and was ignored\n", path.c_str());
        return nullptr;
    }
    return doc;
}

} // namespace

Settings& Settings::instance()
{
    static Settings settings;
    return settings;
}

std::string Settings::defaultFilePath()
{
    return engine::FileUtils::instance().defaultResourceRoot() + "res/settings.default.json";
}

std::string Settings::userFilePath()
{
    const char* env = std::getenv("IDLE_SETTINGS");
    if (env && *env)
        return env;
    return engine::FileUtils::instance().writablePath() + "settings.json";
}

void Settings::reload()
{
    doc_ = readJsonFile(defaultFilePath());
    if (!doc_.is_object())
        doc_ = nlohmann::json::object();
    auto user = readJsonFile(userFilePath());
    // Nested objects merge key by key, so a user file setting just sdk.channelId keeps the default
    // sdk.appKey. A null in the user file removes the default key.
    if (user.is_object())
        doc_.merge_patch(user);
    loaded_ = true;
}

void Settings::setDocument(nlohmann::json doc)
{
    doc_ = doc.is_object() ? std::move(doc) : nlohmann::json::object();
    loaded_ = true;
}

const nlohmann::json& Settings::document()
{
    if (!loaded_)
        reload();
    return doc_;
}

nlohmann::json Settings::get(const std::string& path)
{
    const nlohmann::json* node = &document();
    size_t start = 0;
    while (start <= path.size()) {
        // For "sdk.appKey" the first pass finds the dot at 3 and enters "sdk"; the second starts
        // at 4, finds no dot, takes "appKey" and stops.
        size_t dot = path.find('.', start);
        std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object())
            return nullptr;
        auto it = node->find(key);
        if (it == node->end())
            return nullptr;
        node = &*it;
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return *node;
}

std::string Settings::getString(const std::string& path, const std::string& def)
{
    auto v = get(path);
    if (v.is_string())
        return v.get<std::string>();
    // Numbers are accepted as text, so 5 gives "5"; booleans, null, arrays and objects give the
    // default.
    if (v.is_number())
        return v.dump();
    return def;
}

int Settings::getInt(const std::string& path, int def)
{
    auto v = get(path);
    if (v.is_number_integer())
        return v.get<int>();
    if (v.is_string()) {
        try {
            // Leading digits are enough, so "12x" gives 12. Text without a number, or one too
            // large for int, throws and ends in the default.
            return std::stoi(v.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return def;
}

} // namespace platform
