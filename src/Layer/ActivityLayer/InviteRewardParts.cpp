/*
 * Credits and shows the rewards of the invitation screens. creditAndFly() turns a server list into
 * parallel id and count arrays, books them and starts the flying picture; showRewards() fills
 * reward pictures from the design table.
 */
#include "Layer/ActivityLayer/InviteRewardParts.h"

#include <cstdio>
#include <functional>

#include "Configures/DesignTables.h"
#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ShareControl.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace invite {

// A reward list read whole: [item id, count] pairs, or {itemid, count}
// records, so a damaged entry credits nothing.
void creditAndFly(const Reply& rewards, bool records)
{
    rewards.list();
    json ids = json::array(), counts = json::array();
    // Reply counts from 1, the json arrays from 0. The pairs [[1,500],[13,2]] become ids [1,13]
    // and counts [500,2].
    for (size_t i = 1; i <= rewards.size(); ++i) {
        const Reply entry = rewards[static_cast<int>(i)];
        ids.push_back(records ? entry["itemid"].asInt() : entry[1].asInt());
        counts.push_back(records ? entry["count"].asInt() : entry[2].asInt());
    }
    // A separate loop, so booking starts only after the last entry was read.
    for (size_t i = 0; i < ids.size(); ++i)
        ZUVOItemDeduct(ids[i], counts[i]);
    ZUVOFlyProp(0, ids, counts);
}

// Rewards 1 to 3 of a cfg_giftinvite row on their pictures; item 0 hides one.
void showRewards(int row, const std::function<Ptr<engine::Node>(int k)>& place)
{
    const auto* cfg = configures::designRow("cfg_giftinvite", row);
    for (int k = 1; k <= 3; ++k) {
        auto picture = place(k);
        // The caller may have fewer than three pictures; a null one is passed over.
        if (!picture)
            continue;
        // A missing row gives item 0, so its pictures are hidden and cfg is not used further down,
        // where it would be null.
        const int64_t item = cfg ? cfg->number("item" + std::to_string(k)).value_or(0) : 0;
        picture->setVisible(item != 0);
        if (item != 0)
            ZUVOCreateProp(picture.get(), item, cfg->number("num" + std::to_string(k)).value_or(0));
    }
}

} // namespace invite
