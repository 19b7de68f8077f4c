/*
 * Draws the guild boss from the shared records ZUVO_Club_Total and ZUVO_Club_Person and sends the
 * requests that open and encourage it. At creation those records decide between the running view
 * with its clock and the closed view, which fetches them again. Once the clock runs, a tick each
 * second redraws time and HP, and asks for the records once more when the boss's time comes.
 * Opening the boss replaces the guild record and then starts the clock; encouraging raises the
 * person's buff. The draw methods keep no copy, so a record has to be stored before they are
 * called.
 */
#include "Layer/GuildWarLayer/SociatyBoss1.h"

#include <algorithm>
#include <cstdio>

#include "Layer/RootLayer.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/Shared/SociatyRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"

using engine::Ptr;
using nlohmann::json;
using sociaty::field;
using sociaty::lang;

Ptr<SociatyBoss1> SociatyBoss1::create()
{
    auto popup = std::make_shared<SociatyBoss1>();
    popup->setName("SociatyBoss1");
    auto layout = ui::loadLayout("SociatyBoss1.json");
    popup->addChild(layout);
    popup->panel_ = ui::requireByName<engine::Node>(layout, "Panel_1");
    std::weak_ptr<SociatyBoss1> weak = popup;
    auto& panel = popup->panel_;
    if (auto close = ui::findByName<ui::Widget>(panel, "Button_5")) {
        close->setTouchEnabled(true);
        zuvo_ui::onRelease(close, [weak] {
            if (auto s = weak.lock())
                s->removeFromParent();
        }, {.feedback = false});
    }
    auto openButton = ui::findByName<ui::Widget>(panel, "Button_19");
    auto encourage = ui::findByName<ui::Widget>(panel, "Button_19_0");
    ZUVOButtonAddText(lang("ID8102"), openButton.get());
    ZUVOButtonAddText(lang("ID8103"), encourage.get());
    zuvo_ui::onRelease(openButton, [weak] {
        if (auto s = weak.lock())
            s->requestOpen();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(encourage, [weak] {
        if (auto s = weak.lock())
            s->requestEncourage();
    }, {.sound = ZUVO_Sound::faceclose});
    // The boss counts as up only with both time and HP left; at 0 of either the open button is
    // shown.
    if (field(ZUVO_Club_Total, "bossleft") > 0 && field(ZUVO_Club_Total, "bosstemphp") > 0) {
        popup->showUp(true);
        popup->drawTime();
        popup->drawHp();
        popup->modificationPanel();
    } else {
        popup->showUp(false);
        // The records anew, then drawn as they stand.
        ZUVOCall("getMyClub").on(ZUVORequest::Channel::Sociaty).noOverlay().anyPayload().onFailure(
            [weak](const ServerResponse&, const std::string& text) {
                ZUVOPromptBox(text);
                if (auto s = weak.lock()) {
                    s->drawTime();
                    s->drawHp();
                }
            }).send(popup.get(), [weak](const ServerResponse& r) {
            if (sociaty::myClub(r[2]) == sociaty::MyClub::Member)
                sociaty::storeClub(r[2]);
            if (auto s = weak.lock()) {
                s->drawTime();
                s->drawHp();
            }
        });
    }
    return popup;
}

void SociatyBoss1::onExit()
{
    unschedule("clock");
    engine::Layer::onExit();
}

void SociatyBoss1::showUp(bool up)
{
    // The two buttons exclude each other: opening while the boss is down, encouraging while it is
    // up.
    up_ = up;
    if (auto b = ui::findByName(panel_, "Button_19"))
        b->setVisible(!up);
    if (auto b = ui::findByName(panel_, "Button_19_0"))
        b->setVisible(up);
    if (auto t = ui::findByName(panel_, "Panel_21"))
        t->setVisible(up);
}

void SociatyBoss1::drawTime()
{
    // A negative value leaves the label untouched. 3725 seconds give 01 : 02 : 05.
    const int64_t left = field(ZUVO_Club_Total, "bossleft");
    if (left < 0)
        return;
    char text[48];
    std::snprintf(text, sizeof text, "%02d : %02d : %02d", static_cast<int>(left / 3600), static_cast<int>(left / 60 % 60),
                  static_cast<int>(left % 60));
    sociaty::setLabel(panel_, "Label_27", text);
}

void SociatyBoss1::drawHp()
{
    const int64_t full = field(ZUVO_Club_Total, "bosshp");
    // A boss without full HP shows an empty bar rather than a division by zero.
    const float percent = full > 0 ? static_cast<float>(field(ZUVO_Club_Total, "bosstemphp")) / static_cast<float>(full) * 100 : 0;
    // 300 of 1200 HP is 25 percent; the clamp keeps the bar in range if the HP is below 0 or above
    // full.
    if (auto bar = ui::findByName<ui::LoadingBar>(panel_, "ProgressBar_15"))
        bar->setPercent(std::clamp(percent, 0.0f, 100.0f));
}

void SociatyBoss1::drawBonus()
{
    // buff counts encouragements, so 3 shows as +60%.
    sociaty::setLabel(panel_, "Label_20", "+" + std::to_string(ZUVOMulCounts(field(ZUVO_Club_Person, "buff"), kEncouragePercent)) + "%");
}

void SociatyBoss1::modificationPanel()
{
    // The first tick runs at once, otherwise the panel would show old values for the clock's first
    // second.
    tick();
    drawHp();
    auto weak = weakSelf<SociatyBoss1>();
    schedule([weak](float) {
        if (auto s = weak.lock())
            s->tick();
    }, 1.0f, "clock");
    drawBonus();
}

void SociatyBoss1::tick()
{
    // Only a negative time stops the clock; at 0 it still runs, so 00 : 00 : 00 gets drawn.
    if (field(ZUVO_Club_Total, "bossleft") < 0) {
        unschedule("clock");
        return;
    }
    drawTime();
    // Once the player's time has reached the boss's: a reload, also when a
    // second passed over it between two ticks.
    if (!reloaded_ && field(ZUVO_Club_Person, "nowts") >= field(ZUVO_Club_Total, "bossts") && field(ZUVO_Club_Total, "bossts") > 0) {
        // Set before the request so that later ticks don't send it again; requestOpen clears it
        // for the next boss.
        reloaded_ = true;
        requestServerData();
    }
    drawHp();
}

void SociatyBoss1::requestServerData()
{
    ZUVOCall("getMyClub").on(ZUVORequest::Channel::Sociaty).noOverlay().anyPayload().send(this, [this](const ServerResponse& r) {
        if (sociaty::myClub(r[2]) == sociaty::MyClub::Member)
            sociaty::storeClub(r[2]);
        drawHp();
    });
}

void SociatyBoss1::requestOpen()
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    // Both values are read before the dialog and captured, so the charge equals the price shown
    // even if the records change meanwhile.
    const int64_t free = field(ZUVO_Club_Total, "freeboss");
    const int64_t bought = field(ZUVO_Club_Total, "buyboss");
    AlertParams params;
    params.titleImage = "提示";
    params.describe = free > 0 ? lang("ID2135") + std::to_string(free) + lang("ID2011")
                               : lang("ID2136") + std::to_string(sociaty::bossOpenCost(bought)) + lang("ID2016");
    auto weak = weakSelf<SociatyBoss1>();
    params.rightButtonCallBack = [weak, free, bought] {
        auto s = weak.lock();
        if (!s)
            return;
        const json param = json::array({field(ZUVO_Club_Total, "cid")});
        ZUVOCall("openBoss", param.dump()).send(s.get(), [s = s.get(), free, bought](const ServerResponse& r) {
            const Reply total = r[2][2];
            (void)total["cid"].asInt();
            // Diamonds are taken off the display only when no free opening was left, and only
            // after the server's reply.
            if (free <= 0)
                if (auto top = ZUVOTopLayer())
                    top->setDiamondNum(-sociaty::bossOpenCost(bought));
            // The new record goes in first because modificationPanel draws from it at once, and
            // reloaded_ is cleared before its first tick so that this boss gets its own reload.
            ZUVO_Club_Total = total.json();
            s->reloaded_ = false;
            s->modificationPanel();
            s->showUp(true);
        });
    };
    root->addAlterView(params, false);
}

void SociatyBoss1::requestEncourage()
{
    ZUVOCall("encourageAtk").send(this, [this](const ServerResponse&) {
        // The buff is raised locally, without a new fetch, and stored as text: 2 becomes "3" and
        // the bonus reads +60%.
        if (ZUVO_Club_Person.is_object())
            ZUVO_Club_Person["buff"] = std::to_string(ZUVOAddCounts(field(ZUVO_Club_Person, "buff"), 1));
        if (auto top = ZUVOTopLayer())
            top->setDiamondNum(-kEncourageCost);
        drawBonus();
    });
}
