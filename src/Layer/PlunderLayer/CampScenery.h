// The camp panel's idle look: the background and grass strip by the
// device's hour, the bonfire of the opening story (fire, two soldiers who
// talk in speech bubbles through the role-speech controller's bottom
// talker, fireflies, a drifting figure) shown until the first barrack
// opens, and the soldiers who walk across the camp, more of them the
// larger the garrison. Engine actions only; walkers and fireflies remove
// themselves, so the scene does not grow however long the panel lives.
#pragma once

#include <string>

#include "engine/scene/Node.h"

class PlunderMainLayer;
namespace ui {
class Widget;
}

class CampScenery {
public:
    // Bubbles 9, 10 (first talker) and 11, 12 (second), the fire holder,
    // the soldiers, the touch zones and the drifting figure of "BoneBg".
    static constexpr int BoneBgTag = 1, FireHolderTag = 7, SoldierTag = 5, SecondSoldierTag = 6, BubbleTag = 9,
                         BubbleTextTag = 2, TouchZoneTag = 1001, DriftTag = 1005;
    // A line longer than this many bytes takes the small font.
    static constexpr size_t kShortLine = 10;

    explicit CampScenery(PlunderMainLayer& panel) : panel_(panel) {}
    // The bottom talker forgets the operations that reach this scenery.
    ~CampScenery();
    CampScenery(const CampScenery&) = delete;
    CampScenery& operator=(const CampScenery&) = delete;

    // Background and strip by the hour (the clock service's local hour).
    void updateNormalBg();
    // The bonfire, hidden.
    void initBonfire();
    // Shows or hides it (nothing once it is gone, or in the asked state).
    void setBonfireVisible(bool visible);
    // Hidden and removed for good (plunder opened).
    void removeBonfire();
    bool hasBonfire() const { return static_cast<bool>(bonfire_); }
    bool bonfireVisible() const;
    engine::Ptr<ui::Widget> bonfire() const { return bonfire_; }
    void addFireflyAnimation();
    // The walker step, every third counted tick.
    void walkerStep(int totalTroops);

    // The bottom talker's say and stop operations.
    void say(bool first, const std::string& text, float delay);
    void stopSay();

    engine::Ptr<engine::Node> fireflies() const { return fireflies_; }

private:
    void fireflyCycle();
    void afterVisibilityChange();

    PlunderMainLayer& panel_;
    engine::Ptr<ui::Widget> bonfire_;
    engine::Ptr<engine::Node> fireflies_;
    bool shown_ = false;
};
