/*
 * Keeps parsed armature descriptions in one shared registry, looked up by the armature name
 * written inside the file. A second map remembers which armature each requested file gave, so that
 * a file can be loaded again or removed by its own name. Figures take a shared pointer from here
 * when they are made, so loading must come first.
 */
#include "ui/ArmatureDataManager.h"

#include "engine/resource/FileUtils.h"

namespace ui {

ArmatureDataManager& ArmatureDataManager::instance()
{
    static ArmatureDataManager manager;
    return manager;
}

std::string ArmatureDataManager::descriptionFile(const std::string& file)
{
    auto slash = file.find_last_of('/');
    auto dot = file.find_last_of('.');
    // A dot counts as an extension only after the last slash: "ui/role.csb" gives
    // "ui/role.armature.json", and "v1.2/role" gives "v1.2/role.armature.json".
    std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? file.substr(0, dot)
                                                                                               : file;
    return stem + ".armature.json";
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file)
{
    // The old entry goes first, so after a failed reload the armature is unknown rather than out
    // of date.
    removeArmatureFileInfo(file);
    std::string name = descriptionFile(file);
    IssueList issues(name);
    std::string path = engine::FileUtils::instance().fullPathForFilename(name);
    std::string text;
    bool ok = false;
    ArmatureDesc desc;
    if (path.empty() || !engine::FileUtils::readFile(path, text))
        issues.add("", "file not found in the search path (for \"" + file + "\")");
    else
        desc = parseArmature(text, issues, ok);
    // A usable file can have issues too, so this stands before the check of `ok`. The name is
    // marked as reported only when there is something to report.
    if (!issues.empty() && reported_.insert(file).second)
        issues.report("armature");
    if (!ok)
        return false;
    std::string armature = desc.name;
    nameOfFile_[file] = armature;
    byName_[armature] = std::make_shared<const ArmatureDesc>(std::move(desc));
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file)
{
    auto it = nameOfFile_.find(file);
    if (it == nameOfFile_.end())
        return;
    // Goes before the other erase, which destroys the string that `it` points to.
    byName_.erase(it->second);
    nameOfFile_.erase(it);
}

std::shared_ptr<const ArmatureDesc> ArmatureDataManager::getArmatureData(const std::string& name) const
{
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void ArmatureDataManager::clear()
{
    byName_.clear();
    nameOfFile_.clear();
    reported_.clear();
}

} // namespace ui
