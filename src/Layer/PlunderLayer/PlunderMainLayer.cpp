/*
 * Builds the camp panel from its layout, wires its buttons and events, and redraws it from the
 * camp record. Data takes one main path: getBarrackRequest, then refreshNetRequest, which replaces
 * the record and calls refreshUI; events and the one-second tick redraw single parts between
 * refreshes. Taps in the centre meet in onCentreTouch, which tells widgets apart by parent and
 * tag. The countdown fields are set from the record, lowered by tick and moved on by onDiffTime.
 * _isFighting holds back redraws of the player's own camp while a robbery occupies the centre,
 * although the countdowns keep running.
 */
#include "Layer/PlunderLayer/PlunderMainLayer.h"

#include "Layer/Shared/PanelParts.h"

#include <any>

#include "Configures/DesignTables.h"
#include "Layer/PlunderLayer/LueDuoListLayer.h"
#include "Layer/PlunderLayer/ActionDetail.h"
#include "Layer/Shared/CampFood.h"
#include "Layer/PlunderLayer/JunxianShowLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ChatControlUtil.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/ShareControl.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

constexpr const char* kLayout = "PlunderMainLayer.json";
// Names the scheduled clock, so that onExit can unschedule exactly what startClock scheduled.
constexpr const char* kClockKey = "PlunderMainLayer.clock";
// The animated fire takes over this tag from the layout's picture in initCentre, and updateGuaJi
// passes it on to find the fire, so both must use the same value.
constexpr int kFireTag = 4;
constexpr int64_t kFoodPerPurchase = 500;

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

using camp::alert;
using camp::prompt;

} // namespace

// init runs after make_shared and not in the constructor, because its handlers hold weak pointers
// to the layer, and those need a shared owner to exist first.
Ptr<PlunderMainLayer> PlunderMainLayer::create()
{
    auto layer = std::make_shared<PlunderMainLayer>();
    layer->init();
    return layer;
}

// scenery_ receives a reference to a layer still under construction. Members are built in
// declaration order, so garrisons_, the flags and the countdowns are not yet initialised at that
// moment.
PlunderMainLayer::PlunderMainLayer() : scenery_(*this) {}

// The flag lives in a shared_ptr, so a copy of that pointer outlasts the layer and reads false
// from here on.
PlunderMainLayer::~PlunderMainLayer() { *alive_ = false; }

void PlunderMainLayer::init()
{
    setName("PlunderMainLayer");
    layout_ = std::dynamic_pointer_cast<ui::Widget>(ui::loadLayout(kLayout));
    layout_->setTouchEnabled(false);
    addChild(layout_);
    centre_ = camp::childAt<ui::Widget>(layout_, CenterBgTag);
    centre_->setName(kCentreName);
    top_ = camp::childAt<ui::Widget>(layout_, TopBgTag);
    bottom_ = camp::childAt<ui::Widget>(layout_, BottomBgTag);
    banner_ = camp::childAt<ui::Widget>(layout_, SayFightPanelTag);
    banner_->setVisible(false);
    clippingBg_ = camp::childAt<ui::Widget>(camp::childAt<ui::Widget>(centre_, ClippingPanelTag), 1);
    // Cached because updateInfo prints the level from this field. It must be set before
    // initCentre, which draws the info for the first time.
    cityLevel_ = ZUVORecordWhole<int>(User::getInstance().Manordata, "citylv", Whole::Floor);
    // Starting from the present rank keeps the first updateInfo from treating an unchanged rank as
    // a new one and resetting the chat title.
    lastRank_ = camp::rankOf(static_cast<double>(camp::number("cupnums")));

    initTop();
    initCentre();
    // By now initCentre has created walkers_ and filled garrisons_, both within reach of the
    // scenery as a friend of this class.
    scenery_.initBonfire();
    scenery_.updateNormalBg();
    initListeners();
    startClock();

    // Scales to the second value in half a second and back to the first in another half, so one
    // beat lasts a second. The two arrows get swapped values: while one shrinks to 0.8 the other
    // grows to 1.
    auto pulse = [](float from, float to) {
        return engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(0.5f, to), engine::ScaleTo::create(0.5f, from)}));
    };
    for (int tag : {Arrow1Tag, Arrow2Tag}) {
        auto arrow = centreChild(tag);
        arrow->setVisible(true);
        arrow->runAction(tag == Arrow1Tag ? pulse(1, 0.8f) : pulse(0.8f, 1));
    }
}

Ptr<ui::Widget> PlunderMainLayer::centreChild(int tag) const { return camp::childAt<ui::Widget>(centre_, tag); }

Ptr<ui::Widget> PlunderMainLayer::topNumberPanel(int index) const { return camp::childAt<ui::Widget>(top_, index); }

// Entering the scene always asks the server again, so the panel first shows the stored record and
// is redrawn when the replies arrive.
void PlunderMainLayer::onEnter()
{
    engine::Layer::onEnter();
    getBarrackRequest();
}

void PlunderMainLayer::onExit()
{
    // The flag is cleared together with the schedule; left true, it would make startClock return
    // without scheduling anything.
    unschedule(kClockKey);
    clockRunning_ = false;
    engine::Layer::onExit();
}

// ---- building ----------------------------------------------------------------

void PlunderMainLayer::initTop()
{
    auto weak = weakSelf<PlunderMainLayer>();
    // Each panel nests the same way: child 1 is the icon's background, which holds the number as
    // child 2 and the plus button as child 3. The index i is captured by value, so each handler
    // keeps its own case.
    for (int i = 1; i <= 3; ++i) {
        auto iconBg = camp::childAt<ui::Widget>(topNumberPanel(i), 1);
        auto add = camp::childAt<ui::Widget>(iconBg, 3);
        zuvo_ui::onRelease(add, [weak, i] {
            auto self = weak.lock();
            if (!self)
                return;
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (i == 1) {
                // The test is strict: a value equal to the price goes on to buyFood, and one below
                // it gets the message.
                if (User::getInstance().ug < ZUVOGetFoodPirce())
                    alert("提示", lang("ID11037"), nullptr);
                else
                    self->buyFood();
            } else if (i == 2) {
                ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 5});
            } else if (auto main = ZUVOMainScreen()) {
                // Without a main screen the tap plays its sound and does nothing more.
                main->gotoIndex(ZUVO_OpenIndex::GeneralsShop);
            }
        });
        updateTopByIndex(i);
    }
}

void PlunderMainLayer::initCentre()
{
    auto weak = weakSelf<PlunderMainLayer>();
    // One handler serves the whole centre. It passes the sender on, because onCentreTouch needs
    // both its tag and its parent, and it does nothing once the layer is gone.
    auto touch = [weak](const Ptr<ui::Widget>& control) {
        zuvo_ui::onRelease(control, [weak](ui::Widget* sender) {
            if (auto self = weak.lock())
                self->onCentreTouch(sender);
        });
    };
    auto action = centreChild(ActionBgTag);
    touch(action);
    touch(camp::childAt<ui::Widget>(action, 2));
    auto info = centreChild(InfoImageTag);
    for (int tag : {5, 6})
        touch(camp::childAt<ui::Widget>(info, tag));
    // The idle button must get its handler here, while it is still a child of the centre; further
    // down it moves to the layout and centreChild no longer reaches it.
    for (int tag : {ZhanbaoButtonTag, PlunderButtonTag, GuajiButtonTag, BaohuButtonTag})
        touch(centreChild(tag));
    for (int i = 0; i < camp::kBarracks; ++i) {
        touch(centreChild(BuildingTag + i));
        touch(centreChild(BuildingLevelUpTag + i));
    }

    // The idle button's fire burns as a 10-frame loop in the place of the layout's picture.
    auto idle = centreChild(GuajiButtonTag);
    if (auto still = idle->getChildByTag(kFireTag)) {
        // The pattern "fire00%02d.png" gives "fire0001.png" for 1, the same picture the sprite
        // starts with. Position and visibility are copied before the layout's picture is removed;
        // if the layout has no such picture, no fire is made.
        auto fire = engine::Sprite::create("fire0001.png");
        fire->setPosition(still->getPosition());
        fire->setVisible(still->isVisible());
        idle->removeChild(still);
        fire->runAction(engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStr(10, "fire00%02d.png", 1.f / 12))));
        idle->addChild(fire, 1, int64_t{kFireTag});
    }
    // The bonfire of the opening story covers the centre until plunder
    // opens; the idle switch stands above it, where guides 7 and 8 point,
    // and under the grass strip as it stood in the centre.
    auto bonfire = camp::childAt<ui::Widget>(layout_, BonfirePanelTag);
    // The button's position is in the centre's coordinates, so it goes through world space into
    // the layout's. This has to happen before the button is detached, and the position is set
    // again below because the parent changes.
    const engine::Vec2 at = layout_->convertToNodeSpace(centre_->convertToWorldSpace(idle->getPosition()));
    // Detached without cleanup, because the button is only changing parents and its fire is
    // already running. The local pointer keeps it alive while it has no parent.
    idle->removeFromParentAndCleanup(false);
    idle->setPosition(at);
    layout_->addChild(idle, bonfire ? bonfire->getLocalZOrder() : idle->getLocalZOrder());
    // From here on the button is reached through this field. updateGuaJi reads it and returns
    // early when it is empty, so the assignment comes first.
    idleButton_ = idle;
    updateGuaJi();

    // The soldiers walk in front of the barracks and under their plates and
    // buttons, which the layout sets a step higher.
    walkers_ = engine::Node::create();
    walkers_->setName("WalkerLayer");
    centre_->addChild(walkers_, kWalkerZ);

    updateInfo();
    initLevelUpPanel();
}

void PlunderMainLayer::initListeners()
{
    auto& events = engine::Director::instance().eventDispatcher();
    auto weak = weakSelf<PlunderMainLayer>();
    // Wraps a handler so that it runs only while the layer can still be locked, and hands it the
    // layer as a reference. The handlers below therefore need no capture or check of their own.
    auto on = [&](const char* name, std::function<void(PlunderMainLayer&, engine::EventCustom&)> fn) {
        events.addCustomListener(
            name,
            [weak, fn](engine::EventCustom& e) {
                if (auto self = weak.lock())
                    fn(*self, e);
            },
            this);
    };
    // Takes the spent food off the local record without asking the server: 1200 stored and a
    // payload of 300 leave 900, and the label is redrawn from that.
    on(ZUVOEvent::subFood, [](PlunderMainLayer& self, engine::EventCustom& e) {
        camp::setNumber("foodcnt", camp::number("foodcnt") - camp::payloadNumber(e, "_food"));
        self.updateTopByIndex(1);
    });
    on(ZUVOEvent::PlunderFight, [](PlunderMainLayer& self, engine::EventCustom& e) {
        self.fightNetRequest(camp::payloadNumber(e, "_id"), camp::payloadNumber(e, "_itemid"), camp::payloadNumber(e, "_itemNum"));
    });
    on(ZUVOEvent::PlunderUserCoin, [](PlunderMainLayer& self, engine::EventCustom&) { self.updateTopByIndex(2); });
    on(ZUVOEvent::PlunderuserHunJin, [](PlunderMainLayer& self, engine::EventCustom&) { self.updateTopByIndex(3); });
    // The cached level is renewed along with the label, otherwise the next updateInfo would print
    // the old one again.
    on(ZUVOEvent::PlunderLingdiLevel, [](PlunderMainLayer& self, engine::EventCustom&) {
        self.cityLevel_ = ZUVORecordWhole<int>(User::getInstance().Manordata, "citylv", Whole::Floor);
        camp::childAt<ui::Text>(self.centreChild(InfoImageTag), 1)->setString("Lv." + std::to_string(self.cityLevel_));
    });
    // The record has already changed here, so this redraws without a request. Food is drawn
    // separately because refreshUI has no step for the top numbers.
    on(ZUVOEvent::refreshTuntianData, [](PlunderMainLayer& self, engine::EventCustom&) {
        self.updateTopByIndex(1);
        self.refreshUI();
    });
    on(ZUVOEvent::refreshWujiangListView, [](PlunderMainLayer& self, engine::EventCustom&) { self.updateInfo(); });
    on(ZUVOEvent::upBarrackRequest, [](PlunderMainLayer& self, engine::EventCustom&) { self.getBarrackRequest(); });
    on(APP_DIFFTIME, [](PlunderMainLayer& self, engine::EventCustom& e) { self.onDiffTime(camp::payloadNumber(e, "diffTime")); });
}

void PlunderMainLayer::startClock()
{
    // A second call while the clock is scheduled does nothing, so the countdowns cannot be set to
    // run twice.
    if (clockRunning_)
        return;
    clockRunning_ = true;
    schedule([this](float) { tick(); }, 1.f, kClockKey);
}

// ---- controls ----------------------------------------------------------------

void PlunderMainLayer::onCentreTouch(ui::Widget* sender)
{
    const int64_t tag = sender->getTag();
    auto parent = sender->parent();
    // Tags are unique only among siblings, so the parent is checked before the tag ranges. Tag 6
    // under the info panel is the rank badge, while tag 6 directly in the centre is barrack 3 (6 -
    // 4 + 1).
    const bool inInfo = parent == centreChild(InfoImageTag).get();
    const bool inAction = parent == centreChild(ActionBgTag).get();
    if (inAction && tag == 2) {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        ZUVOOpenPopup("showAddActionLayer");
        return;
    }
    if (inInfo) {
        if (tag == 6) {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            addChild(JunxianShowLayer::create(), kDetailZ);
        } else if (tag == 5) {
            openProtection();
        }
        // Returns for any info child, so that its tag can never be taken for a barrack's below.
        return;
    }
    if (tag >= BuildingTag && tag < BuildingTag + camp::kBarracks) {
        onBuildingTap(static_cast<int>(tag - BuildingTag + 1), sender);
        return;
    }
    // Turns the tag into a barrack number counted from 1: tag 18 gives 18 - 16 + 1 = 3.
    if (tag >= BuildingLevelUpTag && tag < BuildingLevelUpTag + camp::kBarracks) {
        onLevelUpTap(static_cast<int>(tag - BuildingLevelUpTag + 1), sender);
        return;
    }
    switch (tag) {
    case ActionBgTag:
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        addChild(ActionDetail::create(), kDetailZ);
        break;
    case ZhanbaoButtonTag:
        if (_isFighting)
            return;
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        ZUVOOpenPopup("showLueDuoLoging");
        break;
    case PlunderButtonTag: onPlunderButton(); break;
    // The idle button now hangs on the layout, so neither parent test matches it and its tag
    // brings it here.
    case GuajiButtonTag:
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        guaJiNetRequest();
        break;
    case BaohuButtonTag: openProtection(); break;
    default: break;
    }
}

void PlunderMainLayer::openProtection()
{
    if (_isFighting)
        return;
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    ZUVOOpenPopup("GuardLayerlay", {.kind = 0});
}

// Ends the running guide if its type matches. With onlyWithHand set, the tapped widget must also
// carry the guide's finger, so a null widget ends nothing; without it, a null widget still ends
// the guide and there is just no finger to remove.
void PlunderMainLayer::endTaskGuide(int type, ui::Widget* tapped, bool onlyWithHand)
{
    auto& task = ZUVOTastGuideData;
    if (!task.isTastGuide || task.tastType != type)
        return;
    const bool hand = tapped && tapped->getChildByTag(kTaskFingerTag);
    if (onlyWithHand && !hand)
        return;
    task.isTastGuide = false;
    if (tapped)
        tapped->removeChildByTag(kTaskFingerTag);
}

Ptr<engine::Node> PlunderMainLayer::getBtn(int n) const
{
    switch (n) {
    case 1: return centreChild(BuildingTag);
    case 2: return centreChild(PlunderButtonTag);
    case 3: return idleButton_;
    default: return nullptr;
    }
}

// ---- food and the idle switch -------------------------------------------------------

void PlunderMainLayer::buyFood()
{
    auto weak = weakSelf<PlunderMainLayer>();
    // The callback holds the layer weakly, since the purchase may finish after the panel is gone.
    camp::offerFoodPurchase(kFoodPerPurchase, [weak] {
        if (auto self = weak.lock())
            self->updateTopByIndex(1);
    });
}

void PlunderMainLayer::guaJiNetRequest()
{
    camp::switchIdle(this, 8, [this] { updateGuaJi(); });
}

void PlunderMainLayer::updateGuaJi()
{
    auto button = std::dynamic_pointer_cast<ui::Button>(idleButton_);
    if (!button)
        return;
    camp::showIdleState(*button, kFireTag);
}

// ---- the refresh -------------------------------------------------------------------

void PlunderMainLayer::getBarrackRequest()
{
    // The second request is sent from the reply to the first, which keeps the two in order. The
    // content of the first reply is not read; the record comes from the second.
    ZUVOCall("getBarrack").on(ZUVORequest::Channel::Plunder).send(this, [this](const ServerResponse&) {
        refreshNetRequest();
    });
}

void PlunderMainLayer::refreshNetRequest()
{
    // A failed or damaged reply is silent: the camp keeps its last record.
    ZUVOCall("getshoucai")
        .on(ZUVORequest::Channel::Plunder)
        .anyPayload()
        .quiet()
        .send(this, [this](const ServerResponse& reply) {
            // The record is expected as an object at index 1 of the array at index 2. Anything
            // else returns before a field is touched, so a waiting isLueDuo_ also stays set for
            // the next good reply.
            if (!reply.has(2) || !reply[2].isArray() || !reply[2].has(1) || !reply[2][1].isObject())
                return;
            User& user = User::getInstance();
            const nlohmann::json& fresh = reply[2][1].json();
            // Compares the stored level with the fresh one, so it must run before the record is
            // replaced. A change from 0 to 1 counts as the opening; 1 to 2 does not.
            const bool opened = camp::barrackLevel(1) == 0 && ZUVORecordNumber(fresh, "buildinglv1") == 1;
            if (opened) {
                ZUVOService<GuideService>().openSpecial(1006);
                removePlayback();
                showCampView();
            }
            user.tuntianData = fresh;
            plunderOpen_ = ZUVOPlunderOpen(fresh);
            // Stored before refreshUI, which passes it to the countdown calculations. A reply
            // without the field leaves the former value in place.
            if (auto nts = tryRecordWhole(fresh, "nts", Whole::Floor))
                user.ts = *nts;
            refreshUI();
            // A one-time request: the flag is cleared before the popup opens, so later refreshes
            // do not open the list again. It comes after the redraw, so the list opens over the
            // new record.
            if (isLueDuo_) {
                isLueDuo_ = false;
                ZUVOOpenPopup("showLueDuoListLayer");
            }
        });
}

// ---- redraws -------------------------------------------------------------------------

void PlunderMainLayer::updateTopByIndex(int index)
{
    // The label is looked up before the switch, so the index must name an existing panel; the
    // default case does not guard against a wrong one.
    auto label = camp::childAt<ui::Text>(camp::childAt<ui::Widget>(topNumberPanel(index), 1), 2);
    switch (index) {
    case 1: label->setString(ZUVORecordText(camp::record(), "foodcnt", "0")); break;
    case 2: label->setString(ZUVOGetUserCoin()); break;
    case 3: label->setString(ZUVOGetStringByNumber(ZUVOItemCount(camp::kSoulCrystal))); break;
    default: break;
    }
}

void PlunderMainLayer::refreshUI()
{
    User& user = User::getInstance();
    updateInfo();
    const int64_t points = camp::number("actioncnt");
    camp::childAt<ui::Text>(centreChild(ActionBgTag), 1)
        ->setString(std::to_string(points) + "/" + std::to_string(camp::kActionMax));
    // At full points the countdown is 0, which tick takes as nothing to count.
    actionLeft_ = points < camp::kActionMax ? camp::nextPointLeft(user.ts) : 0;
    if (!_isFighting) {
        updateLevelUpLeftTime();
        for (int i = 1; i <= camp::kBarracks; ++i)
            updateLevelUpPanelByIndex(i);
    }
    // Computed during a robbery too. drawProtection decides by itself which parts may be drawn
    // then.
    protectLeft_ = ZUVOSubCounts(camp::number("defendtime"), user.ts);
    drawProtection();
    if (!_isFighting)
        centreChild(ActionBgTag)->setVisible(plunderOpen_);
    auto& guide = ZUVOService<GuideService>();
    // The guide is asked first, so during main guides 1 and 2 the bonfire is hidden but kept.
    // Otherwise it is removed for good once plunder is open, and shown while plunder is closed; if
    // it has already been removed, nothing happens.
    if (guide.checkIsOpenMainGuide(1) || guide.checkIsOpenMainGuide(2))
        scenery_.setBonfireVisible(false);
    else if (plunderOpen_ && scenery_.hasBonfire())
        scenery_.removeBonfire();
    else if (!plunderOpen_)
        scenery_.setBonfireVisible(true);
    // The steps above may have made widgets visible, such as the action points, so those under the
    // target map are hidden again last.
    keepCovered();
}

void PlunderMainLayer::updateInfo()
{
    // Returns before the garrisons are rebuilt, so during a robbery the troop and power totals
    // keep their last values.
    if (_isFighting)
        return;
    // Must come first: the troops and power below are read from it, and tick later passes the
    // troop total to the walkers.
    garrisons_ = camp::rebuildGarrisons();
    auto info = centreChild(InfoImageTag);
    camp::childAt<ui::Text>(info, 1)->setString("Lv." + std::to_string(cityLevel_));
    camp::childAt<ui::Text>(info, 2)->setString(lang("ID8207"));
    camp::childAt<ui::Text>(info, 3)->setString("兵力:" + std::to_string(garrisons_.totalTroops));
    camp::childAt<ui::Text>(info, 4)->setString("战力:" + std::to_string(garrisons_.totalPower));
    ShareControl::setPlunderFightPower(std::to_string(garrisons_.totalPower));
    updateBuildingInfo();

    const auto rank = ZUVOGetRankIconAndNumByCupNum(static_cast<double>(camp::number("cupnums")));
    // The chat title is set only when the rank index differs from the last one seen, not on each
    // redraw.
    if (rank.index != lastRank_) {
        lastRank_ = rank.index;
        ChatControlUtil::instance().setTitle();
    }
    // Without a table row the shared cup name stays as it was; a row without a name sets it to
    // empty.
    if (const auto* row = configures::designRow("cfg_giftcup", static_cast<int64_t>(rank.index)))
        ShareControl::setCupName(row->text("name").value_or(""));
    auto cup = camp::childAt<ui::ImageView>(info, 6);
    camp::showRankBadge(cup, camp::childAt<ui::ImageView>(info, 7), static_cast<double>(camp::number("cupnums")));
    // The badge has to accept touches, because a tap on it opens the rank layer through
    // onCentreTouch.
    cup->setTouchEnabled(true);
    keepCovered();
}

void PlunderMainLayer::drawProtection()
{
    // The time label is drawn in any case, the shield picture only outside a robbery. When the
    // last second runs out, tick calls this with 0 left and the picture changes to off.
    const bool on = protectLeft_ > 0;
    auto label = camp::childAt<ui::Text>(centreChild(InfoImageTag), 5);
    label->setString(camp::countdownText(on ? protectLeft_ : 0));
    if (_isFighting)
        return;
    auto button = std::dynamic_pointer_cast<ui::Button>(centreChild(BaohuButtonTag));
    const char* picture = on ? "btn_zhengzhan_dun_on.png" : "btn_zhengzhan_dun_off.png";
    if (button)
        button->loadTextures(picture, picture, picture);
}

void PlunderMainLayer::showActionLabel()
{
    const int64_t points = camp::number("actioncnt");
    auto label = camp::childAt<ui::Text>(centreChild(ActionBgTag), 1);
    // The countdown takes the label's place only when no points are left: 0 points with 90 seconds
    // to go show the time, 3 points show 3 over the maximum.
    if (points == 0 && actionLeft_ > 0)
        label->setString(camp::countdownText(actionLeft_));
    else
        label->setString(std::to_string(points) + "/" + std::to_string(camp::kActionMax));
}

// ---- the clock ----------------------------------------------------------------------

void PlunderMainLayer::tick()
{
    // Without a camp record nothing counts down, no request is sent and the walkers stand still.
    if (!camp::present())
        return;
    if (actionLeft_ > 0) {
        --actionLeft_;
        if (camp::number("actioncnt") == 0)
            showActionLabel();
        // Sent once, on the step from 1 to 0; the reply sets a new countdown through refreshUI if
        // points are still below the maximum.
        if (actionLeft_ == 0)
            refreshNetRequest();
    }
    for (int i = 1; i <= camp::kBarracks; ++i) {
        // A reference, so the decrement changes the stored countdown. Barracks that have nothing
        // to count are skipped, which keeps the value from going below 0.
        int64_t& left = upgradeLeft_[static_cast<size_t>(i - 1)];
        if (left <= 0)
            continue;
        --left;
        if (!_isFighting)
            setUpgradeText(i);
        if (left == 0) {
            // A finished upgrade goes through the full two-step refresh, even during a robbery;
            // only the redraw of the barrack's panel is held back.
            getBarrackRequest();
            if (!_isFighting)
                updateLevelUpPanelByIndex(i);
        }
    }
    if (protectLeft_ > 0) {
        --protectLeft_;
        drawProtection();
    }
    // The robbery test stands first, so walkerTicks_ does not advance during a robbery. Otherwise
    // the walkers get a step on ticks 3, 6, 9 and so on.
    if (!_isFighting && ++walkerTicks_ % 3 == 0)
        scenery_.walkerStep(garrisons_.totalTroops);
    keepCovered();
}

// Moves all countdowns on by the same difference in one go. It changes only the stored numbers: no
// label is drawn and no request is sent from here.
void PlunderMainLayer::onDiffTime(int64_t diff)
{
    actionLeft_ = camp::advanceCountdown(actionLeft_, diff);
    protectLeft_ = camp::advanceCountdown(protectLeft_, diff);
    for (auto& left : upgradeLeft_)
        left = camp::advanceCountdown(left, diff);
}
