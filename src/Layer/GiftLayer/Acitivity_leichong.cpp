/*
 * Shows a fund's buyer count and a list of welfare tiers, both filled from one server reply.
 * create finds the widgets and then calls request, whose reply goes to init_ListView; that method
 * works out the tier states and rebuilds the digits, the rows and the tab's dot. A tap on an
 * enabled row button leads to claim, which books the rewards and calls request again, so the
 * states on screen come from a fresh server record rather than from a local change. tiers, pnums,
 * states_ and rows_ share one index, the tier number minus one.
 */
#include "Layer/GiftLayer/Acitivity_leichong.h"

#include <algorithm>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/GiftLayer/FundParts.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

using nlohmann::json;

engine::Ptr<Acitivity_leichong> Acitivity_leichong::create(const engine::Ptr<engine::Node>& tab)
{
    auto page = std::make_shared<Acitivity_leichong>();
    page->tab_ = tab;
    auto layout = ui::loadLayout("Activity_Jinjinleichong.json");
    page->addChild(layout);
    page->panel_ = ui::requireByTag<ui::Widget>(layout, 1000);
    page->buy_ = ui::requireByName<ui::Widget>(page->panel_, "Button_buy");
    page->count_ = ui::requireByName<ui::Widget>(page->panel_, "Panel_count");
    page->list_ = ui::requireByName<ui::ScrollView>(page->panel_, "ScrollView_list");
    // Stays hidden in the list as the pattern that init_ListView clones for each tier and takes
    // the row height from.
    page->template_ = ui::requireByName<ui::Widget>(page->list_, "Panel_row");
    page->template_->setVisible(false);
    std::weak_ptr<Acitivity_leichong> weak = page;
    zuvo_ui::onRelease(page->buy_, [weak] {
        if (auto self = weak.lock())
            funds::buyFund(self.get(), nullptr);
    }, {.feedback = false});
    // Last, because the reply handler uses the widgets found above.
    page->request();
    return page;
}

void Acitivity_leichong::request()
{
    ZUVOCall("getWelfareInfo")
        .onFailure([](const ServerResponse& reply, const std::string& text) {
            // A refused list shows nothing; a failed call its message.
            if (!reply.succeeded())
                ZUVOPromptBox(text);
        })
        .send(this, [this](const ServerResponse& reply) {
            const Reply payload = reply[2];
            const int64_t buyers = payload[2].asInt();
            const Reply record = payload[3];
            // Checked before init_ListView is entered, so a malformed reply leaves the present
            // rows and states as they are.
            if (!record.isObject())
                throw engine::GameError(record.path() + ": the fund record is no record");
            init_ListView(buyers, record.json());
        });
}

void Acitivity_leichong::init_ListView(int64_t buyers, const json& record)
{
    std::vector<int64_t> pnums;
    std::vector<const configures::DesignRow*> tiers;
    const auto& table = configures::designTable("cfg_allprize");
    // Table rows count from 1. A missing row is kept as null with a pnum of 0, because skipping it
    // would shift the later tiers away from their numbers.
    for (size_t k = 1; k <= table.rowCount(); ++k) {
        const auto* row = table.row(static_cast<int64_t>(k));
        tiers.push_back(row);
        pnums.push_back(row ? row->number("pnum").value_or(0) : 0);
    }
    states_ = funds::welfareStates(ZUVORecordField(record, "arg10"), buyers, pnums);

    const std::string digits = std::to_string(funds::shownBuyers(buyers));
    float width = 0, height = 0;
    std::vector<engine::Ptr<ui::ImageView>> places;
    // There are four digit images. If the shown number is 37, the first two load num_jijin_3.png
    // and num_jijin_7.png and the other two are hidden.
    for (int i = 1; i <= 4; ++i) {
        auto place = ui::requireByName<ui::ImageView>(count_, ("Image_num" + std::to_string(i)).c_str());
        place->setVisible(static_cast<size_t>(i) <= digits.size());
        if (static_cast<size_t>(i) <= digits.size()) {
            place->loadTexture(std::string("num_jijin_") + digits[static_cast<size_t>(i - 1)] + ".png");
            width += place->getContentSize().width;
            height = std::max(height, place->getContentSize().height);
            places.push_back(place);
        }
    }
    const engine::Size box = count_->getContentSize();
    // Centres the digits by their summed width: in a box 200 wide, two digits of 30 start at (200
    // - 60) / 2 = 70 and 100. The left-middle anchor set below makes x the left edge of each
    // digit.
    float x = (box.width - width) / 2;
    for (const auto& place : places) {
        place->setAnchorPoint({0, 0.5f});
        place->setPosition({x, box.height / 2});
        x += place->getContentSize().width;
    }

    // This method runs again after every paid claim, so the old clones must go before new ones are
    // added.
    for (const auto& row : rows_)
        row->removeFromParent();
    rows_.clear();
    for (size_t k = 0; k < tiers.size(); ++k) {
        auto row = template_->clone();
        row->setVisible(true);
        row->setTag(static_cast<int64_t>(k) + 1);
        list_->addChild(row);
        const auto* tier = tiers[k];
        ui::requireByName<ui::Text>(row, "Label_cond")->setString(ZUVOFormatText(ZUVOGetLanguage("ID12020"), {pnums[k]}));
        const int64_t item = tier ? tier->number("item1").value_or(0) : 0;
        const int64_t num = tier ? tier->number("num1").value_or(0) : 0;
        // For equipment the id to draw is taken from num1, as item1 then only marks the kind of
        // reward.
        ZUVOCreateProp(ui::requireByName<ui::Widget>(row, "Panel_reward").get(), item == ZUVOItemId::Equipment ? num : item, num);
        auto button = ui::requireByName<ui::Button>(row, "Button_claim");
        ZUVOButtonAddText(ZUVOGetLanguage("ID2077"), button.get());
        // The server is sent tiers counted from 1, so index 0 claims tier 1.
        const int tierNo = static_cast<int>(k) + 1;
        zuvo_ui::onRelease(button, [this, tierNo](ui::Widget* sender) {
            if (sender->isEnabled())
                claim(tierNo);
        }, {.feedback = false});
        funds::showState(row, states_[k]);
        // State 1 is the one that can be claimed: it alone enables the button, and one such tier
        // is enough to light the tab's dot below.
        button->setEnabled(states_[k] == 1);
        button->setBright(states_[k] == 1);
        rows_.push_back(row);
    }
    const float rowH = template_->getContentSize().height;
    // Rows need their places before the list is scrolled, and the jump below is computed from the
    // same row height and count.
    funds::stack(list_, rows_, rowH);
    funds::setDot(tab_, "35", std::count(states_.begin(), states_.end(), 1) > 0);
    const int f = funds::firstOpen(states_, 8);
    list_->jumpToPercentVertical(funds::jumpPercent(f, rowH, rows_.size(), list_->getContentSize().height));
}

// Sends the tier as a one-element JSON array, so tier 3 goes out as [3]. The rewards are booked
// before the item display is refreshed and the page is asked for again.
void Acitivity_leichong::claim(int tier)
{
    ZUVOPlaySoundId(ZUVO_Sound::GetReward);
    // Marked claimed once the server has paid, so a refusal leaves the tier as it was.
    ZUVOCall("getWelfareGift", json::array({tier}).dump()).send(this, [this](const ServerResponse& reply) {
        const auto rewards = ZUVOReadGiftRewards(reply[2][2]);
        ZUVOBookGiftRewards(rewards);
        ZUVORefreshItem();
        // An equipment piece goes to the bag without a fly-in.
        json ids = json::array(), counts = json::array();
        for (const GiftReward& e : rewards)
            if (e.id != 0 && e.id != ZUVOItemId::Equipment) {
                ids.push_back(e.id);
                counts.push_back(e.count);
            }
        // ids and counts are parallel lists; both stay empty when the reward holds nothing but
        // equipment, and then no fly-in is started.
        if (!ids.empty())
            ZUVOFlyProp(0, ids, counts);
        request();
    });
}
