// The local settings: accounts, SDK keys, push client id, client version and
// links. They live in files, never in the source: res/settings.default.json
// holds sample values for the local servers, and a user file ($IDLE_SETTINGS,
// else "<writable folder>/settings.json") overrides them key by key.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace platform {

class Settings {
public:
    static Settings& instance();

    // The value at a dotted key path ("sdk.appKey"); null when absent.
    nlohmann::json get(const std::string& path);
    std::string getString(const std::string& path, const std::string& def = "");
    int getInt(const std::string& path, int def = 0);

    // Reads the files again (after IDLE_SETTINGS or the writable folder changed).
    void reload();
    // Uses this document instead of the files until reload(); for tests.
    void setDocument(nlohmann::json doc);
    const nlohmann::json& document();

    static std::string defaultFilePath();
    static std::string userFilePath();

private:
    Settings() = default;
    nlohmann::json doc_;
    bool loaded_ = false;
};

} // namespace platform
