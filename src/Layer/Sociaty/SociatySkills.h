// Learning the guild skills, shared by the college face of the college and
// shop popup and the older college list: the row of a skill's next level,
// the question that names its costs, and the request that learns it.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace configures {
class DesignRow;
}

namespace sociaty {

// The cfg_club_skill row of the next level of skill n (1 to 8); none at
// the top level.
const configures::DesignRow* nextSkillRow(int n);
// Asks in a dialog, then learns skill n; `learned` runs after a success.
void askToLearn(const engine::Ptr<engine::Node>& owner, int n, std::function<void()> learned);
// Learns skill n at once: contribution and coins are spent and the skill's
// field takes the reply's id, which must name a row.
void learnSkill(engine::Node* owner, int n, std::function<void()> learned);

} // namespace sociaty
