// What the two popups of a world-boss fight's revive wait share: their
// countdown ticking every second, and the paid end of the wait. The server
// keeps the wait and takes the diamonds; the top bar loses them only after
// it agreed.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace worldboss {

constexpr int kCountdownTag = 24101;

void setText(const engine::Ptr<engine::Node>& root, const std::string& name, const std::string& text);

// Runs fn at once and then every second as an action of node.
void everySecond(engine::Node& node, std::function<void()> fn);

// clearWorldBossTime: on agreement 10 diamonds leave the top bar and the
// fresh own entry replaces the stored one before then() runs.
void clearWait(engine::Node* owner, std::function<void()> then);

} // namespace worldboss
