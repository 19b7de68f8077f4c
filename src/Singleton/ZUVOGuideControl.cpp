/*
 * Drives the player guide from a script table, a count of finished guides and a set of open flags.
 * A step is shown by showGuideLayer, and moveNextStep goes on from it, first saving through
 * sendGuideRequest where the script marks the step. The save's reply then calls moveNextStep again
 * with force, so progress is on the server before the guide moves past that step. A screen has to
 * report its touch target before the step that uses it is shown. Server replies and timers go
 * through gInstance and gGeneration instead of holding the controller.
 */
#include "Singleton/ZUVOGuideControl.h"

#include <cstdio>
#include <memory>

#include "Configures/DesignTables.h"
#include "Layer/MainLayer/ContentLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/HomeService.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "ui/Button.h"

namespace {

// Created by the first getInstance and dropped by resetInstance, so a callback that runs later has
// to test it before use.
std::unique_ptr<ZUVOGuideControl> gInstance;
std::function<engine::Ptr<GuideOverlay>()> gOverlayMaker;
// Raised by every reset: replies and timers of an earlier account find a
// different number and do nothing.
uint64_t gGeneration = 0;

// Gives 1001 to 1007 an entry of 0 each, which means closed.
std::map<int, int> closedSpecials()
{
    std::map<int, int> flags;
    for (int id = ZUVOGuideControl::kSpecialFirst; id <= ZUVOGuideControl::kSpecialLast; ++id)
        flags[id] = 0;
    return flags;
}

// A missing text becomes "0", the same mark the script uses for no voice and no signPic.
std::string textField(const configures::DesignRow& row, const char* name)
{
    return row.text(name).value_or("0");
}

int numberField(const configures::DesignRow& row, const char* name) { return row.number(name).value_or(0); }

// A text or number as text; anything else as "".
std::string serverTextOr(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    return value.is_number() ? serverText(value) : std::string();
}

engine::Ptr<engine::Scene> runningScene() { return engine::Director::instance().runningScene(); }

} // namespace

ZUVOGuideControl& ZUVOGuideControl::getInstance()
{
    if (!gInstance) {
        gInstance = std::make_unique<ZUVOGuideControl>();
        gInstance->specialOpen = closedSpecials();
    }
    return *gInstance;
}

void ZUVOGuideControl::resetInstance()
{
    if (gInstance) {
        // The timer belongs to the scheduler and the two layers to the scene, so destroying the
        // controller would remove none of them. They have to go while the instance still holds
        // their handles.
        if (gInstance->retryTimer_)
            engine::Director::instance().scheduler().unscheduleGlobal(gInstance->retryTimer_);
        if (auto wait = gInstance->waitLayer_.lock())
            wait->removeFromParent();
        if (auto layer = gInstance->guideLayer_.lock())
            layer->removeFromParent();
    }
    // Raised even when there is no instance, so anything captured earlier is outdated in either
    // case.
    ++gGeneration;
    gInstance.reset();
}

void ZUVOGuideControl::initCfg()
{
    const auto& table = configures::designTable("cfg_guild");
    for (const auto& row : table.rows()) {
        GuideStepRow step;
        step.id = numberField(row, "id");
        step.parent = numberField(row, "parent");
        step.subtype = numberField(row, "subtype");
        step.guildType = numberField(row, "guildType");
        step.name = textField(row, "name");
        step.dialog = textField(row, "dialog");
        step.iconLoc = numberField(row, "iconLoc");
        step.picIndex = numberField(row, "picIndex");
        step.signPic = textField(row, "signPic");
        step.isFinish = numberField(row, "isFinish");
        step.activeLevel = numberField(row, "activeLevel");
        step.soundzs = textField(row, "soundzs");
        step.soundgs = textField(row, "soundgs");
        step.soundcs = textField(row, "soundcs");
        // std::move only casts, so parent and subtype can still be read as keys in this statement.
        // A second row with the same pair replaces the first.
        cfg[step.parent][step.subtype] = std::move(step);
    }
}

void ZUVOGuideControl::setLoginState(int finished, bool manorOpen, bool teamOpen)
{
    // With finished 4, guide 5 becomes the one main guide that may run.
    guideStep = finished;
    specialOpen[1005] = manorOpen ? 1 : 0;
    specialOpen[1007] = teamOpen ? 1 : 0;
}

// A guide without script rows is closed whatever its flag or the count says. With guideStep 4, id
// 5 is open once the role level reaches the activeLevel of its step 1, while ids 4 and 6 stay
// closed. Ids above lingjieStep depend on their flag alone.
bool ZUVOGuideControl::checkIsOpenMainGuide(int id) const
{
    auto guide = cfg.find(id);
    if (guide == cfg.end() || guide->second.empty())
        return false;
    if (id > lingjieStep)
        return isSpecialOpen(id);
    // A guide that lacks a step 1 has no level requirement.
    auto first = guide->second.find(1);
    const int level = first == guide->second.end() ? 0 : first->second.activeLevel;
    return guideStep + 1 == id && User::getInstance().ulv >= level;
}

bool ZUVOGuideControl::isSpecialOpen(int id) const
{
    auto flag = specialOpen.find(id);
    return flag != specialOpen.end() && flag->second == 1;
}

int ZUVOGuideControl::openSpecialId() const
{
    // The lowest id wins when several flags are set.
    for (int id = kSpecialFirst; id <= 1006; ++id)
        if (isSpecialOpen(id))
            return id;
    return 0;
}

const GuideStepRow* ZUVOGuideControl::getGuideInfo(int main, int sub) const
{
    auto guide = cfg.find(main);
    if (guide == cfg.end())
        return nullptr;
    auto step = guide->second.find(sub);
    return step == guide->second.end() ? nullptr : &step->second;
}

// Counts up to the first gap: steps 1, 2 and 4 give 2.
int ZUVOGuideControl::stepCount(int main) const
{
    auto guide = cfg.find(main);
    if (guide == cfg.end())
        return 0;
    int n = 0;
    while (guide->second.count(n + 1))
        ++n;
    return n;
}

// Each overload clears what the other one sets, so at most one kind of target is held. The node is
// held weakly: once its screen destroys it, the target reads as null.
void ZUVOGuideControl::setTouchTarget(const engine::Ptr<engine::Node>& node)
{
    touchNode_ = node;
    touchRect_.reset();
    std::printf("设置  _target\n");
}

void ZUVOGuideControl::setTouchTarget(engine::Rect rect)
{
    touchNode_.reset();
    touchRect_ = rect;
    std::printf("设置  _target\n");
}

// Null once the scene has dropped the layer, since guideLayer_ does not keep it alive.
// showGuideLayer relies on this to build a new overlay after a scene change.
engine::Ptr<GuideOverlay> ZUVOGuideControl::overlay() const
{
    return std::dynamic_pointer_cast<GuideOverlay>(guideLayer_.lock());
}

void ZUVOGuideControl::setOverlayMaker(std::function<engine::Ptr<GuideOverlay>()> make)
{
    gOverlayMaker = std::move(make);
}

// Does nothing for a guide that is not open. Otherwise the position is recorded before the overlay
// is looked for, so mainGuide and subGuide are set even when no scene or maker is available.
void ZUVOGuideControl::showGuideLayer(int main, int sub)
{
    if (!checkIsOpenMainGuide(main))
        return;
    mainGuide = main;
    subGuide = sub;
    if ((main == 1 && sub == 1) || (main == 3 && sub == 1))
        if (auto fight = std::dynamic_pointer_cast<ContentLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::FIGHT_LAYER)))
            fight->updateGuideBg();
    auto screen = ZUVOMainScreen();
    // On the index screen two steps are passed over: 6/2 is shown as 6/3 and 9/1 as 9/2.
    if (screen && screen->getLayerIndex() == ZUVO_MAINLAYER::INDEX_LAYER) {
        if (main == 6 && sub == 2)
            subGuide = 3;
        if (main == 9 && sub == 1)
            subGuide = 2;
    }
    // Tests the members and not the arguments, so a step 2 just raised to 3 gets its touch target
    // too.
    if (mainGuide == 6 && subGuide == 3) {
        setTouchTarget(ZUVOService<HomeService>().chapterRewardButton());
    }
    if (!overlay()) {
        auto scene = runningScene();
        zuvo_services::requireFamilies();
        auto layer = gOverlayMaker && scene ? gOverlayMaker() : nullptr;
        if (!layer)
            return;
        scene->addChild(layer, GUIDE_ZORDER, std::string(kLayerName));
        guideLayer_ = layer;
    }
    const GuideStepRow* row = getGuideInfo(mainGuide, subGuide);
    auto shown = overlay();
    if (!row) {
        // The overlay keeps what it showed.
        shown->setGuideStep(mainGuide, subGuide, nullptr, std::nullopt);
        return;
    }
    // The locked pointer keeps the node alive for the call below, which takes it as a raw pointer.
    auto node = touchNode_.lock();
    switch (row->guildType) {
    case 0:
    case 3:
    case 4: shown->setGuideStep(mainGuide, subGuide, nullptr, std::nullopt); break;
    case 1:
    case 6:
        // A rectangle goes before a node. With neither reported, the overlay gets a null node and
        // no rectangle.
        if (touchRect_)
            shown->setGuideStep(mainGuide, subGuide, nullptr, touchRect_);
        else
            shown->setGuideStep(mainGuide, subGuide, node.get(), std::nullopt);
        break;
    // A drag step passes on the rectangle only; a reported node is not used.
    case 2: shown->setGuideStep(mainGuide, subGuide, nullptr, touchRect_); break;
    default: break;
    }
}

// Goes to the next step, or from a guide's last step to the first step of the next main guide.
// With force the save test is skipped; the save's reply uses this, as the same step would
// otherwise be sent again without end.
void ZUVOGuideControl::moveNextStep(bool force)
{
    // No guide current (no script, every guide done, or the next one not
    // open yet): nothing to advance.
    const int count = stepCount(mainGuide);
    if (count == 0 || !checkIsOpenMainGuide(mainGuide))
        return;
    const GuideStepRow* row = getGuideInfo(mainGuide, subGuide);
    // The step does not change here. It moves on when the reply comes back through postSave.
    // Special guides, numbered above 1000, do not save at this point.
    if (!force && row && row->isFinish == 1 && mainGuide < 1000) {
        sendGuideRequest();
        return;
    }
    ++subGuide;
    if (subGuide > count) {
        // Kept because mainGuide is overwritten below. If guide 5 ends with guideStep 4, the count
        // becomes 5 and guide 6 starts at step 1. If guide 1001 ends with guideStep 4, the count
        // stays and guide 5 is taken up.
        const int ended = mainGuide;
        // Only a main guide counts towards the finished ones: a special guide
        // ended on the way must not skip a main guide or unlock guide-gated
        // functions early.
        if (ended <= lingjieStep)
            ++guideStep;
        if (ended > lingjieStep) {
            // Closes the special guide, as its flag is all that keeps it open besides its script
            // rows.
            specialOpen[ended] = 0;
            if (specialShowLevelUp) {
                specialShowLevelUp = false;
                const int level = User::getInstance().ulv;
                // The popup gets the old and the new level, 11 and 12 for a role at level 12.
                ZUVOOpenPopup("showLevelUp", {.data = {level - 1, level}});
            }
        }
        mainGuide = guideStep + 1;
        subGuide = 1;
        // mainGuide now names a guide that is still closed, so further calls return at the top
        // until it opens.
        if (!checkIsOpenMainGuide(mainGuide)) {
            removeGuideLayer();
            return;
        }
    }
    showGuideLayer(mainGuide, subGuide);
}

// Builds the save and keeps it in saveFunc_ and saveParam_, so that every resend carries the same
// request. While one save is in flight a second call is dropped, not queued.
void ZUVOGuideControl::sendGuideRequest(std::optional<int> step)
{
    if (isNetWork)
        return;
    isNetWork = true;
    const int n = step.value_or(mainGuide);
    // The current guide chooses the request, not the step argument, and that argument is used for
    // main guides only.
    if (mainGuide <= lingjieStep) {
        saveFunc_ = "setGuide";
        saveParam_ = "[" + std::to_string(n) + "]";
    } else {
        saveFunc_ = "viewGuide";
        // Guide 1001 reports the map, every other special guide the skill.
        saveParam_ = mainGuide == 1001 ? "[\"map\"]" : "[\"skill\"]";
    }
    saveAttempts_ = 0;
    postSave();
}

// Sends the stored request once. Both callbacks capture the generation and look up gInstance
// again, because a log-out may destroy the controller before the reply arrives.
void ZUVOGuideControl::postSave()
{
    ++saveAttempts_;
    const uint64_t generation = gGeneration;
    // Only the reply's status counts; the overlay's own prompt answers touches meanwhile.
    ZUVOCall(saveFunc_, saveParam_)
        .on(ZUVORequest::Channel::Guid)
        .noOverlay()
        .anyPayload()
        .onFailure([generation](const ServerResponse&, const std::string&) {
            if (generation == gGeneration && gInstance)
                gInstance->saveFailed();
        })
        .send([generation](const ServerResponse&) {
            if (generation != gGeneration || !gInstance)
                return;
            ZUVOGuideControl& self = *gInstance;
            // Cleared before moving on, because sendGuideRequest refuses to send while it is set.
            self.isNetWork = false;
            self.saveAttempts_ = 0;
            self.moveNextStep(true);
        });
}

// saveAttempts_ already includes the send that failed. After the first failure it is 1 and the
// resend waits 1 second, after the second it is 2 and the wait is 3 seconds, and the third failure
// goes on to the dialog.
void ZUVOGuideControl::saveFailed()
{
    const int resends = static_cast<int>(std::size(kSaveRetryDelays));
    if (saveAttempts_ <= resends) {
        // isNetWork stays set: the overlay refuses touches until the save is through.
        const uint64_t generation = gGeneration;
        auto& scheduler = engine::Director::instance().scheduler();
        retryTimer_ = scheduler.scheduleGlobal(
            [generation](float) {
                if (generation != gGeneration || !gInstance)
                    return;
                ZUVOGuideControl& self = *gInstance;
                // Unscheduled on its first call, so one timer makes one resend. The id goes back
                // to 0 so that resetInstance does not cancel a timer that is gone.
                engine::Director::instance().scheduler().unscheduleGlobal(self.retryTimer_);
                self.retryTimer_ = 0;
                self.postSave();
            },
            kSaveRetryDelays[saveAttempts_ - 1], false);
        return;
    }
    // The automatic resends are spent: the step stays where it is and takes
    // touches again, and the player decides whether to send the save again.
    isNetWork = false;
    const uint64_t generation = gGeneration;
    // Declining does nothing more: isNetWork is already clear, so the step can be tried again by
    // touch.
    ZUVORequest::getInstance().openRetryDialog(
        [generation] {
            if (generation == gGeneration && gInstance)
                gInstance->resendSave();
        },
        [] {});
}

void ZUVOGuideControl::resendSave()
{
    // Nothing is sent while another save runs or before a first one was built. Setting the
    // attempts to 0 gives this save the full series of automatic resends again.
    if (isNetWork || saveFunc_.empty())
        return;
    isNetWork = true;
    saveAttempts_ = 0;
    postSave();
}

void ZUVOGuideControl::jumpGuideStep(int main, int sub)
{
    mainGuide = main;
    subGuide = sub;
    // Jumping to guide 5 counts four guides as finished and saves [4]. sendGuideRequest reads
    // mainGuide to choose the request, so the position has to be set first. The reply then
    // advances from sub, so the step after it is the one shown.
    guideStep = main - 1;
    sendGuideRequest(main - 1);
}

void ZUVOGuideControl::sendGuideZero()
{
    // Stands outside the save cycle: it neither tests nor sets isNetWork, and its reply moves no
    // step.
    ZUVOCall("setGuide", "[0]").on(ZUVORequest::Channel::Guid).noOverlay().anyPayload().quiet().send([](const ServerResponse&) {});
}

void ZUVOGuideControl::setGuieLayerVisible(bool visible)
{
    if (auto shown = overlay())
        shown->setShown(visible);
}

void ZUVOGuideControl::removeGuideLayer()
{
    if (auto layer = guideLayer_.lock())
        layer->removeFromParent();
    guideLayer_.reset();
}

// Blocks the screen until unWaitForOver. Only one wait layer exists at a time, so a second call
// changes nothing and the first message stays.
void ZUVOGuideControl::waitForOver(std::optional<std::string> message)
{
    if (waitLayer_.lock())
        return;
    auto scene = runningScene();
    if (!scene)
        return;
    auto layer = engine::Layer::create();
    auto listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing and returning true from onTouchBegan belong together: the layer claims the touch,
    // and listeners behind it do not get it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [message](engine::Touch&, engine::Event&) {
        if (message)
            if (auto root = ZUVORootLayer())
                root->addPromptBox(std::vector<std::string>{*message});
        return true;
    };
    engine::Director::instance().eventDispatcher().addTouchListener(listener, layer.get());
    // One above the guide overlay, so the wait covers that as well.
    scene->addChild(layer, GUIDE_ZORDER + 1);
    waitLayer_ = layer;
    if (auto shown = overlay())
        shown->hideAllPic();
}

void ZUVOGuideControl::unWaitForOver()
{
    if (auto layer = waitLayer_.lock())
        layer->removeFromParent();
    waitLayer_.reset();
}

// Shows the next main guide from its first step, then hands the overlay the current target. The
// node is locked after showGuideLayer because that call may replace the target.
void ZUVOGuideControl::setMustTouch()
{
    showGuideLayer(guideStep + 1);
    auto node = touchNode_.lock();
    // As in showGuideLayer a rectangle goes before a node, so the node is passed only when no
    // rectangle is set.
    if (auto shown = overlay())
        shown->setMustTouch(touchRect_ ? nullptr : node.get(), touchRect_);
}

// Only computes a plan from the facts and the open guides; it changes no state, so the caller has
// to carry the plan out.
GuideResumePlan ZUVOGuideControl::planResume(const GuideResumeFacts& facts) const
{
    using T = GuideResumeTarget;
    GuideResumePlan plan;
    int open = 0;
    // At most one main guide can be open, since each must equal guideStep + 1. With none open the
    // plan keeps its defaults, guide 0 and no target.
    for (int guide = 1; guide <= lingjieStep && !open; ++guide)
        if (checkIsOpenMainGuide(guide))
            open = guide;
    plan.guide = open;
    auto show = [&](T target, int step) {
        plan.target = target;
        plan.step = step;
    };
    auto save = [&](T target, int step) {
        show(target, step);
        plan.save = true;
    };
    // A case saves when its facts show that the guide's task is already done, and otherwise shows
    // an earlier step. In guide 3 a player who owns a general saves at step 7, while one without
    // is sent back to step 1.
    switch (open) {
    case 1:
        show(T::TavernTab, 1);
        plan.toBattle = true;
        break;
    case 2: save(T::TavernTab, 2); break;
    case 3: facts.ownsGeneral ? save(T::HeroTab, 7) : show(T::TavernTab, 1); break;
    case 4: facts.generalOnStage ? save(T::MapTab, 5) : show(T::HeroTab, 1); break;
    case 5: facts.furthestStage == 1 ? show(T::MapTab, 1) : save(T::MapTab, 7); break;
    case 6: facts.chapterRewardClaimed ? save(T::MapTab, 4) : show(T::MapTab, 1); break;
    case 7:
        if (facts.furthestStage == 2) {
            show(T::MapTab, 1);
        } else {
            save(T::IdleButton, 7);
            plan.toBattle = true;
            plan.showIdleButton = true;
        }
        break;
    case 8:
        if (facts.idleOn) {
            save(T::TaskGlow, 3);
        } else {
            show(T::IdleButton, 1);
            plan.toBattle = true;
            plan.showIdleButton = true;
        }
        break;
    // No piece worn gives step 2. With a piece worn, an unrewarded main task gives step 7 and a
    // rewarded one step 10.
    case 9: show(T::TaskGlow, !facts.pieceWorn ? 2 : facts.mainTaskRewarded ? 10 : 7); break;
    default: break;
    }
    return plan;
}

GuideResumeFacts ZUVOGuideControl::currentResumeFacts()
{
    const User& user = User::getInstance();
    GuideResumeFacts facts;
    facts.ownsGeneral = ZUVO_Generals.is_array() && !ZUVO_Generals.empty();
    facts.generalOnStage = ZUVO_CardArray.is_array() && !ZUVO_CardArray.empty();
    facts.furthestStage = user.umid;
    // Records that lack a field count as "nothing yet".
    const nlohmann::json& gifts = user.giftData;
    // Index 7 is the payload's [8] as the header counts, hence the demand for eight elements
    // before it is read.
    if (gifts.is_array() && gifts.size() >= 2 && gifts[1].is_array() && gifts[1].size() >= 8) {
        const nlohmann::json& chapter = gifts[1][7];
        // The second element counts as a claim when it holds any text or number; an empty string
        // or another type does not.
        if (chapter.is_array() && chapter.size() >= 2)
            facts.chapterRewardClaimed = !serverTextOr(chapter[1]).empty();
    }
    if (user.tuntianData.is_object() && user.tuntianData.contains("isguaji"))
        facts.idleOn = tryServerNumber(user.tuntianData["isguaji"]).value_or(0) == 1;
    // One piece with a non-zero euser is enough; an unreadable value counts as 0.
    for (const auto& piece : ZUVO_Equipment)
        if (piece.is_object() && piece.contains("euser") && tryServerNumber(piece["euser"]).value_or(0) != 0)
            facts.pieceWorn = true;
    if (user.maintask.is_array() && user.maintask.size() >= 3)
        facts.mainTaskRewarded = tryServerNumber(user.maintask[2]).value_or(0) != 0;
    return facts;
}
