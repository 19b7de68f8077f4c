// The rules of the generals screens that decide without drawing: who is on
// stage or garrisoned, bonds and the roster row's bond hint, the quality
// step's costs and spare duplicates, one-key wear, the stage list a deploy
// or withdraw sends, experience and star books, roster place prices and the
// orders of the roster and the fragment list. They read User, the shared
// lists and the design tables and change nothing. Records are the server's
// JSON; numbers may come as numbers or decimal texts.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// ---- identity ----

// A figure of the record's attribute block (ppppp element 1), rounded down;
// 0 when missing.
int64_t ZUVOGeneralAttribute(const nlohmann::json& record, const char* field);
// partnerid as the text the stage and garrison lists hold.
std::string ZUVOGeneralIdText(const nlohmann::json& record);
// picindex mod 1000: the key of the general's cfg_partner row.
int64_t ZUVOGeneralDesignId(const nlohmann::json& record);
// The pieces of User.stagepartner (empty pieces left out).
std::vector<std::string> ZUVOStagePieces();
// The pieces of the camp's four garrison fields.
std::vector<std::string> ZUVOGarrisonPieces();
bool ZUVOIsOnStage(const std::string& partnerid);
bool ZUVOIsGarrisoned(const std::string& partnerid);

// Growth text "1|4,2|1,3|1,4|3": per-level gain of attributes 1-4
// (index 0 unused); a missing or unreadable entry counts 0.
std::array<double, 5> ZUVOParseGrowth(const std::string& text);

// ---- bonds ----

// The non-zero combine1..combine6 of a design id, in order.
std::vector<int64_t> ZUVOGeneralBonds(int64_t designId);
// The non-zero pId1..pId5 of a bond (design ids of its members).
std::vector<int64_t> ZUVOBondMembers(int64_t bondId);

struct BondInfo {
    bool isShangeCheng = false;
    // bond id text -> member picindex text -> that member is on stage.
    std::map<std::string, std::map<std::string, bool>> jibanInfo;
};
// Membership by picindex among ZUVO_CardArray; garrisons do not count.
BondInfo PCGetGeneralsJibanInfo(const nlohmann::json& record);

// The detail tab's rule: the general (partnerid) must be on stage; members
// count when another stage general or a garrisoned general has their
// design id.
bool ZUVODetailBondActive(int64_t bondId, int64_t partnerid, int64_t designId);

struct BondMessage {
    std::string general; // the owner's cfg_partner name
    std::string bond;
};
// What deploying the general would complete: its own bonds whose members
// are all on stage (A), then the bonds of stage generals that list it and
// whose other members are on stage (B), stage order. Empty when the
// general's design id is already on stage, unless the general is leaving
// it: then the bonds its withdrawal breaks.
std::vector<BondMessage> ZUVOBondsCompleted(const nlohmann::json& record, bool leaving = false);

// ---- stage ----

// The roster row's free-slot rule over ZUVOGetWujiangweiNum and ZUVO_CardArray.
bool ZUVOHasFreeStageSlot();

enum class StageRefusal { None, Garrisoned, Full, SlotLocked };
struct StageChange {
    StageRefusal refusal = StageRefusal::None;
    bool withdraw = false;
    // For SlotLocked: the level and VIP of ID3262.
    int level = 0, vip = 0;
    std::vector<std::string> pieces; // the new stage, in order
};
// What tapping the stage control of the general does.
StageChange ZUVOStageChangeFor(const std::string& partnerid);
// "[12,34]" ("[]" when empty), written with the JSON writer: pieces that
// are no whole numbers are left out.
std::string ZUVOStageParam(const std::vector<std::string>& pieces);

// ---- level ----

// The digits the level images show: hundreds (from 100), tens (from 10),
// ones.
std::vector<int> ZUVOLevelDigits(int64_t level);
// maxpexp of the role's level row minus 1: the most experience a general
// may reach.
int64_t ZUVOCapExperience();
// Experience into the level and the level's window (window 0 when the row
// is missing or empty).
struct LevelProgress {
    int64_t into = 0, window = 0;
    int percent = 0; // 0-100
};
LevelProgress ZUVOLevelProgress(int64_t level, int64_t pexp);
// The level reached by pexp from level, never above limit.
int64_t ZUVORaiseLevel(int64_t level, int64_t pexp, int64_t limit);

struct BookCounts {
    int64_t n513 = 0, n514 = 0, n515 = 0;
    bool operator==(const BookCounts&) const = default;
};
// One-key: smallest books first until need is covered.
BookCounts ZUVOOneKeyBooks(int64_t need, const BookCounts& held);

// ---- stars ----

inline constexpr int64_t kStarBooks[] = {501, 502, 503, 504, 505};
int64_t ZUVOStarBookExp(int64_t book);
// The lowest book a star level takes (0 at star 6).
int64_t ZUVOLowestStarBook(int64_t starlv);
// cfg_partnerlv key of the general's star row.
int64_t ZUVOStarRowKey(const nlohmann::json& record, int64_t starlv);

// ---- quality ----

struct QualityStep {
    bool highest = false;
    int64_t quality = 0, rare = 0;
    int64_t level = 0;     // the level the step needs
    int64_t coins = 0;     // upgCoin entry rare
    int64_t stone = 0;     // 18000 + rare
    int64_t stones = 0;    // upgAmount entry quality + 1
    int64_t dupNeed = 0;
    int64_t dupHave = 0;
};
QualityStep ZUVOQualityStep(const nlohmann::json& record);
// Other owned copies not on stage nor garrisoned.
int64_t ZUVODupHave(const nlohmann::json& record);

enum class QualityRefusal { None, Stones, Coins, Duplicates, Level };
// The first check that fails, in the button's order.
QualityRefusal ZUVOQualityCheck(const QualityStep& step, const nlohmann::json& record);

// ---- equipment ----

// Children 1-10 of the equipment panel and their slot types.
inline constexpr int kEquipmentSlots[10] = {1, 2, 5, 7, 6, 8, 14, 10, 3, 12};
// One-key wear: per slot the fitting piece (bag or the general's own, its
// job or any) of the highest stage, first in list order on ties.
nlohmann::json ZUVOOneKeyWearChoice(const nlohmann::json& record);
// The same for any wearer (1 the role, else a partnerid) and job, over the
// slots in the order given.
nlohmann::json ZUVOBestPieces(int64_t owner, int64_t job, const std::vector<int>& slots);
// The pieces the general wears, in ZUVO_Equipment order.
nlohmann::json ZUVOWornPieces(const std::string& partnerid);
// setPartnerEquip's param: [partnerid, "eid-etype", ...]; with no pieces
// every slot is taken off ("0-etype" in the order 1, 2, 3, 5, ... 14).
nlohmann::json ZUVOWearParam(int64_t partnerid, const nlohmann::json& pieces, bool takeOffAll = false);
// upAllEquip's param: ["eid-level", ...] in the order of the pieces.
struct StrengthenPlan;
nlohmann::json ZUVOUpAllEquipParam(const nlohmann::json& pieces, const StrengthenPlan& plan);

// ---- tavern ----

// Diamonds for 10 more places (sizes below 50 pay the first step).
int64_t ZUVORosterPlacePrice(int64_t bagNum);
// The roster's filter (0 all, 1 on stage, 2 garrisoned, 3 neither) and order.
nlohmann::json ZUVORosterRecords(int filter, bool dismissMode);
// Fragments with a count above 0 in list order: composable first.
struct FragmentEntry {
    int64_t id = 0;
    int64_t count = 0;
    bool composable = false;
};
std::vector<FragmentEntry> ZUVOFragmentOrder(const std::string& pinnedName, bool guideUnfinished);
// The fragment's name without its last two characters.
std::string ZUVOFragmentShortName(const std::string& itemName);
