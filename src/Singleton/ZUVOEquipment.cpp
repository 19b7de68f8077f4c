/*
 * Every record is filed by place into the bag list, the role list or neither, depending on its
 * wearer, and both lists are emptied and refilled on each classification or move. Moves go through
 * moveAll, which rewrites euser in ZUVO_Equipment and then sorts, checks the marks and refreshes
 * the screens, in that order. ZUVO_Bag_Sprite keeps cells by eid beside the lists, so code that
 * changes a bag piece has to think of its cell too. The figures further down only read a record
 * and its design rows.
 */
#include "Singleton/ZUVOEquipment.h"

#include <algorithm>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/BagService.h"
#include "Singleton/Services/EquipmentIconService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "engine/scene/Node.h"

namespace {

// Gives 0 when no whole number can be read, so callers compare plain integers and need no
// optional.
int64_t eidOf(const nlohmann::json& record)
{
    return tryRecordWhole(record, "eid", Whole::Truncate).value_or(0);
}

// A missing or unreadable euser gives 0, which files the piece in the bag.
int64_t wearerOf(const nlohmann::json& record)
{
    return tryRecordWhole(record, "euser", Whole::Truncate).value_or(0);
}

// place only adds or replaces, so both lists must be emptied before a full pass or pieces that
// have moved would stay in their old list.
void clearLists()
{
    ZUVO_Bag_Equipment = nlohmann::json::array();
    ZUVO_Role_Equipment = nlohmann::json::array();
}

// Wearer 0 goes to the bag, 1 to the role; a piece worn by a general enters neither list and is
// found only in ZUVO_Equipment.
void place(const nlohmann::json& record)
{
    int64_t wearer = wearerOf(record);
    if (wearer == 0) {
        // The same piece whether the server wrote its id as a number or as text.
        const auto eid = tryRecordWhole(record, "eid", Whole::Truncate);
        // A bag record with the same eid is overwritten in place, so a repeated eid gives one
        // entry and the later record wins. Without a readable eid the loop does not run and the
        // record is appended.
        for (auto it = ZUVO_Bag_Equipment.rbegin(); eid && it != ZUVO_Bag_Equipment.rend(); ++it) {
            if (tryRecordWhole(*it, "eid", Whole::Truncate) == eid) {
                *it = record;
                return;
            }
        }
        ZUVO_Bag_Equipment.push_back(record);
    } else if (wearer == 1) {
        ZUVO_Role_Equipment.push_back(record);
    }
}

// Takes a cached cell out of the scene and the cache.
void dropCell(int64_t eid)
{
    auto it = ZUVO_Bag_Sprite.find(eid);
    if (it == ZUVO_Bag_Sprite.end())
        return;
    // The node leaves its parent before the cache gives up its pointer; an entry may also hold
    // null, which is just erased.
    if (it->second)
        it->second->removeFromParent();
    ZUVO_Bag_Sprite.erase(it);
}

// The bag's build state, asked at most once per operation: asking
// rebuilds the bag's item grid.
class BagState {
public:
    bool built()
    {
        // The answer is kept for the lifetime of the object, so one BagState must not outlive the
        // operation it was made for.
        if (!asked_) {
            asked_ = true;
            built_ = ZUVOService<BagService>().isInit();
        }
        return built_;
    }

private:
    bool asked_ = false;
    bool built_ = false;
};

// Walks ZUVO_Equipment once: the rule may change a record's wearer through setWearer, then the
// record is filed by the wearer it has now. Records the rule leaves alone are filed again too,
// because the lists start empty.
template <class Rule>
void moveAll(Rule rule)
{
    clearLists();
    BagState bag;
    for (auto& record : ZUVO_Equipment) {
        auto setWearer = [&](int64_t wearer) {
            // This test has to come before euser is overwritten, since it asks where the piece is
            // now: one leaving wearer 0 loses its cell, one coming back from a wearer does not.
            // With built() first, the bag is not asked at all when no record moves.
            if (bag.built() && wearerOf(record) == 0)
                dropCell(eidOf(record));
            record["euser"] = wearer;
        };
        rule(record, setWearer);
        place(record);
    }
    // The marks and the screens come after the sort, so they work from the finished lists.
    ZUVOSortEquipmentByQuality(ZUVO_Bag_Equipment);
    ZUVOCheckState();
    ZUVORefreshEquipment();
}

// Null when the record has no ceid, when it is no whole number, or when cfg_equip has no such row;
// callers must test for it. The contains check matters because reading a missing key of a const
// JSON object is undefined.
const configures::DesignRow* equipRow(const nlohmann::json& record)
{
    if (!record.is_object() || !record.contains("ceid"))
        return nullptr;
    auto id = tryServerWhole(record["ceid"], Whole::Truncate);
    return id ? configures::designRow("cfg_equip", *id) : nullptr;
}

// A missing field, a field that is not text and a failed split all give an empty list, so callers
// can loop without checks.
std::vector<std::string> packedEntries(const nlohmann::json& record, const char* field)
{
    if (!record.is_object() || !record.contains(field) || !record[field].is_string())
        return {};
    return ZUVOSplit(record[field].get<std::string>(), ',').value_or(std::vector<std::string>{});
}

} // namespace

void ZUVOClassify(const nlohmann::json& list)
{
    nlohmann::json records = list; // the caller may pass ZUVO_Equipment itself
    clearLists();
    // Anything but an array leaves both lists empty, and the marks are still recomputed. Unlike
    // moveAll, no screen refresh is asked for here.
    if (records.is_array())
        for (const auto& record : records)
            place(record);
    ZUVOSortEquipmentByQuality(ZUVO_Bag_Equipment);
    ZUVOCheckState();
}

void ZUVOSortEquipmentByQuality(nlohmann::json& list)
{
    if (!list.is_array())
        return;
    // A later key decides only on a tie in the earlier ones: star 4 at stage 1 stands before star
    // 3 at stage 9. Full ties keep their order because the sort is stable, and the stage, which
    // needs a design lookup, is read only when star and advp are equal.
    std::stable_sort(list.begin(), list.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        double sa = ZUVORecordNumber(a, "star"), sb = ZUVORecordNumber(b, "star");
        if (sa != sb)
            return sa > sb;
        double aa = ZUVORecordNumber(a, "advp"), ab = ZUVORecordNumber(b, "advp");
        if (aa != ab)
            return aa > ab;
        return ZUVOGetEquipmentStage(a) > ZUVOGetEquipmentStage(b);
    });
}

void ZUVOUpdateEquip(const nlohmann::json& record)
{
    int64_t eid = eidOf(record);
    // Only the first record with this eid is replaced. ZUVOClassify works on its own copy, so
    // handing it the list being walked is fine, and the return ends the walk right after.
    for (auto& old : ZUVO_Equipment) {
        if (eidOf(old) == eid) {
            old = record;
            dropCell(eid);
            ZUVOClassify(ZUVO_Equipment);
            return;
        }
    }
}

void ZUVOChange(const nlohmann::json& eid1, int64_t wearer1, const nlohmann::json& eid2, int64_t wearer2)
{
    auto first = tryServerWhole(eid1, Whole::Truncate);
    // A null eid2 means a single move. When both ids name the same piece, the first wearer
    // applies.
    auto second = eid2.is_null() ? std::nullopt : tryServerWhole(eid2, Whole::Truncate);
    moveAll([&](nlohmann::json& record, auto& setWearer) {
        int64_t eid = eidOf(record);
        if (first && eid == *first)
            setWearer(wearer1);
        else if (second && eid == *second)
            setWearer(wearer2);
    });
}

void ZUVOOneChangeAllEquipment(int64_t wearer, const nlohmann::json& pieces)
{
    std::vector<int64_t> wanted;
    if (pieces.is_array())
        for (const auto& p : pieces)
            wanted.push_back(eidOf(p));
    // Each record is first taken off and then, if wanted, put on. With wearer 1 in pieces 5 and 6
    // and a list of 6 and 9, piece 5 ends at 0 while 6 and 9 end at 1. A wanted piece is taken
    // from whoever wears it, and an empty or non-array list just unloads.
    moveAll([&](nlohmann::json& record, auto& setWearer) {
        if (wearerOf(record) == wearer)
            setWearer(0);
        if (std::find(wanted.begin(), wanted.end(), eidOf(record)) != wanted.end())
            setWearer(wearer);
    });
}

void ZUVOOneUnloadAllEquipment(int64_t wearer)
{
    moveAll([&](nlohmann::json& record, auto& setWearer) {
        if (wearerOf(record) == wearer)
            setWearer(0);
    });
}

void ZUVODeleteEquipment(const nlohmann::json& eidValue)
{
    auto n = tryServerWhole(eidValue, Whole::Truncate);
    if (n) {
        int64_t eid = *n;
        auto drop = [&](nlohmann::json& list) {
            if (!list.is_array())
                return;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return eidOf(r) == eid; }),
                       list.end());
        };
        // Must be found out before the drops below, which remove the record from the bag list. It
        // also spares a request to the bag for pieces that are not in it.
        bool inBag = std::any_of(ZUVO_Bag_Equipment.begin(), ZUVO_Bag_Equipment.end(),
                                 [&](const auto& r) { return eidOf(r) == eid; });
        drop(ZUVO_Equipment);
        drop(ZUVO_Bag_Equipment);
        drop(ZUVO_Role_Equipment);
        if (inBag && ZUVOService<BagService>().isInit())
            dropCell(eid);
    }
    // The bag may no longer be full, nor a slot newly empty: the marks follow.
    ZUVOCheckState();
    // Reached for an unreadable eid as well: nothing is removed then, but marks and screens are
    // still brought up to date.
    ZUVORefreshEquipment();
}

engine::Ptr<engine::Node> ZUVOAlertEquipment(const nlohmann::json& record)
{
    int64_t eid = eidOf(record);
    auto it = ZUVO_Bag_Sprite.find(eid);
    // A null entry does not count as cached; the cell is made again and stored over it.
    if (it != ZUVO_Bag_Sprite.end() && it->second)
        return it->second;
    int slot = tryRecordWhole<int>(record, "etype", Whole::Truncate).value_or(0);
    engine::Ptr<engine::Node> cell = ZUVOService<EquipmentIconService>().icon(slot, record, true);
    // An empty node stands in when no icon could be made, so the caller never gets null. It is not
    // cached, so the next call tries again.
    if (!cell)
        return engine::Node::create();
    ZUVO_Bag_Sprite[eid] = cell;
    return cell;
}

namespace {

// Collects the bag pieces of one slot in two groups and joins them, main before tail. Only main is
// sorted; the tail keeps the order of the bag list.
nlohmann::json slotList(int slot, int job, std::optional<int> quality)
{
    std::vector<nlohmann::json> main, tail;
    for (const auto& piece : ZUVO_Bag_Equipment) {
        if (tryRecordWhole<int>(piece, "etype", Whole::Truncate).value_or(0) != slot)
            continue;
        // With a quality given, pieces of that very star are left out, and the job plays no part:
        // weapons of other jobs then stay in main.
        if (quality) {
            if (tryRecordWhole<int>(piece, "star", Whole::Truncate).value_or(0) != *quality)
                main.push_back(piece);
            continue;
        }
        bool weapon = slot == EquipmentType::mainWeaponType || slot == EquipmentType::secondaryWeaponType;
        if (weapon && tryRecordWhole<int>(piece, "ejob", Whole::Truncate).value_or(0) != job)
            tail.push_back(piece);
        else
            main.push_back(piece);
    }
    int level = User::getInstance().ulv;
    // Stable, so pieces of equal stage keep their bag order, which already puts higher stars
    // first.
    std::stable_sort(main.begin(), main.end(), [&](const nlohmann::json& a, const nlohmann::json& b) {
        bool ea = ZUVOisEquip(a, level), eb = ZUVOisEquip(b, level);
        if (ea != eb)
            return ea;
        return ZUVOGetEquipmentStage(a) > ZUVOGetEquipmentStage(b);
    });
    nlohmann::json out = nlohmann::json::array();
    for (auto& p : main)
        out.push_back(std::move(p));
    for (auto& p : tail)
        out.push_back(std::move(p));
    return out;
}

} // namespace

nlohmann::json ZUVOSortEquipmentByType(int slot, std::optional<int> quality)
{
    return slotList(slot, User::getInstance().ujob, quality);
}

nlohmann::json ZUVOSortGeneralEquipmentByType(int slot, int job)
{
    return slotList(slot, job, std::nullopt);
}

bool ZUVOisEquip(const nlohmann::json&, int)
{
    return true;
}

// Reads the stage from the design row alone and ignores a stage field in the record.
int ZUVOGetEquipmentStage(const nlohmann::json& record)
{
    const configures::DesignRow* row = equipRow(record);
    return row ? row->number("stage").value_or(0) : 0;
}

std::pair<double, double> ZUVOGetEquipStrength(const nlohmann::json& record, bool nextLevel)
{
    const configures::DesignRow* row = equipRow(record);
    if (!row)
        return {0, 0};
    // Strength grows by a fixed step per level: with p1min 100, enhance1 8 and uplv 5, the first
    // value is 140, and 148 for the next level.
    double level = ZUVORecordNumber(record, "uplv") + (nextLevel ? 1 : 0);
    return {row->number("p1min").value_or(0) + level * row->number("enhance1").value_or(0),
            row->number("p2min").value_or(0) + level * row->number("enhance2").value_or(0)};
}

std::vector<PackedAttribute> ZUVOPackedAttributes(const nlohmann::json& record)
{
    std::vector<PackedAttribute> out;
    for (const auto& entry : packedEntries(record, "pstr")) {
        auto parts = ZUVOSplit(entry, '|').value_or(std::vector<std::string>{});
        PackedAttribute a;
        // An entry without a "|" still yields an attribute, with its id, value 0 and no text.
        if (!parts.empty())
            a.id = tryServerWhole(nlohmann::json(parts[0]), Whole::Truncate).value_or(0);
        if (parts.size() > 1) {
            a.text = parts[1];
            a.value = ZUVONumberOr(nlohmann::json(parts[1]));
        }
        out.push_back(std::move(a));
    }
    return out;
}

// An unreadable entry becomes 0 instead of being skipped, because the index in the result is the
// socket position.
std::vector<int64_t> ZUVOGemIds(const nlohmann::json& record)
{
    std::vector<int64_t> out;
    for (const auto& entry : packedEntries(record, "gemstr"))
        out.push_back(tryServerWhole(nlohmann::json(entry), Whole::Truncate).value_or(0));
    return out;
}

// An advp of 12007 gives 7 and 12; one below 1000, such as 7, gives 7 and 0.
ArtifactProperties ZUVOArtifactProperties(const nlohmann::json& record)
{
    const int64_t advp = tryRecordWhole(record, "advp", Whole::Truncate).value_or(0);
    if (advp <= 0)
        return {};
    return {advp % 1000, advp / 1000};
}

// Twice the sum of packed attributes and gem values, plus the weighted main strength, rounded
// down. A ring with first strength 101 and extras of 20 scores 40 + 50.5, so 90. Only the main
// weapon counts its second strength value, and a gem without a cfg_gem row adds nothing.
int64_t ZUVOGetScore(const nlohmann::json& record)
{
    auto [s1, s2] = ZUVOGetEquipStrength(record);
    int slot = tryRecordWhole<int>(record, "etype", Whole::Truncate).value_or(0);
    double base = slot == EquipmentType::mainWeaponType ? s1 + s2 : s1;
    double extra = 0;
    for (const auto& entry : ZUVOPackedAttributes(record))
        extra += entry.value;
    for (int64_t gem : ZUVOGemIds(record)) {
        if (gem <= 0)
            continue;
        if (const auto* row = configures::designRow("cfg_gem", gem))
            extra += row->number("value").value_or(0);
    }
    double weight = slot == EquipmentType::beltType ? 0.1 : slot == EquipmentType::ringType ? 0.5 : 1;
    return tryWholeNumber(2 * extra + base * weight, Whole::Floor).value_or(0);
}

// Adds up the blocks of the cell, 25 for each line, and never returns less than 200. A helmet with
// two packed attributes comes to 82 + 53 + 50 = 185 and is raised to 200; a main weapon with three
// and advp 12007 gives 310.
int ZUVOCellHeight(const nlohmann::json& record)
{
    int slot = tryRecordWhole<int>(record, "etype", Whole::Truncate).value_or(0);
    int height = 82;
    if (slot == EquipmentType::mainWeaponType || slot == EquipmentType::secondaryWeaponType)
        height += 25;
    height += 53;
    height += 25 * static_cast<int>(packedEntries(record, "pstr").size());
    int64_t advp = tryRecordWhole(record, "advp", Whole::Truncate).value_or(0);
    // An artifact takes one line of its own and one more for each of its attribute ids that is not
    // 0.
    if (advp > 0) {
        height += 25;
        if (advp % 1000 > 0)
            height += 25;
        if (advp / 1000 > 0)
            height += 25;
    }
    return std::max(height, 200);
}

std::string ZUVOEquipmentName(int slot)
{
    // The text ids do not follow the slot numbers (slot 14 is ID1007, slot 6 is ID1008), so each
    // pair is written out.
    switch (slot) {
    case EquipmentType::mainWeaponType: return ZUVOGetLanguage("ID1004");
    case EquipmentType::secondaryWeaponType: return ZUVOGetLanguage("ID1005");
    case EquipmentType::helmetType: return ZUVOGetLanguage("ID1006");
    case EquipmentType::ringType: return ZUVOGetLanguage("ID1007");
    case EquipmentType::beltType: return ZUVOGetLanguage("ID1008");
    case EquipmentType::breastplateType: return ZUVOGetLanguage("ID1009");
    case EquipmentType::necklaceType: return ZUVOGetLanguage("ID10010");
    case EquipmentType::glovesType: return ZUVOGetLanguage("ID10011");
    case EquipmentType::shoeType: return ZUVOGetLanguage("ID10012");
    case EquipmentType::leggingsType: return ZUVOGetLanguage("ID10013");
    default: return "";
    }
}
