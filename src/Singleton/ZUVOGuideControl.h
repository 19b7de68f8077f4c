// The new-player guide's controller. It indexes the guide script (the rows
// of cfg_guild by guide and step), knows which guide and step is current,
// decides whether a guide may run, shows each step through the overlay on
// the running scene ("GuideLayer", GuideTemplateLayer), saves the player's
// progress with setGuide, and offers the few calls through which every
// screen takes part: ask whether a guide concerns it, report the next touch
// target, advance, hide the overlay and wait. Main guides 1 to 9 run
// strictly in order from the count of finished ones (guideStep); special
// guides 1001 to 1007 run while their open flag is set. Other families
// reach it through GuideService, which the guide family installs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

// The overlay the controller shows the steps on: the guide family's
// GuideTemplateLayer, made by the maker that family hands over.
class GuideOverlay : public engine::Layer {
public:
    // Shows step (main, sub); a highlight or drag step lets touches through
    // to the node or to the rectangle.
    virtual void setGuideStep(int main, int sub, engine::Node* node, std::optional<engine::Rect> rect) = 0;
    // Hides the portraits, the dialog box, the hand, the dim and the name.
    virtual void hideAllPic() = 0;
    virtual void setMustTouch(engine::Node* node, std::optional<engine::Rect> rect) = 0;
    virtual void setShown(bool shown) = 0;
};

// One step of one guide (a row of cfg_guild).
struct GuideStepRow {
    int id = 0;
    int parent = 0;   // the guide: 1-9 main, 1001-1007 special
    int subtype = 0;  // the step, 1, 2, 3 ... without gaps
    int guildType = 0; // 0 dialog, 1 highlight, 2 drag, 3 scripted fight, 4 caption, 6 highlight with mask
    std::string name; // the speaker; "主公" stands for the role's name
    std::string dialog; // markup, the caption, or a fight reply (type 3)
    int iconLoc = 0;  // 1 the right portrait speaks, -1 the left one, 0 unchanged
    int picIndex = 0; // -1 the job portrait, 1-5 fixed pictures
    std::string signPic; // type 3: a robbery reply; "0" none
    int isFinish = 0; // 1 on the step at which a main guide is saved
    int activeLevel = 0; // read on step 1: the role level a guide needs
    std::string soundzs, soundgs, soundcs; // voice per job, "0" none
};

// Where a resumed guide points first.
enum class GuideResumeTarget { None, TavernTab, HeroTab, MapTab, IdleButton, TaskGlow };

// What the resume table looks at.
struct GuideResumeFacts {
    bool ownsGeneral = false;        // ZUVO_Generals not empty
    bool generalOnStage = false;     // ZUVO_CardArray not empty
    int64_t furthestStage = 1;       // User.umid
    bool chapterRewardClaimed = false; // the chapter-reward record lists a claim
    bool idleOn = false;             // the camp's idle switch
    bool pieceWorn = false;          // some equipment piece is worn
    bool mainTaskRewarded = false;   // element 3 of User.maintask is not 0
};

// The row of the resume table that applies: guide 0 when none is open.
struct GuideResumePlan {
    int guide = 0;
    GuideResumeTarget target = GuideResumeTarget::None;
    bool save = false; // save at (guide, step) and go on at the next step; else show it
    int step = 1;
    bool toBattle = false;       // switch to the battle panel first
    bool showIdleButton = false; // make the battle panel's idle button visible

    bool operator==(const GuideResumePlan&) const = default;
};

class ZUVOGuideControl {
public:
    static constexpr int lingjieStep = 9;
    static constexpr int kSpecialFirst = 1001;
    static constexpr int kSpecialLast = 1007;
    static constexpr const char* kLayerName = "GuideLayer";
    // Delays before the automatic resends of a failed save; after the last
    // one the player is asked whether to send it again.
    static constexpr float kSaveRetryDelays[] = {1.f, 3.f};

    static ZUVOGuideControl& getInstance();
    // Everything back to its state before the first login: no script, every
    // guide closed, no overlay or wait layer kept, no save in flight. The
    // log-out runs it so that nothing reaches the next account.
    static void resetInstance();

    // State (read by screens; the login writes guideStep and the flags).
    int guideStep = 100;
    int mainGuide = 11;
    int subGuide = 1;
    bool isNetWork = false;
    std::map<int, int> specialOpen;
    bool specialShowLevelUp = false;
    std::map<int, std::map<int, GuideStepRow>> cfg;

    // Indexes every cfg_guild row under its guide and step.
    void initCfg();
    // The login's guide record: finished main guides and the flags of the
    // manor (1005) and guild-war (1007) guides.
    void setLoginState(int finished, bool manorOpen, bool teamOpen);

    bool checkIsOpenMainGuide(int id) const;
    bool isSpecialOpen(int id) const;
    // The first of 1001 ... 1006 that is open, else 0.
    int openSpecialId() const;
    const GuideStepRow* getGuideInfo(int main, int sub) const;
    // Steps of a guide: numbered from 1 without gaps.
    int stepCount(int main) const;

    void setTouchTarget(const engine::Ptr<engine::Node>& node);
    void setTouchTarget(engine::Rect rect);
    engine::Ptr<engine::Node> touchNode() const { return touchNode_.lock(); }
    std::optional<engine::Rect> touchRect() const { return touchRect_; }

    void showGuideLayer(int main, int sub = 1);
    void moveNextStep(bool force = false);
    void sendGuideRequest(std::optional<int> step = std::nullopt);
    void jumpGuideStep(int main, int sub);
    void sendGuideZero();
    // Marks a special guide closed once no longer possible, or open once due.
    void closeSpecial(int id) { specialOpen[id] = 0; }
    void openSpecial(int id) { specialOpen[id] = 1; }

    engine::Ptr<engine::Node> guideLayer() const { return guideLayer_.lock(); }
    engine::Ptr<GuideOverlay> overlay() const;
    // How the overlay is made (the guide family's registration); without
    // a maker no step is shown.
    static void setOverlayMaker(std::function<engine::Ptr<GuideOverlay>()> make);
    void setGuieLayerVisible(bool visible);
    void removeGuideLayer();
    void waitForOver(std::optional<std::string> message = std::nullopt);
    void unWaitForOver();
    engine::Ptr<engine::Node> waitLayer() const { return waitLayer_.lock(); }
    void setMustTouch();

    // The resume table: the row for the first open main guide.
    GuideResumePlan planResume(const GuideResumeFacts& facts) const;
    static GuideResumeFacts currentResumeFacts();

    // Sends the save made by the last failed attempt again (the retry dialog).
    void resendSave();
    int saveAttempts() const { return saveAttempts_; }

private:
    void postSave();
    void saveFailed();

    engine::WeakPtr<engine::Node> touchNode_;
    std::optional<engine::Rect> touchRect_;
    engine::WeakPtr<engine::Node> guideLayer_;
    engine::WeakPtr<engine::Node> waitLayer_;
    std::string saveFunc_;
    std::string saveParam_;
    int saveAttempts_ = 0;
    int retryTimer_ = 0;
};
