/*
 * Shows the first-recharge gift as a content screen and lets the player claim it. setLayer loads
 * the layout hidden and asks for the gift rows; the reply goes to draw, which keeps the record,
 * fills the five prize icons and then shows the panel. claim sends the kept record's gid and
 * passes the fresh record from the reply through draw again, so the button follows the server's
 * stat. It then books the rewards and refreshes the views that depend on them.
 */
#include "Layer/ActivityLayer/ActivityFirstRechargeLayer.h"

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

// The orange glow with its pause and the sparkle above it, both repeated.
void topQualityEffect(engine::Node* icon)
{
    // Half the icon's size is its middle. Both sprites are children of the icon, so prizeIcon's
    // removeAllChildren clears them before a redraw and they do not pile up.
    const engine::Vec2 centre{icon->getContentSize().width / 2, icon->getContentSize().height / 2};
    auto glow = engine::Sprite::create();
    glow->setPosition(centre);
    // The one-second delay sits inside the repeated sequence, so the glow rests after each pass,
    // while the sparkle below runs without a break.
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(9, "effect_orange_items_%02d.png", 0.1f)),
         engine::DelayTime::create(1)})));
    icon->addChild(glow, 4, std::string("glow"));
    auto sparkle = engine::Sprite::create();
    sparkle->setPosition(centre);
    sparkle->runAction(engine::RepeatForever::create(
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(11, "effect_items_%02d.png", 0.1f))));
    icon->addChild(sparkle, 5, std::string("sparkle"));
}

} // namespace

// ---------------------------------------------------------------- the layer

Ptr<ActivityFirstRechargeLayer> ActivityFirstRechargeLayer::create()
{
    return std::make_shared<ActivityFirstRechargeLayer>();
}

void ActivityFirstRechargeLayer::setLayer()
{
    removeAllChildren();
    built_ = true;
    data_ = nullptr;
    root_ = ui::loadLayout("ActivityUI_FCZ.json");
    // Stays hidden until draw has filled the icons, so a reply that throws below leaves no
    // half-filled panel on screen.
    root_->setVisible(false);
    addChild(root_);
    // The button lives in this layer's own tree. A strong capture in its handler would form a
    // cycle and keep the layer alive for good.
    auto weak = weakSelf<ActivityFirstRechargeLayer>();
    if (auto button = ui::findByTag<ui::Widget>(root_, kClaim))
        zuvo_ui::onRelease(button, [weak] {
            if (auto self = weak.lock())
                self->claim();
        });
    ZUVOCall("getGiftInfoNew", "[]").send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        ZUVOCheckGiftPayload(payload);
        // An empty list has to be caught here, because the first row is read right after.
        if (payload[2].size() == 0)
            throw engine::GameError("getGiftInfoNew: no gift row");
        draw(payload[2][1].json());
    });
}

void ActivityFirstRechargeLayer::unInit()
{
    built_ = false;
    data_ = nullptr;
    root_.reset();
    removeAllChildren();
}

// A null equipId makes the slot an item prize looked up by item; otherwise the slot shows that
// piece of equipment. Slot 3 is the widget with tag 10 + 3 = 13.
void ActivityFirstRechargeLayer::prizeIcon(int slot, const json& item, const json& equipId, const char* caption)
{
    auto icon = ui::findByTag<ui::Widget>(root_, kIcon + slot);
    if (!icon)
        return;
    if (auto text = ui::findByTag<ui::Text>(icon, kCaption))
        text->setString(caption);
    auto picture = ui::findByTag<ui::ImageView>(icon, kPicture);
    if (!picture)
        return;
    // draw runs again after a claim, so effects and the smaller coin scale from the previous pass
    // are undone first.
    picture->removeAllChildren();
    picture->setScale(1);
    // A prize the tables lack keeps the empty frame.
    const std::string file = firstpay::iconOf(item, equipId);
    if (file.empty())
        return;
    if (auto frame = std::dynamic_pointer_cast<ui::ImageView>(icon))
        frame->loadTexture(equipId.is_null() ? ZUVOGetItemBgStr(item) : ZUVOGetEquipmentBgStr(firstpay::equipRow(ZUVOWholeOr(equipId, Whole::Floor))));
    picture->loadTexture(file);
    // Equipment ends here: star 4 adds the glow, and the coin and diamond scaling below applies to
    // items alone.
    if (!equipId.is_null()) {
        if (ZUVORecordWhole(firstpay::equipRow(ZUVOWholeOr(equipId, Whole::Floor)), "star", Whole::Floor) == 4)
            topQualityEffect(picture.get());
        ExplainBoxOnPress(picture.get(), serverText(equipId));
        return;
    }
    const int64_t id = ZUVOWholeOr(item, Whole::Floor);
    if (id == ZUVOItemId::Coin || id == ZUVOItemId::Diamond)
        picture->setScale(0.7f);
    ExplainBoxOnPress(picture.get(), std::to_string(id));
}

void ActivityFirstRechargeLayer::draw(const json& record)
{
    // Kept first, since claim reads the gid from it.
    data_ = record;
    if (auto button = ui::findByTag(root_, kClaim))
        button->setVisible(ZUVORecordWhole(record, "stat", Whole::Floor) == 1);
    // An equipment prize carries a record in its count, so the off-hand's id sits at count.eid.
    const json offhand = firstpay::prize(record, 3);
    const json offhandId = ZUVORecordField(ZUVORecordField(offhand, "count"), "eid");
    prizeIcon(1, ZUVOItemId::Equipment, firstpay::artifactOf(User::getInstance().ujob), "主手神器");
    prizeIcon(2, ZUVOItemId::Equipment, offhandId.is_null() ? json(0) : offhandId, "史诗副手");
    // A missing off-hand id becomes 0, because null would send prizeIcon down the item path.
    prizeIcon(3, ZUVORecordField(firstpay::prize(record, 1), "itemid"), nullptr, "史诗品阶石");
    // Slots do not follow the prize keys: slots 3, 4 and 5 take keys 1, 4 and 0.
    prizeIcon(4, ZUVORecordField(firstpay::prize(record, 4), "itemid"), nullptr, "铜钱十万");
    prizeIcon(5, ZUVORecordField(firstpay::prize(record, 0), "itemid"), nullptr, "粮草两千");
    root_->setVisible(true);
}

void ActivityFirstRechargeLayer::claim()
{
    ZUVOPlaySoundId(ZUVO_Sound::GetReward);
    firstpay::claimCall(ZUVORecordText(data_, "gid")).send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        // Rewards are read and the fresh rows checked before anything is stored, drawn or booked,
        // so a missing row throws with the screen as it was.
        const auto rewards = ZUVOReadGiftRewards(payload[2]);
        ZUVOCheckGiftPayload(payload[3]);
        if (payload[3][2].size() == 0)
            throw engine::GameError("getGiftNew: the fresh record has no gift row");
        const json fresh = payload[3][2][1].json();
        if (json* first = ZUVOGiftFirstRow()) {
            *first = fresh;
            ZUVOUpdateGiftReceiveNum();
        }
        draw(fresh);
        ZUVOBookGiftRewards(rewards);
        for (const auto& reward : rewards)
            if (reward.id == ZUVOItemId::Equipment) {
                // For equipment, count holds the piece's record and not a number, which is why
                // star can be read from it.
                ZUVOAlertEquipment(reward.count);
                if (ZUVORecordWhole(reward.count, "star", Whole::Floor) == 4)
                    ZUVOGodAnimation(1, reward.count);
            }
        // The refreshes follow the booking, so they work from the amounts after the claim.
        ZUVORefreshItem();
        ZUVORefreshFragment();
        ZUVOService<ActivityService>().refreshTopNew();
    });
}
