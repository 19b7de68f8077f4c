#include "Layer/GeneralsLayer/GeneralDetailLayer.h"

#include <cmath>

#include "Configures/DesignTables.h"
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
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOIcons.h"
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

constexpr int kPanels[] = {3, 5, 6, 7, 8};
constexpr int kGates[] = {0, 0, ZUVO_OpenIndex::UpStart, ZUVO_OpenIndex::UpJinjie, ZUVO_OpenIndex::CommonShop};

std::string numberText(double v) { return std::to_string(tryWholeNumber(v, Whole::Floor).value_or(0)); }

double attribute(const json& record, const char* field) { return static_cast<double>(ZUVOGeneralAttribute(record, field)); }

const char* jobIcon(int64_t job)
{
    return job == 2 ? "icon_zhiye_gong.png" : job == 3 ? "icon_zhiye_fa.png" : "icon_zhiye_jian.png";
}

void dispatch(const std::string& name, std::any payload = {})
{
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(name, std::move(payload));
}

// Gives a section n rows: the template row 4 cloned to tags 5 .. n + 3, the
// section grown by 120 a row, and every row's text a markup text.
void layoutSection(const engine::Ptr<ui::Widget>& section, int n)
{
    auto row = section->getChildByTag<ui::Widget>(4);
    if (!row)
        return;
    if (n < 1) {
        row->setVisible(false);
        return;
    }
    for (int t = 5; t <= n + 3; ++t) {
        auto copy = row->clone();
        copy->setTag(t);
        section->addChild(copy);
    }
    const float extra = (n - 1) * 120.f;
    section->setContentSize({524, 190 + extra});
    if (auto bg = section->getChildByTag(1)) {
        bg->setContentSize({532, 198 + extra});
        bg->setPositionY(bg->getPositionY() + extra / 2);
    }
    for (int t : {2, 3})
        if (auto title = section->getChildByTag(t))
            title->setPositionY(title->getPositionY() + extra);
    for (int t = 4; t <= n + 3; ++t) {
        auto r = section->getChildByTag(t);
        r->setPositionY(r->getPositionY() + (n + 3 - t) * 120.f);
        if (t == n + 3)
            if (auto divider = r->getChildByTag(4))
                divider->setVisible(false);
        if (auto label = r->getChildByTag(3)) {
            auto rich = KQRichText::create("", 380.f, 24.f);
            rich->setMyAnchorPoint(0, 1);
            rich->setPosition(label->getPosition());
            r->removeChild(label);
            r->addChild(rich, 0, int64_t{3});
        }
    }
}

void fillRow(const engine::Ptr<engine::Node>& row, const std::string& icon, float iconScale, const std::string& name,
             const std::string& text, bool bright)
{
    const engine::Color3B ink = bright ? engine::Color3B{64, 26, 5} : engine::Color3B{100, 100, 100};
    if (auto image = row->getChildByTag(1)) {
        loadImage(image, icon);
        image->setScale(iconScale);
        image->setColor(bright ? engine::Color3B{255, 255, 255} : engine::Color3B{100, 100, 100});
    }
    auto nameLabel = row->getChildByTag(2);
    setText(nameLabel, name);
    setTextColour(nameLabel, ink.r, ink.g, ink.b);
    if (auto rich = std::dynamic_pointer_cast<KQRichText>(row->getChildByTag(3))) {
        rich->setDefaultFontColor(ink);
        rich->updateTextData(text);
    }
}

} // namespace

engine::Ptr<GeneralDetailLayer> GeneralDetailLayer::create()
{
    auto layer = std::make_shared<GeneralDetailLayer>();
    layer->init();
    return layer;
}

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
    if (auto top = panel(4))
        top->setVisible(false);

    auto main = ZUVOMainScreen();
    auto bar = panel(1);
    engine::WeakPtr<GeneralDetailLayer> weak = std::static_pointer_cast<GeneralDetailLayer>(shared_from_this());
    for (int tab = 1; tab <= 5; ++tab) {
        auto button = std::dynamic_pointer_cast<ui::Button>(child(bar, tab));
        if (!button)
            continue;
        if (tab >= 3) {
            const bool open = main && main->isOpenfunction(kGates[tab - 1], true);
            if (open) {
                button->loadTextures("btn_orange_01.png", "btn_orange_02.png", "btn_orange_03.png");
            } else {
                button->loadTextures("btn_bghui_01.png", "btn_bghui_01.png", "btn_bghui_01.png");
                ZUVOisBtnSuo(false, button.get());
            }
        }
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
            if (!self || self->star_->holding)
                return;
            self->star_->readCounts();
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
    if (tab < 1 || tab > 5)
        return;
    auto bar = panel(1);
    for (int k = 1; k <= 5; ++k)
        setChosen(child(bar, k), k == tab);
    showCenterLayer(tab);
}

void GeneralDetailLayer::showCenterLayer(int tab)
{
    shownTab_ = tab;
    for (int k = 1; k <= 5; ++k)
        if (auto p = panel(kPanels[k - 1]))
            p->setVisible(k == tab);
    auto qualityPanel = panel(7);
    if (tab == 5 && qualityPanel) {
        qualityPanel->setVisible(true);
        for (const auto& c : qualityPanel->children())
            if (dynamic_cast<ui::Widget*>(c.get()))
                c->setVisible(c->getTag() == 1);
    }
    if (tab == 4 && qualityPanel) {
        for (const auto& c : qualityPanel->children())
            if (dynamic_cast<ui::Widget*>(c.get()))
                c->setVisible(true);
        if (!m_data.is_null())
            quality_->fill(false);
    }
    if (auto top = panel(4)) {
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
    if (finger)
        upfinger = *finger;
    m_id = partnerid;
    ZUVOCall("getPartnerdetailbyid", json::array({m_id}).dump()).promptFor(2).send(this, [this, tab](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const json& record = payload[2].json();
        if (!record.is_object() || !record.contains("picindex"))
            throw engine::GameError("getPartnerdetailbyid: no record in " + payload.path());
        recordRead(record, tab);
    });
}

void GeneralDetailLayer::recordRead(const json& record, std::optional<int> tab)
{
    m_data = record;
    m_PartnerId = ZUVOGeneralDesignId(m_data);
    if (_isInit) {
        buildDetailList();
        equipment_->build();
        fillTop();
        star_->build();
        showCenterLayer(1);
        quality_->fill(true);
        level_->build();
        _isInit = false;
        if (tab)
            showIndex(*tab);
        return;
    }
    if (_isUpdate)
        ZUVOUpdateGeneralsInfo(m_data);
    equipment_->build();
    fillDetailList();
    fillTop();
    quality_->fill(false);
    star_->refresh();
    level_->refresh();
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
        images.push_back(image);
    }
    auto digits = ZUVOLevelDigits(level);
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
    loadImage(top->getChildByTag(1), ZUVOFormatFrameName("text_wujiang%03d.png", tryRecordWhole(m_data, "picindex", Whole::Floor).value_or(0) % 1000));
    setText(top->getChildByTag(3), numberText(attribute(m_data, "zhanli")));
    fillLevelDigits(top, tryRecordWhole(m_data, "plv", Whole::Floor).value_or(0));
    const int64_t star = tryRecordWhole(m_data, "starlv", Whole::Floor).value_or(0);
    if (auto stars = top->getChildByTag(5))
        for (int k = 1; k <= 5; ++k)
            loadImage(stars->getChildByTag(k), k < star ? "icon_star_02.png" : "icon_star_01.png");
    auto lock = top->getChildByTag(4);
    loadImage(lock, tryRecordWhole(m_data, "islock", Whole::Floor).value_or(0) == 0 ? "icon_lock_02.png" : "icon_lock.png");
    engine::WeakPtr<GeneralDetailLayer> weak = std::static_pointer_cast<GeneralDetailLayer>(shared_from_this());
    onRelease(lock, [weak] {
        if (auto self = weak.lock())
            self->toggleLock();
    });
}

void GeneralDetailLayer::toggleLock()
{
    const int64_t want = tryRecordWhole(m_data, "islock", Whole::Floor).value_or(0) == 0 ? 1 : 0;
    ZUVOCall("setPartnerLock", json::array({m_id, want}).dump()).promptFor(2).send(this, [this, want](const ServerResponse&) {
        // Only the lock changes: the record stored is the server's as read.
        m_data["islock"] = want;
        ZUVOUpdateGeneralsInfo(m_data);
        fillTop();
        _isUpdate = true;
    });
}

engine::Ptr<ui::Widget> GeneralDetailLayer::section(int tag) const
{
    auto list = std::dynamic_pointer_cast<ui::ListView>(panel(3));
    if (!list)
        return nullptr;
    for (size_t i = 0; i < list->getItemCount(); ++i)
        if (auto item = list->getItem(i); item && item->getTag() == tag)
            return item;
    return nullptr;
}

void GeneralDetailLayer::buildDetailList()
{
    auto list = std::dynamic_pointer_cast<ui::ListView>(panel(3));
    if (!list)
        return;
    const auto bonds = ZUVOGeneralBonds(m_PartnerId);
    hasBonds_ = !bonds.empty();
    if (auto skills = section(4))
        layoutSection(skills, static_cast<int>(tryRecordWhole(m_data, "rare", Whole::Floor).value_or(0)));
    if (auto bondSection = section(5)) {
        if (hasBonds_) {
            layoutSection(bondSection, static_cast<int>(bonds.size()));
        } else {
            list->removeItem(static_cast<size_t>(list->getIndex(bondSection.get())));
        }
    }
    if (auto intro = std::dynamic_pointer_cast<ui::Text>(child(section(6), 4))) {
        intro->setFontName(ZUVOLanguage::SimpleChineseTTF);
        intro->setFontSize(24);
        intro->setTextColor({79, 49, 9, 255});
        intro->setPositionY(intro->getPositionY() + 6);
    }
    list->refreshView();
    list->jumpToTop();
    fillDetailList();
}

void GeneralDetailLayer::fillCard(const engine::Ptr<ui::Widget>& card, bool firstBuild)
{
    if (!card)
        return;
    const int64_t rare = tryRecordWhole(m_data, "rare", Whole::Floor).value_or(0);
    const int64_t quality = tryRecordWhole(m_data, "quality", Whole::Floor).value_or(0);
    const int64_t star = tryRecordWhole(m_data, "starlv", Whole::Floor).value_or(0);
    if (auto plate = named(card, "Image_10_0_0")) {
        loadImage(named(plate, "img_ejob"), jobIcon(tryRecordWhole(m_data, "mainp", Whole::Floor).value_or(0)));
        setText(named(plate, "text_lv"), "Lv." + std::to_string(tryRecordWhole(m_data, "plv", Whole::Floor).value_or(0)));
    }
    if (auto picture = named(card, "img_pic")) {
        if (auto file = ZUVOGetPicStrByIndexOrId(m_PartnerId))
            loadImage(picture, *file);
        const auto* row = configures::designRow("cfg_partner", m_PartnerId);
        if (firstBuild && row) {
            auto offset = ZUVOSplit(row->text("picOffset").value_or("0,0"), ',').value_or(std::vector<std::string>{});
            if (offset.size() == 2) {
                auto dx = tryServerNumber(json(offset[0])), dy = tryServerNumber(json(offset[1]));
                picture->setPosition(picture->getPositionX() + static_cast<float>(dx.value_or(0)),
                                     picture->getPositionY() + static_cast<float>(dy.value_or(0)));
            }
        }
    }
    loadImage(named(card, "img_color"), ZUVOFormatFrameName("text_color_%d.png", rare));
    loadImage(named(card, "img_rare"), ZUVOFormatFrameName("text_%d.png", rare));
    if (auto badge = named(card, "img_quality")) {
        // Quality 0 has no badge picture: the badge is only hidden.
        badge->setVisible(quality != 0);
        if (quality != 0)
            loadImage(badge, ZUVOFormatFrameName("text_quality%d.png", quality));
    }
    for (const char* bg : {"bg_1", "bg_2", "bg_3"})
        loadImage(named(card, bg), ZUVOFormatFrameName("bg_p_%d.jpg", ZUVOAddCounts(rare, 1)));
    static const char* stars[] = {"Image_star_2", "Image_star_3", "Image_star_4", "Image_star_5", "Image_star_6"};
    for (int k = 2; k <= 6; ++k)
        loadImage(named(card, stars[k - 2]), k <= star ? "icon_star_02.png" : "icon_star_01.png");
}

void GeneralDetailLayer::fillDetailList()
{
    const auto* design = configures::designRow("cfg_partner", m_PartnerId);
    fillCard(named(section(2), "DetailCard"), _isInit);

    if (auto attrs = section(3)) {
        setText(attrs->getChildByTag(3), ZUVOGetLanguage("ID100359"));
        const std::pair<const char*, const char*> rows[] = {{"ID10014", "liliang"}, {"ID10015", "minjie"},
                                                            {"ID10016", "zhili"},   {"ID10017", "naili"},
                                                            {"ID10026", "zxsh"},    {"ID10027", "zdsh"},
                                                            {"ID10028", "hp"},      {"ID10029", "mp"}};
        for (int i = 0; i < 8; ++i)
            setText(attrs->getChildByTag(11 + i),
                    ZUVOFormatText("%s：%d", {ZUVOGetLanguage(rows[i].first), attribute(m_data, rows[i].second)}));
    }

    if (auto skills = section(4)) {
        setText(skills->getChildByTag(3), ZUVOGetLanguage("ID8140"));
        const int64_t rare = tryRecordWhole(m_data, "rare", Whole::Floor).value_or(0);
        const int64_t quality = tryRecordWhole(m_data, "quality", Whole::Floor).value_or(0);
        const char* fields[] = {"pSkill1", "pSkill2", "pSkil3", "pSkill4"};
        for (int k = 1; k <= rare && k <= 4; ++k) {
            auto row = skills->getChildByTag(3 + k);
            if (!row)
                continue;
            const auto* skill = design ? configures::designRow("cfg_skill", design->number(fields[k - 1]).value_or(0)) : nullptr;
            const bool open = k <= quality;
            fillRow(row, (skill ? skill->text("picindex").value_or("") : std::string()) + ".jpg", 0.8f,
                    skill ? skill->text("sname").value_or("") : "", skill ? skill->text("tips").value_or("") : "", open);
            if (auto hint = row->getChildByTag(5)) {
                hint->setVisible(!open);
                setText(hint, ZUVOGetLanguage("ID" + std::to_string(8038 + k)));
                setTextColour(hint, 100, 100, 100);
            }
        }
    }

    if (auto bondSection = hasBonds_ ? section(5) : nullptr) {
        setText(bondSection->getChildByTag(3), ZUVOGetLanguage("ID8141") + "  " + ZUVOGetLanguage("ID12022"));
        const auto bonds = ZUVOGeneralBonds(m_PartnerId);
        for (size_t i = 0; i < bonds.size(); ++i) {
            auto row = bondSection->getChildByTag(4 + static_cast<int64_t>(i));
            if (!row)
                continue;
            const auto* bond = configures::designRow("cfg_combine", bonds[i]);
            const bool active = ZUVODetailBondActive(bonds[i], m_id, m_PartnerId);
            const std::string name = bond ? bond->text("name").value_or("") : "";
            fillRow(row, ZUVOFormatFrameName("skill_jiban_%03d.jpg", bond ? bond->number("icon").value_or(0) : 0), 1,
                    name, bond ? bond->text("desc1").value_or("") : "", active);
            row->removeChildByName("activeEffect");
            row->removeChildByName("activeLabel");
            if (!active)
                continue;
            auto icon = row->getChildByTag(1);
            auto effect = engine::Sprite::create("effect_kuang_lv_01.png");
            effect->setScale(1.1f);
            effect->setPosition(icon->getPositionX() + 6, icon->getPositionY() + 12);
            effect->runAction(engine::RepeatForever::create(
                engine::Animate::create(ZUVOCreateAnimationByNumAndStr(20, "effect_kuang_lv_%02d.png", 1.f / 24))));
            row->addChild(effect, 4, std::string("activeEffect"));
            auto nameLabel = row->getChildByTag(2);
            auto mark = engine::Label::createWithTTF("(已激活)", ZUVOLanguage::SimpleChineseTTF, 26);
            mark->setColor({0, 144, 14});
            mark->setAnchorPoint({0, 0.5f});
            mark->setPosition(nameLabel->getPositionX() + nameLabel->getContentSize().width, nameLabel->getPositionY());
            row->addChild(mark, 0, std::string("activeLabel"));
        }
    }

    if (auto intro = section(6)) {
        setText(intro->getChildByTag(3), ZUVOGetLanguage("ID8142"));
        setText(child(intro, 4), design ? design->text("des").value_or("") : "");
    }
}

void GeneralDetailLayer::refreshGeneralInfor()
{
    auto stage = ZUVOSplit(User::getInstance().stagepartner, ',').value_or(std::vector<std::string>{});
    for (size_t k = 0; k < stage.size(); ++k) {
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
    sprite->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(),
                                                engine::Animate::create(std::move(frames)), engine::RemoveSelf::create()}));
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
        shade->stopAllActions();
        shade->setOpacity(0);
        engine::Node* target = shade.get();
        std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
        auto stepTo = [&](int opacity) {
            steps.push_back(engine::DelayTime::create(kCelebrationFrame));
            steps.push_back(engine::CallFunc::create([target, opacity] { target->setOpacity(static_cast<uint8_t>(opacity)); }));
        };
        for (int k = 1; k <= 6; ++k)
            stepTo(10 * k);
        steps.push_back(engine::DelayTime::create(1.875f));
        for (int k = 1; k <= 4; ++k)
            stepTo(60 - 15 * k);
        shade->runAction(engine::Sequence::create(steps));
    }

    const float centre = panel->getContentSize().width / 2;
    engine::WeakPtr<engine::Node> weakOverlay = overlay;
    auto star = engine::Sprite::create("effect_shengji_0001.png");
    star->setPosition(centre, 810);
    star->setVisible(false);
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
    auto keep = shared_from_this();
    if (_isUpdate) {
        dispatch("refreshWujiangListView");
        refreshGeneralInfor();
    }
    removeChildByName("GeneralsAnimation");
    ZUVOLevelUp();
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
