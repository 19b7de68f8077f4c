/*
 * Offers single and tenfold draws and books what the server's reply says was drawn. A button calls
 * draw, which sends the request together with the free count held at the press; bookDraw then
 * checks the reply, charges the cost, stores the new progress record and books the rewards.
 * updateLabel reads that stored record through ZUVOActivityProgress(11), so it has to follow
 * bookDraw. The definition itself supplies only the end time.
 */
#include "Layer/ActivityLayer/Activity_8.h"

#include <algorithm>
#include <map>

#include "Configures/DesignTables.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Layer/MainScreen.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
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

using nlohmann::json;
using engine::Ptr;

namespace luckydraw {

Counters counters(const json* record)
{
    if (!record)
        return {};
    // arg1 and arg2 hold what has been used up, so they are taken off the allowances; a value
    // beyond the allowance gives 0, not a negative count.
    return {std::max<int64_t>(0, kFreeDraws - ZUVOActivityArg(record, "arg1")),
            std::max<int64_t>(0, kAllowance - ZUVOActivityArg(record, "arg2"))};
}

// Free draws count only for the single draw: charge(1, 1) is 0 and charge(1, 0) is kSinglePrice,
// while charge(2, 1) is still kTenPrice.
int64_t charge(int touchId, int64_t freeLeft)
{
    if (touchId == 2)
        return kTenPrice;
    return touchId == 1 && freeLeft <= 0 ? kSinglePrice : 0;
}

// Seconds are dropped, so 93784 left reads as 1 day, 2 hours and 3 minutes. An end already past
// reads as zeros, while a missing end has a text of its own.
std::string timeLeft(int64_t endts, int64_t now)
{
    if (endts <= 0)
        return ZUVOGetLanguage("ID2258");
    const int64_t r = std::max<int64_t>(0, ZUVOSubCounts(endts, now));
    return ZUVOGetLanguage("ID2256") + std::to_string(r / 86400) + ZUVOGetLanguage("ID2253") +
           std::to_string(r % 86400 / 3600) + ZUVOGetLanguage("ID2254") + std::to_string(r % 3600 / 60) +
           ZUVOGetLanguage("ID2255");
}

} // namespace luckydraw

namespace {

// An id without a row, or a row without a name, gives an empty string.
std::string itemName(int64_t id)
{
    const auto* row = configures::designRow("cfg_item", id);
    return row ? row->text("name").value_or("") : "";
}

// The preview panel's labels: item names, or texts where the id is a text.
const std::pair<int64_t, json> kPreview[] = {
    {1204, 4},  {1218, 12}, {1232, "ID2274"}, {1246, "ID2273"}, {1260, 43}, {1274, 23},
    {1491, 4},  {1498, 11}, {1505, 41},       {1512, 3},        {1519, 13}, {1526, 21},
};


// freeLeft has to be the count from before this draw. With the count left afterwards, the last
// free draw would arrive as 0 and be charged.
void bookDraw(int kind, int64_t freeLeft, const Reply& payload)
{
    // Read whole first: a damaged reply charges and books nothing.
    const Reply record = payload[2];
    if (!record.isObject())
        throw engine::GameError(record.path() + ": not a progress record");
    struct Reward {
        int64_t item, count;
    };
    // The three maps come from payload entries 3 to 5 and stay apart because ids 1 and 2 are
    // booked as coins and diamonds in the first one only.
    std::vector<Reward> maps[3];
    for (int m = 0; m < 3; ++m) {
        const Reply map = payload[3 + m];
        if (!map.isObject())
            throw engine::GameError(map.path() + ": not a reward map");
        for (const auto& [key, value] : map.json().items()) {
            // Object keys in JSON are strings, so the key is wrapped as a JSON value and read as a
            // number: "12" gives item 12.
            const auto item = tryServerWhole(json(key), Whole::Floor);
            if (!item)
                throw engine::GameError(map.path() + ": an item id that is no number");
            maps[m].push_back({*item, map[key].asInt()});
        }
    }

    TopBar* top = ZUVOTopLayer();
    std::vector<std::string> lines;
    const int64_t cost = luckydraw::charge(kind, freeLeft);
    if (cost > 0) {
        // The bar is given a change, not a total: minus the cost here, plus the won amount further
        // down.
        if (top)
            top->setDiamondNum(-cost);
        lines.push_back("<font color=255,0,0>" + ZUVOGetLanguage("ID2280") + std::to_string(cost) +
                        ZUVOGetLanguage("ID2016") + "</font>");
    }
    // An existing record of activity 11 is overwritten in place; otherwise the new one is appended
    // to the list in ZUVO_Activity[2], provided that list is there.
    if (json* kept = ZUVOActivityProgress(11))
        *kept = record.json();
    else if (ZUVO_Activity.is_array() && ZUVO_Activity.size() > 2 && ZUVO_Activity[2].is_array())
        ZUVO_Activity[2].push_back(record.json());
    const std::string got = ZUVOGetLanguage("ID3046"), unit = ZUVOGetLanguage("ID2038");
    for (int m = 0; m < 3; ++m)
        for (const auto& r : maps[m]) {
            const std::string amount = got + std::to_string(r.count) + unit;
            // Coins and diamonds go to the top bar, other rewards through ZUVOItemDeduct. Without
            // a bar the message line is still added.
            if (m == 0 && r.item == 2) {
                if (top)
                    top->setDiamondNum(r.count);
                lines.push_back(amount + ZUVOGetLanguage("ID2016"));
            } else if (m == 0 && r.item == 1) {
                if (top)
                    top->setUserCoin(r.count);
                lines.push_back(amount + ZUVOGetLanguage("ID2030"));
            } else {
                lines.push_back(amount + itemName(r.item));
                ZUVOItemDeduct(r.item, r.count);
            }
        }
    ZUVORefreshItem();
    if (auto main = ZUVOMainScreen())
        main->addOthePromptBox(lines);
}

} // namespace

Ptr<Activity_8> Activity_8::create(const json& definition)
{
    auto page = std::make_shared<Activity_8>();
    page->data = definition;
    page->build();
    return page;
}

Ptr<ui::Widget> Activity_8::widget(const std::string& name) const { return ui::requireByName<ui::Widget>(root_, name); }

void Activity_8::build()
{
    auto layout = ui::loadLayout("ActivityUI_8.json");
    addChild(layout);
    // The lookups by name start from this node, so it has to be set before widget or updateLabel
    // is called.
    root_ = ui::requireByTag<ui::Widget>(layout, 1000);
    preview_ = ui::requireByName<ui::Widget>(root_, "Panel_Preview");
    preview_->setVisible(false);
    for (const auto& [tag, what] : kPreview)
        if (auto label = ui::findByTag<ui::Text>(preview_, tag))
            label->setString(what.is_string() ? ZUVOGetLanguage(what.get<std::string>()) : itemName(what.get<int64_t>()));

    ui::requireByName<ui::Text>(root_, "Label_Price")->setString(std::to_string(luckydraw::kSinglePrice));
    ui::requireByName<ui::Text>(root_, "Label_Cost1")->setString(ZUVOGetLanguage("ID2269"));
    ui::requireByName<ui::Text>(root_, "Label_Cost2")->setString(ZUVOGetLanguage("ID2270"));
    // Set once against the device clock; it does not tick.
    ui::requireByName<ui::Text>(root_, "Label_Time")
        ->setString(luckydraw::timeLeft(ZUVORecordWhole(data, "endts", Whole::Floor), ZUVOService<ClockService>().now()));
    // Needed before the first press as well, because it sets the onceFreeTimes that draw passes
    // on.
    updateLabel();

    auto weak = weakSelf<Activity_8>();
    zuvo_ui::onRelease(widget("Button_Reward"), [weak] {
        if (auto self = weak.lock()) {
            self->preview_->setVisible(true);
            self->touchId2 = 2;
        }
    });
    // The preview's own close button puts it away again.
    zuvo_ui::onRelease(widget("Button_PreviewClose"), [weak] {
        if (auto self = weak.lock()) {
            self->preview_->setVisible(false);
            self->touchId2 = 1;
        }
    });
    zuvo_ui::onRelease(widget("Button_One"), [weak] {
        if (auto self = weak.lock())
            self->draw(1);
    });
    zuvo_ui::onRelease(widget("Button_Ten"), [weak] {
        if (auto self = weak.lock())
            self->draw(2);
    });
}

void Activity_8::updateLabel()
{
    // Besides the two labels this renews onceFreeTimes, which decides whether the next single draw
    // is charged.
    const auto c = luckydraw::counters(ZUVOActivityProgress(11));
    onceFreeTimes = c.freeLeft;
    ui::requireByName<ui::Text>(root_, "Label_Free")
        ->setString(ZUVOGetLanguage("ID2271") + std::to_string(c.freeLeft) + ZUVOGetLanguage("ID2011"));
    ui::requireByName<ui::Text>(root_, "Label_Left")
        ->setString(ZUVOGetLanguage("ID2272") + std::to_string(c.drawsLeft) + ZUVOGetLanguage("ID2011"));
}

void Activity_8::draw(int kind)
{
    touchId = kind;
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    // Without owner: the server has counted the draw, so its charge and
    // rewards are booked even when the page has gone.
    const int64_t freeLeft = onceFreeTimes;
    // kind and the free count travel by value, so the booking needs nothing from the page; the
    // weak reference serves only to redraw the labels if the page still exists.
    auto weak = weakSelf<Activity_8>();
    // The request carries the number of draws, 1 or 10, whereas kind stays 1 or 2 for charge.
    ZUVOCall("getAct11Reward", kind == 1 ? "[1]" : "[10]").send([weak, kind, freeLeft](const ServerResponse& reply) {
        bookDraw(kind, freeLeft, reply[2]);
        if (auto self = weak.lock())
            self->updateLabel();
    });
}
