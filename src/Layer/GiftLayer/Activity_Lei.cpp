/*
 * Shows one row per recharge total in the design table, with its rewards and a claim button. The
 * server's record is fetched once on creation and kept; initPanl draws all rows from it and from
 * the list of claimed tiers. A paid claim books its rewards, adds the tier to that list and draws
 * everything again, so no second fetch is needed.
 */
#include "Layer/GiftLayer/Activity_Lei.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/GiftLayer/GiftRules.h"
#include "Layer/GiftLayer/RechargeParts.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

using nlohmann::json;

engine::Ptr<Activity_Lei> Activity_Lei::create()
{
    auto page = std::make_shared<Activity_Lei>();
    page->panel_ = recharge::loadPage(*page, "ActivityUI_14.json");
    page->list_ = ui::requireByTag<ui::ScrollView>(page->panel_, 1003);
    page->template_ = ui::requireByTag<ui::Widget>(page->list_, 2000);
    page->template_->setVisible(false);
    ui::requireByName<ui::Widget>(page->panel_, "Label_time")->setVisible(false);
    ZUVOCall("getPayActivityInfo").send(page.get(), [raw = page.get()](const ServerResponse& reply) {
        const Reply record = reply[2][2];
        if (!record.isObject())
            throw engine::GameError(record.path() + ": the recharge record is no record");
        raw->record_ = record.json();
        raw->claimed_ = gifts::claimedList(ZUVORecordField(raw->record_, "arg10"));
        raw->initPanl();
    });
    return page;
}

void Activity_Lei::initPanl()
{
    for (const auto& row : rows_)
        row->removeFromParent();
    rows_.clear();
    claiming_ = 0;
    struct Tier {
        int64_t pay;
        const configures::DesignRow* row;
    };
    std::vector<Tier> tiers;
    configures::designTable("cfg_giftcharge").forEachRow([&](const std::string& key, const configures::DesignRow& r) {
        // A key that is no whole number gives no tier and so no row.
        if (auto pay = tryServerWhole(json(key), Whole::Floor))
            tiers.push_back({*pay, &r});
    });
    // Sorted as numbers, because as text 1000 would come before 200.
    std::sort(tiers.begin(), tiers.end(), [](const Tier& a, const Tier& b) { return a.pay < b.pay; });
    // Taken from the kept record, so the total stays as it was when the page was opened, also on
    // the redraw after a claim.
    const int64_t total = ZUVORecordWhole(record_, "arg2", Whole::Floor);
    for (const Tier& tier : tiers) {
        auto row = template_->clone();
        row->setVisible(true);
        row->setTag(static_cast<int64_t>(rows_.size()) + 1);
        list_->addChild(row);
        ui::requireByName<ui::Text>(row, "text_")->setString(ZUVOGetLanguage("ID3386"));
        ui::requireByName<ui::Text>(row, "number")
            ->setString("(" + std::to_string(total) + "/" + std::to_string(tier.pay) + ")");
        for (int k = 1; k <= 4; ++k) {
            auto slot = ui::requireByName<ui::Widget>(row, ("IconBg_" + std::to_string(k)).c_str());
            // A missing column reads as 0, and an item of 0 hides its slot.
            const int64_t item = tier.row->number("itemid" + std::to_string(k)).value_or(0);
            const int64_t count = tier.row->number("count" + std::to_string(k)).value_or(0);
            slot->setVisible(item != 0);
            // For the Equipment item the number in the count column is passed as the id; other
            // items pass their own id.
            if (item != 0)
                ZUVOCreateProp(slot.get(), item == ZUVOItemId::Equipment ? count : item, count);
        }
        auto button = ui::requireByName<ui::Button>(row, "Button_lq");
        // Reaching the tier exactly is enough: a total of 500 opens a tier of 500, 499 does not.
        const bool offered = total >= tier.pay;
        button->setEnabled(offered);
        button->setBright(offered);
        if (offered)
            ZUVOButtonAddText(ZUVOGetLanguage("ID2077"), button.get());
        // Copied out, because the local tiers list is gone by the time the handler runs.
        const int64_t pay = tier.pay;
        zuvo_ui::onRelease(button, [this, pay](ui::Widget* sender) {
            if (sender->isEnabled())
                claim(pay);
        }, {.feedback = false});
        const bool done = std::find(claimed_.begin(), claimed_.end(), tier.pay) != claimed_.end();
        // A claimed tier loses its button whatever the total says and shows Image_48 instead.
        button->setVisible(!done);
        ui::requireByName<ui::Widget>(row, "Image_48")->setVisible(done);
        rows_.push_back(row);
    }
    const float rowH = template_->getContentSize().height;
    list_->setInnerContainerSize({list_->getContentSize().width, rowH * static_cast<float>(rows_.size())});
    // Read back instead of reusing the requested height, so the rows still start at the top edge
    // if the container ends up taller. With top at 300 and rows of 100, three rows land at 200,
    // 100 and 0.
    const float top = list_->getInnerContainer()->getContentSize().height;
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->setPosition({0, top - rowH * static_cast<float>(i + 1)});
    list_->jumpToTop();
}

void Activity_Lei::claim(int64_t pay)
{
    claiming_ = pay;
    ZUVOCall("getPayActivityReward", json::array({pay}).dump()).send(this, [this](const ServerResponse& reply) {
        const auto rewards = ZUVOReadGiftRewards(reply[2][2]);
        const GiftPaid paid = ZUVOBookGiftRewards(rewards);
        recharge::showLines(paid.lines);
        ZUVOPostInfo();
        ZUVORefreshFragment();
        // Added before initPanl, which draws from claimed_ and resets claiming_ to 0; the other
        // way round, tier 0 would be recorded and the paid row would keep its button.
        claimed_.push_back(claiming_);
        initPanl();
    });
}
