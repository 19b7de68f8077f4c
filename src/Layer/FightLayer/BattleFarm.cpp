#include "Layer/FightLayer/BattleFarm.h"

#include <ctime>

#include "Configures/DesignTables.h"
#include "Layer/BottomLayer/BottomLayer.h"
#include "Layer/FightLayer/BattleFarmRules.h"
#include "Layer/MainScreen.h"
#include "Layer/PlunderLayer/CampFood.h"
#include "Layer/PlunderLayer/PanelParts.h"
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

namespace {

constexpr int kHelpIndex = 12;
constexpr int kHouseTag = 1001;
constexpr int kHouseLoopTag = 11;
constexpr int kWorkerTag = 2;
constexpr int kWorkerLoopTag = 1;
constexpr int kWorkerOnceTag = 2;
constexpr int kFireTag = 4;
constexpr int kIconTag = 1;
constexpr int kStarPlayTag = 5;
constexpr int64_t kDecorationTag = 2000011639;
constexpr int64_t kFoodPerPurchase = 5000;
constexpr const char* kClockKey = "BattleFarm.clock";

struct Place {
    Vec2 dropStart;
    Vec2 flyTarget;
    const char* icon;
};
const Place kPlaces[farm::kBuildings] = {
    {{70, 290}, {226, 652}, "icon_xiaomai.png"},
    {{230, 290}, {364, 652}, "icon_luobo.png"},
    {{390, 290}, {456, 652}, "icon_jitui.png"},
    {{570, 290}, {550, 652}, "icon_zhurou.png"},
};
const float kCloudX[farm::kBuildings] = {-19, 131, 296, 450};
const char* kClassIcons[] = {"icon_zhiye_quan.png", "icon_zhiye_jian.png", "icon_zhiye_gong.png", "icon_zhiye_fa.png"};
const char* kRarityFrames[] = {"icon_youxiu_touxiang.png", "icon_jingliang_touxiang.png", "icon_shishi_touxiang.png",
                               "icon_chuanshuo_touxiang.png"};
const char* kQualityBadges[] = {"icon_chuanshuo_zhen.png", "icon_chuanshuo_jue.png", "icon_chuanshuo_ji.png",
                                "icon_chuanshuo_wushuang.png"};
const char* kSeasons[] = {"bg_zhandou_chun.jpg", "bg_zhandou_xia.jpg", "bg_zhandou_qiu.jpg", "bg_zhandou_dong.jpg"};

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

GuideService& guide() { return ZUVOService<GuideService>(); }

bool mainGuide(int n) { return guide().checkIsOpenMainGuide(n); }

json& record() { return User::getInstance().tuntianData; }

const json& manorRecord() { return User::getInstance().Manordata; }

int64_t level(int n) { return farm::whole(manorRecord(), farm::building(n).level); }

std::string levelText(int n) { return ZUVOFormatText("LV%d", {static_cast<long long>(level(n))}); }

void setText(const Ptr<ui::Text>& label, int64_t value) { label->setString(std::to_string(value)); }

// The hour of a server time in the device's time zone.
int hourOf(int64_t ts) { return ZUVOLocalTime(ts).tm_hour; }

// The head picture of a general with its rarity frame and quality badge.
void dressHead(const Ptr<engine::Node>& holder, const json& general, Vec2 centre)
{
    const int64_t rare = ZUVORecordWhole<int64_t>(general, "rare", Whole::Floor);
    if (rare >= 1 && rare <= 4) {
        auto frame = engine::Sprite::create(kRarityFrames[rare - 1]);
        frame->setPosition(centre.x + 1, centre.y - 2);
        holder->addChild(frame, 1);
    }
    const int64_t quality = ZUVORecordWhole<int64_t>(general, "quality", Whole::Floor);
    if (quality >= 1 && quality <= 4) {
        auto badge = engine::Sprite::create(kQualityBadges[quality - 1]);
        badge->setPosition(5, 12);
        badge->setScale(0.5f);
        holder->addChild(badge, 2);
    }
}

std::string headPicture(const json& general)
{
    return ZUVOGetHeadPicStrByIndexOrId(ZUVORecordWhole<int64_t>(general, "picindex", Whole::Floor))
        .value_or("icon_wujiang_kong_2.png");
}

// Payload element n (from 1) of a reply, or null.
json payloadAt(const ServerResponse& reply, int n)
{
    return reply.has(2) && reply[2].has(n) ? reply[2][n].json() : json();
}

} // namespace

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
        shown_[n - 1] = tutorial ? 0 : farm::shownCount(0, farm::whole(record(), farm::building(n).count));
        taken_[n - 1] = farm::whole(record(), farm::building(n).taken);
    }
    food_ = tutorial ? 0 : farm::whole(record(), "foodcnt");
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
            saved_["foodcnt"] = std::to_string(ZUVOSubCounts(farm::whole(saved_, "foodcnt"), spent));
            setText(foodLabel_, food_);
        },
        this);
    events.addCustomListener("refreshTuntianData", [this](engine::EventCustom&) { refreshUIByData(); }, this);
    events.addCustomListener("unlockTuntianData", [this](engine::EventCustom&) { unlockCheck(); }, this);
    events.addCustomListener("showBattleFarmNew", [this](engine::EventCustom&) { isCanShowNew(); }, this);
}

// ---- rules -------------------------------------------------------------------------

bool BattleFarm::checkIsCanDrop(int n) const
{
    return farm::canDrop(n, generals_[n - 1].has_value(), taken_[n - 1], record(), manorRecord());
}

int BattleFarm::getDropNum(int n) const
{
    const auto& g = generals_[n - 1];
    return farm::dropNum(g ? &*g : nullptr);
}

bool BattleFarm::checkIsHaveCanUseWujiang(int n) const
{
    return farm::freeGeneralFits(n, record(), ZUVO_Generals, stagePartners());
}

void BattleFarm::handleWorkButton(int n, bool fromTouch)
{
    if (mainGuide(7) && guide().subGuide() == 9)
        return;
    if (mainGuide(1)) {
        if (background_->getChildByTag(kTutorialHandTag + n)) {
            background_->removeChildByTag(kTutorialHandTag + n);
            dropResourceAction(n, 10);
            doIdleAction(n);
            bool anyHand = false;
            for (int k = 1; k <= 4; ++k)
                anyHand = anyHand || background_->getChildByTag(kTutorialHandTag + k);
            if (!anyHand && !getChildByTag(kSweepHandTag)) {
                auto sweep = engine::Sprite::create("icon_hand.png");
                sweep->setPosition(0, 180);
                sweep->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::MoveBy::create(1, {640, 0}), engine::Place::create({0, 180})})));
                addChild(sweep, kSweepHandZ, kSweepHandTag);
            }
        }
        return;
    }
    const auto& b = farm::building(n);
    if (level(n) == 0) {
        if (*b.lockedText)
            camp::prompt(lang(b.lockedText));
        return;
    }
    if (!generals_[n - 1]) {
        if (!strip_->isVisible())
            openChooseGenerals(n);
        return;
    }
    const auto cap = farm::buildingCap(n, manorRecord());
    if (!cap)
        return;
    if (taken_[n - 1] >= *cap) {
        camp::prompt(lang(farm::exhaustedText(hourOf(User::getInstance().ts))));
        return;
    }
    hands_[n - 1]->setVisible(false);
    handWait_[n - 1] = kHandWait;
    const auto foodCap = farm::foodCap(manorRecord());
    if (!foodCap || farm::whole(record(), "foodcnt") >= *foodCap) {
        if (farm::hasNextGranary(manorRecord())) {
            camp::alert(lang("ID8069"), lang("ID8089"), [] {
                if (auto main = ZUVOMainScreen())
                    main->setLayer(ZUVO_MAINLAYER::Manor_Layer);
            });
        } else if (auto root = ZUVORootLayer()) {
            AlertParams p;
            p.titleImage = lang("ID8069");
            p.describe = lang("ID8090");
            p.buttonCount = 1;
            root->addAlterView(p, false);
        }
        return;
    }
    autoHarvest_[n - 1] = 0;
    if (guide().guideStep() >= farm::kCountedTapsStep)
        ++taps_[n - 1];
    dropResourceAction(n, getDropNum(n));
    doIdleAction(n);
    if (fromTouch)
        cloudWait_ = kCloudWait;
}

void BattleFarm::checkCanHecheng()
{
    if (mainGuide(7)) {
        guide().moveNextStep();
        return;
    }
    hechengNetRequest();
}

void BattleFarm::hechengNetRequest()
{
    if (mainGuide(7) && guide().subGuide() < 12)
        return;
    for (const auto& item : items_) {
        setShown(item->building, shown_[item->building - 1] + 1);
        item->sprite->removeFromParent();
    }
    items_.clear();
    composePending_ = false;
    createSwallowLayer();
    const std::string param = ZUVOFormatText(
        "[%d,%d,%d,%d,[%d,%d,%d,%d]]",
        {static_cast<long long>(shown_[0]), static_cast<long long>(shown_[1]), static_cast<long long>(shown_[2]),
         static_cast<long long>(shown_[3]), taps_[0], taps_[1], taps_[2], taps_[3]});
    farmCall("changefood4", param).send(this, [this](const ServerResponse& reply) {
        removeSwallowLayer();
        const json next = payloadAt(reply, 2);
        if (!next.is_object())
            return farmFailed();
        const int64_t gain = ZUVOSubCounts(farm::whole(next, "foodcnt"), farm::whole(record(), "foodcnt"));
        takeRecord(next);
        refreshUIByData(gain > 0);
        if (gain > 0)
            doHechengAnimation(gain);
    });
}

void BattleFarm::generalUsedNetRequest(int n, int64_t partnerId, int, const json& general)
{
    hechengNetRequest();
    autoHarvest_[n - 1] = 0;
    createSwallowLayer();
    const std::string param = ZUVOFormatText("[%d,%d]", {n, static_cast<long long>(partnerId)});
    farmCall("partnergrain", param).send(this, [this, n, partnerId, general](const ServerResponse&) {
        removeSwallowLayer();
        const char* field = farm::building(n).general;
        const std::string id = std::to_string(partnerId);
        record()[field] = id;
        saved_[field] = id;
        generals_[n - 1] = partnerId == 0 ? std::nullopt : std::optional<json>(general);
        showGeneral(n);
        ZUVODispatchEvent("refreshWujiangListView");
        isCanShowNew();
    });
}

void BattleFarm::getFarmNetRequest()
{
    createSwallowLayer();
    farmCall("getshoucai", "[]").anyPayload().send(this, [this](const ServerResponse& reply) {
        removeSwallowLayer();
        const json next = payloadAt(reply, 1);
        if (!next.is_object())
            return farmFailed();
        reloadFailures_ = 0;
        takeRecord(next);
        refreshUIByData();
    });
}

// A farm reply that failed leads to a reload; failed reloads are sent
// again a few times, a second apart, then the farm says the line is down.
void BattleFarm::farmFailed()
{
    removeSwallowLayer();
    if (reloadFailures_ >= kReloadRetries) {
        reloadFailures_ = 0;
        camp::prompt(ZUVORequest::kLossText);
        return;
    }
    const bool first = reloadFailures_ == 0;
    ++reloadFailures_;
    engine::WeakPtr<BattleFarm> weak = std::static_pointer_cast<BattleFarm>(shared_from_this());
    runAction(engine::Sequence::create({engine::DelayTime::create(first ? 0.f : 1.f), engine::CallFunc::create([weak] {
                                            if (auto self = weak.lock())
                                                self->getFarmNetRequest();
                                        })}));
}

void BattleFarm::takeRecord(const json& next)
{
    record() = next;
    copyExp();
    taps_.fill(0);
    for (int n = 1; n <= 4; ++n)
        taken_[n - 1] = farm::whole(next, farm::building(n).taken);
}

void BattleFarm::copyExp()
{
    auto& manor = User::getInstance().Manordata;
    if (!manor.is_object())
        manor = json::object();
    for (int n = 1; n <= 4; ++n) {
        const char* exp = farm::building(n).exp;
        manor[exp] = record().is_object() && record().contains(exp) ? record()[exp] : json("0");
    }
}

ZUVOCall BattleFarm::farmCall(const char* func, std::string param)
{
    engine::WeakPtr<BattleFarm> weak = std::static_pointer_cast<BattleFarm>(shared_from_this());
    ZUVOCall call(func, std::move(param));
    call.on(ZUVORequest::Channel::Farm).noOverlay().quiet().onFailure(
        [weak](const ServerResponse&, const std::string&) {
            if (auto self = weak.lock())
                self->farmFailed();
        });
    return call;
}

void BattleFarm::getTheFoodNetRequest(int n)
{
    ZUVOCall("endshoucai", "")
        .on(ZUVORequest::Channel::Farm)
        .noOverlay()
        .anyPayload()
        .send(this, [this, n](const ServerResponse&) {
            generals_[n - 1].reset();
            setWantGeneralsVisible(n, true);
        });
}

void BattleFarm::openBuilding(int n)
{
    if (n < 2 || n > 4)
        return;
    const int64_t price = farm::building(n).openingPrice;
    engine::WeakPtr<BattleFarm> weak = std::static_pointer_cast<BattleFarm>(shared_from_this());
    camp::alert("提示", ZUVOFormatText(lang("ID8132"), {static_cast<long long>(price)}), [weak, n, price] {
        ZUVOCall("opensoucai", ZUVOFormatText("[%d]", {n - 2})).send([weak, n, price](const ServerResponse&) {
            ZUVOItemSpend(ZUVOItemId::Diamond, price);
            auto& manor = User::getInstance().Manordata;
            if (!manor.is_object())
                manor = json::object();
            manor[farm::building(n).level] = "1";
            camp::prompt(lang("ID8133"));
            if (auto self = weak.lock()) {
                self->refreshUIByData();
                self->isCanShowNew();
                self->unlockCheck();
            }
        });
    });
}

void BattleFarm::guaJiNetRequest()
{
    camp::switchIdle(this, 10, [this] { updateGuaJi(); });
}

void BattleFarm::buyFood()
{
    engine::WeakPtr<BattleFarm> weak = std::static_pointer_cast<BattleFarm>(shared_from_this());
    camp::offerFoodPurchase(kFoodPerPurchase, [weak] {
        if (auto self = weak.lock())
            self->refreshUIByData();
    });
}

void BattleFarm::setFakeNum(int64_t food)
{
    record()["foodcnt"] = food;
    record()["ricecnt"] = 4;
    refreshUIByData();
}

void BattleFarm::recoverNum()
{
    const int64_t gain = ZUVOSubCounts(farm::whole(saved_, "foodcnt"), farm::whole(record(), "foodcnt"));
    record() = saved_;
    food_ = farm::whole(record(), "foodcnt");
    doHechengAnimation(gain);
}

void BattleFarm::doHecheng(int count)
{
    const std::string rice = counts_[0]->getString();
    counts_[0]->setString(std::to_string(ZUVOSubCounts(ZUVOWholeOr<int64_t>(json(rice), Whole::Floor, 0), 10)));
    food_ = ZUVOAddCounts(food_, 25 * static_cast<int64_t>(count));
    doHechengAnimation(25 * static_cast<int64_t>(count));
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
        setShown(n, farm::whole(record(), farm::building(n).count));
        setBuildingLeft(n);
    }
    food_ = farm::whole(record(), "foodcnt");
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

void BattleFarm::flyOldest(int count)
{
    for (const auto& item : items_) {
        if (count <= 0)
            break;
        if (item->flying)
            continue;
        resourceFlyTop(item);
        --count;
    }
}

void BattleFarm::dropResourceAction(int n, int count)
{
    const int held = static_cast<int>(items_.size());
    if (held >= kMaxItems - count)
        flyOldest(held + count - kMaxItems);
    const Place& place = kPlaces[n - 1];
    for (int k = 0; k < count; ++k) {
        auto item = std::make_shared<Item>();
        item->building = n;
        item->sprite = engine::Sprite::create("table_yingzi.png");
        item->sprite->setPosition(place.dropStart);
        auto icon = engine::Sprite::create(place.icon);
        icon->setAnchorPoint({0.5f, 0});
        icon->setPosition(item->sprite->getContentSize().width / 2, 10);
        item->sprite->addChild(icon, 0, kIconTag);
        itemLayer_->addChild(item->sprite, 10);
        const float height = 15.f + static_cast<float>(engine::randomInt(0, 10));
        const float dy = -130.f - static_cast<float>(engine::randomInt(0, 40));
        Ptr<engine::FiniteTimeAction> jump;
        if (engine::randomInt(1, 100) > 20) {
            const float dx = 100.f - static_cast<float>(engine::randomInt(50, 150));
            jump = engine::JumpBy::create(0.5f, {dx, dy}, height, 3);
        } else {
            const float x = static_cast<float>(engine::randomInt(20, 620));
            jump = engine::JumpTo::create(0.5f, {x, place.dropStart.y + dy}, height, 3);
        }
        std::weak_ptr<Item> weak = item;
        item->sprite->runAction(engine::Sequence::create({jump, engine::CallFunc::create([weak] {
                                                              if (auto it = weak.lock())
                                                                  it->landed = true;
                                                          })}));
        items_.push_back(item);
        if (!mainGuide(7))
            ++taken_[n - 1];
    }
    setBuildingLeft(n);
}

void BattleFarm::collectAt(Vec2 world)
{
    const Vec2 at = itemLayer_->convertToNodeSpace(world);
    for (const auto& item : std::vector<std::shared_ptr<Item>>(items_)) {
        if (item->flying || !item->landed)
            continue;
        auto icon = item->sprite->getChildByTag(kIconTag);
        if (!icon)
            continue;
        const auto box = icon->boundingBox();
        const Vec2 pos = item->sprite->getPosition();
        const float left = box.origin.x + pos.x - item->sprite->getContentSize().width / 2 - 5;
        const float bottom = box.origin.y + pos.y - 20;
        const bool hit = at.x >= left && at.x <= left + box.size.width + 10 && at.y >= bottom &&
                         at.y <= bottom + box.size.height + 40;
        if (hit)
            resourceFlyTop(item);
    }
}

void BattleFarm::resourceFlyTop(const std::shared_ptr<Item>& item)
{
    if (item->flying)
        return;
    collectWait_ = 1;
    composePending_ = true;
    item->flying = true;
    item->sprite->stopAllActions();
    std::weak_ptr<Item> weak = item;
    item->sprite->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.25f, kPlaces[item->building - 1].flyTarget), engine::CallFunc::create([this, weak] {
             auto it = weak.lock();
             if (!it)
                 return;
             const int n = it->building;
             setShown(n, shown_[n - 1] + 1);
             auto icon = iconPlates_[n - 1]->getChildByTag(kIconTag);
             if (icon)
                 icon->runAction(engine::Sequence::create(
                     {engine::ScaleTo::create(1.f / 24, 1.1f), engine::ScaleTo::create(1.f / 24, 1)}));
             std::erase(items_, it);
             it->sprite->removeFromParent();
         })}));
}

void BattleFarm::tick(float dt)
{
    const bool afterGuide = guide().guideStep() >= GuideService::kLastMainGuide;
    for (int n = 1; n <= 4; ++n) {
        float& timer = autoHarvest_[n - 1];
        timer += dt;
        if (timer > kAutoHarvest) {
            timer = 0;
            if (checkIsCanDrop(n) && afterGuide)
                handleWorkButton(n, false);
        }
    }
    collectWait_ -= dt;
    if (collectWait_ >= 0.3f - 1e-4f && collectWait_ <= 0.5f + 1e-4f)
        for (const auto& item : std::vector<std::shared_ptr<Item>>(items_))
            if (item->landed && !item->flying)
                resourceFlyTop(item);
    if (collectWait_ <= 0 && composePending_) {
        composePending_ = false;
        checkCanHecheng();
    }
    for (int n = 1; n <= 4; ++n) {
        float& wait = handWait_[n - 1];
        wait = afterGuide ? std::max(0.f, wait - dt) : kHandWait;
        hands_[n - 1]->setVisible(wait == 0 && generals_[n - 1] && checkIsCanDrop(n));
    }
    for (int k = 0; k < 2; ++k) {
        idleWait_[k] -= dt;
        if (idleWait_[k] <= 0) {
            idleWait_[k] = static_cast<float>(engine::randomInt(3, 8));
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
            auto clouds = dark ? createDarkClouds() : createWhiteClouds();
            clouds->setPosition(kCloudX[n - 1], 180);
            background_->addChild(clouds, 20);
        }
    }
    if (held_ != 0) {
        ++holdCount_;
        if (holdCount_ % 4 == 0)
            handleWorkButton(held_, true);
        if (holdCount_ >= kHoldTicks || !checkIsCanDrop(held_))
            held_ = 0;
    }
}

void BattleFarm::doIdleAction(int n)
{
    auto house = houses_[n - 1];
    if (n == 1 || n == 4) {
        auto worker = house->getChildByTag(kWorkerTag);
        if (!worker || worker->getActionByTag(kWorkerOnceTag))
            return;
        worker->stopAllActions();
        auto once = engine::Sequence::create(
            {engine::Animate::create(
                 n == 1 ? ZUVOCreateAnimationByNumAndStr(11, "effect_xiaoren_02_idle_%02d.png", 1.f / 8)
                        : ZUVOCreateAnimationByNumAndStr(16, "effect_xiaoren_01_idle_%02d.png", 1.f / 8)),
             engine::CallFunc::create([w = std::weak_ptr<engine::Node>(worker), n] {
                 auto node = w.lock();
                 if (!node)
                     return;
                 auto loop = engine::RepeatForever::create(engine::Animate::create(ZUVOCreateAnimationByNumAndStr(
                     10, n == 1 ? "effect_xiaoren_02_loading_%02d.png" : "effect_xiaoren_01_loading_%02d.png",
                     1.f / 12)));
                 loop->setTag(kWorkerLoopTag);
                 node->runAction(loop);
             })});
        once->setTag(kWorkerOnceTag);
        worker->runAction(once);
        return;
    }
    auto animated = house->getChildByTag(kHouseTag);
    if (!animated || animated->getActionByTag(kHouseLoopTag))
        return;
    auto once = engine::Animate::create(n == 2
                                            ? ZUVOCreateAnimationByNumAndStr(14, "effect_fangzi_02_%02d.png", 1.f / 12)
                                            : ZUVOCreateAnimationByNumAndStr(8, "effect_fangzi_03_%02d.png", 1.f / 8));
    once->setTag(kHouseLoopTag);
    animated->runAction(once);
}

// Two stars play beside the food icon; after 25/24 s the lower one gathers
// at the icon and sets off the burst.
void BattleFarm::doHechengAnimation(int64_t gain)
{
    auto plate = topButton(6);
    auto icon = plate->getChildByTag(kIconTag);
    if (!icon)
        return;
    const Vec2 centre = icon->getPosition();
    engine::Ptr<engine::Sprite> lower;
    for (int k = 0; k < 2; ++k) {
        auto star = engine::Sprite::create("effect_xingxing_0001.png");
        star->setPosition(centre.x + 220, centre.y + (k == 0 ? 30 : -30));
        star->setFlippedY(k == 1);
        plate->addChild(star, 3);
        auto play = engine::Animate::create(ZUVOCreateAnimationByNumAndStr(32, "effect_xingxing_00%02d.png", 0.06f, 2));
        if (k == 0) {
            star->runAction(engine::Sequence::create({play, engine::RemoveSelf::create()}));
            continue;
        }
        play->setTag(kStarPlayTag);
        star->runAction(play);
        lower = star;
    }
    engine::WeakPtr<BattleFarm> weak = std::static_pointer_cast<BattleFarm>(shared_from_this());
    lower->runAction(engine::Sequence::create(
        {engine::DelayTime::create(25.f / 24), engine::CallFunc::create([star = lower.get(), centre] {
             star->stopActionByTag(kStarPlayTag);
             star->setPosition(centre);
         }),
         engine::Animate::create(ZUVOCreateAnimationByNumAndStr(14, "effect_huiju_00%02d.png", 0.06f)),
         engine::CallFunc::create([weak, gain] {
             if (auto self = weak.lock())
                 self->burst(gain);
         }),
         engine::RemoveSelf::create()}));
}

void BattleFarm::burst(int64_t gain)
{
    auto plate = topButton(6);
    auto flash = engine::Sprite::create("guang0001.png");
    flash->setPosition(42, 42);
    plate->addChild(flash, 3);
    flash->runAction(engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(3, "guang000%d.png", 1.f / 24)),
         engine::RemoveSelf::create()}));
    auto icon = plate->getChildByTag(kIconTag);
    if (icon) {
        icon->setLocalZOrder(2);
        icon->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(1.f / 12, 1.3f), engine::ScaleTo::create(1.f / 8, 1)}));
    }
    auto plus = ui::Text::create("+" + std::to_string(gain), "STXINWEI.TTF", 36);
    plus->setColor({0, 255, 0});
    plus->setPosition({120, 40});
    plate->addChild(plus, 3);
    plus->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.25f, {0, 15}),
         engine::Spawn::create({engine::FadeOut::create(0.5f), engine::MoveBy::create(0.5f, {0, 30})}),
         engine::RemoveSelf::create()}));
    engine::WeakPtr<BattleFarm> weak = std::static_pointer_cast<BattleFarm>(shared_from_this());
    foodLabel_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.f / 12), engine::ScaleTo::create(1.f / 12, 1.3f), engine::CallFunc::create([weak] {
             auto self = weak.lock();
             if (!self)
                 return;
             setText(self->foodLabel_, self->food_);
             if (mainGuide(7)) {
                 if (auto bar = ZUVOBottomLayer())
                     guide().setTouchTarget(bar->campaignButton().get());
                 guide().setGuieLayerVisible(true);
                 guide().unWaitForOver();
                 guide().moveNextStep();
             }
         }),
         engine::ScaleTo::create(1.f / 8, 1)}));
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

namespace {

// A cloud that drifts `drift` px to its place fading in, stays, drifts back
// fading out and goes.
Ptr<engine::Sprite> driftingCloud(const std::string& picture, Vec2 at, float drift)
{
    auto cloud = engine::Sprite::create(picture);
    cloud->setPosition(at.x - drift, at.y);
    cloud->setOpacity(0);
    cloud->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeIn::create(0.375f), engine::MoveBy::create(0.375f, {drift, 0})}),
         engine::DelayTime::create(1.875f),
         engine::Spawn::create({engine::FadeOut::create(0.375f), engine::MoveBy::create(0.375f, {-drift, 0})}),
         engine::RemoveSelf::create()}));
    return cloud;
}

// Frames played once after a pause, then the sprite goes.
void playOnce(const Ptr<engine::Sprite>& sprite, float delay, const Ptr<engine::Animation>& frames)
{
    sprite->setVisible(false);
    sprite->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(),
                                                engine::Animate::create(frames), engine::RemoveSelf::create()}));
}

} // namespace

Ptr<engine::Node> BattleFarm::createDarkClouds()
{
    auto layer = engine::Node::create();
    const Vec2 places[] = {{26, 335}, {93, 373}, {192, 353}, {149, 334}};
    const int zs[] = {3, 2, 1, 3};
    for (int k = 0; k < 4; ++k)
        layer->addChild(driftingCloud(ZUVOFormatText("effect_qihou_yun_0%d.png", {k + 1}), places[k], k < 2 ? 50.f : -50.f),
                        zs[k]);
    auto rain = engine::Sprite::create("effect_qihou_yu_01.png");
    rain->setPosition(96, 210);
    rain->setOpacity(0);
    rain->runAction(engine::RepeatForever::create(
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(4, "effect_qihou_yu_%02d.png", 1.f / 12))));
    rain->runAction(engine::Sequence::create({engine::DelayTime::create(0.125f), engine::FadeIn::create(0.375f),
                                              engine::DelayTime::create(1.625f), engine::FadeOut::create(0.375f),
                                              engine::RemoveSelf::create()}));
    layer->addChild(rain, 0);
    auto glow = engine::Sprite::create("effect_qihou_yun_hongguang_01.png");
    glow->setPosition(108, 358);
    std::vector<Ptr<engine::FiniteTimeAction>> glowFrames{engine::DelayTime::create(2.f / 3), engine::Show::create()};
    for (int f : {1, 2, 3, 4, 5, 4, 5, 4, 5, 4, 5, 3, 2, 1})
        glowFrames.push_back(engine::Animate::create(
            ZUVOCreateAnimationByNumAndStr(f, "effect_qihou_yun_hongguang_%02d.png", 1.f / 24, f)));
    glowFrames.push_back(engine::RemoveSelf::create());
    glow->setVisible(false);
    glow->runAction(engine::Sequence::create(glowFrames));
    layer->addChild(glow, 4);
    auto bolt = engine::Sprite::create("effect_qihou_dian_01.png");
    bolt->setPosition(97, 300);
    playOnce(bolt, 19.f / 24, ZUVOCreateAnimationByNumAndStr(11, "effect_qihou_dian_%02d.png", 1.f / 24));
    layer->addChild(bolt, 1);
    layer->runAction(engine::Sequence::create({engine::DelayTime::create(2.625f), engine::RemoveSelf::create()}));
    return layer;
}

Ptr<engine::Node> BattleFarm::createWhiteClouds()
{
    auto layer = engine::Node::create();
    const Vec2 places[] = {{149, 355}, {84, 334}, {39, 353}, {92, 383}};
    const int zs[] = {3, 2, 1, 3};
    for (int k = 0; k < 4; ++k) {
        const bool fromLeft = k == 1 || k == 2;
        layer->addChild(
            driftingCloud(ZUVOFormatText("effect_qihou_baiyun_0%d.png", {k + 1}), places[k], fromLeft ? 20.f : -20.f),
            zs[k]);
    }
    float last = 0;
    for (int step = 1; step <= 18; ++step) {
        for (int k = 0, stones = engine::randomInt(1, 3); k < stones; ++k) {
            const float x = static_cast<float>(engine::randomInt(35, 165));
            const float at = step * 3.f / 24;
            auto stone = engine::Sprite::create("effect_qihou_bing_01.png");
            stone->setPosition(x, 188);
            auto shatter = engine::Sprite::create("effect_qihou_suilie_01.png");
            shatter->setPosition(x + 8, 22);
            for (const auto& piece : {stone, shatter}) {
                piece->setOpacity(0);
                piece->runAction(engine::FadeIn::create(0.375f));
                layer->addChild(piece, 5);
            }
            playOnce(stone, at, ZUVOCreateAnimationByNumAndStr(9, "effect_qihou_bing_%02d.png", 1.f / 24));
            playOnce(shatter, at + 7.f / 24, ZUVOCreateAnimationByNumAndStr(9, "effect_qihou_suilie_%02d.png", 1.f / 24));
            last = std::max(last, at + 7.f / 24 + 9.f / 24);
        }
    }
    layer->runAction(engine::Sequence::create({engine::DelayTime::create(last), engine::RemoveSelf::create()}));
    return layer;
}
