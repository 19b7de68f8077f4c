// What the guild-war popups share: custom-event listeners that go with the
// popup, the change lock's one-second clock, general slots filled from
// records, and the rows' ordinal texts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/GuildWarLayer/GuildWarClock.h"
#include "engine/scene/Layer.h"

class ServerResponse;
namespace ui {
class Widget;
}

class WarPopup : public engine::Layer {
public:
    void onExit() override;
    bool changesAllowed() const { return lock_.allowed(); }
    const guildwar::ChangeLock& lock() const { return lock_; }

protected:
    void listen(const char* event, std::function<void()> handler);
    // Starts the lock clock from User.ts; with `tickNow` the first tick
    // runs at once, one second ahead.
    void startLock(bool tickNow);
    // Shows a general (picture index, power) on slot "ButtonImage" + n;
    // returns its power.
    static double showGeneral(const std::shared_ptr<ui::Widget>& row, int n, const nlohmann::json& general);
    // The list at r[2][2] of a granted reply; a reply without one raises
    // the error trap's report.
    static nlohmann::json listOf(const ServerResponse& r);
    // A power sum as the rows show it.
    static std::string powerText(double power);
    // Text of "ID1500" + road, the road's name.
    static std::string roadName(int road);

private:
    guildwar::ChangeLock lock_;
};
