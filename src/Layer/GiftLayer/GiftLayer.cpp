/*
 * Lists gifts from the server, lets the player claim them, and redeems typed codes. build loads
 * the layout and requests the records; refreshGiftFunc orders them and rebuilds the rows, both
 * after that first request and after a claim. Claims and codes are sent without an owner, so their
 * rewards reach the shared top bar, items and equipment even if the page has closed. Replies are
 * read with indexes starting at 1.
 */
#include "Layer/GiftLayer/GiftLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "platform/Device.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;

namespace {

// An id that does not parse is looked up as 0, and an id without a design row gives an empty name.
std::string itemName(const json& id)
{
    const auto* row = configures::designRow("cfg_item", tryServerWhole(id, Whole::Floor).value_or(0));
    return row ? row->text("name").value_or("") : "";
}

} // namespace

engine::Ptr<GiftLayer> GiftLayer::create()
{
    // build takes weak references to the page, so a shared pointer must own it before build runs;
    // this cannot move into the constructor.
    auto layer = std::make_shared<GiftLayer>();
    layer->build();
    return layer;
}

json GiftLayer::orderGifts(const json& records)
{
    json out = json::array();
    if (!records.is_array())
        return out;
    for (const auto& r : records) {
        // Claimable gifts go to the front one by one, which reverses their own order, while the
        // rest keep theirs. A(0), B(1), C(1), D(0) becomes C, B, A, D. Records that are not
        // objects land at the back, and refreshListView skips them.
        if (tryServerNumber(r.is_object() && r.contains("stat") ? r["stat"] : json()) == 1.0)
            out.insert(out.begin(), r);
        else
            out.push_back(r);
    }
    return out;
}

std::string GiftLayer::rewardLine(const Reply& reward)
{
    const std::string id = reward["itemid"].asText();
    // For id 6 the count field holds the equipment piece itself rather than a number, so its level
    // and name are shown: level 3 gives "Lv.3" followed by the ename.
    if (id == "6") {
        // The piece's own level.
        const Reply piece = reward["count"];
        return "Lv." + std::to_string(serverWhole(piece["lv"].json(), Whole::Floor, piece["lv"].path())) + piece["ename"].asText();
    }
    return itemName(json(id)) + "*" + reward["count"].asText();
}

void GiftLayer::build()
{
    root_ = ui::loadLayout("GiftUI_1.json");
    addChild(root_);
    ui::requireByName<ui::Text>(root_, "Label_title")->setString(ZUVOGetLanguage("ID3005"));
    list_ = ui::requireByName<ui::ListView>(root_, "ListView_gift");
    list_->setBounceEnabled(false);
    rowTemplate_ = ui::requireByName<ui::Widget>(root_, "Panel_gift");
    rowTemplate_->setVisible(false);
    auto weak = weakSelf<GiftLayer>();
    zuvo_ui::onClose(ui::requireByName<ui::Button>(root_, "Button_close"), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    zuvo_ui::onClose(ui::requireByName<ui::Button>(root_, "Button_redeem"), [weak] {
        if (auto self = weak.lock())
            self->redeem();
    });
    auto& events = engine::Director::instance().eventDispatcher();
    events.addCustomListener(
        "CloseGift",
        [weak](engine::EventCustom&) {
            if (auto self = weak.lock())
                self->removeFromParent();
        },
        this);

    // Sent with the page as owner, unlike the claim, because the reply only feeds this page's list
    // and the handler uses this directly.
    ZUVOCall("getGiftInfoNew").send(this, [this](const ServerResponse& reply) {
        const Reply records = reply[2][2].list();
        refreshGiftFunc(records.json());
    });

    auto strip = ui::requireByName<ui::Widget>(root_, "Panel_bottom");
    // Platform 1 gets no code box, and the list takes a larger area. taken_ then stays unset here,
    // so redeem returns at once. Anything needed on all platforms must come before this return.
    if (platform::nativePlatform() == 1) {
        ui::requireByName<ui::Widget>(root_, "Image_listbg")->setContentSize({540, 500});
        list_->setContentSize({510, 470});
        list_->setPositionY(143);
        return;
    }
    codeBox_ = ui::EditBox::create();
    codeBox_->setContentSize({380, 70});
    codeBox_->setBackground("table_skill_08.png");
    codeBox_->setFontName(ZUVOLanguage::SimpleChineseTTF);
    codeBox_->setFontSize(25);
    codeBox_->setMaxLength(12);
    codeBox_->setAnchorPoint({0, 0.5f});
    codeBox_->setPlaceHolder(ZUVOGetLanguage("ID2055") + "...");
    codeBox_->setPlaceholderFontSize(25);
    codeBox_->setReturnType(ui::EditBoxReturnType::Done);
    codeBox_->setPosition(20, strip->getContentSize().height / 2);
    // The text is stored on the Return event only, so redeem sends what the box held at the last
    // Return.
    codeBox_->addEventListener([weak](ui::EditBox* box, ui::EditBoxEventType type) {
        if (type == ui::EditBoxEventType::Return)
            if (auto self = weak.lock())
                self->taken_ = box->getText();
    });
    strip->addChild(codeBox_);
}

// Replaces the whole list, so records must be the full set and not just the changed gift.
void GiftLayer::refreshGiftFunc(const json& records)
{
    gifts_ = orderGifts(records);
    refreshListView();
}

void GiftLayer::refreshListView()
{
    list_->removeAllItems();
    auto weak = weakSelf<GiftLayer>();
    for (const auto& gift : gifts_) {
        if (!gift.is_object())
            continue;
        auto row = rowTemplate_->clone();
        // The template is hidden, and so are its clones until shown.
        row->setVisible(true);
        const int64_t gid = ZUVORecordWhole(gift, "gid", Whole::Floor);
        // Integer division picks the picture, so gids in the same block of 10000 share one:
        // 1020305 loads icon_libao_102.jpg.
        ui::requireByName<ui::ImageView>(row, "Image_icon")
            ->loadTexture("icon_libao_" + std::to_string(gid / 10000) + ".jpg");
        ui::requireByName<ui::Text>(row, "Label_name")->setString(gift.contains("name") ? serverText(gift["name"], "name") : "");
        std::string contents;
        // The contents come as a list or as an object keyed "0", "1", ...
        std::vector<json> parts;
        const json& held = ZUVORecordField(gift, "gift");
        if (held.is_array())
            parts.assign(held.begin(), held.end());
        else if (held.is_object())
            for (size_t k = 0; held.contains(std::to_string(k)); ++k)
                parts.push_back(held[std::to_string(k)]);
        for (const auto& c : parts) {
            if (!c.is_object())
                continue;
            const std::string id = c.contains("itemid") ? serverText(c["itemid"], "itemid") : "";
            if (id == "6") {
                // Equipment is named through the eid inside count; no amount is shown for it.
                const auto* equip = configures::designRow(
                    "cfg_equip", ZUVORecordWhole(ZUVORecordField(c, "count"), "eid", Whole::Floor));
                contents += ZUVOGetLanguage("ID3125") + ":" + (equip ? equip->text("ename").value_or("") : "") + " ";
            } else {
                contents += itemName(json(id)) + "*" + (c.contains("count") ? serverText(c["count"], "count") : "0") + " ";
            }
        }
        ui::requireByName<ui::Text>(row, "Label_contents")->setString(contents);
        auto claim = ui::requireByName<ui::Button>(row, "Button_get");
        auto claimed = ui::requireByName<ui::Text>(row, "Label_claimed");
        // Only stat 1 offers the button; other values show the claimed label.
        const bool open = ZUVORecordNumber(gift, "stat") == 1;
        claim->setVisible(open);
        claimed->setVisible(!open);
        claimed->setString(ZUVOGetLanguage("ID3007"));
        // The request uses the gid as the server's text, while the number above serves the icon
        // and tag.
        const std::string gidText = gift.contains("gid") ? serverText(gift["gid"], "gid") : "";
        claim->setTag(gid);
        zuvo_ui::onRelease(claim, [weak, gidText] {
            if (auto self = weak.lock())
                self->receiveGiftFunc(gidText);
        }, {.feedback = false});
        list_->pushBackCustomItem(row);
    }
    list_->refreshView();
}

void GiftLayer::receiveGiftFunc(const std::string& gid)
{
    ZUVOPlaySoundId(ZUVO_Sound::GetReward);
    auto weak = weakSelf<GiftLayer>();
    // The server gets a JSON array of the gid text and the user's ver.
    const std::string param = json::array({gid, User::getInstance().ver}).dump();
    // Without owner: the gift is booked even when the page has closed.
    ZUVOCall("getGiftNew", param).send([weak](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const Reply rewards = payload[2].list();
        const Reply records = payload[3][2].list();
        // The message lines are built for all rewards before the first one is booked.
        std::vector<std::string> lines;
        for (size_t i = 1; i <= rewards.size(); ++i)
            lines.push_back(rewardLine(rewards[static_cast<int>(i)]));
        TopBar* top = ZUVOTopLayer();
        for (size_t i = 1; i <= rewards.size(); ++i) {
            const Reply r = rewards[static_cast<int>(i)];
            const std::string id = r["itemid"].asText();
            if (id == "6") {
                // Equipment is added, sorted into classes and refreshed here, then skipped,
                // because its count is an object and cannot be read as a number below.
                ZUVO_Equipment.push_back(r["count"].json());
                ZUVOClassify(ZUVO_Equipment);
                ZUVORefreshEquipment();
                continue;
            }
            const int64_t count = r["count"].asInt();
            if (id == "1" && top)
                top->setUserCoin(count);
            else if (id == "2" && top)
                top->setDiamondNum(count);
            else if (id == "5" && top)
                top->setUserLvProgress(count);
            else if (id != "1" && id != "2" && id != "5")
                ZUVOItemDeduct(json(id), count);
        }
        // The message goes to the root layer so that it appears even after this page has closed;
        // only the list refresh needs the page.
        if (auto root = ZUVORootLayer())
            root->addPromptBox(lines);
        if (auto self = weak.lock())
            self->refreshGiftFunc(records.json());
    });
}

void GiftLayer::redeem()
{
    // Nothing is sent until a non-empty code has been entered.
    if (!taken_ || taken_->empty())
        return;
    ZUVOPlaySoundId(ZUVO_Sound::GetReward);
    ZUVOCall("getCdkeyReward", json::array({*taken_}).dump()).send([](const ServerResponse& reply) {
        const Reply rewards = reply[2][4].list();
        std::vector<std::string> lines;
        // Each reward here is a pair, id at 1 and count at 2, not the named fields of a claim. All
        // pairs are read before any is booked.
        std::vector<std::pair<int64_t, int64_t>> paid;
        for (size_t i = 1; i <= rewards.size(); ++i) {
            const Reply r = rewards[static_cast<int>(i)];
            paid.push_back({r[1].asInt(), r[2].asInt()});
        }
        TopBar* top = ZUVOTopLayer();
        for (const auto& [id, count] : paid) {
            // Ids 1 and 2 take their names from the language table, other ids from cfg_item.
            const std::string what = id == 2 ? ZUVOGetLanguage("ID2016") : id == 1 ? ZUVOGetLanguage("ID2030") : itemName(id);
            lines.push_back(ZUVOGetLanguage("ID3046") + std::to_string(count) + ZUVOGetLanguage("ID2038") + what);
            if (id == 2 && top)
                top->setDiamondNum(count);
            else if (id == 1 && top)
                top->setUserCoin(count);
            else if (id != 1 && id != 2)
                ZUVOItemDeduct(id, count);
        }
        if (auto root = ZUVORootLayer())
            root->addPromptBox(lines);
    });
}
