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

// Level band of a piece: max(lv - lv mod 5, 1); devouring, inheriting and
// rerolling are priced by it.
int64_t ZUVOLevelBand(int64_t lv);

// Artifact experience. T(L), where artifact level L begins: (L - 1)^2 for
// one property (advp below 1000), floor(1.4 (L - 1)^2) in doubles for two.
int64_t ZUVOArtifactLevelStart(int64_t level, double advp);
struct ArtifactProgress {
    double exp = 0;   // inside the current level
    int64_t span = 0; // from this level's start to the next one's
};
ArtifactProgress ZUVOArtifactProgress(const nlohmann::json& target);
// What one piece gives when fed: floor(advexp) + 1, + 2 above advp 1000.
int64_t ZUVOArtifactYield(const nlohmann::json& piece);
// band(target lv)^2 x the summed yield x 100.
int64_t ZUVODevourCost(const nlohmann::json& target, const nlohmann::json& chosen);
// 10000 onto a lower piece, else (band(target)^2 - band(source)^2) x advlv^2
// x 100 + 10000; the guild skill under "cskill2" discounts it, rounded down.
int64_t ZUVOInheritCost(const nlohmann::json& source, const nlohmann::json& target);

// Sockets: entry i of gemstr above 0 holds a gem, else i <= sock is open,
// else it is closed.
enum class SocketState { Holding, Open, Closed };
SocketState ZUVOSocketState(const nlohmann::json& piece, int socket);
// The coins of socket 1: 5000 + 5000 x star; sockets 2 to 4 take hammer 41 + socket - 2.
int64_t ZUVOFirstSocketCost(const nlohmann::json& piece);
int64_t ZUVOSocketHammer(int socket);
// The one-key inlay: the colours the piece lacks, the best owned gem of
// each, how many sockets the hammers reach (T), the gems chosen with their
// sockets, and what to do.
struct GemChoice {
    int colour = 0;
    int64_t gem = 0;
    int socket = 0; // 1 to 4
    bool operator==(const GemChoice&) const = default;
};
struct InlayPlan {
    enum class Step { AllColours, NoGem, OpenFirst, NoSocket, Set };
    std::vector<int> missing;
    int found = 0;     // F: missing colours with an owned gem
    int held = 0;      // H: sockets holding a gem
    int reachable = 0; // T
    std::vector<GemChoice> chosen;
    Step step = Step::AllColours;
    int64_t coins = 0; // of socket 1 when it must be opened first
};
InlayPlan ZUVOOneKeyInlay(const nlohmann::json& piece);

// The coins of a secondary-attribute reroll: (band(elv) + 7) x 500.
int64_t ZUVOSmeltCoin(const nlohmann::json& piece);
inline constexpr int64_t kSmeltDiamonds = 50;

// Divine beasts. The diamond blessing after gjyj blessings today: 100, 100,
// 200, 200, 400, 400, 600, 600, 800, 800, then 800.
int64_t ZUVOBeastBlessPrice(int64_t gjyj);
// Free blessings a day at that VIP level (soulptyj of cfg_vip).
int64_t ZUVOBeastFreeBlessings(int64_t vip);
// What beast 1 to 4 needs for the level after `level` (cfg_soul row
// (beast - 1) x 20 + level + 1); nothing at level 20, the last.
struct BeastCost {
    int64_t pieces = 0, coins = 0, roleLevel = 0;
};
BeastCost ZUVOBeastNextCost(int beast, int64_t level);

// Advancing from stage s: (s mod 8) x 5 stones of the quality's stone
// (506 + star) and (s mod 8) x 2000 coins; the last stage of a quality is
// 8 x (star + 1).
struct AdvanceCost {
    int64_t stone = 0, stones = 0, coins = 0, maxStage = 0;
};
AdvanceCost ZUVOAdvanceCost(int64_t star, int64_t stage);
// The piece's stage, from its design row when the record has none.
int64_t ZUVOEquipmentStage(const nlohmann::json& piece);
// The preview of the next stage: the piece with the design, attributes,
// stage and picture of the cfg_equip row of the same slot, quality and job
// one stage higher (ceid + 1 when it is that row, else the lowest such eid);
// the piece unchanged when there is none or its stage is the quality's last.
nlohmann::json ZUVOAdvanceNext(const nlohmann::json& piece);
