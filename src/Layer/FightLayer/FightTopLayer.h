// The idle fight loop. A 1-second tick counts down to the next fight; when
// the count has run out and nothing is being replayed, the loop asks the
// server for the next fight on the farm channel, lines the two teams up
// (FightLineUp), replays the server's log on a fixed schedule (FightReplay),
// settles the rewards into the player's mirror (FightEndStep applying
// settleFight) and, 2 s after the end step, resets for the next countdown.
// Fights of other modes are queued into the same loop, and it rests while
// the food does not cover the next fight. The layer holds the state the
// seams share; they reach it as friends.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/Shared/BattleLog.h"
#include "Layer/FightLayer/FightCountPanel.h"
#include "Layer/FightLayer/FightEndStep.h"
#include "Layer/FightLayer/FightLineUp.h"
#include "Layer/FightLayer/FightLoot.h"
#include "Layer/FightLayer/FightReplay.h"
#include "Layer/FightLayer/FightStartBanner.h"
#include "Layer/FightLayer/Fighter.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/FightResults.h"
#include "engine/scene/Layer.h"

class FightLayer;
class GuideService;
namespace engine {
class Sprite;
}
class WaitForFightLayer;

class FightTopLayer : public engine::Layer {
    friend class FightLoot;
    friend class FightEndStep;
    friend class FightLineUp;
    friend class FightReplay;

public:
    static engine::Ptr<FightTopLayer> create(FightLayer* panel);
    ~FightTopLayer() override;

    static constexpr int lingjieStep = 9;

    // Loop.
    void InitFight();
    void _guideFightRequest();
    void _guideStartFight();
    void setFightCountData(const nlohmann::json& stat);
    // The statistics panel over the field; nothing opens it.
    void fightCount() { fightCountPanel.fightCount(*this, fightCountData); }
    FightCountPanel fightCountPanel;
    void setFightNum(std::optional<int64_t> score = std::nullopt);

    // Queue.
    void setFightType(int type, int64_t id);
    void setFightBtn(bool flag);

    // Resting.
    bool checkIsFoodEnough(bool ignore = false) const;
    void setWaitVisible(bool show);
    bool isResting() const { return resting_; }
    // Hold the small cards of the members after the first: hidden between
    // fights, shown but transparent during one.
    engine::Ptr<engine::Sprite> _leftActorBg, _rightActorBg;

    // The resting screen slid over the field while the loop rests.
    engine::Ptr<WaitForFightLayer> waitForFightLayer;

    // A fight starts: its state armed, the teams lined up, the start banner,
    // then the replay. modRole: the own side rebuilt between fights.
    void setFighter();
    void startFire();
    void modRole();
    void stopFighting();
    // The guide's tutorial fight from the recorded reply in its script.
    void guideFight(const std::string& jsonText);
    // Marks the fight ended and starts the tick; nothing calls it.
    void startTheFight();
    void normalGuideFight() {}

    // The state, for the panel and the tests.
    enum class LoopState { Counting, Sending, Replaying, Resting, Stopped };
    LoopState state() const;

    int fightType = FightType::FightTopRework;
    int nextFightType = FightType::FightTopPve;
    int64_t nextFightId = 0;
    int64_t nowFightId = 0;
    bool isFightEnd = true;
    int battletime = 1;
    nlohmann::json fightData;
    int64_t fightResult = 1;
    nlohmann::json fightCountData;
    std::optional<int64_t> m_Score;
    std::optional<int64_t> m_MapId;
    bool _isShowPveRework = false;
    int64_t ishay = 0;
    bool ispk_boss = false;
    int64_t fightTime = 0;
    std::function<void(bool cut)> fightEndFunc;
    int atkboutnum = 0;
    int deadTimes = 0;
    bool isMusic = false;
    bool isGuide = false;
    int m_y = 75;
    std::vector<std::string> generalsTabel;

    // The countdown digits shown (empty when hidden).
    const std::string& countdownText() const { return countdown_; }
    const battle::BattleLog& battleLog() const { return log_; }
    const std::vector<engine::Ptr<Fighter>>& leftFighters() const { return lineUp_.leftFighterTable; }
    const std::vector<engine::Ptr<Fighter>>& rightFighters() const { return lineUp_.rightFighterTable; }
    const std::vector<engine::Ptr<ActionFighter>>& leftFigures() const { return lineUp_.leftActionFighterTable; }
    const std::vector<engine::Ptr<ActionFighter>>& rightFigures() const { return lineUp_.rightActionFighterTable; }
    // Times the end step settled a fight (once per fight).
    int settlements() const { return settlements_; }
    // The offline summary of the last "rework" reply.
    nlohmann::json reworkData;
    int bannersShown = 0;
    const FightStartBanner& startBanner() const { return startBanner_; }
    // Drops that fell during replays.
    int lootDrops = 0;
    float boxPointX = 0;
    FightLoot loot{*this};

    void onExit() override;

private:
    void startTick();
    void stopTick();
    void tick();
    void sendRequest();
    void onReply(const ServerResponse& reply);
    void failedReply(const std::string& firstLine, bool hasFirstLine);
    void unlistedReply();
    void stageBossSteps(const nlohmann::json& p);
    bool takeFight(const nlohmann::json& p);
    // The fight in hand is an idle fight at the player's furthest stage.
    bool furthestStage() const;
    static GuideService& guide();
    static bool guideOpen(int mainGuide);
    // The camp's food and the generals on stage, in stage order.
    static int64_t food();
    static std::vector<std::string> stagePartners();

    void later(const engine::Ptr<engine::Node>& node, double delay, std::function<void()> fn);

    // Own side walking, the countdown line, the queued fight's scenery, and rest when it cannot go out.
    void backToField();
    void text(const std::string& line, int gap = 0);

    FightLayer* panel_ = nullptr;
    FightStartBanner startBanner_;
    int tickId_ = 0;
    int restCheckId_ = 0;
    bool stopped_ = false;
    bool requestInFlight_ = false;
    // The guide's immediate fight, asked for while the loop was not free
    // (a request out or a replay running): the tick sends it as soon as the
    // loop is free, and a reply in between does not replace it.
    struct DueFight {
        int type = 0;
        int64_t id = 0;
    };
    std::optional<DueFight> guideFightDue_;
    // A fight queued while a request was out (or before the offline
    // summary's request): the reply does not put the idle fight over it.
    std::optional<DueFight> queuedFight_;
    void afterReply();
    bool settled_ = false;
    // The stage a won boss fight moved the idle stage to: the panel's title
    // names it once that fight has been played out.
    std::string stageTitleAfterFight_;
    bool resting_ = false;
    std::string countdown_;
    battle::BattleLog log_;
    int settlements_ = 0;
    int listenerId_ = 0;

    FightLineUp lineUp_{*this};
    FightReplay replay_{*this};
    FightEndStep endStep_{*this};
};
