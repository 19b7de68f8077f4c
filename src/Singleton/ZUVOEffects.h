// The small effects every screen plays: frame animations from numbered
// pictures, floating numbers and loot lines, the success stamp, the reveal
// of a won artifact, light beams, camp walkers, the task-guide hand and the
// task-completed flourish. Each builds nodes and actions on the parent it
// is given (or the root layer); effects with an end remove themselves.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Action;
class Animation;
class Node;
class Sprite;
} // namespace engine

inline constexpr int64_t kTaskFingerTag = 888888;
inline constexpr const char* kSuccessStampName = "iconstar01";

// The pictures format(first) .. format(count), delay seconds each.
engine::Ptr<engine::Animation> ZUVOCreateAnimationByNumAndStr(int count, const std::string& format,
                                                              float delay = 1.f / 24, int first = 1);
// The same from the sprite-frame cache (the sheet must be loaded).
engine::Ptr<engine::Animation> ZUVOCreateAnimationByNumAndStrCache(int count, const std::string& format,
                                                                   float delay = 1.f / 24, int first = 1);
// The 9-frame orange glow; a new animation each call.
engine::Ptr<engine::Animation> ZUVOGetOrangeAnimation();

// A floating text: kind 1 a system-font label (style: its colour), 2 a
// markup text, 3 a signed number drawn with digit pictures and a word
// (style: the digit picture), 4 the loot panel of a won box with a coin
// count. Nothing without a text.
struct FlyStyle {
    std::optional<engine::Color3B> colour; // kind 1
    std::string digits;                     // kind 3
};
void ZUVOAddTestFly(engine::Node* parent, const nlohmann::json& text, float x, float y, int kind,
                    float duration = 1, const FlyStyle& style = {}, int64_t count = 0);

// The stamp (named "iconstar01") with its stars and echo; the caller
// removes it.
engine::Ptr<engine::Sprite> ZUVOCommonSuccessAction(engine::Node* parent, const std::string& picture,
                                                    engine::Vec2 position = {320, 640});
// The artifact-won reveal (kind 1: 20 frames, else 16), ended by its button.
void ZUVOGodAnimation(int kind, const nlohmann::json& equipment);
// Five swaying light beams on the panel.
void ZUVOAddAddGuangAction(engine::Node* node);
// Once in four calls, a group of walkers crossing the parent.
void ZUVOsetRoleAnimation(engine::Node* parent, float y, int z, int direction, int max = 5);
engine::Ptr<engine::Sprite> ZUVOGetRoleAnimation(const std::string& kind, int direction, int i);
// The pointing hand on the node (once).
void ZUVOTastGuideControlFinger(engine::Node* node);
// The task-completed flourish on the root layer (1.3 s).
void ZUVOSettastSuccessAnimation();
// A clipping node at position whose stencil is the stencil picture and whose
// content (tag 2, z-order 2) is the picture at its position running action.
engine::Ptr<engine::Node> ZUVOGetClippingNode(const std::string& stencil, const std::string& picture,
                                              engine::Vec2 position, engine::Vec2 picturePosition,
                                              const engine::Ptr<engine::Action>& action);
