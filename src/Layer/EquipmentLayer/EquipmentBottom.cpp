/*
 * Draws the role's worn pieces into slot holders and handles the one-key wear. Two events drive
 * the redraws: refreshEquipment rebuilds the icons and tipEquipment the marks. The one-key wear
 * runs in steps: oneKeyChoice picks the pieces, setEquip sends them, its reply waits in roleTable
 * while getBag reloads the pieces, and only then are the icons redrawn, the change shown and Role
 * replaced. The equipment lists, Role and the User record are shared with the rest of the program;
 * the panel keeps only its holders and that pending reply.
 */
#include "Layer/EquipmentLayer/EquipmentBottom.h"

#include <map>

#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOAttributeSheet.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Guard.h"
#include "engine/resource/Animation.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;

bool isWeapon(int slot)
{
    return slot == EquipmentType::mainWeaponType || slot == EquipmentType::secondaryWeaponType;
}

// The role's piece per slot; a later piece of a slot replaces an earlier one.
std::map<int, json> wornBySlot()
{
    std::map<int, json> worn;
    // When the list isn't an array the map stays empty, and the panel shows each slot as empty.
    if (ZUVO_Role_Equipment.is_array())
        for (const auto& piece : ZUVO_Role_Equipment)
            worn[ZUVORecordWhole<int>(piece, "etype", Whole::Truncate)] = piece;
    return worn;
}

// The look of one job. In the paired fields index 0 is for sex 1 and index 1 for any other value.
struct RoleArt {
    const char* background;
    const char* emblem;
    float emblemBottom;
    const char* portrait[2];
    const char* emblemFrames;
    engine::Vec2 emblemAt;
    const char* idle[2];
    engine::Vec2 idleAt[2];
};
// Ordered by ujob, with job 1 in row 0; a new row also needs the range check in initBackground
// widened.
const RoleArt kArt[] = {
    {"bg_role_b.jpg", "role_wei.png", 281, {"role_caocao.png", "role_zhenji.png"}, "char_wei_%02d.png", {320, 303},
     {"caocao", "zhenji"}, {{301.5f, 349}, {309, 356.5f}}},
    {"bg_role_g.jpg", "role_wu.png", 300, {"role_taishici.png", "role_shangxiang.png"}, "char_wu_%02d.png", {377, 278},
     {"taishici", "shangxiang"}, {{341, 319}, {343, 353}}},
    {"bg_role_o.jpg", "role_shu.png", 281, {"role_zhuge.png", "role_yueying.png"}, "char_shu_%02d.png", {385, 353},
     {"zhugeliang", "yueying"}, {{341, 360}, {349.5f, 372}}},
};

engine::Ptr<engine::Animation> idleFrames(const std::string& stem)
{
    std::vector<engine::Ptr<engine::SpriteFrame>> frames;
    // Starts and ends on the same picture, so the figure rests on _03 through the pause between
    // two rounds. Five frames of 0.25 s make 1.25 s of movement.
    for (const char* n : {"_03", "_01", "_02", "_01", "_03"}) {
        auto texture = engine::TextureCache::instance().addImage(stem + n + ".png");
        frames.push_back(engine::SpriteFrame::create(
            texture, {{0, 0}, {static_cast<float>(texture->width()), static_cast<float>(texture->height())}}));
    }
    return engine::Animation::createWithSpriteFrames(frames, 0.25f);
}

} // namespace

engine::Ptr<EquipmentBottom> EquipmentBottom::create()
{
    auto panel = std::make_shared<EquipmentBottom>();
    panel->init();
    return panel;
}

// Null for a slot the layout has no holder for; callers skip such slots.
engine::Ptr<ui::Widget> EquipmentBottom::holder(int slot) const
{
    auto it = holders_.find(slot);
    return it == holders_.end() ? nullptr : it->second;
}

void EquipmentBottom::init()
{
    setName("EquipmentBottom");
    bottomPannel = ui::loadLayout("NewEquipmentUi_2.json");
    addChild(bottomPannel);
    for (int slot : kSlots)
        if (auto h = child(bottomPannel, slot))
            holders_[slot] = h;
    // The callbacks hold the panel weakly, so one that comes after the panel is gone does nothing.
    auto weak = weakSelf<EquipmentBottom>();
    listeners_.add(ZUVOEvent::refreshEquipment, [weak] {
        if (auto self = weak.lock())
            self->refresh();
    });
    listeners_.add(ZUVOEvent::tipEquipment, [weak] {
        if (auto self = weak.lock())
            self->refreshTip();
    });
    initBackground();
    addEquipments();
    refreshTip();
    if (auto button = child(bottomPannel, 9999)) {
        button->setScale(0.5f);
        zuvo_ui::onClose(button, [weak] {
            if (auto self = weak.lock())
                self->oneKeyWear();
        });
    }
}

void EquipmentBottom::initBackground()
{
    const User& user = User::getInstance();
    // A job outside 1 to 3 has no row in kArt, so the layout's own pictures stay and no index
    // leaves the table.
    if (user.ujob < 1 || user.ujob > 3)
        return;
    const RoleArt& art = kArt[user.ujob - 1];
    const int sex = user.sex == 1 ? 0 : 1;
    zuvo_ui::loadImage(child(bottomPannel, 1012), art.background);
    if (auto emblem = child(bottomPannel, 1013)) {
        zuvo_ui::loadImage(emblem, art.emblem);
        // The table gives the emblem's bottom edge, while a node is placed by its anchor. With a
        // bottom of 281, a height of 200 and an anchor of 0.5, y becomes 381.
        emblem->setPositionY(art.emblemBottom + emblem->getContentSize().height * emblem->getAnchorPoint().y);
        auto sprite = engine::Sprite::create();
        sprite->setPosition(art.emblemAt);
        emblem->addChild(sprite);
        sprite->runAction(engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStr(5, art.emblemFrames, 0.1f))));
    }
    if (auto human = child(bottomPannel, 1014)) {
        zuvo_ui::loadImage(human, art.portrait[sex]);
        auto sprite = engine::Sprite::create();
        sprite->setPosition(art.idleAt[sex]);
        human->addChild(sprite);
        // One round is the 1.25 s of frames followed by a pause of 3 s.
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::Animate::create(idleFrames(art.idle[sex])), engine::DelayTime::create(3)})));
    }
}

// Adds icons without clearing the holders, so it expects them empty, as they are in init and after
// the clearing in refresh. An empty slot still gets an icon, made from an empty record.
void EquipmentBottom::addEquipments()
{
    const auto worn = wornBySlot();
    for (int slot : kSlots) {
        auto h = holder(slot);
        if (!h)
            continue;
        auto it = worn.find(slot);
        auto icon = EquipmentSprite::create(1, 1, slot, it == worn.end() ? json::object() : it->second);
        icon->setPosition({h->getContentSize().width / 2, h->getContentSize().height / 2});
        h->addChild(icon);
    }
}

std::vector<int> EquipmentBottom::markedSlots()
{
    const auto worn = wornBySlot();
    const int job = User::getInstance().ujob;
    std::vector<int> marked;
    for (int slot : kSlots) {
        auto it = worn.find(slot);
        // A worn record without an ename counts as an empty slot too, and then its score isn't
        // used.
        const bool empty = it == worn.end() || ZUVORecordField(it->second, "ename").is_null();
        const int64_t score = empty ? 0 : ZUVOGetScore(it->second);
        if (!ZUVO_Bag_Equipment.is_array())
            continue;
        for (const auto& piece : ZUVO_Bag_Equipment) {
            if (ZUVORecordWhole<int>(piece, "etype", Whole::Truncate) != slot)
                continue;
            // Only weapons are tied to the role's job here; other pieces in the bag count whatever
            // their ejob.
            if (isWeapon(slot) && ZUVORecordWhole<int>(piece, "ejob", Whole::Truncate) != job)
                continue;
            // A tie earns no mark: against a worn score of 500, a bag piece of 500 is passed over
            // and one of 501 marks the slot. For an empty slot the first fitting piece is enough,
            // whatever its score.
            if (!empty && ZUVOGetScore(piece) <= score)
                continue;
            marked.push_back(slot);
            // One better piece settles the slot, so it is listed once.
            break;
        }
    }
    return marked;
}

void EquipmentBottom::refreshTip()
{
    // Old marks go first, so repeated calls don't stack them and a slot that no longer qualifies
    // loses its mark.
    for (int slot : kSlots)
        if (auto h = holder(slot))
            h->removeChildByTag(kMarkTag);
    for (int slot : markedSlots()) {
        auto h = holder(slot);
        if (!h)
            continue;
        auto mark = ui::ImageView::create("icon_new_2.png");
        mark->setPosition({7, h->getContentSize().height - 10});
        h->addChild(mark, 0, kMarkTag);
    }
}

void EquipmentBottom::refresh()
{
    // This takes the marks away along with the icons; refreshTip is what draws marks.
    for (int slot : kSlots)
        if (auto h = holder(slot))
            h->removeAllChildren();
    addEquipments();
}

// Searches ZUVO_Equipment, not the bag list that markedSlots reads, so the two can differ in what
// they consider.
json EquipmentBottom::oneKeyChoice()
{
    const User& user = User::getInstance();
    json chosen = json::array();
    if (!ZUVO_Equipment.is_array())
        return chosen;
    for (int slot : kSlots) {
        const json* best = nullptr;
        int64_t bestScore = 0;
        for (const auto& piece : ZUVO_Equipment) {
            const int job = ZUVORecordWhole<int>(piece, "ejob", Whole::Truncate);
            // A piece without a euser field reads as -1 and is passed over below, where only 0 and
            // 1 are accepted.
            const int64_t wearer = ZUVORecordWhole(piece, "euser", Whole::Truncate, -1);
            const int64_t lv = ZUVORecordWhole(piece, "lv", Whole::Floor);
            // The level is rounded down to a multiple of 5 and may exceed the role's by up to 10.
            // At role level 30 a piece of level 43 counts as 40 and passes, while one of level 45
            // is refused. Job 0 fits any role.
            if (ZUVORecordWhole<int>(piece, "etype", Whole::Truncate) != slot || (job != user.ujob && job != 0) || (wearer != 0 && wearer != 1) ||
                lv - lv % 5 > user.ulv + 10)
                continue;
            const int64_t score = ZUVOGetScore(piece);
            // The first candidate is taken whatever its score; after that only a higher one
            // replaces it, so among equals the earlier piece stays.
            if (!best || score > bestScore) {
                best = &piece;
                bestScore = score;
            }
        }
        if (best)
            chosen.push_back(*best);
    }
    return chosen;
}

void EquipmentBottom::oneKeyWear()
{
    // These checks end without a word to the player; only an empty choice brings a prompt.
    auto main = ZUVOMainScreen();
    if (!main || !main->isOpenfunction(ZUVO_OpenIndex::isEquip))
        return;
    if (User::getInstance().vip < 4)
        return;
    const json chosen = oneKeyChoice();
    if (chosen.empty()) {
        zuvo_ui::prompt(ZUVOGetLanguage("ID100351"));
        return;
    }
    json param = json::array();
    // Each piece becomes eid and slot joined by a dash: eid 57 for slot 1 is sent as "57-1".
    for (const auto& piece : chosen)
        param.push_back(ZUVORecordText(piece, "eid") + "-" + ZUVORecordText(piece, "etype"));
    ZUVOCall("setEquip", param.dump()).promptFor(2).send(this, [this](const ServerResponse& reply) {
        // The reply is checked before it is stored, so one without an attribute record leaves
        // roleTable as it was and starts no reload.
        if (!ZUVORoleAttributeRecord(reply.json()))
            throw engine::GameError("setEquip: no attribute record");
        roleTable = reply.json();
        getBag();
    });
}

void EquipmentBottom::getBag()
{
    auto weak = weakSelf<EquipmentBottom>();
    ZUVOReloadBag([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->refresh();
        // Must run before Role is overwritten: showTips compares the new reply with the old Role,
        // and after the assignment both sides would be the same.
        self->showTips(self->roleTable);
        Role = self->roleTable;
        if (const json* a = ZUVORoleAttributeRecord(Role))
            User::getInstance().zhanli = ZUVORecordNumber(*a, "zhanli");
        // Sent last, so listeners find the new Role and zhanli already in place.
        ZUVODispatchEvent(ZUVOEvent::refreshRole);
    }, BagReading::Pieces);
}

void EquipmentBottom::showTips(const json& reply)
{
    const json* old = ZUVORoleAttributeRecord(Role);
    const json* fresh = ZUVORoleAttributeRecord(reply);
    // With no attribute record on either side there is nothing to compare, so no toast appears.
    if (!old || !fresh)
        return;
    ZUVOShowStatDifference(*old, *fresh, true);
}
