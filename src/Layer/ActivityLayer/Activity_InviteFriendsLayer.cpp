#include "Layer/ActivityLayer/Activity_InviteFriendsLayer.h"

#include <cstdio>
#include <functional>

#include "Configures/DesignTables.h"
#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/InviteFriends/InviteFriendsLayer.h"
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

namespace {

constexpr int64_t kRootTag = 1000, kInviteTag = 1002, kEnterIdTag = 1003, kFriendsTag = 1004, kListPanelTag = 1005;
constexpr int64_t kTemplateTag = 100501, kListTag = 100502;
constexpr int kMostPerRow = 30;

// A reward list read whole: [item id, count] pairs, or {itemid, count}
// records, so a damaged entry credits nothing.
void creditAndFly(const Reply& rewards, bool records)
{
    rewards.list();
    json ids = json::array(), counts = json::array();
    for (size_t i = 1; i <= rewards.size(); ++i) {
        const Reply entry = rewards[static_cast<int>(i)];
        ids.push_back(records ? entry["itemid"].asInt() : entry[1].asInt());
        counts.push_back(records ? entry["count"].asInt() : entry[2].asInt());
    }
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
        if (!picture)
            continue;
        const int64_t item = cfg ? cfg->number("item" + std::to_string(k)).value_or(0) : 0;
        picture->setVisible(item != 0);
        if (item != 0)
            ZUVOCreateProp(picture.get(), item, cfg->number("num" + std::to_string(k)).value_or(0));
    }
}

bool hasInviter(const json& fkey)
{
    if (fkey.is_string())
        return !fkey.get_ref<const std::string&>().empty();
    return fkey.is_number() && fkey != 0;
}

} // namespace

Ptr<Activity_InviteFriendsLayer> Activity_InviteFriendsLayer::create(const Ptr<engine::Node>& icon)
{
    auto page = std::make_shared<Activity_InviteFriendsLayer>();
    page->icon_ = icon;
    page->build();
    return page;
}

Ptr<ui::Widget> Activity_InviteFriendsLayer::button(int tag) const
{
    return std::dynamic_pointer_cast<ui::Widget>(panel_->getChildByTag(tag));
}

void Activity_InviteFriendsLayer::build()
{
    auto layout = ui::loadLayout("NewInviteFriendRewardUI.json");
    addChild(layout);
    panel_ = ui::requireByTag<ui::Widget>(layout, kRootTag);
    panel_->setVisible(false);
    auto listPanel = ui::requireByTag<ui::Widget>(panel_, kListPanelTag);
    list_ = ui::requireByTag<ui::ListView>(listPanel, kListTag);
    template_ = ui::requireByTag<ui::Widget>(listPanel, kTemplateTag);
    template_->setVisible(false);

    std::weak_ptr<Activity_InviteFriendsLayer> weak =
        std::static_pointer_cast<Activity_InviteFriendsLayer>(shared_from_this());
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(panel_, kInviteTag), [weak] {
        if (auto self = weak.lock())
            ShareControl::shareInfo(ZUVORecordText(self->record_, "ukey"));
    });
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(panel_, kEnterIdTag), [] { ZUVOOpenPopup("showEnterIdLayer"); });
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(panel_, kFriendsTag), [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        if (self->friends_.empty())
            ZUVOPromptBox("您尚未邀请好友");
        else
            ZUVOOpenPopup("showInviteListLayer", {.data = self->friends_});
    });

    auto& events = engine::Director::instance().eventDispatcher();
    Activity_InviteFriendsLayer* self = this;
    events.addCustomListener(kInviteSuccessed, [self](engine::EventCustom&) { self->getInviteInfo(); }, self);
    events.addCustomListener(SHARE_SDK_SUCCESS_CALLBACK, [self](engine::EventCustom&) { self->onShareSuccess(); }, self);
    events.addCustomListener(
        SHARE_SDK_FAIL_CALLBACK, [](engine::EventCustom&) { ZUVOPromptBox(ZUVOGetLanguage("ID8193")); }, self);

    ZUVOCall("initInviteInfo").withoutParam().send(this, [](const ServerResponse&) {});
    getInviteInfo();
}

void Activity_InviteFriendsLayer::getInviteInfo()
{
    ZUVOCall("getInviteInfo").withoutParam().send(this, [this](const ServerResponse& reply) { onInfo(reply[2]); });
}

void Activity_InviteFriendsLayer::onInfo(const Reply& payload)
{
    const Reply record = payload[2];
    const Reply friends = payload[3];
    if (!record.isObject())
        throw engine::GameError(record.path() + ": not an invite record");
    friends.list();
    record_ = record.json();
    friends_ = friends.json();
    updateMarks();
    fill();
    panel_->setVisible(true);
}

void Activity_InviteFriendsLayer::updateMarks()
{
    auto mark = icon_ ? icon_->getChildByTag(ActivityLayer::kSecondMarkTag) : nullptr;
    if (!mark)
        return;
    bool waiting = false;
    for (int k = 1; k <= 6; ++k)
        waiting = waiting || ZUVORecordNumber(record_, ("arg" + std::to_string(k)).c_str()) > 0;
    if (waiting || User::getInstance().s1 == 0)
        return;
    mark->setVisible(false);
    if (auto dot = icon_->getChildByName("new"))
        dot->setVisible(false);
}

void Activity_InviteFriendsLayer::fill()
{
    list_->removeAllItems();
    std::weak_ptr<Activity_InviteFriendsLayer> weak =
        std::static_pointer_cast<Activity_InviteFriendsLayer>(shared_from_this());
    for (size_t position = 0; position < 6; ++position) {
        const int row = invite::kRowOrder[position];
        const std::string k = std::to_string(row);
        const json arg = ZUVORecordField(record_, ("arg" + k).c_str());
        const auto progress = invite::rowProgress(ZUVORecordField(record_, ("code" + k).c_str()), arg, kMostPerRow);
        auto item = template_->clone();
        item->setVisible(true);
        item->setTag(row);
        char title[160];
        std::snprintf(title, sizeof title, invite::kRowTitles[position], static_cast<int>(progress.target),
                      static_cast<int>(progress.count), static_cast<int>(progress.target));
        ui::requireByName<ui::Text>(ui::requireByName<ui::Widget>(item, "Image_Cell"), "Label_Tiltle")->setString(title);
        showRewards(row, [&item](int k) { return ui::findByName(item, "Image_" + std::to_string(19 + k)); });
        auto claim = ui::requireByName<ui::Button>(item, "Button_LingQu");
        claim->setTitleText(ZUVOGetLanguage("ID2077"));
        const bool waiting = tryServerWhole<int>(arg, Whole::Floor).value_or(0) != 0;
        claim->setBright(waiting);
        claim->setVisible(!progress.complete);
        ui::requireByName<ui::Widget>(item, "Image_LingQued")->setVisible(progress.complete);
        zuvo_ui::onRelease(claim, [weak, row] {
            if (auto self = weak.lock())
                self->claim(row);
        });
        claim->setTouchEnabled(waiting); // after the handler, which enables touch
        list_->pushBackCustomItem(item);
    }
    list_->refreshView();

    const User& user = User::getInstance();
    auto enterId = button(kEnterIdTag);
    if (hasInviter(ZUVORecordField(record_, "fkey")) || user.ulv >= 30) {
        enterId->setVisible(false);
        button(kFriendsTag)->setPositionX(274);
    }
    if (auto dot = ui::findByName(button(kInviteTag), "Image_new"))
        dot->setVisible(user.s1 == 0);
}

// Sent without owner: what the server pays is booked even when the page
// has gone; only the refetch needs the page.
void Activity_InviteFriendsLayer::claim(int row)
{
    std::weak_ptr<Activity_InviteFriendsLayer> weak =
        std::static_pointer_cast<Activity_InviteFriendsLayer>(shared_from_this());
    ZUVOCall("getInviteGift", "[" + std::to_string(row) + "]").send([weak](const ServerResponse& reply) {
        creditAndFly(reply[2][2], false);
        if (auto self = weak.lock())
            self->getInviteInfo();
    });
}

void Activity_InviteFriendsLayer::onShareSuccess()
{
    if (User::getInstance().s1 != 0)
        return;
    std::weak_ptr<Activity_InviteFriendsLayer> weak =
        std::static_pointer_cast<Activity_InviteFriendsLayer>(shared_from_this());
    ZUVOCall("getshareReward").withoutParam().send([weak](const ServerResponse& reply) {
        creditAndFly(reply[2][2], true);
        User::getInstance().s1 = 1;
        if (auto self = weak.lock())
            self->getInviteInfo();
    });
}

// The id popup ----------------------------------------------------------------

Ptr<InviteEnterIdLayer> InviteEnterIdLayer::create()
{
    auto popup = std::make_shared<InviteEnterIdLayer>();
    popup->build();
    return popup;
}

void InviteEnterIdLayer::build()
{
    auto layout = ui::loadLayout("EnterInviteIdUI.json");
    addChild(layout);
    root_ = ui::requireByTag<ui::Widget>(layout, 1000);
    auto top = ui::requireByTag<ui::Widget>(root_, 1001);
    auto body = ui::requireByTag<ui::Widget>(root_, 1002);
    std::weak_ptr<InviteEnterIdLayer> weak = std::static_pointer_cast<InviteEnterIdLayer>(shared_from_this());
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(top, 100101), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    auto place = ui::requireByTag<ui::Widget>(body, 100203);
    place->setVisible(false);
    box_ = ZUVOInviteIdBox();
    box_->setName("EditBox_id");
    box_->setAnchorPoint(place->getAnchorPoint());
    box_->setPosition(place->getPosition());
    body->addChild(box_, place->getLocalZOrder());
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(body, 100204), [weak] {
        if (auto self = weak.lock())
            self->confirm();
    });
    auto rewards = ui::requireByTag<ui::Widget>(body, 100205);
    showRewards(7, [&rewards](int k) { return rewards->getChildByTag(k); });
}

void InviteEnterIdLayer::confirm()
{
    const std::string id = box_->getText();
    box_->setText("");
    if (id.empty()) {
        ZUVOPromptBox("邀请ID不能为空");
        return;
    }
    // An id of digits goes out digit for digit: a double would round a long one.
    // Without owner: the reward is booked even when the popup has closed.
    ZUVOCall("inputInviteCode", invite::codeParam(id)).send([](const ServerResponse& reply) {
        creditAndFly(reply[2][2], false);
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(kInviteSuccessed);
    });
}
