/*
 * Holds the rules of two fund pages as plain functions, and the pages that draw by them. Each page
 * fetches its record, turns it into one state per row, rebuilds its rows from a hidden template,
 * lights the tab's dot if a row can be claimed, and scrolls towards the first unclaimed row. Both
 * buy through buyFund. The two pages number their states differently: on the all-server page 1 can
 * be claimed and 0 cannot yet, on the growth page it is the reverse, and 2 means claimed on both.
 */
#include "Layer/GiftLayer/FundPages.h"

#include <algorithm>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/GiftLayer/GiftRewards.h"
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

namespace funds {

// Gives one state per tier: the server's own value, raised to 1 when enough buyers are in and the
// tier is not yet claimed. With arg10 "2,0", 120 buyers and tiers at 50, 100 and 200, the result
// is 2, 1, 0. Tiers beyond the end of the list start from 0, as do entries that are no number.
std::vector<int> welfareStates(const json& arg10, int64_t buyers, const std::vector<int64_t>& pnums)
{
    std::vector<std::string> parts;
    // A list of one entry may come as a bare number; dump turns it into text so it splits like the
    // rest. Other kinds of value leave parts empty.
    if (arg10.is_string() || arg10.is_number())
        parts = ZUVOSplit(arg10.is_string() ? arg10.get<std::string>() : arg10.dump(), ',').value_or(parts);
    std::vector<int> states;
    for (size_t k = 0; k < pnums.size(); ++k) {
        int state = k < parts.size() ? tryServerWhole<int>(json(parts[k]), Whole::Floor).value_or(0) : 0;
        if (state != 2 && pnums[k] <= buyers)
            state = 1;
        states.push_back(state);
    }
    return states;
}

// Kept to what the page's four digit pictures can show: 12000 becomes 9999, and a negative count
// becomes 0.
int64_t shownBuyers(int64_t count) { return std::clamp<int64_t>(count, 0, 9999); }

// The VIP level is checked first, so a user short of both is told about the level. Holding exactly
// kPrice is enough to buy.
Gate purchaseGate(int64_t vip, int64_t diamonds)
{
    if (vip < kVipNeeded)
        return Gate::NeedVip;
    return diamonds >= kPrice ? Gate::Buy : Gate::NeedDiamonds;
}

// The presence of arg1 is what marks the fund as bought; without it every row is 1. Once bought, a
// server value of 0 becomes 0 or 1 by role level: for a row at level 30, ulv 30 gives 0 and 29
// gives 1. Any other value, such as 2 for claimed, is passed on as it is.
std::vector<int> growthStates(const json& record, int64_t ulv)
{
    std::vector<int> states;
    const bool bought = record.is_object() && record.contains("arg1");
    for (size_t i = 0; i < kGrowthRows.size(); ++i) {
        if (!bought) {
            states.push_back(1);
            continue;
        }
        const int value = ZUVORecordWhole<int>(record, ("arg" + std::to_string(i + 1)).c_str(), Whole::Floor);
        states.push_back(value == 0 ? (ulv >= kGrowthRows[i].level ? 0 : 1) : value);
    }
    return states;
}

// Counts the claimed rows at the head of the list, at most cap: states 2, 2, 0, 2 give 2. If all
// are claimed the full size is taken before the cap, so six claimed rows with a cap of 4 give 4.
// An empty list gives 0.
int firstOpen(const std::vector<int>& states, int cap)
{
    int position = static_cast<int>(states.size()) + 1;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] != 2) {
            position = static_cast<int>(i) + 1;
            break;
        }
    return std::min(position - 1, cap);
}

// Turns "f rows down" into a percentage of the distance the list can scroll. Ten rows of 100 in a
// list of 500 leave 500 to scroll, so f = 2 gives 40, and f = 8 would give 160 and is held at 100.
// When all rows fit there is nothing to scroll, and the early return also avoids dividing by zero.
float jumpPercent(int f, float rowH, size_t n, float listH)
{
    const float room = static_cast<float>(n) * rowH - listH;
    if (room <= 0)
        return 0;
    return std::min(100.f, static_cast<float>(f) * rowH / room * 100.f);
}

// Checks level and diamonds locally and sends the purchase only if both suffice. The price leaves
// the top bar and the callback runs only on the server's reply, not on the click.
void buyFund(engine::Node* owner, std::function<void()> bought)
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    const User& user = User::getInstance();
    switch (purchaseGate(user.vip, user.ug)) {
    case Gate::NeedVip: ZUVOPromptBox(ZUVOGetLanguage("ID11020")); return;
    case Gate::NeedDiamonds: ZUVOYuanbaoBuzu(); return;
    case Gate::Buy: break;
    }
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    auto done = [bought = std::move(bought)](const ServerResponse&) {
        ZUVOPromptBox(ZUVOGetLanguage("ID11018"));
        if (TopBar* top = ZUVOTopLayer())
            top->setDiamondNum(-kPrice);
        // The callback is optional; calling an empty std::function would throw.
        if (bought)
            bought();
    };
    // With an owner the reply is tied to that node; without one the call is sent on its own.
    if (owner)
        ZUVOCall("buyOpenFund").send(owner, done);
    else
        ZUVOCall("buyOpenFund").send(done);
}

} // namespace funds

namespace {

void setDot(const engine::WeakPtr<engine::Node>& tab, const char* key, bool lit)
{
    // Recorded before the tab is locked, so the flag is right even when the tab no longer exists.
    User::getInstance().ActivityHongdian[key] = lit;
    auto icon = tab.lock();
    if (!icon)
        return;
    auto dot = icon->getChildByName("new");
    // The dot is created once and found by its name afterwards. It is made even when unlit and
    // then hidden by the last line.
    if (!dot) {
        auto sprite = engine::Sprite::create("icon_new_2.png");
        const engine::Size size = icon->getContentSize();
        sprite->setPosition({size.width - 10, size.height - 10});
        icon->addChild(sprite, 10, std::string("new"));
        dot = sprite;
    }
    dot->setVisible(lit);
}

// Places the rows downwards from the container's top edge, which is read back after the resize.
// With a height of 300 and rows of 100 they land at 200, 100 and 0.
void stack(const engine::Ptr<ui::ScrollView>& list, const std::vector<engine::Ptr<ui::Widget>>& rows, float rowH)
{
    list->setInnerContainerSize({list->getContentSize().width, rowH * static_cast<float>(rows.size())});
    const float top = list->getInnerContainer()->getContentSize().height;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setPosition({0, top - rowH * static_cast<float>(i + 1)});
}

// Covers what both pages share, so it enables the button for 0 and 1 alike. Each page then narrows
// that to its own claimable state, which must happen after this call.
void showState(const engine::Ptr<ui::Widget>& row, int state)
{
    auto button = ui::requireByName<ui::Button>(row, "Button_claim");
    button->setVisible(state != 2);
    button->setEnabled(state == 1 || state == 0);
    ui::requireByName<ui::Widget>(row, "Image_claimed")->setVisible(state == 2);
}

} // namespace

// All-server fund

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
    page->template_ = ui::requireByName<ui::Widget>(page->list_, "Panel_row");
    page->template_->setVisible(false);
    std::weak_ptr<Acitivity_leichong> weak = page;
    zuvo_ui::onRelease(page->buy_, [weak] {
        // This page passes no callback, which buyFund allows.
        if (auto self = weak.lock())
            funds::buyFund(self.get(), nullptr);
    }, {.feedback = false});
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
            // Checked before init_ListView, so a malformed reply leaves the rows already shown
            // untouched.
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
    for (size_t k = 1; k <= table.rowCount(); ++k) {
        // Table rows are numbered from 1. A missing one is kept as a null tier, so that later
        // tiers stay in step with the server's list and with the number a claim sends.
        const auto* row = table.row(static_cast<int64_t>(k));
        tiers.push_back(row);
        pnums.push_back(row ? row->number("pnum").value_or(0) : 0);
    }
    states_ = funds::welfareStates(ZUVORecordField(record, "arg10"), buyers, pnums);

    const std::string digits = std::to_string(funds::shownBuyers(buyers));
    float width = 0, height = 0;
    std::vector<engine::Ptr<ui::ImageView>> places;
    for (int i = 1; i <= 4; ++i) {
        auto place = ui::requireByName<ui::ImageView>(count_, ("Image_num" + std::to_string(i)).c_str());
        // The count is written from the left without leading zeros: 57 uses the first two pictures
        // and hides the other two.
        place->setVisible(static_cast<size_t>(i) <= digits.size());
        if (static_cast<size_t>(i) <= digits.size()) {
            place->loadTexture(std::string("num_jijin_") + digits[static_cast<size_t>(i - 1)] + ".png");
            // Measured after the texture is loaded, since the digits' own sizes decide the total
            // width.
            width += place->getContentSize().width;
            height = std::max(height, place->getContentSize().height);
            places.push_back(place);
        }
    }
    const engine::Size box = count_->getContentSize();
    // Centres the digits in the box: two digits of 40 in a box of 200 start at 60 and 100.
    float x = (box.width - width) / 2;
    for (const auto& place : places) {
        place->setAnchorPoint({0, 0.5f});
        place->setPosition({x, box.height / 2});
        x += place->getContentSize().width;
    }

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
        // For the Equipment item the num column is passed as the id. A missing tier passes 0 for
        // both.
        ZUVOCreateProp(ui::requireByName<ui::Widget>(row, "Panel_reward").get(), item == ZUVOItemId::Equipment ? num : item, num);
        auto button = ui::requireByName<ui::Button>(row, "Button_claim");
        ZUVOButtonAddText(ZUVOGetLanguage("ID2077"), button.get());
        // Claims are sent by tier number from 1, while the vectors count from 0.
        const int tierNo = static_cast<int>(k) + 1;
        zuvo_ui::onRelease(button, [this, tierNo](ui::Widget* sender) {
            if (sender->isEnabled())
                claim(tierNo);
        }, {.feedback = false});
        showState(row, states_[k]);
        // Comes after showState, which also leaves a tier in state 0 enabled; here only 1 may be
        // claimed.
        button->setEnabled(states_[k] == 1);
        button->setBright(states_[k] == 1);
        rows_.push_back(row);
    }
    const float rowH = template_->getContentSize().height;
    stack(list_, rows_, rowH);
    setDot(tab_, "35", std::count(states_.begin(), states_.end(), 1) > 0);
    const int f = funds::firstOpen(states_, 8);
    // Done last, because the percentage only fits once stack has sized the container for the new
    // rows.
    list_->jumpToPercentVertical(funds::jumpPercent(f, rowH, rows_.size(), list_->getContentSize().height));
}

void Acitivity_leichong::claim(int tier)
{
    ZUVOPlaySoundId(ZUVO_Sound::GetReward);
    // Marked claimed once the server has paid, so a refusal leaves the tier as it was.
    ZUVOCall("getWelfareGift", json::array({tier}).dump()).send(this, [this](const ServerResponse& reply) {
        const auto rewards = ZUVOReadGiftRewards(reply[2][2]);
        const GiftPaid paid = ZUVOBookGiftRewards(rewards);
        ZUVORefreshItem();
        if (!paid.ids.empty())
            ZUVOFlyProp(0, paid.ids, paid.counts);
        // Fetches the list again instead of changing one state, so the buyer count, the other
        // tiers and the dot are brought up to date as well.
        request();
    });
}

// Growth fund

engine::Ptr<Activity_JiJin> Activity_JiJin::create(const engine::Ptr<engine::Node>& tab)
{
    auto page = std::make_shared<Activity_JiJin>();
    page->tab_ = tab;
    auto layout = ui::loadLayout("Activity_JiJin.json");
    page->addChild(layout);
    page->panel_ = ui::requireByTag<ui::Widget>(layout, 1000);
    page->buy_ = ui::requireByName<ui::Widget>(page->panel_, "Button_buy");
    page->list_ = ui::requireByName<ui::ScrollView>(page->panel_, "ScrollView_list");
    page->template_ = ui::requireByName<ui::Widget>(page->list_, "Panel_row");
    page->template_->setVisible(false);
    std::weak_ptr<Activity_JiJin> weak = page;
    zuvo_ui::onRelease(page->buy_, [weak] {
        if (auto self = weak.lock())
            funds::buyFund(self.get(), [weak] {
                // Reloading after the purchase is what turns the rows from all locked into their
                // real states.
                if (auto again = weak.lock())
                    again->request();
            });
    }, {.feedback = false});
    page->request();
    return page;
}

void Activity_JiJin::request()
{
    ZUVOCall("getOpenFundInfo")
        .onFailure([](const ServerResponse& reply, const std::string& text) {
            if (!reply.succeeded())
                ZUVOPromptBox(text);
        })
        .send(this, [this](const ServerResponse& reply) {
            const Reply record = reply[2][2];
            if (!record.isObject())
                throw engine::GameError(record.path() + ": the fund record is no record");
            init_ListView(record.json());
        });
}

void Activity_JiJin::init_ListView(const json& record)
{
    const User& user = User::getInstance();
    char vip[32];
    std::snprintf(vip, sizeof vip, "text_vipLv_%02d.png", static_cast<int>(std::clamp<int64_t>(user.vip, 0, 15)));
    ui::requireByName<ui::ImageView>(panel_, "Image_vip")->loadTexture(vip);
    // Computed before the rows are built but applied only in markRows, which pairs the two lists
    // by index; both have one entry per kGrowthRows.
    states_ = funds::growthStates(record, user.ulv);
    for (const auto& row : rows_)
        row->removeFromParent();
    rows_.clear();
    for (size_t i = 0; i < funds::kGrowthRows.size(); ++i) {
        auto row = template_->clone();
        row->setVisible(true);
        row->setTag(static_cast<int64_t>(i) + 1);
        list_->addChild(row);
        // The text ids run on from ID11021 for the first row, so a row added to kGrowthRows needs
        // the next id as well.
        ui::requireByName<ui::Text>(row, "Label_cond")->setString(ZUVOGetLanguage(("ID1102" + std::to_string(i + 1)).c_str()));
        auto icon = ui::requireByName<ui::Widget>(row, "Image_diamond");
        auto word = ui::requireByName<ui::Widget>(row, "Image_word");
        auto digits = ui::TextAtlas::create(std::to_string(funds::kGrowthRows[i].diamonds), "num_tongqian_baoji.png", 40, 53, "/");
        digits->setScale(0.6f);
        digits->setAnchorPoint({0, 0.5f});
        digits->setPosition({icon->getPositionX() + icon->getContentSize().width / 2 + 5, icon->getPositionY()});
        row->addChild(digits, 1, std::string("payout"));
        // The digits are drawn at 0.6 but report their unscaled width: a width of 100 takes up 60,
        // and the word's left edge goes 5 beyond that.
        word->setPositionX(digits->getPositionX() + digits->getContentSize().width * 0.6f + word->getContentSize().width / 2 + 5);
        auto button = ui::requireByName<ui::Button>(row, "Button_claim");
        ZUVOButtonAddText(ZUVOGetLanguage("ID2077"), button.get());
        zuvo_ui::onRelease(button, [this, i](ui::Widget* sender) {
            if (sender->isEnabled())
                claim(i);
        }, {.feedback = false});
        rows_.push_back(row);
    }
    // Must come before markRows, which works out the scroll position from the container's new
    // height.
    stack(list_, rows_, template_->getContentSize().height);
    markRows();
}

void Activity_JiJin::markRows()
{
    for (size_t i = 0; i < rows_.size(); ++i) {
        showState(rows_[i], states_[i]);
        auto button = ui::requireByName<ui::Button>(rows_[i], "Button_claim");
        // State 0 is the claimable one on this page, so the button that showState left enabled for
        // 1 is switched off here.
        button->setEnabled(states_[i] == 0);
        button->setBright(states_[i] == 0);
    }
    setDot(tab_, "33", std::count(states_.begin(), states_.end(), 0) > 0);
    // Moved up from the top by f rows.
    const float rowH = template_->getContentSize().height;
    const float viewH = list_->getContentSize().height;
    const float innerH = list_->getInnerContainer()->getContentSize().height;
    const int f = funds::firstOpen(states_, 4);
    // Holds the position at 0, the bottom end: with a view of 300, content of 600 and rows of 100,
    // f = 1 gives -200 and f = 4 gives 0 instead of 100.
    list_->setInnerContainerPosition({0, std::min(0.f, viewH - innerH + static_cast<float>(f) * rowH)});
}

void Activity_JiJin::claim(size_t row)
{
    // Copied so that the reply handler has the level's diamonds without looking the row up again.
    const funds::GrowthRow fund = funds::kGrowthRows[row];
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    // The diamonds fly and the row is marked once the server has paid them.
    ZUVOCall("getOpenFundReward", json::array({fund.level}).dump()).send(this, [this, row, fund](const ServerResponse& reply) {
        // The top bar takes the amount from the reply, while the flying diamonds show the amount
        // from the fund table.
        const int64_t credited = reply[2][2].asInt();
        if (TopBar* top = ZUVOTopLayer())
            top->setDiamondNum(credited);
        ZUVOFlyProp(0, json::array({"2"}), json::array({fund.diamonds}));
        states_[row] = 2;
        markRows();
    });
}
