/*
 * Previews and carries out the feeding of chosen artifacts to a target artifact. Opening the
 * screen copies the target's record out of the tapped icon and draws it with empty slots. A choice
 * then arrives either through the refreshDevour event or from the auto-choose button, and both
 * paths end in refresh, which replaces the chosen list and recomputes slots, experience and cost.
 * Confirming sends the target's id and the chosen ids to the server; the reply's record becomes
 * the new target, and the choice is cleared so another round can start.
 */
#include "Layer/EquipmentLayer/EquipmentDevour.h"

#include <algorithm>
#include <cmath>

#include "Layer/Shared/EquipmentCell.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/ExpNum.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEquipmentGrowth.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

constexpr int kHelpIndex = 4;
// Height given to the first attribute row when the artifact has no second attribute to show below
// it.
constexpr float kSingleRowY = 33;

// The number node draws digits only: a fractional experience is written
// whole, so no point is lost into a larger number.
std::string wholeText(double v)
{
    // Rounds down, so 12.7 is written as "12" and the text never claims experience that has not
    // been reached.
    return std::to_string(wholeNumber(std::floor(v), Whole::Floor));
}

} // namespace

Ptr<EquipmentDevour> EquipmentDevour::create(const Ptr<EquipmentSprite>& icon)
{
    auto screen = std::make_shared<EquipmentDevour>();
    if (!screen->init(icon))
        return nullptr;
    return screen;
}

// Fails on a null icon, on an icon whose record is not an object, or on a layout without the main
// panel; create then returns null, so callers have to check.
bool EquipmentDevour::init(const Ptr<EquipmentSprite>& icon)
{
    if (!icon || !icon->Equipment.is_object())
        return false;
    sprite = icon;
    // This is a copy, so later changes to the icon's record do not reach it. After a reply the
    // icon and this copy are therefore each updated.
    target_ = icon->Equipment;
    layout_ = ui::loadLayout("EquipmentUI_5.json");
    addChild(layout_);
    panel_ = child(layout_, PanelTag);
    if (!panel_)
        return false;
    // The handlers hold only a weak pointer: they neither keep a closed screen alive nor touch it
    // once it is gone.
    auto weak = weakSelf<EquipmentDevour>();
    ZUVOOnGrowthEvent(this, ZUVOEvent::refreshDevour, [weak](const json& payload) {
        // A payload without a list counts as an empty choice and resets the preview.
        const json& list = ZUVORecordField(payload, "equipmentTables");
        if (auto self = weak.lock())
            self->refresh(list.is_array() ? list : json::array());
    });
    onRelease(child(panel_, ExitTag), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    ZUVOGrowthHelpButton(child(panel_, HelpTag), kHelpIndex, "HID14");
    auto autoButton = child(panel_, AutoTag), devourButton = child(panel_, DevourTag);
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8048"), autoButton.get());
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8049"), devourButton.get());
    onRelease(autoButton, [weak] {
        ZUVOPlaySoundEffect("select.mp3");
        if (auto self = weak.lock())
            self->autoChoose();
    });
    onRelease(devourButton, [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->devour();
    });
    const int slot = ZUVORecordWhole<int>(target_, "etype", Whole::Floor);
    if (auto holder = child(panel_, IconTag)) {
        auto picture = EquipmentSprite::create(0, 1, slot, target_);
        picture->hideBottomName();
        picture->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(picture, 0, int64_t{1});
    }
    auto name = child(panel_, NameTag);
    setText(name, ZUVORecordText(target_, "ename"));
    setTextColour(name, 255, 255, 255);
    setText(child(panel_, SlotNameTag), ZUVOEquipmentName(slot));
    setText(child(panel_, CaptionTag), ZUVOGetLanguage("ID100440"));
    addLabel();
    drawSlots();
    return true;
}


float EquipmentDevour::barPercent() const
{
    auto bar = std::dynamic_pointer_cast<ui::LoadingBar>(child(panel_, BarTag));
    return bar ? bar->getPercent() : 0;
}

// Draws experience as text and bar. The text keeps the real sum while the bar stops at full: 150
// of 200 gives "150/200" and 75 percent, 250 of 200 gives "250/200" and 100. A span of zero or
// less also shows a full bar, which avoids dividing by it.
void EquipmentDevour::drawProgress(double shown, int64_t span)
{
    expText_ = wholeText(shown) + "/" + std::to_string(span);
    if (!expNum_) {
        expNum_ = ExpNum::create(expText_);
        // On the first call the number node takes over the layout label's parent, position and
        // depth, and the label is hidden; later calls only change the string.
        if (auto label = child(panel_, ExpLabelTag)) {
            expNum_->setPosition(label->getPosition());
            label->parent()->addChild(expNum_, label->getLocalZOrder());
            label->setVisible(false);
        } else {
            panel_->addChild(expNum_);
        }
    } else {
        expNum_->setString(expText_);
    }
    const double percent = span > 0 ? std::min(100.0, shown / static_cast<double>(span) * 100) : 100;
    if (auto bar = std::dynamic_pointer_cast<ui::LoadingBar>(child(panel_, BarTag)))
        bar->setPercent(static_cast<float>(std::max(0.0, percent)));
}

void EquipmentDevour::showCost(bool shown)
{
    for (int64_t tag : {int64_t{CostTag}, int64_t{CostBgTag}, int64_t{CostIconTag}})
        if (auto node = child(panel_, tag))
            node->setVisible(shown);
}

void EquipmentDevour::addLabel()
{
    const auto progress = ZUVOArtifactProgress(target_);
    drawProgress(progress.exp, progress.span);
    const int64_t level = ZUVORecordWhole(target_, "advlv", Whole::Floor);
    setText(child(panel_, LevelTag), std::to_string(level));
    setText(child(panel_, NextLevelTag), std::to_string(level + 1));
    auto box = child(panel_, PropertyBoxTag);
    const auto props = ZUVOArtifactProperties(target_);
    // Fills name, current value and next-level value at offsets 0, 1 and 3, so the row starting at
    // 5 writes tags 5, 6 and 8. Offset 2 is the arrow and needs no text.
    auto fillRow = [&](int first, int64_t id) {
        setText(child(box, first), EquipmentText::attributeName(id));
        setText(child(box, first + 1), EquipmentText::artifactValue(id, level));
        setText(child(box, first + 3), EquipmentText::artifactValue(id, level + 1));
    };
    fillRow(1, props.first);
    const bool second = props.second > 0;
    if (second)
        fillRow(5, props.second);
    // With a single attribute, tags 5 to 8 are hidden and tags 1 to 4 move to the single-row
    // height; with two, the first row stays where it is.
    for (int tag = 1; tag <= 8; ++tag) {
        auto node = child(box, tag);
        if (!node)
            continue;
        if (tag > 4)
            node->setVisible(second);
        else if (!second)
            node->setPositionY(kSingleRowY);
    }
    setText(child(panel_, CostTag), "0");
    showCost(false);
}

void EquipmentDevour::drawSlots()
{
    auto weak = weakSelf<EquipmentDevour>();
    const int slot = ZUVORecordWhole<int>(target_, "etype", Whole::Floor);
    for (int i = 0; i < kSlots; ++i) {
        auto button = child(panel_, FirstSlotTag + i);
        if (!button)
            continue;
        // Slots are redrawn on every change of choice, so the previous icon has to go first or the
        // new one would stack on it.
        button->removeAllChildren();
        const bool filled = static_cast<size_t>(i) < chosen_.size();
        // With two pieces chosen, slots 0 and 1 show them, and slots 2 to 5 show an icon built
        // from an empty record and the target's own slot type.
        auto icon = filled ? EquipmentSprite::create(0, 1, 0, chosen_[static_cast<size_t>(i)])
                           : EquipmentSprite::create(0, 1, slot, json::object());
        if (filled)
            icon->hideBottomName();
        icon->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        button->addChild(icon);
        onRelease(button, [weak] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            auto self = weak.lock();
            if (!self)
                return;
            // The list is read at the tap, not when the slot was drawn, so the pick list opens
            // with the current choice.
            ZUVOOpenPopup("showLayerWithTag",
                          {.kind = 11, .id = EquipmentCellType::Devour, .data = self->chosen_, .cell = self->sprite});
        });
    }
}

void EquipmentDevour::refresh(const json& chosen)
{
    chosen_ = chosen.is_array() ? chosen : json::array();
    drawSlots();
    const int64_t level = ZUVORecordWhole(target_, "advlv", Whole::Floor);
    setText(child(panel_, LevelTag), std::to_string(level));
    setText(child(panel_, NextLevelTag), std::to_string(level + 1));
    const auto progress = ZUVOArtifactProgress(target_);
    // Draws the target's own experience first, which is what stays on screen when the choice is
    // empty.
    drawProgress(progress.exp, progress.span);
    if (chosen_.empty()) {
        cost_ = 0;
        setText(child(panel_, CostTag), "0");
        showCost(false);
        return;
    }
    int64_t yield = 0;
    for (const auto& piece : chosen_)
        yield = ZUVOAddCounts(yield, ZUVOArtifactYield(piece));
    cost_ = ZUVODevourCost(target_, chosen_);
    setText(child(panel_, CostTag), ZUVOGetUserCoin(static_cast<double>(cost_)));
    showCost(true);
    // Adds the summed yield to the current experience without advancing the level: 80 plus a yield
    // of 70 against a span of 100 reads "150/100" with a full bar, and the level labels stay as
    // they are.
    drawProgress(progress.exp + static_cast<double>(yield), progress.span);
}

void EquipmentDevour::autoChoose()
{
    json candidates = ZUVOArtifact(ZUVORecordField(target_, "eid"));
    if (candidates.empty())
        return prompt(ZUVOGetLanguage("IDL7018"));
    // Keeps the first six candidates in the order received; of nine, indices 6 to 8 are dropped.
    // The result replaces any earlier choice.
    if (candidates.size() > kSlots)
        candidates.erase(candidates.begin() + kSlots, candidates.end());
    refresh(candidates);
}

void EquipmentDevour::devour()
{
    if (chosen_.empty())
        return prompt(ZUVOGetLanguage("ID100356"));
    // Joins the ids with commas and no trailing one, for example "11,12,13". The request carries
    // the target's id as a number and this list as one string.
    std::string eids;
    for (const auto& piece : chosen_) {
        if (!eids.empty())
            eids += ',';
        eids += ZUVORecordText(piece, "eid");
    }
    const json param = json::array({ZUVORecordWhole(target_, "eid", Whole::Floor), eids});
    ZUVOCall("upAdvp", param.dump()).send(this, [this](const ServerResponse& reply) {
        // The balance is read whole before the pieces change.
        const json record = ZUVOGrowthRecord(reply[2][2]);
        const json balance = serverWhole(reply[2][7].json(), Whole::Truncate, reply[2][7].path());
        devoured(record, balance);
    });
}

void EquipmentDevour::devoured(const json& record, const json& balance)
{
    if (sprite && !ZUVOCardFaceOpen())
        sprite->refresh(1, 1, record);
    target_ = record;
    ZUVOUpdateEquip(record);
    // Must run before the refresh below, which empties the chosen list that names the pieces to
    // delete.
    for (const auto& piece : chosen_)
        ZUVODeleteEquipment(ZUVORecordField(piece, "eid"));
    ZUVORefreshWearer(record);
    ZUVOClassify(ZUVO_Equipment);
    ZUVODispatchEvent(ZUVOEvent::tipEquipment);
    ZUVODispatchEvent(ZUVOEvent::tipGeneral);
    prompt(ZUVOGetLanguage("ID100355"));
    ZUVOsetUserCoin(balance);
    refresh(json::array());
    // refresh redraws level and experience but not the attribute rows, so their current and next
    // values are rewritten here from the new record.
    addLabel();
}
