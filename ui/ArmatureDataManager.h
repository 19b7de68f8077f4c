// Armature descriptions loaded from files, by armature name. Screens name the
// editor's file ("role_1_1.csb"); the description read is the file of the same
// stem with the extension ".armature.json", found through the search path.
#pragma once

#include "ui/ArmatureDescription.h"

#include <map>
#include <set>
#include <string>

namespace ui {

class ArmatureDataManager {
public:
    static ArmatureDataManager& instance();

    // Loads (again) the description of `file`; false when it is missing or unusable
    // (reported once per file name).
    bool addArmatureFileInfo(const std::string& file);
    void removeArmatureFileInfo(const std::string& file);
    // nullptr when no loaded file describes that armature. Shared, so that a
    // figure keeps playing the data it was made with when the file is reloaded.
    std::shared_ptr<const ArmatureDesc> getArmatureData(const std::string& name) const;
    // The description file name for an editor file name.
    static std::string descriptionFile(const std::string& file);
    void clear();

private:
    ArmatureDataManager() = default;
    std::map<std::string, std::shared_ptr<const ArmatureDesc>> byName_;
    std::map<std::string, std::string> nameOfFile_;
    std::set<std::string> reported_;
};

} // namespace ui
