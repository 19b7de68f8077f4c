/*
 * Raises the camp's action points by one step, through a purchase or an item. Both ways check the
 * player's allowance first and the ceiling second, then send a call and change the local data only
 * in the reply's handler. The handler then announces refreshTuntianData, redraws the popup if it
 * still exists and shows a message. The counts on the popup come from the user and item data each
 * time, so redraw() must follow the changes.
 */
#include "Layer/PlunderLayer/AddActionLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/CampRecord.h"
#include "Layer/Shared/PanelParts.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

using camp::prompt;

// Five more points would pass the ceiling of 40.
bool pointsFull() { return camp::number("actioncnt") + camp::kActionStep > camp::kActionCeiling; }

} // namespace

Ptr<AddActionLayer> AddActionLayer::create()
{
    auto popup = std::make_shared<AddActionLayer>();
    popup->setName("AddActionLayer");
    popup->init();
    return popup;
}

// With a robtime of 3 and one purchase made, 2 are left. A missing cfg_vip row or robtime counts
// as 0, so the result can fall below zero; buy() therefore tests for zero or less.
int64_t AddActionLayer::purchasesLeft()
{
    const auto& user = User::getInstance();
    const auto* row = configures::designRow("cfg_vip", static_cast<int64_t>(user.vip));
    return (row ? row->number("robtime").value_or(0) : 0) - user.buyAction;
}

void AddActionLayer::init()
{
    layout_ = std::dynamic_pointer_cast<ui::Widget>(ui::loadLayout("AddAction.json"));
    addChild(layout_);
    // These texts are fixed and set once. The two counting lines belong to redraw().
    const std::pair<int, const char*> texts[] = {{1001, "ID8225"}, {1002, "ID8226"}, {1003, "ID8227"}, {1009, "ID8228"}};
    for (const auto& [tag, id] : texts)
        ui::requireByTag<ui::Text>(layout_, tag)->setString(ZUVOGetLanguage(id));
    // The third line goes on where the second ends.
    auto second = ui::requireByTag<ui::Text>(layout_, 1002);
    auto third = ui::requireByTag<ui::Text>(layout_, 1003);
    // An anchor x of 0 makes the position the left edge of the third text. The right edge of the
    // second depends on its own anchor: at x 100, width 200 and anchor 0.5 it lies at 100 + 200 *
    // 0.5 = 200. Its text must be set before this, since the width follows from it.
    third->setAnchorPoint({0, second->getAnchorPoint().y});
    third->setPosition({second->getPositionX() + second->getContentSize().width * (1 - second->getAnchorPoint().x),
                        second->getPositionY()});
    redraw();
    // The popup owns the layout and so its buttons; a strong pointer in their callbacks would keep
    // the popup alive through itself.
    auto weak = weakSelf<AddActionLayer>();
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(layout_, kBuyTag), [weak] {
        if (auto self = weak.lock())
            self->buy();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(layout_, kUseTag), [weak] {
        if (auto self = weak.lock())
            self->use();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(layout_, kCloseTag), zuvo_ui::removing(*this), {.sound = ZUVO_Sound::faceclose});
}

void AddActionLayer::redraw()
{
    ui::requireByTag<ui::Text>(layout_, kLeftTag)
        ->setString(ZUVOFormatText(ZUVOGetLanguage("ID8229"), {static_cast<long long>(purchasesLeft())}));
    ui::requireByTag<ui::Text>(layout_, kItemsTag)
        ->setString(ZUVOFormatText(ZUVOGetLanguage("ID8230"), {ZUVOItemCount(camp::kActionItem)}));
}

void AddActionLayer::buy()
{
    // This test comes first, so a player with neither purchases nor room for points is told about
    // the purchases.
    if (purchasesLeft() <= 0) {
        prompt(ZUVOGetLanguage("ID8234"));
        return;
    }
    // At 35 points a purchase still fits, as it ends exactly at 40; at 36 it is refused, though
    // the ceiling is not reached yet.
    if (pointsFull()) {
        prompt(ZUVOGetLanguage("ID8235"));
        return;
    }
    // The points are the player's even when the popup has closed meanwhile.
    auto weak = weakSelf<AddActionLayer>();
    ZUVOCall("buyXingJunLing", "").send([weak](const ServerResponse&) {
        // Counted before redraw(), which works out the purchases left from this number.
        User::getInstance().buyAction += 1;
        camp::setNumber("actioncnt", camp::number("actioncnt") + camp::kActionStep);
        ZUVODispatchEvent("refreshTuntianData");
        if (auto self = weak.lock())
            self->redraw();
        prompt(ZUVOGetLanguage("ID8231"));
    });
}

void AddActionLayer::use()
{
    // The item count stands here in place of the purchase limit; using an item leaves buyAction
    // alone.
    if (ZUVOItemCount(camp::kActionItem) <= 0) {
        prompt(ZUVOGetLanguage("ID8233"));
        return;
    }
    if (pointsFull()) {
        prompt(ZUVOGetLanguage("ID8235"));
        return;
    }
    auto weak = weakSelf<AddActionLayer>();
    ZUVOCall("useItem", "[11]").send([weak](const ServerResponse&) {
        camp::setNumber("actioncnt", camp::number("actioncnt") + camp::kActionStep);
        // The item's count is adjusted before redraw() reads it again, and whether or not the
        // popup is still open.
        ZUVOItemDeduct(camp::kActionItem, -1);
        ZUVODispatchEvent("refreshTuntianData");
        if (auto self = weak.lock())
            self->redraw();
        prompt(ZUVOGetLanguage("ID8232"));
    });
}
