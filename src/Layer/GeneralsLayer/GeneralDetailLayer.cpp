/*
 * Builds the general's popup from its layout, asks the server for the record and spreads the reply
 * over the top panel and the four tab objects. setid sends the request and recordRead takes the
 * answer: the first record builds the sections, later ones refresh them. A tap passes through
 * tabTouched, which checks the gate, then showIndex, which marks the button, then showCenterLayer,
 * which switches the panels. The fills here read m_data, so it is replaced before they run. Until
 * the first reply it is null and _isInit stays true, and code that can run that early tests one of
 * the two.
 */
#include "Layer/GeneralsLayer/GeneralDetailLayer.h"

#include "Layer/GeneralsLayer/GeneralDetailTabs.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Layer/GeneralsLayer/JinjieSuccessLayer.h"
#include "Layer/RichText/KQRichText.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Layer/GeneralsLayer/GeneralsRedDots.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/HeroService.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/ZUVOServices.h"
#include "Layer/MainScreen.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/action/Animate.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "engine/base/Guard.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace generals_ui;

namespace {

// Both tables are indexed by tab - 1: tab 4 shows panel 7 and is gated by UpJinjie. A gate of 0
// means the tab has none, so tabs 1 and 2 open without a check. A new tab needs an entry in both,
// and the 1 to 5 loops widened.
constexpr int kPanels[] = {3, 5, 6, 7, 8};
constexpr int kGates[] = {0, 0, ZUVO_OpenIndex::UpStart, ZUVO_OpenIndex::UpJinjie, ZUVO_OpenIndex::CommonShop};

// Rounds down and shows 0 when the value has no whole-number form, so a label is never left
// without text.
std::string numberText(double v) { return std::to_string(tryWholeNumber(v, Whole::Floor).value_or(0)); }

double attribute(const json& record, const char* field) { return static_cast<double>(ZUVOGeneralAttribute(record, field)); }

// The payload travels as std::any, so a listener must cast to the exact type sent; without an
// argument it receives an empty one.
void dispatch(const std::string& name, std::any payload = {})
{
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(name, std::move(payload));
}

} // namespace

engine::Ptr<GeneralDetailLayer> GeneralDetailLayer::create()
{
    auto layer = std::make_shared<GeneralDetailLayer>();
    // init runs after make_shared because it hands out weak pointers to the layer, and those need
    // an owning shared pointer. Called from the constructor it would have none.
    layer->init();
    return layer;
}

// Defined here, where GeneralDetailTabs.h is included: the header only forward-declares the tab
// classes, and unique_ptr needs the complete types to delete them.
GeneralDetailLayer::~GeneralDetailLayer() = default;

engine::Ptr<ui::Widget> GeneralDetailLayer::panel(int tag) const
{
    return layout_ ? layout_->getChildByTag<ui::Widget>(tag) : nullptr;
}

void GeneralDetailLayer::init()
{
    setName("GeneralDetailLayer");
    level_ = std::make_unique<GeneralLevelTab>(*this);
    equipment_ = std::make_unique<GeneralEquipmentTab>(*this);
    star_ = std::make_unique<GeneralStarTab>(*this);
    quality_ = std::make_unique<GeneralQualityTab>(*this);
    star_->readCounts();

    layout_ = ui::loadLayout("GeneralDetailUI.json");
    addChild(layout_);
    if (auto oneKey = child(panel(8), 50))
        ZUVOButtonAddText(ZUVOGetLanguage("ID11043"), oneKey.get());
    // Hidden until fillTop has a record to show, so the layout's sample values do not appear while
    // the request is under way.
    if (auto top = panel(4))
        top->setVisible(false);

    auto main = ZUVOMainScreen();
    auto bar = panel(1);
    auto weak = weakSelf<GeneralDetailLayer>();
    for (int tab = 1; tab <= 5; ++tab) {
        auto button = std::dynamic_pointer_cast<ui::Button>(child(bar, tab));
        if (!button)
            continue;
        if (tab >= 3) {
            // This decides only how the button looks. A closed tab still gets its listener, and
            // tabTouched asks the gate again at each tap, so a function opened meanwhile works
            // even though the picture chosen here stays.
            const bool open = main && main->isOpenfunction(kGates[tab - 1], true);
            if (open) {
                button->loadTextures("btn_orange_01.png", "btn_orange_02.png", "btn_orange_03.png");
            } else {
                button->loadTextures("btn_bghui_01.png", "btn_bghui_01.png", "btn_bghui_01.png");
                ZUVOisBtnSuo(false, button.get());
            }
        }
        // The listener holds a weak pointer because the button belongs to the layer's own layout;
        // a shared one would make the layer keep itself alive. The touch check runs for every
        // touch phase, while tabTouched acts on Ended alone.
        button->addTouchEventListener([weak, tab](ui::Widget* sender, ui::TouchEventType type) {
            ZUVOButtonTouchCheckAction(sender);
            if (auto self = weak.lock())
                self->tabTouched(tab, type == ui::TouchEventType::Ended);
        });
    }
    setChosen(child(bar, 1), true);
    onRelease(child(panel(2), 1), [weak] {
        if (auto self = weak.lock())
            self->close();
    });

    auto& events = engine::Director::instance().eventDispatcher();
    events.addCustomListener(
        "refreshBook",
        [weak](engine::EventCustom&) {
            if (auto self = weak.lock())
                self->level_->refreshBookCounts();
        },
        this);
    events.addCustomListener(
        "GeneralsFace",
        [weak](engine::EventCustom&) {
            if (auto self = weak.lock()) {
                // Set before the re-read so that recordRead also stores the new record through
                // ZUVOUpdateGeneralsInfo and close later announces the change.
                self->_isUpdate = true;
                self->setid(self->m_id);
            }
        },
        this);
    // Books mixed in the mixture popup are counted at once.
    events.addCustomListener(
        "refreshItem",
        [weak](engine::EventCustom&) {
            auto self = weak.lock();
            // While star_->holding is set the counts are left as they are, so an item event cannot
            // replace them in the middle of a hold.
            if (!self || self->star_->holding)
                return;
            self->star_->readCounts();
            // Before the first record star_->build has not run, so only the counts are taken; the
            // slots wait for the build.
            if (!self->_isInit)
                self->star_->fillSlots();
        },
        this);
}

void GeneralDetailLayer::tabTouched(int tab, bool ended)
{
    if (!ended)
        return;
    if (kGates[tab - 1] != 0) {
        auto main = ZUVOMainScreen();
        if (!main || !main->isOpenfunction(kGates[tab - 1]))
            return;
    }
    showIndex(tab);
}

void GeneralDetailLayer::showIndex(int tab)
{
    // Checked before the bar is touched, so a bad number leaves the current tab marked and shown.
    if (tab < 1 || tab > 5)
        return;
    auto bar = panel(1);
    for (int k = 1; k <= 5; ++k)
        setChosen(child(bar, k), k == tab);
    showCenterLayer(tab);
}

// Switches panels without moving the mark on the bar; showIndex does both.
void GeneralDetailLayer::showCenterLayer(int tab)
{
    shownTab_ = tab;
    for (int k = 1; k <= 5; ++k)
        if (auto p = panel(kPanels[k - 1]))
            p->setVisible(k == tab);
    auto qualityPanel = panel(7);
    if (tab == 5 && qualityPanel) {
        // Tab 5 shows two panels: its own 8 and, from panel 7, only the child tagged 1. This has
        // to follow the loop above, which has just hidden panel 7.
        qualityPanel->setVisible(true);
        // Labels too: the highest-quality note belongs to the quality page alone.
        for (const auto& c : qualityPanel->children())
            c->setVisible(c->getTag() == 1);
    }
    if (tab == 4 && qualityPanel) {
        // Undoes what tab 5 did to this shared panel; without it, going from tab 5 to tab 4 would
        // show the child tagged 1 and nothing else.
        for (const auto& c : qualityPanel->children())
            c->setVisible(true);
        // A tap can arrive before the first reply, when there is no record to fill from.
        if (!m_data.is_null())
            quality_->fill(false);
    }
    if (auto top = panel(4)) {
        // On the star tab the star row, child 5, takes the place of children 2 and 3; on the other
        // tabs it is the reverse.
        for (int t : {2, 3})
            if (auto c = top->getChildByTag(t))
                c->setVisible(tab != 3);
        if (auto stars = top->getChildByTag(5))
            stars->setVisible(tab == 3);
    }
    auto& guide = ZUVOService<GuideService>();
    if (tab == 4 && guide.isSpecialOpen(1003)) {
        guide.setTouchTarget(child(qualityPanel, 18).get());
        guide.showGuideLayer(1003);
        ZUVOCall("viewGuide", R"(["partner"])").on(ZUVORequest::Channel::Guid).noOverlay().quiet().send({});
    }
}

void GeneralDetailLayer::setid(int64_t partnerid, std::optional<int> tab, std::optional<bool> finger)
{
    // When finger is omitted the earlier value stays, so a plain re-read does not reset it.
    if (finger)
        upfinger = *finger;
    // Changes at once, while m_data keeps the previous record until the reply arrives; in between,
    // the two can belong to different generals.
    m_id = partnerid;
    ZUVOCall("getPartnerdetailbyid", json::array({m_id}).dump()).promptFor(2).send(this, [this, tab](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const json& record = payload[2].json();
        // A reply without a usable record throws before recordRead, so m_data and the filled
        // panels keep their last good content.
        if (!record.is_object() || !record.contains("picindex"))
            throw engine::GameError("getPartnerdetailbyid: no record in " + payload.path());
        recordRead(record, tab);
    });
}

void GeneralDetailLayer::recordRead(const json& record, std::optional<int> tab)
{
    m_data = record;
    m_PartnerId = ZUVOGeneralDesignId(m_data);
    // The first record takes the build path and returns. The tab argument counts only here; on
    // later reads it is ignored and the player stays on the current tab.
    if (_isInit) {
        buildDetailList();
        equipment_->build();
        fillTop();
        star_->build();
        showCenterLayer(1);
        quality_->fill(true);
        level_->build();
        _isInit = false;
        // Comes after quality_->fill(true) because opening tab 4 calls fill(false), the refresh,
        // which would otherwise run ahead of the first build.
        if (tab)
            showIndex(*tab);
        return;
    }
    // A re-read with nothing changed leaves the shared tables alone.
    if (_isUpdate)
        ZUVOUpdateGeneralsInfo(m_data);
    equipment_->build();
    fillDetailList();
    fillTop();
    quality_->fill(false);
    star_->refresh();
    level_->refresh();
    // Compares oldDatas with the record just read, so it waits for the reply. The flag is cleared
    // so the next re-read does not show the popup again.
    if (isJinjie) {
        addChild(JinjieSuccessLayer::create(oldDatas, m_data), 10);
        isJinjie = false;
    }
}

void GeneralDetailLayer::fillLevelDigits(const engine::Ptr<engine::Node>& holder, int64_t level)
{
    std::vector<engine::Ptr<ui::Widget>> images;
    for (const char* name : {"Lv_0", "Lv_1", "Lv_2"}) {
        auto image = named(holder, name);
        if (image)
            image->setVisible(false);
        // Missing images are pushed as null too, which keeps position i in step with digit i.
        images.push_back(image);
    }
    auto digits = ZUVOLevelDigits(level);
    // All three images were hidden above, so a shorter number leaves no old digits behind. If the
    // digits are 4 and 5, Lv_0 and Lv_1 show 4.png and 5.png and Lv_2 stays hidden; digits past
    // the third are dropped.
    for (size_t i = 0; i < digits.size() && i < images.size(); ++i) {
        if (!images[i])
            continue;
        loadImage(images[i], std::to_string(digits[i]) + ".png");
        images[i]->setVisible(true);
    }
}

void GeneralDetailLayer::fillTop()
{
    auto top = panel(4);
    if (!top)
        return;
    top->setVisible(true);
    // Only the last three digits of picindex choose the name picture: 12045 % 1000 is 45, giving
    // text_wujiang045.png.
    loadImage(top->getChildByTag(1), ZUVOFormatFrameName("text_wujiang%03d.png", tryRecordWhole(m_data, "picindex", Whole::Floor).value_or(0) % 1000));
    setText(top->getChildByTag(3), numberText(attribute(m_data, "zhanli")));
    fillLevelDigits(top, tryRecordWhole(m_data, "plv", Whole::Floor).value_or(0));
    const int64_t star = tryRecordWhole(m_data, "starlv", Whole::Floor).value_or(0);
    // With starlv 3, images 1 and 2 get icon_star_02 and images 3 to 5 get icon_star_01; from 6
    // upwards all five get icon_star_02.
    if (auto stars = top->getChildByTag(5))
        for (int k = 1; k <= 5; ++k)
            loadImage(stars->getChildByTag(k), k < star ? "icon_star_02.png" : "icon_star_01.png");
    auto lock = top->getChildByTag(4);
    loadImage(lock, tryRecordWhole(m_data, "islock", Whole::Floor).value_or(0) == 0 ? "icon_lock_02.png" : "icon_lock.png");
    auto weak = weakSelf<GeneralDetailLayer>();
    onRelease(lock, [weak] {
        if (auto self = weak.lock())
            self->toggleLock();
    });
}

void GeneralDetailLayer::toggleLock()
{
    // The wanted state is the opposite of the stored one, and m_data changes only in the reply, so
    // a failed request leaves record and icon as they were. A second tap before the reply asks for
    // the same state again.
    const int64_t want = tryRecordWhole(m_data, "islock", Whole::Floor).value_or(0) == 0 ? 1 : 0;
    ZUVOCall("setPartnerLock", json::array({m_id, want}).dump()).promptFor(2).send(this, [this, want](const ServerResponse&) {
        // Only the lock changes: the record stored is the server's as read.
        m_data["islock"] = want;
        ZUVOUpdateGeneralsInfo(m_data);
        fillTop();
        // Lets close refresh the roster, since locking does not re-read the record.
        _isUpdate = true;
    });
}

// Finds the general's place in the comma-separated stage list and sends nothing if it is absent.
// With "12,57,90" and m_id 57, k is 1, so the event carries index 2, counted from one, and
// ZUVO_CardArray[1], or null if that array is shorter.
void GeneralDetailLayer::refreshGeneralInfor()
{
    auto stage = ZUVOSplit(User::getInstance().stagepartner, ',').value_or(std::vector<std::string>{});
    for (size_t k = 0; k < stage.size(); ++k) {
        // An entry that is no number compares unequal and is skipped.
        if (tryServerNumber(json(stage[k])) != static_cast<double>(m_id))
            continue;
        json payload = {{"index", k + 1}, {"generalTable", k < ZUVO_CardArray.size() ? ZUVO_CardArray[k] : json()}, {"genID", m_id}};
        dispatch("refreshGeneralInfor", payload);
        return;
    }
}

namespace {

constexpr float kCelebrationFrame = 1.f / 24;

// A hidden sprite that shows after delay, plays the frames once and goes.
void playOnceAt(engine::Node* parent, const std::string& firstFrame, engine::Ptr<engine::Animation> frames, float x,
                float y, float delay)
{
    auto sprite = engine::Sprite::create(firstFrame);
    sprite->setPosition(x, y);
    sprite->setVisible(false);
    // Show follows the delay so the still first frame is not seen early, and RemoveSelf clears the
    // sprite away after its single run.
    sprite->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(),
                                                engine::Animate::create(std::move(frames)), engine::RemoveSelf::create()}));
    // The shared name is how playStarCelebration finds leftovers of an earlier play; an effect
    // added under another name would survive a restart.
    parent->addChild(sprite, 0, std::string("celebrationEffect"));
}

} // namespace

void GeneralDetailLayer::playStarCelebration()
{
    auto overlay = getChildByName("GeneralsAnimation");
    if (!overlay) {
        overlay = ui::loadLayout("GeneralsAnimation.json");
        addChild(overlay, 100, std::string("GeneralsAnimation"));
    }
    overlay->setVisible(true);
    auto panel = child(overlay, 1);
    if (!panel)
        return;
    // A call during a play starts it over.
    while (auto old = panel->getChildByName("celebrationEffect"))
        old->removeFromParent();

    if (auto shade = child(panel, 2)) {
        // Stops a fade still running from an earlier call; otherwise two sequences would set the
        // opacity in turn.
        shade->stopAllActions();
        shade->setOpacity(0);
        // A raw pointer is enough, as the callback runs as an action of this same node; a shared
        // one would make the node own itself.
        engine::Node* target = shade.get();
        std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
        auto stepTo = [&](int opacity) {
            steps.push_back(engine::DelayTime::create(kCelebrationFrame));
            steps.push_back(engine::CallFunc::create([target, opacity] { target->setOpacity(static_cast<uint8_t>(opacity)); }));
        };
        // Six steps of 1/24 s raise the opacity to 60 of 255 in 0.25 s. After the 1.875 s hold,
        // four steps bring it through 45, 30 and 15 to 0, about 2.29 s in all.
        for (int k = 1; k <= 6; ++k)
            stepTo(10 * k);
        steps.push_back(engine::DelayTime::create(1.875f));
        for (int k = 1; k <= 4; ++k)
            stepTo(60 - 15 * k);
        shade->runAction(engine::Sequence::create(steps));
    }

    const float centre = panel->getContentSize().width / 2;
    // The star sits inside the overlay, so a shared pointer in its action would form a cycle and
    // keep the overlay alive if the popup closed during the play.
    engine::WeakPtr<engine::Node> weakOverlay = overlay;
    auto star = engine::Sprite::create("effect_shengji_0001.png");
    star->setPosition(centre, 810);
    star->setVisible(false);
    // This sequence also ends the show by hiding the overlay. A restart removes the old star
    // together with its pending callback, so an earlier play cannot hide the new one.
    star->runAction(engine::Sequence::create(
        {engine::DelayTime::create(5 * kCelebrationFrame), engine::Show::create(),
         engine::Animate::create(ZUVOCreateAnimationByNumAndStr(6, "effect_shengji_%04d.png", 1.f / 24)),
         engine::DelayTime::create(37 * kCelebrationFrame),
         engine::Animate::create(ZUVOCreateAnimationByNumAndStr(51, "effect_shengji_%04d.png", 1.f / 24, 43)),
         engine::CallFunc::create([weakOverlay] {
             if (auto o = weakOverlay.lock())
                 o->setVisible(false);
         }),
         engine::RemoveSelf::create()}));
    panel->addChild(star, 0, std::string("celebrationEffect"));

    auto* at = panel.get();
    playOnceAt(at, "effect_yanhua01_0001.png", ZUVOCreateAnimationByNumAndStr(35, "effect_yanhua01_%04d.png", 1.f / 24),
               centre - 70, 790, 10 * kCelebrationFrame);
    playOnceAt(at, "effect_yanhua01_0001.png", ZUVOCreateAnimationByNumAndStr(35, "effect_yanhua01_%04d.png", 1.f / 24),
               centre + 95, 812, 10 * kCelebrationFrame);
    playOnceAt(at, "effect_yanhua03_0001.png", ZUVOCreateAnimationByNumAndStr(16, "effect_yanhua03_%04d.png", 1.f / 24),
               422, 818, 0.5f);
    playOnceAt(at, "effect_yanhua03_0001.png", ZUVOCreateAnimationByNumAndStr(16, "effect_yanhua03_%04d.png", 1.f / 24),
               357, 904, 1.25f);
    playOnceAt(at, "effect_yanhua02_0001.png", ZUVOCreateAnimationByNumAndStr(29, "effect_yanhua02_%04d.png", 1.f / 24),
               211, 828, 15 * kCelebrationFrame);
    playOnceAt(at, "effect_yanhua02_0001.png", ZUVOCreateAnimationByNumAndStr(29, "effect_yanhua02_%04d.png", 1.f / 24),
               270, 925, 16 * kCelebrationFrame);
    playOnceAt(at, "effect_yanhua02_0001.png", ZUVOCreateAnimationByNumAndStr(29, "effect_yanhua02_%04d.png", 1.f / 24),
               455, 897, 1.f);
}

void GeneralDetailLayer::close()
{
    // removeFromParent may drop the last other reference; this one keeps the layer alive until the
    // method returns.
    auto keep = shared_from_this();
    if (_isUpdate) {
        dispatch("refreshWujiangListView");
        refreshGeneralInfor();
    }
    removeChildByName("GeneralsAnimation");
    ZUVOLevelUp();
    // Sent on every close with an empty payload, even after refreshGeneralInfor has sent the same
    // event with JSON, so a listener has to tell the two apart.
    dispatch("refreshGeneralInfor");
    if (auto& hero = ZUVOService<HeroService>(); hero.isInit())
        hero.setImgNew();
    const User& user = User::getInstance();
    if (user.isNewRole || user.isNewLevel)
        dispatch("tipEquipment");
    if (auto bottom = ZUVOBottomLayer())
        bottom->showNewTitle();
    if (auto top = ZUVOTopLayer())
        top->setAtk();
    removeFromParent();
}
