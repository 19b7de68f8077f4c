// The preferences store: typed values by key in one JSON file in the writable
// folder. Changes stay in memory until flush(), which writes a new file and
// renames it over the old one. A damaged file is reported and treated as empty.
// Two clients may share the file: a flush writes this store's own changes
// into the file as it stands, under a lock, and takes in the other's.
#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault& instance();

    bool getBoolForKey(const std::string& key, bool def = false);
    int getIntegerForKey(const std::string& key, int def = 0);
    float getFloatForKey(const std::string& key, float def = 0);
    double getDoubleForKey(const std::string& key, double def = 0);
    std::string getStringForKey(const std::string& key, const std::string& def = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // False when the file could not be written (reported); the old file stays.
    bool flush();

    // "<writable folder>/UserDefault.json" unless set.
    std::string filePath();
    // Uses another file and reloads from it, dropping unflushed changes.
    void setFilePath(const std::string& path);
    // Drops unflushed changes and reads the file again.
    void reload();

private:
    UserDefault() = default;
    nlohmann::json& store();
    void load();
    // The file's values; empty when it is missing or damaged.
    nlohmann::json readFile();
    // Deletes what interrupted writes left beside the file (called locked).
    void removeLeftovers();
    void set(const std::string& key, nlohmann::json value);

    std::string path_;
    nlohmann::json values_;
    // Keys set or deleted since the last load or flush.
    std::set<std::string> changed_;
    bool loaded_ = false;
};

} // namespace engine
