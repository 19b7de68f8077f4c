/*
 * Runs the camp's food purchase and idle switch against the shared camp record, and draws the idle
 * button from that record. Both actions follow one path: read the record, send a call, and change
 * the record in the reply handler before the caller's callback runs, so a callback that redraws
 * sees the new values. The button drawing reads the state afresh and keeps nothing between calls,
 * so it can be repeated after each switch.
 */
#include "Layer/Shared/CampFood.h"

#include "Configures/DesignTables.h"
#include "Layer/MainLayer/BottomLayer.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Layer/Shared/CampRecord.h"
#include "Layer/Shared/PanelParts.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "ui/Button.h"

namespace camp {

namespace {

std::string colour(engine::Color3B c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

} // namespace

void offerFoodPurchase(int64_t food, std::function<void()> bought)
{
    const int64_t times = number("buyfoodtimes");
    const auto* vip = configures::designRow("cfg_vip", static_cast<int64_t>(User::getInstance().vip));
    // Without a VIP row, or without its buyfood value, the limit is 0, so even a count of 0
    // purchases ends in the notice below.
    const int64_t limit = vip ? vip->number("buyfood").value_or(0) : 0;
    if (times >= limit) {
        alert(ZUVOGetLanguage("ID8069"), ZUVOFormatText(ZUVOGetLanguage("ID8163"), {static_cast<long long>(times)}),
              nullptr);
        return;
    }
    // The price of this purchase, from the count before it.
    const int price = ZUVOGetFoodPirce();
    const std::string text = ZUVOFormatText(
        ZUVOGetLanguage("ID8164"), {colour(ZUVO_FontColoer), price, colour(ZUVO_FontRed), colour(ZUVO_FontColoer),
                                    static_cast<long long>(limit - times), static_cast<long long>(limit)});
    // The price is captured by value, so the diamonds taken in the reply equal the amount shown in
    // this dialog even if the count changes while it is open.
    alert(
        ZUVOGetLanguage("ID8069"), text,
        [price, food, bought = std::move(bought)] {
            ZUVOCall("buysoucai").send([price, food, bought](const ServerResponse&) {
                ZUVOItemSpend(ZUVOItemId::Diamond, price);
                // The count is read again here, not taken from the times above, so changes made
                // while the call was under way are kept.
                setNumber("foodcnt", number("foodcnt") + food);
                setNumber("buyfoodtimes", number("buyfoodtimes") + 1);
                prompt(ZUVOFormatText("%s%s*%d", {ZUVOGetLanguage("ID2054"), ZUVOGetLanguage("ID8126"),
                                                  static_cast<long long>(food)}));
                if (bought)
                    bought();
            });
        },
        true);
}

void switchIdle(engine::Node* owner, int guide, std::function<void()> shown)
{
    // Any value but 0 counts as on and switches to 0. The new state is fixed before sending, so
    // the request and the record get the same value.
    const int64_t next = number("isguaji") == 0 ? 1 : 0;
    ZUVOCall("setGuaJi", "[" + std::to_string(next) + "]").send(owner, [next, guide, shown](const ServerResponse&) {
        setNumber("isguaji", next);
        if (shown)
            shown();
        prompt(ZUVOGetLanguage(next == 0 ? "ID8158" : "ID8157"));
        auto& g = ZUVOService<GuideService>();
        if (!g.checkIsOpenMainGuide(guide))
            return;
        // The touch target is set before the step moves on, and is left as it was when there is no
        // bottom bar; the guide still advances then.
        if (auto bar = ZUVOBottomLayer())
            g.setTouchTarget(bar->homeButton().get());
        g.moveNextStep();
        ZUVOService<BattlePanelService>().guideFightRequest();
    });
}

void showIdleState(ui::Button& button, int fireTag)
{
    constexpr int kMarkActionTag = 7;
    const bool on = number("isguaji") != 0;
    const char* picture = on ? "btn_gua_02.png" : "btn_gua_01.png";
    button.loadTextures(picture, picture, picture);
    if (auto fire = button.getChildByTag(fireTag))
        fire->setVisible(on);
    for (int k = 1; k <= 3; ++k) {
        auto mark = button.getChildByTag(k);
        if (!mark)
            continue;
        // Stopping the old blink first keeps repeated calls from stacking several on one mark. The
        // visibility is then set outright, since a blink may have been stopped in its hidden
        // phase.
        mark->stopActionByTag(kMarkActionTag);
        mark->setVisible(!on);
        if (on)
            continue;
        // Each mark is out for k/6 s, then shown for the rest of the cycle.
        auto blink = engine::RepeatForever::create(engine::Sequence::create(
            {engine::Hide::create(), engine::DelayTime::create(k / 6.f), engine::Show::create(),
             engine::DelayTime::create(1 + (3 - k) / 6.f)}));
        // The tag goes on the repeating action itself, the one that the next call has to find and
        // stop.
        blink->setTag(kMarkActionTag);
        mark->runAction(blink);
    }
}

} // namespace camp
