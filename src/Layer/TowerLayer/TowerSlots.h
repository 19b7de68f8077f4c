// The tower's panels' widgets, texts and reward slots: a widget or a label
// found by name, an item's name and picture, a piece's or an item's
// picture, name and frame in a slot "prop_j" of the box and reward panels.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "ui/Find.h"
#include "ui/Widget.h"

namespace tower {

// The widget of that name below root; a layout without it is a GameError.
template <class T = ui::Widget>
engine::Ptr<T> child(const engine::Ptr<engine::Node>& root, const std::string& name)
{
    return ui::requireByName<T>(root, name);
}

// The text of the label (or bitmap label) of that name below root.
void setText(const engine::Ptr<engine::Node>& root, const std::string& name, const std::string& text);
std::string itemName(int64_t id);
std::string itemPicture(int64_t id);
// picindex, star and ename of the piece's design.
nlohmann::json equipDesign(int64_t ceid);
// An equipment slot: the piece's picture, name and frame by star.
void showPiece(const engine::Ptr<ui::Widget>& slot, const nlohmann::json& design, const std::string& name,
               float nameScale = 1);
// A piece of a reply in a slot: the design's picture, the piece's star and name.
void showRecordPiece(const engine::Ptr<ui::Widget>& slot, const nlohmann::json& piece, float nameScale = 1);
// An item of a reply in a slot: its frame, its picture and the text.
void showItem(const engine::Ptr<ui::Widget>& slot, int64_t id, const std::string& text, float textScale = 1);
void hideSlot(const engine::Ptr<ui::Widget>& slot);

} // namespace tower
