// The tutorial fight's input: the text of a recorded server reply kept in
// the guide script, whose element 2 of element 2 is the fight. The player's
// own name and job go into the first member of the left team, and the
// first action's skill becomes the player's job's own.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace GuideFight {

// The fight record ready to replay (battle::applyGuideFixups on its log). A text that does not decode, or lacks
// the fight, the teams or the first action, is engine::GameError.
nlohmann::json prepare(const std::string& jsonText, const std::string& uname, int ujob);

} // namespace GuideFight
