/*
 * Turns the server's tower record into a TowerInfo and answers rule questions from it without
 * touching a widget. readTowerInfo fills three-slot arrays, which the gate functions read at index
 * difficulty - 1, so difficulties count from 1. Refusals come back as language ids, and nullopt
 * lets the action go ahead. claimAllParam builds the claim-all request, and claimedFloors reads
 * its answer against the floors asked for.
 */
#include "Layer/TowerLayer/TowerRules.h"

#include <algorithm>

#include "Singleton/Reply.h"
#include "Singleton/ZUVOFormat.h"
#include "engine/base/Guard.h"

namespace tower {

namespace {

// A list of floor ids written as text joined by "," (a lone id may come as a number).
std::vector<int64_t> floorList(const Reply& value)
{
    std::vector<int64_t> floors;
    const std::string text = serverText(value.json(), value.path());
    for (const auto& piece : ZUVOSplit(text, ',').value_or(std::vector<std::string>{}))
        if (!piece.empty())
            floors.push_back(serverInt(piece, value.path()));
    return floors;
}

} // namespace

TowerInfo readTowerInfo(const Reply& record)
{
    TowerInfo info;
    const auto tids = floorList(record["tids"]);
    // The loop below indexes tids[0] to tids[2], so a shorter list has to stop here. Empty pieces
    // were already dropped: "1003,,2001" counts as two floors.
    if (tids.size() < 3)
        throw engine::GameError(record["tids"].path() + ": three floors expected");
    for (int k = 0; k < kDifficulties; ++k) {
        // The server's field names count from 1: k = 0 reads maxtid1 and pvttime1.
        const std::string n = std::to_string(k + 1);
        info.progress[k] = tids[k];
        info.best[k] = record["maxtid" + n].asInt();
        info.resets[k] = record["pvttime" + n].asInt();
    }
    info.opened = floorList(record["rewardids"]);
    if (record.has("refreshtime"))
        info.refreshtime = record["refreshtime"].json();
    return info;
}

FloorLook floorLook(int64_t floor, int64_t current, int64_t best)
{
    FloorLook look;
    // One floor past the best is open too: with best 1010, floors up to 1011 show their icon.
    look.icon = floor <= best + 1;
    if (floor < current) {
        look.cleared = true;
    } else if (floor == current) {
        look.challenge = look.icon;
        look.lanterns = true;
    }
    return look;
}

ScrollPlace scrollPlace(int difficulty, int64_t progress, int slots)
{
    if (progress == kMaxGuan[difficulty - 1])
        return {ScrollRule::Top, 0};
    const int64_t first = difficulty * 1000 + 1;
    // The current floor is progress + 1, and the list is anchored two below it. Progress 1010
    // gives floor 1009; progress 1001 gives 1000, which is below the first floor, so QuarterDown
    // applies.
    const int64_t floor = progress + 1 - 2;
    if (floor >= first && floor < first + slots)
        return {ScrollRule::FloorAtLowerEdge, floor};
    return {ScrollRule::QuarterDown, 0};
}

bool difficultyUnlocked(int difficulty, int level, const TowerInfo& info)
{
    // Reads the best floor of the difficulty before, so difficulty must be 2 or 3. Difficulty 2
    // opens once best[0] reaches 1050.
    return level >= kMaxLv[difficulty - 1] && info.best[difficulty - 2] >= kMaxGuan[difficulty - 2];
}

std::optional<std::string> difficultyRefusal(int difficulty, int level, const TowerInfo& info)
{
    if (difficulty < 2)
        return std::nullopt;
    // Level is tested first, so a player short of both level and floors gets the level message.
    if (level < kMaxLv[difficulty - 1])
        return difficulty == 2 ? "ID3133" : "ID3134";
    if (info.best[difficulty - 2] < kMaxGuan[difficulty - 2])
        return difficulty == 2 ? "ID3135" : "ID3136";
    return std::nullopt;
}

int64_t resetsLeft(int64_t used) { return 3 - used; }

int resetPrice(int64_t used)
{
    // The first reset also costs 0, so a price of 0 alone does not tell a free reset from none
    // left; resetsLeft does.
    if (used < 0 || used >= static_cast<int64_t>(kResetValue.size()))
        return 0;
    return kResetValue[static_cast<size_t>(used)];
}

std::optional<std::string> resetRefusal(int difficulty, const TowerInfo& info)
{
    if (info.resets[difficulty - 1] >= 3)
        return "ID3309";
    // Progress at difficulty x 1000 means no floor is cleared since the last reset, so there is
    // nothing to reset.
    if (info.progress[difficulty - 1] == difficulty * 1000)
        return "ID3318";
    return std::nullopt;
}

std::optional<std::string> sweepRefusal(int difficulty, int vip, int level, const TowerInfo& info)
{
    // Either VIP 6 or level 50 is enough.
    if (vip < 6 && level < 50)
        return "ID3141";
    if (info.progress[difficulty - 1] == info.best[difficulty - 1])
        return "ID3238";
    return std::nullopt;
}

std::string claimAllParam(const std::vector<int64_t>& floors)
{
    std::string joined;
    for (size_t i = 0; i < floors.size(); ++i)
        joined += (i ? "," : "") + std::to_string(floors[i]);
    return nlohmann::json::array({joined}).dump();
}

std::vector<int64_t> claimedFloors(const nlohmann::json& payload, const std::vector<int64_t>& asked)
{
    std::vector<int64_t> named;
    if (!payload.is_array() || payload.size() < 2)
        return named;
    for (size_t i = 1; i < payload.size(); ++i) {
        const auto& entry = payload[i];
        if (!entry.is_array() || entry.empty())
            continue;
        auto floor = tryServerNumber(entry[0]);
        // Numbers outside the request are ignored. With 1003 and 1004 asked, an entry starting
        // with 1003 yields just 1003; if no entry matches, both are returned.
        if (floor && std::find(asked.begin(), asked.end(), static_cast<int64_t>(*floor)) != asked.end())
            named.push_back(static_cast<int64_t>(*floor));
    }
    return named.empty() ? asked : named;
}

} // namespace tower
