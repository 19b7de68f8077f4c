// The world-boss screen, content layer 24, built from "WorldBossBigUI.json".
// Outside hours 12 and 19 of server time (UTC+8) it shows the waiting panel
// counting down to the next opening; during them it polls getWorldBossInfo
// every 5 s and draws the five bosses' health, the best three damages, the
// player's own damage and place, and the revive wait. Tapping the current
// boss queues a world-boss fight (type 7) in the battle panel. Both clocks
// are global scheduler entries that the state switches and unInit cancel.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "Layer/MainLayer/ContentLayer.h"

class ServerResponse;
namespace ui {
class Widget;
}

class WorldBossExLayer : public ContentLayer {
public:
    static constexpr int kContentId = 24;
    static constexpr int kChildTag = 1000;
    static constexpr int kRefreshTag = 24001; // the revive countdown's action

    static engine::Ptr<WorldBossExLayer> create();
    ~WorldBossExLayer() override;

    bool isInit() override { return isReadyInit; }
    void setLayer() override;
    void unInit() override;

    // Redraws the ranking, the own line and the revive wait from worldBossData.
    void refreshPaihang();
    // The badges of both rewards buttons follow worldBossGiftHave.
    void giftNewIcon();
    // Sends joinWorldBoss for the boss; nothing calls it, fights go through the battle panel.
    void joinWorldBoss(int64_t bossId);

    // The waiting panel shows, the ranking panel hides, the polling is off.
    bool waiting() const { return waiting_; }
    bool polling() const { return schedulerTimeBlood != 0; }
    bool counting() const { return schedulerTime != 0; }
    bool reviveShown() const { return isTimeShow; }
    int64_t reviveEndsAt() const { return leftTime; }
    int currentBoss() const { return currentKill; }
    engine::Ptr<engine::Node> layout() const { return layout_; }
    engine::Ptr<ui::Widget> childPanel() const { return child_; }
    engine::Ptr<ui::Widget> waitPanel() const { return wait_; }

private:
    void enterWaiting();
    void enterOpen();
    void stopCountdown();
    void stopPolling();
    void countdownTick();
    void poll();
    void pollTick();
    void applyPoll(const ServerResponse& reply);
    void refreshListView();
    void setWorldBossCell(int position, const nlohmann::json& boss, const nlohmann::json* old);
    void refreshRevive(bool fromServer);
    void showRevive();
    void onBossTap(int64_t bossId, int stateAsTarget);
    void openRewards();
    void addFirePoint();
    void decorate();
    void drift(const engine::Ptr<ui::Widget>& panel);

    bool isReadyInit = false;
    bool isTimeShow = false;
    bool waiting_ = false;
    int64_t leftTime = 0;
    int currentKill = 1;
    int schedulerTime = 0;
    int schedulerTimeBlood = 0;
    int64_t remaining_ = 0;
    bool pollOut_ = false;
    int diffListener_ = 0;

    engine::Ptr<engine::Node> layout_;
    engine::Ptr<ui::Widget> child_, wait_, rank_, revive_;
};
