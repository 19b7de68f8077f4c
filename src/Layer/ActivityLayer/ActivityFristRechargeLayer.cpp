/*
 * Draws the first-recharge gift as a content screen, a banner page and a prize teaser. The screen
 * and the banner each ask for the gift rows and claim through claimCall, but the screen takes the
 * first row of the reply while the banner searches for pindex 1. A claim's reply brings the
 * rewards and a fresh record, which goes into the kept rows before the marks are refreshed. The
 * teaser sends no request: it works from the player's job, the design tables and a fixed item
 * list. Each object must already be owned by a shared pointer when it is built, because the press
 * handlers take weak references to it.
 */
#include "Layer/ActivityLayer/ActivityFristRechargeLayer.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/GiftLayer/GiftRewards.h"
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

// Any job other than 2 or 3, an unset one included, falls through to the last value; offhandOf
// follows the same pattern.
int artifactOf(int job) { return job == 2 ? 1233 : job == 3 ? 1333 : 1133; }
int offhandOf(int job) { return job == 2 ? 2225 : job == 3 ? 2325 : 2125; }

// With a pay of 100, a vippay of 30 leaves 70, and a vippay of 150 gives 0 instead of -50. A
// missing row or a missing pay counts as 0, so the result is then 0 for any vippay that is not
// negative.
int64_t vipShortfall(int64_t vippay)
{
    const auto* row = configures::designRow("cfg_vip", 3);
    const int64_t pay = row ? row->number("pay").value_or(0) : 0;
    return std::max<int64_t>(0, pay - vippay);
}

// Returns a copy, so the caller may keep the prize after the row has gone. A missing key and an
// entry that is no object both come back as null.
json prize(const json& row, int key)
{
    const json& gift = ZUVORecordField(row, "gift");
    const json* entry = nullptr;
    // The gift can be an object with text keys or a plain list, so key 3 is looked up as "3" in
    // the one and as index 3 in the other. A negative key turns into a huge size_t and fails the
    // range test.
    if (gift.is_object() && gift.contains(std::to_string(key)))
        entry = &gift[std::to_string(key)];
    else if (gift.is_array() && static_cast<size_t>(key) < gift.size())
        entry = &gift[static_cast<size_t>(key)];
    return entry && entry->is_object() ? *entry : json();
}

} // namespace firstpay

namespace {

// The orange glow with its pause and the sparkle above it, both repeated.
void topQualityEffect(engine::Node* icon)
{
    // The middle of the icon. The sprites become its children, so they go when prizeIcon clears
    // the picture for a redraw.
    const engine::Vec2 centre{icon->getContentSize().width / 2, icon->getContentSize().height / 2};
    auto glow = engine::Sprite::create();
    glow->setPosition(centre);
    // The pause is part of the repeated sequence; the sparkle has none, so the two drift against
    // each other.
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

// Builds a small record from the equipment table in the shape a server record has, so that the
// background, star and name helpers can take either. An unknown id gives null, while a known row
// with no star or name gets 0 or an empty text.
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
    // A non-null equipId wins and item is then ignored, so callers pass null here to ask for an
    // item's picture.
    if (!equipId.is_null()) {
        const int64_t eid = ZUVOWholeOr(equipId, Whole::Floor);
        return configures::designRow("cfg_equip", eid) ? ZUVOGetItemIconStr(ZUVOItemId::Equipment, eid) : "";
    }
    const int64_t id = ZUVOWholeOr(item, Whole::Floor);
    return configures::designRow("cfg_item", id) ? ZUVOGetItemPicture(id) : "";
}

// Returns the call unsent, so the screen and the banner can each attach their own reply handler.
// Dumping a json array quotes and escapes the gid, which plain joining of text would not.
ZUVOCall claimCall(const std::string& gid)
{
    return ZUVOCall("getGiftNew", json::array({gid, User::getInstance().ver}).dump());
}

// The pindex-1 row of a claim's fresh payload, or null.
json firstRowOf(const Reply& fresh)
{
    // The conditional yields a temporary, and binding it to the const reference keeps it alive to
    // the end of the function. A reply without a second part becomes null and falls through to the
    // null result.
    const json& rows = fresh.has(2) ? fresh[2].json() : json();
    if (rows.is_array())
        for (const json& row : rows)
            if (ZUVORecordWhole(row, "pindex", Whole::Floor, -1) == 1)
                return row;
    return json();
}

} // namespace

// ---------------------------------------------------------------- the layer

Ptr<ActivityFirstRechargeLayer> ActivityFirstRechargeLayer::create()
{
    return std::make_shared<ActivityFirstRechargeLayer>();
}

void ActivityFirstRechargeLayer::setLayer()
{
    // A repeated call starts over: the old tree and record go before the new layout is loaded and
    // the rows are asked for again.
    removeAllChildren();
    built_ = true;
    data_ = nullptr;
    root_ = ui::loadLayout("ActivityUI_FCZ.json");
    // draw makes it visible once there is a record to show.
    root_->setVisible(false);
    addChild(root_);
    // shared_from_this needs a shared owner, which create provides through make_shared. The weak
    // reference keeps the button's handler from owning the layer that owns the button.
    std::weak_ptr<ActivityFirstRechargeLayer> weak = std::static_pointer_cast<ActivityFirstRechargeLayer>(shared_from_this());
    if (auto button = ui::findByTag<ui::Widget>(root_, kClaim))
        zuvo_ui::onRelease(button, [weak] {
            if (auto self = weak.lock())
                self->claim();
        });
    ZUVOCall("getGiftInfoNew", "[]").send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        ZUVOCheckGiftPayload(payload);
        // Guards the read of the first row that follows.
        if (payload[2].size() == 0)
            throw engine::GameError("getGiftInfoNew: no gift row");
        draw(payload[2][1].json());
    });
}

void ActivityFirstRechargeLayer::unInit()
{
    built_ = false;
    data_ = nullptr;
    // The member holds its own reference to the layout, so removing the children alone would not
    // free it.
    root_.reset();
    removeAllChildren();
}

// Fills one prize slot, with tags 11 to 15 for slots 1 to 5. equipId decides the kind: null means
// item is the id to show, anything else is a piece of equipment. A widget missing from the layout
// is skipped without an error.
void ActivityFirstRechargeLayer::prizeIcon(int slot, const json& item, const json& equipId, const char* caption)
{
    auto icon = ui::findByTag<ui::Widget>(root_, kIcon + slot);
    if (!icon)
        return;
    // Set before the table lookup, so a prize with no known picture still keeps its caption.
    if (auto text = ui::findByTag<ui::Text>(icon, kCaption))
        text->setString(caption);
    auto picture = ui::findByTag<ui::ImageView>(icon, kPicture);
    if (!picture)
        return;
    // The same widget is filled again after a claim; without this reset a second glow would be
    // added.
    picture->removeAllChildren();
    picture->setScale(1);
    // A prize the tables lack keeps the empty frame.
    const std::string file = iconOf(item, equipId);
    if (file.empty())
        return;
    // Equipment takes its background from the table row, an item from its id.
    if (auto frame = std::dynamic_pointer_cast<ui::ImageView>(icon))
        frame->loadTexture(equipId.is_null() ? ZUVOGetItemBgStr(item) : ZUVOGetEquipmentBgStr(equipRow(ZUVOWholeOr(equipId, Whole::Floor))));
    picture->loadTexture(file);
    if (!equipId.is_null()) {
        // Only star 4 gets the glow and sparkle. They are attached to the picture and not the
        // frame, which is what the reset above clears.
        if (ZUVORecordWhole(equipRow(ZUVOWholeOr(equipId, Whole::Floor)), "star", Whole::Floor) == 4)
            topQualityEffect(picture.get());
        ExplainBoxOnPress(picture.get(), serverText(equipId));
        return;
    }
    const int64_t id = ZUVOWholeOr(item, Whole::Floor);
    // Coin and diamond pictures are drawn at 0.7 of their size; the reset to 1 above keeps that
    // from sticking to another prize.
    if (id == ZUVOItemId::Coin || id == ZUVOItemId::Diamond)
        picture->setScale(0.7f);
    ExplainBoxOnPress(picture.get(), std::to_string(id));
}

// Serves both the first reply and the reply to a claim, so the claim button always follows the
// stat of the latest record: 1 shows it, anything else hides it.
void ActivityFirstRechargeLayer::draw(const json& record)
{
    data_ = record;
    if (auto button = ui::findByTag(root_, kClaim))
        button->setVisible(ZUVORecordWhole(record, "stat", Whole::Floor) == 1);
    // The id of an equipment prize is nested: the prize's count is itself a record, and its eid
    // names the piece.
    const json offhand = firstpay::prize(record, 3);
    const json offhandId = ZUVORecordField(ZUVORecordField(offhand, "count"), "eid");
    // The main-hand piece comes from the player's job and not from the record, so job 2 shows
    // 1233.
    prizeIcon(1, ZUVOItemId::Equipment, firstpay::artifactOf(User::getInstance().ujob), "主手神器");
    // 0 stands in for a missing id and keeps the slot on the equipment path; null would make
    // prizeIcon treat it as an item.
    prizeIcon(2, ZUVOItemId::Equipment, offhandId.is_null() ? json(0) : offhandId, "史诗副手");
    // The record's keys are not in slot order: key 1 fills slot 3, key 4 slot 4 and key 0 slot 5.
    prizeIcon(3, ZUVORecordField(firstpay::prize(record, 1), "itemid"), nullptr, "史诗品阶石");
    prizeIcon(4, ZUVORecordField(firstpay::prize(record, 4), "itemid"), nullptr, "铜钱十万");
    prizeIcon(5, ZUVORecordField(firstpay::prize(record, 0), "itemid"), nullptr, "粮草两千");
    root_->setVisible(true);
}

void ActivityFirstRechargeLayer::claim()
{
    // Played at the press, before the server has answered.
    ZUVOPlaySoundId(ZUVO_Sound::GetReward);
    claimCall(ZUVORecordText(data_, "gid")).send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        // Reading and checking come before any change, so a reply without a gift row throws before
        // the kept row, the screen or the rewards are touched.
        const auto rewards = ZUVOReadGiftRewards(payload[2]);
        ZUVOCheckGiftPayload(payload[3]);
        if (payload[3][2].size() == 0)
            throw engine::GameError("getGiftNew: the fresh record has no gift row");
        const json fresh = payload[3][2][1].json();
        // Written through the pointer into the kept rows. With no kept row there is nothing to
        // replace, and the receive number is left alone too.
        if (json* first = ZUVOGiftFirstRow()) {
            *first = fresh;
            ZUVOUpdateGiftReceiveNum();
        }
        draw(fresh);
        ZUVOBookGiftRewards(rewards);
        for (const auto& reward : rewards)
            if (reward.id == ZUVOItemId::Equipment) {
                // An equipment reward's count is the record of the piece, so it can be passed on
                // whole and asked for its star.
                ZUVOAlertEquipment(reward.count);
                if (ZUVORecordWhole(reward.count, "star", Whole::Floor) == 4)
                    ZUVOGodAnimation(1, reward.count);
            }
        ZUVORefreshItem();
        ZUVORefreshFragment();
        ZUVOService<ActivityService>().refreshTopNew();
    });
}

// ---------------------------------------------------------------- the banner

Ptr<Activity_1> Activity_1::create()
{
    // build calls shared_from_this, which does not work inside a constructor, so the page is built
    // after make_shared has returned.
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
    // Nothing can be offered until the reply tells the row's stat.
    button_->setVisible(false);
    // For a button anchored at its middle, this puts the lower edge 50 above the bottom of the
    // frame: one 60 high gets y 50 + 30 = 80.
    button_->setPosition({frame->getContentSize().width / 2, 50 + button_->getContentSize().height / 2});
    std::weak_ptr<Activity_1> weak = std::static_pointer_cast<Activity_1>(shared_from_this());
    zuvo_ui::onRelease(button_, [weak] {
        if (auto self = weak.lock())
            self->claim();
    });
    ZUVOCall("getGiftInfoNew", "[]").send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        ZUVOCheckGiftPayload(payload);
        setButton(firstRowOf(payload));
    });
}

// Stat 1 shows the claim picture, stat 2 the claimed one, and any other value hides the button.
// Clearing the gid first means it is set for stat 1 alone, which is what claim relies on.
void Activity_1::setButton(const json& row)
{
    gid_.clear();
    const int64_t stat = ZUVORecordWhole(row, "stat", Whole::Floor);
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
    // The button stays visible with the claimed picture, so a press on it can still arrive here
    // and must do nothing.
    if (gid_.empty())
        return;
    ZUVOPlaySoundEffect("getreward.mp3");
    claimCall(gid_).send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const auto rewards = ZUVOReadGiftRewards(payload[2]);
        // The kept record follows the claim, so the layer, the hub's marks
        // and the home page do not offer it again.
        const json fresh = payload.has(3) && payload[3].isArray() ? firstRowOf(payload[3]) : json();
        // The claimed state is set without looking at the fresh record, since the reply may lack
        // one. With the gid cleared, later presses end at the check above.
        gid_.clear();
        button_->loadTextureNormal("btn_yilingqu.png");
        // A null fresh row leaves the kept one untouched.
        if (fresh.is_object())
            ZUVOReplaceGiftRow(1, fresh);
        // Booking returns the ids and counts that were paid, and the flying icons are drawn from
        // those.
        const GiftPaid paid = ZUVOBookGiftRewards(rewards);
        ZUVOFlyProp(0, paid.ids, paid.counts);
        // Both marks are refreshed after the kept row has been replaced; the other way round they
        // would be drawn from the old stat.
        ZUVOService<HomeService>().giftNewIcon();
        ZUVOService<ActivityService>().refreshTopNew();
    });
}

// ---------------------------------------------------------------- the teaser

Ptr<GotoGift> GotoGift::create()
{
    auto popup = std::make_shared<GotoGift>();
    popup->build();
    return popup;
}

// Slots 1 and 2 show the job's two pieces, slots 3 to 5 fixed items, and the three digits what is
// left to recharge. All of it is filled once, so the numbers do not follow later changes of the
// user's data.
void GotoGift::build()
{
    root_ = ui::loadLayout("gift_shouchong.json");
    addChild(root_);
    const int job = User::getInstance().ujob;
    const int pieces[2] = {firstpay::artifactOf(job), firstpay::offhandOf(job)};
    for (int slot = 1; slot <= 2; ++slot) {
        auto cell = ui::findByTag<ui::ImageView>(root_, kSlot + slot);
        if (!cell)
            continue;
        const json row = equipRow(pieces[slot - 1]);
        cell->loadTexture(ZUVOGetEquipmentBgStr(row));
        auto picture = ui::findByTag<ui::ImageView>(cell, kPicture);
        if (picture) {
            picture->loadTexture(iconOf(ZUVOItemId::Equipment, pieces[slot - 1]));
            ExplainBoxOnPress(picture.get(), std::to_string(pieces[slot - 1]));
        }
        if (auto label = ui::findByTag<ui::Text>(cell, kLabel))
            label->setString(ZUVORecordText(row, "ename"));
        // The effects belong to the main-hand piece alone; the off-hand in slot 2 is drawn plain.
        if (slot == 1 && picture) {
            const engine::Vec2 centre{picture->getContentSize().width / 2, picture->getContentSize().height / 2};
            auto glow = engine::Sprite::create();
            glow->setPosition(centre);
            glow->runAction(engine::RepeatForever::create(engine::Animate::create(ZUVOGetOrangeAnimation())));
            picture->addChild(glow, 4, std::string("glow"));
            auto sparkle = engine::Sprite::create();
            sparkle->setPosition(centre);
            // One sprite plays both frame sets in turn here, while topQualityEffect gives each set
            // a sprite of its own.
            sparkle->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(9, "effect_orange_items_%02d.png", 0.1f)),
                 engine::Animate::create(ZUVOCreateAnimationByNumAndStr(11, "effect_items_%02d.png", 0.1f))})));
            picture->addChild(sparkle, 5, std::string("sparkle"));
        }
    }
    // Item id and count for slots 3 to 5, read with slot - 3: slot 4 takes index 1, item 80005
    // with the label 20000.
    const std::pair<int, int> items[3] = {{1, 10000}, {80005, 20000}, {509, 10}};
    for (int slot = 3; slot <= 5; ++slot) {
        auto cell = ui::findByTag<ui::ImageView>(root_, kSlot + slot);
        if (!cell)
            continue;
        const auto [item, count] = items[slot - 3];
        cell->loadTexture(ZUVOGetItemBgStr(item));
        if (auto picture = ui::findByTag<ui::ImageView>(cell, kPicture)) {
            // The null equipId selects the item branch of iconOf.
            picture->loadTexture(iconOf(item, nullptr));
            picture->setScale(0.8f);
            ExplainBoxOnPress(picture.get(), std::to_string(item));
        }
        if (auto label = ui::findByTag<ui::Text>(cell, kLabel))
            label->setString(std::to_string(count));
    }
    // Three digit places hold at most 999, so a larger sum is cut to that; 1200 is shown as 999.
    const int64_t shortfall = std::min<int64_t>(999, firstpay::vipShortfall(User::getInstance().vippay));
    // Hundreds, tens and ones, with leading zeros kept: 75 gives 0, 7, 5. They go to tags 21, 22
    // and 23 in that order.
    const int64_t digits[3] = {shortfall / 100, shortfall / 10 % 10, shortfall % 10};
    for (int k = 0; k < 3; ++k)
        if (auto digit = ui::findByTag<ui::ImageView>(root_, kDigit + 1 + k))
            digit->loadTexture(ZUVOFormatFrameName("num_jijin_%d.png", digits[k]));
    std::weak_ptr<GotoGift> weak = std::static_pointer_cast<GotoGift>(shared_from_this());
    if (auto close = ui::findByTag<ui::Widget>(root_, kClose))
        zuvo_ui::onRelease(close, [weak] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            // The locked pointer keeps the popup alive while it takes itself off its parent, which
            // may drop the last other reference.
            if (auto self = weak.lock())
                self->removeFromParent();
        });
}
