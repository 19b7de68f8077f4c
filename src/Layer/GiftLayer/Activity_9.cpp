/*
 * Builds the daily recharge page in one pass from today's paid total: the label and bar, the tier
 * marks, and the list of tiers that can still be claimed. That list decides whether the claim
 * button stays or gives way to a greyed sprite, and the same list is what a claim sends. The
 * reply's id and count pairs are all read first, then booked together and shown as lines.
 */
#include "Layer/GiftLayer/Activity_9.h"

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

engine::Ptr<Activity_9> Activity_9::create()
{
    auto page = std::make_shared<Activity_9>();
    page->panel_ = recharge::loadPage(*page, "ActivityUI_9.json");
    const int64_t total = recharge::todayPay();
    ui::requireByName<ui::Text>(page->panel_, "Label_total")->setString(std::to_string(total) + ZUVOGetLanguage("ID2016"));
    // The bar is full at 5000 and capped there: a total of 1250 gives 25 percent, 8000 still 100.
    ui::requireByName<ui::LoadingBar>(page->panel_, "LoadingBar_1")
        ->setPercent(std::min(100.f, static_cast<float>(total) / 5000.f * 100.f));
    const int reached = recharge::reachedTiers(total);
    for (int i = 1; i <= 5; ++i) {
        auto mark = ui::requireByName<ui::Widget>(page->panel_, ("Image_tier" + std::to_string(i)).c_str());
        // Marks above the reached tier keep their picture; the others are hidden and a finished
        // sprite takes their place, so with reached at 2 only marks 1 and 2 change.
        if (i > reached)
            continue;
        mark->setVisible(false);
        auto done = engine::Sprite::create("text_yiwancheng.png");
        done->setPosition(mark->getPosition());
        mark->parent()->addChild(done, mark->getLocalZOrder() + 1, std::string("finished"));
    }
    page->claims_ = recharge::dailyClaims(total, ZUVOActivityProgress(4), recharge::deviceNow());
    page->button_ = ui::requireByName<ui::Widget>(page->panel_, "Button_claim");
    if (page->claims_.empty()) {
        page->button_->setVisible(false);
        auto grey = engine::Sprite::create("btn_lingqu_03.png");
        grey->setPosition(page->button_->getPosition());
        page->button_->parent()->addChild(grey, page->button_->getLocalZOrder(), std::string("greyed"));
    }
    // The page holds the button and the button's handler would hold the page, so a strong pointer
    // here would keep the page alive through its own button.
    std::weak_ptr<Activity_9> weak = page;
    zuvo_ui::onRelease(page->button_, [weak] {
        if (auto self = weak.lock(); self && !self->claims_.empty())
            self->claim();
    }, {.feedback = false});
    return page;
}

void Activity_9::claim()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    // All open tiers go in one request as a JSON array: claims_ holding 1 and 3 is sent as [1,3].
    ZUVOCall("getWinterRechargeActivityReward", json(claims_).dump()).send(this, [](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const Reply map = payload[4];
        if (!map.isObject())
            throw engine::GameError(map.path() + ": the rewards are no record");
        // Collected in full before booking, so one unreadable id or count throws while nothing has
        // been booked.
        std::vector<std::pair<int64_t, int64_t>> paid;
        for (const auto& [key, value] : map.json().items()) {
            const auto id = tryServerWhole(json(key), Whole::Floor);
            const auto count = tryServerWhole(value, Whole::Floor);
            if (!id || !count)
                throw engine::GameError(map.path() + ": a reward is no number");
            paid.push_back({*id, *count});
        }
        const std::vector<std::string> lines = ZUVOBookCountRewards(paid, payload[3]);
        recharge::showLines(lines);
    });
}
