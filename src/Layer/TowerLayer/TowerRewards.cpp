/*
 * Sweeps a difficulty, fills the box panel, claims floor boxes and lists the winnings. The reply
 * handlers first run the checking readers, then book items and equipment into the local mirror,
 * and end with a redraw through setTowerNews or resetview. A sweep and a single claim book through
 * bookGains and prompt its lines, while claimAll books inside setReward as the rows are built.
 * box_data (opened floors) and nobox (claimable floors) are shared with the redraw, so they must
 * be brought up to date before it.
 */
#include "Layer/TowerLayer/TowerLayer.h"
#include "Layer/TowerLayer/TowerSlots.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

using nlohmann::json;
using engine::Ptr;
using tower::child;

namespace {

std::string lang(const std::string& id) { return ZUVOGetLanguage(id); }

// A reward list's entries {itemid, count}, read whole before anything changes.
struct Gain {
    int64_t item = 0;
    // Kept as the server sent it, since ZUVOItemDeduct and serverText take the raw value;
    // readGains only checks that it can be read as a whole number.
    json count;
};
std::vector<Gain> readGains(const Reply& list)
{
    std::vector<Gain> gains;
    // Called for its check alone, before the size is used. Reply elements count from 1, hence the
    // loop from 1 up to and including size().
    list.list();
    for (size_t i = 1; i <= list.size(); ++i) {
        const Reply entry = list[static_cast<int>(i)];
        gains.push_back({entry["itemid"].asInt(), entry["count"].json()});
        (void)serverWhole(gains.back().count, Whole::Truncate, entry["count"].path());
    }
    return gains;
}

// Equipment records of an equipment block, from element 2 on.
json readPieces(const Reply& block, int first = 2)
{
    // A block of three elements gives the records at 2 and 3; one with fewer than two gives an
    // empty array. Each name is read here and dropped, so that a record without a readable one
    // raises now and not in the middle of booking.
    json pieces = json::array();
    block.list();
    for (int i = first; i <= static_cast<int>(block.size()); ++i) {
        const Reply piece = block[i];
        (void)piece["ename"].asText();
        pieces.push_back(piece.json());
    }
    return pieces;
}

// Books items and pieces into the mirror, one prompt line each.
std::vector<std::string> bookGains(const std::vector<Gain>& gains, const json& pieces)
{
    std::vector<std::string> lines;
    for (const auto& gain : gains) {
        // The count is passed as received, not negated: here the call books a gain. A count of 20
        // makes a line ending in "*20"; a piece of equipment always ends in "*1".
        ZUVOItemDeduct(gain.item, gain.count);
        lines.push_back(lang("ID2054") + tower::itemName(gain.item) + "*" + serverText(gain.count));
    }
    for (const auto& piece : pieces) {
        ZUVO_Equipment.push_back(piece);
        lines.push_back(lang("ID2054") + serverText(piece["ename"]) + "*1");
    }
    // Sorting once after the last piece is enough, and without new pieces there is nothing to
    // sort.
    if (!pieces.empty())
        ZUVOClassify(ZUVO_Equipment);
    return lines;
}

} // namespace

// ---- sweep ----

void TowerLayer::onSweep()
{
    if (!info_)
        return;
    const auto& user = User::getInstance();
    if (auto refusal = tower::sweepRefusal(m_type, user.vip, user.ulv, *info_)) {
        // ID3141 is the one refusal here whose text is filled with a number; the others are shown
        // as they are.
        zuvo_ui::prompt(*refusal == "ID3141" ? ZUVOFormatText(lang("ID3141"), {6}) : lang(*refusal));
        return;
    }
    const int generation = generation_;
    ZUVOCall("pvtQuick", json::array({m_type}).dump()).send(this, [this, generation](const ServerResponse& reply) {
        if (!current(generation))
            return;
        // Elements: 2 equipment, 3 items, 4 the new record, 5 food and 6 the list per floor, the
        // last two optional. All are read before the panel opens, so one that raises leaves
        // nothing half booked.
        const Reply payload = reply[2];
        const json pieces = readPieces(payload[2]);
        const auto gains = readGains(payload[3]);
        const tower::TowerInfo info = tower::readTowerInfo(payload[4]);
        const int64_t food = payload.has(5) ? serverInt(payload[5].json(), payload[5].path()) : 0;
        const json entries = payload.has(6) && payload[6].isArray() ? payload[6].json() : json::array();
        // This only displays. The booking is done from elements 2 and 3 by bookGains, so the
        // per-floor list must not be booked as well.
        setsdReward(entries);
        auto lines = bookGains(gains, pieces);
        if (food > 0)
            engine::Director::instance().eventDispatcher().dispatchCustomEvent("subFood", json{{"_food", food}});
        if (!lines.empty())
            if (auto root = ZUVORootLayer())
                root->addPromptBox(lines);
        // Comes last and replaces both the record and the opened boxes, then places the scroll
        // anew.
        setTowerNews(info);
    });
}

// ---- boxes ----

void TowerLayer::setNewsBox(int64_t floor, bool open)
{
    box_->setVisible(true);
    auto openButton = child<ui::Button>(box_, "Button_open");
    // The claim handler wired in wireButtons reads the floor from this tag, so it has to be set on
    // every opening.
    openButton->setTag(floor);
    if (open) {
        openButton->loadTextures("btn_hui_01.png", "btn_hui_01.png", "btn_hui_01.png");
        openButton->setTitleText(lang("ID8108"));
    } else {
        openButton->loadTextures("btn_blue_01.png", "btn_blue_02.png", "btn_blue_01.png");
        openButton->setTitleText(lang("ID3312"));
    }
    openButton->setTouchEnabled(true);
    auto all = child<ui::Button>(box_, "Button_open_0");
    all->setTag(floor);
    all->setTitleText(lang("ID3358"));
    tower::setText(box_, "text_tips", lang("ID3311"));
    const auto* row = configures::designRow("cfg_tower", floor);
    for (int j = 1; j <= 3; ++j) {
        auto slot = child(box_, "prop_" + std::to_string(j));
        // A drop of 0, or a floor without a table row, hides the slot.
        const int64_t drop = row ? row->number("drop" + std::to_string(j)).value_or(0) : 0;
        const int64_t num = row ? row->number("num" + std::to_string(j)).value_or(0) : 0;
        if (drop == 0) {
            slot->setVisible(false);
            continue;
        }
        slot->setVisible(true);
        if (drop == ZUVOItemId::Equipment) {
            // For equipment the num column is a design id, not an amount: the piece's name is
            // shown. For other drops the same column is the count.
            const json design = tower::equipDesign(num);
            tower::showPiece(slot, design, ZUVORecordText(design, "ename"));
        } else {
            // The slot may have shown a piece for another floor, so frame, picture and number are
            // all set again.
            if (auto frame = std::dynamic_pointer_cast<ui::ImageView>(slot))
                frame->loadTexture("table_equip_02.png");
            if (auto image = ui::findByName<ui::ImageView>(slot, "Image")) {
                image->setVisible(true);
                image->loadTexture(tower::itemPicture(drop));
            }
            tower::setText(slot, "num", std::to_string(num));
        }
    }
}

void TowerLayer::claimOne(int64_t floor)
{
    const int generation = generation_;
    ZUVOCall("getpvtreward", json::array({floor}).dump()).send(this, [this, generation, floor](const ServerResponse& reply) {
        if (!current(generation))
            return;
        const Reply payload = reply[2];
        // Both lists are read in full before bookGains changes the mirror.
        const json pieces = readPieces(payload[2]);
        const auto gains = readGains(payload[3]);
        auto lines = bookGains(gains, pieces);
        ZUVORefreshEquipment();
        // Keeps box_data free of duplicates if the floor is already listed.
        if (std::find(box_data.begin(), box_data.end(), floor) == box_data.end())
            box_data.push_back(floor);
        if (!lines.empty())
            if (auto root = ZUVORootLayer())
                root->addPromptBox(lines);
        // The panel stays open after the claim and resetview repaints only the slots, so the
        // button gets its opened look here.
        auto openButton = child<ui::Button>(box_, "Button_open");
        openButton->loadTextures("btn_hui_01.png", "btn_hui_01.png", "btn_hui_01.png");
        openButton->setTitleText(lang("ID8108"));
        // Drops the floor from nobox and gives its box handler the new open state; true keeps the
        // list from jumping.
        resetview(true);
    });
}

void TowerLayer::claimAll()
{
    if (nobox.empty()) {
        zuvo_ui::prompt(lang("ID3357"));
        return;
    }
    const int generation = generation_;
    // A copy, because a redraw or a switch of difficulty can rebuild nobox before the reply comes,
    // while claimedFloors needs the list that was sent.
    const auto asked = nobox;
    ZUVOCall("getpvtrewardall", tower::claimAllParam(asked))
        .send(this, [this, generation, asked](const ServerResponse& reply) {
            if (!current(generation))
                return;
            // Every claimed box is a list: [floor, equipment list, items].
            const Reply payload = reply[2];
            // The boxes start at element 2. The readers run for their checks alone: setReward
            // works on the raw JSON and books row by row, so a damaged entry has to raise before
            // it starts.
            for (int i = 2; i <= static_cast<int>(payload.size()); ++i) {
                readPieces(payload[i][2]);
                readGains(payload[i][3]);
            }
            setReward(payload.json());
            for (int64_t floor : tower::claimedFloors(reply[2].json(), asked))
                if (std::find(box_data.begin(), box_data.end(), floor) == box_data.end())
                    box_data.push_back(floor);
            // resetview fills the list again from box_data, so a floor that was asked for but not
            // claimed becomes claimable once more.
            nobox.clear();
            box_->setVisible(false);
            resetview(true);
        });
}

// ---- reward list ----

void TowerLayer::openRewardList(const char* titleId)
{
    tower::setText(child(reward_, "Image_2_0"), "BitmapLabel_27", lang(titleId));
    reward_->setVisible(true);
    auto list = child<ui::ListView>(reward_, "ListView");
    // The panel is shared by sweep and claim, so the rows of the last list go first. Both row
    // patterns are hidden; the callers clone one and make each clone visible.
    list->removeAllItems();
    child(reward_, "Panel")->setVisible(false);
    child(reward_, "Panel_reward")->setVisible(false);
}

void TowerLayer::setsdReward(const json& entries)
{
    openRewardList("ID3374");
    auto list = child<ui::ListView>(reward_, "ListView");
    auto templ = child(reward_, "Panel");
    for (const auto& entry : entries) {
        if (!entry.is_array() || entry.empty())
            continue;
        auto row = templ->clone();
        row->setVisible(true);
        // Raw JSON counts from 0, unlike Reply: entry[0] is the floor, entry[1] the equipment and
        // entry[2] the items.
        const json pieces = entry.size() > 1 && entry[1].is_array() ? entry[1] : json::array();
        json kept = json::array();
        if (entry.size() > 2 && entry[2].is_array())
            for (const auto& item : entry[2]) {
                // Items 5 and 1 have labels of their own in the row; the rest go on to the picture
                // slots.
                const double id = ZUVORecordNumber(item, "itemid");
                if (id == 5)
                    tower::setText(row, "Label_num_1", serverText(item["count"]));
                else if (id == 1)
                    tower::setText(row, "Label_num_2", serverText(item["count"]));
                else
                    kept.push_back(item);
            }
        // An unreadable floor counts as 0; 2037 is shown as 37.
        const int64_t floor = wholeNumber(tryServerNumber(entry[0]).value_or(0), Whole::Truncate);
        tower::setText(row, "Label_tips", ZUVOFormatText(lang("ID3310"), {static_cast<long long>(floor % 1000)}));
        // Equipment fills the slots first, then the kept items in order: one piece and one item
        // take slots 1 and 2, and slot 3 is hidden.
        size_t nextItem = 0;
        for (int j = 1; j <= 3; ++j) {
            auto slot = child(row, "prop_" + std::to_string(j));
            if (static_cast<size_t>(j) <= pieces.size()) {
                tower::showRecordPiece(slot, pieces[static_cast<size_t>(j - 1)]);
            } else if (nextItem < kept.size()) {
                const json& item = kept[nextItem++];
                tower::showItem(slot, ZUVORecordWhole(item, "itemid", Whole::Truncate), serverText(item.value("count", json(0))));
            } else {
                tower::hideSlot(slot);
            }
        }
        list->pushBackCustomItem(row);
    }
    list->refreshView();
}

void TowerLayer::setReward(const json& payload)
{
    openRewardList("ID3373");
    auto list = child<ui::ListView>(reward_, "ListView");
    auto templ = child(reward_, "Panel_reward");
    bool pieces = false;
    // Index 1 of the raw array is element 2 of the Reply, the same start as the checking loop in
    // claimAll.
    for (size_t e = 1; payload.is_array() && e < payload.size(); ++e) {
        const json& entry = payload[e];
        if (!entry.is_array())
            continue;
        auto row = templ->clone();
        row->setVisible(true);
        if (!entry.empty() && tryServerNumber(entry[0]))
            tower::setText(row, "Label_tips",
                    ZUVOFormatText(lang("ID3359"), {wholeNumber(*tryServerNumber(entry[0]), Whole::Truncate) % 1000}));
        // Equipment and items are joined into one list, each marked by its key, so that a single
        // loop can fill the slots. The equipment block is read from index 1, in step with
        // readPieces.
        json rewards = json::array();
        if (entry.size() > 1 && entry[1].is_array())
            for (size_t i = 1; i < entry[1].size(); ++i)
                rewards.push_back({{"piece", entry[1][i]}});
        if (entry.size() > 2 && entry[2].is_array())
            for (const auto& item : entry[2])
                rewards.push_back({{"item", item}});
        for (int j = 1; j <= 3; ++j) {
            auto slot = child(row, "prop_" + std::to_string(j));
            if (static_cast<size_t>(j) > rewards.size()) {
                tower::hideSlot(slot);
                continue;
            }
            const json& reward = rewards[static_cast<size_t>(j - 1)];
            if (reward.contains("piece")) {
                const json& piece = reward["piece"];
                // Booking happens here along with the drawing, so bookGains must not be run over
                // the same reply.
                ZUVO_Equipment.push_back(piece);
                pieces = true;
                tower::showRecordPiece(slot, piece, 0.8f);
            } else {
                const json& item = reward["item"];
                const int64_t id = ZUVORecordWhole(item, "itemid", Whole::Truncate);
                // The text under the picture is the item's name here, whereas the sweep list shows
                // the count.
                tower::showItem(slot, id, tower::itemName(id), 0.8f);
                ZUVOItemDeduct(id, item.value("count", json(0)));
            }
        }
        list->pushBackCustomItem(row);
    }
    list->refreshView();
    // Sorted once after all rows, and only if a piece was added; the refresh below runs in either
    // case.
    if (pieces)
        ZUVOClassify(ZUVO_Equipment);
    ZUVORefreshEquipment();
}
