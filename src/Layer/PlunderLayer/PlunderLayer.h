// The playback of a robbery the server has already fought: once its two
// sprite sheets are loaded in the background, a cloud transition, both
// teams running onto a burning field crossed by fireballs and arrows,
// blow after blow between the two front units, deaths and the advance of
// the next unit, a kill-streak counter per side, and at the end the
// winners' victory and the result popup. The outcome follows the data:
// the player wins when the right team has no unit left and loses when the
// left team has none; when the blows run out with both teams standing,
// the outcome the server sent decides. It sends no request; the result
// popup, or the camp panel, removes it. Positions use the field size
// 640 x 1136.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Layer/PlunderLayer/RobFight.h"
#include "engine/scene/Layer.h"

class PlunderActor;
namespace ui {
class Text;
class Widget;
} // namespace ui

class PlunderLayer : public engine::Layer {
public:
    // 1 back to the camp, 2 rob again.
    using EndCallback = std::function<void(int choice)>;
    static constexpr const char* kSheets[] = {"Plunder_Role", "effect_plunder_fight"};
    static constexpr int kResultZ = 100;
    static constexpr int kOverlayZ = 10;

    // A scripted robbery (the guide's) shows its loot without crediting it.
    static engine::Ptr<PlunderLayer> create(camp::RobFightData data, EndCallback callBack, int64_t uid, int64_t itemid,
                                            bool scripted = false);

    // Steps of the playback, public for the tests that drive them.
    void playChangeAction();
    void setAllActor();
    void teamEnter();
    void doAttack();
    // The end check: a result when a team is empty or no blow is left.
    void fightOver();
    void updateLianZhan(int side);

    bool sheetsLoaded() const { return loaded_ == 2; }
    bool started() const { return started_; }
    bool ended() const { return ended_; }
    // Whether the player won (read once ended).
    bool won() const { return won_; }
    int curFightIndex() const { return _curFightIndex; }
    int userStreak() const { return _userLianZhanNum; }
    int enemyStreak() const { return _enemyLianZhanNum; }
    const std::vector<engine::Ptr<PlunderActor>>& userTeam() const { return _userTeam; }
    const std::vector<engine::Ptr<PlunderActor>>& enemyTeam() const { return _enemyTeam; }
    engine::Ptr<ui::Widget> overlay() const { return overlay_; }
    // The kill-streak widget of a side (1 left, 2 right).
    engine::Ptr<ui::Widget> streakWidget(int side) const;

    void onExit() override;
    std::string describe() const override { return "PlunderLayer"; }

private:
    void loadSheet(size_t index);
    void volley();
    void projectile(int side);
    void lightFires();
    void placeTeam(std::vector<engine::Ptr<PlunderActor>>& team, const std::vector<camp::RobUnit>& units, int side);
    void doTeamRun(const engine::Ptr<PlunderActor>& actor, engine::Vec2 to);
    void onArrive();
    void afterBlow();
    void deathStep();
    void advance(std::vector<engine::Ptr<PlunderActor>>& team, int side);
    void showTroops();
    void showResult(bool win);
    static engine::Vec2 slot(int side, size_t index);

    camp::RobFightData _data;
    EndCallback callBackFunc;
    int64_t _id = 0, _itemid = 0;
    bool scripted_ = false;
    std::vector<engine::Ptr<PlunderActor>> _userTeam, _enemyTeam;
    int _curFightIndex = 1;
    bool _firstRun = false;
    bool _enterOver = false;
    bool blowRunning_ = false;
    int _userLianZhanNum = 0, _enemyLianZhanNum = 0;
    int loaded_ = 0;
    bool started_ = false, ended_ = false, won_ = false;
    engine::Ptr<ui::Widget> overlay_;
    engine::Ptr<ui::Text> leftTroops_, rightTroops_;
    engine::Ptr<engine::Node> flash_[2];
};
