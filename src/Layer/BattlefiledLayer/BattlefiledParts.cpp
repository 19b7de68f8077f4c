/*
 * Reads a team out of a server payload and supplies the label, placement and tag helpers for
 * hand-built rows. A payload part of the wrong kind leaves the empty list or empty object the team
 * starts with, so callers can rely on both kinds.
 */
#include "Layer/BattlefiledLayer/BattlefiledParts.h"

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Find.h"
#include "ui/Text.h"
#include "ui/Widget.h"

using nlohmann::json;

GvgTeam GvgTeam::fromPayload(const json& payload, size_t membersAt)
{
    GvgTeam team;
    const json& members = ZUVOListElement(payload, membersAt);
    const json& leader = ZUVOListElement(payload, membersAt + 1);
    if (members.is_array())
        team.members = members;
    if (leader.is_object())
        team.leader = leader;
    return team;
}

namespace gvg {

std::string itemName(int64_t id)
{
    const auto* row = configures::designRow("cfg_item", std::to_string(id));
    // A missing row and a row without a name look the same to the caller.
    return row ? row->text("name").value_or("") : "";
}

engine::Ptr<ui::Text> text(const std::string& s, float size, engine::Color3B colour)
{
    auto t = ui::Text::create(s, ZUVOLanguage::SimpleChineseTTF, size);
    t->setColor(colour);
    return t;
}

void put(const engine::Ptr<engine::Node>& parent, const engine::Ptr<engine::Node>& child, float x, float y, int z)
{
    // Neither pointer is tested here: parent and child must both exist.
    child->setPosition({x, y});
    parent->addChild(child, z);
}

engine::Ptr<ui::Widget> byTag(const engine::Ptr<engine::Node>& root, int tag)
{
    return root ? ui::findByTag<ui::Widget>(root, tag) : nullptr;
}

void show(const engine::Ptr<engine::Node>& root, int tag, bool visible)
{
    // A tag that is not found, or a missing root, changes nothing.
    if (auto w = byTag(root, tag))
        w->setVisible(visible);
}

std::optional<int64_t> whole(const json& value) { return tryServerWhole<int64_t>(value, Whole::Truncate); }

} // namespace gvg
