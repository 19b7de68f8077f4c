/*
 * Keeps one Panel per offered item and drives its widgets by index. build chooses the mode and
 * fills panels_, fill looks up the unit price and wires the buttons, step changes the count, and
 * buy sends the request. All steppers share one scheduled repeat, whose owner is held in
 * repeatPanel_. A panel whose item is not among the normal goods keeps sells false and gets no
 * working buttons.
 */
#include "Layer/ShopLayer/FastBuy.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/ShopPage.h"
#include "Layer/ShopLayer/ShopRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {
// One key for the whole popup, so at most one repeat is scheduled and stopRepeat needs no
// argument.
constexpr const char* kRepeatKey = "stepRepeat";
}

Ptr<FastBuy> FastBuy::create(const json& itemId)
{
    auto popup = std::make_shared<FastBuy>();
    popup->setName("FastBuy");
    popup->build(itemId);
    return popup;
}

void FastBuy::build(const json& itemId)
{
    layout_ = ui::loadLayout("KuaisuBuy.json");
    addChild(layout_);
    auto one = named(layout_, "Panel_1");
    auto four = named(layout_, "Panel_2");
    auto weak = weakSelf<FastBuy>();
    for (const auto& panel : {one, four})
        onClose(named(panel, "Button_close"), [weak] {
            if (auto self = weak.lock())
                self->removeFromParent();
        });
    // An id that yields no whole number, such as null, leaves this empty and selects the four-gem
    // mode.
    const auto single = tryServerWhole(itemId, Whole::Truncate);
    if (single) {
        if (one)
            one->setVisible(true);
        if (four)
            four->setVisible(false);
        panels_.push_back({.item = *single, .widget = named(one, "Panel_lay")});
    } else {
        if (four)
            four->setVisible(true);
        for (size_t i = 0; i < shop::kGemItems.size(); ++i)
            panels_.push_back({.item = shop::kGemItems[i], .widget = named(four, "Panel_lay_" + std::to_string(i + 1))});
    }
    // Filling starts only after every panel is in the vector, because fill holds a reference that
    // a later push_back could invalidate. For the same reason the handlers keep the index, not the
    // panel.
    for (size_t i = 0; i < panels_.size(); ++i)
        fill(i);
}

void FastBuy::fill(size_t at)
{
    Panel& p = panels_[at];
    auto frame = named(p.widget, "icon_img");
    loadImage(frame, shop::itemFrame(p.item));
    const auto* item = configures::designRow("cfg_item", p.item);
    if (item)
        loadImage(named(frame, "img"), item->text("picindex").value_or("") + ".png");
    const auto good = shop::normalGoodFor(p.item);
    if (!good)
        return;
    // Reached only with a known price; buy refuses a panel on which this stayed false.
    p.sells = true;
    p.unit = good->unit;
    p.count = 1;
    setText(named(p.widget, "price"), std::to_string(p.unit));
    setText(named(p.widget, "number"), "1");
    setText(named(p.widget, "name"), item ? item->text("name").value_or("") : "");

    auto weak = weakSelf<FastBuy>();
    for (const auto& [name, delta] : {std::pair{"Button_jian", -1}, std::pair{"Button_jia", 1}}) {
        auto button = named(p.widget, name);
        if (!button)
            continue;
        button->setTouchEnabled(true);
        // A plain copy for the lambda, as capturing a structured binding is not portable across
        // language standards.
        const int d = delta;
        button->addTouchEventListener([weak, at, d](ui::Widget* sender, ui::TouchEventType type) {
            auto self = weak.lock();
            if (!self)
                return;
            ZUVOButtonTouchCheckAction(sender);
            switch (type) {
            case ui::TouchEventType::Began:
                // A second press during a running repeat does not start another one or take over
                // its ownership.
                if (!self->repeatPanel_) {
                    self->repeatPanel_ = at;
                    self->schedule(
                        [weak, at, d](float) {
                            if (auto s = weak.lock())
                                s->step(at, d);
                        },
                        0.2f, kRepeatKey);
                }
                break;
            case ui::TouchEventType::Moved:
                // Only a move on the panel that owns the repeat ends it.
                if (self->repeatPanel_ == at)
                    self->stopRepeat();
                break;
            case ui::TouchEventType::Ended:
                ZUVOPlaySoundId(ZUVO_Sound::faceopen);
                self->stopRepeat();
                // Release always adds one step of its own, so a tap too short for the timer still
                // changes the count by 1, and a hold with two ticks changes it by 3 in total,
                // within the limits.
                self->step(at, d);
                break;
            case ui::TouchEventType::Canceled: self->stopRepeat(); break;
            }
        });
    }
    if (auto buyButton = named(p.widget, "Button")) {
        setText(buyButton, ZUVOGetLanguage("ID2037"));
        buyButton->setTouchEnabled(true);
        zuvo_ui::onRelease(buyButton, [weak, at] {
            if (auto self = weak.lock())
                self->buy(at);
        }, {.sound = ZUVO_Sound::faceopen});
    }
}

// Timer and owner are cleared together: with the owner left set, Began would never start another
// repeat.
void FastBuy::stopRepeat()
{
    unschedule(kRepeatKey);
    repeatPanel_.reset();
}

// Keeps the count between 1 and kMaxCount; a step past either end changes nothing. The price is
// the total, so a unit of 30 and a step from 2 to 3 show 90.
void FastBuy::step(size_t at, int delta)
{
    Panel& p = panels_[at];
    if (delta < 0 && p.count > 1)
        --p.count;
    else if (delta > 0 && p.count < shop::kMaxCount)
        ++p.count;
    setText(named(p.widget, "number"), std::to_string(p.count));
    setText(named(p.widget, "price"), std::to_string(p.count * p.unit));
}

void FastBuy::buy(size_t at)
{
    const Panel& p = panels_[at];
    // A balance equal to the total is enough: 3 at 30 each pass with 90 and stop at 89.
    if (!p.sells || User::getInstance().ug < p.count * p.unit)
        return;
    // The reply handler captures nothing of the popup, so the booking does not depend on it still
    // being open. Item, count and amount spent are taken from the reply, not from the panel, whose
    // count may have been stepped meanwhile.
    ZUVOCall("buyNormalShopItem", json::array({p.item, p.count}).dump()).send([](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const json itemid = payload[2]["itemid"].json();
        const int64_t count = payload[2]["count"].asInt();
        const int64_t spent = payload[3].asInt();
        // The result is dropped; the call is there to check the id before anything is booked.
        serverWhole(itemid, Whole::Truncate, "item id");
        ZUVOItemDeduct(itemid, count);
        ZUVOItemSpend(2, spent);
        ZUVOFlyProp(1, itemid, count);
        ZUVORefreshGoods();
    });
}
