/*
 * Small helpers that choose gear by job, read prizes out of gift rows, look up pictures and
 * prepare the claim request. A table row that is not found gives 0, null or an empty text instead
 * of an error, so callers have to test for these.
 */
#include "Layer/ActivityLayer/FirstPayParts.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/Services/HomeService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGift.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace firstpay {

// Only jobs 2 and 3 are told apart; any other number, 0 included, gets the last id.
int artifactOf(int job) { return job == 2 ? 1233 : job == 3 ? 1333 : 1133; }
int offhandOf(int job) { return job == 2 ? 2225 : job == 3 ? 2325 : 2125; }

// With a pay of 100 in the table, 30 paid leave 70 and 150 paid leave 0. A missing table row also
// gives 0, just like a goal already reached.
int64_t vipShortfall(int64_t vippay)
{
    const auto* row = configures::designRow("cfg_vip", 3);
    const int64_t pay = row ? row->number("pay").value_or(0) : 0;
    return std::max<int64_t>(0, pay - vippay);
}

// The gifts may be an object with number texts as keys or an array. The key is used unchanged in
// both, so key 1 means "1" in an object but the second entry of an array. An absent entry, or one
// that is not an object, gives null.
json prize(const json& row, int key)
{
    const json& gift = ZUVORecordField(row, "gift");
    const json* entry = nullptr;
    if (gift.is_object() && gift.contains(std::to_string(key)))
        entry = &gift[std::to_string(key)];
    else if (gift.is_array() && static_cast<size_t>(key) < gift.size())
        entry = &gift[static_cast<size_t>(key)];
    return entry && entry->is_object() ? *entry : json();
}

json equipRow(int64_t eid)
{
    const auto* row = configures::designRow("cfg_equip", eid);
    if (!row)
        return json();
    return {{"eid", eid}, {"star", row->number("star").value_or(0)}, {"ename", row->text("ename").value_or("")}};
}

// The prize's picture: the piece's for equipment, the item's otherwise; ""
// for an id the tables lack.
std::string iconOf(const json& item, const json& equipId)
{
    // An equipment id wins over the item whenever it is not null.
    if (!equipId.is_null()) {
        const int64_t eid = ZUVOWholeOr(equipId, Whole::Floor);
        return configures::designRow("cfg_equip", eid) ? ZUVOGetItemIconStr(ZUVOItemId::Equipment, eid) : "";
    }
    const int64_t id = ZUVOWholeOr(item, Whole::Floor);
    return configures::designRow("cfg_item", id) ? ZUVOGetItemPicture(id) : "";
}

// Only prepares the call, leaving the sending to the caller; gid goes as text and comes before
// ver.
ZUVOCall claimCall(const std::string& gid)
{
    return ZUVOCall("getGiftNew", json::array({gid, User::getInstance().ver}).dump());
}

} // namespace firstpay
