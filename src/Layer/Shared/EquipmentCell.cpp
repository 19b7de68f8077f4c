/*
 * Lays out one equipment row whose height shrinks with the attribute lines its piece lacks, and
 * gives it the button or panel its cell type calls for. create stores the record and the slot's
 * sprite before build, which reads them. A tap on the wear button passes through wearTapped to one
 * of two server calls, one for the role and one for a general; both replies go through afterWear,
 * which records the change and redraws the slot. In an inherit row the same button sends the
 * record out as an event instead.
 */
#include "Layer/Shared/EquipmentCell.h"

#include <algorithm>

#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "ui/LayoutReader.h"
#include "Singleton/Reply.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

// Height of one attribute line, the unit for every gap that fillLines closes.
constexpr float kLine = 26;
// Tag of the panel child that stays in place when fillLines shifts the others.
constexpr int64_t kFixedChild = 111;
// Kept popup slots: the first is cleared after a piece is worn, the second after one is picked for
// inheriting.
constexpr int kChooseSlot = 2, kPickListSlot = 11;

void moveY(const Ptr<engine::Node>& node, float dy)
{
    if (node)
        node->setPositionY(node->getPositionY() + dy);
}

// Piece 305 of type 2 gives "305-2", the form that both wear calls send.
std::string wearText(const json& piece)
{
    return std::to_string(ZUVORecordWhole(piece, "eid", Whole::Truncate)) + "-"
        + std::to_string(ZUVORecordWhole(piece, "etype", Whole::Truncate));
}

// The piece of the slot among the records worn by that wearer.
json wornIn(int slot, int64_t wearer)
{
    // Wearer 1, the number wearEquipment passes for the role, has a separate list; any other
    // wearer is searched among the remaining equipment.
    const json& list = wearer == 1 ? ZUVO_Role_Equipment : ZUVO_Equipment;
    for (const auto& piece : list)
        if (ZUVORecordWhole(piece, "etype", Whole::Truncate) == slot
            && ZUVORecordWhole(piece, "euser", Whole::Truncate) == wearer)
            return piece;
    // An empty object and not null, so the sprite is still refreshed with an object when the slot
    // is bare.
    return json::object();
}

} // namespace

// The height argument is ignored, since the row works out its own from its lines. currentEquipment
// keeps what the slot held when the row was made, and afterWear later swaps against that copy.
Ptr<EquipmentCell> EquipmentCell::create(float /*height*/, int cellType, const json& record,
                                         const Ptr<EquipmentSprite>& sprite)
{
    auto cell = std::make_shared<EquipmentCell>();
    cell->cellType = cellType;
    cell->Equipment = record;
    cell->equipmentType = ZUVORecordWhole<int>(record, "etype", Whole::Truncate);
    cell->sprite = sprite;
    if (sprite && !sprite->Equipment.is_null())
        cell->currentEquipment = sprite->Equipment;
    cell->build();
    return cell;
}

void EquipmentCell::build()
{
    using namespace EQUIPMENT_CELL_TAG;
    layout_ = ui::loadLayout("EquipmentCell.json");
    addChild(layout_);
    // Hidden for all cell types first; the smelt case below shows its panel again.
    for (int tag : {CheckBox, RonglianPanel, LevelNotEnaugh})
        if (auto w = child(layout_, tag))
            w->setVisible(false);
    layout_->setPositionY(layout_->getPositionY() - 3);

    auto holder = child(layout_, EquipmentImage);
    if (holder) {
        auto icon = EquipmentSprite::create(0, 1, equipmentType, Equipment);
        icon->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(icon, 0, int64_t{1});
    }
    // The name label lies on its plate; the attribute panel has a line of the same tag.
    auto name = child(child(layout_, NameBg), NameLabel);
    setText(name, Equipment.contains("ename") ? serverText(Equipment["ename"], "ename") : "");
    setTextColour(name, ZUVO_FontColoer.r, ZUVO_FontColoer.g, ZUVO_FontColoer.b);
    fillLines();

    // fillLines must have run, as it sets collapse_. The buttons come after this because
    // addWearButton places its mark by the content height set here.
    const float height = kFullHeight - collapse_;
    setContentSize({kWidth, height});
    // The row's plate is the layout's background: it ends where the row does.
    layout_->setContentSize({kWidth, height});
    switch (cellType) {
    case EquipmentCellType::WearOn:
    case EquipmentCellType::Change: addWearButton(); break;
    case EquipmentCellType::Inherit: addInheritButton(); break;
    case EquipmentCellType::Smelt:
        if (auto panel = child(layout_, RonglianPanel)) {
            panel->setVisible(true);
            setText(child(panel, 1), ZUVOGetLanguage("ID100346"));
            static const int values[] = {10, 20, 30, 50, 150};
            // A star of 3 shows 50; a star outside 0 to 4 shows 0 and does not index the table.
            const int64_t star = ZUVORecordWhole(Equipment, "star", Whole::Truncate);
            setText(child(panel, 2), std::to_string(star >= 0 && star <= 4 ? values[star] : 0));
        }
        break;
    default: break;
    }
    if (auto button = child(layout_, WearOnButton);
        button && cellType != EquipmentCellType::WearOn && cellType != EquipmentCellType::Change &&
        cellType != EquipmentCellType::Inherit)
        button->setVisible(false);
}

// Fills the panel by fixed tags: 1 score, 2 main line, 3 heading, 4 to 7 secondary lines, 8
// heading, 9 to 11 artifact lines. It then closes the gaps left by missing lines. The shifts are
// relative to the current positions, so it must run only once on a loaded layout.
void EquipmentCell::fillLines()
{
    using namespace EQUIPMENT_CELL_TAG;
    auto panel = child(layout_, EquipmentPanel);
    if (!panel)
        return;
    auto line = [&](int tag) { return panel->getChildByTag(tag); };
    // An empty text hides its line, and the counting and shifting further down go by that
    // visibility.
    auto show = [&](int tag, const std::string& text) {
        auto node = line(tag);
        if (!node)
            return;
        setText(node, text);
        node->setVisible(!text.empty());
    };
    show(1, ZUVOGetLanguage("ID100203") + " +" + std::to_string(ZUVOGetScore(Equipment)));
    show(2, EquipmentText::mainLine(Equipment));
    const auto packed = ZUVOPackedAttributes(Equipment);
    const auto secondary = EquipmentText::secondaryLines(Equipment);
    for (int i = 0; i < 4; ++i)
        show(4 + i, static_cast<size_t>(i) < secondary.size() ? secondary[static_cast<size_t>(i)] : "");
    if (auto heading = line(3))
        heading->setVisible(!packed.empty());

    int artifactShown = 0;
    // The artifact block starts hidden, so a piece whose advp is not above 0 keeps it that way.
    for (int tag = 8; tag <= 11; ++tag)
        if (auto node = line(tag))
            node->setVisible(false);
    if (ZUVORecordWhole(Equipment, "advp", Whole::Truncate) > 0) {
        const auto props = ZUVOArtifactProperties(Equipment);
        const int64_t advlv = ZUVORecordWhole(Equipment, "advlv", Whole::Truncate);
        show(9, EquipmentText::artifactLevelLine(Equipment));
        show(10, props.first > 0 ? EquipmentText::artifactPropertyLine(props.first, advlv) : "");
        show(11, props.second > 0 ? EquipmentText::artifactPropertyLine(props.second, advlv) : "");
        // Counts what show left visible, because a property that is not above 0, or one with an
        // empty text, takes no line.
        for (int tag = 9; tag <= 11; ++tag)
            if (auto node = line(tag); node && node->isVisible())
                ++artifactShown;
        if (auto heading = line(8))
            heading->setVisible(artifactShown > 0);
    }

    // Rows show at most four secondary lines, so the gap they leave is never negative.
    const float secondaryGap =
        packed.empty() ? 4 * kLine : kLine * static_cast<float>(4 - std::min<size_t>(packed.size(), 4));
    // Two packed attributes leave a gap of 52 and two artifact lines leave one missing, 26 more,
    // so the row collapses by 78. With neither kind the sum is 104 + 78 = 182, and the cap holds
    // it at 120.
    collapse_ = std::min(120.f, secondaryGap + kLine * static_cast<float>(3 - artifactShown));
    // The artifact block first rises by the secondary gap to close up with the lines above it. The
    // shift below then lowers all visible lines together: with a gap of 52 and a collapse of 78,
    // artifact lines end 26 lower.
    for (int tag = 8; tag <= 11; ++tag)
        moveY(line(tag), secondaryGap);
    // The name label moves with its plate.
    for (int tag : {EquipmentImage, NameBg, LevelNotEnaugh})
        moveY(child(layout_, tag), -collapse_);
    for (const auto& node : panel->children())
        if (node->isVisible() && node->getTag() != kFixedChild)
            moveY(node, -collapse_);
    // The panel loses as much height as its lines were lowered by, so those lines keep their
    // distance from its upper edge.
    const engine::Size box = panel->getContentSize();
    panel->setContentSize({box.width, box.height - collapse_});
}

void EquipmentCell::addWearButton()
{
    auto button = child(layout_, EQUIPMENT_CELL_TAG::WearOnButton);
    const bool weapon = equipmentType == EquipmentType::mainWeaponType ||
                        equipmentType == EquipmentType::secondaryWeaponType;
    // Only the two weapon types are bound to a job, and without a sprite there is nothing to
    // compare with. The button stays usable on a mismatch; wearTapped does the refusing.
    wrongJob_ = sprite && weapon && ZUVORecordWhole(Equipment, "ejob", Whole::Truncate) != sprite->user;
    if (wrongJob_) {
        auto mark = engine::Sprite::create("text_wrongjob.png");
        mark->setPosition(69, getContentSize().height - 70);
        addChild(mark, 5, std::string("wrongJob"));
    }
    if (!button)
        return;
    button->setVisible(true);
    ZUVOButtonAddText(ZUVOGetLanguage("ID3125"), button.get());
    auto weak = weakSelf<EquipmentCell>();
    onRelease(button, [weak] {
        if (auto self = weak.lock())
            self->wearTapped();
    });
}

void EquipmentCell::addInheritButton()
{
    auto button = child(layout_, EQUIPMENT_CELL_TAG::WearOnButton);
    if (!button)
        return;
    button->setVisible(true);
    ZUVOButtonAddText(ZUVOGetLanguage("ID8162"), button.get());
    // The handler holds its own copy of the record, so it needs no pointer to the row whose popup
    // it closes.
    const json record = Equipment;
    onRelease(button, [record] {
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(
            ZUVOEvent::refreshInherit, json{{"equipmentTable", record}});
        ZUVORemoveKeptPopup(kPickListSlot);
    });
}

// The job test applies to both wearing and changing, while the isEquip test applies only to WearOn
// rows. A missing sprite or a partnerid of 0 means the piece goes to the role, otherwise to that
// general.
void EquipmentCell::wearTapped()
{
    ZUVOPlaySoundId(ZUVO_Sound::WearEquip);
    if (wrongJob_)
        return prompt(ZUVOGetLanguage("ID100349"));
    if (cellType == EquipmentCellType::WearOn) {
        auto main = ZUVOMainScreen();
        if (main && !main->isOpenfunction(ZUVO_OpenIndex::isEquip))
            return;
    }
    if (!sprite || sprite->partnerid == 0)
        wearEquipment();
    else
        generalWearEquipment();
}

void EquipmentCell::afterWear(const json& current, int64_t wearer)
{
    const json eid = Equipment.value("eid", json());
    // When a piece is exchanged, one call carries both sides: the old piece with 0 and the new one
    // with the wearer the old one had. Otherwise only the new piece and its wearer are passed.
    if (cellType == EquipmentCellType::Change && current.is_object())
        ZUVOChange(current.value("eid", json()), 0, eid, ZUVORecordWhole(current, "euser", Whole::Truncate));
    else
        ZUVOChange(eid, wearer);
    // Runs after ZUVOChange, so the slot is drawn with whatever piece the lists now give for this
    // wearer.
    if (sprite)
        sprite->refresh(1, 1, wornIn(sprite->equipmentType, wearer));
}

void EquipmentCell::wearEquipment()
{
    // A strong pointer, unlike in the tap handler: the reply still needs the row's record and
    // sprite, so the row has to live until the callback is done.
    auto self = this->self<EquipmentCell>();
    ZUVOCall("setEquip", json::array({wearText(Equipment)}).dump()).send([self](const ServerResponse& reply) {
        const double power = reply[2][4][1]["zhanli"].asNumber();
        ZUVOshowTips(reply.json());
        self->afterWear(self->currentEquipment, 1);
        Role = reply.json();
        // Role and power are both stored before the events go out, so listeners read the new
        // values.
        User::getInstance().zhanli = power;
        ZUVODispatchEvent(ZUVOEvent::refreshRole);
        ZUVODispatchEvent(ZUVOEvent::tipEquipment);
        if (auto main = ZUVOMainScreen())
            if (auto top = main->topLayer())
                top->setAtk();
        ZUVORemoveKeptPopup(kChooseSlot);
        auto& guide = ZUVOService<GuideService>();
        // While main guide 9 is open, the guide moves on to the home button. Without a bottom bar
        // the target is null, but the step still advances.
        if (guide.checkIsOpenMainGuide(9)) {
            auto main = ZUVOMainScreen();
            auto bar = main ? main->bottomLayer() : nullptr;
            guide.setTouchTarget(bar ? bar->homeButton().get() : nullptr);
            guide.moveNextStep();
        }
    });
}

void EquipmentCell::generalWearEquipment()
{
    auto self = this->self<EquipmentCell>();
    // Fixed before the call, so the reply is booked to the general who was chosen at the tap.
    const int64_t general = sprite ? sprite->partnerid : 0;
    // General 12 and piece "305-2" are sent as [12,"305-2"]. The reply's content is not used here:
    // the general's data is requested again by ZUVORefreshGeneralsByNet.
    ZUVOCall("setPartnerEquip", json::array({general, wearText(Equipment)}).dump())
        .send([self, general](const ServerResponse&) {
            self->afterWear(self->currentEquipment, general);
            ZUVORefreshGeneralsByNet(general);
            ZUVODispatchEvent(ZUVOEvent::tipGeneral);
            ZUVORemoveKeptPopup(kChooseSlot);
        });
}
