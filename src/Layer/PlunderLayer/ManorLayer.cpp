/*
 * Shows up to eight buildings as cloned panels and lets the player upgrade them or pay to finish
 * sooner. onEnter() builds the panels once, setLayer() paints them and starts a one-second clock,
 * and tick() counts the running upgrades down. All of it works on the shared User record, whose
 * time fields must hold seconds left, not end times, before anything is painted or counted. Each
 * server reply replaces that record through takeRecord(), which converts the times again, and then
 * repaints. The per-building arrays are filled by setlayface() and read later by tick() and
 * upgrade(), so painting has to come first.
 */
#include "Layer/PlunderLayer/ManorLayer.h"

#include <algorithm>
#include <cmath>

#include "Configures/DesignRow.h"
#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/PlunderLayer/ManorRules.h"
#include "Layer/Shared/PanelParts.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;

namespace {

constexpr const char* kClockKey = "olderManorClock";
// Slot 0 is a filler in these tables, so a building type from 1 to 8 indexes them directly: type 5
// reads "ricelv" and "ricetime".
constexpr const char* kLevelFields[9] = {"", "citylv", "forgelv", "shoplv", "foodlv",
                                         "ricelv", "vegetablelv", "meatlv", "winelv"};
constexpr const char* kTimeFields[9] = {"", "citytime", "forgetime", "shoptime", "foodtime",
                                        "ricetime", "vegetabletime", "meattime", "winetime"};
constexpr int kFunctions[5] = {0, ZUVO_OpenIndex::ZhuUpLv, ZUVO_OpenIndex::TieUpLv, ZUVO_OpenIndex::ShiUpLv,
                               ZUVO_OpenIndex::LiangUpLv};
// Only types 6 to 8 have a lock text of their own; the earlier ones are unlocked by other means.
constexpr const char* kFarmLocks[9] = {"", "", "", "", "", "", "ID8173", "ID8174", "ID8175"};

std::string lang(const char* id) { return ZUVOGetLanguage(id); }
json& record() { return User::getInstance().Manordata; }
int64_t field(const char* name) { return manor::number(record(), name); }
// The stored level is clamped to 0..kMaxLevel, so a missing or odd value cannot lead to a strange
// table key.
int level(int type) { return static_cast<int>(std::clamp<int64_t>(field(kLevelFields[type]), 0, ManorLayer::kMaxLevel)); }

// The key is type * 100 + level, so building 2 at level 5 is row 205. Level 0 has no row and gives
// null, which manor::rowNumber() reads as zeros.
const configures::DesignRow* rowOf(int type, int lv)
{
    return lv >= 1 ? configures::designRow("cfg_lingdi", int64_t{type} * 100 + lv) : nullptr;
}

template <class T = ui::Widget>
Ptr<T> part(const Ptr<engine::Node>& root, const std::string& name)
{
    return ui::requireByName<T>(root, name);
}

Ptr<ui::Text> text(const Ptr<engine::Node>& panel, int n)
{
    return part<ui::Text>(panel, "text" + std::to_string(n));
}

engine::Color4B rgba(engine::Color3B c) { return {c.r, c.g, c.b, 255}; }

// With no main screen to ask, the function counts as open.
bool functionOpen(int fid)
{
    auto screen = ZUVOMainScreen();
    return !screen || screen->isOpenfunction(fid, true);
}

} // namespace

Ptr<ManorLayer> ManorLayer::create()
{
    auto layer = std::make_shared<ManorLayer>();
    layer->setContentSize({640, 1136});
    camp::onAppDiffTime(layer, &ManorLayer::onDiffTime);
    return layer;
}

// Started hours are charged in full: 3600 seconds cost 40, 3601 cost 80. Zero or negative time
// still costs one hour, 40.
int64_t ManorLayer::speedUpPrice(int64_t secondsLeft)
{
    const int64_t hours = secondsLeft > 0 ? (secondsLeft + 3599) / 3600 : 0;
    return kSpeedUpPerHour * std::max<int64_t>(1, hours);
}

// The type must be 1 to 8, since it indexes the field names below. At level 0 there is no level
// row and the values are 0.
std::string ManorLayer::description(int type, int lv)
{
    const auto* texts = configures::designRow("cfg_ldxs", int64_t{type});
    if (!texts)
        return "";
    const auto* row = rowOf(type, lv);
    auto value = [&](const char* name) { return static_cast<long long>(manor::rowNumber(row, name)); };
    const char* first[9] = {"", "lvmax", "dzxh", "scgmxh", "hccl", "lcmax", "lcmax", "lcmax", "lcmax"};
    // Building 1 shows one more than its table value, so at level 0 its text says 1.
    long long v1 = value(first[type]);
    if (type == 1)
        v1 += 1;
    std::string out = ZUVOFormatText(texts->text("des1").value_or(""), {v1});
    // A second line is added only when "des2" is present and neither empty nor "0".
    const std::string des2 = texts->text("des2").value_or("0");
    if (!des2.empty() && des2 != "0")
        out += "\n" + ZUVOFormatText(des2, {value(type == 2 ? "rlz" : "lcmax")});
    return out;
}

void ManorLayer::onEnter()
{
    ContentLayer::onEnter();
    // The layout is built once. Running the rest again would add a second set of panels and
    // subtract the server time from values that are already seconds left.
    if (layout_)
        return;
    layout_ = ui::loadLayout("ManorUI.json");
    addChild(layout_);
    auto main = part(layout_, "Main_Panel");
    auto tmpl = part(main, "icon_lay");
    auto scroll = part<ui::ScrollView>(main, "Scroll_View");
    int count = 0;
    // Counts buildings from 1 upwards by their level 1 row (101, 201 and so on) in either table
    // and stops at the first number found in neither.
    while (configures::designRow("cfg_lingdi", int64_t{count + 1} * 100 + 1) ||
           configures::designRow("cfg_farm", int64_t{count + 1} * 100 + 1))
        ++count;
    // The field tables and per-building arrays end at type 8, so more panels would index past
    // them.
    count = std::min(count, 8);
    const float h = tmpl->getContentSize().height;
    scroll->setInnerContainerSize({scroll->getContentSize().width, h * count + 30});
    for (int t = 1; t <= count; ++t) {
        auto panel = tmpl->clone();
        panel->setVisible(true);
        panel->setTag(t);
        part<ui::ImageView>(panel, "icon_img")->loadTexture("bg_lingdi_0" + std::to_string(t) + ".jpg");
        // Positions grow upwards, so type 1 gets the highest one: with eight panels it sits at 7 *
        // h + 60 and type 8 at 60.
        panel->setPosition({7, h * static_cast<float>(count - t) + 60});
        scroll->addChild(panel);
        Manortable.push_back(panel);
        // The type and the method are captured by value, so one helper serves every button. Press
        // feedback is asked for only when the widget really is a Button.
        auto wire = [this, t](const Ptr<ui::Widget>& button, void (ManorLayer::*action)(int)) {
            zuvo_ui::onRelease(button, *this, [t, action](ManorLayer& self) { (self.*action)(t); },
                               {.feedback = std::dynamic_pointer_cast<ui::Button>(button) != nullptr,
                                .sound = ZUVO_Sound::faceclose});
        };
        for (int sub = 1; sub <= 3; ++sub) {
            auto box = part(panel, "Panel_type" + std::to_string(sub));
            wire(part(box, "Button_UpLv"), &ManorLayer::upgrade);
            if (sub == 1)
                wire(part(box, "Button_speed"), &ManorLayer::speedUp);
        }
    }
    scroll->jumpToTop();
    // The server sends end times; the clock works with seconds left. Zero means no upgrade is
    // running and must stay zero.
    json& r = record();
    if (r.is_object()) {
        const int64_t now = field("nowts");
        for (int t = 1; t <= 8; ++t)
            if (const int64_t end = field(kTimeFields[t]); end != 0)
                r[kTimeFields[t]] = ZUVOSubCounts(end, now);
    }
}

void ManorLayer::onExit()
{
    // The flag is cleared together with the timer; otherwise initface() would believe the clock
    // still runs and never start it again.
    unschedule(kClockKey);
    clockRunning_ = false;
    ContentLayer::onExit();
}

void ManorLayer::setLayer()
{
    ContentLayer::setLayer();
    initface();
    setBtnState();
}

// Types count from 1 and the vector from 0; a type without a panel gives null.
Ptr<ui::Widget> ManorLayer::panel(int type) const
{
    return type >= 1 && type <= buildingCount() ? Manortable[type - 1] : nullptr;
}

void ManorLayer::initface()
{
    // setlayface() raises istime when it meets a running upgrade, so it is lowered before the pass
    // and tested after it. clockRunning_ keeps repeated calls from scheduling the clock twice.
    istime = false;
    for (int t = 1; t <= buildingCount(); ++t)
        setlayface(t);
    if (istime && !clockRunning_) {
        clockRunning_ = true;
        schedule([this](float) { tick(); }, 1.f, kClockKey);
    }
}

void ManorLayer::setlayface(int t)
{
    const json& r = record();
    if (!r.is_object() || r.empty())
        return;
    auto panel = Manortable[t - 1];
    const int lv = level(t);
    const auto* next = rowOf(t, lv + 1);
    part<ui::Text>(panel, "text_lv")->setString("Lv" + std::to_string(lv));
    // The three boxes share one place in the panel. All are hidden first, then box 1 is shown for
    // a running upgrade or box 3 for an idle building.
    Ptr<ui::Widget> box[4];
    for (int sub = 1; sub <= 3; ++sub) {
        box[sub] = part(panel, "Panel_type" + std::to_string(sub));
        box[sub]->setVisible(false);
    }
    auto state = part<ui::ImageView>(panel, "Image_state");
    auto bar = part<ui::LoadingBar>(panel, "jindutiao");
    // Reset on each paint, so a player level refusal does not outlive the level that caused it.
    refusal_[t] = 0;
    const int64_t left = field(kTimeFields[t]);
    if (left != 0) {
        istime = true;
        state->setVisible(true);
        box[1]->setVisible(true);
        text(box[1], 1)->setString(description(t, lv));
        auto time = text(box[1], 2);
        time->setTextColor(rgba(ZUVO_ColoerGreen));
        time->setString(lang("ID3248") + ZUVOReturnTimeStr(std::max<int64_t>(left, 0), true));
        // The length comes from the row of the level being built. At least 1 is kept because the
        // bar and tick() divide by it.
        duration_[t] = next ? std::max<int64_t>(1, manor::rowNumber(next, "cdtime")) : 1;
        auto speed = part<ui::Button>(box[1], "Button_speed");
        ZUVOButtonAddText(lang("ID3245"), speed.get());
        auto up = part<ui::Button>(box[1], "Button_UpLv");
        up->setTouchEnabled(false);
        ZUVOButtonAddText(lang("ID3247"), up.get());
        // With 300 of 1200 seconds left the bar stands at 75. The clamp covers a remainder below
        // zero or above the table's length.
        bar->setPercent(static_cast<float>(std::clamp<int64_t>(100 - left * 100 / duration_[t], 0, 100)));
        return;
    }
    auto idle = box[3];
    idle->setVisible(true);
    state->setVisible(false);
    bar->setPercent(0);
    text(idle, 1)->setString(description(t, lv));
    const int64_t coin = manor::rowNumber(next, "coin");
    // A row with a coin price is paid in coins (currency 0); otherwise the diamond price is used
    // (currency 1). upgrade() takes both from here.
    price_[t] = coin != 0 ? coin : manor::rowNumber(next, "diamond");
    currency_[t] = coin != 0 ? 0 : 1;
    auto icon = part<ui::ImageView>(idle, "Image_icon");
    icon->loadTexture(coin != 0 ? "icon_tongqian_BIG.png" : "icon_yuanbao_BIG.png");
    icon->setVisible(true);
    text(idle, 2)->setString(lang("ID3250"));
    text(idle, 3)->setString(std::to_string(price_[t]));
    text(idle, 2)->setVisible(true);
    text(idle, 3)->setVisible(true);
    auto four = text(idle, 4);
    four->setVisible(false);
    // Buildings 2 to 4 show the level that building 1 must have, the one they are about to reach:
    // at level 3 the line ends in 4. A locked farm of type 6 to 8 shows its lock text in place of
    // the price.
    if (t >= 2 && t <= 4) {
        four->setVisible(true);
        four->setString(lang("ID3277") + std::to_string(lv + 1));
    } else if (t >= 6 && lv == 0) {
        four->setVisible(true);
        four->setString(lang(kFarmLocks[t]));
        text(idle, 2)->setVisible(false);
        text(idle, 3)->setVisible(false);
        icon->setVisible(false);
    }
    const int64_t needLv = manor::rowNumber(next, "needlv");
    // Comes after the texts above because a missing player level takes over the fourth line.
    if (next && needLv > User::getInstance().ulv) {
        four->setVisible(true);
        four->setString(lang("ID100477") + ":" + std::to_string(needLv));
    }
    auto up = part<ui::Button>(idle, "Button_UpLv");
    up->setTouchEnabled(true);
    ZUVOButtonAddText(lang("ID3246"), up.get());
    // Dark only changes the button's pictures, and the button stays touchable. What stops
    // upgrade() on the spot is refusal_, set just below for the player level.
    bool dark = false;
    // Buildings 2 to 4 may not outgrow building 1. From type 6 on, the building before must have
    // reached level 3: building 7 stays dark while building 6 is at level 2.
    if (t >= 2 && t <= 4)
        dark = lv + 1 > level(1);
    else if (t >= 6)
        dark = level(t - 1) < 3;
    if (next && needLv > User::getInstance().ulv) {
        refusal_[t] = needLv;
        dark = true;
    }
    if (t != 1 && t != 5) {
        if (dark)
            up->loadTextures("btn_diamond_an.png", "btn_diamond_an.png", "btn_diamond_an.png");
        else
            up->loadTextures("btn_diamond_01.png", "btn_diamond_02.png", "btn_diamond_01.png");
    }
    // Must stay last, as it overrides the hidden state picture and the empty bar set above for an
    // idle building.
    if (lv >= kMaxLevel) {
        up->setVisible(false);
        state->setVisible(true);
        state->loadTexture("text_dadaomanji.png");
        bar->setPercent(100);
    }
}

// Types 1 to 4 depend on a game function being open, the rest on having at least level 1. Type 5
// refuses without a prompt.
bool ManorLayer::open(int t, bool prompting) const
{
    if (t >= 1 && t <= 4) {
        const bool unlocked = functionOpen(kFunctions[t]);
        if (!unlocked && prompting)
            camp::prompt(ZUVOOpenTips(kFunctions[t]));
        return unlocked;
    }
    if (t == 5)
        return level(5) > 0;
    if (level(t) > 0)
        return true;
    if (prompting)
        camp::prompt(lang(kFarmLocks[t]));
    return false;
}

// Recolours the fourth line of box 3 and may replace its text, so it has to run after
// setlayface(), which writes that line anew.
void ManorLayer::needText(int t)
{
    auto four = text(part(Manortable[t - 1], "Panel_type3"), 4);
    const int lv = level(t);
    const bool unlocked = t <= 4 ? functionOpen(kFunctions[t]) : lv != 0;
    if (!unlocked) {
        four->setTextColor(rgba(ZUVO_ColoeRRed));
        four->setString(t <= 4 ? ZUVOOpenTips(kFunctions[t])
                               : (t == 5 ? ZUVOOpenTips(ZUVO_OpenIndex::ZhanCamp) : lang(kFarmLocks[t])));
        return;
    }
    const int64_t needLv = manor::rowNumber(rowOf(t, lv + 1), "needlv");
    if (needLv > User::getInstance().ulv) {
        four->setTextColor(rgba(ZUVO_FontRed));
        four->setString(lang("ID100477") + ":" + std::to_string(needLv));
        four->setVisible(true);
    } else if (level(1) < lv + 1) {
        four->setTextColor(rgba(ZUVO_FontRed));
    } else {
        four->setTextColor(rgba(ZUVO_FontColoer));
    }
}

void ManorLayer::setBtnState()
{
    for (int t = 1; t <= buildingCount(); ++t)
        setlayface(t);
    // needText() has no record check of its own, so an absent or empty record is kept out here.
    if (record().is_object() && !record().empty())
        for (int t = 1; t <= buildingCount(); ++t)
            needText(t);
    ZUVOisBtnNew(ZUVO_MainFunction::Manor, true);
}

void ManorLayer::tick()
{
    json& r = record();
    if (!r.is_object())
        return;
    for (int t = 1; t <= buildingCount(); ++t) {
        const int64_t left = field(kTimeFields[t]);
        if (left == 0)
            continue;
        const int64_t rest = ZUVOSubCounts(left, 1);
        r[kTimeFields[t]] = rest;
        const int64_t duration = std::max<int64_t>(1, duration_[t]);
        // Rounded down, so the bar cannot reach 100 while time remains: 1 second left of 1200
        // gives 99.
        const double progress = std::floor((1.0 - static_cast<double>(rest) / static_cast<double>(duration)) * 100);
        // When the time is up the server is asked for the new level, and the panels are repainted
        // at once from the current record. The loop goes on so that the other buildings still lose
        // their second.
        if (rest <= 0 || progress >= 100) {
            RefreshManor();
            setBtnState();
            continue;
        }
        auto box = part(Manortable[t - 1], "Panel_type1");
        text(box, 2)->setString(lang("ID3248") + ZUVOReturnTimeStr(rest, true));
        part<ui::LoadingBar>(Manortable[t - 1], "jindutiao")->setPercent(static_cast<float>(progress));
    }
}

// Takes time that passed without ticks off every running upgrade at once. Idle buildings stay at
// 0, since any other value would make them look busy. Nothing is repainted here; the next tick()
// shows the result.
void ManorLayer::onDiffTime(int64_t seconds)
{
    json& r = record();
    if (!r.is_object() || seconds <= 0)
        return;
    for (int t = 1; t <= 8; ++t)
        if (const int64_t left = field(kTimeFields[t]); left != 0)
            r[kTimeFields[t]] = ZUVOSubCounts(left, seconds);
}

// The record is element 2 of the payload. Its end times become seconds left right away, against
// the server time in the same record: end 5000 at time 4400 gives 600.
void ManorLayer::takeRecord(const Reply& payload)
{
    const Reply next = payload[2];
    (void)next["nowts"].asNumber();
    record() = next.json();
    const int64_t now = field("nowts");
    for (int t = 1; t <= 8; ++t)
        if (const int64_t end = field(kTimeFields[t]); end != 0)
            record()[kTimeFields[t]] = ZUVOSubCounts(end, now);
}

void ManorLayer::RefreshManor()
{
    ZUVOCall("getlingdi").send(this, [this](const ServerResponse& reply) {
        takeRecord(reply[2]);
        initface();
        // Sent after the record is replaced, so listeners that read it find the new values.
        ZUVODispatchEvent("unlockTuntianData");
        m_jia = 0;
    });
}

void ManorLayer::upgrade(int t)
{
    if (refusal_[t] != 0) {
        camp::prompt(lang("ID100477") + std::to_string(refusal_[t]));
        return;
    }
    if (!open(t, true))
        return;
    // Price and currency are noted before sending because the reply works from them, and a repaint
    // may change price_ in the meantime.
    m_jia = price_[t];
    m_type = currency_[t];
    ZUVOCall("uplingdi", json::array({t}).dump()).send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const json coins = payload[3].json();
        (void)serverWhole(coins, Whole::Truncate, payload[3].path());
        takeRecord(payload);
        ZUVOsetUserCoin(coins);
        // Coins are set to the balance the server sent, but diamonds are lowered on the top bar by
        // the price noted at the press.
        if (m_type == 1)
            if (auto screen = ZUVOMainScreen(); screen && screen->topLayer())
                screen->topLayer()->setDiamondNum(-m_jia);
        initface();
        m_jia = 0;
    });
}

// The price is fixed when the question opens, and nothing is sent until the player confirms with
// the right button.
void ManorLayer::speedUp(int t)
{
    m_jia = speedUpPrice(field(kTimeFields[t]));
    m_type = 1;
    // The alert can outlive this layer, so it holds only a weak reference and does nothing once
    // the layer is gone. The request's own handler then holds the layer until the reply.
    auto weak = weakSelf<ManorLayer>();
    AlertParams p;
    p.titleString = "游戏提示";
    p.describe = ZUVOFormatText(lang("ID3212"), {static_cast<long long>(m_jia)});
    p.useRichText = false;
    p.rightButtonCallBack = [weak, t] {
        auto self = weak.lock();
        if (!self)
            return;
        ZUVOCall("clearuptime", json::array({t}).dump()).send(self.get(), [self](const ServerResponse& reply) {
            self->takeRecord(reply[2]);
            if (auto screen = ZUVOMainScreen(); screen && screen->topLayer())
                screen->topLayer()->setDiamondNum(-self->m_jia);
            ZUVODispatchEvent("unlockTuntianData");
            self->setBtnState();
            self->m_jia = 0;
            // setBtnState() repaints but does not start the clock; initface() does so if another
            // upgrade is still running.
            self->initface();
        });
    };
    if (auto root = ZUVORootLayer())
        root->addAlterView(p, false);
}
