/*
 * Shows the banner with one button whose look follows the stat of the gift row, and claims that
 * gift. build asks the server for the gift rows, and setButton turns the matching one into the
 * button's picture and gid_. claim sends gid_ and, on the reply, books the rewards and updates the
 * kept row before the home page and the hub refresh their marks. An empty gid_ means there is
 * nothing to claim.
 */
#include "Layer/ActivityLayer/Activity_1.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/ActivityLayer/FirstPayParts.h"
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

namespace {

// The pindex-1 row of a claim's fresh payload, or null.
json firstRowOf(const Reply& fresh)
{
    // The conditional yields a temporary json, which the const reference keeps alive to the end of
    // the function.
    const json& rows = fresh.has(2) ? fresh[2].json() : json();
    if (rows.is_array())
        for (const json& row : rows)
            if (ZUVORecordWhole(row, "pindex", Whole::Floor, -1) == 1)
                return row;
    return json();
}

} // namespace

// ---------------------------------------------------------------- the banner

Ptr<Activity_1> Activity_1::create()
{
    auto page = std::make_shared<Activity_1>();
    page->build();
    return page;
}

void Activity_1::build()
{
    auto layout = ui::loadLayout("ActivityUI_1.json");
    addChild(layout);
    if (auto list = ui::findByTag(layout, kList))
        list->setVisible(false);
    auto frame = ui::requireByTag<ui::ImageView>(layout, kFrame);
    frame->loadTexture("table_chongzhidiantu_01.jpg");
    button_ = ui::requireByTag<ui::Button>(layout, kButton);
    // Stays hidden until the reply tells the state of the gift.
    button_->setVisible(false);
    // Centred across the frame with the lower edge 50 above its bottom, for a button anchored in
    // its middle: a height of 60 gives y = 80.
    button_->setPosition({frame->getContentSize().width / 2, 50 + button_->getContentSize().height / 2});
    auto weak = weakSelf<Activity_1>();
    zuvo_ui::onRelease(button_, [weak] {
        if (auto self = weak.lock())
            self->claim();
    });
    ZUVOCall("getGiftInfoNew", "[]").send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        // The payload is checked before a row is taken from it.
        ZUVOCheckGiftPayload(payload);
        setButton(firstRowOf(payload));
    });
}

void Activity_1::setButton(const json& row)
{
    // Cleared first, so that gid_ is filled only for stat 1. With stat 2 the button stays visible
    // as claimed, and a touch on it ends at the empty check in claim.
    gid_.clear();
    const int64_t stat = ZUVORecordWhole(row, "stat", Whole::Floor);
    // A stat other than 1 or 2 hides the button.
    button_->setVisible(stat == 1 || stat == 2);
    if (stat == 1) {
        button_->loadTextureNormal("btn_lingqu_01.png");
        gid_ = ZUVORecordText(row, "gid");
    } else if (stat == 2) {
        button_->loadTextureNormal("btn_yilingqu.png");
    }
}

void Activity_1::claim()
{
    if (gid_.empty())
        return;
    ZUVOPlaySoundEffect("getreward.mp3");
    firstpay::claimCall(gid_).send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        // The rewards are read before the button, gid_ or the kept row change.
        const auto rewards = ZUVOReadGiftRewards(payload[2]);
        // The kept record follows the claim, so the layer, the hub's marks
        // and the home page do not offer it again.
        const json fresh = payload.has(3) && payload[3].isArray() ? firstRowOf(payload[3]) : json();
        gid_.clear();
        button_->loadTextureNormal("btn_yilingqu.png");
        if (fresh.is_object())
            ZUVOReplaceGiftRow(1, fresh);
        const GiftPaid paid = ZUVOBookGiftRewards(rewards);
        // The animation shows the ids and counts that the booking returned, so it has to follow
        // it.
        ZUVOFlyProp(0, paid.ids, paid.counts);
        ZUVOService<HomeService>().giftNewIcon();
        ZUVOService<ActivityService>().refreshTopNew();
    });
}
