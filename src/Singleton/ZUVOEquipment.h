// The equipment model: the derived lists (bag, role, the three general
// lists that are the bag list) kept in step with the flat ZUVO_Equipment,
// moves of pieces between wearers after the server confirmed them, the bag
// cell cache, and the figures screens show (stage, strength, score, list
// cell height, slot name). Records are the server's JSON; eids and wearers
// are compared as numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

// Slot ids of a piece (etype).
namespace EquipmentType {
constexpr int mainWeaponType = 1, secondaryWeaponType = 2, helmetType = 3, breastplateType = 5, beltType = 6,
              leggingsType = 7, shoeType = 8, glovesType = 10, necklaceType = 12, ringType = 14;
} // namespace EquipmentType

// Qualities of a piece (star).
namespace QualityType {
constexpr int whiteType = 0, greenType = 1, blueType = 2, violetType = 3, goldType = 4;
} // namespace QualityType

// The packed fields of a record. pstr "7|35,12|20": attribute id and value
// per entry (id 0 a placeholder the score counts and no line shows; the
// value as the text stands and as a number, 0 when it is none). gemstr
// "0,301": the gem id of each socket position, 0 for none. advp: the
// artifact's two attribute ids, advp mod 1000 and advp / 1000, 0 for none.
struct PackedAttribute {
    int64_t id = 0;
    double value = 0;
    std::string text;
};
std::vector<PackedAttribute> ZUVOPackedAttributes(const nlohmann::json& record);
std::vector<int64_t> ZUVOGemIds(const nlohmann::json& record);
struct ArtifactProperties {
    int64_t first = 0, second = 0;
};
ArtifactProperties ZUVOArtifactProperties(const nlohmann::json& record);

// Rebuilds the bag and role lists from the list (which may be
// ZUVO_Equipment itself), sorts the bag, recomputes the red dots.
void ZUVOClassify(const nlohmann::json& list);
// Higher star, then higher advp, then higher stage first.
void ZUVOSortEquipmentByQuality(nlohmann::json& list);
// Puts the record in place of the one with its eid and rebuilds; an eid no
// record carries changes nothing. The piece's cached cell is dropped, so
// the bag draws the new figures.
void ZUVOUpdateEquip(const nlohmann::json& record);

// Moves after a confirmed wear (eid, wearer), removal (eid, 0) or swap
// (worn eid, 0, new eid, old wearer). Wearer 0 is the bag, 1 the role,
// another value a general's partnerid.
void ZUVOChange(const nlohmann::json& eid1, int64_t wearer1, const nlohmann::json& eid2 = nullptr,
                int64_t wearer2 = 0);
// The wearer takes off everything and wears exactly the listed pieces.
void ZUVOOneChangeAllEquipment(int64_t wearer, const nlohmann::json& pieces);
// The wearer takes off everything.
void ZUVOOneUnloadAllEquipment(int64_t wearer);
// Removes the piece everywhere, drops its cell and recomputes the red dots.
void ZUVODeleteEquipment(const nlohmann::json& eid);

// The cached bag cell of the piece, made on first use.
engine::Ptr<engine::Node> ZUVOAlertEquipment(const nlohmann::json& record);

// The bag pieces of a slot for the role (a weapon of another job goes to
// the end) and for a general of that job, best stage first.
nlohmann::json ZUVOSortEquipmentByType(int slot, std::optional<int> quality = std::nullopt);
nlohmann::json ZUVOSortGeneralEquipmentByType(int slot, int job);

bool ZUVOisEquip(const nlohmann::json& record, int level);
// The stage of the piece's cfg_equip row, 0 without a row.
int ZUVOGetEquipmentStage(const nlohmann::json& record);
// The two main attribute values at the current (or next) strengthening
// level; (0, 0) for a design id without a row.
std::pair<double, double> ZUVOGetEquipStrength(const nlohmann::json& record, bool nextLevel = false);
int64_t ZUVOGetScore(const nlohmann::json& record);
int ZUVOCellHeight(const nlohmann::json& record);
// The slot's display name, "" for no slot.
std::string ZUVOEquipmentName(int slot);
