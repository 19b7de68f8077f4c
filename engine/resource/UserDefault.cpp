/*
 * Holds the preferences as a JSON object in memory, read on first access, and merges them into the
 * file on flush. The getters and setters reach the values through store(), which loads them when
 * needed. Setting or deleting also notes the key in changed_, and flush applies just those keys to
 * a fresh reading of the file. A key in changed_ that values_ lacks stands for a deletion.
 */
#include "engine/resource/UserDefault.h"

#include "engine/resource/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

UserDefault& UserDefault::instance()
{
    static UserDefault store;
    return store;
}

std::string UserDefault::filePath()
{
    // The default is worked out on first use, so giving setFilePath an empty path leads back to
    // it.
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
    // The notes must go together with the values: a key left here from before would be written or
    // erased in the file by the next flush.
    changed_.clear();
    values_ = readFile();
}

void UserDefault::removeLeftovers()
{
    // Temporary files are the file's name and six characters; one found
    // while the lock is held belongs to a write that never finished.
    std::error_code ec;
    const std::filesystem::path file(filePath());
    const std::string stem = file.filename().string() + ".";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // The length test spares the lock file: for UserDefault.json the names sought have 23
        // characters, while UserDefault.json.lock has 21.
        if (name.size() == stem.size() + 6 && name.starts_with(stem) && entry.is_regular_file(ec))
            std::filesystem::remove(entry.path(), ec);
    }
}

nlohmann::json UserDefault::readFile()
{
    std::string text;
    // A missing file is a first run; only the file itself counts, never a
    // temporary one left by an interrupted flush.
    if (!FileUtils::readFile(filePath(), text))
        return nlohmann::json::object();
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        std::fprintf(stderr, "preferences file %s is damaged; starting with empty preferences\n", filePath().c_str());
        return nlohmann::json::object();
    }
    return parsed;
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
    // A number other than zero counts as true, so 0.5 gives true, while a string such as "true"
    // gives the default.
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
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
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

void UserDefault::set(const std::string& key, nlohmann::json value)
{
    store()[key] = std::move(value);
    changed_.insert(key);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, value); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, static_cast<double>(value)); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, value); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

bool UserDefault::hasKey(const std::string& key)
{
    return store().contains(key);
}

void UserDefault::deleteValueForKey(const std::string& key)
{
    store().erase(key);
    // Noted even when the key is absent here, since another client may have put it in the file.
    changed_.insert(key);
}

bool UserDefault::flush()
{
    store();
    // Another client may share the file: under its lock, this store's own
    // changes go into the file as it is now, so neither loses the other's.
    const std::string lockPath = filePath() + ".lock";
    // The lock sits on a file of its own because the write renames a new file over the
    // preferences; a lock on the replaced file would not hold back a client that opens the new
    // one.
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock >= 0)
        while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
        }
    if (lock >= 0)
        removeLeftovers();
    nlohmann::json merged = readFile();
    // With b set to 2 and a deleted here, a file holding a = 1, b = 1, c = 3 becomes b = 2, c = 3;
    // c stays as the other client left it.
    for (const auto& key : changed_) {
        if (auto it = values_.find(key); it != values_.end())
            merged[key] = *it;
        else
            merged.erase(key);
    }
    // Invalid UTF-8 in a value is written as U+FFFD rather than failing the flush.
    const std::string text = merged.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    const bool written = FileUtils::writeStringToFile(text, filePath());
    if (lock >= 0)
        ::close(lock); // lets the lock go
    // After a failed write changed_ is kept, so the next flush tries the same keys again.
    if (written) {
        values_ = std::move(merged);
        changed_.clear();
    }
    return written;
}

} // namespace engine
