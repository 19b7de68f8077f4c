/*
 * Turns the rewards of a gift reply into changes of the player's holdings and into prompt lines.
 * Gift claims go through two steps, reading the whole list first and booking it afterwards, so a
 * damaged entry throws before anything has changed. Count rewards take a separate path, where
 * coins and diamonds go to the top bar and other items arrive as a complete new item list. Both
 * paths return their lines in the order of the rewards.
 */
#include "Layer/Shared/GiftRewards.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Scene/LayerAccess.h"
#include "engine/base/Guard.h"

using nlohmann::json;

std::string giftItemName(int64_t itemId)
{
    const auto* row = configures::designRow("cfg_item", itemId);
    return row ? row->text("name").value_or("") : "";
}

std::string giftItemLine(int64_t itemId, const std::string& count)
{
    return ZUVOGetLanguage("ID2054") + giftItemName(itemId) + "*" + count;
}

std::string giftCountLine(int64_t itemId, int64_t count)
{
    const std::string what = itemId == ZUVOItemId::Diamond ? ZUVOGetLanguage("ID2016")
                             : itemId == ZUVOItemId::Coin  ? ZUVOGetLanguage("ID2030")
                                                           : giftItemName(itemId);
    return ZUVOGetLanguage("ID3046") + std::to_string(count) + ZUVOGetLanguage("ID2038") + what;
}

std::vector<GiftReward> ZUVOReadGiftRewards(const Reply& list)
{
    // Called for its check alone: a reply that is no list fails here, before its size is used.
    list.list();
    std::vector<GiftReward> entries;
    // Reply elements are counted from 1, hence the loop bounds.
    for (size_t i = 1; i <= list.size(); ++i) {
        const Reply r = list[static_cast<int>(i)];
        const int64_t id = r["itemid"].asInt();
        // For equipment the count field holds the piece's record instead of a number, so it is
        // kept as JSON for the booking step.
        if (id == ZUVOItemId::Equipment) {
            if (!r["count"].isObject())
                throw engine::GameError(r["count"].path() + ": the equipment piece is no record");
            entries.push_back({id, r["count"].json()});
        } else {
            entries.push_back({id, json(r["count"].asInt())});
        }
    }
    return entries;
}

GiftPaid ZUVOBookGiftRewards(const std::vector<GiftReward>& rewards)
{
    GiftPaid paid;
    for (const GiftReward& e : rewards) {
        if (e.id == 0)
            continue;
        if (e.id == ZUVOItemId::Equipment) {
            // The piece must be in the list before it is classified and the equipment refreshed.
            // This runs for each piece, so a later reward in the same list already meets the
            // updated lists.
            ZUVO_Equipment.push_back(e.count);
            ZUVOClassify(ZUVO_Equipment);
            ZUVORefreshEquipment();
            const int64_t ceid = ZUVORecordWhole(e.count, "ceid", Whole::Floor);
            const auto* equip = configures::designRow("cfg_equip", ceid);
            // The fly-in entry carries the piece's ceid, not item id 6, and a count of 1, since
            // each entry is one piece.
            paid.ids.push_back(ceid);
            paid.counts.push_back(1);
            paid.lines.push_back(ZUVOGetLanguage("ID2054") + (equip ? equip->text("ename").value_or("") : "") + "*1");
            continue;
        }
        // Relies on the reading step having stored a whole number for every reward that is not
        // equipment; a record here would make the conversion throw.
        const int64_t count = e.count.get<int64_t>();
        ZUVOItemDeduct(e.id, count);
        paid.ids.push_back(e.id);
        paid.counts.push_back(count);
        paid.lines.push_back(giftItemLine(e.id, std::to_string(count)));
    }
    return paid;
}

std::vector<std::string> ZUVOBookCountRewards(const std::vector<std::pair<int64_t, int64_t>>& paid, const Reply& itemList)
{
    // With coins and diamonds alone, or with no pairs, the item list is neither checked nor used,
    // so the reply need not carry one.
    const bool items = std::any_of(paid.begin(), paid.end(), [](const auto& p) {
        return p.first != ZUVOItemId::Coin && p.first != ZUVOItemId::Diamond;
    });
    // Must come before the top bar calls: if the list is damaged, the throw leaves coins and
    // diamonds untouched.
    if (items)
        itemList.list();
    std::vector<std::string> lines;
    TopBar* top = ZUVOTopLayer();
    for (const auto& [id, count] : paid) {
        if (id == ZUVOItemId::Diamond && top)
            top->setDiamondNum(count);
        else if (id == ZUVOItemId::Coin && top)
            top->setUserCoin(count);
        lines.push_back(giftCountLine(id, count));
    }
    // The received list replaces the held one as a whole, so the counts of the pairs serve only
    // the lines and are not added to the items.
    if (items) {
        ZUVO_Item = itemList.json();
        ZUVORefreshItem();
    }
    return lines;
}
