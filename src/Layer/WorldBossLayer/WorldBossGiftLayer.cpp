/*
 * Shows the reward tiers stored in User's worldBossGiftData and sends the claims for them.
 * create() draws what is already stored and then asks the server; the reply replaces the stored
 * data, redraws the rows and updates the badges. A claim changes no row itself: it books the gains
 * and ends in another state request, whose reply redraws the list. Between redraws, follow
 * remembers the row order as positions in shown_, not as tier ids.
 */
#include "Layer/WorldBossLayer/WorldBossGiftLayer.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Layer/WorldBossLayer/WorldBossExLayer.h"
#include "Layer/WorldBossLayer/WorldBossRules.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/HomeService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

// The icon of an item of a reward row.
std::string giftIcon(int64_t item)
{
    const auto* row = configures::designRow("cfg_item", item);
    auto pic = row ? row->text("picindex") : std::nullopt;
    // A missing picindex and the text "0" both mean that the row has no picture of its own, so the
    // fixed names below apply.
    if (pic && *pic != "0")
        return *pic + ".png";
    switch (item) {
    case 1:
    case 2: return "icon_" + std::to_string(item) + ".png";
    case 5: return "icon_exp.png";
    case 7: return "icon_rongyuzhi.png";
    case 80005: return "icon_liangcao.png";
    // Other ids are cut to their last three digits for the lookup, so 80012 asks for 12. An id
    // without a picture gives an empty name.
    default: return ZUVOGetHeadPicStrByIndexOrId(item % 1000).value_or("");
    }
}

} // namespace

Ptr<WorldBossGiftLayer> WorldBossGiftLayer::create(const Ptr<WorldBossExLayer>& parent)
{
    auto layer = std::make_shared<WorldBossGiftLayer>();
    layer->setName("WorldBossGiftLayer");
    // Held weakly, so the popup does not keep its parent alive. Without a parent the lock in
    // requestStates() fails and that badge update is skipped.
    layer->ParentLayer = parent;
    layer->layout_ = ui::loadLayout("WorldBossGiftUI.json");
    layer->addChild(layer->layout_);
    layer->panel_ = ui::requireByTag<ui::Widget>(layer->layout_, 1000);
    layer->list_ = ui::requireByName<ui::ListView>(layer->panel_, "ListView");
    layer->template_ = ui::requireByName<ui::Widget>(layer->panel_, "PanelCell");
    // The template stays in the panel as the source of the clones, so it must be hidden itself.
    layer->template_->setVisible(false);
    // Draws from the data of an earlier reply, so that known rows show while the request is still
    // running.
    layer->draw(true);
    // The layer owns the button through its layout. A strong pointer in the button's handler would
    // close a cycle and the layer would never be freed.
    engine::WeakPtr<WorldBossGiftLayer> weak = layer;
    auto close = ui::requireByName<ui::Widget>(layer->panel_, "ButtonClose");
    close->setTouchEnabled(true);
    zuvo_ui::onRelease(close, [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    // Passing true sorts the rows again once the current states arrive.
    layer->requestStates(true);
    return layer;
}

// Reads the tags that drawRow() put on the buttons, so the result is what the list displays, in
// its order.
std::vector<int64_t> WorldBossGiftLayer::rowTiers() const
{
    std::vector<int64_t> tiers;
    for (const auto& item : list_->getItems())
        if (auto button = ui::findByName(item, "ButtonTake"))
            tiers.push_back(button->getTag());
    return tiers;
}

// Rebuilds all rows from the stored data. With fresh unset the old order is carried over by
// position: four entries and a follow of {2, 0, 1} give {2, 0, 1, 3}. Afterwards follow again
// names each position of shown_.
void WorldBossGiftLayer::draw(bool fresh)
{
    shown_ = worldboss::exclusiveTiers(User::getInstance().worldBossGiftData);
    if (fresh || follow.empty()) {
        follow = worldboss::freshOrder(shown_);
    } else {
        // Rows keep their places; entries beyond the remembered ones go last.
        std::vector<size_t> kept;
        // The new list may be shorter than the last one; a position past its end would index
        // outside shown_ below.
        for (size_t at : follow)
            if (at < shown_.size())
                kept.push_back(at);
        for (size_t at = 0; at < shown_.size(); ++at)
            if (std::find(kept.begin(), kept.end(), at) == kept.end())
                kept.push_back(at);
        follow = kept;
    }
    list_->removeAllItems();
    for (size_t at : follow) {
        auto row = template_->clone();
        // The clone copies the hidden state of the template.
        row->setVisible(true);
        drawRow(row, shown_[at]);
        list_->pushBackCustomItem(row);
    }
    list_->refreshView();
}

// Fills one cloned row: name, claim button or stamp, then the reward slots. An unreadable gid
// counts as tier 0, and a tier without a design row shows its number as name and no rewards.
void WorldBossGiftLayer::drawRow(const Ptr<ui::Widget>& row, const json& entry)
{
    const int64_t tier = tryRecordWhole(entry, "gid", Whole::Truncate).value_or(0);
    const std::string state = ZUVORecordText(entry, "getts");
    const auto* design = configures::designRow("cfg_worldbossgift", tier);
    if (auto label = ui::findByName<ui::Text>(row, "LabelBossName"))
        label->setString(design ? design->text("name").value_or("") : std::to_string(tier));
    auto button = ui::requireByName<ui::Button>(row, "ButtonTake");
    auto stamp = ui::requireByName<ui::Widget>(row, "ImageTaked");
    button->setTag(tier);
    auto weak = weakSelf<WorldBossGiftLayer>();
    // The tier is captured by value because entry lives in shown_, which the next draw() replaces.
    zuvo_ui::onRelease(button, [weak, tier] {
        if (auto self = weak.lock())
            self->claim(tier);
    }, {.sound = ZUVO_Sound::faceclose});
    // "0" shows a disabled button and "1" an enabled one. Any other text, an empty one included,
    // counts as claimed and shows the stamp.
    if (state == "0" || state == "1") {
        const bool open = state == "1";
        stamp->setVisible(false);
        button->setVisible(true);
        button->setEnabled(open);
        button->setTouchEnabled(open);
        button->setBright(open);
        button->setTitleText(ZUVOGetLanguage(open ? "ID2077" : "ID8109"));
    } else {
        stamp->setVisible(true);
        button->setVisible(false);
    }
    // The loop below can end early, so all three slots are hidden first and shown again one by
    // one.
    for (int k = 1; k <= 3; ++k)
        if (auto slot = ui::findByTag(row, k))
            slot->setVisible(false);
    for (int k = 1; k <= 3 && design; ++k) {
        const int64_t reward = design->number("reward" + std::to_string(k)).value_or(0);
        // The first zero ends the row: rewards of 5, 0 and 7 show just the first.
        if (reward == 0)
            break;
        auto slot = ui::findByTag<ui::ImageView>(row, k);
        if (!slot)
            continue;
        auto image = ui::requireByName<ui::ImageView>(slot, "ImageReward");
        const int64_t count = design->number("num" + std::to_string(k)).value_or(0);
        slot->setVisible(true);
        image->setTouchEnabled(true);
        // Equipment is looked up first; an id found in cfg_equip gets a full equipment sprite
        // instead of an icon.
        if (const auto* piece = configures::designRow("cfg_equip", reward)) {
            // The slot turns transparent instead of hidden: its ImageReward still carries the
            // touch listener, while the sprite takes its place and scale one layer above.
            slot->setOpacity(0);
            // No owned piece stands behind a reward, so the record is built from the design row
            // and both ids are the reward id.
            json record = {{"eid", reward}, {"ceid", reward}, {"ename", piece->text("ename").value_or("")},
                           {"etype", piece->number("etype").value_or(0)}, {"star", piece->number("star").value_or(0)},
                           {"picindex", piece->text("picindex").value_or("")}};
            auto sprite = EquipmentSprite::create(0, 1, piece->number("etype").value_or(0), record);
            sprite->setPosition(slot->getPosition());
            sprite->setScale(slot->getScale());
            row->addChild(sprite, slot->getLocalZOrder() + 1);
            const std::string icon = piece->text("picindex").value_or("") + ".png";
            const std::string id = std::to_string(piece->number("eid").value_or(static_cast<int32_t>(reward)));
            image->addTouchEventListener([id, icon](ui::Widget* w, ui::TouchEventType) { ExplainBoxButton(w, id, icon); });
            continue;
        }
        const auto* item = configures::designRow("cfg_item", reward);
        // The frame number is quality plus one: quality 3 loads table_equip_04.png, and an item
        // without a design row gets 01.
        slot->loadTexture("table_equip_0" + std::to_string((item ? item->number("quality").value_or(0) : 0) + 1) + ".png");
        const std::string icon = giftIcon(reward);
        image->loadTexture(icon);
        const float height = image->getContentSize().height;
        // Brings icons of different sizes to a height of 60, so one of 120 is scaled by 0.5. The
        // test avoids a division by zero.
        if (height > 0)
            image->setScale(60 / height);
        const std::string id = std::to_string(reward);
        image->addTouchEventListener([id, icon](ui::Widget* w, ui::TouchEventType) { ExplainBoxButton(w, id, icon); });
        if (auto label = ui::findByName<ui::Text>(slot, "LabelNum"))
            label->setString(std::to_string(count));
    }
}

void WorldBossGiftLayer::requestStates(bool fresh)
{
    ZUVOCall("getWorldBossGiftInfo").send(this, [this, fresh](const ServerResponse& reply) {
        const Reply list = reply[2][2].list();
        auto& user = User::getInstance();
        // Stored before draw() runs, because draw() reads the tiers from User and not from the
        // reply.
        user.worldBossGiftData = list.json();
        // The badge says what the rows show: a rank tier shown as claimed is no claim.
        user.worldBossGiftHave = worldboss::anyClaimable(worldboss::exclusiveTiers(user.worldBossGiftData));
        draw(fresh);
        // Both badge updates come after worldBossGiftHave is set; the parent's giftNewIcon() has
        // to find the new value.
        ZUVOService<HomeService>().worldBossNewIcon();
        if (auto parent = ParentLayer.lock())
            parent->giftNewIcon();
    });
}

// Sends the tier as a one-element JSON array and books the gains from the reply. Currencies go to
// the top bar, food into tuntianData and other items through the item helpers.
void WorldBossGiftLayer::claim(int64_t tier)
{
    ZUVOCall("getWorldBossGift", json::array({tier}).dump())
        .send(this, [this](const ServerResponse& reply) {
            const Reply received = reply[2][2];
            std::vector<std::pair<int64_t, int64_t>> gains;
            received.list();
            // Reply counts from 1: each entry holds the item id at 1 and the amount at 2.
            for (int i = 1; i <= static_cast<int>(received.size()); ++i)
                gains.emplace_back(received[i][1].asInt(), received[i][2].asInt());
            json ids = json::array(), counts = json::array();
            auto& user = User::getInstance();
            bool pieces = false;
            for (const auto& [item, count] : gains) {
                // Id 0 is skipped entirely, so it does not appear in the flying icons either.
                if (item == 0)
                    continue;
                auto* top = ZUVOTopLayer();
                if (item == ZUVOItemId::Coin) {
                    // The top bar is given the gained amount, not a new total.
                    if (top)
                        top->setUserCoin(count);
                } else if (item == ZUVOItemId::Diamond) {
                    if (top)
                        top->setDiamondNum(count);
                } else if (item == ZUVOItemId::Experience) {
                    if (top)
                        top->setUserLvProgress(count);
                } else if (item == ZUVOItemId::Food) {
                    if (user.tuntianData.is_object()) {
                        // foodcnt is kept as text, so it is read as a number, raised and written
                        // back as text: "120" and a gain of 30 become "150".
                        const auto food = tryRecordWhole(user.tuntianData, "foodcnt", Whole::Truncate).value_or(0);
                        user.tuntianData["foodcnt"] = std::to_string(food + count);
                    }
                    ZUVODispatchEvent("refreshTuntianData");
                } else if (item == ZUVOItemId::Equipment) {
                    // Just noted here, so that sorting and refreshing the equipment runs once
                    // after the loop, however many pieces came.
                    pieces = true;
                } else {
                    ZUVOItemDeduct(item, count);
                }
                // ids and counts grow together; the same index in both describes one gain.
                ids.push_back(item);
                counts.push_back(count);
            }
            if (pieces) {
                ZUVOClassify(ZUVO_Equipment);
                ZUVORefreshEquipment();
            }
            ZUVORefreshItem();
            ZUVORefreshFragment();
            ZUVOFlyProp(0, ids, counts);
            // Passing false keeps the claimed row where the player tapped it.
            requestStates(false);
        });
}
