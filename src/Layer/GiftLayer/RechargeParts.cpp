/*
 * Works out what the recharge event pages offer and show, from a recharge total, a progress record
 * and the device's time. The rule functions take these as arguments and keep no state, so the same
 * inputs give the same answer. The helpers below them reach outside: todayPay reads the shared
 * activity data, deviceNow the clock service and showLines the root layer. endLabel joins the two
 * sides by passing the seconds between an event's endts and deviceNow to timeLeft.
 */
#include "Layer/GiftLayer/RechargeParts.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/GiftLayer/GiftRules.h"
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

namespace recharge {

// The window is 86400 seconds from the stamp, not a calendar day. At exactly stamp + 86400 the
// record no longer counts.
bool sameDay(int64_t stamp, int64_t deviceNow) { return stamp + 86400 > deviceNow; }

int reachedTiers(int64_t total)
{
    return static_cast<int>(std::count_if(std::begin(kDailyTiers), std::end(kDailyTiers), [total](int64_t t) { return total >= t; }));
}

std::vector<int64_t> dailyClaims(int64_t total, const json* record, int64_t deviceNow)
{
    // Without a record, or with one whose arg1 stamp has run out, the flags are ignored and every
    // reached tier can be claimed.
    const bool today = record && sameDay(ZUVOActivityArg(record, "arg1"), deviceNow);
    std::vector<int64_t> out;
    // Tier i keeps its flag in arg(i + 2), so the order of kDailyTiers is tied to the record's
    // layout. With a total of 1200 and only arg3 set to 1 today, the result is 100 and 1000.
    for (int i = 0; i < reachedTiers(total); ++i)
        if (!today || ZUVOActivityArg(record, ("arg" + std::to_string(i + 2)).c_str()) != 1)
            out.push_back(kDailyTiers[i]);
    return out;
}

int packetsOpen(int64_t total)
{
    // One packet is open even at a total of 0, and each threshold met adds one: 700 gives 3, and
    // 1600 or more gives 4.
    return 1 + static_cast<int>(std::count_if(std::begin(kPacketThresholds), std::end(kPacketThresholds),
                                              [total](int64_t t) { return total >= t; }));
}

std::optional<int64_t> packetShortfall(int64_t total)
{
    for (int64_t t : kPacketThresholds)
        if (total < t)
            return t - total;
    return std::nullopt;
}

PacketState packetState(int64_t total, const json* record, int64_t deviceNow)
{
    // No record, or an arg2 stamp outside the day, means nothing has been opened today, so arg1 is
    // not looked at.
    if (!record || !sameDay(ZUVOActivityArg(record, "arg2"), deviceNow))
        return {true, true, false};
    // arg1 is the count already opened. At a total of 700 with arg1 at 3 the button stops and the
    // shortfall line shows, as 900 more opens another; from 1600 there is no line.
    if (ZUVOActivityArg(record, "arg1") >= packetsOpen(total))
        return {false, false, packetShortfall(total).has_value()};
    return {false, true, false};
}

// Only full thousands count, because the division comes first: 2500 gives 2 * 33 = 66.
int64_t rebate(int64_t amount) { return amount < 1000 ? 0 : amount / 1000 * 33; }

std::optional<int64_t> nextPromotionStep(int64_t amount)
{
    // The step must be strictly above the amount, so exactly 500 yields 1000, and 5888 or more
    // yields none.
    for (int64_t step : kPromotionSteps)
        if (step > amount)
            return step;
    return std::nullopt;
}

std::string timeLeft(int64_t r)
{
    // Division towards negative infinity, so a passed end reads as such.
    auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    // Keeps the remainder at zero or above for a negative r, to match floorDiv: -1 second reads as
    // -1 days, 23 hours and 59 minutes.
    auto mod = [](int64_t a, int64_t b) { return ((a % b) + b) % b; };
    return std::to_string(floorDiv(r, 86400)) + ZUVOGetLanguage("ID2253") + std::to_string(mod(r, 86400) / 3600) +
           ZUVOGetLanguage("ID2254") + std::to_string(mod(r, 3600) / 60) + ZUVOGetLanguage("ID2255");
}

int64_t todayPay()
{
    if (ZUVO_Activity.is_array() && ZUVO_Activity.size() > 3)
        return ZUVORecordWhole(ZUVO_Activity[3], "todayPay", Whole::Floor);
    return 0;
}

int64_t deviceNow() { return ZUVOService<ClockService>().now(); }

engine::Ptr<ui::Widget> loadPage(engine::Node& page, const char* file)
{
    auto layout = ui::loadLayout(file);
    page.addChild(layout);
    // Callers get the widget tagged 1000 inside the layout, not the layout root that was added to
    // the page.
    return ui::requireByTag<ui::Widget>(layout, 1000);
}

// Three pieces side by side, centred as a group on the span's middle.
void placeGroup(const std::vector<engine::Ptr<engine::Node>>& pieces, float middle, float y)
{
    // Widths are taken after scaling, so a piece's scale and content must be final before the
    // call. Widths of 40, 100 and 60 around 320 start at 220 and put the centres at 240, 310 and
    // 390.
    float width = 0;
    for (const auto& p : pieces)
        width += p->getContentSize().width * p->getScaleX();
    float x = middle - width / 2;
    for (const auto& p : pieces) {
        const float w = p->getContentSize().width * p->getScaleX();
        p->setAnchorPoint({0.5f, 0.5f});
        p->setPosition({x + w / 2, y});
        x += w;
    }
}

engine::Ptr<ui::Text> bigText(const std::string& text)
{
    auto label = ui::Text::create(text, ZUVOLanguage::SimpleChineseTTF, 40);
    label->setTextColor({255, 230, 120, 255});
    // A dark rim: the gold figure reads on the pages' light paper.
    label->enableOutline({79, 49, 9, 255}, 2);
    return label;
}

void showLines(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    // With no root layer the lines are dropped, not kept for later.
    if (auto root = ZUVORootLayer())
        root->addPromptBox(lines);
}

// The endts label of an event: days, hours and minutes left, or the no-end text.
std::string endLabel(const json& definition, const char* noEnd, bool leadIn)
{
    const int64_t endts = ZUVORecordWhole(definition, "endts", Whole::Floor);
    // An endts of zero or below means the event has no end; the lead-in is then left out even if
    // asked for.
    if (endts <= 0)
        return ZUVOGetLanguage(noEnd);
    return (leadIn ? ZUVOGetLanguage("ID2256") : "") + recharge::timeLeft(endts - deviceNow());
}

} // namespace recharge
