// The parsed form of a layout file (docs/layout-format.md): a tree of widget
// descriptions and the file's timelines, before any widget is made.
#pragma once

#include "engine/base/Types.h"
#include "ui/LoadIssue.h"
#include "ui/Margin.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace ui {

struct WidgetDesc {
    std::string className;   // "Widget" when the file's class is unknown
    std::string place;       // where in the file, for later messages
    std::string name;
    int64_t tag = -1;
    std::optional<engine::Vec2> position, anchor, scale;
    std::optional<engine::Size> size;
    std::optional<engine::Color3B> color;
    std::optional<float> rotation;
    std::optional<int> opacity, z;
    std::optional<bool> visible, flipX, flipY, touchEnabled, enabled, bright, cascadeOpacity;
    std::optional<Margin> margin;
    nlohmann::json props;    // the whole entry; the class's own keys are read when building
    std::vector<WidgetDesc> children;
};

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Color, Visible };

struct TimelineKey {
    int frame = 0;
    float value[3] = {0, 0, 0};
    bool tween = true;
};

struct TimelineTrack {
    std::string targetName;        // when the target is given by name
    std::optional<int64_t> targetTag;
    TimelineProperty property = TimelineProperty::Position;
    std::vector<TimelineKey> keys; // rising frames
};

struct TimelineDesc {
    std::string name;
    int frames = 0;
    bool loop = false;
    std::vector<TimelineTrack> tracks;
};

struct LayoutDesc {
    std::string file;
    WidgetDesc root;
    bool hasRoot = false;
    std::vector<TimelineDesc> timelines;
};

// The class names a layout may use.
const std::vector<std::string>& widgetClassNames();

// Parses a layout text; every problem goes to `issues` with its place. Never throws.
LayoutDesc parseLayout(const std::string& text, IssueList& issues);

} // namespace ui
