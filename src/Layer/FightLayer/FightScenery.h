// The battle panel's scenery: the background by the device's hour and the
// kind of fight, the animated ground, the drifting trees, the tower and
// elite panels with their layout animations, the world-boss trees, and the
// effects the fight loop sets off (scene switch, start flash, shake).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
namespace ui {
class ImageView;
class LayoutTimeline;
class Widget;
} // namespace ui

class FightScenery {
public:
    // Background kinds; any other shows the normal scenery.
    enum Kind { FightTopPve = 1, FightTower = 5, FightElite = 6, FightWorld = 7 };

    // The hour background and tree pictures.
    struct HourScene {
        const char* background;
        const char* leftTree;
        const char* rightTree;
        bool night;
    };
    static HourScene hourScene(int hour);

    // Builds into the panel; topLay is its scene panel (ground, shake).
    // stopShake says whether a running fight was cut short for a queued one.
    void build(engine::Node* panel, const engine::Ptr<engine::Node>& topLay, std::function<bool()> stopShake);

    void setFighterBg(int type) { m_type = (type == 2 || type == 3) ? 1 : type; }
    int kind() const { return m_type; }
    int shownKind() const { return m_thistype; }
    void startFightAnimation();
    void endFightAnimation();
    void setshake(float delay);
    void updateGuideBg();
    void setAnimation();

    engine::Ptr<engine::Sprite> background() const { return fightBg; }
    engine::Ptr<engine::Sprite> ground() const { return fightGround; }
    // 0 left, 1 second left, 2 right, 3 second right.
    engine::Ptr<engine::Sprite> tree(int i) const
    {
        const engine::Ptr<engine::Sprite> trees[] = {fightLeftTree, fightLeftTree2, fightRightTree, fightRightTree2};
        return trees[i];
    }
    engine::Ptr<engine::Node> fightLay() const { return fight_lay; }
    engine::Ptr<engine::Node> worldLay() const { return world_lay; }
    engine::Ptr<ui::Widget> towerLay() const { return tower_lay; }
    engine::Ptr<ui::Widget> eliteLay() const { return elitec_lay; }
    engine::Ptr<ui::LayoutTimeline> towerAction() const { return tower_action; }
    engine::Ptr<ui::LayoutTimeline> towerAnimation() const { return tower_ani; }
    engine::Ptr<ui::LayoutTimeline> eliteAction() const { return elitec_action; }
    // The picture the background shows and the ground animation looped.
    const std::string& backgroundPicture() const { return bgPicture_; }
    const std::string& groundAnimation() const { return groundName_; }
    int switchEffects() const { return switches_; }

private:
    void setWorldfightbg();
    void playQiehuan();
    void startTreeDrift();
    void loopGround(const std::string& name);
    void showBackground(const std::string& picture);
    int hour() const;

    engine::Node* panel_ = nullptr;
    std::function<bool()> stopShake_;
    int m_type = 1;
    int m_thistype = 1;
    engine::Ptr<engine::Sprite> fightBg, fightGround;
    engine::Ptr<engine::Sprite> fightLeftTree, fightLeftTree2, fightRightTree, fightRightTree2;
    engine::Ptr<engine::Node> fight_lay, world_lay, top_lay, m_layer;
    engine::Ptr<ui::Widget> m_lay, tower_lay, elitec_lay;
    engine::Ptr<ui::LayoutTimeline> tower_action, tower_ani, elitec_action;
    engine::Vec2 topStart_, fightStart_;
    std::string bgPicture_, groundName_;
    int switches_ = 0;
};
