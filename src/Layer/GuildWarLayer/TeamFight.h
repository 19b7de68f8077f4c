// The guild-war screen over the battle tab: the two guilds' three cities,
// the countdown to 20:30, each road replayed in its two-minute slot as
// draining strength bars, flames and volleys, the roads' outcomes and the
// victory or defeat popup at 20:36. It leads to the road rosters, the own
// teams and the reward preview. Built from "TeamPKUI.json".
#pragma once

#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"
#include "ui/Button.h"

class TeamFight : public engine::Layer {
public:
    static constexpr int kAnimationZ = 4;
    static constexpr int kRewardZ = 100;
    static constexpr int kResultZ = 1000;
    static constexpr int kUnit = 120; // strength of one team, and of a city itself

    // One city: teams on its road + 1, full strength, teams left at the end.
    struct City {
        engine::Ptr<ui::Widget> widget;
        int Hp = 0;
        int t_hp = 0;
        int EndHp = 0;
        bool known = false;
    };

    static engine::Ptr<TeamFight> create();
    std::string describe() const override { return "TeamFight"; }
    void onExit() override;

    // The clock's step (public so tests drive it at set times).
    void tick();
    // A city's tap: its roster, or why there is none.
    void cityTapped(bool own, int road);

    int phase() const { return m_type; }
    bool warOn() const { return is_qingqiu; }
    bool opponentKnown() const { return isok; }
    bool logsKnown() const { return is_fightface; }
    std::string countdown() const;
    const City& city(bool own, int road) const { return (own ? left_ : right_)[road - 1]; }
    // The strength bar's percent of a city, none before it has one.
    std::optional<float> barPercent(bool own, int road) const;
    bool hasFlame(bool own, int road) const;
    // The victory (true) or defeat (false) popup, none while not shown.
    std::optional<bool> resultShown() const;
    engine::Ptr<engine::Node> panel() const { return panel_; }
    engine::Ptr<engine::Node> animationLayer() const { return animation_; }
    // The strength of a city with s seconds left in its road.
    static int strengthAt(const City& city, int secondsLeft);

private:
    void build();
    void wire();
    void initFunc();
    void GetTeamFight();
    void onBattleResult(const nlohmann::json& payload);
    void setCityHp();
    void CreateTeamHp(City& city);
    void setTeamFace();
    void setTime(int hour, int minute, int second);
    void setTeamHp(int road, int secondsLeft);
    void setTextFly(int road);
    void setCity(bool withOutcome);
    void showWinOrLose(bool won);
    void setPlayAnimation();
    void playAnimation(int road);
    void endVolley();
    int outcome(int road) const;

    engine::Ptr<ui::Widget> panel_;
    engine::Ptr<engine::Node> animation_;
    std::array<City, 3> left_, right_;
    std::array<engine::Ptr<ui::Button>, 3> roadButtons_;
    int m_type = 1;
    nlohmann::json m_facedata;
    int64_t cid = 0;
    int64_t Enemy_tid = 0;
    bool is_qingqiu = false;
    bool isok = true;
    bool is_fightface = false;
    bool is_fightTeam = true;
    bool isPlay = false;
    int m_index = 0;
    int secondsLeft_ = 0;
    engine::Ptr<engine::Node> result_;
    bool resultWon_ = false;
};
