#include "Layer/FightLayer/BattleFarm.h"

#include <ctime>

#include "Configures/DesignTables.h"
#include "Layer/MainLayer/BottomLayer.h"
#include "Layer/FightLayer/BattleFarmParts.h"
#include "Layer/FightLayer/BattleFarmRules.h"
#include "Layer/MainScreen.h"
#include "Layer/Shared/CampFood.h"
#include "Layer/Shared/PanelParts.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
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
    farm->build();
    return farm;
}

BattleFarm::~BattleFarm() = default;

void BattleFarm::onExit()
{
    unschedule(kClockKey);
    engine::Layer::onExit();
}

Ptr<ui::Widget> BattleFarm::topButton(int tag) const { return camp::childAt<ui::Widget>(top_, tag); }

Ptr<ui::Widget> BattleFarm::getBtn(int n) const { return n == 1 ? buttons_[0] : nullptr; }

std::string BattleFarm::stagePartners() const { return User::getInstance().stagepartner; }

// ---- building ----------------------------------------------------------------------

void BattleFarm::build()
{
    layout_ = ui::loadLayout("BattleNew_1.json");
    addChild(layout_);
    background_ = camp::childAt<ui::ImageView>(layout_, 1);
    background_->loadTexture(kSeasons[0]);
    top_ = camp::childAt<ui::Widget>(layout_, 2);
    strip_ = camp::childAt<ui::Widget>(layout_, 3);
    stripList_ = camp::childAt<ui::ListView>(strip_, 1);
    const bool tutorial = mainGuide(1);
    for (int n = 1; n <= 4; ++n) {
        shown_[n - 1] = tutorial ? 0 : farm::shownCount(0, ZUVORecordWhole(record(), farm::building(n).count, Whole::Floor));
        taken_[n - 1] = ZUVORecordWhole(record(), farm::building(n).taken, Whole::Floor);
    }
    food_ = tutorial ? 0 : ZUVORecordWhole(record(), "foodcnt", Whole::Floor);
    buildBuildings();
    buildTop();

    // The strip waits one window width to the right; its panel slides it out.
    const float width = engine::Director::instance().winSize().width;
    strip_->setVisible(false);
    strip_->setPositionX(width + width / 2);
    zuvo_ui::onRelease(camp::childAt<ui::Widget>(strip_, 2), [this] { closeStrip(); }, {.feedback = false});

    isCanShowNew();
    schedule([this](float dt) { tick(dt); }, kTick, kClockKey);
    buildItemLayer();
    autoHarvest_.fill(0);
    registerEvents();
    unlockCheck();
    saved_ = record();
}

void BattleFarm::buildBuildings()
{
    for (int n = 1; n <= 4; ++n) {
        const int i = n - 1;
        buttons_[i] = camp::childAt<ui::Widget>(background_, n);
        bars_[i] = camp::childAt<ui::ImageView>(background_, 4 + n);
        signs_[i] = camp::childAt<ui::Widget>(background_, 8 + n);
        plates_[i] = camp::childAt<ui::Widget>(background_, 12 + n);
        houses_[i] = camp::childAt<ui::ImageView>(background_, 16 + n);
        heads_[i] = camp::childAt<ui::Widget>(background_, 20 + n);
        hands_[i] = camp::childAt<ui::Widget>(background_, 25 + n);
        levelButtons_[i] = camp::childAt<ui::Widget>(background_, 29 + n);
        decorations_[i] = camp::childAt<ui::Widget>(background_, kDecorationTag + n);
        buttons_[i]->setTouchEnabled(true);
        buttons_[i]->addTouchEventListener([this, n](ui::Widget*, ui::TouchEventType t) {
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
        camp::childAt<ui::Widget>(signs_[i], 2)->setVisible(false);
        hands_[i]->setVisible(false);
        hands_[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(0.5f, {0, 20}), engine::MoveBy::create(0.5f, {0, -20})})));
        auto glow = engine::Sprite::create("effect_shengji_anniu_01.png");
        glow->setPosition(40, 38);
        glow->runAction(engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStr(17, "effect_shengji_anniu_%02d.png", 1.f / 24))));
        levelButtons_[i]->addChild(glow);
        zuvo_ui::onRelease(levelButtons_[i], [] {
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(ZUVO_OpenIndex::Lingdi);
        }, {.feedback = false});
        generals_[i] = farm::worker(n, record(), ZUVO_Generals);
        camp::childAt<ui::Text>(plates_[i], 1)->setString(levelText(n));
    }
    fullBar_ = bars_[0]->getContentSize().width;
    for (int n = 1; n <= 4; ++n) {
        showGeneral(n);
        setBuildingLeft(n);
    }

    guaji_ = camp::childAt<ui::Button>(background_, 25);
    zuvo_ui::onRelease(guaji_, [this] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        guaJiNetRequest();
    }, {.feedback = false});
    guaji_->setVisible(guide().guideStep() >= GuideService::kLastMainGuide);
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

void BattleFarm::buildTop()
{
    for (int n = 1; n <= 4; ++n) {
        counts_[n - 1] = camp::childAt<ui::Text>(top_, n);
        setText(counts_[n - 1], shown_[n - 1]);
        iconPlates_[n - 1] = camp::childAt<ui::Widget>(top_, 6 + n);
    }
    foodLabel_ = camp::childAt<ui::Text>(top_, 5);
    setText(foodLabel_, food_);
    auto help = topButton(11);
    ZUVOService<HelpService>().addHelpButtonEffect(kHelpIndex, help.get());
    zuvo_ui::onRelease(help, [button = help.get()] {
        ZUVOService<HelpService>().setHelpStatus(kHelpIndex, button);
        const auto* rows = configures::designRow("cfg_help", "HID33");
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(lang("ID8070"), rows ? json(rows->lines()) : json::array());
    }, {.feedback = false});
    zuvo_ui::onRelease(topButton(12), [this] { buyFood(); }, {.feedback = false});
    for (int tag = 6; tag <= 10; ++tag) {
        auto plate = topButton(tag);
        plate->setCascadeOpacityEnabled(false);
        plate->setOpacity(0);
    }
}

void BattleFarm::buildItemLayer()
{
    itemLayer_ = engine::Layer::create();
    itemLayer_->setContentSize({640, 400});
    addChild(itemLayer_, kItemLayerZ);
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch& t, engine::Event&) {
        collectAt(t.getLocation());
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch& t, engine::Event&) { collectAt(t.getLocation()); };
    listener->onTouchEnded = [this](engine::Touch& t, engine::Event&) { collectAt(t.getLocation()); };
    engine::Director::instance().eventDispatcher().addTouchListener(listener, itemLayer_.get());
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
            saved_["foodcnt"] = std::to_string(ZUVOSubCounts(ZUVORecordWhole(saved_, "foodcnt", Whole::Floor), spent));
            setText(foodLabel_, food_);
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
    setText(counts_[n - 1], shown_[n - 1]);
}

void BattleFarm::refreshUIByData(bool keepFoodLabel)
{
    for (int n = 1; n <= 4; ++n) {
        camp::childAt<ui::Text>(plates_[n - 1], 1)->setString(levelText(n));
        setShown(n, ZUVORecordWhole(record(), farm::building(n).count, Whole::Floor));
        setBuildingLeft(n);
    }
    food_ = ZUVORecordWhole(record(), "foodcnt", Whole::Floor);
    if (!keepFoodLabel)
        setText(foodLabel_, food_);
    ZUVODispatchEvent("refreshWujiangListView");
}

void BattleFarm::unlockCheck()
{
    for (int n = 1; n <= 4; ++n) {
        const int i = n - 1;
        const bool locked = level(n) == 0;
        char name[40];
        auto& house = houses_[i];
        auto lock = house->getChildByTag(1);
        auto worker = house->getChildByTag(kWorkerTag);
        for (const auto& w : std::initializer_list<Ptr<ui::Widget>>{bars_[i], signs_[i], decorations_[i], plates_[i]})
            w->setVisible(!locked);
        if (locked) {
            heads_[i]->setVisible(false);
            std::snprintf(name, sizeof name, "effect_fangzi_%02d_hui.png", n);
            house->loadTexture(name);
            house->setCascadeOpacityEnabled(true);
            house->setOpacity(255);
            if (lock)
                lock->setVisible(true);
            if (worker) {
                worker->stopAllActions();
                worker->setVisible(false);
            }
            house->removeChildByTag(kHouseTag);
            continue;
        }
        std::snprintf(name, sizeof name, "effect_fangzi_%02d_01.png", n);
        house->loadTexture(name);
        house->setCascadeOpacityEnabled(false);
        house->setOpacity(0);
        camp::childAt<ui::Text>(plates_[i], 1)->setString(levelText(n));
        if (lock)
            lock->setVisible(false);
        auto animated = house->getChildByTag(kHouseTag);
        if (!animated) {
            auto sprite = engine::Sprite::create(name);
            sprite->setAnchorPoint({0.5f, 0});
            sprite->setPosition(house->getContentSize().width / 2, 0);
            house->addChild(sprite, -1, kHouseTag);
            animated = sprite;
        }
        if (n == 1 || n == 4) {
            if (!animated->getActionByTag(kHouseLoopTag)) {
                auto loop = engine::RepeatForever::create(engine::Animate::create(
                    n == 1 ? ZUVOCreateAnimationByNumAndStr(9, "effect_fangzi_01_%02d.png", 1.f / 24)
                           : ZUVOCreateAnimationByNumAndStr(6, "effect_fangzi_04_%02d.png", 1.f / 12)));
                loop->setTag(kHouseLoopTag);
                animated->runAction(loop);
            }
            if (worker) {
                const char* first = n == 1 ? "effect_xiaoren_02_idle_01.png" : "effect_xiaoren_01_idle_01.png";
                auto fresh = engine::Sprite::create(first);
                fresh->setPosition(worker->getPosition());
                fresh->setAnchorPoint(worker->getAnchorPoint());
                house->removeChild(worker);
                auto loop = engine::RepeatForever::create(engine::Animate::create(
                    n == 1 ? ZUVOCreateAnimationByNumAndStr(10, "effect_xiaoren_02_loading_%02d.png", 1.f / 12)
                           : ZUVOCreateAnimationByNumAndStr(10, "effect_xiaoren_01_loading_%02d.png", 1.f / 12)));
                loop->setTag(kWorkerLoopTag);
                fresh->runAction(loop);
                house->addChild(fresh, 1, kWorkerTag);
            }
        }
        showGeneral(n);
    }
}

void BattleFarm::showGeneral(int n) { setWantGeneralsVisible(n, !generals_[n - 1].has_value()); }

void BattleFarm::setBuildingLeft(int n)
{
    const int i = n - 1;
    const auto cap = farm::buildingCap(n, manorRecord());
    float width = 0;
    if (cap && *cap > 0) {
        const int64_t left = std::max<int64_t>(*cap - taken_[i], 0);
        width = std::floor(static_cast<float>(left) / static_cast<float>(*cap) * fullBar_);
        if (left > 0 && width < 1)
            width = 1;
    }
    bars_[i]->setContentSize({width, bars_[i]->getContentSize().height});
    levelButtons_[i]->setVisible(cap && width == 0);
}

void BattleFarm::checkShowLevelButton()
{
    for (int n = 1; n <= 4; ++n) {
        const auto cap = farm::buildingCap(n, manorRecord());
        levelButtons_[n - 1]->setVisible(cap && *cap - taken_[n - 1] > 0);
    }
}

void BattleFarm::setWantGeneralsVisible(int n, bool show)
{
    const int i = n - 1;
    if (show) {
        zuvo_ui::onRelease(signs_[i], [this, n] { openChooseGenerals(n); }, {.feedback = false});
        auto icon = camp::childAt<ui::ImageView>(signs_[i], 1);
        icon->loadTexture(kClassIcons[farm::building(n).wantedClass]);
        heads_[i]->setVisible(false);
        signs_[i]->setVisible(level(n) != 0);
        return;
    }
    auto head = std::dynamic_pointer_cast<ui::ImageView>(heads_[i]);
    zuvo_ui::onRelease(head, [this, n] { openChooseGenerals(n); }, {.feedback = false});
    head->loadTexture(headPicture(*generals_[i]));
    head->removeAllChildren();
    const auto size = head->getContentSize();
    dressHead(head, *generals_[i], {size.width / 2, size.height / 2});
    head->setVisible(level(n) != 0);
    signs_[i]->setVisible(false);
}

void BattleFarm::openChooseGenerals(int n)
{
    if (mainGuide(7) && guide().subGuide() > 5)
        return;
    const auto entries = farm::candidates(n, record(), ZUVO_Generals, stagePartners());
    if (entries.empty()) {
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(ZUVO_OpenIndex::JiuGuan);
        camp::prompt(lang(farm::building(n).noGeneralText));
        return;
    }
    stripBuilding_ = n;
    stripList_->removeAllItems();
    const bool ownFirst = generals_[n - 1].has_value();
    for (size_t k = 0; k < entries.size(); ++k) {
        const json general = entries[k];
        const bool removal = ownFirst && k == 0;
        auto entry = ui::Widget::create();
        entry->setContentSize({116, 116});
        auto head = engine::Sprite::create(headPicture(general));
        head->setPosition(56, 56);
        head->setScale(0.9f);
        entry->addChild(head);
        dressHead(entry, general, {56, 56});
        if (removal) {
            auto mark = engine::Sprite::create("text_xiexia.png");
            mark->setPosition(56, 56);
            entry->addChild(mark, 3);
        }
        zuvo_ui::onRelease(entry, [this, n, general, removal] {
            const int64_t id = removal ? 0 : ZUVORecordWhole<int64_t>(general, "partnerid", Whole::Floor);
            generalUsedNetRequest(n, id, 0, general);
            closeStrip();
            if (mainGuide(7) && guide().subGuide() == 4) {
                guide().setTouchTarget(getBtn(1).get());
                guide().moveNextStep();
            }
        }, {.feedback = false});
        stripList_->pushBackCustomItem(entry);
    }
    stripList_->doLayout();
    stripList_->jumpToLeft();
    auto panel = camp::childAt<ui::Widget>(strip_, 2);
    panel->setTouchEnabled(true);
    strip_->setVisible(true);
    const float width = engine::Director::instance().winSize().width;
    strip_->stopAllActions();
    strip_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(1.f / 6, {width / 2, strip_->getPositionY()}),
         engine::CallFunc::create([this, panel = panel.get()] {
             if (mainGuide(7) && guide().subGuide() == 3) {
                 guide().setTouchRect({30, 470, 130, 130});
                 guide().moveNextStep();
                 panel->setTouchEnabled(false);
             }
         })}));
}

void BattleFarm::closeStrip()
{
    const float width = engine::Director::instance().winSize().width;
    strip_->stopAllActions();
    strip_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(1.f / 6, {width * 1.5f, strip_->getPositionY()}), engine::Hide::create()}));
}

void BattleFarm::isCanShowNew()
{
    for (int n = 1; n <= 4; ++n)
        camp::childAt<ui::Widget>(signs_[n - 1], 2)->setVisible(checkIsHaveCanUseWujiang(n));
}

void BattleFarm::updateGuaJi() { camp::showIdleState(*guaji_, kFireTag); }

void BattleFarm::createSwallowLayer()
{
    if (swallow_)
        return;
    swallow_ = engine::Layer::create();
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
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
    swallow_ = nullptr;
}

void BattleFarm::guideBattleFarm()
{
    for (int n = 1; n <= 4; ++n) {
        auto hand = engine::Sprite::create("icon_hand.png");
        const Vec2 at = buttons_[n - 1]->getPosition();
        hand->setPosition(at.x, at.y - 120);
        hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(1.f / 6, {0, 20}), engine::MoveBy::create(1.f / 6, {0, -20})})));
        background_->addChild(hand, 100, kTutorialHandTag + n);
    }
}

void BattleFarm::updateGuideBg()
{
    const int d = ZUVOLocalTime(ZUVOService<ClockService>().now()).tm_mday;
    int number = d % 4 + 1;
    if (guide().guideStep() == 0) {
        number = d % 4 + 2;
        if (number == 5)
            number = 1;
    }
    background_->loadTexture(kSeasons[number - 1]);
    refreshUIByData();
}
