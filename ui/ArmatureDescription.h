// The parsed form of an armature file (docs/layout-format.md, "Armature files"):
// named movements, each a picture sequence with a length in frames, a loop flag
// and named frame events.
#pragma once

#include "engine/base/Types.h"
#include "ui/LoadIssue.h"

#include <string>
#include <vector>

namespace ui {

struct FrameEventDesc {
    int frame = 0;
    std::string name;
};

struct MovementDesc {
    std::string name;
    bool loop = false;
    int duration = 1;                 // frames, at least 1
    int frameDuration = 1;            // frames each picture is shown
    std::vector<std::string> frames;  // sprite-frame or file names
    std::vector<FrameEventDesc> events;

    // The picture shown at `frame` (0-based), or "" when there are none.
    const std::string& pictureAt(int frame) const;
};

struct ArmatureDesc {
    std::string name;
    float frameRate = 24;
    engine::Size size{64, 64};
    engine::Vec2 anchor{0.5f, 0.5f};
    std::vector<MovementDesc> movements;

    const MovementDesc* movement(const std::string& name) const;
};

// Parses an armature text; problems go to `issues`. `ok` is false when nothing usable was read.
ArmatureDesc parseArmature(const std::string& text, IssueList& issues, bool& ok);

} // namespace ui
