// The new-player guide (ZUVOGuideControl, home page family): which guide
// runs, its overlay, the touch block and the steps screens report. Without
// the guide every guide is finished: nothing is open, nothing is shown, and
// guide-gated functions count as unlocked.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

// The step the guide's overlay shows, and whether it waits for the
// player's touch and where (window coordinates).
struct GuideShownStep {
    int guide = 0;
    int step = 0;
    bool waitsForTouch = false;
    bool anywhere = false; // a dialog: the overlay itself takes the touch
    engine::Vec2 touchAt;
};

class GuideService {
public:
    // A step beyond every guide script: what the finished guide reports.
    static constexpr int kFinished = 1000000;
    // The last of the main guides (lingjieStep).
    static constexpr int kLastMainGuide = 9;

    virtual ~GuideService() = default;

    // Whether main guide n runs now.
    virtual bool checkIsOpenMainGuide(int /*n*/) { return false; }
    // The last finished main guide and the running main guide with its sub-step.
    virtual int guideStep() { return kFinished; }
    virtual int mainGuide() { return kFinished; }
    virtual int subGuide() { return 0; }
    // The special steps (1001 and on): due, shown, closed.
    virtual bool isSpecialOpen(int /*id*/) { return false; }
    virtual void openSpecial(int /*id*/) {}
    virtual void closeSpecial(int /*id*/) {}
    // The overlay of the guide.
    virtual bool isGuideLayerShown() { return false; }
    virtual void showGuideLayer(int /*id*/) {}
    virtual void removeGuideLayer() {}
    virtual void setGuieLayerVisible(bool /*visible*/) {}
    // Covers the running scene with the layer that answers every touch with
    // the text; lifting it.
    virtual void waitForOver(const std::string& /*text*/) {}
    virtual void unWaitForOver() {}
    // The node the player must touch next; the step done.
    virtual void setTouchTarget(engine::Node* /*target*/) {}
    // A rectangle of the screen instead of a node.
    virtual void setTouchRect(engine::Rect /*rect*/) {}
    virtual void moveNextStep() {}
    // The guide state of the login reply: the last finished step and whether
    // the manor (1005) and guild-war team (1007) special steps are due.
    virtual void loginGuide(int /*guideStep*/, int /*manorGuide*/, int /*teamGuide*/) {}
    // Resumes the first open main guide once the main layer has entered its
    // scene; false when none is open (the notice page comes then).
    virtual bool recoverGuide() { return false; }
    // A bottom-bar tab was tapped (after its content layer is shown): the
    // steps that tap moves on.
    virtual void tabTapped(int /*id*/) {}
    // The first of special guides 1001 to 1006 that is open, else 0; a
    // level-up held back until the running special guide ends.
    virtual int openSpecialId() { return 0; }
    virtual void holdLevelUp() {}
    // The step on screen: a dialog waits for a touch anywhere, a highlight
    // for one inside its hole; a caption, a fight, a hidden overlay, a wait
    // or a save under way waits for none. None while no overlay is up.
    virtual std::optional<GuideShownStep> shownStep() { return std::nullopt; }
};
