/*
 * Shows the invitation state the server reports and sends the player's two actions, entering a
 * friend's code and claiming a reward row. create builds the widgets with the panel hidden and
 * asks for the data; setUIdate checks the reply, then redraws the top, the middle and the list
 * from the same record. Both actions end by asking for the data again instead of changing the
 * widgets themselves, so what is shown comes from a reply. friends_ keeps the last friend array
 * for the button that opens the friend list.
 */
#include "Layer/InviteFriends/InviteFriendsLayer.h"

#include <algorithm>
#include <cstdio>
#include <regex>

#include "Configures/DesignTables.h"
#include "Layer/InviteFriends/FriendListLayer.h"
#include "Layer/Shared/InviteParts.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;

namespace {

// The two flags are set together so that a button that takes no taps also looks that way.
void dim(const engine::Ptr<ui::Button>& button, bool enabled)
{
    button->setEnabled(enabled);
    button->setBright(enabled);
}

// A record field as JSON, null when absent.
json field(const json& record, const std::string& key)
{
    // An absent field and a non-object record both come back as null, so callers test one case
    // only.
    return record.is_object() && record.contains(key) ? record[key] : json();
}

} // namespace

engine::Ptr<InviteFriendsLayer> InviteFriendsLayer::create()
{
    // The requests go out last, because their replies fill widgets that build has to find first.
    auto layer = std::make_shared<InviteFriendsLayer>();
    layer->build();
    layer->requestInitInviteInfo();
    return layer;
}

void InviteFriendsLayer::build()
{
    root_ = ui::loadLayout("InviteFriendRewardUI.json");
    addChild(root_);
    panel_ = ui::requireByName<ui::Widget>(root_, "Panel_main");
    // Stays hidden until setUIdate has drawn a whole record, so the layout's placeholder contents
    // are not shown.
    panel_->setVisible(false);
    list_ = ui::requireByName<ui::ListView>(panel_, "ListView_reward");
    rowTemplate_ = ui::requireByName<ui::Widget>(root_, "Panel_row");
    rowTemplate_->setVisible(false);
    auto weak = weakSelf<InviteFriendsLayer>();
    // The close button stands outside the panel, so a failed first load can
    // still be left.
    zuvo_ui::onRelease(ui::requireByName<ui::Button>(root_, "Button_close"), [weak] {
        if (auto self = weak.lock()) {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            self->removeFromParent();
        }
    }, {.feedback = false});
    zuvo_ui::onRelease(ui::requireByName<ui::Button>(root_, "Button_help"), [] {
        const auto* help = configures::designRow("cfg_help", "HID34");
        if (auto main = ZUVOMainScreen(); main && help)
            main->showHelpLayer(ZUVOGetLanguage("ID8070"), json(help->lines()));
    }, {.feedback = false});
}

void InviteFriendsLayer::requestInitInviteInfo()
{
    // The answer to initInviteInfo is ignored, and getInviteInfo is sent at once without waiting
    // for it.
    ZUVOCall("initInviteInfo").withoutParam().send([](const ServerResponse&) {});
    getInviteInfo();
}

void InviteFriendsLayer::getInviteInfo()
{
    // The layer is passed as the call's owner, which is why a plain this is captured here, while
    // claim sends without an owner and needs a weak pointer.
    ZUVOCall("getInviteInfo").withoutParam().send(this, [this](const ServerResponse& reply) { setUIdate(reply[2]); });
}

void InviteFriendsLayer::setUIdate(const Reply& payload)
{
    // Reply counts from 1: entry 2 of the payload is the invite record and entry 3 the friends.
    // Both are checked before friends_ or a widget changes, so a reply refused here leaves the
    // earlier screen as it was.
    const Reply record = payload[2];
    if (!record.isObject())
        throw engine::GameError(record.path() + ": not an invite record");
    // A friends entry that is absent or not an array counts as no friends; only an array with a
    // non-object in it is refused.
    json friends = payload.has(3) && payload[3].isArray() ? payload[3].json() : json::array();
    for (const auto& f : friends)
        if (!f.is_object())
            throw engine::GameError(payload[3].path() + ": a friend that is not a record");
    // Hidden during the redraw and shown after the third part is done. If one of the parts throws,
    // the panel stays hidden instead of mixing old and new values.
    panel_->setVisible(false);
    friends_ = friends;
    setTopDate(record.json(), friends);
    setMiddle(record.json());
    setListView(record.json());
    panel_->setVisible(true);
}

void InviteFriendsLayer::setTopDate(const json& record, const json& friends)
{
    char text[64];
    ui::requireByName<ui::Text>(panel_, "Label_myid")->setString("我的ID:" + serverText(field(record, "ukey"), "ukey"));
    // The 10 is fixed text: three friends give "3/10".
    std::snprintf(text, sizeof text, "%d/10", static_cast<int>(friends.size()));
    ui::requireByName<ui::Text>(panel_, "Label_count")->setString(text);
    auto weak = weakSelf<InviteFriendsLayer>();
    zuvo_ui::onRelease(ui::requireByName<ui::Button>(panel_, "Button_friends"), [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // Reads friends_ at the time of the tap, so the list opens with the friends of the latest
        // reply.
        if (self->friends_.empty()) {
            ZUVOPromptBox("您尚未邀请好友");
            return;
        }
        self->addChild(FriendListLayer::create(self->friends_), 10);
    }, {.feedback = false});
}

void InviteFriendsLayer::setMiddle(const json& record)
{
    auto middle = ui::requireByName<ui::Widget>(panel_, "Panel_middle");
    auto note = ui::requireByName<ui::Widget>(middle, "Panel_note");
    auto confirm = ui::requireByName<ui::Button>(middle, "Button_ok");
    auto claim = ui::requireByName<ui::Button>(middle, "Button_get");
    auto done = ui::requireByName<ui::Widget>(middle, "Image_done");
    // The box, its handlers and the reward pictures are set up on the first reply only. Later
    // refreshes change just the state below, so a code being typed is kept.
    if (!codeBox_) {
        codeBox_ = ZUVOInviteIdBox();
        codeBox_->setName("EditBox_code");
        // The box takes the note's anchor and position because the two share one spot; the state
        // below shows one and hides the other.
        codeBox_->setAnchorPoint(note->getAnchorPoint());
        codeBox_->setPosition(note->getPosition());
        middle->addChild(codeBox_, 2);
        auto weak = weakSelf<InviteFriendsLayer>();
        zuvo_ui::onRelease(confirm, [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            // Read before the box is cleared. The clearing happens on each press, so a code the
            // server refuses has to be typed again.
            const std::string code = self->codeBox_->getText();
            self->codeBox_->setText("");
            if (code.empty()) {
                ZUVOPromptBox("邀请ID不能为空");
                return;
            }
            ZUVOCall("inputInviteCode", invite::codeParam(code)).send(self.get(), [layer = self.get()](const ServerResponse& reply) {
                // The message is taken from the reply first, then fresh data is requested whatever
                // the answer was; an accepted code shows its effect only when that second reply
                // arrives.
                const std::string message = ZUVOPayloadMessage(reply[2]);
                layer->getInviteInfo();
                ZUVOPromptBox(message);
            });
        }, {.feedback = false});
        zuvo_ui::onRelease(claim, [weak] {
            if (auto self = weak.lock())
                self->claim(7);
        }, {.feedback = false});
        if (auto title = ui::findByName<ui::Text>(claim, "Label_title"))
            title->setString(ZUVOGetLanguage("ID2077"));
        for (int k = 1; k <= 3; ++k)
            ZUVOInviteRewardItem(ui::requireByName<ui::Widget>(middle, "Image_item" + std::to_string(k)), 7, k);
    }
    // One state decides all the widgets below. For TooHigh the box is hidden, the note tells of
    // the level limit, the confirm button is dimmed but still reads "确定", and the claim button is
    // visible but dimmed.
    const auto state = invite::middleState(field(record, "fkey"), User::getInstance().ulv, field(record, "arg7"));
    auto noteText = ui::requireByName<ui::Text>(note, "Label_note");
    codeBox_->setVisible(state == invite::Middle::EnterCode);
    codeBox_->setEnabled(state == invite::Middle::EnterCode);
    note->setVisible(state != invite::Middle::EnterCode);
    if (state == invite::Middle::TooHigh)
        noteText->setString("只有小于20级才能被好友邀请");
    else if (state != invite::Middle::EnterCode)
        noteText->setString("已成功被邀请");
    dim(confirm, state == invite::Middle::EnterCode);
    confirm->setTitleText(state == invite::Middle::EnterCode || state == invite::Middle::TooHigh ? "确定" : "已完成");
    claim->setVisible(state != invite::Middle::Claimed);
    dim(claim, state == invite::Middle::Claimable);
    done->setVisible(state == invite::Middle::Claimed);
}

void InviteFriendsLayer::setListView(const json& record)
{
    // Each refresh builds the rows anew, so the old ones must go first or every reply would add
    // six more.
    list_->removeAllItems();
    auto weak = weakSelf<InviteFriendsLayer>();
    for (size_t position = 0; position < 6; ++position) {
        // position is the place on screen and picks the title; row is the server's number and
        // picks the record fields, the reward items and the claim. Row 3 reads "arg3" and "code3"
        // and is named "Row_3". Mixing the two would claim another row's reward.
        const int row = invite::kRowOrder[position];
        const std::string k = std::to_string(row);
        const json arg = field(record, "arg" + k);
        const auto progress = invite::rowProgress(field(record, "code" + k), arg, 10);
        auto item = rowTemplate_->clone();
        item->setVisible(true);
        item->setName("Row_" + k);
        char text[128];
        // The title is itself a printf format and must take exactly three ints in this order:
        // target, count, target.
        std::snprintf(text, sizeof text, invite::kRowTitles[position], static_cast<int>(progress.target),
                      static_cast<int>(progress.count), static_cast<int>(progress.target));
        ui::requireByName<ui::Text>(item, "Label_desc")->setString(text);
        for (int c = 1; c <= 3; ++c)
            ZUVOInviteRewardItem(ui::requireByName<ui::Widget>(item, "Image_item" + std::to_string(c)), row, c);
        auto button = ui::requireByName<ui::Button>(item, "Button_get");
        if (auto title = ui::findByName<ui::Text>(button, "Label_title"))
            title->setString(ZUVOGetLanguage("ID2077"));
        button->setTag(row);
        // The button is lit for a non-zero arg; one that is null or not a number counts as 0 and
        // dims it.
        dim(button, tryServerNumber(arg).value_or(0) != 0);
        zuvo_ui::onRelease(button, [weak, row] {
            if (auto self = weak.lock())
                self->claim(row);
        }, {.feedback = false});
        // A complete row shows the done mark in the button's place, so just one of the two is
        // visible.
        button->setVisible(!progress.complete);
        ui::requireByName<ui::Widget>(item, "Image_done")->setVisible(progress.complete);
        list_->pushBackCustomItem(item);
    }
    list_->refreshView();
}

void InviteFriendsLayer::claim(int row)
{
    auto weak = weakSelf<InviteFriendsLayer>();
    // Without owner: the reward is booked even when the screen has closed.
    ZUVOCall("getInviteGift", json::array({row}).dump()).send([weak](const ServerResponse& reply) {
        // The rewards are a list of id and count pairs, counted from 1 like other Reply entries.
        // ids and counts stay parallel: entry i of one belongs to entry i of the other.
        const Reply rewards = reply[2][2].list();
        json ids = json::array(), counts = json::array();
        for (size_t i = 1; i <= rewards.size(); ++i) {
            const Reply entry = rewards[static_cast<int>(i)];
            ids.push_back(entry[1].asInt());
            counts.push_back(entry[2].asInt());
        }
        // Booking starts only after the whole list has been read, so an entry that throws while
        // being read leaves nothing half booked.
        for (size_t i = 0; i < ids.size(); ++i)
            ZUVOItemDeduct(ids[i], counts[i]);
        ZUVOFlyProp(0, ids, counts);
        // Only the refresh needs the screen; with the layer gone, the booking above has still been
        // done.
        if (auto self = weak.lock())
            self->getInviteInfo();
    });
}
