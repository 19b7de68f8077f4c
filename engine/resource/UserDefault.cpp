#include "engine/resource/UserDefault.h"

#include "engine/resource/FileUtils.h"

#include <cstdio>

namespace engine {

UserDefault& UserDefault::instance()
{
    static UserDefault store;
    return store;
}

std::string UserDefault::filePath()
{
    if (path_.empty())
        path_ = FileUtils::instance().writablePath() + "UserDefault.json";
    return path_;
}

void UserDefault::setFilePath(const std::string& path)
{
    path_ = path;
    load();
}

void UserDefault::reload()
{
    load();
}

void UserDefault::load()
{
    loaded_ = true;
    values_ = nlohmann::json::object();
    std::string text;
    // A missing file is a first run; only the file itself counts, never a
    // temporary one left by an interrupted flush.
    if (!FileUtils::readFile(filePath(), text))
        return;
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        std::fprintf(stderr, "preferences file %s is damaged; starting with empty preferences\n", filePath().c_str());
        return;
    }
    values_ = std::move(parsed);
}

nlohmann::json& UserDefault::store()
{
    if (!loaded_)
        load();
    return values_;
}

bool UserDefault::getBoolForKey(const std::string& key, bool def)
{
    auto& s = store();
    auto it = s.find(key);
    if (it == s.end())
        return def;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return it->get<double>() != 0;
    return def;
}

int UserDefault::getIntegerForKey(const std::string& key, int def)
{
    auto& s = store();
    auto it = s.find(key);
    if (it == s.end())
        return def;
    if (it->is_number_integer())
        return it->get<int>();
    if (it->is_number())
        return static_cast<int>(it->get<double>());
    if (it->is_boolean())
        return it->get<bool>() ? 1 : 0;
    return def;
}

double UserDefault::getDoubleForKey(const std::string& key, double def)
{
    auto& s = store();
    auto it = s.find(key);
    if (it == s.end() || !it->is_number())
        return def;
    return it->get<double>();
}

float UserDefault::getFloatForKey(const std::string& key, float def)
{
    return static_cast<float>(getDoubleForKey(key, def));
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def)
{
    auto& s = store();
    auto it = s.find(key);
    if (it == s.end())
        return def;
    if (it->is_string())
        return it->get<std::string>();
    return def;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { store()[key] = value; }
void UserDefault::setIntegerForKey(const std::string& key, int value) { store()[key] = value; }
void UserDefault::setFloatForKey(const std::string& key, float value) { store()[key] = static_cast<double>(value); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { store()[key] = value; }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { store()[key] = value; }

bool UserDefault::hasKey(const std::string& key)
{
    return store().contains(key);
}

void UserDefault::deleteValueForKey(const std::string& key)
{
    store().erase(key);
}

bool UserDefault::flush()
{
    // Invalid UTF-8 in a value is written as U+FFFD rather than failing the flush.
    std::string text = store().dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    return FileUtils::writeStringToFile(text, filePath());
}

} // namespace engine
