/*
 * Assembles an icon from child nodes on fixed z-levels, working from a piece record. Creation and
 * refresh both end in draw, which stores the record in Equipment and hands over to the empty-slot
 * or the piece branch, so slot, wearer and ownership have to be set before it runs. Each branch
 * adds the frame first and then layers pictures, badges and marks over it. A tap on the frame is
 * answered from what the last draw left behind: the stored piece, or the child named "newTip". The
 * fit rules at the top decide which bag pieces raise a mark.
 */
#include "Layer/Shared/EquipmentSprite.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentCell.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEquipmentData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/resource/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "ui/ImageView.h"
#include "Singleton/Reply.h"

using engine::Ptr;
using nlohmann::json;

namespace {

// Slots 1 and 2 are where a general, or an empty slot, accepts a piece bound to the wearer's job.
bool isWeaponSlot(int slot) { return slot == 1 || slot == 2; }

// Slots without a picture of their own, slot 0 among them, get the generic icon_click.png.
const char* placeholderOf(int slot)
{
    switch (slot) {
    case 1: return "text_wuqi.png";
    case 2: return "text_fushou.png";
    case 3: return "text_toukui.png";
    case 5: return "text_xiongjia.png";
    case 6: return "text_yaodai.png";
    case 7: return "text_hutui.png";
    case 8: return "text_xiezi.png";
    case 10: return "text_shoutao.png";
    case 12: return "text_xianglian.png";
    case 14: return "text_jiezhi.png";
    default: return "icon_click.png";
    }
}

// q is the clamped quality from drawPiece, 1 to 5, so 5 is what reaches the default.
engine::Color3B nameColour(int q)
{
    switch (q) {
    case 1: return ZUVO_ColoeRBai;
    case 2: return ZUVO_ColoerGreen;
    case 3: return ZUVO_FontBlue;
    case 4: return ZUVO_FontZi;
    default: return ZUVO_FontAward;
    }
}

// A looping frame animation on its own sprite, with a still pause after the frames.
Ptr<engine::Sprite> looping(int count, const std::string& pattern, float delay, float pause = 0)
{
    // The sprite starts on frame 1, so it has a picture and a size before the action takes its
    // first step.
    auto sprite = engine::Sprite::create(ZUVOFormatFrameName(pattern, 1));
    auto play = engine::Animate::create(ZUVOCreateAnimationByNumAndStr(count, pattern, delay));
    if (pause > 0)
        sprite->runAction(engine::RepeatForever::create(
            engine::Sequence::create({play, engine::DelayTime::create(pause)})));
    else
        sprite->runAction(engine::RepeatForever::create(play));
    return sprite;
}

// The design table's name wins over the one in the record. Any miss on the way (no ceid,
// unreadable id, no row, no ename in the row) falls through to the record's own ename, and then to
// an empty string.
std::string designName(const json& record)
{
    if (record.is_object() && record.contains("ceid"))
        if (auto id = tryServerWhole(record["ceid"], Whole::Truncate))
            if (const auto* row = configures::designRow("cfg_equip", *id))
                if (auto name = row->text("ename"))
                    return *name;
    return record.is_object() && record.contains("ename") ? serverText(record["ename"], "ename") : "";
}

} // namespace

// Job-bound pieces pass for the two weapon slots alone. With job 3, a piece of ejob 3 fits slot 1
// but not slot 5, while ejob 0 fits both.
bool ZUVOFitsEmptySlot(const json& piece, int slot, int job)
{
    if (!ZUVOisEquip(piece, User::getInstance().ulv))
        return false;
    const int ejob = ZUVORecordWhole<int>(piece, "ejob", Whole::Truncate);
    return ejob == 0 || (isWeaponSlot(slot) && ejob == job);
}

// The role is less strict than a general here: a piece of the role's own job counts in any slot,
// not just in slots 1 and 2.
bool ZUVOFitsWornSlot(const json& piece, int slot, int job, bool role)
{
    if (!ZUVOisEquip(piece, User::getInstance().ulv))
        return false;
    const int ejob = ZUVORecordWhole<int>(piece, "ejob", Whole::Truncate);
    if (role)
        return ejob == 0 || ejob == job;
    return ejob == 0 || (isWeaponSlot(slot) && ejob == job);
}

// draw comes last because it reads the slot, isOther, wearerSlot and the wearer's job set above
// it.
Ptr<EquipmentSprite> EquipmentSprite::create(int touch, int isOther, int slot, const json& record,
                                             std::optional<Owner> owner, bool wearerSlot)
{
    auto icon = std::make_shared<EquipmentSprite>();
    icon->setTouchEnabled(false);
    icon->equipmentType = slot;
    icon->isOther = isOther;
    icon->wearerSlot = wearerSlot;
    icon->setWearer(owner);
    icon->draw(touch, record);
    return icon;
}

// Without an owner the role's current job is copied, so a later job change shows up only after
// another call. partnerid 0 is what drawPiece takes as the sign of the role.
void EquipmentSprite::setWearer(std::optional<Owner> owner)
{
    if (owner) {
        user = owner->job;
        partnerid = owner->partnerid;
    } else {
        user = User::getInstance().ujob;
        partnerid = 0;
    }
}

// slot and owner count only when reset is true; otherwise the icon keeps its slot and wearer and
// just the piece changes. hideName is left alone, so a hidden name bar stays hidden through
// redraws.
void EquipmentSprite::refresh(int touch, int /*isOther*/, const json& record, std::optional<int> slot,
                              std::optional<Owner> owner, bool reset)
{
    removeAllChildren();
    // frame_ also holds a reference to the old frame, so removing the children alone would not
    // release it.
    frame_.reset();
    if (reset) {
        if (slot)
            equipmentType = *slot;
        setWearer(owner);
    }
    draw(touch, record);
}

void EquipmentSprite::draw(int touch, const json& record)
{
    // A piece is recognised by a non-null ename. Anything else counts as an empty slot, and
    // Equipment then becomes JSON null, which isEmptySlot and tapped test.
    if (!record.is_object() || !record.contains("ename") || record["ename"].is_null()) {
        Equipment = nullptr;
        drawEmpty(touch);
    } else {
        Equipment = record;
        drawPiece(touch);
    }
}

void EquipmentSprite::addFrame(int touch, const std::string& file, bool tappable)
{
    if (touch == 1) {
        auto button = ui::Button::create(file, file, file);
        if (tappable) {
            // The button is a child of this icon and stores the callback. A strong pointer in it
            // would form a cycle and keep both alive, hence the weak one that is locked at the
            // tap.
            auto weak = weakSelf<EquipmentSprite>();
            zuvo_ui::onRelease(button, [weak] {
                if (auto self = weak.lock())
                    self->tapped();
            }, {.feedback = false});
        } else {
            // Someone else's empty slot still gets a button as its frame, but one that takes no
            // touches.
            button->setTouchEnabled(false);
        }
        addChild(button, 0, std::string("frame"));
        frame_ = button;
    } else {
        auto image = engine::Sprite::create(file);
        addChild(image, 0, std::string("frame"));
        frame_ = image;
    }
}

// corner.x is the left end the mark grows from, and the shift is half the unscaled width: a mark
// 40 wide at corner x -50 is placed at x -30. The name matters to callers, since "newTip" steers
// the tap.
void EquipmentSprite::addNewMark(engine::Vec2 corner, const std::string& name)
{
    auto mark = engine::Sprite::create("icon_new_2.png");
    mark->setScale(0.8f);
    const engine::Size own = mark->getContentSize();
    mark->setPosition(own.width / 2 + corner.x, corner.y);
    addChild(mark, 7, name);
}

void EquipmentSprite::drawEmpty(int touch)
{
    addFrame(touch, "table_equip_02.png", isOther == 1);
    const engine::Size box = frame_->getContentSize();
    if (isOther == 1) {
        auto placeholder = engine::Sprite::create(placeholderOf(equipmentType));
        if (equipmentType != 0)
            placeholder->setScale(0.9f);
        addChild(placeholder, 1, std::string("placeholder"));
    }
    if (touch == 1 && isOther == 1) {
        // One fitting bag piece is enough, so the search stops at the first and a single mark is
        // added.
        for (const auto& piece : ZUVO_Bag_Equipment) {
            if (ZUVORecordWhole<int>(piece, "etype", Whole::Truncate) != equipmentType
                || !ZUVOFitsEmptySlot(piece, equipmentType, user))
                continue;
            addNewMark({-box.width / 2, box.height / 2 - 15}, "newTip");
            break;
        }
    }
    // The plus is the second choice: it appears when no bag piece was marked and the slot has
    // designs listed for the wearer's job. It has to follow the search above, because it looks for
    // the mark by name.
    if (!getChildByName("newTip") && equipmentType > 0 &&
        !ZUVOEquipmentData::getEquipmentIds(equipmentType, user).empty()) {
        auto plus = engine::Sprite::create("icon_PLUS_G.png");
        plus->setPosition(25, -25);
        plus->setScale(0.6f);
        plus->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.5f, 0.8f), engine::ScaleTo::create(0.5f, 0.6f)})));
        addChild(plus, 8, std::string("JiaHao"));
    }
}

void EquipmentSprite::drawPiece(int touch)
{
    const json& piece = Equipment;
    const int star = ZUVORecordWhole<int>(piece, "star", Whole::Truncate);
    // Quality is star + 1 held to 1..5, which keeps the frame index valid: star 0 gives q 1 and
    // frames[0], star 7 gives q 5 and frames[4].
    const int q = std::clamp(star + 1, 1, 5);
    static const char* frames[] = {"equip_bg_02.png", "equip_bg_03.png", "equip_bg_04.png", "equip_bg_05.png",
                                   "equip_bg_06.png"};
    addFrame(touch, frames[q - 1], true);

    const std::string picture = serverText(piece.value("picindex", json(0)), "picindex") + ".png";
    addChild(engine::Sprite::create(picture), 2, std::string("picture"));

    const int64_t advp = ZUVORecordWhole(piece, "advp", Whole::Truncate);
    Ptr<engine::Node> overlay;
    // This tests the raw star, not q, so a star above 4 gets the still background even though it
    // shares the frame of star 4.
    if (advp > 0 && star == 4)
        overlay = looping(9, "effect_orange_items_%02d.png", 0.1f, 1.0f);
    else
        overlay = engine::Sprite::create(ZUVOGetEquipmentBgStr(piece));
    addChild(overlay, 1, std::string("overlay"));

    const int64_t uplv = ZUVORecordWhole(piece, "uplv", Whole::Truncate);
    // An unstrengthened piece shows no badge at all rather than a 0.
    if (uplv > 0) {
        auto badge = engine::Sprite::create(ZUVOFormatFrameName("table_qianghuadengji_%02d.png", q));
        badge->setPosition(16, 34);
        addChild(badge, 5, std::string("levelBadge"));
        auto level = engine::Label::createWithTTF(std::to_string(uplv), ZUVOLanguage::SimpleChineseTTF, 22);
        level->enableOutline({0, 0, 0, 255}, 2);
        level->setPosition(20, 32);
        addChild(level, 6, std::string("level"));
    }

    auto bar = engine::LayerColor::create({0, 0, 0, 255}, 92, 30);
    bar->setPosition(-46, -66);
    auto name = engine::Label::createWithTTF(designName(piece), ZUVOLanguage::SimpleChineseTTF, 20);
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition(46, 10);
    // A long name shrinks to the bar's width rather than running past it.
    const float nameWidth = name->getContentSize().width;
    // A name 110 wide is scaled by 88 / 110 = 0.8. Shorter names keep their size.
    if (nameWidth > 88)
        name->setScale(88 / nameWidth);
    name->setColor(nameColour(q));
    bar->addChild(name, 0, std::string("name"));
    addChild(bar, 6, std::string("NameBg"));

    // At most four dots are drawn, whatever the record says.
    const int64_t sock = std::clamp<int64_t>(ZUVORecordWhole(piece, "sock", Whole::Truncate), 0, 4);
    const auto gems = ZUVOGemIds(piece);
    for (int64_t i = 1; i <= sock; ++i) {
        // Sockets past the end of the gem list count as gem 0 and draw icon_gem_0.png.
        const int64_t gem = static_cast<size_t>(i) <= gems.size() ? gems[static_cast<size_t>(i - 1)] : 0;
        // The picture follows the hundreds of the id: gem 203 draws icon_gem_2.png. Negative ids
        // are raised to 0.
        auto dot = engine::Sprite::create("icon_gem_" + std::to_string(std::max<int64_t>(gem, 0) / 100) + ".png");
        // The dots stand 14 apart and centred on the icon: three sockets lie at x -14, 0 and 14,
        // four at -21, -7, 7 and 21.
        dot->setPosition(static_cast<float>(-(sock - 1) * 7 + 14 * (i - 1)), -25);
        addChild(dot, 4, "gem" + std::to_string(i));
    }

    if (advp > 0)
        addChild(looping(11, "effect_items_%02d.png", 0.1f), 3, std::string("shimmer"));

    // The mark needs a strictly higher stage, so an equal bag piece does not raise it.
    if (wearerSlot && touch == 1 && isOther == 1) {
        const int stage = ZUVOGetEquipmentStage(piece);
        for (const auto& bagPiece : ZUVO_Bag_Equipment) {
            if (ZUVORecordWhole<int>(bagPiece, "etype", Whole::Truncate) != equipmentType
                || ZUVOGetEquipmentStage(bagPiece) <= stage
                || !ZUVOFitsWornSlot(bagPiece, equipmentType, user, partnerid == 0))
                continue;
            const engine::Size box = overlay->getContentSize();
            // Unnamed: the tap of a shown piece never asks for it.
            addNewMark({-box.width / 2, box.height / 2 - 15}, "");
            break;
        }
    }
    // The bar is rebuilt on each draw, so the earlier hideBottomName has to be applied again here.
    if (hideName)
        bar->setVisible(false);
}

// Hides the present bar and remembers the wish for later redraws; on an empty slot only the flag
// has an effect.
void EquipmentSprite::hideBottomName()
{
    if (auto bar = getChildByName("NameBg"))
        bar->setVisible(false);
    hideName = true;
}

void EquipmentSprite::hideJiaHao() { removeChildByName("JiaHao"); }

void EquipmentSprite::tapped()
{
    // The popup receives this strong reference as its cell, so it can read the piece and wearer
    // from the icon.
    auto self = this->self<EquipmentSprite>();
    if (!Equipment.is_null()) {
        // isok blocks the detail popup alone; an empty slot still answers a tap while it is false.
        if (!isok)
            return;
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        ZUVOOpenPopup("showLayerWithTag", {.kind = 1, .cell = self});
        return;
    }
    if (isOther != 1)
        return;
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    // The mark found while drawing picks the target: with it the choose list opens, without it the
    // source guide for this slot and job. The bag is not searched again at the tap.
    if (getChildByName("newTip"))
        ZUVOOpenPopup("showLayerWithTag", {.kind = 7, .id = EquipmentCellType::WearOn, .cell = self});
    else
        ZUVOOpenPopup("showEquipGuide", {.kind = equipmentType, .id = user});
}
