#include "Singleton/ZUVOEquipmentGrowth.h"

#include <algorithm>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOFormat.h"

namespace {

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
    for (const auto& p : pieces)
        plan.steps.push_back({tryRecordWhole(p, "uplv", Whole::Truncate).value_or(0),
                              tryRecordWhole<int>(p, "etype", Whole::Truncate).value_or(0)});
    const User& user = User::getInstance();
    while (!plan.steps.empty()) {
        auto weakest = std::min_element(plan.steps.begin(), plan.steps.end(),
                                        [](const auto& a, const auto& b) { return a.level < b.level; });
        if (weakest->level >= user.ulv)
            break;
        int64_t cost = 400 + 150 * (weakest->level + 1);
        if (user.ucoin < plan.total + cost)
            break;
        plan.total += cost;
        ++weakest->level;
    }
    return plan;
}

bool ZUVOisQHok(const nlohmann::json& pieces, const StrengthenPlan& plan)
{
    if (!pieces.is_array())
        return false;
    for (size_t i = 0; i < pieces.size() && i < plan.steps.size(); ++i)
        if (tryRecordWhole(pieces[i], "uplv", Whole::Truncate).value_or(0) != plan.steps[i].level)
            return true;
    return false;
}

int64_t ZUVOGetDiscountPrice(double price, const std::string& skillKey)
{
    double rate = 0;
    if (ZUVO_Club_Person.is_object()) {
        auto it = ZUVO_Club_Person.find(skillKey);
        if (it != ZUVO_Club_Person.end()) {
            auto key = tryServerWhole(*it, Whole::Truncate);
            if (key && *key != 0)
                if (const auto* row = configures::designRow("cfg_club_skill", *key))
                    rate = row->number("svalue").value_or(0) / 10000.0;
        }
    }
    return static_cast<int64_t>(std::floor(price * (1 - rate)));
}

nlohmann::json ZUVOSmelt(const nlohmann::json* chosen)
{
    nlohmann::json out = nlohmann::json::array();
    std::vector<double> chosenIds;
    if (chosen && chosen->is_array())
        for (const auto& p : *chosen) {
            out.push_back(p);
            chosenIds.push_back(ZUVORecordNumber(p, "eid"));
        }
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
    for (const auto& p : ZUVO_Bag_Equipment)
        if (isArtifact(p) && ZUVORecordNumber(p, "eid") != fed && !hasGem(p) && ZUVORecordNumber(p, "euser") == 0)
            out.push_back(p);
    return out;
}

nlohmann::json ZUVOArtifactSmriti(int slot)
{
    nlohmann::json out = nlohmann::json::array();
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
