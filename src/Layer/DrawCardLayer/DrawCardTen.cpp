/*
 * Runs a draw popup that counts down to a free draw and offers one draw or ten. A clock calls
 * tick, which lowers FreeTime and sets isFree, and pressOne reads that flag to choose a free or
 * paid request. Requests go through send, whose reply handler checks the generals, records them,
 * opens DrawCardAction and closes the popup.
 */
#include "Layer/DrawCardLayer/DrawCardTen.h"

#include "Layer/DrawCardLayer/DrawCardAction.h"
#include "Layer/DrawCardLayer/DrawCardArt.h"
#include "Layer/DrawCardLayer/DrawState.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Layer/MainScreen.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/base/Scheduler.h"
#include "ui/LayoutReader.h"

using nlohmann::json;
using namespace zuvo_ui;

namespace {

// cfg_draw has no row "3" for the one button's paid draw; without one it
// costs what the divine single draw costs.
int64_t onePrice()
{
    // drawPrice falls back to kDivinePrice for every kind but 1, so a missing row still yields a
    // price.
    return tavern::drawPrice(3);
}

} // namespace

engine::Ptr<DrawCardTen> DrawCardTen::create(double freeSeconds)
{
    auto popup = std::make_shared<DrawCardTen>();
    // init runs on the finished shared object because it hands out weak pointers to it.
    popup->init(freeSeconds);
    return popup;
}

DrawCardTen::~DrawCardTen()
{
    // Covers a popup destroyed without its exit callback having run; that callback could not lock
    // its weak pointer by now.
    tavern::art::stopClock(clock_);
}

engine::Ptr<ui::Widget> DrawCardTen::widget(int tag) const { return child(panel_, tag); }

void DrawCardTen::init(double freeSeconds)
{
    setName("DrawCardTen");
    FreeTime = freeSeconds;
    layout_ = ui::loadLayout("DrawCard_Ten.json");
    layout_->setTouchEnabled(true);
    addChild(layout_);
    panel_ = child(layout_, 1);
    auto weak = weakSelf<DrawCardTen>();
    auto wire = [&](int tag, std::function<void(DrawCardTen&)> action) {
        // The handler copies weak and action, since it outlives init. Its locked pointer keeps the
        // popup alive while the close button removes it.
        onRelease(widget(tag), [weak, action] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                action(*self);
        });
    };
    wire(101, [](DrawCardTen& s) { s.removeFromParent(); });
    wire(102, [](DrawCardTen& s) { s.pressOne(); });
    wire(103, [](DrawCardTen& s) { s.pressTen(); });
    clock_ = tavern::art::everySecond(*this, &DrawCardTen::tick);
    // Sets the price and free marks before the first second has passed. It also takes a second
    // off, so create(10) starts at 9.
    tick();
    setOnExitCallback([weak] {
        if (auto self = weak.lock())
            tavern::art::stopClock(self->clock_);
    });
}

void DrawCardTen::tick()
{
    FreeTime -= 1;
    isFree = tavern::runOut(FreeTime) ? 1 : 0;
    // isFree is 0 or 1, so 305 and 306 are never shown together.
    if (auto pay = widget(305))
        pay->setVisible(isFree == 0);
    if (auto free = widget(306))
        free->setVisible(isFree == 1);
}

void DrawCardTen::pressOne()
{
    // The free case comes first, so a due free draw needs no price check.
    if (isFree == 1)
        return send("[3,1]", true, 0);
    if (User::getInstance().ug >= onePrice())
        return send("[3,0]", false, onePrice());
    ZUVOYuanbaoBuzu();
}

void DrawCardTen::pressTen()
{
    if (User::getInstance().ug >= tavern::kDrawTenTimesPrices)
        return send("[3,0]", false, tavern::kDrawTenTimesPrices);
    ZUVOYuanbaoBuzu();
}

void DrawCardTen::send(const std::string& param, bool free, int64_t price)
{
    auto weak = weakSelf<DrawCardTen>();
    ZUVOCall("drawPartner", param).send(this, [weak, free, price](const ServerResponse& reply) {
        const json generals = reply[2][2].list().json();
        if (generals.empty())
            throw engine::GameError("drawPartner: no list of generals");
        // The reveal reads a draw result: each general as a drawn entry.
        json entries = json::array();
        // The whole list is checked before anything is stored, so one bad record leaves the shared
        // lists untouched.
        for (const auto& g : generals) {
            if (!g.is_object())
                throw engine::GameError("drawPartner: a general without its record");
            // The general is wrapped in a one-element array because a "9" entry keeps its record
            // at value[0].
            entries.push_back({{"type", "9"}, {"value", json::array({g})}});
        }
        auto self = weak.lock();
        if (!self)
            return;
        if (!free)
            if (auto top = ZUVOTopLayer())
                top->setDiamondNum(-price);
        for (const auto& g : generals)
            ZUVO_Generals.push_back(g);
        ZUVOClassifyGenerals();
        ZUVODispatchEvent("refreshlistData");
        // The array has the shape decodeDrawResult expects: coins at index 1, here 0, and the
        // entries at index 2.
        if (auto root = ZUVORootLayer())
            root->addChild(DrawCardAction::create(json::array({1, 0, entries}), 3, self->FreeTime), 100);
        self->removeFromParent();
        ZUVODispatchEvent("refreshWujiangListView");
    });
}
