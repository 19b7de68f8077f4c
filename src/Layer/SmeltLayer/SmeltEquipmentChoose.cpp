/*
 * Turns the list of smeltable pieces into tickable rows and sends the ticked ones back as one
 * event. init fixes chooseEquipments, then the scheduled buildRows appends one list item and one
 * entry in marks_ per piece, so a row number means the same piece in all three. Taps reach tick,
 * which changes marks and chooseCount together and leaves the drawing to setMark. confirm reads
 * marks_, dispatches refreshSmelt and removes the popup.
 */
#include "engine/base/Guard.h"
#include "Layer/SmeltLayer/SmeltEquipmentChoose.h"

#include "Layer/Shared/EquipmentCell.h"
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
#include "engine/scene/Label.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {
constexpr const char* kRowsKey = "SmeltEquipmentChoose.rows";

// The chooser has no top panel: its list and backdrop take the popup's
// height down to the confirm button (the layout is the choose list's too).
void reach(const Ptr<engine::Node>& node, float y, float height)
{
    // A widget absent from the layout is skipped. A height of 0 keeps the node's own height, which
    // is how the confirm button is moved without being resized.
    if (!node)
        return;
    node->setPositionY(y);
    if (height > 0)
        node->setContentSize({node->getContentSize().width, height});
}
} // namespace

Ptr<SmeltEquipmentChoose> SmeltEquipmentChoose::create(int cellType, int, const json& haveEquipments)
{
    auto popup = std::make_shared<SmeltEquipmentChoose>();
    popup->cellType_ = cellType;
    popup->init(haveEquipments);
    return popup;
}

void SmeltEquipmentChoose::init(const json& haveEquipments)
{
    layout_ = ui::loadLayout("EquipmentUI_9.json");
    addChild(layout_);
    setText(child(child(layout_, 10128), 14191), ZUVOGetLanguage("ID8025"));
    if (auto top = child(layout_, 1003))
        top->setVisible(false);
    list_ = std::dynamic_pointer_cast<ui::ListView>(child(layout_, 1004));
    reach(list_, 222, 700);
    reach(child(layout_, 1006), 572, 716);
    reach(child(layout_, 1005), 185, 0);
    auto weak = weakSelf<SmeltEquipmentChoose>();
    onClose(child(layout_, 1002), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    if (auto ok = child(layout_, 1005)) {
        ok->setVisible(true);
        setText(ok, ZUVOGetLanguage("ID1001"));
        onRelease(ok, [weak] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                self->confirm();
        });
    }
    // Entries that are not records are dropped here, so ZUVOSmelt gets plain records, and have_
    // keeps the eid of each one for buildRows to recognise the pieces that start out ticked.
    json present = json::array();
    if (haveEquipments.is_array())
        for (const auto& p : haveEquipments)
            if (p.is_object()) {
                present.push_back(p);
                have_.push_back(ZUVORecordNumber(p, "eid"));
            }
    chooseEquipments = ZUVOSmelt(&present);
    if (list_)
        list_->addEventListener([weak](ui::ListView* list, ui::ListViewEventType type) {
            if (type != ui::ListViewEventType::OnSelectedItemEnd)
                return;
            if (auto self = weak.lock(); self && list->getCurSelectedIndex() >= 0)
                self->tick(static_cast<size_t>(list->getCurSelectedIndex()));
        });
    // With nothing to smelt, the row building is never scheduled and building_ stays false. The
    // confirm button still works then and sends an empty list.
    if (chooseEquipments.empty()) {
        auto text = engine::Label::createWithTTF(ZUVOGetLanguage("ID3239"), ZUVOLanguage::SimpleChineseTTF, 36);
        text->setColor(ZUVO_FontColoer);
        text->setAnchorPoint({0.5f, 0.5f});
        text->setPosition(320, engine::Director::instance().winSize().height / 2);
        addChild(text, 5, std::string("emptyText"));
        return;
    }
    building_ = true;
    // The key must be the one stopRows passes to unschedule, or the building would go on after the
    // last row.
    schedule([this](float dt) { buildRows(dt); }, kRowsKey);
}

void SmeltEquipmentChoose::buildRows(float)
{
    if (!building_)
        return;
    const size_t count = firstRun_ ? 3 : 1;
    firstRun_ = false;
    bool scrolled = false;
    for (size_t n = 0; n < count && next_ < chooseEquipments.size(); ++n) {
        const json& piece = chooseEquipments[next_];
        const float height = static_cast<float>(ZUVOCellHeight(piece) - 10);
        auto row = EquipmentCell::create(height, cellType_, piece, nullptr);
        row->setTag(static_cast<int64_t>(next_ + 1));
        const engine::Size box = row->getContentSize();
        auto frame = ui::ImageView::create("table_skill_03.png");
        frame->setPosition(box.width - 40, box.height - 40);
        row->addChild(frame, 10, std::string("box"));
        auto tickMark = ui::ImageView::create("table_skill_05.png");
        tickMark->setPosition(box.width - 40, box.height - 40);
        row->addChild(tickMark, 11, std::string("tick"));
        const double eid = ZUVORecordNumber(piece, "eid");
        Mark m = Mark::Unticked;
        // Pieces that came in with the popup start ticked and count towards the limit. Others
        // start blocked once six are ticked, which also covers ticks the player makes while later
        // rows are still being built.
        if (std::find(have_.begin(), have_.end(), eid) != have_.end()) {
            m = Mark::Ticked;
            ++chooseCount;
        } else if (chooseCount >= kMaxTicks) {
            m = Mark::Blocked;
        }
        // The mark and the list item must both exist before setMark runs: it ignores rows beyond
        // marks_ and finds the box and tick pictures through the list item.
        marks_.push_back(m);
        if (list_)
            list_->pushBackCustomItem(row);
        setMark(next_, m);
        ++next_;
        // True in the one pass that builds the third row, so the list jumps to the top once and
        // later rows don't disturb the player's scrolling.
        scrolled = scrolled || next_ == 3;
    }
    if (list_) {
        list_->refreshView();
        if (scrolled)
            list_->jumpToTop();
    }
    if (next_ >= chooseEquipments.size())
        stopRows();
}

void SmeltEquipmentChoose::stopRows()
{
    building_ = false;
    unschedule(kRowsKey);
}

void SmeltEquipmentChoose::onExit()
{
    stopRows();
    engine::Layer::onExit();
}

size_t SmeltEquipmentChoose::rowCount() const { return marks_.size(); }

SmeltEquipmentChoose::Mark SmeltEquipmentChoose::mark(size_t row) const
{
    // A row out of range reads as blocked, so tick does nothing for it.
    return row < marks_.size() ? marks_[row] : Mark::Blocked;
}

void SmeltEquipmentChoose::setMark(size_t row, Mark m)
{
    if (row >= marks_.size())
        return;
    // The mark is stored even when the list has no such item. An unticked row shows the empty box,
    // a ticked one shows box and tick, and a blocked one shows neither.
    marks_[row] = m;
    auto item = list_ ? list_->getItem(row) : nullptr;
    if (!item)
        return;
    if (auto box = item->getChildByName("box"))
        box->setVisible(m != Mark::Blocked);
    if (auto t = item->getChildByName("tick"))
        t->setVisible(m == Mark::Ticked);
}

void SmeltEquipmentChoose::tick(size_t row)
{
    // Reaching the limit blocks the unticked rows, and going below it frees them again. With five
    // ticked, a tap on a sixth row makes chooseCount 6 and blocks the rest; tapping a ticked row
    // then gives 5 and turns each blocked row back to unticked.
    switch (mark(row)) {
    case Mark::Blocked:
        return;
    case Mark::Unticked:
        setMark(row, Mark::Ticked);
        if (++chooseCount >= kMaxTicks)
            for (size_t i = 0; i < marks_.size(); ++i)
                if (marks_[i] == Mark::Unticked)
                    setMark(i, Mark::Blocked);
        return;
    case Mark::Ticked:
        setMark(row, Mark::Unticked);
        if (--chooseCount < kMaxTicks)
            for (size_t i = 0; i < marks_.size(); ++i)
                if (marks_[i] == Mark::Blocked)
                    setMark(i, Mark::Unticked);
        return;
    }
}

void SmeltEquipmentChoose::confirm()
{
    json picked = json::array();
    // Pieces are taken in row order, not in the order of the taps, and the size check holds the
    // result to six even if more rows were ticked from the start.
    for (size_t i = 0; i < marks_.size(); ++i)
        if (marks_[i] == Mark::Ticked && picked.size() < kMaxTicks)
            picked.push_back(chooseEquipments[i]);
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::refreshSmelt,
                                                                       json{{"equipmentTables", picked}});
    removeFromParent();
}
