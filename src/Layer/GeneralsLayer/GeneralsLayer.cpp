/*
 * Assembles the generals screen from three strips: the general slots on top, the chosen general's
 * panel in the middle and four equipment holders below. A tap on a slot sends refreshGeneral with
 * that roster entry, and the screen passes it to the middle and bottom strips. A
 * refreshGeneralInfor event that carries an index reloads the roster from the server, shows how
 * the figures changed and redraws the middle strip. If the role or the roster is not loaded yet,
 * both are requested in turn before the strips are built. The strips read the shared
 * ZUVO_Generals, ZUVO_Equipment and bag lists, so those must be current before a refresh.
 */
#include "Layer/GeneralsLayer/GeneralsLayer.h"

#include "Layer/GeneralsLayer/GeneralsRecord.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOAttributeSheet.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;
using namespace generals_record;

// The level that opens each of the three slots, and the text a closed slot shows, both indexed by
// slot minus one.
constexpr int kSlotLevels[] = {15, 20, 25};
constexpr const char* kLockTexts[] = {"ID100386", "ID100387", "ID100382"};
// Holders 1001 to 1004 of the equipment strip and the middle panel's slots.
constexpr int kStripSlots[] = {1, 2, 5, 7};
// Tag of the mark that putMark replaces and marked looks for.
constexpr int kMarkTag = 10;

// Positions count from 1. Anything outside the roster gives a JSON null, so callers test
// is_object: with two generals, position 3 is null.
json entryAt(int64_t k)
{
    if (!ZUVO_Generals.is_array() || k < 1 || static_cast<size_t>(k) > ZUVO_Generals.size())
        return nullptr;
    return ZUVO_Generals[static_cast<size_t>(k - 1)];
}

// The deployed general's position in the roster, else 1.
int chosenIndex()
{
    // A deployed id of 0 means no general is deployed; the search is skipped and the first
    // position is used.
    const int64_t deployed = User::getInstance().partnerid;
    if (ZUVO_Generals.is_array())
        for (size_t i = 0; i < ZUVO_Generals.size() && deployed != 0; ++i)
            if (idOf(ZUVO_Generals[i]) == deployed)
                return static_cast<int>(i) + 1;
    return 1;
}

// Removes the previous mark before deciding, so repeated calls never stack marks.
void putMark(const engine::Ptr<ui::Widget>& holder, bool on)
{
    if (!holder)
        return;
    holder->removeChildByTag(kMarkTag);
    // The strip's mark stands where the slot's own new tip is drawn: one shows.
    // The tip stays, hidden, for the slot's tap.
    if (auto piece = holder->getChildByName("piece"))
        if (auto tip = piece->getChildByName("newTip"))
            tip->setVisible(!on);
    if (!on)
        return;
    auto mark = ui::ImageView::create("icon_new_2.png");
    mark->setAnchorPoint({0, 1});
    mark->setPosition({7, holder->getContentSize().height - 10});
    holder->addChild(mark, 2, kMarkTag);
}

} // namespace

// Collects the pieces whose euser is this general, in list order. A general without an id gets
// none; otherwise pieces with euser 0 would count as worn by him.
json ZUVOLegacyWornPieces(const json& general)
{
    json out = json::array();
    const int64_t id = idOf(general);
    if (id == 0 || !ZUVO_Equipment.is_array())
        return out;
    for (const auto& piece : ZUVO_Equipment)
        if (ZUVORecordWhole(piece, "euser", Whole::Truncate) == id)
            out.push_back(piece);
    return out;
}

// If several pieces share the slot, the last one wins. With none, the result is an empty object,
// which ZUVOLegacyBetterInBag recognises as a bare slot by its missing ename.
json ZUVOLegacyLastOfSlot(const json& pieces, int slot)
{
    json found = json::object();
    if (pieces.is_array())
        for (const auto& piece : pieces)
            if (ZUVORecordWhole<int>(piece, "etype", Whole::Truncate) == slot)
                found = piece;
    return found;
}

// Tells whether the bag holds an improvement for the slot. Slots 1 and 2 are weapons and must
// match the general's job; the other slots take any job.
bool ZUVOLegacyBetterInBag(const json& worn, int slot, int job)
{
    const bool weapon = slot == 1 || slot == 2;
    const bool empty = !worn.is_object() || !worn.contains("ename");
    const int64_t score = empty ? 0 : ZUVOGetScore(worn);
    if (!ZUVO_Bag_Equipment.is_array())
        return false;
    for (const auto& piece : ZUVO_Bag_Equipment) {
        if (ZUVORecordWhole<int>(piece, "etype", Whole::Truncate) != slot)
            continue;
        if (weapon && ZUVORecordWhole<int>(piece, "ejob", Whole::Truncate) != job)
            continue;
        // A bare slot accepts any fitting piece, whatever its score. Otherwise the score must be
        // strictly higher: against a worn 120, a 120 does not count and a 121 does.
        if (empty || ZUVOGetScore(piece) > score)
            return true;
    }
    return false;
}

// Half of the height beyond 960, so taller screens share the extra space above and below: 1136
// gives 88, and 960 or less gives 0.
float ZUVOLegacyHeightOffset(float height)
{
    return height > 960 ? (height - 960) / 2 : 0;
}

// ---- the general strip ----

engine::Ptr<GeneralsTop> GeneralsTop::create(const json& record, int index)
{
    auto strip = std::make_shared<GeneralsTop>();
    strip->generalTable = record;
    strip->generalIndex = index;
    strip->addGenerals();
    return strip;
}

void GeneralsTop::addGenerals()
{
    setName("GeneralsTop");
    layout_ = ui::loadLayout("GeneralUI_1.json");
    addChild(layout_);
    // A closed slot gets the lock text and hides its head; an open one shows its head. The mark is
    // visible only on the slot at generalIndex.
    for (int k = 1; k <= 3; ++k) {
        auto button = child(layout_, 1000 + k);
        const bool open = level() >= kSlotLevels[k - 1];
        if (button && !open) {
            auto label = ui::Text::create(ZUVOGetLanguage(kLockTexts[k - 1]), "", 22);
            label->setColor({11, 214, 21});
            // the green keeps its colour and reads on the light slot by a dark rim
            label->enableOutline({30, 20, 10, 255}, 2);
            label->setPosition({button->getContentSize().width / 2, button->getContentSize().height / 2});
            label->setName("lock");
            button->addChild(label, 5);
        }
        if (auto head = child(layout_, 3000 + k))
            head->setVisible(open);
        if (auto mark = child(layout_, 2000 + k))
            mark->setVisible(k == generalIndex);
        auto weak = weakSelf<GeneralsTop>();
        zuvo_ui::onClose(button, [weak, k] {
            if (auto self = weak.lock())
                self->tapSlot(k);
        });
    }
}

// The visible mark is the only record of the selection, so this reads it back; 0 means no slot is
// marked, as when the chosen general stands beyond the third position.
int GeneralsTop::selected() const
{
    for (int k = 1; k <= 3; ++k)
        if (auto mark = child(layout_, 2000 + k); mark && mark->isVisible())
            return k;
    return 0;
}

// Does nothing for the slot already marked, for a closed slot or for one without a roster entry.
// Otherwise it moves the mark itself and then sends the event, since the screen's refresh does not
// touch this strip.
void GeneralsTop::tapSlot(int k)
{
    auto mark = child(layout_, 2000 + k);
    if (!mark || mark->isVisible() || level() < kSlotLevels[k - 1])
        return;
    const json entry = entryAt(k);
    if (!entry.is_object())
        return; // a slot the roster has no general for
    for (int i = 1; i <= 3; ++i)
        if (auto m = child(layout_, 2000 + i))
            m->setVisible(i == k);
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::refreshGeneral,
                                                                      json{{"generalTable", entry}});
}

// ---- the equipment strip ----

engine::Ptr<GeneralsBottom> GeneralsBottom::create(const json& record)
{
    auto strip = std::make_shared<GeneralsBottom>();
    strip->init(record);
    return strip;
}

// The record is stored before the holders are filled, because addEquipments and refreshTip both
// read generalTable.
void GeneralsBottom::init(const json& record)
{
    setName("GeneralsBottom");
    pannel = ui::loadLayout("GeneralUI_2.json");
    addChild(pannel);
    equipmentPanel = child(pannel, 1);
    generalTable = record;
    auto weak = weakSelf<GeneralsBottom>();
    listeners_.add(ZUVOEvent::refreshGeneralEquipment, [weak] {
        if (auto self = weak.lock())
            self->refresh();
    });
    listeners_.add(ZUVOEvent::tipGeneral, [weak] {
        if (auto self = weak.lock())
            self->refreshTip();
    });
    addEquipments();
    refreshTip();
}

// Also removes the marks, which are children of the holders. They return only when refreshTip
// runs.
void GeneralsBottom::clearHolders()
{
    for (int k = 1; k <= 4; ++k)
        if (auto holder = child(equipmentPanel, 1000 + k))
            holder->removeAllChildren();
}

// Expects empty holders: on filled ones it would add a second sprite named "piece". Holder k takes
// the slot in kStripSlots, so holder 3 shows slot 5.
void GeneralsBottom::addEquipments()
{
    const json worn = ZUVOLegacyWornPieces(generalTable);
    for (int k = 1; k <= 4; ++k) {
        auto holder = child(equipmentPanel, 1000 + k);
        if (!holder)
            continue;
        const int slot = kStripSlots[k - 1];
        auto sprite = EquipmentSprite::create(1, 1, slot, ZUVOLegacyLastOfSlot(worn, slot),
                                              EquipmentSprite::Owner{jobOf(generalTable), idOf(generalTable)});
        sprite->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
        sprite->setName("piece");
        holder->addChild(sprite, 1);
    }
}

void GeneralsBottom::refresh()
{
    clearHolders();
    addEquipments();
}

// The order counts: the new general first, then his pieces, then the marks, because putMark hides
// the tip of the piece already in the holder.
void GeneralsBottom::refreshEquipment(const json& record)
{
    generalTable = record;
    refresh();
    refreshTip();
}

void GeneralsBottom::refreshTip()
{
    const int64_t id = idOf(generalTable);
    // Marks are only worked out for the deployed general. For another one this returns early, and
    // the holders just rebuilt by refreshEquipment stay unmarked.
    if (id == 0 || id != User::getInstance().partnerid)
        return;
    const json worn = ZUVOLegacyWornPieces(generalTable);
    for (int k = 1; k <= 4; ++k) {
        const int slot = kStripSlots[k - 1];
        putMark(child(equipmentPanel, 1000 + k),
                ZUVOLegacyBetterInBag(ZUVOLegacyLastOfSlot(worn, slot), slot, jobOf(generalTable)));
    }
}

// Gives a JSON null if the holder or its sprite is absent.
json GeneralsBottom::shown(int holder) const
{
    auto h = child(equipmentPanel, 1000 + holder);
    auto sprite = h ? h->getChildByName<EquipmentSprite>("piece") : nullptr;
    return sprite ? sprite->Equipment : json();
}

bool GeneralsBottom::marked(int holder) const
{
    auto h = child(equipmentPanel, 1000 + holder);
    return h && h->getChildByTag(kMarkTag);
}

// ---- the screen ----

engine::Ptr<GeneralsLayer> GeneralsLayer::create()
{
    auto screen = std::make_shared<GeneralsLayer>();
    screen->setName("GeneralsLayer");
    return screen;
}

// The listeners are added before the early return, so events can arrive while the data is still
// loading; refresh and refreshInformation therefore check that the strips exist.
void GeneralsLayer::setLayer()
{
    ContentLayer::setLayer();
    auto weak = weakSelf<GeneralsLayer>();
    listeners_.addWithFields(ZUVOEvent::refreshGeneral, [weak](const json& fields) {
        auto self = weak.lock();
        if (self && fields.is_object() && fields.contains("generalTable") && fields["generalTable"].is_object())
            self->refresh(fields["generalTable"]);
    });
    listeners_.addWithFields(ZUVOEvent::refreshGeneralInfor, [weak](const json& fields) {
        auto self = weak.lock();
        // The bare broadcasts of the shared helpers name no general.
        if (!self || !fields.is_object() || !fields.contains("index"))
            return;
        if (auto index = tryRecordWhole(fields, "index", Whole::Truncate))
            self->refreshInformation(ZUVORecordField(fields, "generalTable"), *index);
    });
    const bool roleMissing = !Role.is_array() || Role.empty();
    // Either list missing leads to loading both, and the strips are then built from the roster
    // reply instead of here.
    if (roleMissing || !ZUVO_Generals.is_array() || ZUVO_Generals.empty()) {
        getRoleInforamtion();
        return;
    }
    build(719);
}

// Builds the three strips for the deployed general, or the first one. Without a roster entry they
// receive an empty object, not a null.
void GeneralsLayer::build(float equipmentTop)
{
    const int index = chosenIndex();
    json record = entryAt(index);
    if (!record.is_object())
        record = json::object();
    const float height = engine::Director::instance().visibleSize().height;
    const float offset = ZUVOLegacyHeightOffset(height);
    generalsbottom = GeneralsBottom::create(record);
    if (auto panel = generalsbottom->equipmentPanel) {
        panel->setMargin({38, equipmentTop + offset, 0, 0});
        // The margin counts from the top while the position counts from the bottom, so the top
        // distance is converted: at height 1136 with equipmentTop 719, y is 1136 - 719 - 88 = 329
        // less the panel's height.
        panel->setPosition({38, height - equipmentTop - offset - panel->getContentSize().height});
    }
    addChild(generalsbottom, 3);
    generalsmoddle = GeneralsModdle::create(record);
    addChild(generalsmoddle, 2);
    generalsTop = GeneralsTop::create(record, index);
    addChild(generalsTop, 1);
}

// First half of the loading chain: the role is stored before the roster is requested, and the
// roster's reply builds the screen.
void GeneralsLayer::getRoleInforamtion()
{
    ZUVOCall("getUinfo").send(this, [this](const ServerResponse& reply) {
        Role = reply.json();
        getPartnerInforamtion();
    });
}

void GeneralsLayer::getPartnerInforamtion()
{
    ZUVOCall("getPartner").refused(ZUVOGetLanguage("ID5005")).promptFor(2).send(this, [this](const ServerResponse& reply) {
        const json list = reply[2][2].list().json();
        ZUVO_Generals = list;
        // Must follow the assignment above, so the classification works on the new roster, and
        // come before the strips are built from it.
        ZUVOClassifyGenerals();
        build(718);
    });
}

// Shows another general from the record given, without asking the server.
void GeneralsLayer::refresh(const json& record)
{
    if (generalsmoddle)
        generalsmoddle->refresh(record);
    if (generalsbottom)
        generalsbottom->refreshEquipment(record);
}

void GeneralsLayer::refreshInformation(const json& record, int64_t index)
{
    if (!generalsmoddle)
        return; // nothing shown yet
    // The old record is copied into the callback because the reply comes after the caller's
    // reference may be gone, and the roster it came from is replaced before the comparison.
    ZUVOCall("getPartner").send(this, [this, old = record, index](const ServerResponse& reply) {
        const json list = reply[2][2].list().json();
        ZUVO_Generals = list;
        ZUVOClassifyGenerals();
        // The same general, wherever the reloaded roster puts him.
        json fresh = entryAt(index);
        if (const int64_t id = idOf(old); id != 0)
            fresh = ZUVOGeneralsClassify(id);
        if (!fresh.is_object())
            return;
        // Only the middle strip is redrawn here; the equipment strip has its own events.
        showTip(fresh, old);
        generalsmoddle->refresh(fresh);
    });
}

// Takes the fresh record first, while the helper is given the old figures first; swapping them
// would turn gains into losses.
void GeneralsLayer::showTip(const json& fresh, const json& old)
{
    ZUVOShowStatDifference(attributes(old), attributes(fresh), false);
}
