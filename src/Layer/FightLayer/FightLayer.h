// The battle panel, content layer 1: the field with its scenery, the boss
// button and boss-progress ball, the battle text log, and the fight loop
// (FightTopLayer) that it builds once and keeps for the main scene's life.
// Other screens reach the loop through this facade.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Layer/FightLayer/FightScenery.h"
#include "Layer/MainLayer/ContentLayer.h"

class FightTopLayer;

class FightLayer : public ContentLayer {
public:
    static constexpr int kContentId = 1;
    static engine::Ptr<FightLayer> create();

    // Queues a fight of another mode into the loop.
    void setFightType(int type, int64_t id);

    // The boss button: the stage-boss challenge of the furthest stage.
    void onBossButton();
    // The campaign map's boss attempts for a stage and its offer to buy
    // more (getBossTimesByMapId, resetBossTimesByMapId), registered by it.
    static inline std::function<int(int64_t stage)> bossTimesHook;
    static inline std::function<void(int64_t stage)> resetBossTimesHook;

    // The text log: one markup line; gap 1 leaves a space above it.
    struct TextLine {
        std::string text;
        int gap = 0;
    };
    void addFightText(const std::string& text, int gap = 0);
    const std::vector<TextLine>& textLines() const { return lines_; }
    // Clears the log (at every fight start).
    void refreshText() { lines_.clear(); }

    // Scenery of the fight kind, restarted by startFightAnimation.
    void setFighterBg(int type)
    {
        bgType_ = type;
        scenery_.setFighterBg(type);
    }
    int fighterBg() const { return bgType_; }
    void startFightAnimation()
    {
        ++sceneryStarts_;
        scenery_.startFightAnimation();
    }
    int sceneryStarts() const { return sceneryStarts_; }
    void setshake(float delay)
    {
        ++shakes_;
        scenery_.setshake(delay);
    }
    int shakes() const { return shakes_; }
    void endFightAnimation() { scenery_.endFightAnimation(); }
    void updateGuideBg() { scenery_.updateGuideBg(); }
    FightScenery& scenery() { return scenery_; }

    // The resting scene over the field.
    void setRestingShown(bool shown) { restingShown_ = shown; }
    bool restingShown() const { return restingShown_; }

    void setTitle(const std::string& text) { title_ = text; }
    const std::string& title() const { return title_; }
    void setfightScore(int64_t score) { score_ = score; }
    int64_t fightScore() const { return score_; }

    // The boss button: shown, and pulsing when the queued fight is no stage boss.
    void setbtnFightAction(bool pulse) { bossPulse_ = pulse; }
    bool bossButtonPulses() const { return bossPulse_; }
    void setBossButtonVisible(bool visible) { bossButtonVisible_ = visible; }
    bool bossButtonVisible() const { return bossButtonVisible_; }
    void setChangeTextVisible(bool visible) { changeTextVisible_ = visible; }
    bool changeTextVisible() const { return changeTextVisible_; }
    void setBtnVisible(bool flag)
    {
        if (flag)
            bossButtonVisible_ = false;
        changeTextVisible_ = flag;
    }

    engine::Ptr<FightTopLayer> fightTopLayer() const { return top_; }
    engine::Ptr<engine::Node> fightToplay() const { return topLay_; }

    // Built once, right after the main scene's entry; the fight loop then
    // runs for the main scene's life, shown or not.
    bool isInit() override { return built_; }
    void setLayer() override;

private:
    engine::Ptr<FightTopLayer> top_;
    engine::Ptr<engine::Node> topLay_;
    std::vector<TextLine> lines_;
    FightScenery scenery_;
    int bgType_ = 1;
    int sceneryStarts_ = 0;
    int shakes_ = 0;
    std::string title_;
    int64_t score_ = 0;
    bool bossPulse_ = true;
    bool bossButtonVisible_ = true;
    bool changeTextVisible_ = false;
    bool restingShown_ = false;
};
