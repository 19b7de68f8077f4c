/*
 * Shows three donation kinds as cells and lets each be given until its remaining count is zero.
 * create() fills the fixed texts from sociaty::kDonateKinds, asks the server for the remaining
 * counts and the rank, and draws at once with defaults until the reply arrives. donate() sends the
 * kind and, on the reply, updates left_, rank_ and the shared club records. refresh() turns that
 * state into visible buttons or stamps, so it has to run after each change.
 */
#include "Layer/Sociaty/SociatyDonate.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/Shared/SociatyRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"

using engine::Ptr;
using nlohmann::json;
using sociaty::field;
using sociaty::lang;

namespace {

// Gives an empty string when the item row or the column is missing.
std::string itemText(int64_t id, const char* name)
{
    const auto* row = configures::designRow("cfg_item", id);
    return row ? row->text(name).value_or("") : "";
}

} // namespace

// Kinds count from 1, as do the panel names "Panel_1" to "Panel_3". The result may be null, so
// callers test it.
Ptr<ui::Widget> SociatyDonate::cell(int kind) const
{
    return ui::findByName<ui::Widget>(panel_, "Panel_" + std::to_string(kind));
}

Ptr<SociatyDonate> SociatyDonate::create()
{
    auto popup = std::make_shared<SociatyDonate>();
    popup->setName("SociatyDonate");
    auto layout = ui::loadLayout("DonationUI.json");
    popup->addChild(layout);
    popup->panel_ = ui::requireByName<engine::Node>(layout, "Panel");
    std::weak_ptr<SociatyDonate> weak = popup;
    for (int i = 1; i <= 3; ++i) {
        const auto& k = sociaty::kDonateKinds[i - 1];
        auto c = popup->cell(i);
        if (!c)
            continue;
        sociaty::setLabel(c, "Label_", lang("ID2132") + ":");
        sociaty::setLabel(c, "tips", std::to_string(k.consume));
        sociaty::setLabel(c, "tips_1", itemText(k.item, "name"));
        sociaty::setLabel(c, "tips_2", lang("ID2109") + "+" + std::to_string(k.fund));
        sociaty::setLabel(c, "tips_3", lang("ID2078") + "+" + std::to_string(k.donate));
        // Two different items are shown: this icon is what the donation costs, looked up by
        // k.type, and the framed one below is the reward, k.item.
        if (auto icon = ui::findByName<ui::ImageView>(c, "icon_1_0"))
            icon->loadTexture(itemText(k.type, "picindex") + ".png");
        if (auto frame = ui::findByName<ui::ImageView>(c, "IconBg")) {
            frame->loadTexture(ZUVOGetItemBgStr(k.item));
            if (auto icon = ui::findByName<ui::ImageView>(frame, "Icon"))
                icon->loadTexture(itemText(k.item, "picindex") + ".png");
            if (auto number = ui::findByName(frame, "number"))
                number->setVisible(false);
        }
        // i is copied, so each button keeps its own kind.
        zuvo_ui::onRelease(ui::findByName<ui::Widget>(c, "btn"), [weak, i] {
            if (auto s = weak.lock())
                s->donate(i);
        }, {.sound = ZUVO_Sound::GetReward});
    }
    zuvo_ui::onRelease(ui::findByName<ui::Widget>(popup->panel_, "Button_close"), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    // The callback holds the popup weakly, so a reply that comes after it is closed changes
    // nothing.
    ZUVOCall("getDonateLeft").send(popup.get(), [weak](const ServerResponse& r) {
        const Reply p = r[2];
        const Reply list = p[2];
        std::vector<int64_t> left;
        // Reply lists are read from 1 but left_ is indexed from 0, so kind 2 is list[2] here and
        // left_[1] afterwards.
        for (size_t i = 1; i <= list.size(); ++i)
            left.push_back(list[static_cast<int>(i)].asInt());
        list.list();
        const int64_t rank = p[3]["rank"].asInt();
        if (auto s = weak.lock()) {
            s->left_ = left;
            s->rank_ = rank;
            s->refresh();
        }
    });
    // Before the reply left_ is empty and rank_ is 1, so the popup first appears with its kinds
    // open.
    popup->refresh();
    return popup;
}

void SociatyDonate::refresh()
{
    sociaty::setLabel(panel_, "Label_1", ZUVORecordText(ZUVO_Club_Person, "score", "0"));
    sociaty::setLabel(panel_, "Label", lang("ID3399") + ":");
    sociaty::setLabel(panel_, "Label_Ranking", lang("ID3340") + ":" + std::to_string(rank_));
    for (int i = 1; i <= 3; ++i) {
        auto c = cell(i);
        if (!c)
            continue;
        // A kind is closed only when counts for exactly three kinds are known: {1, 0, 1} stamps
        // kind 2 alone, and an empty list closes none.
        const bool done = left_.size() == 3 && left_[static_cast<size_t>(i - 1)] == 0;
        auto b = ui::findByName(c, "btn");
        if (b) {
            b->setVisible(!done);
            sociaty::setLabel(b, "Label_text", lang("ID2132"));
        }
        if (auto stamp = ui::findByName(c, "Image_jyq"))
            stamp->setVisible(done);
    }
}

void SociatyDonate::donate(int kind)
{
    // kind - 1 indexes kDonateKinds and left_ in the reply, so a value outside 1 to 3 must not get
    // through.
    if (kind < 1 || kind > 3)
        return;
    ZUVOCall("donateclub", json::array({kind}).dump()).send(this, [this, kind](const ServerResponse& r) {
        const int64_t rank = r[2][5].asInt();
        const auto& k = sociaty::kDonateKinds[kind - 1];
        // Without the server's counts the others are taken as open, so donating kind 2 gives {1,
        // 0, 1}. The list has to reach three entries, or refresh() would ignore it.
        if (left_.size() == 3)
            left_[static_cast<size_t>(kind - 1)] = 0;
        else
            left_ = {1, 1, 1}, left_[static_cast<size_t>(kind - 1)] = 0;
        rank_ = rank;
        // Leaves a record that is not an object untouched, and stores the sum as a number.
        auto add = [](json& record, const char* key, int64_t n) {
            if (record.is_object())
                record[key] = field(record, key) + n;
        };
        // The fund amount goes to both the member's and the guild's money; the contribution goes
        // to the member's current and total score.
        add(ZUVO_Club_Person, "clbmoney", k.fund);
        add(ZUVO_Club_Total, "cmoney", k.fund);
        add(ZUVO_Club_Person, "totalscore", k.donate);
        add(ZUVO_Club_Person, "score", k.donate);
        ZUVOItemDeduct(k.item, 1);
        ZUVOItemSpend(k.type, k.consume);
        ZUVOFlyProp(1, std::to_string(k.item), 1);
        // Last, because it reads the score, left_ and rank_ set above.
        refresh();
    });
}
