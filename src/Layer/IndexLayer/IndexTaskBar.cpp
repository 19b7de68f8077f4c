// The home page's main-task banner: the current task with its state, the
// tuck toggle, the finger that invites a tap, the reward panel of a
// completed task with its claim, and the start of the task guide.
#include "Layer/IndexLayer/IndexLayer.h"

#include <algorithm>
#include <climits>

#include "Configures/DesignTables.h"
#include "Layer/IndexLayer/IndexRequests.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOGuideControl.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOMainTaskReward.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using engine::Ptr;
using engine::Vec2;
using nlohmann::json;

namespace {

// Marks the blink on sprite1 and, on spriteFinger, the pending hide. Tags are looked up per node,
// so sharing the number does not mix the two up.
constexpr int kGlowBlinkTag = 11;
constexpr float kBannerSlide = 0.5f;
// More than the frame's width, so a tucked frame clears the picture: a frame 420 wide at 120 to
// 540 ends at -480 to -60, while the picture stays at 120 to 540.
constexpr float kBannerTravel = 600;
constexpr const char* kInProgress = "(点击前往)";
constexpr const char* kCompleted = "(已完成)";

ZUVOGuideControl& guide() { return ZUVOGuideControl::getInstance(); }

// User.maintask as numbers: current task, its progress, last rewarded.
struct MainTask {
    int64_t current = 0, progress = 0, rewarded = 0;
    bool known = false;
    // With rewarded 6, a current of 7 is still in progress, while a current of 8 means task 7 is
    // finished and waits for its reward. An unread record (0, 0, 0) also gives true here, so test
    // known first.
    bool completed() const { return current != rewarded + 1; }
    // The task the banner names: the current one, or the one whose reward waits.
    int64_t shown() const { return completed() ? rewarded + 1 : current; }
};

// Reads User afresh at each call, so no caller works from an old copy. Fewer than three elements
// leave known false; an element that cannot be read as a number counts as 0 with known still true.
MainTask mainTask()
{
    MainTask task;
    const json& record = User::getInstance().maintask;
    if (!record.is_array() || record.size() < 3)
        return task;
    auto n = [&](size_t i) { return tryServerWhole(record[i], Whole::Floor).value_or(0); };
    task.current = n(0);
    task.progress = n(1);
    task.rewarded = n(2);
    task.known = true;
    return task;
}

// One round lasts 8.4 seconds: a rest of 3, then three fades out and in at 0.9 each way. The tag
// lets progressAction1 stop it when the banner is tucked away.
Ptr<engine::Action> glowBlink()
{
    std::vector<Ptr<engine::FiniteTimeAction>> steps = {engine::DelayTime::create(3)};
    for (int i = 0; i < 3; ++i) {
        steps.push_back(engine::FadeOut::create(0.9f));
        steps.push_back(engine::FadeIn::create(0.9f));
    }
    auto blink = engine::RepeatForever::create(engine::Sequence::create(std::move(steps)));
    blink->setTag(kGlowBlinkTag);
    return blink;
}

// True while a main guide step from 1 to lingjieStep, or special guide 1001, 1002 or 1004, is
// open; fingerLoop then skips its turn.
bool fingerHeldBack()
{
    ZUVOGuideControl& g = guide();
    for (int id = 1; id <= ZUVOGuideControl::lingjieStep; ++id)
        if (g.checkIsOpenMainGuide(id))
            return true;
    return g.isSpecialOpen(1001) || g.isSpecialOpen(1002) || g.isSpecialOpen(1004);
}

} // namespace

// Needs page_ and rewardPanel to exist, and is meant to run once: a second call would add another
// banner and another finger timer. The callbacks hold the layer weakly, because a strong pointer
// kept by its own children would stop it from ever being freed.
void IndexLayer::initTiShiBtn()
{
    auto weak = weakSelf<IndexLayer>();
    taskToggle = std::dynamic_pointer_cast<ui::Button>(page_->getChildByTag(IndexBtnRenwutisi));
    if (taskToggle) {
        const engine::Size size = taskToggle->getContentSize();
        auto fire = engine::Sprite::create("effect_renwu_huoguang_01.png");
        fire->setPosition(size.width / 2, size.height / 2);
        fire->setScale(0.9f);
        fire->runAction(engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStr(8, "effect_renwu_huoguang_%02d.png", 1.f / 24))));
        // Behind the toggle's own picture, so its caption stays readable.
        taskToggle->addChild(fire, ui::Widget::kBackgroundZ);
        if (auto glow = taskToggle->getChildByName("ImageGuang"))
            glow->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)})));
        for (int tag = 1; tag <= 6; ++tag)
            if (auto spark = taskToggle->getChildByTag(tag)) {
                // The factors 0.1 and 10 cancel out, so each round ends at the scale it began
                // with. Odd tags take 0.25 seconds each way and even ones 0.3, which keeps the
                // sparks out of step.
                const float step = tag % 2 ? 0.25f : 0.3f;
                spark->runAction(engine::RepeatForever::create(
                    engine::Sequence::create({engine::ScaleBy::create(step, 0.1f), engine::ScaleBy::create(step, 10)})));
            }
        zuvo_ui::onRelease(taskToggle, [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            // isOpen is true while the banner is tucked away. The first branch slides it out of
            // sight and hides the finger, the second brings it back; fingerLoop and updataMianTest
            // depend on that meaning.
            if (!self->isOpen) {
                self->progressAction1(true);
                self->showRenwuFinger(false);
                self->isOpen = true;
            } else {
                self->progressAction1(false);
                self->isOpen = false;
            }
        });
    }

    // The banner: a clipping frame where the layout's holder stands.
    auto holder = page_->getChildByTag(IndexImgRenwutisi);
    const engine::Size size = holder ? holder->getContentSize() : engine::Size{420, 76};
    const Vec2 centre = holder ? holder->getPosition() : Vec2{330, 210};
    banner = engine::ClippingRectangleNode::create({0, 0, size.width, size.height});
    banner->setContentSize(size);
    // The clip's rectangle starts at the node's own origin, so the node is placed at the frame's
    // lower left corner: (330 - 210, 210 - 38) = (120, 172) when there is no holder.
    banner->setPosition(centre.x - size.width / 2, centre.y - size.height / 2);
    page_->addChild(banner, kBannerZ, std::string("TaskBanner"));
    auto image = ui::ImageView::create("icon_renwu_table.png");
    image->setContentSize(size);
    image->setPosition(size.width / 2, size.height / 2);
    image->setTouchEnabled(true);
    // progressAction1 looks the picture up by this name, and the light below by "clipNode2"; a
    // name changed only here would silently drop that part of the slide.
    image->setName("BannerImage");
    zuvo_ui::onRelease(image, [weak] {
        if (auto self = weak.lock())
            self->onBannerTap();
    });
    banner->addChild(image);
    sprite1 = engine::Sprite::create("icon_renwu_guang.png");
    sprite1->setPosition(size.width / 2, size.height / 2);
    sprite1->runAction(glowBlink());
    image->addChild(sprite1, 1);
    sprite2 = engine::Sprite::create("effect_renwu_tishi_di_guang.png");
    sprite2->setPosition(size.width / 2, size.height / 2);
    image->addChild(sprite2, 2);
    // The stars stand evenly from 20 units inside the left edge to 20 inside the right,
    // alternately low and high. Their time varies with k % 4, from 0.28 to 0.37 seconds, so
    // neighbours do not twinkle together.
    for (int k = 0; k < 17; ++k) {
        auto star = engine::Sprite::create("effect_renwu_tishi_xingxing.png");
        star->setPosition(20 + (size.width - 40) * static_cast<float>(k) / 16, k % 2 ? size.height * 0.75f : size.height * 0.3f);
        star->setScale(0);
        const float top = k % 2 ? 0.3f : 0.5f;
        const float seconds = 0.28f + 0.09f * static_cast<float>(k % 4) / 3;
        star->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(seconds, top), engine::ScaleTo::create(seconds, 0)})));
        sprite2->addChild(star);
    }
    // The light crosses from -400 to 400 in two seconds, then Place returns it to its start.
    // Without that, the relative move would carry it 800 further in each round.
    auto sweep = engine::Sequence::create({engine::MoveBy::create(2, {800, 0}), engine::Place::create({-400, 0})});
    auto light = ZUVOGetClippingNode("effect_renwu_tishi_guang_zhezhao.png", "effect_renwu_tishi_guang.png",
                                     {size.width / 2, size.height / 2}, {-400, 0}, engine::RepeatForever::create(sweep));
    light->setName("clipNode2");
    sprite2->addChild(light, 3);
    taskName = engine::Label::createWithTTF("", ZUVOLanguage::SimpleChineseTTF, 22);
    taskName->setTextColor({ZUVO_FontColoer.r, ZUVO_FontColoer.g, ZUVO_FontColoer.b, 255});
    taskName->setPosition(size.width * 0.4f, size.height / 2);
    image->addChild(taskName, 4);
    taskState = engine::Label::createWithTTF("", ZUVOLanguage::SimpleChineseTTF, 20);
    taskState->setTextColor({225, 0, 0, 255});
    taskState->setPosition(size.width * 0.8f, size.height / 2);
    image->addChild(taskState, 4);

    // The reward panel's buttons.
    rewardClaim = std::dynamic_pointer_cast<ui::Button>(ui::findByTag(rewardPanel, kRewardClaimTag));
    // Closing only hides the panel. The record is unchanged, so a tap on the banner can open it
    // again with the reward still waiting.
    if (auto close = std::dynamic_pointer_cast<ui::Button>(ui::findByTag(rewardPanel, kRewardCloseTag)))
        zuvo_ui::onRelease(close, [weak] {
            if (auto self = weak.lock())
                self->rewardPanel->setVisible(false);
        });
    if (rewardClaim)
        zuvo_ui::onRelease(rewardClaim, [weak] {
            if (auto self = weak.lock())
                self->claimMainTask();
        });

    // The banner as the login left the task.
    const MainTask task = mainTask();
    // A task without a record or a design row gets empty texts. updataMianTest fills the same
    // three nodes on later changes, so keep the two in step.
    const auto* row = task.known ? configures::designRow("cfg_maintask", task.shown()) : nullptr;
    taskName->setString(row ? row->text("name").value_or("") : "");
    taskState->setString(task.known ? (task.completed() ? kCompleted : kInProgress) : "");
    sprite2->setVisible(task.known && task.completed());

    // The call stands before the delay, so fingerLoop runs at once and then every 10 seconds.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::CallFunc::create([weak] {
             if (auto self = weak.lock())
                 self->fingerLoop();
         }),
         engine::DelayTime::create(10)})));
}

// A round that is held back is skipped, not cancelled: the timer runs on, and the finger returns
// by itself within 10 seconds of the guide closing or the banner coming back.
void IndexLayer::fingerLoop()
{
    if (isOpen || fingerHeldBack())
        return;
    showRenwuFinger(true);
}

void IndexLayer::showRenwuFinger(bool show)
{
    // The finger is made at the first show and reused afterwards; hiding one that was never made
    // needs no work.
    if (!spriteFinger) {
        if (!show)
            return;
        spriteFinger = engine::Sprite::create("effect_hand_01.png");
        spriteFinger->setPosition(300, 150);
        spriteFinger->runAction(engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStr(2, "effect_hand_%02d.png", 1.f / 6))));
        addChild(spriteFinger, kBannerZ);
    }
    // Drops the hide still pending from an earlier show. Left running, it would cut a new one
    // short: a show started 3 seconds after the last would vanish after 1 second instead of 4.
    spriteFinger->stopActionByTag(kGlowBlinkTag);
    spriteFinger->setVisible(show);
    if (show) {
        auto hide = engine::Sequence::create({engine::DelayTime::create(4), engine::Hide::create()});
        hide->setTag(kGlowBlinkTag);
        spriteFinger->runAction(hide);
    }
}

// Redraws the banner from User.maintask. While isInitReady is false nothing is touched, and
// dayNewIcon is not called either.
void IndexLayer::updataMianTest()
{
    if (!isInitReady)
        return;
    const MainTask task = mainTask();
    const auto* row = task.known ? configures::designRow("cfg_maintask", task.shown()) : nullptr;
    taskName->setString(row ? row->text("name").value_or("") : "");
    taskState->setString(task.known ? (task.completed() ? kCompleted : kInProgress) : "");
    sprite2->setVisible(task.known && task.completed());
    if (task.known && task.completed()) {
        if (ZUVOISshouye) {
            // Cleared before the effect starts, so it plays once; later updates with the same
            // finished task stay quiet until the flag is raised again.
            ZUVOISshouye = false;
            ZUVOSettastSuccessAnimation();
        }
        // A finished task brings a tucked banner back, since its reward panel is opened by a tap
        // on the banner.
        if (isOpen) {
            progressAction1(false);
            isOpen = false;
        }
    }
    dayNewIcon();
}

// Both directions are relative moves and isOpen is left to the caller, so tucks and returns must
// alternate: two tucks in a row would put the frame 1200 units off, and one return would not bring
// it back.
void IndexLayer::progressAction1(bool tuck)
{
    auto image = banner ? std::dynamic_pointer_cast<ui::Widget>(banner->getChildByName("BannerImage")) : nullptr;
    if (!image)
        return;
    const float sign = tuck ? 1 : -1;
    // Taps on the picture are off for the half second of the slide; the CallFunc at its end turns
    // them on again.
    image->setTouchEnabled(false);
    banner->runAction(engine::MoveBy::create(kBannerSlide, {-kBannerTravel * sign, 0}));
    // The clip moves with the frame; the picture moves back by as much, so
    // it stays put and is wiped away (or uncovered) by the clip's edge.
    std::weak_ptr<ui::Widget> weakImage = image;
    image->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveBy::create(kBannerSlide, {kBannerTravel * sign, 0}),
                                tuck ? Ptr<engine::FiniteTimeAction>(engine::FadeOut::create(kBannerSlide))
                                     : Ptr<engine::FiniteTimeAction>(engine::FadeIn::create(kBannerSlide))}),
         engine::CallFunc::create([weakImage] {
             if (auto i = weakImage.lock())
                 i->setTouchEnabled(true);
         })}));
    auto light = sprite2 ? sprite2->getChildByName("clipNode2") : nullptr;
    if (tuck) {
        sprite1->stopActionByTag(kGlowBlinkTag);
        // The blink may have been stopped in the middle of a fade, so full opacity is restored by
        // hand.
        sprite1->setOpacity(255);
        if (light)
            light->setVisible(false);
    } else {
        // Stopped before it is started again, so that two blinks never run on sprite1 at once.
        sprite1->stopActionByTag(kGlowBlinkTag);
        sprite1->runAction(glowBlink());
        if (light)
            light->setVisible(true);
    }
}

// A finished task opens its reward panel; one in progress jumps to where it is done. Nothing
// happens while special guide 1001 is open or the record is unknown.
void IndexLayer::onBannerTap()
{
    if (guide().isSpecialOpen(1001))
        return;
    const MainTask task = mainTask();
    if (!task.known)
        return;
    if (task.completed())
        setTastUI();
    else
        startTaskGuide();
}

// Several functions can share one screen: 2, 3 and 29 all give SOCIATY_LAYER. An fid of 0, which
// startTaskGuide uses for a row without one, falls to INDEX_LAYER. The result is only stored as
// tastGuideType; the jump itself goes by fid.
int IndexLayer::getLayerType(int fid)
{
    using namespace ZUVO_MAINLAYER;
    switch (fid) {
    case 2:
    case 3:
    case 29: return SOCIATY_LAYER;
    case 4: return SHOP_LAYER;
    case 6:
    case 14:
    case 15: return SMELT_LAYER;
    case 7:
    case 59:
    case 61: return FIGHT_LAYER;
    case 8:
    case 21: return CHANGEMAP_LAYER;
    case 9: return MATCH_LAYER;
    case 10: return BATTLEFIELD_LAYER;
    case 11: return TOWER_LAYER;
    case 13:
    case 20:
    case 22: return EQUIPMENT_LAYER;
    case 16:
    case 17:
    case 18:
    case 42:
    case 44: return DRAWCARD_LAYER;
    case 25: return HONOR_LAYER;
    case 26: return Every_Tast;
    case 33: return ELITEC_LAYER;
    case 37: return Manor_Layer;
    case 38: return BLACK_LAYER;
    case 41: return Shop_WuJiang;
    case 60: return BECOME_STRONG;
    case 62: return BACKPACK_LAYER;
    default: return INDEX_LAYER; // 1, 5, 12, 19, 27, 28, 30-32, 36, 39, 40, 43, 49, 56, 70, 71 and the rest
    }
}

void IndexLayer::startTaskGuide()
{
    const MainTask task = mainTask();
    // onBannerTap comes here only for a task in progress, where current equals rewarded + 1, so
    // this is the row the banner names.
    const auto* row = configures::designRow("cfg_maintask", task.current);
    if (!row)
        return;
    const int fid = row->number("fid").value_or(0);
    // The shared guide data is filled before gotoIndex, so it is complete when the jump begins.
    // The record's progress is 64 bits wide and is clamped to the range of int rather than
    // wrapped.
    TastGuideData& data = ZUVOTastGuideData;
    data.tastProgress = static_cast<int>(std::clamp<int64_t>(task.progress, INT_MIN, INT_MAX));
    data.tastGuideType = getLayerType(fid);
    data.isTastGuide = true;
    data.tastType = row->number("type1").value_or(0);
    data.tastid = row->number("taskid").value_or(0);
    data.tastitem = row->number("require").value_or(0);
    if (auto main = ZUVOMainScreen())
        main->gotoIndex(fid);
}

// Shows the rewards of row rewarded + 1: with rewarded 6 and current 8 that is task 7. A missing
// row or cell holder leaves the panel as it was. An unread record would lead to row 1, which is
// why onBannerTap checks known first.
void IndexLayer::setTastUI()
{
    const MainTask task = mainTask();
    const auto* row = configures::designRow("cfg_maintask", task.rewarded + 1);
    auto cells = ui::findByTag<ui::Widget>(rewardPanel, kRewardCellsTag);
    if (!row || !cells)
        return;
    struct Filled {
        int slot;
        int64_t item, count;
    };
    // Two passes are needed, because a cell's position depends on how many rewards there are, and
    // that is known only after all three slots are read.
    std::vector<Filled> filled;
    for (int i = 1; i <= 3; ++i) {
        const int64_t item = row->number("item" + std::to_string(i)).value_or(0);
        const int64_t count = row->number("num" + std::to_string(i)).value_or(0);
        auto cell = std::dynamic_pointer_cast<ui::ImageView>(cells->getChildByTag(i));
        if (!cell)
            continue;
        // Item 0 marks an unused slot. Its cell is hidden outright, as an earlier task may have
        // left it showing.
        if (item == 0) {
            cell->setVisible(false);
            continue;
        }
        cell->setVisible(true);
        filled.push_back({i, item, count});
    }
    const int n = static_cast<int>(filled.size());
    for (const auto& f : filled) {
        auto cell = std::dynamic_pointer_cast<ui::ImageView>(cells->getChildByTag(f.slot));
        auto icon = std::dynamic_pointer_cast<ui::ImageView>(cell->getChildByTag(1));
        auto frame = cell->getChildByTag(2);
        auto label = std::dynamic_pointer_cast<ui::Text>(cell->getChildByTag(3));
        std::string tipId, tipIcon;
        // For item 6 the num column holds an equipment id, not a quantity: the pictures and the
        // tip go by f.count, and the number label is hidden.
        if (f.item == 6) {
            const auto* equip = configures::designRow("cfg_equip", f.count);
            json design = json::object();
            if (equip)
                design["star"] = equip->number("star").value_or(0);
            cell->loadTexture(ZUVOGetEquipmentBgStr(design));
            if (icon) {
                icon->loadTexture(ZUVOGetItemIconStr(6, f.count));
                // The cells are reused from task to task, so both branches set the icon's scale
                // and the visibility of frame and label explicitly.
                icon->setScale(1);
            }
            if (frame)
                frame->setVisible(false);
            if (label)
                label->setVisible(false);
            tipId = std::to_string(f.count);
            tipIcon = equip ? equip->text("picindex").value_or("") + ".png" : "";
        } else {
            cell->loadTexture(ZUVOGetItemBgStr(f.item));
            if (icon) {
                icon->loadTexture(ZUVOGetItemIconStr(f.item));
                icon->setScale(ZUVOGetItemIconScale(f.item));
            }
            if (frame)
                frame->setVisible(true);
            if (label) {
                label->setVisible(true);
                label->setString(std::to_string(f.count));
            }
            tipId = std::to_string(f.item);
        }
        // Slots stand 130 apart, and each missing reward shifts the row right by half a step.
        // Three stand at 75, 205 and 335, the first two alone at 140 and 270, the first alone at
        // 205.
        cell->setPositionX(75 + 130.f * static_cast<float>(f.slot - 1) + static_cast<float>(3 - n) * 65);
        cell->setTouchEnabled(true);
        cell->addTouchEventListener([tipId, tipIcon](ui::Widget* sender, ui::TouchEventType) {
            ExplainBoxButton(sender, tipId, tipIcon);
        });
    }
    rewardPanel->setVisible(true);
    // At guide step 9 the claim button becomes the touch target, and only then does the guide move
    // on.
    if (guide().checkIsOpenMainGuide(9) && rewardClaim) {
        guide().setTouchTarget(rewardClaim);
        guide().moveNextStep();
    }
}

// The panel closes only once the reply has succeeded, so after a failure it stays open for another
// try. If the layer is gone by then, the handler does nothing.
void IndexLayer::claimMainTask()
{
    auto weak = weakSelf<IndexLayer>();
    ZUVOIndexRequest("getMainTaskGift", "[]", [weak](const Reply& payload) {
        auto self = weak.lock();
        if (!self)
            return;
        self->rewardPanel->setVisible(false);
        self->getMainInfo();
        // If step 9 is open at this point, the guide's target passes from the claim button to the
        // glow on the banner.
        if (guide().checkIsOpenMainGuide(9)) {
            guide().setTouchTarget(self->sprite1);
            guide().moveNextStep();
        }
        ZUVOGetRewardMainData(payload.json());
    });
}
