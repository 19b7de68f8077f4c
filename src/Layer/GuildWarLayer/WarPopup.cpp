/*
 * Ties a popup's callbacks to its lifetime and turns reply data into what the rows show. Listeners
 * and the lock's clock hold the popup weakly, so neither keeps it alive, and the repeating tick
 * runs until onExit() unschedules it. The helpers for slots, lists and texts are static and use no
 * popup state.
 */
#include "Layer/GuildWarLayer/WarPopup.h"

#include "Layer/Shared/SociatyKit.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVORewards.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "ui/Find.h"
#include "ui/Widget.h"

void WarPopup::onExit()
{
    unschedule("lock");
    engine::Layer::onExit();
}

void WarPopup::listen(const char* event, std::function<void()> handler)
{
    auto weak = weakSelf<WarPopup>();
    engine::Director::instance().eventDispatcher().addCustomListener(
        event,
        [weak, handler = std::move(handler)](engine::EventCustom&) {
            // The locked pointer lasts for the whole call, so a handler that closes the popup does
            // not destroy it while still running.
            if (auto self = weak.lock())
                handler();
        },
        this);
}

void WarPopup::startLock(bool tickNow)
{
    lock_.start(User::getInstance().ts);
    if (tickNow)
        lock_.tick();
    auto weak = weakSelf<WarPopup>();
    schedule(
        [weak](float) {
            if (auto self = weak.lock())
                self->lock_.tick();
        },
        1, "lock");
}

double WarPopup::showGeneral(const std::shared_ptr<ui::Widget>& row, int n, const nlohmann::json& general)
{
    auto slot = ui::findByName<ui::Widget>(row, "ButtonImage" + std::to_string(n));
    if (!slot || !general.is_object())
        return 0;
    // Only the last three digits choose the picture: 12034 % 1000 gives 34.
    const int64_t pic = ZUVORecordWhole<int64_t>(general, "picindex", Whole::Truncate);
    // A general cfg_partner lacks keeps the empty slot but counts its power.
    if (ZUVOGetHeadPicStrByIndexOrId(pic % 1000))
        ZUVOCreateProp(slot.get(), nullptr, pic % 1000, 0.8f);
    return ZUVORecordNumber(general, "pzhanli");
}

nlohmann::json WarPopup::listOf(const ServerResponse& r)
{
    const Reply list = r[2][2];
    // A keyed object passes as well as an array, so callers cannot count on positions.
    if (!list.isArray() && !list.isObject())
        throw engine::GameError(list.path() + " is no list");
    return list.json();
}

std::string WarPopup::powerText(double power)
{
    // The fraction is cut off, not rounded: 1234.9 shows as 1234.
    return "战力：" + std::to_string(wholeNumber<int64_t>(power, Whole::Truncate));
}

std::string WarPopup::roadName(int road) { return sociaty::lang(("ID1500" + std::to_string(road)).c_str()); }
