// Finds resource files through an ordered search path and owns the writable
// folder (preferences, downloads, crash reports). One instance per process.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // Folders are searched in order, first hit wins; the resource root is always
    // searched last. A relative folder is taken relative to the resource root.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The folder relative names resolve against; by default the source tree,
    // so that "res/..." folders work from a build tree.
    void setDefaultResourceRoot(const std::string& root);
    const std::string& defaultResourceRoot() const { return resourceRoot_; }

    // The full path of the first match, "" when nothing matches. A name with
    // a ".." component matches nothing, and an absolute name is returned as
    // it is only when the file exists inside a search folder, the resource
    // root or the writable folder: names made from data cannot reach other
    // files.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Contents of a file found through the search path; "" when missing.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;

    // Ends with '/'; created on first use. Default: $XDG_DATA_HOME/idle-client/
    // or ~/.local/share/idle-client/.
    std::string writablePath() const;
    void setWritablePath(const std::string& path);

    // Writes through a temporary file of its own beside the target and a
    // rename, so a crash mid-write leaves the old file whole and two writers
    // never spoil each other's write. Creates missing folders.
    static bool writeStringToFile(const std::string& data, const std::string& path);
    // Reads a file by its real path; false when it cannot be read.
    static bool readFile(const std::string& path, std::string& out);

    // Forgets remembered lookups (a file was added or removed on disk).
    void purgeCachedEntries();

private:
    FileUtils();
    std::string absoluteFolder(const std::string& path) const;
    bool servesFolderOf(const std::string& path) const;

    std::vector<std::string> searchPaths_;
    std::string resourceRoot_;
    mutable std::string writablePath_;
    mutable std::mutex cacheMutex_;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
};

} // namespace engine
