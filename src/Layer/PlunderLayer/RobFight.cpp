/*
 * Turns the JSON record of a robbery into typed data, or refuses it as a whole. readRobFight
 * checks the outer shape and hands the lists to units and blows, which read each number through
 * whole. A failure at any level comes back as an empty optional, so callers never receive a
 * half-filled record.
 */
#include "Layer/PlunderLayer/RobFight.h"

#include "Singleton/Reply.h"

namespace camp {

namespace {

// A whole number of the record, held within the range of int32 so that no
// conversion later overflows; none when the value is missing or no number.
std::optional<int64_t> whole(const nlohmann::json& record, const char* key)
{
    const nlohmann::json& value = ZUVORecordField(record, key);
    if (!tryServerNumber(value))
        return std::nullopt;
    return ZUVOWholeOr<int32_t>(value, Whole::Floor);
}

// One entry with a missing or non-numeric field refuses the whole list. An empty array is accepted
// and gives an empty team.
std::optional<std::vector<RobUnit>> units(const nlohmann::json& list)
{
    if (!list.is_array())
        return std::nullopt;
    std::vector<RobUnit> out;
    for (const auto& entry : list) {
        auto picindex = whole(entry, "picindex"), mainp = whole(entry, "mainp"), hp = whole(entry, "hp");
        if (!picindex || !mainp || !hp)
            return std::nullopt;
        out.push_back({*picindex, static_cast<int>(*mainp), *hp});
    }
    return out;
}

std::optional<std::vector<RobBlow>> blows(const nlohmann::json& list)
{
    if (!list.is_array())
        return std::nullopt;
    std::vector<RobBlow> out;
    for (const auto& entry : list) {
        auto s = whole(entry, "s"), v = whole(entry, "v"), t = whole(entry, "t"), a = whole(entry, "hpA"),
             b = whole(entry, "hpB");
        if (!s || !v || !t || !a || !b)
            return std::nullopt;
        out.push_back({static_cast<int>(*s), *v, static_cast<int>(*t), *a, *b});
    }
    return out;
}

} // namespace

std::optional<RobFightData> readRobFight(const nlohmann::json& payload)
{
    // Six elements are required, and element 0, the status, is not examined here.
    if (!payload.is_array() || payload.size() < 6)
        return std::nullopt;
    auto left = units(payload[1]), right = units(payload[2]);
    auto played = blows(payload[3]);
    const nlohmann::json& outcome = payload[4];
    if (!left || !right || !played || !outcome.is_array() || outcome.size() < 2 || !payload[5].is_object())
        return std::nullopt;
    auto lootNum = whole(outcome[0], "itemnum"), cupChange = whole(outcome[1], "itemnum");
    // The itemid fields may hold any kind of value but must be present: reading an absent key from
    // a const JSON object is undefined behaviour.
    if (!lootNum || !cupChange || !outcome[0].contains("itemid") || !outcome[1].contains("itemid"))
        return std::nullopt;
    RobFightData data;
    data.left = std::move(*left);
    data.right = std::move(*right);
    data.blows = std::move(*played);
    // RobOutcome is filled by position, so this order must follow its declaration. An itemid that
    // is no number gives lootKind 0, while lootItem keeps the raw value.
    data.outcome = {outcome[0]["itemid"], whole(outcome[0], "itemid").value_or(0), *lootNum, outcome[1]["itemid"],
                    *cupChange};
    data.opponent = payload[5];
    return data;
}

const char* robBannerText(int64_t robtype)
{
    switch (robtype) {
    case 1: return "role_qiangqian_text.png";
    case 80005: return "role_qiangliang_text.png";
    case 512: return "role_qiangren_text.png";
    default: return nullptr;
    }
}

} // namespace camp
