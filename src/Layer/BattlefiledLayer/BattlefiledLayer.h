// The guild-versus-guild field: the event's phase with its countdown, the
// fixed rules, the rewards, the buttons of the phase and, while bouts run,
// the pairings of the current bout; and the members popup of one team,
// whose leader removes members for diamonds. Every rule is the server's.
// Nothing in the running client opens the field.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Layer/MainLayer/ContentLayer.h"
#include "engine/base/Types.h"

namespace ui {
class Text;
class Widget;
} // namespace ui

// A team: its member list and its leader record.
struct GvgTeam {
    nlohmann::json members = nlohmann::json::array();
    nlohmann::json leader = nlohmann::json::object();
    // Payload elements 2 and 3 of a reply that carries a team.
    static GvgTeam fromPayload(const nlohmann::json& payload, size_t membersAt = 2);
};

namespace gvg {

// A cfg_item row's name by the decimal text of its id; "" without a row.
std::string itemName(int64_t id);
// A label of the screens' font, and a child placed at (x, y).
engine::Ptr<ui::Text> text(const std::string& s, float size, engine::Color3B colour = {255, 255, 255});
void put(const engine::Ptr<engine::Node>& parent, const engine::Ptr<engine::Node>& child, float x, float y, int z = 0);

} // namespace gvg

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

class BattlefiledManageLayer : public engine::Layer {
public:
    static engine::Ptr<BattlefiledManageLayer> create(const GvgTeam& team);
    std::string describe() const override { return "BattlefiledManageLayer"; }

    engine::Ptr<engine::Node> layout() const { return root_; }
    const GvgTeam& team() const { return team_; }
    // (1 + opt) x 10 diamonds.
    int64_t price() const;
    // Asks to remove the member of that row (from 0).
    void remove(size_t row);

private:
    void build();
    void rebuild();
    void refresh();

    engine::Ptr<engine::Node> root_;
    GvgTeam team_;
};
