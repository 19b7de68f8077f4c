// The battle panel, content layer 1, built from "FightUI_1.json": the field
// with its scenery, the stage title, the boss-progress ball with its boss
// button, the quick-fight and world-boss buttons, the fight loop
// (FightTopLayer) and the lower half with the camp panel and the text log
// (FightBottomLayer). Built once right after the main scene's entry and
// kept for the main scene's life; other screens reach the loop, the log
// and the scenery through this facade.
#pragma once

#include <string>
#include <vector>

#include "Layer/FightLayer/FightDescribeLayer.h"
#include "Layer/FightLayer/FightScenery.h"
#include "Layer/MainLayer/ContentLayer.h"

class FightBottomLayer;
class FightTopLayer;
namespace engine {
class Sprite;
}
namespace ui {
class Button;
class Text;
class Widget;
enum class TouchEventType;
} // namespace ui

class FightLayer : public ContentLayer {
public:
    static constexpr int kContentId = 1;
    // Widget tags of the layout.
    static constexpr int FightChild1Tag = 2001;
    static constexpr int FightLabelTitleTag = 2011;
    static constexpr int FightStoneTag = 2013;
    static constexpr int FightBtnChangeTag = 5002;
    static constexpr int FightBtnCountTag = 2012;
    static constexpr int FightBtnFightBossTag = 2030;
    static constexpr int FightBtnWorldBossTag = 2031;
    static constexpr int FightBgImageTag = 5001;

    static engine::Ptr<FightLayer> create();

    // Queues a fight of another mode into the loop.
    void setFightType(int type, int64_t id);

    // The boss button: the stage-boss challenge of the furthest stage, once
    // the chapter map has attempts left for it.
    void onBossButton();

    // The text log.
    using TextLine = FightDescribeLayer::TextLine;
    void addFightText(const std::string& text, int gap = 0);
    // Clears the log (at every fight start).
    void refreshText();
    // Oldest first; empty before the build.
    std::vector<TextLine> textLines() const;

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
    void updateGuideBg() override { scenery_.updateGuideBg(); }
    FightScenery& scenery() { return scenery_; }

    // The loop rests with its resting scene over the field.
    bool restingShown() const;

    void setTitle(const std::string& text);
    std::string title() const;

    // The boss-progress ball: the stage win rate against the furthest
    // stage's threshold (`appear`); full, it shows the boss button.
    void setfightScore(int64_t score);
    int64_t fightScore() const { return score_; }
    // The fill of the wave, 0 to 100, as the last setfightScore drew it.
    int ballPercent() const { return percent_; }

    // The boss button pulses while the queued fight is no stage boss; one
    // pulse at a time however often it is switched on.
    void setbtnFightAction(bool pulse);
    bool bossButtonPulses() const;
    void setBossButtonVisible(bool visible);
    bool bossButtonVisible() const;
    // The boss-challenge label on the ball ("Image_text").
    void setChangeTextVisible(bool visible);
    bool changeTextVisible() const;
    // true: hides the boss button and shows the boss-challenge label;
    // false: hides the label.
    void setBtnVisible(bool flag);

    // The quick-fight button shows while function 7 is open.
    void setFastFightVisible();
    // The world-boss button shows during the hours 12 and 19 of the server
    // time at UTC+8, with its eye fire.
    void showFireEyes() override;
    // The task-guide hands on the camp panel's buttons and the quick-fight button.
    void setTaskGuide();
    // The camp panel's part (the camp service): the target map inside it,
    // its guide targets (barrack 1's picture, the robbery button, the idle
    // button), the guide's scripted robbery and its end during main guide 2.
    engine::Ptr<engine::Node> addLueDuoList();
    engine::Ptr<engine::Node> getBattleFarmBtn(int n) const;
    engine::Ptr<engine::Node> getGuaJiBtn() const;
    void plunderGuide(const std::string& reply);
    void stopPlunderGuide();
    // Offers to go back one stage; the next idle fight carries it.
    void NoticeGotoPreMap();
    // Removes the result popups and the guild-war face.
    void removeEndLayer();
    // Adds a new guild-war screen over the battle tab's panel.
    static void setTeam();

    engine::Ptr<FightTopLayer> fightTopLayer() const { return top_; }
    engine::Ptr<FightBottomLayer> fightBottomLayer() const { return bottom_; }
    engine::Ptr<engine::Node> fightToplay() const { return topLay_; }
    engine::Ptr<ui::Button> getBossBtn() const { return btnFightCount_; }
    engine::Ptr<ui::Button> quickFightButton() const { return btnFightBoss_; }
    engine::Ptr<ui::Button> worldBossButton() const { return btnWorldBoss_; }
    engine::Ptr<ui::Widget> changeButton() const { return changeButton_; }
    engine::Ptr<engine::Sprite> waveSprite() const { return action_spr; }
    // The wave's height when the ball is empty, and the rise to full.
    float ballY() const { return ball_y; }
    float waveRise() const { return waveRise_; }
    // 0 left eye, 1 its fire, 2 right eye.
    engine::Ptr<engine::Sprite> eye(int i) const;

    // Built once, right after the main scene's entry; the fight loop then
    // runs for the main scene's life, shown or not. Once built, every ask
    // tells the generals lists to refresh and re-checks the quick fight.
    bool isInit() override;
    void setLayer() override;
    void onShow() override;

private:
    void initBall(const engine::Ptr<ui::Widget>& child);
    void initButtons(const engine::Ptr<ui::Widget>& child);
    void onButtonTouch(ui::Widget* sender);
    void onQuickFightTouch();
    void startBossPulse();

    engine::Ptr<FightTopLayer> top_;
    engine::Ptr<FightBottomLayer> bottom_;
    engine::Ptr<engine::Node> topLay_;
    engine::Ptr<ui::Text> title_;
    engine::Ptr<ui::Widget> changeButton_, imageText_, imageJisha_, imageMan_;
    engine::Ptr<ui::Text> labelText_;
    engine::Ptr<engine::Sprite> action_spr;
    float ball_y = 0;
    float waveRise_ = 0;
    engine::Ptr<ui::Button> btnFightCount_, btnFightBoss_, btnWorldBoss_;
    engine::Ptr<engine::Sprite> leftEye, leftEyeFire, rightEye;
    FightScenery scenery_;
    int bgType_ = 1;
    int sceneryStarts_ = 0;
    int shakes_ = 0;
    int64_t score_ = 0;
    int percent_ = 0;
};
