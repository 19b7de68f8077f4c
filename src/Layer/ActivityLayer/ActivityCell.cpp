/*
 * Builds an event card and opens the event's page when its button is released. create() stores the
 * definition and parent, then build() lays out the parts from that definition. open() reads the
 * definition again at press time and either starts the browser or has makePage() choose a page to
 * add to the parent. The card holds its parent weakly, and its callbacks hold the card weakly, so
 * neither keeps the other alive.
 */
#include "Layer/ActivityLayer/ActivityCell.h"

#include <cstdio>

#include "Layer/ActivityLayer/Activity_1.h"
#include "Layer/ActivityLayer/Activity_10.h"
#include "Layer/ActivityLayer/Activity_3.h"
#include "Layer/ActivityLayer/Activity_4.h"
#include "Layer/ActivityLayer/Activity_8.h"
#include "Layer/Shared/ActivityPage.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "engine/scene/Label.h"
#include "platform/NativeBridge.h"
#include "platform/Settings.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

constexpr float kBannerWidth = 500, kBannerHeight = 130, kStripHeight = 25;
constexpr int kFanPage = 15;

std::string units(int64_t seconds)
{
    // Whole days, then the hours and minutes left over; seconds are dropped. 93784 gives 1 day, 2
    // hours and 3 minutes, and anything under a minute shows three zeros.
    return std::to_string(seconds / 86400) + ZUVOGetLanguage("ID2253") + std::to_string(seconds % 86400 / 3600) +
           ZUVOGetLanguage("ID2254") + std::to_string(seconds % 3600 / 60) + ZUVOGetLanguage("ID2255");
}

// The gift family's page the hub registered under that said.
Ptr<ActivityPage> giftPage(int said, const json& definition) { return ZUVOActivityPage(said, definition, nullptr); }

Ptr<ActivityPage> makePage(int64_t said, const json& definition, const Ptr<ActivityCell>& card)
{
    // The event number and the number in a page's class name are unrelated: event 2 opens
    // Activity_1 and event 6 opens Activity_10. An event without a case gives null, and open()
    // then adds nothing.
    switch (said) {
    case 2: return Activity_1::create();
    case 3: return giftPage(3, definition);
    case 4: return giftPage(4, definition);
    case 5: {
        // The page's callback holds the card weakly, so a page that outlives its card does not
        // keep it in memory. While the card exists, the renewed definition replaces its data, and
        // the next open() works from that.
        engine::WeakPtr<ActivityCell> weak = card;
        return Activity_3::create(definition, [weak](const json& renewed) {
            if (auto self = weak.lock())
                self->data = renewed;
        });
    }
    case 6: return Activity_10::create(definition);
    case 7: return Activity_4::create(definition);
    case 8: return giftPage(8, definition);
    // This list shows the sign-in page, the hub's event 12, under 11.
    case 11: return giftPage(12, definition);
    case 12: return Activity_8::create(definition);
    default: return nullptr;
    }
}

} // namespace

int ActivityCell::bannerNumber(int64_t said)
{
    // Events 6, 7 and 8 use the banner one number higher; the others listed use their own. Event
    // 11 keeps banner 11 although makePage() gives it the page registered under 12.
    switch (said) {
    case 2: case 3: case 4: case 5: return static_cast<int>(said);
    case 6: return 7;
    case 7: return 8;
    case 8: return 9;
    case 11: case 12: case 15: return static_cast<int>(said);
    default: return 0;
    }
}

std::string ActivityCell::timeText(const json& definition, int64_t now)
{
    const int64_t start = ZUVORecordWhole(definition, "startts", Whole::Floor);
    const int64_t end = ZUVORecordWhole(definition, "endts", Whole::Floor);
    // The start is tested before the end, so an event without an end still shows its countdown
    // until it begins. With start 1000 and end 5000, 999 counts down to the start, 1000 already
    // counts down to the end, and 5000 gives an empty text.
    if (now < start)
        return ZUVOGetLanguage("ID2279") + units(ZUVOSubCounts(start, now));
    // An end of 0 means no end is set; without this test such an event would fall through to the
    // empty text.
    if (end == 0)
        return ZUVOGetLanguage("ID2252");
    if (now < end)
        return ZUVOGetLanguage("ID2256") + units(ZUVOSubCounts(end, now));
    return "";
}

Ptr<ActivityCell> ActivityCell::create(const json& definition, engine::Size size, const Ptr<engine::Node>& parent)
{
    auto cell = std::make_shared<ActivityCell>();
    cell->data = definition;
    cell->parent_ = parent;
    // Comes last because build() reads the definition from data.
    cell->build(size);
    return cell;
}

void ActivityCell::build(engine::Size size)
{
    setContentSize(size);
    // The parts are placed from the card's centre. For a 510 by 140 card that is (255, 70), which
    // puts the strip at (5, 5) and the button at (435, 80).
    const engine::Vec2 middle{size.width / 2, size.height / 2};

    auto panel = ui::ImageView::create("table_blue_n2.png");
    panel->setScale9Enabled(true);
    panel->setContentSize({510, 140});
    panel->setPosition(middle);
    addChild(panel);

    auto frame = ui::ImageView::create("table_skill_08.png");
    frame->setScale9Enabled(true);
    frame->setContentSize({500, 130});
    frame->setPosition(middle);
    addChild(frame);

    const int64_t said = ZUVORecordWhole(data, "said", Whole::Floor);
    // Zero means the event has no banner, and the card then shows just its panel and frame behind
    // the other parts.
    if (const int number = bannerNumber(said)) {
        char name[32];
        // Pads to two digits: 5 gives table_tu_05.jpg and 11 gives table_tu_11.jpg.
        std::snprintf(name, sizeof name, "table_tu_%02d.jpg", number);
        auto banner = ui::ImageView::create(name);
        banner->setName("banner");
        banner->setPosition(middle);
        addChild(banner);
    }

    auto icon = ui::ImageView::create("icon_huodong__01.png");
    icon->setPosition(middle.x - kBannerWidth / 2 + 30, middle.y + kBannerHeight / 2 - 20);
    addChild(icon);

    // Over the banner's bottom.
    auto strip = ui::Layout::create();
    strip->setName("strip");
    strip->setBackGroundColor({0, 0, 0}, 153);
    strip->setContentSize({kBannerWidth, kStripHeight});
    strip->setPosition(middle.x - kBannerWidth / 2, middle.y - kBannerHeight / 2);
    addChild(strip);
    // The clock is read once, during building, so the strip shows the time left at that moment.
    auto time = ui::Text::create(timeText(data, ZUVOService<ClockService>().now()), ZUVOLanguage::SimpleChineseTTF, 20);
    time->setName("time");
    time->setTextHorizontalAlignment(engine::TextHAlignment::Left);
    time->setAnchorPoint({0, 0.5f});
    time->setPosition(10, kStripHeight / 2);
    strip->addChild(time);

    auto look = ui::Button::create("btn_chakanhuodong_01.png", "btn_chakanhuodong_02.png", "btn_chakanhuodong_02.png");
    look->setName("look");
    look->setPosition(middle.x + kBannerWidth / 2 - 70, middle.y + 10);
    addChild(look);
    // The card owns the button and the button owns this callback, so a strong pointer here would
    // form a cycle and the card would never be freed.
    auto weak = weakSelf<ActivityCell>();
    zuvo_ui::onRelease(look, [weak] {
        if (auto self = weak.lock())
            self->open();
    });
}

void ActivityCell::open()
{
    const int64_t said = ZUVORecordWhole(data, "said", Whole::Floor);
    // Handled before the parent is looked up, since the browser needs no parent; makePage() has no
    // case for this event.
    if (said == kFanPage) {
        platform::nativeOpenBrowser(platform::Settings::instance().getString("links.fblikes"));
        return;
    }
    // The parent may be gone by the time the button is released; there is then nowhere to put a
    // page, and the press does nothing.
    auto parent = parent_.lock();
    if (!parent)
        return;
    if (auto page = makePage(said, data, self<ActivityCell>()))
        parent->addChild(page, 10);
}
