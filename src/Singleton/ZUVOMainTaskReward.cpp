#include "Singleton/ZUVOMainTaskReward.h"

#include <functional>

#include "Scene/LayerAccess.h"
#include "engine/base/Guard.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"
#include "engine/text/Utf8.h"

using nlohmann::json;

namespace {

// Books one reward entry but an equipment piece; false for an id 0.
bool bookReward(int64_t id, int64_t count)
{
    TopBar* top = ZUVOTopLayer();
    switch (id) {
    case 0: return false;
    case 1:
        if (top)
            top->setUserCoin(count);
        return true;
    case 2:
        if (top)
            top->setDiamondNum(count);
        return true;
    case 5:
        if (top)
            top->setUserLvProgress(count);
        return true;
    default:
        ZUVOItemDeduct(id, count);
        if (id >= 18001 && id <= 18004)
            ZUVORefreshItem();
        else if (id >= 90001)
            ZUVORefreshFragment();
        return true;
    }
}

// Goes through the entries up to the first whose id is not a number;
// piece(count) books an equipment entry and gives the id to show, or none
// for a list without pieces.
void bookList(const Reply& entries, json& ids, json& counts, const std::function<json(int64_t)>& piece)
{
    if (!entries.isArray())
        return;
    for (size_t i = 1; i <= entries.size(); ++i) {
        const Reply entry = entries[static_cast<int>(i)];
        if (!entry.isArray() || !entry.has(1) || !tryServerNumber(entry[1].json()))
            break;
        const int64_t id = entry[1].asInt();
        const int64_t count = entry[2].asInt();
        if (id == 6 && piece) {
            ids.push_back(piece(count));
            counts.push_back(1);
            continue;
        }
        if (bookReward(id, count)) {
            ids.push_back(id);
            counts.push_back(count);
        }
    }
}

} // namespace

void ZUVOGetRewardData(const json& rewards)
{
    json ids = json::array(), counts = json::array();
    bookList(Reply(rewards, "rewards"), ids, counts, nullptr);
    ZUVOFlyProp(0, ids, counts);
}

void ZUVOGetRewardMainData(const json& payload)
{
    const Reply reply(payload, "payload");
    if (!reply.list().has(2))
        throw engine::GameError("main-task reward without a reward list: " + engine::utf8::excerpt(payload.dump()));
    json ids = json::array(), counts = json::array();
    int pieces = 0;
    // The count is the piece's design id; its record comes with the reply.
    auto piece = [&](int64_t count) -> json {
        ++pieces;
        ZUVO_Equipment.push_back(reply[3][pieces][2].json());
        ZUVOClassify(ZUVO_Equipment);
        ZUVORefreshEquipment();
        return count;
    };
    for (size_t list = 2; list < reply.size(); ++list)
        bookList(reply[static_cast<int>(list)], ids, counts, piece);
    ZUVOFlyProp(0, ids, counts);
}
