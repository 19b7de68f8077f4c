/*
 * Lists the gifts for the total recharged, with the progress and up to four rewards in a row, and
 * claims one from the server. drawRow stores the record's total in the shared User, grows
 * chongIconLay to the number of gifts and lets setLClay fill the rows from that total and the
 * claimed list. setLClay puts the gift's threshold in the button's tag, which a release passes on
 * to claim. After a claim the button and stamp are switched directly and the reply's record is
 * handed to the container.
 */
#include "Layer/GiftLayer/GiftPayPage.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/GiftLayer/GiftRules.h"
#include "Layer/GiftLayer/GiftTabParts.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/Services/HomeService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using nlohmann::json;

void GiftPayPage::drawRow(const json& record)
{
    auto panel = ui::requireByTag<ui::Widget>(layout, kPanelTag);
    auto scroll = ui::requireByTag<ui::ScrollView>(panel, 1003);
    auto tmpl = ui::requireByTag<ui::Widget>(scroll, 2000);
    tmpl->setVisible(false);
    ui::requireByName<ui::ImageView>(panel, "Image_4")->loadTexture("bg_chongzhilibao.jpg");
    auto touch = ui::requireByName<ui::Widget>(panel, "Panel_touch");
    touch->setTouchEnabled(true);
    zuvo_ui::onRelease(touch, [] {
        ZUVOOpenPopup("Cardface", {.data = ZUVOGetPartnerInfoByIdAndRare(135, 4)});
    }, {.feedback = false, .sound = ZUVO_Sound::GetReward});
    // Set on the template before the cloning below, so that new rows carry the text.
    gifts::setText(tmpl, "text_", ZUVOGetLanguage("ID3178"));
    User& user = User::getInstance();
    // setLClay reads the total back from User, so this has to come before the rows are filled.
    user.vippay = ZUVORecordWhole(record, "vippay", Whole::Floor);
    const std::vector<int64_t> claimed = gifts::claimedList(ZUVORecordField(record, "paygiftget"));
    std::vector<json> entries;
    // Entries without a pay field are dropped, since that field is both the threshold and the key
    // a claim is sent with.
    if (const json& list = ZUVORecordField(record, "giftArray"); list.is_array())
        for (const json& e : list)
            if (e.is_object() && e.contains("pay"))
                entries.push_back(e);
    const bool first = chongIconLay.empty();
    // Rows are added when there are too few and kept from then on; if a later list is shorter, the
    // surplus rows are hidden below.
    while (chongIconLay.size() < entries.size()) {
        auto row = tmpl->clone();
        row->setVisible(true);
        row->setTag(static_cast<int64_t>(chongIconLay.size()) + 1);
        scroll->addChild(row);
        zuvo_ui::onRelease(ui::requireByName<ui::Button>(row, "Button_lq"), [this](ui::Widget* sender) {
            claim(sender->getTag(), sender);
        }, {.feedback = false});
        chongIconLay.push_back(row);
    }
    if (first) {
        gifts::stackRows(scroll, chongIconLay, chongIconLay.size(), tmpl->getContentSize().height);
        scroll->jumpToTop();
    }
    for (size_t i = 0; i < chongIconLay.size(); ++i) {
        chongIconLay[i]->setVisible(i < entries.size());
        if (i < entries.size())
            setLClay(chongIconLay[i], entries[i], claimed);
    }
    // With up to two gifts claimed a redraw returns to the top; from three on it leaves the scroll
    // position alone, so the player keeps their place.
    if (claimed.size() <= 2)
        scroll->jumpToTop();
}

void GiftPayPage::setLClay(const engine::Ptr<ui::Widget>& row, const json& entry, const std::vector<int64_t>& claimed)
{
    const int64_t pay = ZUVORecordWhole(entry, "pay", Whole::Floor);
    const int64_t total = User::getInstance().vippay;
    gifts::setText(row, "number", "(" + std::to_string(total) + "/" + std::to_string(pay) + ")");
    auto button = ui::requireByName<ui::Button>(row, "Button_lq");
    auto stamp = ui::requireByName<ui::Widget>(row, "Image_48");
    button->setTag(pay);
    ZUVOButtonAddText(ZUVOGetLanguage("ID2077"), button.get());
    const bool done = gifts::contains(claimed, pay);
    button->setVisible(!done);
    stamp->setVisible(done);
    // Below the threshold the button stays, greyed.
    const bool offered = total >= pay;
    // The limit is inclusive: with a total of 300, a threshold of 300 can be claimed, while 500
    // shows (300/500) and a dead button.
    button->setEnabled(offered);
    button->setBright(offered);
    // The rewards sit under the keys "0" to "3" and go to the slots IconBg_1 to IconBg_4; a
    // missing key hides its slot.
    for (int k = 0; k < 4; ++k) {
        auto slot = ui::requireByName<ui::Widget>(row, ("IconBg_" + std::to_string(k + 1)).c_str());
        const json& reward = ZUVORecordField(entry, std::to_string(k).c_str());
        slot->setVisible(reward.is_object());
        if (!reward.is_object())
            continue;
        const int64_t item = ZUVORecordWhole(reward, "itemid", Whole::Floor);
        if (item == ZUVOItemId::Equipment)
            ZUVOCreateProp(slot.get(), ZUVORecordWhole(ZUVORecordField(reward, "count"), "eid", Whole::Floor), nullptr);
        else
            ZUVOCreateProp(slot.get(), item, ZUVORecordWhole(reward, "count", Whole::Floor));
        gifts::setText(slot, "number", "");
    }
}

// setLClay marks the threshold with setEnabled, so isEnabled is the check here and a gift below it
// sends nothing. The reply's payload holds the rewards in slot 2 and the new record in slot 3, and
// both are read before the button, the booking or the container is touched.
void GiftPayPage::claim(int64_t pay, ui::Widget* button)
{
    if (!owner || !button->isEnabled())
        return;
    Activity_gift* container = owner;
    ZUVOCall("getPayGiftReward", json::array({pay}).dump()).send(container, [container, button](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const Reply row = payload[3];
        if (!row.isObject())
            throw engine::GameError(row.path() + ": the recharge gifts are no record");
        const auto rewards = ZUVOReadGiftRewards(payload[2]);
        button->setVisible(false);
        if (auto stamp = button->parent() ? button->parent()->getChildByName("Image_48") : nullptr)
            stamp->setVisible(true);
        const GiftPaid paid = ZUVOBookGiftRewards(rewards);
        if (auto root = ZUVORootLayer())
            root->addPromptBox(paid.lines);
        ZUVORefreshEquipment();
        container->patchRow(20, row.json());
        gifts::redrawMarks();
    });
}
