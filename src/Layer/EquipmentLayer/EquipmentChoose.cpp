/*
 * Fills the list of pieces that can go into one equipment slot and, when a piece is already worn,
 * the panel describing it. create copies what it needs from the given icon, then init loads the
 * layout and starts the list. startList fetches the sorted candidates and schedules buildRows,
 * which turns them into cells over several frames and ends through stopRows. next_, building_ and
 * firstRun_ carry the progress between those frames. fillTop works only on its arguments, so it
 * needs no popup object.
 */
#include "Layer/EquipmentLayer/EquipmentChoose.h"

#include <algorithm>

#include "Layer/Shared/EquipmentCell.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/scene/Label.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/Reply.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

constexpr const char* kRowsKey = "EquipmentChoose.rows";
constexpr float kLine = 26;
constexpr int kChooseSlot = 2;
// The first row's wear button, where the guide lets the touch through.
constexpr engine::Rect kGuideWearButton{467, 784, 105, 110};

// Null is accepted, so callers hand in optional layout nodes unchecked. The shift is separate from
// the size: for a centred node, a dy of half dh keeps its lower edge in place.
void grow(const Ptr<engine::Node>& node, float dh, float dy)
{
    if (!node)
        return;
    const engine::Size box = node->getContentSize();
    node->setContentSize({box.width, box.height + dh});
    node->setPositionY(node->getPositionY() + dy);
}

} // namespace

Ptr<EquipmentChoose> EquipmentChoose::create(const Ptr<EquipmentSprite>& sprite, int cellType)
{
    auto popup = std::make_shared<EquipmentChoose>();
    popup->sprite = sprite;
    popup->cellType = cellType;
    if (sprite) {
        popup->equipmentType = sprite->equipmentType;
        if (cellType == EquipmentCellType::Change)
            popup->Equipment = sprite->Equipment;
    }
    // init reads sprite, cellType, equipmentType and Equipment, so all of them must be set before
    // it runs.
    popup->init();
    return popup;
}

EquipmentChoose::~EquipmentChoose() = default;

// buildRows leaves out the pieces for which this is true. Pieces of other slots always stay, and
// so does everything when there is no icon. A main weapon with ejob 2 is left out for an icon
// whose user is 1.
bool EquipmentChoose::isRight(const json& record, int /*cellType*/, const Ptr<EquipmentSprite>& icon)
{
    const int64_t slot = ZUVORecordWhole(record, "etype", Whole::Truncate);
    const bool weapon = slot == EquipmentType::mainWeaponType || slot == EquipmentType::secondaryWeaponType;
    return weapon && icon && ZUVORecordWhole(record, "ejob", Whole::Truncate) != icon->user;
}

void EquipmentChoose::init()
{
    layout_ = ui::loadLayout("EquipmentUI_9.json");
    addChild(layout_);
    list_ = std::dynamic_pointer_cast<ui::ListView>(child(layout_, 1004));
    if (auto confirm = child(layout_, 1005)) {
        setText(confirm, ZUVOGetLanguage("ID1001"));
        confirm->setVisible(false);
    }
    auto weak = weakSelf<EquipmentChoose>();
    onClose(child(layout_, 1002), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    // An empty slot has nothing to describe, so the list takes over the hidden panel's space; node
    // 1006 also rises by 190, half of its 380 growth.
    if (cellType == EquipmentCellType::WearOn) {
        if (auto top = child(layout_, 1003))
            top->setVisible(false);
        grow(list_, 380, 0);
        grow(child(layout_, 1006), 380, 190);
        startList();
    } else {
        startList();
        fillTopPanel();
    }
    auto& guide = ZUVOService<GuideService>();
    if (guide.checkIsOpenMainGuide(9)) {
        guide.setTouchRect(kGuideWearButton);
        guide.moveNextStep();
    }
}

void EquipmentChoose::startList()
{
    // In the WearOn mode a missing icon counts as the role's; in the Change mode the worn piece
    // decides, with euser 1 meaning the role.
    const bool role = cellType == EquipmentCellType::WearOn ? (!sprite || sprite->partnerid == 0)
                                                            : ZUVORecordWhole(Equipment, "euser", Whole::Truncate) == 1;
    if (role)
        pieces_ = ZUVOSortEquipmentByType(equipmentType);
    else
        pieces_ = ZUVOSortGeneralEquipmentByType(
            equipmentType, cellType == EquipmentCellType::WearOn
                               ? (sprite ? sprite->user : 0)
                               : ZUVORecordWhole<int>(Equipment, "ejob", Whole::Truncate));
    next_ = 0;
    firstRun_ = true;
    // Nothing is scheduled for an empty result. Only the WearOn mode says so in words; in the
    // Change mode the worn piece is still shown above the empty list.
    if (pieces_.empty()) {
        if (cellType == EquipmentCellType::WearOn) {
            auto text = engine::Label::createWithTTF(ZUVOGetLanguage("ID3261") + ZUVOEquipmentName(equipmentType),
                                                     ZUVOLanguage::SimpleChineseTTF, 36);
            text->setColor(ZUVO_FontColoer);
            text->setAnchorPoint({0.5f, 0.5f});
            const engine::Size win = engine::Director::instance().winSize();
            text->setPosition(320, win.height / 2);
            addChild(text, 5, std::string("emptyText"));
        }
        return;
    }
    building_ = true;
    schedule([this](float dt) { buildRows(dt); }, kRowsKey);
}

// Called by the scheduler until next_ reaches the end. next_ counts pieces looked at, not rows
// added, so skipped pieces use up a frame's share too. Five pieces take three calls, with next_
// going 3, 4, 5.
void EquipmentChoose::buildRows(float)
{
    if (!building_)
        return;
    const size_t count = firstRun_ ? 3 : 1;
    firstRun_ = false;
    bool scrolled = false;
    for (size_t n = 0; n < count && next_ < pieces_.size(); ++n) {
        const json& entry = pieces_[next_++];
        if (!isRight(entry, cellType, sprite) && list_) {
            auto row = EquipmentCell::create(static_cast<float>(ZUVOCellHeight(entry) - 10), cellType, entry, sprite);
            list_->pushBackCustomItem(row);
        }
        // True only in the call that passes the third piece, so the list returns to the top once
        // and later rows do not disturb the scrolling. With one or two pieces it never jumps.
        scrolled = scrolled || next_ == 3;
    }
    if (list_) {
        list_->refreshView();
        if (scrolled)
            list_->jumpToTop();
    }
    if (next_ >= pieces_.size())
        stopRows();
}

// Reached both after the last piece and from onExit, so it may run twice. The scheduled lambda
// holds a bare this, which makes unscheduling on exit necessary.
void EquipmentChoose::stopRows()
{
    building_ = false;
    unschedule(kRowsKey);
}

void EquipmentChoose::onExit()
{
    stopRows();
    engine::Layer::onExit();
}

void EquipmentChoose::fillTopPanel()
{
    if (!Equipment.is_object())
        return;
    std::vector<std::string> lines;
    if (equipmentType == EquipmentType::secondaryWeaponType) {
        static const char* byJob[] = {"ID10019", "ID10022", "ID10029"};
        // Only jobs 1 to 3 have a word: job 2 picks index 1, ID10022, and any other job leaves
        // just the number.
        const int64_t job = ZUVORecordWhole(Equipment, "ejob", Whole::Truncate);
        const std::string word = job >= 1 && job <= 3 ? ZUVOGetLanguage(byJob[job - 1]) : "";
        lines.push_back(word + " +" + EquipmentText::number(ZUVOGetEquipStrength(Equipment).first));
    } else {
        lines.push_back(EquipmentText::mainLine(Equipment));
    }
    for (auto& l : EquipmentText::secondaryLines(Equipment))
        lines.push_back(l);
    for (auto& l : EquipmentText::artifactLines(Equipment))
        lines.push_back(l);
    fillTop(layout_, list_, Equipment, equipmentType, std::move(lines));
}

// Meant for one run per layout: the icon is added and the nodes are resized relative to their
// present state, so a second call would stack icons and shrink the panel again.
void EquipmentChoose::fillTop(const Ptr<ui::Widget>& layout, const Ptr<ui::ListView>& list, const json& piece,
                              int slot, std::vector<std::string> lines)
{
    auto top = child(layout, 1003);
    if (!top || !piece.is_object())
        return;
    if (auto holder = child(top, 1)) {
        auto icon = EquipmentSprite::create(0, 1, slot, piece);
        icon->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(icon, 0, int64_t{1});
    }
    auto name = child(child(top, 2), 1);
    setText(name, piece.contains("ename") ? serverText(piece["ename"], "ename") : "");
    const engine::Color3B colour = ZUVOGetEquipmentNameColor(ZUVORecordWhole<int>(piece, "star", Whole::Truncate));
    setTextColour(name, colour.r, colour.g, colour.b);
    setText(top->getChildByTag(3), ZUVOEquipmentName(slot));
    setText(top->getChildByTag(4), ZUVOGetLanguage("ID100203") + " " + std::to_string(ZUVOGetScore(piece)));
    if (lines.size() > 8)
        lines.resize(8);

    auto panel = child(top, 5);
    if (!panel)
        return;
    const int n = static_cast<int>(lines.size());
    for (int tag = 1; tag <= 8; ++tag) {
        auto node = panel->getChildByTag(tag);
        if (!node)
            continue;
        node->setVisible(tag <= n);
        if (tag <= n)
            setText(node, lines[static_cast<size_t>(tag - 1)]);
    }
    if (n > 7)
        return;
    // Each unused line frees 26 units, at most 140 in all: three lines give 26 * 5 = 130, two
    // would give 156 and are held to 140. The panel loses this height and the list gains it.
    const float s = std::min(140.f, kLine * static_cast<float>(8 - n));
    grow(panel, -s, s / 2);
    grow(list, s, 0);
    grow(child(layout, 1006), s, s / 2);
    // Children are placed from the panel's lower edge, so once the panel is shorter they must come
    // down by the full s to keep their distance from its top.
    for (int tag = 1; tag <= n; ++tag)
        if (auto node = panel->getChildByTag(tag))
            node->setPositionY(node->getPositionY() - s);
    auto down = [&](int tag) {
        if (auto node = panel->getChildByTag(tag))
            node->setPositionY(node->getPositionY() - s);
    };
    down(13);
    if (auto node = panel->getChildByTag(9)) {
        if (n > 5)
            down(9);
        else
            node->setVisible(false);
    }
    if (auto node = panel->getChildByTag(10)) {
        if (n == 1)
            node->setVisible(false);
        else
            down(10);
    }
    down(11);
    grow(panel->getChildByTag(12), -s, -s / 2);
}
