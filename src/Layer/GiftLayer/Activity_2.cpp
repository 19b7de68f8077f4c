/*
 * Shows either a claim button or a "no gift" image, depending on the card's expiry and on whether
 * today's reward is already marked as taken. create finds the widgets and calls initContent, which
 * reads both facts from shared user and activity data. claim asks the server, books what was paid,
 * switches the view and then marks event 3 in the shared data, so that a page built later also
 * shows the reward as taken.
 */
#include "Layer/GiftLayer/Activity_2.h"

#include "Layer/Shared/ActivityRecords.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "ui/Widget.h"

using nlohmann::json;

engine::Ptr<Activity_2> Activity_2::create(const json& definition)
{
    auto page = std::make_shared<Activity_2>();
    page->definition_ = definition;
    auto layout = ui::loadLayout("ActivityUI_2.json");
    page->addChild(layout);
    page->panel_ = ui::requireByTag<ui::Widget>(layout, 1000);
    page->noGift_ = ui::requireByTag<ui::Widget>(page->panel_, 1001);
    page->button_ = ui::requireByTag<ui::Widget>(page->panel_, 1003);
    std::weak_ptr<Activity_2> weak = page;
    zuvo_ui::onRelease(page->button_, [weak] {
        if (auto self = weak.lock())
            self->claim();
    }, {.feedback = false});
    page->initContent();
    return page;
}

void Activity_2::initContent()
{
    // A reference, so the repairs below are written back to the user's data: a non-array is
    // replaced, short arrays are padded to two entries and empty strings become 0.
    json& card = User::getInstance().monthCardData;
    if (!card.is_array())
        card = json::array();
    while (card.size() < 2)
        card.push_back(0);
    for (size_t i = 0; i < 2; ++i)
        if (card[i] == "")
            card[i] = 0;
    // An unreadable expiry counts as 0, which means no card. The end is exclusive: with expiry
    // 1000 the card is active at 999 and not at 1000.
    const double expiry = tryServerNumber(card[0]).value_or(0);
    const bool active = expiry > 0 && static_cast<double>(ZUVOService<ClockService>().now()) < expiry;
    const bool claimedToday = ZUVOActivityArg(ZUVOActivityProgress(3), "arg1") == 1;
    ui::requireByTag<ui::Text>(panel_, 1004)->setString(ZUVOGetLanguage(active ? "ID2235" : "ID2234"));
    const bool offered = active && !claimedToday;
    noGift_->setVisible(!offered);
    button_->setVisible(offered);
}

void Activity_2::showClaimed()
{
    noGift_->setVisible(true);
    button_->setVisible(false);
}

void Activity_2::claim()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    ZUVOCall("getMonthCardReward").send(this, [this](const ServerResponse& reply) {
        const Reply pairs = reply[2][4].list();
        std::vector<std::pair<int64_t, int64_t>> paid;
        // Reply lists are indexed from 1, hence the bound i <= size().
        for (size_t i = 1; i <= pairs.size(); ++i) {
            const Reply p = pairs[static_cast<int>(i)];
            paid.push_back({p[1].asInt(), p[2].asInt()});
        }
        const std::vector<std::string> lines = ZUVOBookCountRewards(paid, reply[2][3]);
        if (!lines.empty())
            if (auto root = ZUVORootLayer())
                root->addPromptBox(lines);
        showClaimed();
        // initContent reads this same arg1. If event 3 has no record yet, one is added, provided
        // the activity list has the expected shape.
        if (json* record = ZUVOActivityProgress(3))
            (*record)["arg1"] = 1;
        else if (ZUVO_Activity.is_array() && ZUVO_Activity.size() > 2 && ZUVO_Activity[2].is_array())
            ZUVO_Activity[2].push_back({{"actid", 3}, {"arg1", 1}});
    });
}
