// The one equipment icon of the client: a piece with its quality frame,
// picture, strengthen badge, gem dots, artifact effects and name bar, or an
// empty slot with its placeholder. The interactive form (touch flag 1, own
// piece 1) marks an empty slot that a bag piece fits ("newTip") or whose
// designs the player can farm (the pulsing "JiaHao"), marks a worn piece a
// bag piece beats (wearer slots only), and leads on by itself: a shown
// piece to the detail popup, an empty slot to the choose list or the
// source guide. Growth screens read the piece and its wearer from it and
// redraw it with refresh. The icon's origin is its centre; only the frame
// takes touches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "ui/Button.h"

// Text colours of the equipment screens (greyColor is white as well).
namespace EquipmentColor {
inline constexpr engine::Color4B whiteColor{255, 255, 255, 255}, redColor{234, 18, 18, 255},
    yellowColor{255, 255, 90, 255}, greyColor{255, 255, 255, 255}, grassColor{124, 227, 255, 255},
    greenColor{11, 214, 21, 255}, blueColor{16, 134, 181, 255}, violetColor{147, 92, 222, 255},
    goldColor{239, 179, 50, 255};
} // namespace EquipmentColor

namespace FontSize {
inline constexpr int fontSizeMax = 24, fontSizeMid = 22, fontSizeMin = 20;
} // namespace FontSize

class EquipmentSprite : public ui::Button {
public:
    // The general a slot belongs to: its job and partnerid.
    struct Owner {
        int job = 0;
        int64_t partnerid = 0;
    };

    // touch 1: the frame is a button; isOther 1: the player's own piece or
    // slot. Without an owner the wearer is the role. A wearer slot (the hero
    // screen's and a general's ten slots) may mark a worn piece as beaten.
    static engine::Ptr<EquipmentSprite> create(int touch, int isOther, int slot, const nlohmann::json& record,
                                               std::optional<Owner> owner = std::nullopt, bool wearerSlot = false);

    // Redraws from nothing; with reset the slot (when given) and the wearer
    // (the owner, or the role without one) are set anew. isOther stays as
    // created.
    void refresh(int touch, int isOther, const nlohmann::json& record, std::optional<int> slot = std::nullopt,
                 std::optional<Owner> owner = std::nullopt, bool reset = false);

    void hideBottomName();
    void hideJiaHao();
    void setButtonEnabled(bool enabled) { isok = enabled; }
    void hideLevel() {}

    // The piece, null for an empty slot.
    nlohmann::json Equipment;
    int equipmentType = 0;
    int user = 0;          // the wearer's job
    int64_t partnerid = 0; // 0: the role's slot
    int isOther = 1;
    bool isok = true;
    bool hideName = false;
    bool wearerSlot = false;

    // The child that takes the taps (a button for touch 1).
    engine::Ptr<engine::Node> frame() const { return frame_; }
    bool isEmptySlot() const { return Equipment.is_null(); }
    std::string describe() const override { return "EquipmentSprite"; }

private:
    void setWearer(std::optional<Owner> owner);
    void draw(int touch, const nlohmann::json& record);
    void drawEmpty(int touch);
    void drawPiece(int touch);
    void addFrame(int touch, const std::string& file, bool tappable);
    void addNewMark(engine::Vec2 corner, const std::string& name);
    void tapped();

    engine::Ptr<engine::Node> frame_;
};

// Whether a bag piece fits an empty slot of the wearer (any job, or a
// weapon of the wearer's job), and whether it fits a worn piece's slot
// (the role: any job or the role's; a general: as an empty slot).
bool ZUVOFitsEmptySlot(const nlohmann::json& piece, int slot, int job);
bool ZUVOFitsWornSlot(const nlohmann::json& piece, int slot, int job, bool role);
