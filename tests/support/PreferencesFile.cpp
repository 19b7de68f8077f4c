/*
 * Removes what an earlier process with the same id may have left before the preferences are
 * pointed at the file, and deletes both files again at the end.
 */
#include "tests/support/PreferencesFile.h"

#include "engine/resource/UserDefault.h"

#include <unistd.h>

namespace test_support {

PreferencesFile::PreferencesFile(const std::string& stem)
    : path_(std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + ".json"))
{
    std::filesystem::remove(path_);
    std::filesystem::remove(path_.string() + ".lock");
    engine::UserDefault::instance().setFilePath(path_.string());
}

PreferencesFile::~PreferencesFile()
{
    // The error-code overloads report a failure without throwing, which suits a destructor.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    std::filesystem::remove(path_.string() + ".lock", ignored);
}

} // namespace test_support
