/*
 * Lists the VIP packs as rows cloned from one template and buys them. The packs come from a fixed
 * table here, while the bought flags come from the progress record that giftdata() finds in
 * ZUVO_Activity, or from own_ when there is none. After a purchase the reply is checked as a
 * whole, then the new flags are stored, the diamonds taken, the row redrawn and the goods
 * credited.
 */
#include "Layer/ActivityLayer/GiftVip.h"

#include <map>

#include "Configures/DesignTables.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Layer/ActivityLayer/GiftShopLines.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "engine/text/Utf8.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

constexpr int kActid = 10;

const std::vector<VipPack>& packs()
{
    // The position in the table is the VIP level, so the order matters and there must be kLevels
    // entries. The prices here are shown in the rows, and the second is also what buy() takes off
    // the diamonds.
    static const std::vector<VipPack> table = {
        {200, 100, {{1, 200000}, {606, 5}}},
        {420, 210, {{1, 200000}, {605, 10}, {23, 3}}},
        {840, 420, {{1, 200000}, {515, 10}, {80005, 10000}}},
        {1000, 500, {{1, 200000}, {509, 5}, {515, 20}}},
        {1160, 580, {{1, 200000}, {18004, 5}, {515, 20}}},
        {1300, 650, {{1, 500000}, {18004, 10}, {13, 10}}},
        {1500, 750, {{510, 5}, {13, 12}, {515, 20}}},
        {1500, 750, {{510, 15}, {515, 40}, {606, 10}}},
        {1600, 800, {{1, 500000}, {13, 10}, {4, 2}}},
        {1700, 850, {{4, 2}, {515, 50}, {18004, 5}}},
        {2000, 1000, {{1, 1000000}, {515, 50}, {4, 2}}},
        {2100, 1050, {{515, 50}, {510, 8}, {4, 2}}},
        {2600, 1300, {{90129, 5}, {1, 1000000}}},
        {2600, 1300, {{90129, 10}, {1, 1000000}}},
        {2600, 1300, {{90129, 15}, {1, 1000000}}},
        {6000, 3000, {{90129, 30}}},
    };
    return table;
}

void setText(const Ptr<ui::Widget>& root, int64_t tag, const std::string& text)
{
    if (auto label = ui::findByTag<ui::Text>(root, tag))
        label->setString(text);
}

} // namespace

// at() throws for a level outside the table. The table is static, so the reference stays valid.
const VipPack& GiftVip::pack(int level) { return packs().at(static_cast<size_t>(level)); }

bool GiftVip::bought(const std::string& flags, int level)
{
    const auto list = ZUVOSplit(flags, ',');
    // With flags "1,0,1" levels 0 and 2 are bought and level 1 is not. A level past the end of the
    // list, or a flag that is no number, counts as not bought.
    return list && level >= 0 && static_cast<size_t>(level) < list->size() &&
           tryServerWhole((*list)[static_cast<size_t>(level)], Whole::Floor).value_or(0) == 1;
}

Ptr<GiftVip> GiftVip::create()
{
    auto page = std::make_shared<GiftVip>();
    page->build();
    return page;
}

// Looked up anew at each call, because the list can grow or be replaced between calls and a kept
// reference would then dangle. The loop runs to the end, so the last record of the activity wins,
// as in keepLast().
json& GiftVip::giftdata()
{
    json* shared = nullptr;
    if (ZUVO_Activity.is_array() && ZUVO_Activity.size() > 2 && ZUVO_Activity[2].is_array())
        for (json& r : ZUVO_Activity[2])
            if (ZUVORecordWhole(r, "actid", Whole::Floor, -1) == kActid)
                shared = &r;
    return shared ? *shared : own_;
}

Ptr<ui::Widget> GiftVip::row(int level) const
{
    return level >= 0 && static_cast<size_t>(level) < rows_.size() ? rows_[static_cast<size_t>(level)] : nullptr;
}

void GiftVip::build()
{
    auto layout = ui::loadLayout("VipGiftUI.json");
    addChild(layout);
    if (auto header = ui::findByTag<ui::Text>(layout, kHeader)) {
        header->setString("VIP" + std::to_string(User::getInstance().vip));
        header->enableOutline({0, 0, 0, 255}, 2);
    }
    auto scroll = ui::requireByTag<ui::ScrollView>(layout, kScroll);
    auto rowTemplate = ui::requireByTag<ui::Widget>(scroll, kTemplate);
    rowTemplate->setVisible(false);
    const float h = rowTemplate->getContentSize().height;
    const float width = scroll->getContentSize().width;
    scroll->setInnerContainerSize({width, h * kLevels});
    auto weak = weakSelf<GiftVip>();
    for (int level = 0; level < kLevels; ++level) {
        const VipPack& p = pack(level);
        auto row = rowTemplate->clone();
        // The template was hidden above, and its clones are shown one by one.
        row->setVisible(true);
        row->setTag(100 + level);
        // Level 0 goes to the top: with rows 100 high the container is 1600 high, level 0 sits at
        // y 1550 and level 15 at y 50.
        row->setPosition({rowTemplate->getPositionX(), h * static_cast<float>(kLevels - level) - h / 2});
        setText(row, kTitle, ZUVOFormatText(ZUVOGetLanguage("ID3353"), {level}));
        setText(row, kListCaption, ZUVOGetLanguage("ID3354"));
        setText(row, kPriceCaption, ZUVOGetLanguage("ID3355"));
        if (auto caption = ui::findByTag<ui::Text>(row, kPriceCaption))
            caption->enableOutline({0, 0, 0, 255}, 2);
        setText(row, kListPrice, std::to_string(p.p1));
        setText(row, kPrice, std::to_string(p.p2));
        for (size_t k = 0; k < 3; ++k) {
            auto frame = ui::findByTag<ui::Widget>(row, kFrame + 1 + static_cast<int64_t>(k));
            if (!frame)
                continue;
            // A pack may have fewer than three rewards; the frames left over are hidden. Level 15
            // has one, so frames 12 and 13 disappear.
            frame->setVisible(k < p.rewards.size());
            if (k < p.rewards.size())
                ZUVOCreateProp(frame.get(), p.rewards[k].first, p.rewards[k].second);
        }
        if (auto button = ui::findByTag<ui::Widget>(row, kBuy)) {
            ZUVOButtonAddText(ZUVOGetLanguage("ID2037"), button.get());
            zuvo_ui::onRelease(button, [weak, level] {
                ZUVOPlaySoundId(ZUVO_Sound::faceopen);
                if (auto self = weak.lock())
                    self->buy(level);
            });
        }
        scroll->addChild(row);
        rows_.push_back(row);
        // Must follow the push_back, since drawBought() finds the row through rows_.
        drawBought(level);
    }
}

void GiftVip::drawBought(int level)
{
    const bool done = bought(ZUVORecordText(giftdata(), "arg10"), level);
    if (auto button = ui::findByTag(row(level), kBuy))
        button->setVisible(!done);
    if (auto mark = ui::findByTag(row(level), kBought))
        mark->setVisible(done);
}

void GiftVip::buy(int level)
{
    // The level goes out as a one-element array, "[3]" for level 3. The page is passed as owner,
    // as the handler reaches its members through this.
    ZUVOCall("getAct10Vip", json::array({level}).dump()).promptFor(2).send(this, [this, level](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const Reply goods = payload[2], record = payload[4];
        if (!goods.isObject() || !record.isObject())
            throw engine::GameError("getAct10Vip: the goods or the progress record is no record");
        // The piece of key 6, when the reply carries one.
        json piece;
        if (payload.has(3) && payload[3].isArray() && payload[3].size() > 0 && payload[3][1].isArray() &&
            payload[3][1].has(2) && payload[3][1][2].isObject())
            piece = payload[3][1][2].json();
        // The goods are all read into credits before anything is changed, so an entry that throws
        // leaves the diamonds, the flags and the items untouched.
        std::vector<std::pair<int64_t, int64_t>> credits;
        for (const auto& [key, count] : goods.json().items()) {
            const auto id = tryServerWhole(json(key), Whole::Floor);
            const auto n = tryServerWhole(count, Whole::Floor);
            if (!id || !n)
                throw engine::GameError("getAct10Vip: goods entry " + engine::utf8::excerpt(key) + " is no count");
            credits.emplace_back(*id, *n);
        }

        // A record of our own goes into the shared list, so the flag lasts the visit.
        if (&giftdata() == &own_)
            ZUVOKeepActivityProgress(kActid, {{"actid", std::to_string(kActid)}});
        giftdata()["arg10"] = record.json().value("arg10", json(""));
        ZUVOItemSpend(ZUVOItemId::Diamond, pack(level).p2);
        // Reads the flags just stored, so it has to come after the assignment to arg10.
        drawBought(level);
        std::vector<std::string> lines;
        for (const auto& [id, count] : credits) {
            if (id == 0)
                continue;
            if (id == ZUVOItemId::Equipment) {
                // Equipment is added as the piece's own record, not as a count. Without that
                // record there is nothing to add, and no line is shown.
                if (piece.is_null())
                    continue;
                ZUVO_Equipment.push_back(piece);
                ZUVOClassify(ZUVO_Equipment);
                lines.push_back(ZUVOGetLanguage("ID2054") + ZUVORecordText(piece, "ename") + "*1");
                continue;
            }
            // cfg_item's own id for the key; a key the table lacks is the id.
            const auto* row = configures::designRow("cfg_item", id);
            // The credit goes to the table's itemid, while the line below is made from the key as
            // the server sent it.
            const int64_t item = row ? row->number("itemid").value_or(static_cast<int>(id)) : id;
            ZUVOItemDeduct(item, count);
            lines.push_back(giftItemLine(id, std::to_string(count)));
        }
        if (auto root = ZUVORootLayer())
            root->addPromptBox(lines);
        ZUVORefreshEquipment();
    });
}
