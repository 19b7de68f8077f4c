/*
 * Holds the rules the generals' screens ask before they act: who is on stage or garrisoned, which
 * bonds are active, and what levels, stars, quality steps and equipment choices come to. The
 * functions read the player's shared lists and the design tables and return plain results or
 * request parameters; they change none of that state and send nothing. Two ids run through it:
 * partnerid names one general, while the design id taken from picindex names its kind, which bonds
 * are built on. Stage and garrison membership is compared as partnerid text.
 */
#include "Layer/Shared/GeneralsRules.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEquipmentGrowth.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"

using nlohmann::json;

namespace {

// Empty entries are dropped, so "12,,7," yields "12" and "7", and an empty text yields no entries.
std::vector<std::string> pieces(const std::string& text)
{
    std::vector<std::string> out;
    for (auto& piece : ZUVOSplit(text, ',').value_or(std::vector<std::string>{}))
        if (!piece.empty())
            out.push_back(piece);
    return out;
}

// Strings pass unchanged and numbers become text, so an id compares equal whether it came as 12 or
// "12". Null, booleans and nested values give an empty text.
std::string fieldText(const json& record, const char* field)
{
    if (!record.is_object() || !record.contains(field))
        return {};
    const json& v = record[field];
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_number_integer())
        return std::to_string(v.get<int64_t>());
    if (v.is_number())
        return serverText(v);
    return {};
}

// A set of kinds, so two copies of one design on stage count once.
std::set<int64_t> stageDesignIds()
{
    std::set<int64_t> ids;
    for (const auto& g : ZUVO_CardArray)
        ids.insert(ZUVOGeneralDesignId(g));
    return ids;
}

std::string partnerName(int64_t designId)
{
    const auto* row = configures::designRow("cfg_partner", designId);
    return row ? row->text("name").value_or("") : "";
}

std::string bondName(int64_t bondId)
{
    const auto* row = configures::designRow("cfg_combine", bondId);
    return row ? row->text("name").value_or("") : "";
}

// skip names a member taken as present without looking. An empty member list passes, which is why
// callers check first that the bond has a design row.
bool allIn(const std::vector<int64_t>& members, const std::set<int64_t>& present, int64_t skip = -1)
{
    for (int64_t m : members)
        if (m != skip && !present.count(m))
            return false;
    return true;
}

// Positions count from 1: in "100,200,300" position 2 gives 200. A position outside the list or an
// unreadable entry gives 0.
int64_t listEntry(const std::string& list, int64_t position)
{
    auto all = ZUVOSplit(list, ',').value_or(std::vector<std::string>{});
    if (position < 1 || position > static_cast<int64_t>(all.size()))
        return 0;
    return tryServerWhole(json(all[position - 1]), Whole::Truncate).value_or(0);
}

} // namespace

int64_t ZUVOGeneralAttribute(const json& record, const char* field)
{
    // The attributes sit in the first element of the "ppppp" array; a record without a filled
    // array reads as 0.
    if (!record.is_object() || !record.contains("ppppp") || !record["ppppp"].is_array() || record["ppppp"].empty())
        return 0;
    return tryRecordWhole(record["ppppp"][0], field, Whole::Floor).value_or(0);
}

std::string ZUVOGeneralIdText(const json& record) { return fieldText(record, "partnerid"); }

// A picindex of 10023 gives design 23.
int64_t ZUVOGeneralDesignId(const json& record) { return tryRecordWhole(record, "picindex", Whole::Floor).value_or(0) % 1000; }

std::vector<std::string> ZUVOStagePieces() { return pieces(User::getInstance().stagepartner); }

std::vector<std::string> ZUVOGarrisonPieces()
{
    std::vector<std::string> out;
    const json& camp = User::getInstance().tuntianData;
    // The four buildings are read in order into one flat list; which building a general stands in
    // is lost.
    for (const char* field : {"building1parnter", "building2parnter", "building3parnter", "building4parnter"})
        for (auto& piece : pieces(fieldText(camp, field)))
            out.push_back(piece);
    return out;
}

bool ZUVOIsOnStage(const std::string& partnerid)
{
    auto stage = ZUVOStagePieces();
    return !partnerid.empty() && std::find(stage.begin(), stage.end(), partnerid) != stage.end();
}

bool ZUVOIsGarrisoned(const std::string& partnerid)
{
    auto camp = ZUVOGarrisonPieces();
    return !partnerid.empty() && std::find(camp.begin(), camp.end(), partnerid) != camp.end();
}

// Slot 0 of the result stays 0, as keys run from 1 to 4. "1|2.5,3|4" sets growth[1] to 2.5 and
// growth[3] to 4; entries without a bar, unreadable ones and keys out of range are skipped, and a
// repeated key keeps its last value.
std::array<double, 5> ZUVOParseGrowth(const std::string& text)
{
    std::array<double, 5> growth{};
    for (auto& entry : pieces(text)) {
        auto bar = entry.find('|');
        if (bar == std::string::npos)
            continue;
        auto key = tryServerNumber(json(entry.substr(0, bar)));
        auto value = tryServerNumber(json(entry.substr(bar + 1)));
        if (key && value && *key >= 1 && *key <= 4)
            growth[static_cast<size_t>(*key)] = *value;
    }
    return growth;
}

// ---- bonds ----

std::vector<int64_t> ZUVOGeneralBonds(int64_t designId)
{
    std::vector<int64_t> bonds;
    const auto* row = configures::designRow("cfg_partner", designId);
    if (!row)
        return bonds;
    // Columns that are missing or 0 are skipped, so a gap between filled columns does not end the
    // list.
    for (int k = 1; k <= 6; ++k)
        if (int64_t b = row->number("combine" + std::to_string(k)).value_or(0))
            bonds.push_back(b);
    return bonds;
}

std::vector<int64_t> ZUVOBondMembers(int64_t bondId)
{
    std::vector<int64_t> members;
    const auto* row = configures::designRow("cfg_combine", bondId);
    if (!row)
        return members;
    for (int k = 1; k <= 5; ++k)
        if (int64_t m = row->number("pId" + std::to_string(k)).value_or(0))
            members.push_back(m);
    return members;
}

// Presence is judged by the full picindex as text, not by design id, and the stage alone counts
// here; garrisoned generals do not, unlike in ZUVODetailBondActive.
BondInfo PCGetGeneralsJibanInfo(const json& record)
{
    std::set<std::string> stage;
    for (const auto& g : ZUVO_CardArray)
        stage.insert(std::to_string(tryRecordWhole(g, "picindex", Whole::Floor).value_or(0)));
    BondInfo info;
    info.isShangeCheng = stage.count(std::to_string(tryRecordWhole(record, "picindex", Whole::Floor).value_or(0))) > 0;
    for (int64_t bond : ZUVOGeneralBonds(ZUVOGeneralDesignId(record))) {
        auto& members = info.jibanInfo[std::to_string(bond)];
        for (int64_t m : ZUVOBondMembers(bond)) {
            const auto* row = configures::designRow("cfg_partner", m);
            // The member's picture comes from its design row. Without one, 10000 + id stands in:
            // member 23 becomes "10023".
            std::string pic = std::to_string(row ? row->number("picindex").value_or(10000 + m) : 10000 + m);
            members[pic] = stage.count(pic) > 0;
        }
    }
    return info;
}

bool ZUVODetailBondActive(int64_t bondId, int64_t partnerid, int64_t designId)
{
    bool deployed = false;
    std::set<int64_t> present;
    for (const auto& g : ZUVO_CardArray) {
        if (tryRecordWhole(g, "partnerid", Whole::Floor).value_or(0) == partnerid)
            deployed = true;
        // Generals of the viewed design are left out, so standing on stage does not make it a
        // member of its own bond.
        if (ZUVOGeneralDesignId(g) != designId)
            present.insert(ZUVOGeneralDesignId(g));
    }
    // The bond row must exist, because an unknown bond has no members and allIn would call it
    // complete.
    if (!deployed || !configures::designRow("cfg_combine", bondId))
        return false;
    auto camp = ZUVOGarrisonPieces();
    // Garrisoned generals count towards the bond too, though the viewed general itself has to be
    // on stage.
    for (const auto& g : ZUVO_Generals)
        if (std::find(camp.begin(), camp.end(), ZUVOGeneralIdText(g)) != camp.end())
            present.insert(ZUVOGeneralDesignId(g));
    return allIn(ZUVOBondMembers(bondId), present);
}

// Collects the bonds that involve this general, both its own and those of the others on stage that
// list it as a member. With leaving set, the same search names the bonds its departure touches.
std::vector<BondMessage> ZUVOBondsCompleted(const json& record, bool leaving)
{
    std::vector<BondMessage> out;
    const int64_t self = ZUVOGeneralDesignId(record);
    const auto stage = stageDesignIds();
    // If its design already stands on stage, another copy joining completes nothing new.
    if (stage.count(self) && !leaving)
        return out;
    for (int64_t bond : ZUVOGeneralBonds(self))
        if (configures::designRow("cfg_combine", bond) && allIn(ZUVOBondMembers(bond), stage))
            out.push_back({partnerName(self), bondName(bond)});
    for (const auto& h : ZUVO_CardArray) {
        if (leaving && ZUVOGeneralIdText(h) == ZUVOGeneralIdText(record))
            continue;
        const int64_t owner = ZUVOGeneralDesignId(h);
        for (int64_t bond : ZUVOGeneralBonds(owner)) {
            auto members = ZUVOBondMembers(bond);
            // The general itself is skipped in the check because a joining one is not on stage
            // yet. If the bond of 12 needs 5 and 7, and 12 and 7 are on stage, then 5 joining
            // reports it under the name of 12.
            if (std::find(members.begin(), members.end(), self) != members.end() && allIn(members, stage, self))
                out.push_back({partnerName(owner), bondName(bond)});
        }
    }
    return out;
}

// ---- stage ----

bool ZUVOHasFreeStageSlot()
{
    const int n = ZUVOGetWujiangweiNum();
    const auto s = ZUVO_CardArray.size();
    // Only slot counts of 2 and 3 can report a free place; any other count answers false.
    return n == 2 ? s < 2 : n == 3 ? s < 3 : false;
}

StageChange ZUVOStageChangeFor(const std::string& partnerid)
{
    StageChange change;
    auto stage = ZUVOStagePieces();
    // The order of the checks decides the answer. A garrisoned general is refused before anything
    // else, and withdrawal comes before the limits so that a full stage can still be left.
    if (ZUVOIsGarrisoned(partnerid)) {
        change.refusal = StageRefusal::Garrisoned;
        return change;
    }
    if (ZUVOIsOnStage(partnerid)) {
        change.withdraw = true;
        for (auto& piece : stage)
            if (piece != partnerid)
                change.pieces.push_back(piece);
        return change;
    }
    const int n = ZUVOGetWujiangweiNum();
    // Three on stage is full whatever the slot count, so this is tested before the locked slots.
    if (stage.size() >= 3) {
        change.refusal = StageRefusal::Full;
        return change;
    }
    // A locked slot also reports what goes with it: level 30 and vip 2 when one slot is open,
    // level 50 and vip 4 when two are.
    if ((n == 1 && stage.size() == 1) || (n == 2 && stage.size() == 2)) {
        change.refusal = StageRefusal::SlotLocked;
        change.level = n == 1 ? 30 : 50;
        change.vip = n == 1 ? 2 : 4;
        return change;
    }
    change.pieces = stage;
    change.pieces.push_back(partnerid);
    return change;
}

std::string ZUVOStageParam(const std::vector<std::string>& stage)
{
    json list = json::array();
    for (const auto& piece : stage) {
        auto n = tryServerNumber(json(piece));
        // Fractions are dropped, not rounded: "12", "7.5" and "x" give the text [12]. Without the
        // floor test, 7.5 would be sent as general 7.
        if (n && std::floor(*n) == *n)
            if (auto whole = tryWholeNumber(*n, Whole::Truncate))
                list.push_back(*whole);
    }
    return list.dump();
}

// ---- level ----

std::vector<int> ZUVOLevelDigits(int64_t level)
{
    // A negative level shows as 0. Zeros inside are kept, so 105 gives 1, 0, 5; above 999 just the
    // last three digits remain, 1234 giving 2, 3, 4.
    level = std::max<int64_t>(0, level);
    std::vector<int> digits;
    if (level >= 100)
        digits.push_back(static_cast<int>(level / 100 % 10));
    if (level >= 10)
        digits.push_back(static_cast<int>(level / 10 % 10));
    digits.push_back(static_cast<int>(level % 10));
    return digits;
}

// One point below the end of the row for the role's level, the most experience that ZUVORaiseLevel
// would not carry past that level. It is 0 without a row.
int64_t ZUVOCapExperience()
{
    const auto* row = configures::designRow("cfg_userlv", User::getInstance().ulv);
    return row ? row->number("maxpexp").value_or(0) - 1 : 0;
}

LevelProgress ZUVOLevelProgress(int64_t level, int64_t pexp)
{
    LevelProgress p;
    const auto* row = configures::designRow("cfg_userlv", level);
    if (!row)
        return p;
    // Experience is a running total, so the bar measures from the level's start. With pexp 100 and
    // maxpexp 300 in the row, a general at 150 has 50 of 200, which is 25 percent.
    const int64_t start = row->number("pexp").value_or(0);
    p.window = row->number("maxpexp").value_or(0) - start;
    p.into = ZUVOSubCounts(pexp, start);
    // Experience below the level's own start shows an empty bar, not a negative one.
    if (p.into < 0) {
        p.into = 0;
        p.percent = 0;
    } else if (p.window <= 0) {
        p.percent = 100; // a level without a window (the top row) shows full
    } else {
        p.percent = static_cast<int>(std::min<int64_t>(100, ZUVOMulCounts(p.into, 100) / p.window));
    }
    return p;
}

int64_t ZUVORaiseLevel(int64_t level, int64_t pexp, int64_t limit)
{
    while (level < limit) {
        const auto* row = configures::designRow("cfg_userlv", level);
        // Reaching maxpexp exactly is enough to rise. The climb ends at limit, at the first unmet
        // threshold or at a level without a row, and one call can pass several levels.
        if (!row || pexp < row->number("maxpexp").value_or(0))
            break;
        ++level;
    }
    return level;
}

// Spends the books from the smallest worth upwards, 1000, 5000, then 30000, taking all of one kind
// before moving on. A need of 12000 with 4, 1 and 2 held takes 4 (8000 left), then 1 (3000 left),
// then one of the largest.
BookCounts ZUVOOneKeyBooks(int64_t need, const BookCounts& held)
{
    BookCounts take;
    int64_t k = ZUVOCeilDivCounts(need, 1000);
    if (k <= held.n513) {
        take.n513 = k;
        return take;
    }
    take.n513 = held.n513;
    need -= held.n513 * 1000;
    k = ZUVOCeilDivCounts(need, 5000);
    if (k <= held.n514) {
        take.n514 = k;
        return take;
    }
    take.n514 = held.n514;
    need -= held.n514 * 5000;
    // The last kind is capped by what is held, so the choice may cover less than the need; the
    // caller gets no separate sign of that.
    take.n515 = std::min(ZUVOCeilDivCounts(need, 30000), held.n515);
    return take;
}

// ---- stars ----

int64_t ZUVOStarBookExp(int64_t book)
{
    // Ids other than these five are worth 0.
    switch (book) {
    case 501: return 20;
    case 502: return 50;
    case 503: return 150;
    case 504: return 400;
    case 505: return 1000;
    default: return 0;
    }
}

int64_t ZUVOLowestStarBook(int64_t starlv)
{
    // Stars 1 and 2 share book 501, and 502 is never the answer. A star level outside 1 to 5 has
    // no book and gives 0.
    switch (starlv) {
    case 1:
    case 2: return 501;
    case 3: return 503;
    case 4: return 504;
    case 5: return 505;
    default: return 0;
    }
}

int64_t ZUVOStarRowKey(const json& record, int64_t starlv)
{
    // Each general owns a block of six keys, so star levels 0 to 5 do not overlap: picindex 10003
    // at star 2 gives (3 - 1) x 6 + 2 = 14.
    return ZUVOAddCounts((tryRecordWhole(record, "picindex", Whole::Floor).value_or(0) % 10000 - 1) * 6, starlv);
}

// ---- quality ----

int64_t ZUVODupHave(const json& record)
{
    // Spare copies share the exact picindex but have another partnerid, and are neither on stage
    // nor garrisoned. The general being raised is never counted as its own copy.
    const int64_t pic = tryRecordWhole(record, "picindex", Whole::Floor).value_or(0);
    const int64_t self = tryRecordWhole(record, "partnerid", Whole::Floor).value_or(0);
    std::set<int64_t> busy;
    for (const auto& g : ZUVO_CardArray)
        busy.insert(tryRecordWhole(g, "partnerid", Whole::Floor).value_or(0));
    auto camp = ZUVOGarrisonPieces();
    int64_t spare = 0;
    for (const auto& g : ZUVO_Generals) {
        const int64_t id = tryRecordWhole(g, "partnerid", Whole::Floor).value_or(0);
        if (id == self || tryRecordWhole(g, "picindex", Whole::Floor).value_or(0) != pic)
            continue;
        // Every copy on stage is held back, not only the first.
        if (busy.count(id) || std::find(camp.begin(), camp.end(), ZUVOGeneralIdText(g)) != camp.end())
            continue;
        ++spare;
    }
    return spare;
}

// Gathers the price and conditions of the next quality without judging them; ZUVOQualityCheck does
// that. From quality 2 the required level is (2 + 1) x 10 = 30.
QualityStep ZUVOQualityStep(const json& record)
{
    QualityStep step;
    step.quality = tryRecordWhole(record, "quality", Whole::Floor).value_or(0);
    step.rare = tryRecordWhole(record, "rare", Whole::Floor).value_or(0);
    step.highest = step.quality >= step.rare;
    step.level = ZUVOMulCounts(ZUVOAddCounts(step.quality, 1), 10);
    step.stone = ZUVOAddCounts(18000, step.rare);
    static const int64_t dup[] = {0, 1, 1, 2};
    // The range test guards the table index: qualities 0 to 3 need 0, 1, 1 and 2 copies, anything
    // else needs none.
    step.dupNeed = step.quality >= 0 && step.quality < 4 ? dup[step.quality] : 0;
    step.dupHave = ZUVODupHave(record);
    if (const auto* row = configures::designRow("cfg_partner", ZUVOGeneralDesignId(record))) {
        // The two lists are indexed differently: coins by rarity, stones by the quality being
        // reached. At quality 2 the third stone entry applies.
        step.coins = listEntry(row->text("upgCoin").value_or(""), step.rare);
        step.stones = listEntry(row->text("upgAmount").value_or(""), ZUVOAddCounts(step.quality, 1));
    }
    return step;
}

// The first shortage found is the one reported, in the order stones, coins, copies, level.
// step.highest is not looked at, so the caller has to test it.
QualityRefusal ZUVOQualityCheck(const QualityStep& step, const json& record)
{
    if (ZUVOItemCount(step.stone) < step.stones)
        return QualityRefusal::Stones;
    if (step.coins > User::getInstance().ucoin)
        return QualityRefusal::Coins;
    if (step.dupHave < step.dupNeed)
        return QualityRefusal::Duplicates;
    if (step.level > tryRecordWhole(record, "plv", Whole::Floor).value_or(0))
        return QualityRefusal::Level;
    return QualityRefusal::None;
}

// ---- equipment ----

json ZUVOOneKeyWearChoice(const json& record)
{
    // mainp serves as the job that pieces are matched against.
    return ZUVOBestPieces(tryRecordWhole(record, "partnerid", Whole::Floor).value_or(0),
                          tryRecordWhole(record, "mainp", Whole::Floor).value_or(0), std::vector<int>(std::begin(kEquipmentSlots), std::end(kEquipmentSlots)));
}

// Picks the highest-stage piece for each slot. Slots without a candidate are left out, so the
// result can be shorter than slots and positions in it do not match.
json ZUVOBestPieces(int64_t owner, int64_t job, const std::vector<int>& slots)
{
    const int level = User::getInstance().ulv;
    json chosen = json::array();
    for (int slot : slots) {
        const json* best = nullptr;
        int bestStage = 0;
        for (const auto& piece : ZUVO_Equipment) {
            if (tryRecordWhole(piece, "etype", Whole::Floor).value_or(0) != slot)
                continue;
            const int64_t ejob = tryRecordWhole(piece, "ejob", Whole::Floor).value_or(0);
            const int64_t user = tryRecordWhole(piece, "euser", Whole::Floor).value_or(0);
            // Free pieces and those the owner already wears compete together, so the choice may
            // contain a worn piece. Pieces on anyone else are left alone.
            if ((ejob != job && ejob != 0) || (user != 0 && user != owner) || !ZUVOisEquip(piece, level))
                continue;
            const int stage = ZUVOGetEquipmentStage(piece);
            // A tie keeps the piece that comes first in the list. best points into ZUVO_Equipment,
            // which therefore must not change before the copy is pushed.
            if (!best || stage > bestStage) {
                best = &piece;
                bestStage = stage;
            }
        }
        if (best)
            chosen.push_back(*best);
    }
    return chosen;
}

json ZUVOWornPieces(const std::string& partnerid)
{
    json worn = json::array();
    // An id that is not a number matches nothing and gives an empty array.
    auto id = tryServerWhole(json(partnerid), Whole::Truncate);
    if (!id)
        return worn;
    for (const auto& piece : ZUVO_Equipment)
        if (tryRecordWhole(piece, "euser", Whole::Floor).value_or(0) == *id)
            worn.push_back(piece);
    return worn;
}

// The general's id comes first, then one "eid-slot" text per piece: eid 31 of etype 5 for general
// 7 gives [7, "31-5"].
json ZUVOWearParam(int64_t partnerid, const json& pieces, bool takeOffAll)
{
    json param = json::array({partnerid});
    if (takeOffAll) {
        // Taking off writes eid 0 for each of the ten slots, filled or not, and ignores pieces.
        for (int slot : {1, 2, 3, 5, 6, 7, 8, 10, 12, 14})
            param.push_back("0-" + std::to_string(slot));
        return param;
    }
    for (const auto& piece : pieces)
        param.push_back(std::to_string(tryRecordWhole(piece, "eid", Whole::Floor).value_or(0)) + "-" +
                        std::to_string(tryRecordWhole(piece, "etype", Whole::Floor).value_or(0)));
    return param;
}

json ZUVOUpAllEquipParam(const json& pieces, const StrengthenPlan& plan)
{
    json param = json::array();
    // Pieces and steps are paired by position, so the plan has to follow the order of pieces; the
    // shorter of the two ends the list. A piece of eid 31 with a step level of 12 becomes "31-12".
    for (size_t i = 0; i < pieces.size() && i < plan.steps.size(); ++i)
        param.push_back(std::to_string(tryRecordWhole(pieces[i], "eid", Whole::Floor).value_or(0)) + "-" + std::to_string(plan.steps[i].level));
    return param;
}
