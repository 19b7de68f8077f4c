#include "Layer/EquipmentLayer/HeroMainLayer.h"

#include <algorithm>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/EquipmentLayer/EquipmentSprite.h"
#include "Layer/EquipmentLayer/JiBanXinxi.h"
#include "Layer/GeneralsLayer/GeneralsRules.h"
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

namespace {

constexpr int64_t kIconTag = 1;
constexpr int64_t kEffectTag = 77;
constexpr const char* kBadgeName = "newBadge";
constexpr int kSlots = 10;
// lingjieStep of the guide: the last main guide.
constexpr int kLastMainGuide = 9;

engine::Vec2 vec(float x, float y) { return {x, y}; }

bool taskGuide(std::initializer_list<int> types)
{
    if (!ZUVOTastGuideData.isTastGuide)
        return false;
    return std::find(types.begin(), types.end(), ZUVOTastGuideData.tastType) != types.end();
}

void removeFinger(const Ptr<engine::Node>& node)
{
    if (node)
        node->removeChildByTag(kTaskFingerTag);
}

void setLook(const Ptr<engine::Node>& button, bool open)
{
    if (!button)
        return;
    button->setColor(open ? ZUVO_ColoeRBai : ZUVO_ColoeRHui);
    ZUVOisBtnSuo(open, button.get());
}

bool functionOpen(int fid)
{
    auto main = ZUVOMainScreen();
    return !main || main->isOpenfunction(fid, true);
}

Ptr<engine::Sprite> loop(int count, const std::string& pattern, float delay)
{
    auto sprite = engine::Sprite::create(ZUVOFormatFrameName(pattern, 1));
    sprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(count, pattern, delay))));
    return sprite;
}

const char* jobIcon(int job)
{
    switch (job) {
    case 2: return "icon_zhiye_gong.png";
    case 3: return "icon_zhiye_fa.png";
    default: return "icon_zhiye_jian.png";
    }
}

std::string bondName(int64_t bond)
{
    const auto* row = configures::designRow("cfg_combine", bond);
    return row ? row->text("name").value_or("") : "";
}

void playSound(int id) { ZUVOPlaySoundId(id); }

} // namespace

Ptr<HeroMainLayer> HeroMainLayer::create() { return std::make_shared<HeroMainLayer>(); }

HeroMainLayer::~HeroMainLayer()
{
    auto& events = engine::Director::instance().eventDispatcher();
    for (int id : listeners_)
        events.removeListener(id);
    if (portraitListener_)
        events.removeListener(portraitListener_);
}

void HeroMainLayer::resetFields()
{
    isInitReady = false;
    m_type = 0;
    m_id = 0;
    m_data = nullptr;
    topimg_index = 1;
    max_lv = {0, 30, 50};
    max_vip = {0, 2, 4};
    hero_equip = json::array();
    Generals_equip = json::array();
    m_Equipdata = json::array();
    hero_combine = {997, 998, 999, 1000};
    maxstar = 6;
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
    if (portrait_)
        restX_ = portrait_->getPositionX();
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

void HeroMainLayer::listen()
{
    auto& events = engine::Director::instance().eventDispatcher();
    for (int id : listeners_)
        events.removeListener(id);
    listeners_.clear();
    engine::WeakPtr<HeroMainLayer> weak = std::static_pointer_cast<HeroMainLayer>(shared_from_this());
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
        const int k = self.highlightedTab();
        if (k < 1 || k > static_cast<int>(ZUVO_CardArray.size()))
            return;
        self.m_data = ZUVO_CardArray[static_cast<size_t>(k - 1)];
        self.initface();
        self.SetGeneralsFace();
    });
}

void HeroMainLayer::wireControls()
{
    engine::WeakPtr<HeroMainLayer> weak = std::static_pointer_cast<HeroMainLayer>(shared_from_this());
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
        onRelease(named(layout_, name), [action = std::move(action)] {
            playSound(ZUVO_Sound::faceopen);
            action();
        });
    };
    auto jump = [](int fid) {
        return [fid] {
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(fid);
        };
    };
    button("btn_soul", jump(ZUVO_OpenIndex::HeroSoul));
    button("btn_buzhen", jump(ZUVO_OpenIndex::BuZhen));
    button("btn_value", [weak, jump] {
        if (auto self = weak.lock())
            removeFinger(named(self->layout_, "btn_value"));
        jump(ZUVO_OpenIndex::Skill)();
    });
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

Ptr<ui::Widget> HeroMainLayer::tab(int tag) const
{
    if (!layout_)
        return nullptr;
    return named(layout_, tag == 0 ? std::string("lay_hero") : "lay_wujiang" + std::to_string(tag));
}

Ptr<ui::Widget> HeroMainLayer::slotWidget(bool general, int slotNumber) const
{
    auto panel = named(layout_, general ? "Panel_wujiang" : "Panel_hero");
    return named(panel, "icon_" + std::to_string(slotNumber));
}

Ptr<engine::Node> HeroMainLayer::getMainEquipBtn() const { return slotWidget(false, 9); }

void HeroMainLayer::hideLevelMarks()
{
    for (int t : {2, 3})
        if (auto mark = named(tab(t), "Image_lv"))
            mark->setVisible(false);
}

void HeroMainLayer::highlight(int tag)
{
    for (int t = 0; t <= 3; ++t)
        if (auto state = named(tab(t), "Image_state"))
            state->setVisible(t == tag);
}

int HeroMainLayer::highlightedTab() const
{
    for (int t = 0; t <= 3; ++t)
        if (auto state = named(tab(t), "Image_state"); state && state->isVisible())
            return t;
    return -1;
}

// ---------------------------------------------------------------- decoration

void HeroMainLayer::startDecoration()
{
    if (!portrait_)
        return;
    if (auto ring = named(portrait_, "img_Animal"))
        ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 90)));
    for (int i = 0; i < maxstar && i < 6; ++i) {
        auto star = named(portrait_, "star_" + std::to_string(i + 1));
        if (!star)
            continue;
        sparkleX_[static_cast<size_t>(i)] = star->getPositionX();
        hopSparkle(i);
    }
}

void HeroMainLayer::hopSparkle(int index)
{
    auto star = named(portrait_, "star_" + std::to_string(index + 1));
    if (!star)
        return;
    using namespace engine;
    const float side = index < 3 ? 10.f : -10.f;
    const float step = 1.f / 8;
    auto squash = [step] {
        return Sequence::create({ScaleTo::create(step, 0.8f, 1), ScaleTo::create(step, 0.3f, 1),
                                 ScaleTo::create(step, 0.8f, 1), ScaleTo::create(step, 0.3f, 1)});
    };
    auto wobble = [step] {
        return Sequence::create({RotateTo::create(step, 10), RotateTo::create(step, -10), RotateTo::create(step, 10),
                                 RotateTo::create(step, -10)});
    };
    auto first = Spawn::create({MoveBy::create(0.5f, {side, 50}), squash(), wobble()});
    auto second = Spawn::create({MoveBy::create(0.5f, {-side, 50}), squash(), wobble(),
                                 Sequence::create({DelayTime::create(0.25f), FadeOut::create(0.25f)})});
    engine::WeakPtr<engine::Node> weakStar = star;
    const float x = sparkleX_[static_cast<size_t>(index)];
    auto back = CallFunc::create([weakStar, x] {
        if (auto s = weakStar.lock()) {
            s->setPosition(x + static_cast<float>(randomInt(-24, 25)), s->getPositionY() - 100);
            s->setOpacity(255);
        }
    });
    star->runAction(RepeatForever::create(Sequence::create({first, second, back})));
}

void HeroMainLayer::qualityDecoration(int quality)
{
    auto ring = named(portrait_, "img_Animal");
    auto emblems = named(portrait_, "Panel_donghua");
    if (emblems)
        emblems->removeAllChildren();
    const bool show = quality >= 1 && quality <= 4;
    if (ring)
        ring->setVisible(show);
    for (int i = 1; i <= 6; ++i)
        if (auto star = named(portrait_, "star_" + std::to_string(i)))
            star->setVisible(show);
    if (!show || !emblems)
        return;
    static const engine::Color3B rings[] = {{204, 255, 102}, {102, 255, 255}, {239, 232, 255}, {255, 255, 153}};
    static const char* sparkles[] = {"effect_renwu_xiaoguo_xingxing_lv.png", "effect_renwu_xiaoguo_xingxing_lan.png",
                                     "effect_renwu_xiaoguo_xingxing_zi.png", "effect_renwu_xiaoguo_xingxing_huang.png"};
    static const char* rotating[] = {"effect_zi_taiji_zhen.png", "effect_zi_taiji_jue.png", "effect_zi_taiji_ji.png",
                                     "effect_zi_taiji_wuji.png"};
    if (ring)
        ring->setColor(rings[quality - 1]);
    for (int i = 1; i <= 6; ++i)
        if (auto star = std::dynamic_pointer_cast<ui::ImageView>(named(portrait_, "star_" + std::to_string(i))))
            star->loadTexture(sparkles[quality - 1]);
    auto marker = named(portrait_, "wujiang_quality");
    const engine::Vec2 at = marker ? marker->getPosition() : vec(320, 760);
    using namespace engine;
    auto turning = Sprite::create(rotating[quality - 1]);
    turning->setPosition(at);
    turning->runAction(RepeatForever::create(Spawn::create(
        {RotateBy::create(5.f / 6, 180),
         Sequence::create({ScaleTo::create(5.f / 12, 0.8f), ScaleTo::create(5.f / 12, 1.f)})})));
    emblems->addChild(turning);
    auto add = [&](Ptr<Node> node) {
        node->setPosition(at);
        emblems->addChild(node);
    };
    switch (quality) {
    case 1: add(Sprite::create("effect_zi_zhen.png")); break;
    case 2: add(loop(6, "effect_zi_jue_%02d.png", 1.f / 24)); break;
    case 3:
        add(loop(6, "effect_zi_ji_%02d.png", 1.f / 24));
        add(loop(9, "effect_zi_ji_xingxing_%02d.png", 1.f / 24));
        break;
    case 4:
        add(Sprite::create("effect_zi_wushuang.png"));
        add(loop(12, "effect_zi_wushuang_guangdian_%02d.png", 1.f / 24));
        add(loop(9, "effect_zi_wushuang_xingxing_%02d.png", 1.f / 24));
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- portrait

void HeroMainLayer::installPortraitListener()
{
    if (!portrait_)
        return;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    engine::WeakPtr<HeroMainLayer> weak = std::static_pointer_cast<HeroMainLayer>(shared_from_this());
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
    listener->onTouchCancelled = listener->onTouchEnded;
    portraitListener_ = engine::Director::instance().eventDispatcher().addTouchListener(listener, portrait_.get());
}

void HeroMainLayer::portraitBegan(float x)
{
    startFingerX_ = x;
    startPanelX_ = portrait_ ? portrait_->getPositionX() : 0;
    portraitMoving_ = true;
}

void HeroMainLayer::portraitMoved(float x)
{
    if (portrait_ && portraitMoving_)
        portrait_->setPositionX(startPanelX_ + x - startFingerX_);
}

void HeroMainLayer::portraitEnded(float x)
{
    if (!portraitMoving_)
        return;
    portraitMoving_ = false;
    const float d = x - startFingerX_;
    const float width = portrait_ ? portrait_->getContentSize().width : 0;
    if (portrait_) {
        portrait_->stopAllActions();
        portrait_->runAction(engine::MoveTo::create(0.1f, {restX_, portrait_->getPositionY()}));
    }
    if (std::fabs(d) < 50) {
        if (topimg_index >= 2)
            ZUVOOpenPopup("Cardface", {.id = m_id});
        else if (ZUVOService<GuideService>().mainGuide() >= kLastMainGuide)
            ZUVOshowMore();
        return;
    }
    if (std::fabs(d) <= width / 4)
        return;
    if (d > 0 && topimg_index > 1) {
        --topimg_index;
        tabTapped(topimg_index - 1);
    } else if (d < 0 && topimg_index <= static_cast<int>(ZUVO_CardArray.size())) {
        ++topimg_index;
        tabTapped(topimg_index - 1);
    }
}

// ---------------------------------------------------------------- tabs

void HeroMainLayer::initface()
{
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
                plus->stopAllActions();
                plus->setScale(1);
                plus->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::ScaleTo::create(0.4f, 1.5f), engine::ScaleTo::create(0.4f, 1.f)})));
            }
        }
    }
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

void HeroMainLayer::tabTapped(int t)
{
    if (!isInitReady || t < 0 || t > 3)
        return;
    if (t == isfinger) {
        upfinger = true;
        removeFinger(tab(t));
    }
    User& user = User::getInstance();
    if (t >= 1 && user.ulv < max_lv[static_cast<size_t>(t - 1)] && user.vip < max_vip[static_cast<size_t>(t - 1)]) {
        if (auto root = ZUVORootLayer()) {
            AlertParams params;
            params.titleImage = "提示";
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
    scheduleOnce(
        [](float) {
            auto main = ZUVOMainScreen();
            if (!main)
                return;
            if (const JumpAction* deploy = ZUVOScreens().findJump(ZUVO_OpenIndex::BuZhen)) {
                const JumpAction go = *deploy;
                go(*main, nullptr);
            } else {
                main->setLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER);
            }
        },
        0.01f, "HeroMainLayer.tavern");
}

// ---------------------------------------------------------------- faces

void HeroMainLayer::setHeroFace()
{
    if (!isInitReady)
        return;
    auto& guide = ZUVOService<GuideService>();
    if (guide.checkIsOpenMainGuide(4) && guide.subGuide() == 5)
        return;
    m_type = 0;
    m_id = 0;
    topimg_index = 1;
    const User& user = User::getInstance();
    if (auto role = std::dynamic_pointer_cast<ui::ImageView>(named(portrait_, "img_role"))) {
        role->loadTexture("role_job_" + std::to_string(user.ujob) + ".png");
        role->setScale(user.ujob == 3 ? 0.72f : 0.75f);
        role->setPosition(user.ujob == 3 ? vec(326, 653) : vec(326, 626));
    }
    if (auto ring = named(portrait_, "img_Animal"))
        ring->setVisible(false);
    for (int i = 1; i <= 6; ++i)
        if (auto star = named(portrait_, "star_" + std::to_string(i)))
            star->setVisible(false);
    if (auto emblems = named(portrait_, "Panel_donghua"))
        emblems->removeAllChildren();
    loadImage(named(layout_, "img_ejob"), jobIcon(user.ujob));
    setText(named(layout_, "Lab_lvName"), user.uname);
    setText(named(layout_, "Lab_atk"), serverText(json(std::floor(user.zhanli))));
    if (auto panel = named(layout_, "Panel_hero"))
        panel->setVisible(true);
    if (auto panel = named(layout_, "Panel_wujiang"))
        panel->setVisible(false);
    hero_equip = json::array();
    fillSlots(false, 1, ZUVO_Role_Equipment, user.ujob);
    slotFingers(false);
    bondRow();
}

void HeroMainLayer::SetGeneralsFace()
{
    if (!isInitReady || !m_data.is_object())
        return;
    m_type = 1;
    m_id = ZUVORecordWhole(m_data, "partnerid", Whole::Truncate);
    const int64_t design = ZUVOGeneralDesignId(m_data);
    const auto* row = configures::designRow("cfg_partner", design);
    if (auto picture = std::dynamic_pointer_cast<ui::ImageView>(named(portrait_, "img_role"))) {
        const int size = row ? row->number("size").value_or(0) : 0;
        picture->setScale(size == 0 ? 1.f : size / 100.f);
        const std::string offset = row ? row->text("newoffset").value_or("0") : "0";
        auto parts = ZUVOSplit(offset, ',').value_or(std::vector<std::string>{});
        const auto x = parts.size() == 2 ? tryServerNumber(json(parts[0])) : std::nullopt;
        const auto y = parts.size() == 2 ? tryServerNumber(json(parts[1])) : std::nullopt;
        if (offset != "0" && x && y) {
            picture->setPosition(static_cast<float>(*x), static_cast<float>(*y));
        } else if (portrait_) {
            const engine::Size box = portrait_->getContentSize();
            picture->setPosition(box.width / 2, box.height / 2 - 20);
        }
        if (auto file = ZUVOGetPicStrByIndexOrId(design))
            picture->loadTexture(*file);
        picture->setTouchEnabled(false);
    }
    const int job = ZUVORecordWhole<int>(m_data, "mainp", Whole::Truncate);
    loadImage(named(layout_, "img_ejob"), jobIcon(row ? row->number("mainp").value_or(job) : job));
    setText(named(layout_, "Lab_lvName"),
        "Lv." + std::to_string(ZUVORecordWhole(m_data, "plv", Whole::Truncate)) + " "
            + (row ? row->text("name").value_or("") : ""));
    setText(named(layout_, "Lab_atk"), std::to_string(ZUVOGeneralAttribute(m_data, "zhanli")));
    if (auto panel = named(layout_, "Panel_hero"))
        panel->setVisible(false);
    if (auto panel = named(layout_, "Panel_wujiang"))
        panel->setVisible(true);
    generalButtons();
    qualityDecoration(ZUVORecordWhole<int>(m_data, "quality", Whole::Truncate));
    Generals_equip = json::array();
    fillSlots(true, m_id, ZUVO_Equipment, job);
    m_Equipdata = Generals_equip;
    slotFingers(true);
    bondRow();
}

void HeroMainLayer::generalButtons()
{
    engine::WeakPtr<HeroMainLayer> weak = std::static_pointer_cast<HeroMainLayer>(shared_from_this());
    auto quality = named(layout_, "btn_jinjie");
    auto level = named(layout_, "btn_uplv");
    setLook(quality, functionOpen(ZUVO_OpenIndex::UpJinjie));
    setLook(level, functionOpen(ZUVO_OpenIndex::CommonShop));
    onRelease(quality, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        playSound(ZUVO_Sound::faceclose);
        removeFinger(named(self->layout_, "btn_jinjie"));
        auto main = ZUVOMainScreen();
        if (main && main->isOpenfunction(ZUVO_OpenIndex::UpJinjie))
            ZUVOOpenPopup("Cardface", {.kind = 4, .id = self->m_id});
    });
    onRelease(level, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        playSound(ZUVO_Sound::faceclose);
        removeFinger(named(self->layout_, "btn_uplv"));
        auto main = ZUVOMainScreen();
        if (main && main->isOpenfunction(ZUVO_OpenIndex::CommonShop))
            ZUVOOpenPopup("Cardface", {.kind = 5, .id = self->m_id, .finger = self->upfinger});
    });
    auto finger = [this](const Ptr<ui::Widget>& button, int type) {
        if (!button)
            return;
        if (ZUVOTastGuideData.isTastGuide && upfinger && ZUVOTastGuideData.tastType == type) {
            ZUVOTastGuideControlFinger(button.get());
        } else if (button->getChildByTag(kTaskFingerTag) && ZUVOTastGuideData.tastType == type) {
            removeFinger(button);
            upfinger = false;
        }
    };
    finger(quality, 1013);
    finger(level, 1046);
    if (level) {
        level->removeChildByName(kBadgeName);
        const auto it = User::getInstance().NewGernalLevelUp.find(std::to_string(m_id));
        if (it != User::getInstance().NewGernalLevelUp.end() && it->second &&
            functionOpen(ZUVO_OpenIndex::CommonShop)) {
            auto badge = engine::Sprite::create("icon_new_2.png");
            const engine::Size box = level->getContentSize();
            badge->setPosition(box.width - 10, box.height - 10);
            level->addChild(badge, 99, std::string(kBadgeName));
        }
    }
}

void HeroMainLayer::fillSlots(bool general, int64_t wearer, const json& pieces, int job)
{
    json& found = general ? Generals_equip : hero_equip;
    std::optional<EquipmentSprite::Owner> owner;
    if (general)
        owner = EquipmentSprite::Owner{job, wearer};
    for (int n = 1; n <= kSlots; ++n) {
        auto slot = slotWidget(general, n);
        if (!slot)
            continue;
        const int type = static_cast<int>(slot->getTag());
        json record = json::object();
        for (const auto& piece : pieces)
            if (ZUVORecordWhole(piece, "etype", Whole::Truncate) == type
                && (!general || ZUVORecordWhole(piece, "euser", Whole::Truncate) == wearer)) {
                record = piece;
                found.push_back(piece);
                break;
            }
        if (auto icon = std::dynamic_pointer_cast<EquipmentSprite>(slot->getChildByTag(kIconTag))) {
            icon->refresh(1, 1, record, type, owner, true);
        } else {
            auto created = EquipmentSprite::create(1, 1, type, record, owner, true);
            created->setPosition(slot->getContentSize().width / 2, slot->getContentSize().height / 2);
            slot->addChild(created, 0, kIconTag);
        }
    }
}

void HeroMainLayer::slotFingers(bool general)
{
    upfinger1 = false;
    const int level = User::getInstance().ulv;
    for (int n = 1; n <= kSlots; ++n) {
        auto slot = slotWidget(general, n);
        auto icon = slot ? std::dynamic_pointer_cast<EquipmentSprite>(slot->getChildByTag(kIconTag)) : nullptr;
        if (!icon || icon->isEmptySlot())
            continue;
        const json& piece = icon->Equipment;
        bool point = false;
        if (!upfinger1 && taskGuide({1042, 1008}))
            point = ZUVORecordWhole(piece, "uplv", Whole::Truncate) != level;
        else if (!upfinger1 && taskGuide({1055}))
            point = true;
        if (point) {
            upfinger1 = true;
            ZUVOEid = ZUVORecordWhole(piece, "eid", Whole::Truncate);
            ZUVOTastGuideControlFinger(slot.get());
        } else {
            removeFinger(slot);
        }
    }
}

void HeroMainLayer::bondRow()
{
    auto row = named(layout_, "lay_jiban");
    if (!row)
        return;
    struct Entry {
        bool used = false;
        std::string name;
        bool active = false;
    };
    std::array<Entry, 6> entries{};
    if (m_type == 0) {
        const auto count = [](const json& list, auto test) {
            return static_cast<size_t>(std::count_if(list.begin(), list.end(), test));
        };
        const size_t worn = ZUVO_Role_Equipment.size(), stage = ZUVO_CardArray.size();
        auto atLeast = [](const char* field, int64_t least) {
            return [field, least](const json& r) { return ZUVORecordWhole(r, field, Whole::Truncate) >= least; };
        };
        const bool active[] = {worn == 10 && count(ZUVO_Role_Equipment, atLeast("star", 4)) == 10,
                               worn == 10 && count(ZUVO_Role_Equipment, atLeast("advp", 1)) == 10,
                               stage == 3 && count(ZUVO_CardArray, atLeast("rare", 4)) == 3,
                               stage == 3 && count(ZUVO_CardArray, atLeast("quality", 4)) == 3};
        for (size_t i = 0; i < 4; ++i)
            entries[i] = {true, bondName(hero_combine[i]), active[i]};
    } else {
        const int64_t design = ZUVOGeneralDesignId(m_data);
        const auto* partner = configures::designRow("cfg_partner", design);
        for (size_t i = 0; i < 6; ++i) {
            const int64_t bond = partner ? partner->number("combine" + std::to_string(i + 1)).value_or(0) : 0;
            if (bond != 0)
                entries[i] = {true, bondName(bond),
                              !ZUVOBondMembers(bond).empty() && ZUVODetailBondActive(bond, m_id, design)};
        }
    }
    for (size_t i = 0; i < 6; ++i) {
        auto name = named(row, "jiban_name_" + std::to_string(i + 1));
        auto image = named(row, "Image_" + std::to_string(i + 1));
        const Entry& entry = entries[i];
        if (name)
            name->setVisible(entry.used);
        if (image) {
            image->setVisible(entry.used);
            image->removeAllChildren();
        }
        if (!entry.used)
            continue;
        setText(name, entry.name);
        if (!entry.active) {
            if (image)
                image->setColor(ZUVO_ColoeRHui);
            setTextColour(name, ZUVO_ColoeRHui.r, ZUVO_ColoeRHui.g, ZUVO_ColoeRHui.b);
            continue;
        }
        setTextColour(name, ZUVO_FontColoer.r, ZUVO_FontColoer.g, ZUVO_FontColoer.b);
        if (!image)
            continue;
        image->setColor(ZUVO_ColoeRBai);
        const engine::Size box = image->getContentSize();
        auto flame = loop(8, "effect_jiban_huo_%02d.png", 1.f / 24);
        flame->setPosition(box.width / 2, box.height / 2);
        image->addChild(flame, 1, std::string("flame"));
        auto line = loop(17, "effect_jiban_xian_%02d.png", 1.f / 24);
        line->setPosition(box.width + flame->getContentSize().width + 10, box.height / 2);
        image->addChild(line, 1, std::string("line"));
    }
}

// ---------------------------------------------------------------- marks and buttons

void HeroMainLayer::setImgNew()
{
    if (!isInitReady)
        return;
    const User& user = User::getInstance();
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
    playmove();
    setPanl();
}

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
        slot->stopAllActions();
        slot->setVisible(true);
        const engine::Vec2 home = slotHome_[static_cast<size_t>(n - 1)];
        const float away = 3 * slot->getContentSize().width * (n % 2 == 1 ? -1.f : 1.f);
        slot->setPosition(home.x + away, home.y);
        slot->runAction(engine::MoveTo::create(0.5f, home));
    }
    checkGuideShow();
}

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
        topimg_index = 2;
        highlight(1);
        m_data = ZUVO_CardArray[0];
        m_id = ZUVORecordWhole(m_data, "partnerid", Whole::Truncate);
        SetGeneralsFace();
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
        engine::WeakPtr<HeroMainLayer> weak = std::static_pointer_cast<HeroMainLayer>(shared_from_this());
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
    ZUVOCall("getUinfo").refused(ZUVOGetLanguage("ID5005")).promptFor(2).send([](const ServerResponse& reply) {
        Role = reply.json();
    });
}
