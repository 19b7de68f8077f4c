/*
 * Lets the player type an inviter's id and sends it to the server. build() puts an edit box in
 * place of a marker widget of the layout and shows the rewards; confirm() empties the box, turns
 * away an empty id and sends the rest. An accepted id credits the rewards through
 * invite::creditAndFly() and then announces kInviteSuccessed.
 */
#include "Layer/ActivityLayer/InviteEnterIdLayer.h"

#include <cstdio>
#include <functional>

#include "Configures/DesignTables.h"
#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/ActivityLayer/Activity_InviteFriendsLayer.h"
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
    auto weak = weakSelf<InviteEnterIdLayer>();
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(top, 100101), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    // The layout's widget just marks the spot: it is hidden, and the edit box takes over its
    // anchor, position and drawing order under the same parent.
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
    // Row 7 of cfg_giftinvite; the pictures are the children tagged 1 to 3. Capturing rewards by
    // reference works because showRewards() calls the function before it returns and does not keep
    // it.
    invite::showRewards(7, [&rewards](int k) { return rewards->getChildByTag(k); });
}

void InviteEnterIdLayer::confirm()
{
    // Read before the box is cleared. The box stays empty whatever the answer, so after a refusal
    // the id has to be typed again.
    const std::string id = box_->getText();
    box_->setText("");
    if (id.empty()) {
        ZUVOPromptBox("邀请ID不能为空");
        return;
    }
    // An id of digits goes out digit for digit: a double would round a long one.
    // Without owner: the reward is booked even when the popup has closed.
    ZUVOCall("inputInviteCode", invite::codeParam(id)).send([](const ServerResponse& reply) {
        // The handler captures nothing of the popup, which may be gone by now. The credit comes
        // before the event, so listeners find the items already booked.
        invite::creditAndFly(reply[2][2], false);
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(kInviteSuccessed);
    });
}
