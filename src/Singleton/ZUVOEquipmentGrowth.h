// What the equipment growth screens compute before they send a request:
// the one-key strengthening plan and its cost, the guild discount, and the
// pieces that may be offered as smelting material, artifact food or the
// target of an inheritance. Reads User and the lists; changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One entry per given piece: the level it will have, and its slot.
struct StrengthenStep {
    int64_t level = 0;
    int etype = 0;
    bool operator==(const StrengthenStep&) const = default;
};
struct StrengthenPlan {
    int64_t total = 0; // coins before the guild discount
    std::vector<StrengthenStep> steps;
};

// Raises the weakest piece a level at a time (never above the player's
// level) while the coins last; a step from level L costs 400 + 150 (L + 1).
StrengthenPlan ZUVOOneKeyQHEquip(const nlohmann::json& pieces);
bool ZUVOisQHok(const nlohmann::json& pieces, const StrengthenPlan& plan);
// The price after the learned guild skill under that key ("cskill7").
int64_t ZUVOGetDiscountPrice(double price, const std::string& skillKey);
// Bag pieces without artifact attributes or gems, lowest quality first;
// without a chosen list gold pieces are left out.
nlohmann::json ZUVOSmelt(const nlohmann::json* chosen = nullptr);
// Bag artifacts without gems that may be fed to the artifact of that eid.
nlohmann::json ZUVOArtifact(const nlohmann::json& eid);
// Pieces of the slot, worn or not, without artifact attributes.
nlohmann::json ZUVOArtifactSmriti(int slot);
int64_t ZUVOStrengAttr(double value);
