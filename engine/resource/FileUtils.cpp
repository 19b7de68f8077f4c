/*
 * Turns resource names into real paths and reads and writes whole files. A name is first checked,
 * then looked up among remembered hits, then in the search folders in order, and last in the
 * resource root. Folders are stored as absolute paths ending in a slash, which both the joining of
 * names and the prefix test rely on. Changes to the folders or the root drop the remembered hits.
 * The mutex guards that cache alone, not the folder list or the paths.
 */
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

// An empty path stays empty, so that it does not turn into "/", the root of the file system.
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// False for folders and missing files. The error_code overload keeps a failed query from throwing.
bool isRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A ".." component would climb out of the folder the name is looked up in.
bool climbsOut(const std::string& name)
{
    // Walks the components between slashes. In "a/../b" the second one spans 2 to 4 and matches,
    // while "a..b" is a single component and passes.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

FileUtils& FileUtils::instance()
{
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils()
{
    resourceRoot_ = withSlash(sourceRoot());
}

// Resolves at the time of the call: with the root "/src/", "res" becomes "/src/res/", and an empty
// path gives the root itself.
std::string FileUtils::absoluteFolder(const std::string& path) const
{
    if (!path.empty() && path.front() == '/')
        return withSlash(path);
    return withSlash(resourceRoot_ + path);
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    // A folder already listed keeps its place, even when front is set.
    std::string folder = absoluteFolder(path);
    for (const auto& p : searchPaths_)
        if (p == folder)
            return;
    if (front)
        searchPaths_.insert(searchPaths_.begin(), folder);
    else
        searchPaths_.push_back(folder);
    // A new folder may come before the one a remembered hit came from, so old answers no longer
    // hold.
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths_.clear();
    for (const auto& p : paths)
        addSearchPath(p);
    // Still needed after the loop: with an empty list addSearchPath never runs, and hits from the
    // old folders would stay.
    purgeCachedEntries();
}

// Search folders added earlier were already made absolute against the former root and do not move
// with the new one.
void FileUtils::setDefaultResourceRoot(const std::string& root)
{
    resourceRoot_ = withSlash(root);
    purgeCachedEntries();
}

void FileUtils::purgeCachedEntries()
{
    std::lock_guard lock(cacheMutex_);
    fullPathCache_.clear();
}

bool FileUtils::servesFolderOf(const std::string& path) const
{
    // The closing slash of each folder makes the prefix test exact: "/data/app/" does not match
    // "/data/apple/x". Empty folders are skipped since an empty prefix matches every path; the
    // writable path is empty until it is first asked for or set.
    auto inside = [&](const std::string& folder) { return !folder.empty() && path.compare(0, folder.size(), folder) == 0; };
    if (inside(resourceRoot_) || inside(writablePath_))
        return true;
    for (const auto& folder : searchPaths_)
        if (inside(folder))
            return true;
    return false;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    // Names are often built from server data (picture numbers, ids): they
    // stay inside the folders served here.
    if (name.empty() || climbsOut(name) || name.find('\0') != std::string::npos)
        return "";
    // Absolute names are checked on disk each time and never enter the cache.
    if (name.front() == '/')
        return servesFolderOf(name) && isRegularFile(name) ? name : "";
    {
        // The lock is released before the disk is searched. Two threads may then look up the same
        // name at once, and each stores what it found.
        std::lock_guard lock(cacheMutex_);
        auto it = fullPathCache_.find(name);
        if (it != fullPathCache_.end())
            return it->second;
    }
    std::string found;
    for (const auto& folder : searchPaths_) {
        if (isRegularFile(folder + name)) {
            found = folder + name;
            break;
        }
    }
    if (found.empty() && isRegularFile(resourceRoot_ + name))
        found = resourceRoot_ + name;
    // Only hits are remembered: a file that appears later is still found.
    if (!found.empty()) {
        std::lock_guard lock(cacheMutex_);
        fullPathCache_[name] = found;
    }
    return found;
}

bool FileUtils::isFileExist(const std::string& name) const
{
    return !fullPathForFilename(name).empty();
}

// An empty file is a success with an empty string. When false is returned, out is left as it was.
bool FileUtils::readFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad())
        return false;
    out = std::move(buf).str();
    return true;
}

// An empty file and a missing one both give ""; isFileExist tells them apart.
std::string FileUtils::getStringFromFile(const std::string& name) const
{
    std::string path = fullPathForFilename(name);
    std::string out;
    if (path.empty() || !readFile(path, out))
        return "";
    return out;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const
{
    std::string text = getStringFromFile(name);
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::string FileUtils::writablePath() const
{
    // The folder is chosen once and kept, so later changes to the environment have no effect. An
    // empty variable counts as unset. With only HOME=/home/u the result is
    // "/home/u/.local/share/idle-client/".
    if (writablePath_.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        std::string base;
        if (xdg && *xdg)
            base = xdg;
        else if (home && *home)
            base = std::string(home) + "/.local/share";
        else
            base = fs::temp_directory_path().string();
        writablePath_ = withSlash(withSlash(base) + "idle-client");
    }
    std::error_code ec;
    // Runs on every call, so a folder deleted meanwhile comes back. Errors are not reported here.
    fs::create_directories(writablePath_, ec);
    return writablePath_;
}

// The folder is not created until writablePath() is called. An empty path brings the default back.
void FileUtils::setWritablePath(const std::string& path)
{
    writablePath_ = withSlash(path);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path)
{
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    // A temporary file of this write's own, so that a second writer of the
    // same file can neither write into it nor rename it away.
    std::string temp = path + ".XXXXXX";
    // mkostemp fills in the X's inside temp itself, so temp names the real file from here on. It
    // creates the file readable by its owner alone, hence the fchmod that follows.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "cannot write %s\n", temp.c_str());
        return false;
    }
    ::fchmod(fd, 0644);
    size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename makes it the file.
    bool ok = written == data.size() && ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even after a failed
    // write; an error from close also counts as failure.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace engine
