/*
 * Offers the free food as a page or a popup, with one class driving both: FreeFood differs in its
 * layout file and in where the food picture goes. build() loads the layout, wires the buttons and
 * starts a tick each second, which keeps the countdown current and brings up the claim button when
 * a window opens. A claim hides the button and sets pending_, which keeps the tick from bringing
 * it back until the reply or the failure clears the flag.
 */
#include "Layer/ActivityLayer/FreeFood.h"

#include <ctime>

#include "Layer/Shared/GiftRedDots.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace freefood {

int64_t countdown(int hour, int minute, int second)
{
    // 36 is noon of the next day, for hours from 18 on. At 11:59:30 the result is 3600 - 3540 - 30
    // - 1 = 29 and at 11:59:59 it is 0, so it does not go negative.
    const int next = hour < 12 ? 12 : hour < 18 ? 18 : 36;
    return static_cast<int64_t>(next - hour) * 3600 - 60 * minute - second - 1;
}

} // namespace freefood

Ptr<Activity_zaixian> Activity_zaixian::create()
{
    auto page = std::make_shared<Activity_zaixian>();
    page->build("Activity_zaixian.json", 280);
    return page;
}

Ptr<FreeFood> FreeFood::create()
{
    auto popup = std::make_shared<FreeFood>();
    popup->build("FreeFood.json", 320);
    return popup;
}

void Activity_zaixian::build(const std::string& file, float foodX)
{
    foodX_ = foodX;
    root_ = ui::loadLayout(file);
    addChild(root_, 100);
    isRank = true;
    if (auto label = ui::findByTag(root_, kCountdown))
        label->setVisible(true);
    auto weak = weakSelf<Activity_zaixian>();
    if (auto button = ui::findByTag<ui::Widget>(root_, kClaim))
        zuvo_ui::onRelease(button, [weak] {
            if (auto self = weak.lock())
                self->claim();
        });
    if (auto button = ui::findByTag<ui::Widget>(root_, kClose))
        zuvo_ui::onRelease(button, [weak] {
            if (auto self = weak.lock())
                self->removeFromParent();
        });
    // Both calls look up widgets in root_, so the layout must be loaded by now. The first tick
    // runs at once, or the label would show the layout's text for a second.
    showClaim(ZUVOShouLiangCanReceive());
    tick();
    schedule([this](float) { tick(); }, 1.0f, "freefood");
}

// Hiding the button also moves the food picture to foodX_; showing it leaves the picture where it
// is.
void Activity_zaixian::showClaim(bool shown)
{
    if (auto button = ui::findByTag(root_, kClaim))
        button->setVisible(shown);
    if (auto food = ui::findByTag(root_, kFood); food && !shown)
        food->setPositionX(foodX_);
}

void Activity_zaixian::tick()
{
    const std::tm local = ZUVOLocalTime(User::getInstance().ts);
    const int64_t left = freefood::countdown(local.tm_hour, local.tm_min, local.tm_sec);
    const bool open = ZUVOShouLiangCanReceive();
    // A window that opens while the page is up offers its claim at once.
    if (open && !pending_)
        showClaim(true);
    auto label = ui::findByTag<ui::Text>(root_, kCountdown);
    if (!label)
        return;
    label->setString(ZUVOFormatText(ZUVOGetLanguage("ID14007"), {left / 3600 % 60, left % 3600 / 60, left % 60}));
    label->setVisible(!open);
}

void Activity_zaixian::claim()
{
    // tick() shows the button but does not hide it when a window closes, so a late press still
    // gets here.
    if (!ZUVOShouLiangCanReceive()) {
        if (auto root = ZUVORootLayer())
            root->addPromptBox(ZUVOGetLanguage("ID14012"));
        return;
    }
    pending_ = true;
    showClaim(false);
    auto weak = weakSelf<Activity_zaixian>();
    // Without owner: the food granted is booked even when the page has closed.
    ZUVOCall("getFreeFood")
        .withoutParam()
        .onFailure([weak](const ServerResponse&, const std::string& text) {
            if (auto root = ZUVORootLayer())
                root->addPromptBox(text);
            if (auto self = weak.lock()) {
                // Cleared before tick(), which offers the claim again only while nothing is
                // pending.
                self->pending_ = false;
                self->tick();
            }
        })
        .send([weak](const ServerResponse& reply) {
            const int64_t amount = serverWhole(reply[2][2].json(), Whole::Floor, "getFreeFood amount");
            User& user = User::getInstance();
            if (user.tuntianData.is_object())
                user.tuntianData["freegetts"] = std::to_string(user.ts);
            // Whatever its name says, this call is given the amount granted.
            ZUVOItemDeduct(ZUVOItemId::Food, amount);
            ZUVOFlyProp(1, "80005", amount);
            if (auto self = weak.lock())
                self->pending_ = false;
        });
}
