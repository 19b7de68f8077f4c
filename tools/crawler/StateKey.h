// What tells two states of the running client apart: the shown widgets,
// texts and widget pictures of the scene, by class, name, tag and what they
// show, with every digit masked so that timers, counts and animation frames
// do not make a new state.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace crawler {

// One line a shown node that counts, indented by depth; hidden subtrees
// are left out.
std::string shownTree(const engine::Node& root);

// Every run of digits in `text` as one '#'.
std::string maskDigits(const std::string& text);

// A short stable key of shownTree (hex of a 64-bit hash).
std::string stateKey(const engine::Node& root);

} // namespace crawler
