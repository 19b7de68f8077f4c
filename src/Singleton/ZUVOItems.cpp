#include "Singleton/ZUVOItems.h"

#include <algorithm>
#include <cmath>

#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"

namespace {

int64_t wholeOf(const nlohmann::json& v, const char* what)
{
    return serverWhole(v, what);
}

double rowCount(const nlohmann::json& row)
{
    auto it = row.find("count");
    if (it == row.end())
        return 0;
    return tryServerNumber(*it).value_or(0);
}

bool sameItem(const nlohmann::json& row, int64_t id)
{
    auto it = row.find("itemid");
    if (it == row.end())
        return false;
    auto n = tryServerWhole(*it);
    return n && *n == id;
}

const char* soulField(int64_t id)
{
    switch (id) {
    case ZUVOItemId::Soul1: return "soul1pcnt";
    case ZUVOItemId::Soul2: return "soul2pcnt";
    case ZUVOItemId::Soul3: return "soul3pcnt";
    case ZUVOItemId::Soul4: return "soul4pcnt";
    default: return nullptr;
    }
}

void addClamped(int64_t& counter, int64_t change)
{
    counter = std::max<int64_t>(0, counter + change);
}

// Books a change of a fixed id to its counter; false for a bag item.
bool bookFixed(int64_t id, int64_t change)
{
    User& user = User::getInstance();
    TopBar* top = ZUVOTopLayer();
    switch (id) {
    case ZUVOItemId::Coin:
        if (top)
            top->setUserCoin(change);
        else
            addClamped(user.ucoin, change);
        return true;
    case ZUVOItemId::Diamond:
        if (top)
            top->setDiamondNum(change);
        else
            addClamped(user.ug, change);
        return true;
    case ZUVOItemId::Experience:
        if (top)
            top->setUserLvProgress(change);
        else
            user.uexp += change;
        return true;
    case ZUVOItemId::ForgePoint:
        user.forgepoint += change;
        return true;
    case ZUVOItemId::Food: {
        // Without a camp record the count is unknown; the camp request
        // brings it, so nothing is written into a record that is not there.
        if (!user.tuntianData.is_object())
            return true;
        double food = 0;
        if (auto it = user.tuntianData.find("foodcnt"); it != user.tuntianData.end())
            food = tryServerNumber(*it).value_or(0);
        user.tuntianData["foodcnt"] = serverText(nlohmann::json(static_cast<int64_t>(food) + change));
        ZUVODispatchEvent("refreshTuntianData");
        return true;
    }
    default:
        break;
    }
    if (const char* field = soulField(id)) {
        if (!user.usoul.is_object())
            user.usoul = nlohmann::json::object();
        double now = 0;
        if (auto it = user.usoul.find(field); it != user.usoul.end())
            now = tryServerNumber(*it).value_or(0);
        user.usoul[field] = static_cast<int64_t>(now) + change;
        return true;
    }
    return false;
}

nlohmann::json newRow(int64_t id, int64_t count)
{
    return {{"uid", std::to_string(User::getInstance().uid)},
            {"itemid", std::to_string(id)},
            {"count", std::to_string(count)}};
}

} // namespace

double ZUVOItemCount(const nlohmann::json& itemId)
{
    auto id = tryServerWhole(itemId);
    if (!id || !ZUVO_Item.is_array())
        return 0;
    for (const auto& row : ZUVO_Item)
        if (sameItem(row, *id))
            return rowCount(row);
    return 0;
}

void ZUVOItemDeduct(const nlohmann::json& itemIdValue, const nlohmann::json& changeValue)
{
    int64_t change = wholeOf(changeValue, "item change");
    if (change == 0)
        return;
    int64_t id = wholeOf(itemIdValue, "item id");
    if (bookFixed(id, change))
        return;

    nlohmann::json rows = nlohmann::json::array();
    bool found = false;
    for (const auto& row : ZUVO_Item.is_array() ? ZUVO_Item : nlohmann::json::array()) {
        if (!found && sameItem(row, id)) {
            found = true;
            int64_t count = static_cast<int64_t>(rowCount(row)) + change;
            if (count > 0) {
                nlohmann::json kept = row;
                kept["count"] = count;
                rows.push_back(std::move(kept));
            }
            continue;
        }
        rows.push_back(row);
    }
    if (!found && change > 0)
        rows.push_back(newRow(id, change));
    ZUVO_Item = std::move(rows);
    ZUVORefreshItem();
}

void ZUVOItemDeductTable(const nlohmann::json& changes)
{
    if (changes.is_array()) {
        for (const auto& entry : changes) {
            int64_t change = wholeOf(entry.value("count", nlohmann::json(0)), "reward count");
            if (change == 0)
                continue;
            int64_t id = wholeOf(entry.value("itemid", nlohmann::json()), "reward item id");
            if (bookFixed(id, change))
                continue;
            if (!ZUVO_Item.is_array())
                ZUVO_Item = nlohmann::json::array();
            auto row = std::find_if(ZUVO_Item.begin(), ZUVO_Item.end(), [&](const auto& r) { return sameItem(r, id); });
            if (row != ZUVO_Item.end())
                (*row)["count"] = std::max<int64_t>(0, static_cast<int64_t>(rowCount(*row)) + change);
            else if (change > 0)
                ZUVO_Item.push_back(newRow(id, change));
        }
    }
    ZUVORefreshItem();
}

void ZUVOsetUserCoin(const nlohmann::json& totalValue)
{
    int64_t total = wholeOf(totalValue, "coin total");
    User& user = User::getInstance();
    if (TopBar* top = ZUVOTopLayer())
        top->setUserCoin(total - user.ucoin);
    user.ucoin = total;
}
