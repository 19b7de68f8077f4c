// What the guild-versus-guild field and its popups share: a team read
// from a reply, and the labels and placing of their hand-built rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace ui {
class Text;
class Widget;
} // namespace ui

// A team: its member list and its leader record.
struct GvgTeam {
    nlohmann::json members = nlohmann::json::array();
    nlohmann::json leader = nlohmann::json::object();
    // Payload elements 2 and 3 of a reply that carries a team.
    static GvgTeam fromPayload(const nlohmann::json& payload, size_t membersAt = 2);
};

namespace gvg {

// A cfg_item row's name by the decimal text of its id; "" without a row.
std::string itemName(int64_t id);
// A label of the screens' font, and a child placed at (x, y).
engine::Ptr<ui::Text> text(const std::string& s, float size, engine::Color3B colour = {255, 255, 255});
void put(const engine::Ptr<engine::Node>& parent, const engine::Ptr<engine::Node>& child, float x, float y, int z = 0);
// The widget of that tag below root (none without root), and its visibility.
engine::Ptr<ui::Widget> byTag(const engine::Ptr<engine::Node>& root, int tag);
void show(const engine::Ptr<engine::Node>& root, int tag, bool visible);
// A server number as a whole, cut toward zero.
std::optional<int64_t> whole(const nlohmann::json& value);

// The members a team holds at most.
inline constexpr int kTeamSize = 10;

} // namespace gvg
