// Points the preferences at a file of the test's own in the temporary folder,
// none there at first, for as long as it lives; the file and the lock file a
// save makes beside it are deleted with it.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

class PreferencesFile {
public:
    // The file is "<stem>-<process id>.json", so tests run side by side
    // never share one.
    explicit PreferencesFile(const std::string& stem);
    ~PreferencesFile();
    PreferencesFile(const PreferencesFile&) = delete;
    PreferencesFile& operator=(const PreferencesFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace test_support
