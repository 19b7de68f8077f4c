/*
 * Edits which generals garrison one barrack, moving records between a chosen list and a free list.
 * Both lists are shown through the same grid of reused slots: showLine() repaints it for the
 * current view and top row, and the actions change the lists or the view and then call it. List
 * positions and the chosen index are 1-based and absolute, while cells count from 1 within the
 * visible rows, so code converts between them with the number of entries above the window. Edits
 * stay local until setPartnerInfo() sends them, and the shared record is updated in the reply.
 */
#include "Layer/PlunderLayer/PlunderChooseLayer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "Layer/Shared/CampRecord.h"
#include "Layer/Shared/PanelParts.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/CampService.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;

namespace {

constexpr int kSpecialGuide = 1006;

std::string idOf(const json& general) { return ZUVORecordText(general, "partnerid"); }

// Read from the first block of the array; a general without blocks counts as 0, so it sorts last
// within its rarity.
double power(const json& general)
{
    const json& block = ZUVORecordField(general, "ppppp");
    return block.is_array() && !block.empty() ? ZUVORecordNumber(block[0], "zhanli") : 0;
}

std::string powerText(const json& general) { return ZUVOGetStringByNumber(std::floor(power(general))); }

// Empty pieces are dropped: "12,,7" gives 12 and 7, and an empty text gives no ids. After a
// trailing comma, start equals the size, which substr still accepts.
std::vector<std::string> splitIds(const std::string& text)
{
    std::vector<std::string> ids;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string id = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!id.empty())
            ids.push_back(id);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return ids;
}

// The key is spelled "parnter" here and in the reply of setPartnerInfo(); the two must match or a
// saved garrison would not be read back.
std::string storedList(int barrack) { return ZUVORecordText(camp::record(), camp::field("building", barrack, "parnter").c_str()); }

// Keyed by id text, so walking it gives text order, with "10" before "9". Records without an id
// are left out, and of two with the same id the first stays.
std::map<std::string, json> rosterById()
{
    std::map<std::string, json> roster;
    if (ZUVO_Generals.is_array())
        for (const auto& g : ZUVO_Generals)
            if (const std::string id = idOf(g); !id.empty())
                roster.emplace(id, g);
    return roster;
}

std::set<std::string> stageIds()
{
    std::set<std::string> ids;
    if (ZUVO_CardArray.is_array())
        for (const auto& g : ZUVO_CardArray)
            ids.insert(idOf(g));
    return ids;
}

// Measures against the area of a, so the order of arguments matters. For an 86 by 120 box, an
// overlap of 86 by 60 is 5160 of 10320 and just counts. Clamping at 0 keeps two negative extents
// from multiplying into a positive area.
bool overlapsHalf(const engine::Rect& a, const engine::Rect& b)
{
    const float w = std::max(0.f, std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()));
    const float h = std::max(0.f, std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()));
    return w * h >= a.size.width * a.size.height / 2;
}

// Does nothing unless the special guide is open and stands at this very step, so callers can name
// several possible steps in a row. A given rectangle takes precedence over the target node.
void guide(int subStep, engine::Node* target, std::optional<engine::Rect> rect = std::nullopt)
{
    auto& g = ZUVOService<GuideService>();
    if (!g.isSpecialOpen(kSpecialGuide) || g.subGuide() != subStep)
        return;
    if (rect)
        g.setTouchRect(*rect);
    else
        g.setTouchTarget(target);
    g.moveNextStep();
}

} // namespace

Ptr<PlunderChooseLayer> PlunderChooseLayer::create(int barrack)
{
    auto layer = std::make_shared<PlunderChooseLayer>();
    layer->setContentSize({640, 1136});
    layer->setName("PlunderChooseLayer");
    layer->build(barrack);
    return layer;
}

void PlunderChooseLayer::build(int barrack)
{
    _index = barrack;
    // The ceiling of 100 matters later: at that size showLine() no longer draws a locked place
    // after the last open one.
    _maxUseNum = static_cast<int>(std::clamp<int64_t>(camp::capacity(barrack, camp::barrackLevel(barrack)), 0, 100));
    layout_ = ui::loadLayout("PlunderChooseLayer.json");
    addChild(layout_);
    panel_ = camp::childAt<ui::Widget>(layout_, 1);
    grid_ = camp::childAt<ui::Widget>(panel_, kGridTag);
    const engine::Size g = grid_->getContentSize();
    for (int i = 1; i <= kCells; ++i) {
        const int column = (i - 1) % kColumns;
        const int row = (i - 1) / kColumns;
        auto cell = engine::LayerColor::create({192, 152, 103, 255}, g.width / kColumns, g.height / 3);
        // Cells are numbered from the top left, but y grows upwards, so row 0 sits at two thirds
        // of the grid's height and row 2 at 0.
        cell->setPosition({column * g.width / kColumns, g.height - (row + 1) * g.height / 3});
        grid_->addChild(cell, 0, kCellBackgroundTag + i);
        auto label = ui::Text::create("", "STXINWEI.TTF", 24);
        label->setTextColor({79, 49, 9, 255});
        label->setPosition({g.width / kColumns / 2, (g.height / 3 - 80) / 2});
        cell->addChild(label);
        backgrounds_[i] = cell;
        powers_[i] = label;
    }
    // The stored order is kept, since it is the order shown and sent back. Stored ids that the
    // roster no longer has are dropped.
    auto roster = rosterById();
    for (const auto& id : splitIds(storedList(barrack)))
        if (auto it = roster.find(id); it != roster.end())
            _usePartners.push_back(it->second);
    // A general is free when it is neither on stage nor stored in a barrack, this one included,
    // because its own generals are already in the chosen list.
    std::set<std::string> busy = stageIds();
    for (int b = 1; b <= camp::kBarracks; ++b)
        for (const auto& id : splitIds(storedList(b)))
            busy.insert(id);
    for (const auto& [id, general] : roster)
        if (!busy.count(id))
            _restPartners.push_back(general);
    wireButtons();
    auto& events = engine::Director::instance().eventDispatcher();
    auto weak = weakSelf<PlunderChooseLayer>();
    events.addCustomListener(
        ZUVOEvent::refreshWujiangListView,
        [weak](engine::EventCustom&) {
            if (auto self = weak.lock())
                self->refresh();
        },
        this);
    events.addCustomListener(
        ZUVOEvent::PlunderChooseLayerChangeLayer,
        [weak](engine::EventCustom&) {
            if (auto self = weak.lock())
                self->setPartnerInfo(true);
        },
        this);
    // This also paints the grid for the first time and so creates the slots, which is why the
    // guide can point at slot(1) only after it.
    setShowType(GarrisonView);
    auto& guideService = ZUVOService<GuideService>();
    if (guideService.isSpecialOpen(kSpecialGuide)) {
        if (guideService.subGuide() == 7) {
            guideService.setTouchTarget(slot(1).get());
            guideService.moveNextStep();
        } else {
            guideService.closeSpecial(kSpecialGuide);
        }
    }
}

Ptr<PlunderChoosePartner> PlunderChooseLayer::slot(int cell) const
{
    return cell >= 1 && cell <= kCells ? slots_[cell] : nullptr;
}
Ptr<engine::Node> PlunderChooseLayer::cellBackground(int cell) const
{
    return cell >= 1 && cell <= kCells ? backgrounds_[cell] : nullptr;
}
Ptr<engine::Node> PlunderChooseLayer::button(int tag) const { return camp::childAt<ui::Widget>(panel_, tag); }
Ptr<engine::Node> PlunderChooseLayer::generalPanel() const { return camp::childAt<ui::Widget>(panel_, kGeneralPanelTag); }

void PlunderChooseLayer::wireButtons()
{
    auto weak = weakSelf<PlunderChooseLayer>();
    // The handlers hold the layer weakly, because the layer owns these nodes through its tree and
    // a strong pointer would keep both alive.
    auto wire = [&](const Ptr<engine::Node>& node, std::function<void(PlunderChooseLayer&)> action, bool sound) {
        const bool isButton = std::dynamic_pointer_cast<ui::Button>(node) != nullptr;
        zuvo_ui::onRelease(node, [weak, action = std::move(action)] {
            if (auto self = weak.lock())
                action(*self);
        }, {.feedback = isButton, .sound = sound ? ZUVO_Sound::faceclose : 0});
    };
    wire(button(Button1), [](PlunderChooseLayer& self) {
        if (self._showType == FreeView)
            self.setShowType(GarrisonView);
        else
            self.removeChosen();
    }, true);
    wire(button(Button2), [](PlunderChooseLayer& self) {
        if (self._showType == GarrisonView)
            self.setShowType(FreeView);
    }, true);
    wire(button(NextTag), [](PlunderChooseLayer& self) {
        // The garrison counts one extra place for the locked one. The grid shows three rows, so
        // the top row may go no further than the row count minus 2: with 5 rows it stops at 3,
        // showing 3, 4 and 5, and with 3 rows or fewer it does not move.
        const int total = self._showType == FreeView ? static_cast<int>(self._restPartners.size()) : self._maxUseNum + 1;
        if (self._showLineIndex < (total + kColumns - 1) / kColumns - 2)
            self.showLine(self._showLineIndex + 1);
    }, true);
    wire(button(PreviousTag), [](PlunderChooseLayer& self) {
        if (self._showLineIndex > 1)
            self.showLine(self._showLineIndex - 1);
    }, true);
    // Closing is a save: the layer stays until the reply arrives and is removed there.
    wire(button(CloseTag), [](PlunderChooseLayer& self) { self.setPartnerInfo(false); }, true);
    wire(camp::childAt<ui::Widget>(generalPanel(), 7), [](PlunderChooseLayer& self) {
        if (self.chosenHoldsGeneral())
            ZUVOOpenPopup("Cardface", {.kind = 2, .id = idOf(self._usePartners[self._useChooseIndex - 1])});
    }, false);
}

// The chosen index may also be 0 or point at an empty place past the end of the list, so code that
// reads a general through it has to pass this test first.
bool PlunderChooseLayer::chosenHoldsGeneral() const
{
    return _useChooseIndex >= 1 && _useChooseIndex <= static_cast<int>(_usePartners.size());
}

// Higher rarity first, then higher power; equal generals keep their earlier order. Power is
// compared unrounded, so two that show the same number may still be ranked.
void PlunderChooseLayer::sortFree()
{
    std::stable_sort(_restPartners.begin(), _restPartners.end(), [](const json& a, const json& b) {
        const auto ra = ZUVORecordWhole<int64_t>(a, "rare", Whole::Floor);
        const auto rb = ZUVORecordWhole<int64_t>(b, "rare", Whole::Floor);
        return ra != rb ? ra > rb : power(a) > power(b);
    });
}

// Asking for the current view returns without repainting. A real change goes back to the first
// row, so a caller that needs the old row offset has to read it beforehand.
void PlunderChooseLayer::setShowType(int v)
{
    if (_showType == v)
        return;
    _showType = v;
    const bool garrison = v == GarrisonView;
    generalPanel()->setVisible(garrison);
    camp::childAt<ui::Widget>(panel_, kHeaderTag)->setVisible(!garrison);
    auto b1 = std::dynamic_pointer_cast<ui::Button>(button(Button1));
    auto b2 = std::dynamic_pointer_cast<ui::Button>(button(Button2));
    if (b1)
        b1->setTitleText(garrison ? "下阵" : "返回");
    if (b2)
        b2->setTitleText(garrison ? "更换" : "排序");
    button(Button2)->setVisible(garrison);
    if (!garrison)
        sortFree();
    showLine(1);
}

// A slot is taken as 86 by 120 and centred in its share of the grid, then raised by 20. In a grid
// 600 high gapY is 80, a row is 200, and the first row's slots sit at 600 - 100 + 20 = 520.
engine::Vec2 PlunderChooseLayer::slotPosition(int cell) const
{
    const engine::Size g = grid_->getContentSize();
    const float gapX = (g.width - kColumns * 86) / kColumns;
    const float gapY = (g.height - 360) / 3;
    const int column = (cell - 1) % kColumns + 1;
    const int row = (cell - 1) / kColumns;
    return {(gapX + 86) * (column - 0.5f), g.height - (gapY + 120) * (row + 0.5f) + 20};
}

// Looks the slot up by identity because reorder() moves slots between cells; 0 means it is not in
// the grid.
int PlunderChooseLayer::cellOf(const PlunderChoosePartner* s) const
{
    for (int i = 1; i <= kCells; ++i)
        if (slots_[i].get() == s)
            return i;
    return 0;
}

// Here first is the number of entries above the window, so cell i shows entry first + i. The rows
// are repainted in place, and calling it again with the same row picks up changes in the lists.
void PlunderChooseLayer::showLine(int row)
{
    _showLineIndex = row;
    const int first = kColumns * (row - 1);
    const bool garrison = _showType == GarrisonView;
    auto& list = shown();
    auto weak = weakSelf<PlunderChooseLayer>();
    for (int i = 1; i <= kCells; ++i) {
        const int k = first + i;
        const bool exists = k <= static_cast<int>(list.size());
        auto background = backgrounds_[i];
        // The stripes follow the entry number, not the cell, so an entry keeps its shade when the
        // rows scroll.
        background->setOpacity(k % 2 == 1 ? 255 : 0);
        auto label = std::static_pointer_cast<ui::Text>(powers_[i]);
        label->setVisible(exists);
        if (exists)
            label->setString(powerText(list[k - 1]));
        // Kind 1 is a garrisoned general, 2 a free one, 3 an open place and 4 a locked one. With a
        // capacity of 5 and two generals, entries 1 and 2 are kind 1, 3 to 5 are kind 3, 6 is kind
        // 4, and from 7 on the slots are hidden below.
        const int kind = exists ? (garrison ? 1 : 2) : (k <= _maxUseNum ? 3 : 4);
        const json general = exists ? list[k - 1] : json();
        // Slots are made on the first pass and refilled afterwards, so a slot's kind can change
        // while a touch on it is still being handled.
        if (!slots_[i]) {
            auto s = PlunderChoosePartner::create(kind, general, _index);
            s->setTouchEnabled(true);
            s->setPosition(slotPosition(i));
            s->addTouchEventListener([weak](ui::Widget* sender, ui::TouchEventType t) {
                if (auto self = weak.lock())
                    self->onSlotTouch(static_cast<PlunderChoosePartner*>(sender), static_cast<int>(t));
            });
            grid_->addChild(s, 1, i);
            slots_[i] = s;
        } else {
            slots_[i]->updateInfo(kind, general, _index);
        }
        bool hidden = false;
        if (!garrison)
            hidden = !exists;
        else
            hidden = k > _maxUseNum + 1 || (k == _maxUseNum + 1 && _maxUseNum == 100);
        slots_[i]->setVisible(!hidden);
        if (hidden)
            background->setOpacity(0);
    }
    if (!garrison)
        return;
    // A choice above the window moves to its first general. If four entries are scrolled away,
    // choice 2 becomes 5, provided there are five generals. This also picks the first general when
    // nothing was chosen yet.
    if (_useChooseIndex <= first && first + 1 <= static_cast<int>(_usePartners.size()))
        _useChooseIndex = first + 1;
    const int cell = _useChooseIndex - first;
    if (cell >= 1 && cell <= kCells && chosenHoldsGeneral())
        slots_[cell]->selected();
    updateGeneralPanel();
}

void PlunderChooseLayer::updateGeneralPanel()
{
    auto panel = generalPanel();
    auto quality = camp::childAt<ui::ImageView>(panel, 1);
    auto name = camp::childAt<ui::Text>(panel, 2);
    auto level = camp::childAt<ui::Text>(panel, 4);
    auto strength = camp::childAt<ui::Text>(panel, 6);
    // The titles and the detail button stand only beside a general.
    const bool holds = chosenHoldsGeneral();
    for (int tag : {3, 5, 7})
        if (auto part = camp::childAt<ui::Widget>(panel, tag))
            part->setVisible(holds);
    if (!holds) {
        quality->setVisible(false);
        name->setString("");
        level->setString("");
        strength->setString("");
        return;
    }
    const json& general = _usePartners[_useChooseIndex - 1];
    const auto q = ZUVORecordWhole<int64_t>(general, "quality", Whole::Floor);
    // Textures are named for qualities 1 to 4; the image is hidden for other values.
    quality->setVisible(q >= 1 && q <= 4);
    if (q >= 1 && q <= 4)
        quality->loadTexture("text_quality" + std::to_string(q) + ".png");
    name->setString(ZUVORecordText(general, "name"));
    level->setString(ZUVORecordText(general, "plv"));
    strength->setString(powerText(general));
}

// A press on a garrisoned general selects it at once and arms a drag; presses on other kinds act
// on release. Event types besides Began and Moved, a cancelled touch included, go to onRelease(),
// so a dragged slot is put back in its cell.
void PlunderChooseLayer::onSlotTouch(PlunderChoosePartner* s, int type)
{
    const auto t = static_cast<ui::TouchEventType>(type);
    const int cell = cellOf(s);
    const int first = kColumns * (_showLineIndex - 1);
    if (t == ui::TouchEventType::Began) {
        _downAt = s->getTouchBeganPosition();
        _isMoving = false;
        _pressed = false;
        if (s->kind() != 1 || _showType != GarrisonView)
            return;
        _pressed = true;
        // The old slot is deselected before the index changes, as the index is the one way to find
        // it. It may have scrolled out of the window, hence the range test.
        const int before = _useChooseIndex - first;
        if (before >= 1 && before <= kCells && chosenHoldsGeneral())
            slots_[before]->unSelected();
        _useChooseIndex = first + cell;
        s->selected();
        updateGeneralPanel();
        return;
    }
    if (t == ui::TouchEventType::Moved) {
        if (!_pressed || s->kind() != 1 || _showType != GarrisonView)
            return;
        const engine::Vec2 at = s->getTouchMovePosition();
        // The move that passes 10 in x or y only starts the drag; the slot follows from the next
        // move on, so a slightly shaky tap shifts nothing.
        if (!_isMoving) {
            _isMoving = std::abs(at.x - _downAt.x) >= 10 || std::abs(at.y - _downAt.y) >= 10;
            return;
        }
        const int d = _useChooseIndex - first;
        if (!chosenHoldsGeneral() || d < 1 || d > kCells)
            return;
        // The slot is found through the chosen index, which reorder() keeps up to date. Order 2
        // lifts it above its neighbours at 1.
        auto dragged = slots_[d];
        dragged->setLocalZOrder(2);
        dragged->setPosition(grid_->convertToNodeSpace(at));
        reorder(dragged.get());
        return;
    }
    onRelease(s);
}

// Puts the dragged general into the first cell it covers by half and shifts those between by one.
// Dragging 4 onto 2 sends 3 to 4 and 2 to 3; dragging 2 onto 4 sends 3 to 2 and 4 to 3. Empty and
// locked places are no targets, so the list stays without gaps.
void PlunderChooseLayer::reorder(PlunderChoosePartner* dragged)
{
    const int first = kColumns * (_showLineIndex - 1);
    const int d = _useChooseIndex - first;
    const engine::Rect box = dragged->boundingBox();
    int target = 0;
    for (int t = 1; t <= kCells && !target; ++t)
        if (t != d && slots_[t]->isVisible() && slots_[t]->kind() == 1 && overlapsHalf(box, slots_[t]->boundingBox()))
            target = t;
    if (!target)
        return;
    // Slot and record are both copied out first, since the shifting overwrites their old places.
    auto moving = slots_[d];
    json general = _usePartners[first + d - 1];
    auto label = [&](int c) {
        std::static_pointer_cast<ui::Text>(powers_[c])->setString(powerText(_usePartners[first + c - 1]));
    };
    if (target < d) {
        for (int c = d - 1; c >= target; --c) {
            slots_[c + 1] = slots_[c];
            slots_[c + 1]->setPosition(slotPosition(c + 1));
            slots_[c + 1]->setTag(c + 1);
            _usePartners[first + c] = _usePartners[first + c - 1];
            label(c + 1);
        }
    } else {
        for (int c = d; c <= target - 1; ++c) {
            slots_[c] = slots_[c + 1];
            slots_[c]->setPosition(slotPosition(c));
            slots_[c]->setTag(c);
            _usePartners[first + c - 1] = _usePartners[first + c];
            label(c);
        }
    }
    _usePartners[first + target - 1] = general;
    // The moved slot gets its cell and tag but no position, because it is still under the finger;
    // onRelease() snaps it into place.
    slots_[target] = moving;
    moving->setTag(target);
    _useChooseIndex = first + target;
    label(target);
}

void PlunderChooseLayer::onRelease(PlunderChoosePartner* s)
{
    // Cell and offset are read before setShowType() resets the top row, so they still describe
    // what was touched.
    const int cell = cellOf(s);
    const int first = kColumns * (_showLineIndex - 1);
    const bool wasPressed = _pressed;
    _pressed = false;
    if (s->kind() == 3 && _showType == GarrisonView) {
        _useChooseIndex = first + cell;
        setShowType(FreeView);
        guide(8, slot(1).get());
        guide(12, slot(1).get());
        // The return matters: the view change may have turned this same slot into kind 2, and the
        // next test would then pick a general from the same release.
        return;
    }
    if (s->kind() == 2 && _showType == FreeView) {
        const int j = first + cell;
        if (j < 1 || j > static_cast<int>(_restPartners.size()))
            return;
        bool appended = false;
        // With a general chosen the two trade places and both lists keep their length. Otherwise
        // the free one is appended if there is room; in a full garrison nothing moves and the view
        // just switches back.
        if (chosenHoldsGeneral()) {
            std::swap(_usePartners[_useChooseIndex - 1], _restPartners[j - 1]);
        } else if (static_cast<int>(_usePartners.size()) < _maxUseNum) {
            _usePartners.push_back(_restPartners[j - 1]);
            _restPartners.erase(_restPartners.begin() + (j - 1));
            appended = true;
        }
        setShowType(GarrisonView);
        if (appended) {
            guide(9, slot(2).get());
            guide(13, nullptr, engine::Rect{20, 500, 160, 80});
        }
        return;
    }
    if (s->kind() == 1 && _showType == GarrisonView && wasPressed) {
        _isMoving = false;
        const int c = _useChooseIndex - first;
        if (c >= 1 && c <= kCells) {
            slots_[c]->setLocalZOrder(1);
            slots_[c]->setPosition(slotPosition(c));
        }
        guide(17, button(CloseTag).get());
    }
}

// After the erase the next general slides under the same index. If the last one was removed the
// index steps back: of three generals, removing the third leaves 2 chosen, and removing a sole
// general leaves 0.
void PlunderChooseLayer::removeChosen()
{
    if (chosenHoldsGeneral()) {
        _restPartners.push_back(_usePartners[_useChooseIndex - 1]);
        _usePartners.erase(_usePartners.begin() + (_useChooseIndex - 1));
        if (!chosenHoldsGeneral() && _useChooseIndex > 0)
            --_useChooseIndex;
    }
    showLine(1);
}

// Renews the records from the roster but keeps the unsaved edits. This barrack's stored list is
// skipped, because a general taken out here and not yet saved has to show up as free.
void PlunderChooseLayer::refresh()
{
    auto roster = rosterById();
    std::vector<json> garrison;
    std::set<std::string> busy = stageIds();
    for (const auto& g : _usePartners)
        if (auto it = roster.find(idOf(g)); it != roster.end()) {
            garrison.push_back(it->second);
            busy.insert(it->first);
        }
    _usePartners = std::move(garrison);
    for (int b = 1; b <= camp::kBarracks; ++b)
        if (b != _index)
            for (const auto& id : splitIds(storedList(b)))
                busy.insert(id);
    _restPartners.clear();
    for (const auto& [id, general] : roster)
        if (!busy.count(id))
            _restPartners.push_back(general);
    if (_showType == FreeView)
        sortFree();
    showLine(_showLineIndex);
}

// Sends the ids joined by commas in list order, such as "12,7", or an empty text for an empty
// garrison. With keepOpen the editor stays after the reply.
void PlunderChooseLayer::setPartnerInfo(bool keepOpen)
{
    std::string ids;
    for (const auto& g : _usePartners)
        ids += (ids.empty() ? "" : ",") + idOf(g);
    const int barrack = _index;
    auto weak = weakSelf<PlunderChooseLayer>();
    // Sent without owner: a late reply still stores the garrison, and only
    // touches the editor while it stands.
    ZUVOCall("partnergrain", json::array({barrack, ids}).dump()).send([weak, barrack, ids, keepOpen](const ServerResponse&) {
        // The shared record changes here and not at sending, so until the reply other readers see
        // the old garrison. It is made an object first if it is not one, so that the key can be
        // set.
        json& record = User::getInstance().tuntianData;
        if (!record.is_object())
            record = json::object();
        record[camp::field("building", barrack, "parnter")] = ids;
        auto& g = ZUVOService<GuideService>();
        if (g.isSpecialOpen(kSpecialGuide) && g.isGuideLayerShown()) {
            g.setTouchTarget(ZUVOService<CampService>().getBtn(2).get());
            g.moveNextStep();
        }
        // Stage generals without a readable whole id are skipped; if none is left, the general
        // refresh runs instead of the one by ids.
        std::vector<int64_t> stage;
        if (ZUVO_CardArray.is_array())
            for (const auto& general : ZUVO_CardArray)
                if (auto id = tryRecordWhole<int64_t>(general, "partnerid", Whole::Floor))
                    stage.push_back(*id);
        if (stage.empty())
            ZUVORefreshWujiang();
        else
            ZUVORefreshMoreGeneralsByNet(stage);
        if (auto self = weak.lock(); self && !keepOpen)
            self->removeFromParent();
    });
}
