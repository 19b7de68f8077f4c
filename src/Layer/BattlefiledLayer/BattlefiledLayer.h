// The guild-versus-guild field: the event's phase with its countdown, the
// fixed rules, the rewards, the buttons of the phase and, while bouts run,
// the pairings of the current bout. Every rule is the server's. Nothing in
// the running client opens the field.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Layer/BattlefiledLayer/BattlefiledParts.h"
#include "Layer/MainLayer/ContentLayer.h"
#include "engine/base/Types.h"

namespace ui {
class Text;
class Widget;
} // namespace ui

class BattlefiledLayer : public ContentLayer {
public:
    static engine::Ptr<BattlefiledLayer> create();
    std::string describe() const override { return "BattlefiledLayer"; }

    // Stops the countdown and the reload timer, then loads.
    void setLayer() override;
    void onExit() override;

    engine::Ptr<engine::Node> layout() const { return root_; }
    const nlohmann::json& status() const { return status_; }
    int64_t phase() const { return phase_; }
    int64_t bout() const { return bout_; }
    const GvgTeam& team() const { return team_; }
    // The situation list's rows (1 to n) that show now, 0 0 when none.
    std::pair<size_t, size_t> window() const { return {first_, last_}; }

private:
    void load();
    void loaded(const nlohmann::json& status);
    void build();
    void fillPhase();
    void stopClocks();
    void startCountdown(const nlohmann::json& seconds);
    void tickCountdown();
    void startReloadTimer(const nlohmann::json& reloadAt, const nlohmann::json& serverNow);
    void placeBattlePicture();
    void wire();
    void createTeam();
    void signUp(const char* func);
    void openSituation();
    void fillSituation(const nlohmann::json& pairings);
    void stepSituation();
    void showSituationRows();
    void closeSituation();

    engine::Ptr<engine::Node> root_;
    engine::Ptr<engine::Node> situation_;
    engine::Ptr<engine::Node> battle_;
    nlohmann::json status_;
    nlohmann::json pairings_ = nlohmann::json::array();
    GvgTeam team_;
    int64_t phase_ = 0;
    int64_t bout_ = -1;
    int64_t countdownEnd_ = 0;
    int64_t serverNow_ = 0, reloadAt_ = 0;
    size_t first_ = 0, last_ = 0;
    bool wired_ = false;
};
