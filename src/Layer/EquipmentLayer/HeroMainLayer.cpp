/*
 * Builds the hero screen and steers it: one tab for the player's role, three for generals, and a
 * portrait that can be dragged sideways to change tab. setLayer() loads the layout, wires buttons
 * and listeners and draws the first face; onShow() then plays the entrance and the guide steps.
 * Taps and drags both end in tabTapped(), which picks the record and draws the matching face. The
 * state shared between these steps is m_type, m_id and m_data for the general shown, topimg_index
 * for the tab plus one, and isInitReady, which makes late events and calls return until setLayer()
 * has run again.
 */
#include "Layer/EquipmentLayer/HeroMainLayer.h"

#include <algorithm>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/EquipmentLayer/HeroRules.h"
#include "Layer/EquipmentLayer/HeroScreenParts.h"
#include "Layer/EquipmentLayer/JiBanXinxi.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOAttributePanel.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Random.h"
#include "engine/resource/Animation.h"
#include "engine/scene/Sprite.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "Singleton/Reply.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;
using namespace hero::parts;


// Only allocates the layer; widgets, listeners and starting values come with setLayer().
Ptr<HeroMainLayer> HeroMainLayer::create() { return std::make_shared<HeroMainLayer>(); }

// Puts the screen's state back to its starting values, both before building and on teardown. It
// leaves isInitReady false, so setLayer() has to raise the flag afterwards.
void HeroMainLayer::resetFields()
{
    isInitReady = false;
    m_type = 0;
    m_id = 0;
    // Null rather than an empty object, so SetGeneralsFace() returns until a general has been
    // picked.
    m_data = nullptr;
    topimg_index = 1;
    max_lv = hero::kTabLevels;
    max_vip = hero::kTabVips;
    hero_equip = json::array();
    Generals_equip = json::array();
    m_Equipdata = json::array();
    // The order is tied to the four conditions in bondRow(), which pairs them by index.
    hero_combine = {997, 998, 999, 1000};
    maxstar = 6;
    // 0 means initface() has not yet handled the finger on the first general's tab. It then
    // becomes 1, which is also the tab number tabTapped() compares with.
    isfinger = 0;
    upfinger = false;
    upfinger1 = false;
    Qh_lv = {};
    max_Gold = 0;
}

// ---------------------------------------------------------------- build

void HeroMainLayer::setLayer()
{
    resetFields();
    // Raised before the drawing calls below, since setHeroFace() and setBtnstae() return at once
    // while it is false.
    isInitReady = true;
    built_ = true;
    listen();
    layout_ = ui::loadLayout("HeroFaceUI_1.json");
    addChild(layout_);
    portrait_ = named(layout_, "heroimg_lay");
    wireControls();
    if (auto skill = named(layout_, "btn_value")) {
        if (taskGuide({1019}))
            ZUVOTastGuideControlFinger(skill.get());
        else
            removeFinger(skill);
    }
    // The resting x has to be read before a drag can move the portrait, because each drag ends by
    // sliding back to it.
    if (portrait_)
        restX_ = portrait_->getPositionX();
    // The home positions are taken while the slots still stand where the layout put them.
    // playmove() shifts the slots, so reading them later could store a position in mid-slide.
    for (int n = 1; n <= kSlots; ++n)
        if (auto slot = slotWidget(false, n))
            slotHome_[static_cast<size_t>(n - 1)] = slot->getPosition();
    startDecoration();
    installPortraitListener();
    hideLevelMarks();
    initface();
    setHeroFace();
    setBtnstae();
}

// Undoes setLayer(): listeners go first so that no event reaches a half-cleared screen, then
// pending callbacks such as the delayed jump in tabTapped() are dropped, and then the state and
// widgets are released. An id of 0 means no portrait listener is installed.
void HeroMainLayer::unInit()
{
    auto& events = engine::Director::instance().eventDispatcher();
    for (int id : listeners_)
        events.removeListener(id);
    listeners_.clear();
    if (portraitListener_)
        events.removeListener(portraitListener_);
    portraitListener_ = 0;
    unscheduleAllCallbacks();
    resetFields();
    layout_.reset();
    portrait_.reset();
    ContentLayer::unInit();
}

// Registers the screen's custom events. Ids from an earlier call are removed first, so calling it
// again does not make handlers run twice. Each handler passes one shared gate: the layer must
// still exist and be initialised.
void HeroMainLayer::listen()
{
    auto& events = engine::Director::instance().eventDispatcher();
    for (int id : listeners_)
        events.removeListener(id);
    listeners_.clear();
    auto weak = weakSelf<HeroMainLayer>();
    auto on = [&](const char* name, void (*handle)(HeroMainLayer&)) {
        listeners_.push_back(events.addCustomListener(
            name,
            [weak, handle](engine::EventCustom&) {
                auto self = weak.lock();
                if (self && self->isInitReady)
                    handle(*self);
            },
            this));
    };
    on(ZUVOEvent::refreshRole, [](HeroMainLayer& self) {
        self.hideLevelMarks();
        self.setHeroFace();
    });
    on(ZUVOEvent::newGeneralsData, [](HeroMainLayer& self) {
        self.initface();
        self.setHeroFace();
    });
    on(ZUVOEvent::refreshGeneralInfor, [](HeroMainLayer& self) {
        if (self.m_type == 0)
            return;
        // The list may have changed, so the record is taken again by the highlighted tab. The
        // range test covers no highlight (-1), the role's tab (0) and a tab whose general is gone:
        // with two generals left, tab 3 is ignored.
        const int k = self.highlightedTab();
        if (k < 1 || k > static_cast<int>(ZUVO_CardArray.size()))
            return;
        self.m_data = ZUVO_CardArray[static_cast<size_t>(k - 1)];
        self.initface();
        self.SetGeneralsFace();
    });
}

// Connects the controls to their actions, once per loaded layout. The callbacks hold weak pointers
// because the layer owns the layout, the layout owns the widgets and the widgets keep the
// callbacks; a strong pointer would close that circle and the layer would never be freed.
void HeroMainLayer::wireControls()
{
    auto weak = weakSelf<HeroMainLayer>();
    auto act = [weak](void (*what)(HeroMainLayer&)) {
        return [weak, what] {
            if (auto self = weak.lock())
                what(*self);
        };
    };
    if (auto bonds = named(layout_, "lay_jiban")) {
        bonds->setTouchEnabled(true);
        zuvo_ui::onRelease(bonds, [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            playSound(ZUVO_Sound::faceclose);
            // The popup receives the general's record, or a null value to stand for the role.
            if (auto root = ZUVORootLayer())
                root->addChild(JiBanXinxi::create(self->m_type != 0 ? self->m_data : json()), 10);
        }, {.feedback = false});
    }
    for (int t = 0; t <= 3; ++t) {
        auto widget = tab(t);
        if (!widget)
            continue;
        widget->setTouchEnabled(true);
        zuvo_ui::onRelease(widget, [weak, t] {
            if (auto self = weak.lock())
                self->tabTapped(t);
        }, {.feedback = false});
        // The role's tab starts highlighted and the generals' tabs start bare; initface() fills
        // those in from ZUVO_CardArray. highlightedTab() relies on this starting state.
        if (t == 0) {
            loadImage(named(widget, "img_hero"), "role_zhujue_0" + std::to_string(User::getInstance().ujob) + ".png");
            if (auto state = named(widget, "Image_state"))
                state->setVisible(true);
        } else {
            for (const char* name : {"Image_state", "img_head", "img_quality"})
                if (auto w = named(widget, name))
                    w->setVisible(false);
        }
    }
    auto button = [&](const char* name, std::function<void()> action) {
        onRelease(named(layout_, name), std::move(action), {.sound = ZUVO_Sound::faceopen});
    };
    auto jump = [](int fid) {
        return [fid] {
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(fid);
        };
    };
    button("btn_soul", jump(ZUVO_OpenIndex::HeroSoul));
    button("btn_buzhen", jump(ZUVO_OpenIndex::BuZhen));
    // The finger is removed before the jump, while this screen and its button are still in place.
    button("btn_value", [weak, jump] {
        if (auto self = weak.lock())
            removeFinger(named(self->layout_, "btn_value"));
        jump(ZUVO_OpenIndex::Skill)();
    });
    // Chooses by the face on screen when tapped: the role's panel, or the general's with the
    // record and equipment last drawn by SetGeneralsFace().
    button("Btn_more", act([](HeroMainLayer& self) {
        if (self.m_type == 0)
            ZUVOshowMore();
        else
            ZUVOGeneralsMore(self.m_data, self.m_Equipdata);
    }));
    button("Btn_OneKey", act([](HeroMainLayer& self) { self.oneKeyWear(); }));
    button("Btb_Qh", act([](HeroMainLayer& self) { self.oneKeyStrengthen(); }));

    setText(named(layout_, "Lab_atk_name"), ZUVOGetLanguage("ID2014"));
    setText(named(layout_, "Lab_atk_jiban"), ZUVOGetLanguage("ID3294"));
    ZUVOButtonAddText(ZUVOGetLanguage("ID3295"), named(layout_, "btn_soul").get());
    ZUVOButtonAddText(ZUVOGetLanguage("ID3296"), named(layout_, "btn_value").get());
    ZUVOButtonAddText(ZUVOGetLanguage("ID8062"), named(layout_, "btn_jinjie").get());
    ZUVOButtonAddText(ZUVOGetLanguage("ID3246"), named(layout_, "btn_uplv").get());

    if (auto wear = named(layout_, "Btn_OneKey")) {
        auto anim = loop(8, "effect_yijian_zhuangbei_%02d.png", 1.f / 12);
        anim->setPosition(wear->getContentSize().width / 2, wear->getContentSize().height / 2);
        wear->addChild(anim, 1, kEffectTag);
    }
    if (auto strengthen = named(layout_, "Btb_Qh")) {
        auto anim = loop(9, "effect_yijian_qianghua_%02d.png", 1.f / 12);
        anim->setPosition(strengthen->getContentSize().width / 2, strengthen->getContentSize().height / 2);
        strengthen->addChild(anim, 1, kEffectTag);
    }
    for (const char* name : {"btn_star", "Panel_star", "wujiang_quality"})
        if (auto w = named(layout_, name))
            w->setVisible(false);
}

// Tab 0 is the role's and tabs 1 to 3 belong to the generals, named lay_wujiang1 to lay_wujiang3.
// The result is null before the layout is loaded and after unInit(), so callers test it before
// use.
Ptr<ui::Widget> HeroMainLayer::tab(int tag) const
{
    if (!layout_)
        return nullptr;
    return named(layout_, tag == 0 ? std::string("lay_hero") : "lay_wujiang" + std::to_string(tag));
}

// Both panels name their slots icon_1, icon_2 and so on, so the panel has to be found first; a
// search from the layout could return the other face's slot.
Ptr<ui::Widget> HeroMainLayer::slotWidget(bool general, int slotNumber) const
{
    auto panel = named(layout_, general ? "Panel_wujiang" : "Panel_hero");
    return named(panel, "icon_" + std::to_string(slotNumber));
}

// Slot 9 of the role's panel, which checkGuideShow() uses as the touch target for main guide 9.
Ptr<engine::Node> HeroMainLayer::getMainEquipBtn() const { return slotWidget(false, 9); }

void HeroMainLayer::hideLevelMarks()
{
    for (int t : {2, 3})
        if (auto mark = named(tab(t), "Image_lv"))
            mark->setVisible(false);
}

// Shows the marker of one tab and hides the others, so at most one is visible. highlightedTab()
// reads the selection back from these markers.
void HeroMainLayer::highlight(int tag)
{
    for (int t = 0; t <= 3; ++t)
        if (auto state = named(tab(t), "Image_state"))
            state->setVisible(t == tag);
}

// Returns the first tab whose marker is visible, or -1 if there is none. Callers have to check the
// range before using the result as an index.
int HeroMainLayer::highlightedTab() const
{
    for (int t = 0; t <= 3; ++t)
        if (auto state = named(tab(t), "Image_state"); state && state->isVisible())
            return t;
    return -1;
}

// ---------------------------------------------------------------- portrait

void HeroMainLayer::installPortraitListener()
{
    // Sends touches on the portrait to the three drag methods. Returning true from the begin
    // handler claims the touch, without which no move or end would follow, and swallowing keeps a
    // claimed touch from listeners further down.
    if (!portrait_)
        return;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    auto weak = weakSelf<HeroMainLayer>();
    listener->onTouchBegan = [weak](engine::Touch& touch, engine::Event&) {
        auto self = weak.lock();
        if (!self || !self->isInitReady)
            return false;
        self->portraitBegan(touch.getLocation().x);
        return true;
    };
    listener->onTouchMoved = [weak](engine::Touch& touch, engine::Event&) {
        if (auto self = weak.lock())
            self->portraitMoved(touch.getLocation().x);
    };
    listener->onTouchEnded = [weak](engine::Touch& touch, engine::Event&) {
        if (auto self = weak.lock())
            self->portraitEnded(touch.getLocation().x);
    };
    // A cancelled touch ends like a lifted finger; otherwise the portrait would stay where it was
    // dragged.
    listener->onTouchCancelled = listener->onTouchEnded;
    portraitListener_ = engine::Director::instance().eventDispatcher().addTouchListener(listener, portrait_.get());
}

// Starts from the panel's present x and not from restX_, because a new touch can arrive while the
// last drag is still sliding back. Using restX_ would make the portrait jump.
void HeroMainLayer::portraitBegan(float x)
{
    startFingerX_ = x;
    startPanelX_ = portrait_ ? portrait_->getPositionX() : 0;
    portraitMoving_ = true;
}

// Keeps the panel at its starting x plus the finger's travel: panel at 320, finger from 200 to
// 260, gives 380.
void HeroMainLayer::portraitMoved(float x)
{
    if (portrait_ && portraitMoving_)
        portrait_->setPositionX(startPanelX_ + x - startFingerX_);
}

// Slides the portrait back to rest whatever the outcome, then lets hero::dragResult() decide from
// the distance, the panel width, the current position and the number of generals whether this was
// a tap, a change of tab or neither.
void HeroMainLayer::portraitEnded(float x)
{
    if (!portraitMoving_)
        return;
    portraitMoving_ = false;
    const float d = x - startFingerX_;
    const float width = portrait_ ? portrait_->getContentSize().width : 0;
    if (portrait_) {
        // Stops a slide that is still running, so that two moves do not pull at the same x.
        portrait_->stopAllActions();
        portrait_->runAction(engine::MoveTo::create(0.1f, {restX_, portrait_->getPositionY()}));
    }
    switch (hero::dragResult(d, width, topimg_index, static_cast<int>(ZUVO_CardArray.size()))) {
    case hero::Drag::Tap:
        // From 2 upward a general is on screen and its popup opens. On the role, a tap does
        // nothing until the main guide has reached kLastMainGuide.
        if (topimg_index >= 2)
            ZUVOOpenPopup("Cardface", {.id = m_id});
        else if (ZUVOService<GuideService>().mainGuide() >= kLastMainGuide)
            ZUVOshowMore();
        break;
    case hero::Drag::Previous:
        // topimg_index is one above the tab number, so it is changed first and reduced by one for
        // the call: from tab 2 it goes 3 to 2, and tab 1 is tapped.
        --topimg_index;
        tabTapped(topimg_index - 1);
        break;
    case hero::Drag::Next:
        ++topimg_index;
        tabTapped(topimg_index - 1);
        break;
    case hero::Drag::Snap: break;
    }
}

// ---------------------------------------------------------------- tabs

void HeroMainLayer::initface()
{
    // Tabs beyond the number of generals show a pulsing plus; the others show head, frame and
    // quality. Both branches set the visibility of the same widgets, so a tab can change from
    // filled to empty and back on later calls.
    for (int k = 1; k <= 3; ++k) {
        auto widget = tab(k);
        if (!widget)
            continue;
        auto plus = named(widget, "img_jia");
        auto head = named(widget, "img_head");
        auto quality = named(widget, "img_quality");
        if (k <= static_cast<int>(ZUVO_CardArray.size())) {
            const json& general = ZUVO_CardArray[static_cast<size_t>(k - 1)];
            if (plus) {
                plus->stopAllActions();
                plus->setVisible(false);
            }
            widget->setTouchEnabled(true);
            loadImage(
                widget, "table_quality" + std::to_string(ZUVORecordWhole(general, "rare", Whole::Truncate)) + ".png");
            if (head) {
                if (auto file = ZUVOGetHeadPicStrByIndexOrId(ZUVORecordWhole(general, "picindex", Whole::Truncate)))
                    loadImage(head, *file);
                head->setVisible(true);
            }
            const int64_t q = ZUVORecordWhole(general, "quality", Whole::Truncate);
            if (quality) {
                // A quality of 0 or less hides the mark, and no image is loaded for it.
                if (q > 0)
                    loadImage(quality, "text_quality" + std::to_string(q) + ".png");
                quality->setVisible(q > 0);
            }
        } else {
            loadImage(widget, "icon_wujiang_kong.png");
            if (quality)
                quality->setVisible(false);
            if (head)
                head->setVisible(false);
            if (plus) {
                plus->setVisible(true);
                // This method runs often, so the old pulse is stopped before a new one starts. The
                // scale is put back to 1 because the stop may catch it halfway; the pulse then
                // grows to 1.5 and shrinks again, 0.8 seconds a round.
                plus->stopAllActions();
                plus->setScale(1);
                plus->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::ScaleTo::create(0.4f, 1.5f), engine::ScaleTo::create(0.4f, 1.f)})));
            }
        }
    }
    // Done once per build. Without the flag a later refresh would put the finger back on a tab the
    // player has already tapped.
    if (isfinger == 0) {
        isfinger = 1;
        if (auto first = tab(1)) {
            if (taskGuide({1046, 1013, 1018}))
                ZUVOTastGuideControlFinger(first.get());
            else
                removeFinger(first);
        }
    }
}

// The common route for tapped tabs and portrait drags. It rejects numbers outside 0 to 3, then
// handles the finger, the lock, the selection and finally the face.
void HeroMainLayer::tabTapped(int t)
{
    if (!isInitReady || t < 0 || t > 3)
        return;
    // upfinger has to be set before SetGeneralsFace() runs below, because generalButtons() reads
    // it to decide whether the finger moves on to a button.
    if (t == isfinger) {
        upfinger = true;
        removeFinger(tab(t));
    }
    User& user = User::getInstance();
    if (hero::tabLocked(t, user.ulv, user.vip)) {
        if (auto root = ZUVORootLayer()) {
            AlertParams params;
            params.titleImage = "提示";
            // The level and VIP limits are stored for tabs 1 to 3, hence t - 1. This relies on
            // hero::tabLocked() not reporting tab 0 as locked.
            params.describe = ZUVOFormatText(ZUVOGetLanguage("ID3262"),
                                             {max_lv[static_cast<size_t>(t - 1)], max_vip[static_cast<size_t>(t - 1)]});
            root->addAlterView(params, false);
        }
        return;
    }
    topimg_index = t + 1;
    playSound(ZUVO_Sound::faceclose);
    highlight(t);
    if (t == 0) {
        setHeroFace();
        return;
    }
    if (t <= static_cast<int>(ZUVO_CardArray.size())) {
        m_data = ZUVO_CardArray[static_cast<size_t>(t - 1)];
        m_id = ZUVORecordWhole(m_data, "partnerid", Whole::Truncate);
        SetGeneralsFace();
        return;
    }
    // The tab has no general, so the player is sent elsewhere. The jump waits for the scheduler,
    // so that the touch callback has returned before the main screen changes layers. unInit()
    // cancels it if the screen closes first.
    scheduleOnce(
        [](float) {
            auto main = ZUVOMainScreen();
            if (!main)
                return;
            if (const JumpAction* deploy = ZUVOScreens().findJump(ZUVO_OpenIndex::BuZhen)) {
                // Copied so that the running action does not depend on the registry entry staying
                // in place while screens change.
                const JumpAction go = *deploy;
                go(*main, nullptr);
            } else {
                main->setLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER);
            }
        },
        0.01f, "HeroMainLayer.tavern");
}

// ---------------------------------------------------------------- marks and buttons

void HeroMainLayer::setImgNew()
{
    if (!isInitReady)
        return;
    const User& user = User::getInstance();
    // Removes the old badge before deciding, so calling it with show false is how a badge is
    // cleared. The mark sits on the top right corner.
    auto badge = [](const Ptr<engine::Node>& on, bool show) {
        if (!on)
            return;
        on->removeChildByName(kBadgeName);
        if (!show)
            return;
        auto mark = engine::Sprite::create("icon_new_2.png");
        const engine::Size box = on->getContentSize();
        mark->setPosition(box.width, box.height);
        on->addChild(mark, 99, std::string(kBadgeName));
    };
    badge(named(tab(0), "img_hero"), user.isNewRole);
    // A general is marked if its id is in isNewGenerals or its entry in NewGernalLevelUp is true.
    // Tabs without a general pass false, which clears a badge left by an earlier one.
    for (int k = 1; k <= 3; ++k) {
        auto head = tab(k);
        bool show = false;
        if (k <= static_cast<int>(ZUVO_CardArray.size())) {
            const int64_t id
                = ZUVORecordWhole(ZUVO_CardArray[static_cast<size_t>(k - 1)], "partnerid", Whole::Truncate);
            show = std::find(user.isNewGenerals.begin(), user.isNewGenerals.end(), id) != user.isNewGenerals.end();
            auto it = user.NewGernalLevelUp.find(std::to_string(id));
            show = show || (it != user.NewGernalLevelUp.end() && it->second);
        }
        badge(head, show);
    }
}

// Refreshes what can change without switching faces: badges, the generals' tabs and the look of
// two buttons that depend on opened functions.
void HeroMainLayer::setBtnstae()
{
    if (!isInitReady)
        return;
    setImgNew();
    initface();
    setLook(named(layout_, "btn_soul"), functionOpen(ZUVO_OpenIndex::HeroSoul));
    setLook(named(layout_, "btn_value"), functionOpen(ZUVO_OpenIndex::Skill));
}

// ---------------------------------------------------------------- show

void HeroMainLayer::onShow()
{
    // playmove() draws the role face and may hand over to the guide, so it comes before the panel
    // update.
    playmove();
    setPanl();
}

// Returns the screen to the role's tab and slides the slots in from the sides. The guide check
// comes last, because at one step it replaces the role with a general.
void HeroMainLayer::playmove()
{
    if (!isInitReady)
        return;
    hideLevelMarks();
    highlight(0);
    setHeroFace();
    for (int n = 1; n <= kSlots; ++n) {
        auto slot = slotWidget(false, n);
        if (!slot)
            continue;
        // Stops a slide left from an earlier show. As the target is the stored home and not the
        // present position, an interrupted slide cannot shift a slot for good.
        slot->stopAllActions();
        slot->setVisible(true);
        const engine::Vec2 home = slotHome_[static_cast<size_t>(n - 1)];
        // Odd slots come from the left and even ones from the right, three widths away. With a
        // width of 100 and a home x of 80, slot 1 starts at -220 and slot 2, with the same home,
        // at 380.
        const float away = 3 * slot->getContentSize().width * (n % 2 == 1 ? -1.f : 1.f);
        slot->setPosition(home.x + away, home.y);
        slot->runAction(engine::MoveTo::create(0.5f, home));
    }
    checkGuideShow();
}

// Handles main guides 4 and 9 when the screen is shown. During guide 4, sub-step 5 presents the
// first general, while other sub-steps point at that general's tab and move on.
void HeroMainLayer::checkGuideShow()
{
    auto& guide = ZUVOService<GuideService>();
    if (guide.checkIsOpenMainGuide(4)) {
        if (guide.subGuide() != 5) {
            guide.setTouchTarget(tab(1).get());
            guide.moveNextStep();
            return;
        }
        if (ZUVO_CardArray.empty())
            return;
        // Sets by hand what tabTapped(1) would set, without its sound, finger and lock handling.
        // The role cannot draw over this face, because setHeroFace() returns at this sub-step.
        topimg_index = 2;
        highlight(1);
        m_data = ZUVO_CardArray[0];
        m_id = ZUVORecordWhole(m_data, "partnerid", Whole::Truncate);
        SetGeneralsFace();
        // The guide is hidden and held while the portrait animates; the callback at the end of the
        // sequence shows it and lets it advance.
        guide.setGuieLayerVisible(false);
        guide.waitForOver("");
        if (auto main = ZUVOMainScreen())
            main->addOthePromptBox({"<font fontSize=30 color=11,214,21>" + ZUVOGetLanguage("ID1003") + " +" +
                                    std::to_string(ZUVOGeneralAttribute(m_data, "zhanli")) + "</font>"});
        auto picture = named(portrait_, "img_role");
        if (!picture)
            return;
        const float s = picture->getScale();
        using namespace engine;
        // The scales are multiples of the present one, so the picture ends at its own size: for
        // 0.75 it goes 0.6, 0.9, 0.75. With the pause, the guide returns after about 0.54 seconds.
        picture->runAction(Sequence::create(
            {ScaleTo::create(0, 0.8f * s), ScaleTo::create(5.f / 24, 1.2f * s), ScaleTo::create(1.f / 12, s),
             DelayTime::create(0.25f), CallFunc::create([] {
                 auto& g = ZUVOService<GuideService>();
                 g.setGuieLayerVisible(true);
                 g.unWaitForOver();
                 g.moveNextStep();
             })}));
        return;
    }
    if (guide.checkIsOpenMainGuide(9)) {
        guide.waitForOver("");
        guide.setGuieLayerVisible(false);
        auto weak = weakSelf<HeroMainLayer>();
        // The delay of 0.6 seconds outlasts the 0.5 second slide in playmove(), so slot 9 stands
        // at its home position when it becomes the touch target.
        scheduleOnce(
            [weak](float) {
                auto& g = ZUVOService<GuideService>();
                g.unWaitForOver();
                g.setGuieLayerVisible(true);
                if (auto self = weak.lock())
                    g.setTouchTarget(self->getMainEquipBtn().get());
                g.moveNextStep();
            },
            0.6f, "HeroMainLayer.guide9");
    }
}

// ---------------------------------------------------------------- role record

void HeroMainLayer::getRoleInforamtion()
{
    // Replaces the shared Role record with the whole reply. Nothing is redrawn here, so a caller
    // must not expect new values on screen or in Role when this returns; they arrive with the
    // reply.
    ZUVOCall("getUinfo").refused(ZUVOGetLanguage("ID5005")).promptFor(2).send([](const ServerResponse& reply) {
        Role = reply.json();
    });
}
