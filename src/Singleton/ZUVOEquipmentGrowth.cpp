/*
 * Works out plans, prices and candidate lists for improving equipment: strengthening, smelting,
 * artifacts, gems, beasts and stage advances. Nothing here spends coins or alters the shared
 * records; results are returned as plans, numbers or copies. Prices go through the count helpers
 * or wholeNumber, and several of them depend on ZUVOLevelBand, which steps every five levels. The
 * gem plan builds on ZUVOSocketHammer and ZUVOFirstSocketCost, and the advance preview on
 * ZUVOAdvanceCost and ZUVOEquipmentStage.
 */
#include "Singleton/ZUVOEquipmentGrowth.h"

#include <algorithm>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"

namespace {

// One entry above 0 is enough, so "0,301" counts and "0,0" does not; a missing or non-text gemstr
// means no gem.
bool hasGem(const nlohmann::json& piece)
{
    auto it = piece.find("gemstr");
    if (it == piece.end() || !it->is_string())
        return false;
    for (const auto& entry : ZUVOSplit(it->get<std::string>(), ',').value_or(std::vector<std::string>{}))
        if (tryServerNumber(nlohmann::json(entry)).value_or(0) > 0)
            return true;
    return false;
}

bool isArtifact(const nlohmann::json& piece)
{
    return ZUVORecordNumber(piece, "advp") > 0;
}

} // namespace

StrengthenPlan ZUVOOneKeyQHEquip(const nlohmann::json& pieces)
{
    StrengthenPlan plan;
    if (!pieces.is_array())
        return plan;
    // Steps keep the order of the pieces, one each; ZUVOisQHok pairs them by index.
    for (const auto& p : pieces)
        plan.steps.push_back({tryRecordWhole(p, "uplv", Whole::Truncate).value_or(0),
                              tryRecordWhole<int>(p, "etype", Whole::Truncate).value_or(0)});
    const User& user = User::getInstance();
    // Raises the lowest piece by one level at a time until it reaches the player's level or the
    // next step is too dear. With levels 0 and 1 and 1300 coins, the first piece goes up for 550
    // and, as the earlier of two equals, again for 700; the next 700 would pass 1300, so the plan
    // ends at 2 and 1 for 1250.
    while (!plan.steps.empty()) {
        auto weakest = std::min_element(plan.steps.begin(), plan.steps.end(),
                                        [](const auto& a, const auto& b) { return a.level < b.level; });
        // A level below 0 is no step of the ladder; nothing is planned for it.
        if (weakest->level >= user.ulv || weakest->level < 0)
            break;
        int64_t cost = 400 + 150 * (weakest->level + 1);
        if (user.ucoin < ZUVOAddCounts(plan.total, cost))
            break;
        plan.total = ZUVOAddCounts(plan.total, cost);
        ++weakest->level;
    }
    return plan;
}

// True as soon as one piece has a planned level that differs from its present one, which means the
// plan contains at least one step.
bool ZUVOisQHok(const nlohmann::json& pieces, const StrengthenPlan& plan)
{
    if (!pieces.is_array())
        return false;
    for (size_t i = 0; i < pieces.size() && i < plan.steps.size(); ++i)
        if (tryRecordWhole(pieces[i], "uplv", Whole::Truncate).value_or(0) != plan.steps[i].level)
            return true;
    return false;
}

// The member's skillKey field holds a cfg_club_skill row id. Without club data, without that
// field, at 0 or without a row, the full price stands.
int64_t ZUVOGetDiscountPrice(double price, const std::string& skillKey)
{
    double off = 0;
    if (ZUVO_Club_Person.is_object()) {
        auto it = ZUVO_Club_Person.find(skillKey);
        if (it != ZUVO_Club_Person.end()) {
            auto key = tryServerWhole(*it, Whole::Truncate);
            if (key && *key != 0)
                if (const auto* row = configures::designRow("cfg_club_skill", *key))
                    off = row->number("svalue").value_or(0);
        }
    }
    // Whole ten-thousandths, so 700 at 30 % off is 490 and not a hair below.
    return wholeNumber(price * (10000 - off) / 10000, Whole::Floor);
}

// With a choice, the chosen pieces come first as given, followed by the other bag pieces without
// gems or artifact attributes, gold ones included. Without one, only pieces below gold are listed.
// A non-null pointer to an empty array still counts as a choice.
nlohmann::json ZUVOSmelt(const nlohmann::json* chosen)
{
    nlohmann::json out = nlohmann::json::array();
    std::vector<double> chosenIds;
    if (chosen && chosen->is_array())
        for (const auto& p : *chosen) {
            out.push_back(p);
            chosenIds.push_back(ZUVORecordNumber(p, "eid"));
        }
    // The bag is sorted best first, so walking it backwards lists the weakest pieces first. Ids
    // are compared so that a chosen piece is not listed twice.
    for (auto it = ZUVO_Bag_Equipment.rbegin(); it != ZUVO_Bag_Equipment.rend(); ++it) {
        if (isArtifact(*it) || hasGem(*it))
            continue;
        if (chosen) {
            if (std::find(chosenIds.begin(), chosenIds.end(), ZUVORecordNumber(*it, "eid")) == chosenIds.end())
                out.push_back(*it);
        } else if (ZUVORecordNumber(*it, "star") < QualityType::goldType) {
            out.push_back(*it);
        }
    }
    return out;
}

nlohmann::json ZUVOArtifact(const nlohmann::json& eid)
{
    double fed = tryServerNumber(eid).value_or(0);
    nlohmann::json out = nlohmann::json::array();
    // Leaves out the artifact being fed itself, and pieces with gems in them.
    for (const auto& p : ZUVO_Bag_Equipment)
        if (isArtifact(p) && ZUVORecordNumber(p, "eid") != fed && !hasGem(p) && ZUVORecordNumber(p, "euser") == 0)
            out.push_back(p);
    return out;
}

nlohmann::json ZUVOArtifactSmriti(int slot)
{
    nlohmann::json out = nlohmann::json::array();
    // Goes through the full list and not the bag, so worn pieces are offered too.
    for (const auto& p : ZUVO_Equipment)
        if (ZUVORecordNumber(p, "etype") == slot && !isArtifact(p))
            out.push_back(p);
    ZUVOSortEquipmentByQuality(out);
    return out;
}

int64_t ZUVOStrengAttr(double value)
{
    return static_cast<int64_t>(std::floor(value * 0.4 * 100));
}

// Rounds down to a multiple of 5 but never below 1: 23 gives 20, 5 gives 5 and 3 gives 1.
int64_t ZUVOLevelBand(int64_t lv) { return std::max<int64_t>(lv - lv % 5, 1); }

// The experience at which a level begins is (level - 1) squared, times 1.4 from advp 1000 up:
// level 4 starts at 9, or at 12 after rounding 12.6 down.
int64_t ZUVOArtifactLevelStart(int64_t level, double advp)
{
    const double steps = (static_cast<double>(level) - 1) * (static_cast<double>(level) - 1);
    if (advp < 1000)
        return wholeNumber(steps, Whole::Floor);
    return wholeNumber(std::floor(1.4 * steps), Whole::Floor);
}

ArtifactProgress ZUVOArtifactProgress(const nlohmann::json& target)
{
    const double advp = ZUVORecordNumber(target, "advp");
    const int64_t level = ZUVORecordWhole(target, "advlv", Whole::Floor);
    const int64_t start = ZUVOArtifactLevelStart(level, advp);
    // Returns the experience gained within the level and the width of the level. At level 4 with
    // advp 12 and advexp 11, that is 11 - 9 = 2 out of 16 - 9 = 7.
    return {ZUVORecordNumber(target, "advexp") - static_cast<double>(start),
            ZUVOSubCounts(ZUVOArtifactLevelStart(ZUVOAddCounts(level, 1), advp), start)};
}

int64_t ZUVOArtifactYield(const nlohmann::json& piece)
{
    const int64_t exp = ZUVORecordWhole(piece, "advexp", Whole::Floor);
    return ZUVOAddCounts(exp, ZUVORecordNumber(piece, "advp") > 1000 ? 2 : 1);
}

// Band squared times the summed yield times 100: a target of lv 23 and a yield of 3 cost 20 * 20 *
// 3 * 100 = 120000. Without chosen pieces the cost is 0.
int64_t ZUVODevourCost(const nlohmann::json& target, const nlohmann::json& chosen)
{
    int64_t yield = 0;
    if (chosen.is_array())
        for (const auto& piece : chosen)
            yield = ZUVOAddCounts(yield, ZUVOArtifactYield(piece));
    const double band = static_cast<double>(ZUVOLevelBand(ZUVORecordWhole(target, "lv", Whole::Floor)));
    return wholeNumber(band * band * static_cast<double>(yield) * 100, Whole::Floor);
}

int64_t ZUVOInheritCost(const nlohmann::json& source, const nlohmann::json& target)
{
    if (!target.is_object() || !target.contains("ename"))
        return 0;
    const int64_t sourceLv = ZUVORecordWhole(source, "lv", Whole::Floor);
    const int64_t targetLv = ZUVORecordWhole(target, "lv", Whole::Floor);
    double cost = 10000;
    // Only a target at or above the source's level pays the extra part, so the difference of
    // squares is never negative. From lv 10 to lv 20 with advlv 3, it is 300 * 9 * 100 + 10000 =
    // 280000 before the discount.
    if (targetLv >= sourceLv) {
        const double s = static_cast<double>(ZUVOLevelBand(sourceLv)), t = static_cast<double>(ZUVOLevelBand(targetLv));
        const double level = ZUVORecordNumber(source, "advlv");
        cost = (t * t - s * s) * level * level * 100 + 10000;
    }
    return ZUVOGetDiscountPrice(cost, "cskill2");
}

SocketState ZUVOSocketState(const nlohmann::json& piece, int socket)
{
    const std::vector<int64_t> gems = ZUVOGemIds(piece);
    // Sockets count from 1. A gem is tested before the sock count, so a socket with a gem in it
    // reads as holding whatever sock says.
    if (socket >= 1 && static_cast<size_t>(socket) <= gems.size() && gems[socket - 1] > 0)
        return SocketState::Holding;
    return socket <= ZUVORecordWhole(piece, "sock", Whole::Floor) ? SocketState::Open : SocketState::Closed;
}

int64_t ZUVOFirstSocketCost(const nlohmann::json& piece)
{
    return ZUVOAddCounts(5000, ZUVOMulCounts(5000, ZUVORecordWhole(piece, "star", Whole::Floor)));
}

// Item ids 41, 42 and 43 for sockets 2, 3 and 4; 0 means that no hammer is needed, as for the
// first socket, which costs coins.
int64_t ZUVOSocketHammer(int socket) { return socket >= 2 && socket <= 4 ? 41 + socket - 2 : 0; }

InlayPlan ZUVOOneKeyInlay(const nlohmann::json& piece)
{
    InlayPlan plan;
    std::vector<int64_t> gems = ZUVOGemIds(piece);
    // Exactly four entries, so the position loop below can index all of them even when gemstr is
    // short.
    gems.resize(4, 0);
    bool has[5] = {};
    for (int64_t g : gems) {
        if (g > 0)
            ++plan.held;
        // A gem id is colour * 100 + level, so 301 is colour 3, level 1. Each colour already set
        // is not offered again.
        const int64_t colour = g / 100;
        if (colour >= 1 && colour <= 4)
            has[colour] = true;
    }
    std::vector<std::pair<int, int64_t>> candidates;
    for (int c = 1; c <= 4; ++c) {
        if (has[c])
            continue;
        plan.missing.push_back(c);
        // Searching from level 15 down picks the best gem of the colour that the player owns.
        for (int level = 15; level >= 1; --level)
            if (ZUVOItemCount(nlohmann::json(c * 100 + level)) > 0) {
                candidates.emplace_back(c, c * 100 + level);
                break;
            }
    }
    plan.found = static_cast<int>(candidates.size());
    if (plan.missing.empty())
        return plan;
    const int sock = static_cast<int>(std::clamp<int64_t>(ZUVORecordWhole(piece, "sock", Whole::Floor), 0, 4));
    plan.reachable = sock;
    // Sockets open in order, so the first missing hammer ends the reach. With sock 2, one gem set
    // and two found, it extends to socket 3 if item 42 is there, and both gems are chosen.
    for (int s = sock + 1; s <= std::min(plan.held + plan.found, 4); ++s) {
        if (s >= 2 && ZUVOItemCount(nlohmann::json(ZUVOSocketHammer(s))) <= 0)
            break;
        plan.reachable = s;
    }
    for (const auto& [colour, gem] : candidates)
        if (static_cast<int>(plan.chosen.size()) < plan.reachable - plan.held)
            plan.chosen.push_back({colour, gem, 0});
    // Chosen gems take the empty positions from the lowest up, in colour order.
    size_t next = 0;
    for (int position = 1; position <= 4 && next < plan.chosen.size(); ++position)
        if (gems[position - 1] <= 0)
            plan.chosen[next++].socket = position;
    // The order of the tests matters: no gem at all comes first, then sockets that must be opened
    // before setting, and only then a lack of room.
    if (plan.found == 0)
        plan.step = InlayPlan::Step::NoGem;
    else if (sock < plan.reachable)
        plan.step = InlayPlan::Step::OpenFirst;
    else if (plan.held == plan.reachable)
        plan.step = InlayPlan::Step::NoSocket;
    else
        plan.step = InlayPlan::Step::Set;
    if (plan.step == InlayPlan::Step::OpenFirst && sock < 1)
        plan.coins = ZUVOFirstSocketCost(piece);
    return plan;
}

// An elv of 23 has band 20, so the piece brings (20 + 7) * 500 = 13500.
int64_t ZUVOSmeltCoin(const nlohmann::json& piece)
{
    return ZUVOMulCounts(ZUVOAddCounts(ZUVOLevelBand(ZUVORecordWhole(piece, "elv", Whole::Floor)), 7), 500);
}

int64_t ZUVOBeastBlessPrice(int64_t gjyj)
{
    static constexpr int64_t prices[] = {100, 100, 200, 200, 400, 400, 600, 600, 800, 800};
    // Clamping keeps the index inside the ten prices: a negative count pays 100, anything above 9
    // stays at 800.
    return prices[std::clamp<int64_t>(gjyj, 0, 9)];
}

int64_t ZUVOBeastFreeBlessings(int64_t vip)
{
    const auto* row = configures::designRow("cfg_vip", vip);
    return row ? wholeNumber(row->number("soulptyj").value_or(0), Whole::Floor) : 0;
}

BeastCost ZUVOBeastNextCost(int beast, int64_t level)
{
    // Past the last level there is nothing to buy, so the box shows nothing to pay.
    if (level >= 20 || beast < 1 || beast > 4)
        return {};
    // Each beast has 20 rows in a run, so beast 2 at level 5 reads row 20 + 5 + 1 = 26. A negative
    // level is treated as 0.
    const auto* row = configures::designRow("cfg_soul", (beast - 1) * 20 + std::max<int64_t>(level, 0) + 1);
    if (!row)
        return {};
    auto whole = [&](const char* field) { return wholeNumber(row->number(field).value_or(0), Whole::Floor); };
    return {whole("soulcnt"), whole("coin"), whole("needlv")};
}

AdvanceCost ZUVOAdvanceCost(int64_t star, int64_t stage)
{
    // The double remainder keeps the result between 0 and 7 even for a negative stage. Stage 11
    // gives 3 steps, hence 15 and 6000.
    const int64_t steps = ((stage % 8) + 8) % 8;
    return {ZUVOAddCounts(506, star), steps * 5, steps * 2000, ZUVOMulCounts(8, ZUVOAddCounts(star, 1))};
}

int64_t ZUVOEquipmentStage(const nlohmann::json& piece)
{
    // The record's own stage wins over the design row, unlike in ZUVOGetEquipmentStage.
    if (auto stage = tryRecordWhole(piece, "stage", Whole::Floor))
        return *stage;
    const auto* row = configures::designRow("cfg_equip", ZUVORecordWhole(piece, "ceid", Whole::Floor));
    return row ? wholeNumber(row->number("stage").value_or(0), Whole::Floor) : 0;
}

// Builds a preview on a copy. The copy comes back unchanged at the highest stage for its star, for
// an unknown design, or when no design follows.
nlohmann::json ZUVOAdvanceNext(const nlohmann::json& piece)
{
    nlohmann::json next = piece;
    const int64_t star = ZUVORecordWhole(piece, "star", Whole::Floor);
    if (ZUVOEquipmentStage(piece) >= ZUVOAdvanceCost(star, 0).maxStage)
        return next;
    const int64_t ceid = ZUVORecordWhole(piece, "ceid", Whole::Floor);
    const auto* from = configures::designRow("cfg_equip", ceid);
    if (!from)
        return next;
    auto value = [](const configures::DesignRow& row, const char* field) {
        return wholeNumber(row.number(field).value_or(0), Whole::Floor);
    };
    // The successor has the same slot, star and job and a stage exactly one higher than the
    // present design.
    auto follows = [&](const configures::DesignRow& row) {
        return value(row, "etype") == value(*from, "etype") && value(row, "stage") == value(*from, "stage") + 1 &&
               value(row, "star") == value(*from, "star") && value(row, "ejob") == value(*from, "ejob");
    };
    // The next id is tried first to avoid a scan, but it counts only if it really follows.
    // Otherwise the whole table is searched and the lowest matching eid is taken, so the result
    // does not depend on row order.
    const configures::DesignRow* found = configures::designRow("cfg_equip", ZUVOAddCounts(ceid, 1));
    if (!found || !follows(*found)) {
        found = nullptr;
        for (const auto& row : configures::designTable("cfg_equip").rows())
            if (follows(row) && (!found || value(row, "eid") < value(*found, "eid")))
                found = &row;
    }
    if (!found)
        return next;
    auto text = [&](const char* field) { return std::to_string(value(*found, field)); };
    next["ceid"] = text("eid");
    next["p1"] = text("p1");
    next["p2"] = text("p2");
    next["p1value"] = text("p1min");
    next["p2value"] = text("p2min");
    next["stage"] = value(*found, "stage");
    next["picindex"] = text("picindex");
    return next;
}
