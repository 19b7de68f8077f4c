/*
 * Runs the growth fund page: each accepted fund record is turned into one state per fund row, the
 * rows are rebuilt from a hidden template, and markRows applies the states to buttons, tab dot and
 * scroll position. A purchase asks for the record again and so rebuilds everything. A claim
 * changes only its own state once the reply is in and marks the existing rows anew.
 */
#include "Layer/GiftLayer/Activity_JiJin.h"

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
                // The purchase reply can arrive after the page is gone, hence the second lock
                // before the record is asked for again.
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
            // Only a call that did not succeed shows its text; a reply that succeeded but still
            // landed here stays silent.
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
    // The clamp keeps the number to two digits: vip 7 gives text_vipLv_07.png, vip 20 gives
    // text_vipLv_15.png.
    std::snprintf(vip, sizeof vip, "text_vipLv_%02d.png", static_cast<int>(std::clamp<int64_t>(user.vip, 0, 15)));
    ui::requireByName<ui::ImageView>(panel_, "Image_vip")->loadTexture(vip);
    // The role level counts as it is now; markRows only reads the states, so a level gained later
    // shows at the next rebuild.
    states_ = funds::growthStates(record, user.ulv);
    for (const auto& row : rows_)
        row->removeFromParent();
    rows_.clear();
    for (size_t i = 0; i < funds::kGrowthRows.size(); ++i) {
        auto row = template_->clone();
        row->setVisible(true);
        row->setTag(static_cast<int64_t>(i) + 1);
        list_->addChild(row);
        ui::requireByName<ui::Text>(row, "Label_cond")->setString(ZUVOGetLanguage(("ID1102" + std::to_string(i + 1)).c_str()));
        auto icon = ui::requireByName<ui::Widget>(row, "Image_diamond");
        auto word = ui::requireByName<ui::Widget>(row, "Image_word");
        auto digits = ui::TextAtlas::create(std::to_string(funds::kGrowthRows[i].diamonds), "num_tongqian_baoji.png", 40, 53, "/");
        digits->setScale(0.6f);
        digits->setAnchorPoint({0, 0.5f});
        digits->setPosition({icon->getPositionX() + icon->getContentSize().width / 2 + 5, icon->getPositionY()});
        row->addChild(digits, 1, std::string("payout"));
        // The content size leaves out the scale, so the width is multiplied by the same 0.6 before
        // the word is placed 5 beyond the digits.
        word->setPositionX(digits->getPositionX() + digits->getContentSize().width * 0.6f + word->getContentSize().width / 2 + 5);
        auto button = ui::requireByName<ui::Button>(row, "Button_claim");
        ZUVOButtonAddText(ZUVOGetLanguage("ID2077"), button.get());
        zuvo_ui::onRelease(button, [this, i](ui::Widget* sender) {
            if (sender->isEnabled())
                claim(i);
        }, {.feedback = false});
        rows_.push_back(row);
    }
    funds::stack(list_, rows_, template_->getContentSize().height);
    markRows();
}

// Needs rows_ and states_ of equal length and the rows already stacked, since it also reads the
// container's height.
void Activity_JiJin::markRows()
{
    for (size_t i = 0; i < rows_.size(); ++i) {
        funds::showState(rows_[i], states_[i]);
        auto button = ui::requireByName<ui::Button>(rows_[i], "Button_claim");
        // Set after showState, so that state 0 alone leaves the button live.
        button->setEnabled(states_[i] == 0);
        button->setBright(states_[i] == 0);
    }
    funds::setDot(tab_, "33", std::count(states_.begin(), states_.end(), 0) > 0);
    // Moved up from the top by f rows.
    const float rowH = template_->getContentSize().height;
    const float viewH = list_->getContentSize().height;
    const float innerH = list_->getInnerContainer()->getContentSize().height;
    const int f = funds::firstOpen(states_, 4);
    // The container's y runs from viewH - innerH (top shown) up to 0 (bottom shown). With a view
    // of 300, content of 600 and rows of 100, f = 2 gives -100; f = 4 would give 100 and is held
    // at 0, so the list never scrolls past its end.
    list_->setInnerContainerPosition({0, std::min(0.f, viewH - innerH + static_cast<float>(f) * rowH)});
}

// The server is asked by the fund's level, while the row index is kept only to mark the right
// state when the reply comes.
void Activity_JiJin::claim(size_t row)
{
    const funds::GrowthRow fund = funds::kGrowthRows[row];
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    // The diamonds fly and the row is marked once the server has paid them.
    ZUVOCall("getOpenFundReward", json::array({fund.level}).dump()).send(this, [this, row, fund](const ServerResponse& reply) {
        const int64_t credited = reply[2][2].asInt();
        if (TopBar* top = ZUVOTopLayer())
            top->setDiamondNum(credited);
        ZUVOFlyProp(0, json::array({"2"}), json::array({fund.diamonds}));
        // No new record is requested; markRows also updates the dot and scrolls on to the first
        // row not yet claimed.
        states_[row] = 2;
        markRows();
    });
}
