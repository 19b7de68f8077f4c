/*
 * Fetches the player's invite record and friend list, keeps both, and redraws the marks, rows and
 * buttons from them on each good reply. A claim or a share reward books its payment first and then
 * asks for the record again, so rows are never patched in place. The panel stays hidden until the
 * first good reply. An accepted inviter id leads to the same refetch through a custom event.
 */
#include "Layer/ActivityLayer/Activity_InviteFriendsLayer.h"

#include <cstdio>
#include <functional>

#include "Configures/DesignTables.h"
#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/ActivityLayer/InviteRewardParts.h"
#include "Layer/Shared/InviteParts.h"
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

// The field may be text or a number: an empty text, the number 0 and null all mean that nobody was
// named.
bool hasInviter(const json& fkey)
{
    if (fkey.is_string())
        return !fkey.get_ref<const std::string&>().empty();
    return fkey.is_number() && fkey != 0;
}

} // namespace

// build() takes weak references to the page, so it has to run once make_shared has given the page
// an owner. The icon is stored before it because the reply that build() asks for ends in
// updateMarks(), which reads the icon; a null icon is allowed.
Ptr<Activity_InviteFriendsLayer> Activity_InviteFriendsLayer::create(const Ptr<engine::Node>& icon)
{
    auto page = std::make_shared<Activity_InviteFriendsLayer>();
    page->icon_ = icon;
    page->build();
    return page;
}

// Looks at the panel's own children; the result is null when the tag is absent or the child is not
// a widget.
Ptr<ui::Widget> Activity_InviteFriendsLayer::button(int tag) const
{
    return std::dynamic_pointer_cast<ui::Widget>(panel_->getChildByTag(tag));
}

void Activity_InviteFriendsLayer::build()
{
    auto layout = ui::loadLayout("NewInviteFriendRewardUI.json");
    addChild(layout);
    panel_ = ui::requireByTag<ui::Widget>(layout, kRootTag);
    // Hidden until onInfo() has filled the rows, so the raw layout is never seen.
    panel_->setVisible(false);
    auto listPanel = ui::requireByTag<ui::Widget>(panel_, kListPanelTag);
    list_ = ui::requireByTag<ui::ListView>(listPanel, kListTag);
    template_ = ui::requireByTag<ui::Widget>(listPanel, kTemplateTag);
    // The template stays in the layout only as the source of the clones, so each clone has to be
    // made visible again in fill().
    template_->setVisible(false);

    // The handlers live in buttons that the page itself owns; a strong pointer in them would close
    // a cycle and keep the page alive for good.
    auto weak = weakSelf<Activity_InviteFriendsLayer>();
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
    // A plain pointer is enough here only as long as the listeners do not outlive the page, which
    // is passed as the last argument to tie them to it.
    Activity_InviteFriendsLayer* self = this;
    events.addCustomListener(kInviteSuccessed, [self](engine::EventCustom&) { self->getInviteInfo(); }, self);
    events.addCustomListener(SHARE_SDK_SUCCESS_CALLBACK, [self](engine::EventCustom&) { self->onShareSuccess(); }, self);
    events.addCustomListener(
        SHARE_SDK_FAIL_CALLBACK, [](engine::EventCustom&) { ZUVOPromptBox(ZUVOGetLanguage("ID8193")); }, self);

    // The reply to this call is ignored, and getInviteInfo() is sent right after it without
    // waiting for it.
    ZUVOCall("initInviteInfo").withoutParam().send(this, [](const ServerResponse&) {});
    getInviteInfo();
}

void Activity_InviteFriendsLayer::getInviteInfo()
{
    ZUVOCall("getInviteInfo").withoutParam().send(this, [this](const ServerResponse& reply) { onInfo(reply[2]); });
}

// The record is tested before anything is stored: a reply with no object there throws and leaves
// the old record, friends and rows as they were. The panel is shown last, when the rows are
// already in place.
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

// Only ever switches the marks off. They stay while any of arg1 to arg6 is above 0 or the share
// reward is still open (s1 is 0): with arg3 at 1 nothing is hidden, whatever s1 says. When the
// icon has no second mark, its "new" dot is left alone too.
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
    // Without this, every refetch would add six more rows below the old ones.
    list_->removeAllItems();
    auto weak = weakSelf<Activity_InviteFriendsLayer>();
    // Two numberings meet here. The position is the place on screen and picks the title; the row
    // taken from kRowOrder picks the arg and code fields, the rewards, the item's tag and the
    // number sent with a claim. Mixing them up would pay for a different row than the one shown.
    for (size_t position = 0; position < 6; ++position) {
        const int row = invite::kRowOrder[position];
        const std::string k = std::to_string(row);
        const json arg = ZUVORecordField(record_, ("arg" + k).c_str());
        const auto progress = invite::rowProgress(ZUVORecordField(record_, ("code" + k).c_str()), arg, kMostPerRow);
        auto item = template_->clone();
        item->setVisible(true);
        item->setTag(row);
        char title[160];
        // The format gets target, count and target again, in this order, and the casts make them
        // fit int conversions. Text beyond 159 bytes is cut.
        std::snprintf(title, sizeof title, invite::kRowTitles[position], static_cast<int>(progress.target),
                      static_cast<int>(progress.count), static_cast<int>(progress.target));
        ui::requireByName<ui::Text>(ui::requireByName<ui::Widget>(item, "Image_Cell"), "Label_Tiltle")->setString(title);
        // The inner k is a reward slot and hides the row's text of the same name; slot 1 looks for
        // Image_20.
        invite::showRewards(row, [&item](int k) { return ui::findByName(item, "Image_" + std::to_string(19 + k)); });
        auto claim = ui::requireByName<ui::Button>(item, "Button_LingQu");
        claim->setTitleText(ZUVOGetLanguage("ID2077"));
        // An amount that cannot be read counts as 0, which leaves the button dim and untouchable.
        // A complete row hides the button altogether and shows the claimed picture instead.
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
    // With an inviter named, or from ulv 30 on, the id button goes and the friends button moves
    // over. Nothing here brings the id button back.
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
    auto weak = weakSelf<Activity_InviteFriendsLayer>();
    // The parameter is the text of a JSON array with one number, "[3]" for row 3.
    ZUVOCall("getInviteGift", "[" + std::to_string(row) + "]").send([weak](const ServerResponse& reply) {
        invite::creditAndFly(reply[2][2], false);
        if (auto self = weak.lock())
            self->getInviteInfo();
    });
}

// s1 is the guard: once it is not 0, further shares send no request.
void Activity_InviteFriendsLayer::onShareSuccess()
{
    if (User::getInstance().s1 != 0)
        return;
    auto weak = weakSelf<Activity_InviteFriendsLayer>();
    ZUVOCall("getshareReward").withoutParam().send([weak](const ServerResponse& reply) {
        invite::creditAndFly(reply[2][2], true);
        // Set before the refetch, so that updateMarks() and fill() already see the share reward as
        // taken and put out its dot.
        User::getInstance().s1 = 1;
        if (auto self = weak.lock())
            self->getInviteInfo();
    });
}
