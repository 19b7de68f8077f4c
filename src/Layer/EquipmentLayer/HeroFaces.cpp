/*
 * Draws the two faces of the hero screen, the player's role and one general, onto the same loaded
 * layout. A face sets m_type and m_id, then the portrait, the texts and the visible slot panel;
 * after that fillSlots() places the equipment icons, and slotFingers() and bondRow() finish the
 * picture. The order matters, because slotFingers() reads the icons that fillSlots() made and
 * bondRow() picks its rules by m_type. The general face draws from m_data, which the caller has to
 * set beforehand. Drawing again on the same widgets is expected, so icons are refreshed in place
 * and badges and bond effects are removed before new ones are added.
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

// ---------------------------------------------------------------- faces

void HeroMainLayer::setHeroFace()
{
    // The flag is true between setLayer() and unInit(); outside that span there is no layout to
    // draw on.
    if (!isInitReady)
        return;
    // At sub-step 5 of main guide 4, checkGuideShow() puts the first general on screen. Drawing
    // the role now, for instance from a refresh event, would replace that general and reset m_type
    // and m_id while the guide still points at it.
    auto& guide = ZUVOService<GuideService>();
    if (guide.checkIsOpenMainGuide(4) && guide.subGuide() == 5)
        return;
    // m_type 0 marks the role face for bondRow(), the buttons and the refresh handler.
    // topimg_index is the tab number plus one, so the role on tab 0 has 1.
    m_type = 0;
    m_id = 0;
    topimg_index = 1;
    const User& user = User::getInstance();
    if (auto role = std::dynamic_pointer_cast<ui::ImageView>(named(portrait_, "img_role"))) {
        role->loadTexture("role_job_" + std::to_string(user.ujob) + ".png");
        // Job 3 gets a slightly smaller scale and a position 27 units further along y than the
        // other jobs.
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
    // The fraction is dropped before formatting, so 1234.9 goes out as 1234.
    setText(named(layout_, "Lab_atk"), serverText(json(std::floor(user.zhanli))));
    if (auto panel = named(layout_, "Panel_hero"))
        panel->setVisible(true);
    if (auto panel = named(layout_, "Panel_wujiang"))
        panel->setVisible(false);
    // fillSlots() appends to this list, so without the reset each refresh would add the same
    // pieces again.
    hero_equip = json::array();
    // With general false, fillSlots() ignores both the wearer and the job, so the 1 passed here
    // has no effect.
    fillSlots(false, 1, ZUVO_Role_Equipment, user.ujob);
    slotFingers(false);
    bondRow();
}

// Draws the general held in m_data. A missing design row is tolerated: scale, position, name and
// job icon then fall back to defaults or to the record itself. topimg_index and the tab highlight
// are left alone, so a caller that switches tabs sets them itself.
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
        // The size column is a percentage: 85 gives a scale of 0.85, and 0 or an absent value
        // means full size.
        picture->setScale(size == 0 ? 1.f : size / 100.f);
        // Despite its name the column holds an absolute position. "320,600" puts the picture at x
        // 320, y 600. A value of "0", a wrong number of parts or a part that is no number puts it
        // 20 units below the middle of the portrait panel.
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
    // The icon prefers the job from the design row, while fillSlots() below is given the job from
    // the record.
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
    // Generals_equip must be empty before this call and is complete after it, so the copy into
    // m_Equipdata, which the "Btn_more" button passes on, has to follow.
    fillSlots(true, m_id, ZUVO_Equipment, job);
    m_Equipdata = Generals_equip;
    slotFingers(true);
    bondRow();
}

// Sets up the two buttons that exist for generals. It runs on each draw of the general face, so
// the look, finger and badge follow the current general and the current guide task. The release
// handlers hold a weak pointer and read m_id when tapped, so they open the general shown at that
// moment.
void HeroMainLayer::generalButtons()
{
    auto weak = weakSelf<HeroMainLayer>();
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
        // Asked again at the tap, since the function may have opened or closed after the button
        // was drawn.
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
    // A finger appears when a task guide is running, its type belongs to this button and upfinger
    // is set, which tabTapped() does when the pointed tab is tapped. If the type still matches but
    // one of the other two conditions has gone, an existing finger is removed and upfinger is
    // cleared.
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
        // Removed first so that repeated draws never stack badges, and so that the badge
        // disappears once its condition no longer holds.
        level->removeChildByName(kBadgeName);
        // The map is keyed by the id as text, so id 42 is looked up as "42".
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

// Matches pieces to slots by equipment type: a slot widget's tag is the type it accepts. For a
// general the piece must also be worn by that wearer; for the role the whole list is taken as his.
// Matches are appended to the face's list, which the caller has to empty first. That list skips
// empty slots, so an index in it is not a slot number.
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
        // Stays an empty object when nothing matches, and the icon is still refreshed with it.
        // Otherwise a slot whose piece was taken off would keep showing the old one.
        json record = json::object();
        for (const auto& piece : pieces)
            if (ZUVORecordWhole(piece, "etype", Whole::Truncate) == type
                && (!general || ZUVORecordWhole(piece, "euser", Whole::Truncate) == wearer)) {
                record = piece;
                found.push_back(piece);
                // The first match wins, so a slot adds at most one piece to the list.
                break;
            }
        // The icon is found again by its tag and reused; a new one is created only the first time
        // a slot is drawn.
        if (auto icon = std::dynamic_pointer_cast<EquipmentSprite>(slot->getChildByTag(kIconTag))) {
            icon->refresh(1, 1, record, type, owner, true);
        } else {
            auto created = EquipmentSprite::create(1, 1, type, record, owner, true);
            created->setPosition(slot->getContentSize().width / 2, slot->getContentSize().height / 2);
            slot->addChild(created, 0, kIconTag);
        }
    }
}

// Puts the task finger on at most one filled slot and stores that piece's id in ZUVOEid. It needs
// the icons from fillSlots(), because it reads the piece back from each icon.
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
        // For tasks 1042 and 1008 the first piece whose uplv differs from the player's level is
        // chosen. At level 30, with pieces at 30, 28 and 25, the second gets the finger; upfinger1
        // then blocks the third. Task 1055 takes the first filled slot whatever its uplv.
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

// Fills the six bond places in two steps: first it collects a name and an active flag for each
// place, then it draws them alike for both faces. The role uses four fixed bonds, so places five
// and six stay hidden.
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
        // The order must match hero_combine, because flag i is paired with bond i. Each test needs
        // a full set: ten pieces with nine at star 4 and one at star 3 count as 9, so the first
        // bond stays inactive. With nine pieces worn it is inactive whatever their stars.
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
            // The columns are combine1 to combine6. A 0, or a missing design row, leaves the place
            // unused, and gaps are kept, so a bond in combine3 is drawn in the third place even if
            // combine2 is 0.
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
            // Clears the flame and line of an earlier draw; without it they would stack up, or
            // stay on a bond that is no longer active.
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
        // The line starts past the flame: with an image 40 wide and a flame 60 wide, x is 40 + 60
        // + 10 = 110.
        line->setPosition(box.width + flame->getContentSize().width + 10, box.height / 2);
        image->addChild(line, 1, std::string("line"));
    }
}

