/*
 * Builds the four-building farm screen from its layout and runs it from one repeating clock.
 * build() copies the counts out of the farm record before it makes the parts that show them,
 * because those parts are handed numbers while they are set up. Later changes to the record reach
 * the screen through refreshUIByData(). A touch on a building starts a hold that tick() carries
 * on, next to the automatic harvests and the idle animations. Buildings are numbered 1 to 4, so
 * the arrays are indexed by n - 1.
 */
#include "Layer/FightLayer/BattleFarm.h"

#include "Layer/FightLayer/BattleFarmParts.h"
#include "Layer/FightLayer/BattleFarmRules.h"
#include "Layer/FightLayer/FarmBuildings.h"
#include "Layer/FightLayer/FarmGeneralStrip.h"
#include "Layer/FightLayer/FarmTopBar.h"
#include "Layer/FightLayer/FarmWeather.h"
#include "Layer/MainLayer/BottomLayer.h"
#include "Layer/MainScreen.h"
#include "Layer/Shared/CampFood.h"
#include "Layer/Shared/PanelParts.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/Widget.h"

using engine::Ptr;
using engine::Vec2;
using nlohmann::json;
using namespace farm::parts;

Ptr<BattleFarm> BattleFarm::create()
{
    auto farm = std::make_shared<BattleFarm>();
    farm->setContentSize({640, 700});
    // build() passes weakSelf() to the top bar, so it runs after make_shared: inside the
    // constructor the farm would have no shared owner yet.
    farm->build();
    return farm;
}

// Defined here and not in the header, where FarmTopBar and FarmGeneralStrip are only declared;
// their unique_ptr members need the complete types to be destroyed.
BattleFarm::~BattleFarm() = default;

void BattleFarm::onExit()
{
    unschedule(kClockKey);
    engine::Layer::onExit();
}

Ptr<ui::Widget> BattleFarm::topButton(int tag) const { return top_->button(tag); }

Ptr<ui::Text> BattleFarm::countLabel(int n) const { return top_->countLabel(n); }

Ptr<ui::Text> BattleFarm::foodLabel() const { return top_->foodLabel(); }

Ptr<ui::Widget> BattleFarm::strip() const { return strip_->widget(); }

Ptr<ui::ListView> BattleFarm::stripList() const { return strip_->list(); }

// Answers for building 1 only; any other number gives null.
Ptr<ui::Widget> BattleFarm::getBtn(int n) const { return n == 1 ? buildings_->building(1) : nullptr; }

std::string BattleFarm::stagePartners() const { return User::getInstance().stagepartner; }

// ---- building ----------------------------------------------------------------------

void BattleFarm::build()
{
    layout_ = ui::loadLayout("BattleNew_1.json");
    addChild(layout_);
    const bool tutorial = mainGuide(1);
    for (int n = 1; n <= 4; ++n) {
        // During main guide step 1 the counts and the food start at zero whatever the record
        // holds, while taken_ is still read from it.
        shown_[n - 1] = tutorial ? 0 : farm::shownCount(0, ZUVORecordWhole(record(), farm::building(n).count, Whole::Floor));
        taken_[n - 1] = ZUVORecordWhole(record(), farm::building(n).taken, Whole::Floor);
    }
    food_ = tutorial ? 0 : ZUVORecordWhole(record(), "foodcnt", Whole::Floor);
    buildBuildings();
    top_ = std::make_unique<FarmTopBar>(camp::childAt<ui::Widget>(layout_, 2), weakSelf(), [this] { buyFood(); });
    for (int n = 1; n <= 4; ++n)
        top_->showCount(n, shown_[n - 1]);
    top_->showFood(food_);
    strip_ = std::make_unique<FarmGeneralStrip>(camp::childAt<ui::Widget>(layout_, 3));

    isCanShowNew();
    schedule([this](float dt) { tick(dt); }, kTick, kClockKey);
    harvest_ = std::make_unique<FarmHarvest>(*this, kItemLayerZ, [this](int n) {
        setShown(n, shown_[n - 1] + 1);
        top_->pulseIcon(n);
    });
    autoHarvest_.fill(0);
    registerEvents();
    unlockCheck();
    // A separate copy, not a reference: later changes to the record do not reach saved_, so the
    // "subFood" listener has to update both.
    saved_ = record();
}

void BattleFarm::buildBuildings()
{
    buildings_ = std::make_unique<FarmBuildings>(camp::childAt<ui::ImageView>(layout_, 1));
    for (int n = 1; n <= 4; ++n) {
        auto button = buildings_->building(n);
        button->setTouchEnabled(true);
        button->addTouchEventListener([this, n](ui::Widget*, ui::TouchEventType t) {
            // The first harvest comes at once with the touch, and a hold begins only if the
            // building can still drop afterwards. Sliding the finger does not end the hold. A
            // release clears it only when this building is the held one, so letting go of another
            // building leaves it running.
            if (t == ui::TouchEventType::Began) {
                handleWorkButton(n, true);
                if (checkIsCanDrop(n)) {
                    held_ = n;
                    holdCount_ = 0;
                }
            } else if (t != ui::TouchEventType::Moved && held_ == n) {
                held_ = 0;
            }
        });
        generals_[n - 1] = farm::worker(n, record(), ZUVO_Generals);
    }
    // showGeneral() picks the sign or the head from generals_, and setBuildingLeft() reads taken_,
    // so both must be filled before this loop.
    for (int n = 1; n <= 4; ++n) {
        showGeneral(n);
        setBuildingLeft(n);
    }

    guaji_ = camp::childAt<ui::Button>(buildings_->background(), 25);
    zuvo_ui::onRelease(guaji_, [this] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        guaJiNetRequest();
    }, {.feedback = false});
    guaji_->setVisible(guide().guideStep() >= GuideService::kLastMainGuide);
    // The layout's own node is replaced by an animated sprite at the same place and under the same
    // tag, because updateGuaJi() passes that tag on.
    if (auto old = guaji_->getChildByTag(kFireTag)) {
        auto fire = engine::Sprite::create("fire0001.png");
        fire->setPosition(old->getPosition());
        fire->runAction(engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStr(10, "fire00%02d.png", 1.f / 12))));
        guaji_->removeChild(old);
        guaji_->addChild(fire, 0, kFireTag);
    }
    updateGuaJi();
    // Seeded from the clock at build, as every farm draws its own pauses.
    engine::seedRandom(static_cast<uint32_t>(ZUVOService<ClockService>().now()));
    idleWait_ = {static_cast<float>(engine::randomInt(3, 8)), static_cast<float>(engine::randomInt(3, 8))};
}

void BattleFarm::registerEvents()
{
    auto& events = engine::Director::instance().eventDispatcher();
    events.addCustomListener(
        "subFood",
        [this](engine::EventCustom& e) {
            const int64_t spent = camp::payloadNumber(e, "_food");
            food_ = ZUVOSubCounts(food_, spent);
            record()["foodcnt"] = std::to_string(food_);
            // The saved copy may hold another amount than the record, so the spending is taken
            // from its own value. With 500 in the record and 300 in the copy, spending 50 leaves
            // 450 and 250. Both are stored as strings.
            saved_["foodcnt"] = std::to_string(ZUVOSubCounts(ZUVORecordWhole(saved_, "foodcnt", Whole::Floor), spent));
            top_->showFood(food_);
        },
        this);
    events.addCustomListener("refreshTuntianData", [this](engine::EventCustom&) { refreshUIByData(); }, this);
    events.addCustomListener("unlockTuntianData", [this](engine::EventCustom&) { unlockCheck(); }, this);
    events.addCustomListener("showBattleFarmNew", [this](engine::EventCustom&) { isCanShowNew(); }, this);
}

// ---- display -----------------------------------------------------------------------

void BattleFarm::setShown(int n, int64_t value)
{
    shown_[n - 1] = farm::shownCount(shown_[n - 1], value);
    top_->showCount(n, shown_[n - 1]);
}

// Copies the counts and the food from the record to the screen, but not taken_, which has to be up
// to date before the call. With keepFoodLabel the new food is stored in food_ while the label
// keeps the old number, until something such as doHechengAnimation() shows it.
void BattleFarm::refreshUIByData(bool keepFoodLabel)
{
    for (int n = 1; n <= 4; ++n) {
        buildings_->showLevel(n);
        setShown(n, ZUVORecordWhole(record(), farm::building(n).count, Whole::Floor));
        setBuildingLeft(n);
    }
    food_ = ZUVORecordWhole(record(), "foodcnt", Whole::Floor);
    if (!keepFoodLabel)
        top_->showFood(food_);
    ZUVODispatchEvent("refreshWujiangListView");
}

void BattleFarm::unlockCheck()
{
    for (int n = 1; n <= 4; ++n)
        if (buildings_->showLockState(n))
            showGeneral(n);
}

void BattleFarm::showGeneral(int n) { setWantGeneralsVisible(n, !generals_[n - 1].has_value()); }

void BattleFarm::setBuildingLeft(int n)
{
    buildings_->showLeft(n, farm::buildingCap(n, manorRecord()), taken_[n - 1]);
}

void BattleFarm::checkShowLevelButton()
{
    for (int n = 1; n <= 4; ++n) {
        const auto cap = farm::buildingCap(n, manorRecord());
        // A building without a cap hides its button, and the test also keeps the empty value from
        // being read. With a cap of 200 the button shows at 199 taken and is hidden at 200.
        buildings_->levelButton(n)->setVisible(cap && *cap - taken_[n - 1] > 0);
    }
}

// With show false the building must have a general, since the optional is dereferenced without a
// test. Sign and head share one callback, so either opens the same strip.
void BattleFarm::setWantGeneralsVisible(int n, bool show)
{
    auto choose = [this, n] { openChooseGenerals(n); };
    if (show)
        buildings_->showSign(n, choose);
    else
        buildings_->showHead(n, *generals_[n - 1], choose);
}

void BattleFarm::openChooseGenerals(int n)
{
    if (mainGuide(7) && guide().subGuide() > 5)
        return;
    const auto entries = farm::candidates(n, record(), ZUVO_Generals, stagePartners());
    // With nobody to choose from, the strip stays closed: the main screen, if there is one,
    // changes to another page, and the prompt appears in either case.
    if (entries.empty()) {
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(ZUVO_OpenIndex::JiuGuan);
        camp::prompt(lang(farm::building(n).noGeneralText));
        return;
    }
    stripBuilding_ = n;
    strip_->open(
        entries, generals_[n - 1].has_value(),
        [this, n](const json& general, bool removal) {
            // Removing a general is sent as partner id 0 through the same request as a choice.
            const int64_t id = removal ? 0 : ZUVORecordWhole<int64_t>(general, "partnerid", Whole::Floor);
            generalUsedNetRequest(n, id, 0, general);
            strip_->close();
            if (mainGuide(7) && guide().subGuide() == 4) {
                guide().setTouchTarget(getBtn(1).get());
                guide().moveNextStep();
            }
        },
        [](ui::Widget& panel) {
            if (mainGuide(7) && guide().subGuide() == 3) {
                guide().setTouchRect({30, 470, 130, 130});
                guide().moveNextStep();
                panel.setTouchEnabled(false);
            }
        });
}

void BattleFarm::isCanShowNew()
{
    for (int n = 1; n <= 4; ++n)
        camp::childAt<ui::Widget>(buildings_->sign(n), 2)->setVisible(checkIsHaveCanUseWujiang(n));
}

void BattleFarm::updateGuaJi() { camp::showIdleState(*guaji_, kFireTag); }

void BattleFarm::createSwallowLayer()
{
    if (swallow_)
        return;
    swallow_ = engine::Layer::create();
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The touch is claimed, and so kept from what lies below, only while the fight layer exists
    // and is visible. A hidden fight layer lets touches through.
    listener->onTouchBegan = [](engine::Touch&, engine::Event&) {
        auto fight = ZUVOGetLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
        return fight && fight->isVisible();
    };
    engine::Director::instance().eventDispatcher().addTouchListener(listener, swallow_.get());
    addChild(swallow_, kSwallowZ);
}

void BattleFarm::removeSwallowLayer()
{
    if (swallow_)
        swallow_->removeFromParent();
    // Clearing the pointer lets createSwallowLayer() build a new layer next time, as it returns
    // early while one is held.
    swallow_ = nullptr;
}

void BattleFarm::guideBattleFarm() { buildings_->putTutorialHands(); }

void BattleFarm::updateGuideBg()
{
    const int d = ZUVOLocalTime(ZUVOService<ClockService>().now()).tm_mday;
    // Day of the month picks one of four pictures, and guide step 0 takes the one after it. Day 6
    // gives 3, or 4 at step 0; day 7 gives 4, or 5 wrapped to 1 at step 0.
    int number = d % 4 + 1;
    if (guide().guideStep() == 0) {
        number = d % 4 + 2;
        if (number == 5)
            number = 1;
    }
    buildings_->showSeason(number);
    refreshUIByData();
}

// ---- harvest and clock ----------------------------------------------------------------

void BattleFarm::dropResourceAction(int n, int count)
{
    harvest_->drop(n, count);
    // What drops in main guide step 7 does not count against the building's cap. The remaining
    // amount is shown after this, so that it includes the new drop.
    if (count > 0 && !mainGuide(7))
        taken_[n - 1] += count;
    setBuildingLeft(n);
}

void BattleFarm::resourceFlyTop(const std::shared_ptr<Item>& item) { harvest_->flyTop(item); }

void BattleFarm::doHechengAnimation(int64_t gain)
{
    // The label is set from food_ when the callback runs, not when the animation starts, so food_
    // must hold the new total by then. In main guide step 7 the same callback moves the tutorial
    // on.
    top_->playGain(gain, [this] {
        top_->showFood(food_);
        if (mainGuide(7)) {
            if (auto bar = ZUVOBottomLayer())
                guide().setTouchTarget(bar->campaignButton().get());
            guide().setGuieLayerVisible(true);
            guide().unWaitForOver();
            guide().moveNextStep();
        }
    });
}

void BattleFarm::tick(float dt)
{
    const bool afterGuide = guide().guideStep() >= GuideService::kLastMainGuide;
    for (int n = 1; n <= 4; ++n) {
        float& timer = autoHarvest_[n - 1];
        timer += dt;
        if (timer > kAutoHarvest) {
            // The timer restarts even if the building cannot drop, so the next attempt is a full
            // interval away.
            timer = 0;
            if (checkIsCanDrop(n) && afterGuide)
                handleWorkButton(n, false);
        }
    }
    if (harvest_->step(dt))
        checkCanHecheng();
    for (int n = 1; n <= 4; ++n) {
        float& wait = handWait_[n - 1];
        // The wait stays full until the main guide is over and then counts down. std::max stops it
        // at exactly 0, which is why the comparison with 0 below works on a float.
        wait = afterGuide ? std::max(0.f, wait - dt) : kHandWait;
        buildings_->hand(n)->setVisible(wait == 0 && generals_[n - 1] && checkIsCanDrop(n));
    }
    for (int k = 0; k < 2; ++k) {
        idleWait_[k] -= dt;
        if (idleWait_[k] <= 0) {
            idleWait_[k] = static_cast<float>(engine::randomInt(3, 8));
            // Only buildings 2 and 3 get idle animations from the clock, each after its own random
            // pause.
            doIdleAction(k + 2);
        }
    }
    cloudWait_ -= dt;
    if (cloudWait_ <= 0) {
        cloudWait_ = kCloudWait;
        const bool dark = engine::randomInt(1, 2) == 1;
        for (int n = 1; n <= 4; ++n) {
            if (level(n) == 0)
                continue;
            auto clouds = dark ? farm::createDarkClouds() : farm::createWhiteClouds();
            clouds->setPosition(kCloudX[n - 1], 180);
            buildings_->background()->addChild(clouds, 20);
        }
    }
    if (held_ != 0) {
        ++holdCount_;
        // At 0.1 s a tick, a held building is worked again on ticks 4, 8, 12 and 16. Tick 16 still
        // harvests, because the limit is checked after it; a full hold thus gives four harvests on
        // top of the first touch.
        if (holdCount_ % 4 == 0)
            handleWorkButton(held_, true);
        if (holdCount_ >= kHoldTicks || !checkIsCanDrop(held_))
            held_ = 0;
    }
}

void BattleFarm::doIdleAction(int n) { buildings_->playIdle(n); }
