/*
 * Lists artifact pieces for a given equipment sprite and, in devour mode, lets the player tick up
 * to kMaxTicked of them. init picks the candidates and adapts the layout, then a scheduled
 * callback builds the rows a few at a time. rows_ and candidates_ share their indexes, which taps
 * and confirm rely on, while ticked_ counts the ticked rows and decides when the free ones lock.
 * confirm builds outstanding rows, sends the picked pieces in the refreshDevour event and closes.
 * In the other mode the ticks and the confirm button are hidden.
 */
#include "Layer/EquipmentLayer/SupEquipmentChoose.h"

#include <algorithm>

#include "Layer/Shared/EquipmentCell.h"
#include "Layer/EquipmentLayer/EquipmentChoose.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEquipmentGrowth.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/scene/Sprite.h"
#include "ui/ListView.h"
#include "ui/LayoutReader.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

// Names the row-building schedule, so stopRows can cancel exactly that one.
constexpr const char* kRowsKey = "SupEquipmentChoose.rows";
constexpr float kTickX = 490, kTickBelowTop = 80;
constexpr float kDevourListY = 232;

void resize(const Ptr<engine::Node>& node, float height)
{
    if (node)
        node->setContentSize({node->getContentSize().width, height});
}

} // namespace

Ptr<SupEquipmentChoose> SupEquipmentChoose::create(const Ptr<EquipmentSprite>& sprite, int cellType,
                                                   const json& chosen)
{
    auto popup = std::make_shared<SupEquipmentChoose>();
    popup->sprite = sprite;
    popup->cellType = cellType;
    popup->init(chosen);
    return popup;
}

void SupEquipmentChoose::init(const json& chosen)
{
    const bool devour = cellType == EquipmentCellType::Devour;
    // Stays null without a sprite, so later uses test is_object before reading fields.
    const json owner = sprite ? sprite->Equipment : json();
    if (devour) {
        candidates_ = ZUVOArtifact(owner.is_object() && owner.contains("eid") ? owner["eid"] : json());
        // Remembers the pieces ticked earlier by eid, and addRow ticks them again as their rows
        // are built. Entries without a readable eid are skipped.
        if (chosen.is_array())
            for (const auto& piece : chosen)
                if (auto eid = tryServerNumber(ZUVORecordField(piece, "eid")))
                    chosenEids_.push_back(*eid);
    } else if (sprite) {
        // Without a sprite this mode has no equipment type to search by, and the candidate list
        // stays as it is.
        candidates_ = ZUVOArtifactSmriti(sprite->equipmentType);
    }
    layout_ = ui::loadLayout("EquipmentUI_9.json");
    addChild(layout_);
    list_ = std::dynamic_pointer_cast<ui::ListView>(child(layout_, 1004));
    setText(child(layout_, 1007), ZUVOGetLanguage("ID8025"));
    auto weak = weakSelf<SupEquipmentChoose>();
    onClose(child(layout_, 1002), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    auto confirmButton = child(layout_, 1005);
    if (devour) {
        if (auto top = child(layout_, 1003))
            top->setVisible(false);
        // The enlarged list stands above the confirm button, inside the frame,
        // on the background it is centred on.
        resize(list_, 650);
        if (list_)
            list_->setPositionY(kDevourListY);
        if (auto background = child(layout_, 1006)) {
            resize(background, 700);
            // Places the background at y 557, half the list's 650 above its 232. It has to follow
            // if the list's height or position changes.
            background->setPositionY(kDevourListY + 650 / 2.f);
        }
        ZUVOGrowthButtonText(ZUVOGetLanguage("ID1001"), confirmButton.get());
        onRelease(confirmButton, [weak] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                self->confirm();
        });
    } else {
        if (confirmButton)
            confirmButton->setVisible(false);
        std::vector<std::string> lines;
        if (owner.is_object()) {
            lines.push_back(EquipmentText::mainLine(owner));
            for (auto& l : EquipmentText::secondaryLines(owner))
                lines.push_back(l);
            for (auto& l : EquipmentText::artifactLines(owner))
                lines.push_back(l);
        }
        EquipmentChoose::fillTop(layout_, list_, owner, sprite ? sprite->equipmentType : 0, std::move(lines));
    }
    // With no candidates no building is scheduled. A confirm then sends an empty list.
    if (candidates_.empty())
        return;
    building_ = true;
    // The callback uses the popup directly, so the schedule must not outlive it. stopRows cancels
    // it when the rows are done, on confirm and in onExit.
    schedule([this](float) { buildRows(); }, kRowsKey);
}

void SupEquipmentChoose::buildRows()
{
    if (!building_)
        return;
    // Three rows come at once so the list is not empty at first, then one per run to spread the
    // cost. Ten candidates take eight runs.
    const size_t count = firstRun_ ? 3 : 1;
    firstRun_ = false;
    bool scrolled = false;
    for (size_t n = 0; n < count && rows_.size() < candidates_.size(); ++n) {
        addRow();
        // The list jumps to the top only when the third row arrives, or the last one if there are
        // fewer than three. Later rows leave the player's scroll position alone.
        scrolled = scrolled || rows_.size() == 3 || (rows_.size() == candidates_.size() && rows_.size() < 3);
    }
    if (list_) {
        list_->refreshView();
        if (scrolled)
            list_->jumpToTop();
    }
    if (rows_.size() >= candidates_.size())
        stopRows();
}

void SupEquipmentChoose::addRow()
{
    // The new row takes the index of its candidate. Rows have to be appended in order and never
    // removed singly, or taps would pick the wrong piece.
    const size_t index = rows_.size();
    const json& piece = candidates_[index];
    Row row;
    row.cell = EquipmentCell::create(static_cast<float>(ZUVOCellHeight(piece) - 10), cellType, piece, sprite);
    row.cell->setTag(static_cast<int64_t>(index + 1));
    const float top = row.cell->getContentSize().height;
    auto box = engine::Sprite::create("table_skill_03.png");
    auto tick = engine::Sprite::create("table_skill_05.png");
    // Measured from the top edge because cells differ in height: a cell 200 high puts both sprites
    // at y 120.
    box->setPosition(kTickX, top - kTickBelowTop);
    tick->setPosition(kTickX, top - kTickBelowTop);
    row.cell->addChild(box, 10);
    row.cell->addChild(tick, 11);
    row.box = box;
    row.tick = tick;
    if (cellType == EquipmentCellType::Devour) {
        const double eid = ZUVORecordNumber(piece, "eid");
        const bool wasChosen = std::find(chosenEids_.begin(), chosenEids_.end(), eid) != chosenEids_.end();
        // Earlier choices are restored only up to the limit. A row built once the limit is reached
        // starts locked.
        if (wasChosen && ticked_ < kMaxTicked) {
            setTick(row, Tick::Ticked);
            ++ticked_;
        } else {
            setTick(row, ticked_ >= kMaxTicked ? Tick::Locked : Tick::Free);
        }
        row.cell->setTouchEnabled(true);
        auto weak = weakSelf<SupEquipmentChoose>();
        // The handler keeps the index and not a Row reference, since rows_ may reallocate as more
        // rows are appended.
        zuvo_ui::onRelease(row.cell, [weak, index] {
            if (auto self = weak.lock())
                self->tapRow(index);
        }, {.feedback = false});
    } else {
        box->setVisible(false);
        tick->setVisible(false);
    }
    if (list_)
        list_->pushBackCustomItem(row.cell);
    rows_.push_back(std::move(row));
    // Restoring a tick can reach the limit after free rows were built, so those are locked here.
    // Repeating it for later rows changes nothing.
    if (cellType == EquipmentCellType::Devour && ticked_ >= kMaxTicked)
        lockFree(true);
}

void SupEquipmentChoose::setTick(Row& row, Tick state)
{
    // Free shows the empty box, Ticked the box with its tick, Locked neither.
    row.state = state;
    row.box->setVisible(state != Tick::Locked);
    row.tick->setVisible(state == Tick::Ticked);
}

void SupEquipmentChoose::lockFree(bool locked)
{
    // Swaps rows between Free and Locked only. Ticked rows keep their state, so they can still be
    // unticked at the limit.
    for (auto& row : rows_)
        if (row.state == (locked ? Tick::Free : Tick::Locked))
            setTick(row, locked ? Tick::Locked : Tick::Free);
}

void SupEquipmentChoose::tapRow(size_t i)
{
    if (cellType != EquipmentCellType::Devour || i >= rows_.size())
        return;
    Row& row = rows_[i];
    // A locked row ignores the tap. Ticking the last allowed piece locks the remaining free rows,
    // and unticking one frees them again.
    if (row.state == Tick::Free) {
        setTick(row, Tick::Ticked);
        if (++ticked_ >= kMaxTicked)
            lockFree(true);
    } else if (row.state == Tick::Ticked) {
        setTick(row, Tick::Free);
        if (--ticked_ < kMaxTicked)
            lockFree(false);
    }
}

void SupEquipmentChoose::confirm()
{
    // Rows still to come hold ticks the player has not seen undone: they
    // are built first, so the chosen pieces of the devour screen stay.
    while (building_ && rows_.size() < candidates_.size())
        addRow();
    // Ends the schedule before the event goes out, so no more rows are added while listeners run.
    stopRows();
    // Picked pieces follow the candidates' order, not the order of the taps.
    json picked = json::array();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].state == Tick::Ticked)
            picked.push_back(candidates_[i]);
    // Sent while the popup is still in place. The event goes out even when nothing is ticked, with
    // an empty array.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::refreshDevour,
                                                                       json{{"equipmentTables", picked}});
    removeFromParent();
}

SupEquipmentChoose::Tick SupEquipmentChoose::tickOf(size_t i) const
{
    // An index past the built rows reads as Free, including candidates whose rows are still to
    // come.
    return i < rows_.size() ? rows_[i].state : Tick::Free;
}

Ptr<EquipmentCell> SupEquipmentChoose::row(size_t i) const { return i < rows_.size() ? rows_[i].cell : nullptr; }

void SupEquipmentChoose::stopRows()
{
    // The flag makes buildRows return at once if it is still called after the schedule is
    // cancelled.
    building_ = false;
    unschedule(kRowsKey);
}

void SupEquipmentChoose::onExit()
{
    // Row building ends when the popup leaves the scene, however it was closed, and does not
    // resume by itself.
    stopRows();
    engine::Layer::onExit();
}
