/*
 * Fills and clears reward slots, taking names and pictures from the design tables and frames from
 * the icon helpers. A slot is a widget with an "Image" picture and a "num" text, and a part that
 * is not found is passed over. showRecordPiece gets its design from equipDesign and hands over to
 * showPiece, while showItem works from an item id. hideSlot hides the parts as well as the slot,
 * so the show functions must make each part visible again.
 */
#include "Layer/TowerLayer/TowerSlots.h"

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOIcons.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

using nlohmann::json;
using engine::Ptr;

namespace tower {

void setText(const Ptr<engine::Node>& root, const std::string& name, const std::string& text)
{
    // A Text wins over a TextBMFont of the same name; if neither is found, nothing changes.
    if (auto label = ui::findByName<ui::Text>(root, name))
        label->setString(text);
    else if (auto font = ui::findByName<ui::TextBMFont>(root, name))
        font->setString(text);
}

std::string itemName(int64_t id)
{
    const auto* row = configures::designRow("cfg_item", id);
    return row ? row->text("name").value_or(std::to_string(id)) : std::to_string(id);
}

std::string itemPicture(int64_t id)
{
    const auto* row = configures::designRow("cfg_item", id);
    auto pic = row ? row->text("picindex") : std::nullopt;
    // A picindex of "0" counts as no picture and takes the same fallback as a missing row.
    return pic && *pic != "0" ? *pic + ".png" : ZUVOGetItemIconStr(id);
}

void showPiece(const Ptr<ui::Widget>& slot, const json& design, const std::string& name, float nameScale)
{
    slot->setVisible(true);
    if (auto image = ui::findByName<ui::ImageView>(slot, "Image")) {
        image->setVisible(true);
        image->loadTexture(ZUVORecordText(design, "picindex") + ".png");
    }
    if (auto label = ui::findByName<ui::Text>(slot, "num")) {
        label->setVisible(true);
        label->setString(name);
        label->setScale(nameScale);
    }
    // The frame is the slot's own texture, so a slot that is not an ImageView keeps its look.
    if (auto frame = std::dynamic_pointer_cast<ui::ImageView>(slot))
        frame->loadTexture(ZUVOGetEquipmentBgStr(design));
}

json equipDesign(int64_t ceid)
{
    json design = json::object();
    // An unknown ceid leaves the object empty instead of filling in defaults.
    if (const auto* row = configures::designRow("cfg_equip", ceid)) {
        design["picindex"] = row->text("picindex").value_or("0");
        design["star"] = row->number("star").value_or(0);
        design["ename"] = row->text("ename").value_or("");
    }
    return design;
}

void showRecordPiece(const Ptr<ui::Widget>& slot, const json& piece, float nameScale)
{
    json design = equipDesign(ZUVORecordWhole(piece, "ceid", Whole::Truncate));
    // The piece's own star replaces the design's before showPiece picks the frame from this
    // object.
    design["star"] = ZUVORecordNumber(piece, "star");
    showPiece(slot, design, ZUVORecordText(piece, "ename"), nameScale);
}

void showItem(const Ptr<ui::Widget>& slot, int64_t id, const std::string& text, float textScale)
{
    slot->setVisible(true);
    if (auto frame = std::dynamic_pointer_cast<ui::ImageView>(slot))
        frame->loadTexture(ZUVOGetItemBgStr(id));
    if (auto image = ui::findByName<ui::ImageView>(slot, "Image")) {
        image->setVisible(true);
        image->loadTexture(itemPicture(id));
    }
    if (auto label = ui::findByName<ui::Text>(slot, "num")) {
        label->setVisible(true);
        label->setString(text);
        label->setScale(textScale);
    }
}

void hideSlot(const Ptr<ui::Widget>& slot)
{
    slot->setVisible(false);
    if (auto image = ui::findByName(slot, "Image"))
        image->setVisible(false);
    if (auto label = ui::findByName(slot, "num"))
        label->setVisible(false);
}

} // namespace tower
