// The club war's entry screens: the guild expedition chooser (the guild
// boss or the club war) and the club war's sign-up panel, which counts
// down the sign-up's seconds and signs the guild up. Nothing opens the
// chooser.
// Published for other families.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class ServerResponse;
namespace ui {
class Widget;
}

// The guild's club-war status of a getCvcInfo reply: state, count, seconds.
struct CvcStatus {
    int64_t isJoin = 0;
    int64_t joinNum = 0;
    int64_t timeLeft = 0;
    static std::optional<CvcStatus> read(const ServerResponse& r);
};

// The guild id the club-war calls send.
int64_t cvcGuildId();
// Seconds as "hh : mm : ss" (more hour digits when needed).
std::string cvcClock(int64_t seconds);
// getCvcInfo for the guild: a failed status shows its text and closes
// `owner`; a status that is not three numbers reaches the error trap.
void requestCvcStatus(engine::Node* owner, std::function<void(const CvcStatus&)> handle);

// The list of a granted list reply (r[2][2]); anything else is an error.
nlohmann::json cvcList(const ServerResponse& r);
// getCvclog of one pairing: a failed or refused reply shows its text and
// closes `owner`; a log without `win` and `log` reaches the error trap.
void requestCvcLog(engine::Node* owner, const nlohmann::json& logid, std::function<void(const nlohmann::json& log, int64_t win)> handle);
// The close and help buttons of a club-war popup's title (`Image_2` in
// `Panel_1`); gives `Panel_1`.
engine::Ptr<ui::Widget> cvcTitleButtons(engine::Node* owner, const engine::Ptr<engine::Node>& root);
// The same with the fixed information's font sizes of the sign-up and
// information panels.
engine::Ptr<ui::Widget> cvcInfoPanel(engine::Node* owner, const engine::Ptr<engine::Node>& root);

class SociatyClubWarBoss1 : public engine::Layer {
public:
    static engine::Ptr<SociatyClubWarBoss1> create();
    std::string describe() const override { return "SociatyClubWarBoss1"; }
    void onExit() override;
    engine::Ptr<engine::Node> panel() const { return root_; }
    const CvcStatus& status() const { return status_; }
    // The countdown's one-second step.
    void tick();

private:
    void build();
    void join();

    engine::Ptr<engine::Node> root_;
    CvcStatus status_;
};

class AnabasisLay : public engine::Layer {
public:
    static engine::Ptr<AnabasisLay> create();
    std::string describe() const override { return "AnabasisLay"; }
    engine::Ptr<engine::Node> panel() const { return panel_; }
    void openBoss();
    void openClubWar();

private:
    engine::Ptr<engine::Node> panel_;
};
