// A passing weather over one of the old farm's buildings, a node that
// removes itself: dark clouds with rain, a red glow and lightning, or white
// clouds with hail.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace farm {

engine::Ptr<engine::Node> createDarkClouds();
engine::Ptr<engine::Node> createWhiteClouds();

} // namespace farm
