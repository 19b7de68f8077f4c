// Showing what the server granted, after the screen has booked it: the
// full-screen reward presentation whose rows fly as rings to the bag
// button, the small floating icon of a manor collection, and the standard
// item view put on a screen's placeholder picture.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

// Running-scene z-orders of the presentation and of its touch layer.
inline constexpr int kRewardPresentationZOrder = 3;
inline constexpr int kRewardTouchLayerZOrder = 100000;

// Mode 1: one reward (ids and counts a single id and count), leaving by
// itself after 1.25 s. Mode 0: the lists, rising row by row into their
// slots; a first tap puts every row in place, a second sends them off,
// else they go after 0.5 s a row. Ids are cfg_item keys or, failing that,
// cfg_equip design ids; an item without a count counts 1.
void ZUVOFlyProp(int mode, const nlohmann::json& ids, const nlohmann::json& counts);
// The item's icon with its count in digit pictures, rising and fading.
void ZUVOFlyprop(const nlohmann::json& itemId, int64_t count);
// Replaces the placeholder's picture by the item view (child "item_icon").
void ZUVOCreateProp(engine::Node* placeholder, const nlohmann::json& id, const nlohmann::json& moreData,
                    std::optional<float> scale = std::nullopt);
