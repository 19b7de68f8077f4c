// The manor, content layer 19, built from "NewManorUI.json": the city,
// granary, mint and forge, each with its level, figures and a level button
// that builds, upgrades or speeds up; the producing three with a collect
// button and its cooldown. The layer lives from the main screen's start to
// log-out and its 1-second clock runs all that time, shown or not: it
// counts the record's relative times, the ready amounts other screens read
// and the home page's manor badge, and reloads the record when an upgrade
// ends.
#pragma once

#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "Layer/MainLayer/ContentLayer.h"

class ServerResponse;
class Reply;
namespace ui {
class Button;
class Widget;
} // namespace ui

class NewManorLayer : public ContentLayer {
public:
    static constexpr int kContentId = 19;
    static constexpr int kHelpIndex = 13;
    static constexpr int kPopupZ = 20;
    // Seconds a reload of a finished upgrade waits after the last answer.
    static constexpr int kReloadPause = 10;

    static engine::Ptr<NewManorLayer> create();

    void onEnter() override;
    void onExit() override;
    void setLayer() override;
    void onShow() override { checkGuide(); }

    void checkGuide();
    // The home page's manor badge goes.
    void setBtnState();
    void initface();
    void setManorface(int type);
    void setUpLv(int type);

    // The requests.
    void facefunc();
    void uplvManor(int type);
    void collect(int type);
    void buyTime(int type);

    // One tick of the clock; the app's time away.
    void settime();
    void onDiffTime(int64_t seconds);

    int64_t collectNumber(int type) const { return type >= 1 && type <= 4 ? collect_number[type] : 0; }
    int64_t cooldown(int type) const { return type >= 1 && type <= 4 ? timeCD[type] : 0; }
    engine::Ptr<ui::Widget> panel(int type) const { return Manor_lay[type - 1]; }
    engine::Ptr<ui::Widget> upgradePopup() const { return uplay; }
    engine::Ptr<ui::Widget> helpButton() const { return help_; }

private:
    void onLevelButton(int type);
    void onUpgradeConfirm(int type);
    void tickPanel(int type);
    void setCollectLook(int type);
    // The record of a granted reply, converted, in place of the old one.
    void takeRecord(const Reply& payload);
    void startClock();

    std::array<int64_t, 5> collect_number{};
    std::array<int64_t, 5> timeCD{};
    int type = 0;
    bool isInitReady = false;
    bool converted_ = false;
    bool clockRunning_ = false;
    bool reloading_ = false;
    int reloadPause_ = 0;
    std::array<engine::Ptr<ui::Widget>, 4> Manor_lay{};
    engine::Ptr<ui::Widget> uplay, help_;
    engine::Ptr<engine::Node> layout_;
};
