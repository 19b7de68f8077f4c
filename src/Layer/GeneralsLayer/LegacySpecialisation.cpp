/*
 * Shows a general's five specialisation values as bars and lets the player roll new ones, then
 * keep or drop them. The current values are loaded first; a roll sends which rows are locked, and
 * its reply is held apart in generalAttr while the rows show old and new side by side. Saving
 * makes the rolled values current once the server has answered, and cancelling simply draws the
 * current ones again. Rows are thrown away and rebuilt at each step, so their lock marks are
 * copied into clockDeveloperTable at a roll and restored from there.
 */
#include "Layer/GeneralsLayer/LegacySpecialisation.h"

#include <cmath>

#include "Layer/GeneralsLayer/LegacyTrainingParts.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/scene/Layer.h"
#include "ui/Button.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;

constexpr float kBarWidth = 358, kBarHeight = 30;
// Both tags can be 1 because each is looked up among the children of a different node: the frame
// in the cell, the mark in the frame.
constexpr int64_t kFrameTag = 1, kMarkTag = 1;
const engine::Color3B kBlue{16, 134, 181}, kGreen{11, 214, 21}, kRed{234, 18, 18};

std::string number(double v)
{
    return serverText(json(v));
}

struct RowKind {
    const char* icon;
    const char* name;
};
constexpr RowKind kRows[] = {{"skill_106.png", "ID10014"}, {"skill_204.png", "ID10015"}, {"skill_202.png", "ID10016"},
                             {"skill_13.png", "ID10017"},  {"skill_307.png", "ID10037"}};

// The figure is the cap scaled by a factor of its own for each row. At level 23 the cap is 0.5,
// which gives 50, 75, 50 and 500 for types 1 to 4; the last text also names the level and shows 23
// * 0.5 * 20 = 230.
std::string rowDescription(int type, double c, int level)
{
    auto L = [](const char* id) { return ZUVOGetLanguage(id); };
    switch (type) {
    case 1: return L("ID100376") + number(100 * c) + L("ID100375") + L("ID10030");
    case 2: return L("ID100377") + number(100 * c * 1.5) + L("ID100375") + L("ID10022");
    case 3: return L("ID100378") + number(100 * c) + L("ID100375") + L("ID10020");
    case 4: return L("ID100379") + number(100 * c * 10) + L("ID100375") + L("ID10028");
    default:
        return L("ID100380") + std::to_string(level) + L("ID100381") + number(level * c * 20) + L("ID100375") + L("ID10029");
    }
}

engine::Ptr<ui::Text> label(const std::string& text, int size)
{
    return ui::Text::create(text, ZUVOLanguage::SimpleChineseTTF, static_cast<float>(size));
}

// The list's five values; a damaged list counts as none.
json fiveValues(const Reply& list)
{
    json values = json::array();
    // Reply positions count from 1 and the array from 0, so reply entry 1 lands at index 0. The
    // result has five numbers in every case.
    for (int i = 1; i <= 5; ++i)
        values.push_back(list[i].asNumber());
    return values;
}

} // namespace

// Level and 5 are both whole numbers, so the division already drops the remainder: levels 0 to 4
// give 0.1, 5 to 9 give 0.2 and 23 gives 4 * 0.1 + 0.1 = 0.5.
double ZUVOSpecialisationCap(int level)
{
    return std::floor(level / 5) * 0.1 + 0.1;
}

engine::Ptr<GeneralsCell> GeneralsCell::create(int cellType, const json& attr, const json& attr_1)
{
    auto cell = std::make_shared<GeneralsCell>();
    cell->build(cellType, attr, attr_1);
    return cell;
}

// Takes the current value and the rolled one; a rolled value of 0 or less means there is nothing
// to compare. It needs the cell to be held by a shared pointer already, for the weak reference in
// the lock's callback.
void GeneralsCell::build(int cellType, const json& attr, const json& attr_1)
{
    setName("GeneralsCell");
    setContentSize({530, 100});
    const int level = User::getInstance().ulv;
    const double c = ZUVOSpecialisationCap(level);
    const double v = ZUVONumberOr(attr), w = ZUVONumberOr(attr_1);
    auto frame = ui::Button::create("table_blue_n2.png");
    frame->setScale9Enabled(true);
    frame->setCapInsets({{22, 22}, {1, 1}});
    frame->setContentSize({530, 100});
    frame->setPosition({265, 50});
    addChild(frame, 0, kFrameTag);
    frame_ = frame;
    // The icon's frame, and a dark plate under the light name, description
    // and bar, between the icon and the lock.
    auto iconFrame = ui::ImageView::create("table_skill_03.png");
    iconFrame->setPosition({50, 50});
    frame->addChild(iconFrame);
    auto plate = ui::ImageView::create("table_skill_08.png");
    plate->setScale9Enabled(true);
    plate->setContentSize({kBarWidth + 16, 88});
    plate->setPosition({100 + kBarWidth / 2, 50});
    frame->addChild(plate);
    // Clamping keeps the index within the five entries for whatever type is passed.
    const RowKind& kind = kRows[std::clamp(cellType, 1, 5) - 1];
    auto icon = ui::ImageView::create(kind.icon);
    icon->setPosition({50, 50});
    frame->addChild(icon);
    auto name = label(ZUVOGetLanguage(kind.name) + "：", 16);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition({100, 80});
    frame->addChild(name);
    auto description = label(rowDescription(cellType, c, level), 16);
    description->setAnchorPoint({0, 0.5f});
    description->setPosition({160, 80});
    // A long description shrinks to end at the plate's edge, short of the lock.
    const float room = 100 + kBarWidth + 4 - 160;
    // The room is 100 + 358 + 4 - 160 = 302, so a text 400 wide is scaled to 0.755. The anchor on
    // its left edge keeps the start in place while it shrinks.
    if (const float dw = description->getContentSize().width; dw > room)
        description->setScale(room / dw);
    frame->addChild(description);
    description_ = description;

    auto barFrame = ui::ImageView::create("table_skill_08.png");
    barFrame->setScale9Enabled(true);
    barFrame->setContentSize({kBarWidth, 45});
    barFrame->setPosition({100 + kBarWidth / 2, 38});
    frame->addChild(barFrame);
    // A value equal to the cap fills the whole 358. Negative widths are raised to 0 for the strip
    // only; bars_ keeps the computed one.
    auto bar = [&](engine::Color3B colour, double value) {
        const float width = c > 0 ? static_cast<float>(value / c) * kBarWidth : 0;
        bars_.push_back({colour, width});
        auto strip = engine::LayerColor::create({colour.r, colour.g, colour.b, 255}, std::max(0.f, width), kBarHeight);
        strip->setPosition({0, 7.5f});
        barFrame->addChild(strip);
    };
    // The longer bar goes in first and the shorter blue one covers its start, so only the
    // difference stays coloured: green for a gain, red for a loss. With a cap of 0.5, going from
    // 0.2 to 0.3 puts blue at 143.2 over green at 214.8. Equal values need just the blue bar.
    if (w > v && w > 0) {
        bar(kGreen, w);
        bar(kBlue, v);
    } else if (w < v && w > 0) {
        bar(kRed, v);
        bar(kBlue, w);
    } else {
        bar(kBlue, v);
    }
    const std::string shownV = attr.is_null() ? "0" : serverText(attr);
    // Reads "old->new" while a rolled value is shown and "value/cap" otherwise.
    auto value = label(w > 0 ? shownV + "->" + serverText(attr_1) : shownV + "/" + number(c), 16);
    value->setPosition({kBarWidth / 2, 22.5f});
    barFrame->addChild(value, 2);
    value_ = value;

    auto lock = ui::Button::create("table_skill_03.png");
    lock->setPosition({490, 50});
    frame->addChild(lock);
    auto mark = ui::ImageView::create("table_skill_05.png");
    mark->setPosition({490, 50});
    mark->setVisible(false);
    frame->addChild(mark, 1, kMarkTag);
    mark_ = mark;
    auto weak = weakSelf<GeneralsCell>();
    zuvo_ui::onClose(lock, [weak] {
        if (auto self = weak.lock())
            self->toggleLock();
    });
}

// The mark's visibility is the lock state itself; there is no separate flag to keep in step. A
// cell not built yet counts as unlocked.
bool GeneralsCell::locked() const
{
    auto frame = getChildByTag(kFrameTag);
    auto mark = frame ? frame->getChildByTag(kMarkTag) : nullptr;
    return mark && mark->isVisible();
}

void GeneralsCell::setLocked(bool locked)
{
    if (mark_)
        mark_->setVisible(locked);
}

void GeneralsCell::toggleLock()
{
    setLocked(!locked());
}

std::string GeneralsCell::valueText() const
{
    auto t = std::dynamic_pointer_cast<ui::Text>(value_);
    return t ? t->getString() : "";
}

std::string GeneralsCell::description() const
{
    auto t = std::dynamic_pointer_cast<ui::Text>(description_);
    return t ? t->getString() : "";
}

engine::Ptr<GeneralsDeveloperS> GeneralsDeveloperS::create(const json& record)
{
    auto popup = std::make_shared<GeneralsDeveloperS>();
    popup->generalTable = record;
    popup->init();
    return popup;
}

// The popup's controls are all looked up beneath node 1001 of the layout, so a tag from elsewhere
// is not found here.
engine::Ptr<ui::Widget> GeneralsDeveloperS::widget(int64_t tag) const
{
    return child(child(layout_, 1001), tag);
}

void GeneralsDeveloperS::init()
{
    setName("GeneralsDeveloperS");
    layout_ = ui::loadLayout("GeneralUI_5.json");
    addChild(layout_);
    auto weak = weakSelf<GeneralsDeveloperS>();
    auto act = [weak](void (GeneralsDeveloperS::*what)()) {
        return [weak, what] {
            if (auto self = weak.lock())
                ((*self).*what)();
        };
    };
    zuvo_ui::onClose(widget(1004), act(&GeneralsDeveloperS::developerS));
    zuvo_ui::onClose(widget(1007), act(&GeneralsDeveloperS::mysave));
    zuvo_ui::onClose(widget(1006), act(&GeneralsDeveloperS::cancel));
    zuvo_ui::onClose(widget(1002), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    // Hides save and cancel before the first request, as there is no roll to decide on yet.
    setPending(false);
    load();
}

// Fetches the current values; until the reply arrives no rows exist and loaded_ keeps developerS
// from rolling. The help button gets its action in the reply as well.
void GeneralsDeveloperS::load()
{
    const int64_t id = ZUVORecordWhole(generalTable, "partnerid", Whole::Truncate);
    ZUVOCall("getoldzhuanjing", json::array({id}).dump()).send(this, [this](const ServerResponse& reply) {
        currentGeneralAttr = fiveValues(reply[2][2]);
        loaded_ = true;
        zuvo_ui::onClose(widget(1003), [] { ZUVOShowGrowthHelp("HID16"); });
        addSkills(json::array());
    });
}

// Picks the cells out of the frame in child order. As addSkills adds them from first to last with
// equal depth, the index here is also the row's index in the value and lock arrays.
std::vector<engine::Ptr<GeneralsCell>> GeneralsDeveloperS::rows() const
{
    std::vector<engine::Ptr<GeneralsCell>> out;
    if (auto frame = widget(1005))
        for (const auto& c : frame->children())
            if (auto cell = std::dynamic_pointer_cast<GeneralsCell>(c))
                out.push_back(cell);
    return out;
}

// Replaces all five rows. An empty list as argument shows the current values alone, since each
// missing new value becomes 0, which the cell treats as no roll.
void GeneralsDeveloperS::addSkills(const json& fresh)
{
    auto frame = widget(1005);
    if (!frame)
        return;
    frame->removeAllChildren();
    const float top = frame->getContentSize().height;
    for (size_t i = 0; i < 5; ++i) {
        const json v = i < currentGeneralAttr.size() ? currentGeneralAttr[i] : json(0);
        const json w = fresh.is_array() && i < fresh.size() ? fresh[i] : json(0);
        auto cell = GeneralsCell::create(static_cast<int>(i) + 1, v, w);
        cell->setAnchorPoint({0.5f, 1});
        // Cells are 100 high and hang from their top edge, so the step of 110 leaves a gap of 10
        // between rows.
        cell->setPosition({frame->getContentSize().width / 2, top - 110 * static_cast<float>(i)});
        // New cells start unlocked; this brings back the locks as they stood at the last roll.
        cell->setLocked(clockDeveloperTable[i] == 1);
        frame->addChild(cell);
    }
}

// The state is read from the save button, which setPending shows and hides, so the two must be
// changed together.
bool GeneralsDeveloperS::pending() const
{
    auto save = widget(1007);
    return save && save->isVisible();
}

void GeneralsDeveloperS::setPending(bool pending)
{
    if (auto b = widget(1004))
        b->setVisible(!pending);
    for (int tag : {1006, 1007})
        if (auto b = widget(tag))
            b->setVisible(pending);
}

// Sends the general's id followed by 1 for each open row and 0 for each locked one. With rows 2
// and 4 locked, general 7 sends [7,1,0,1,0,1] at a cost of 40; with no locks the roll is free.
void GeneralsDeveloperS::developerS()
{
    if (!loaded_)
        return;
    const auto cells = rows();
    json param = json::array({ZUVORecordWhole(generalTable, "partnerid", Whole::Truncate)});
    diamond = 0;
    for (size_t i = 0; i < 5; ++i) {
        const bool locked = i < cells.size() && cells[i]->locked();
        diamond += locked ? 20 : 0;
        param.push_back(locked ? 0 : 1);
        // The locks have to be stored before the reply, because addSkills then deletes the cells
        // that hold the marks.
        clockDeveloperTable[i] = locked ? 1 : 0;
    }
    // The reply charges this copy, so it takes the amount worked out for its own request even if
    // the member has changed meanwhile.
    const int64_t cost = diamond;
    ZUVOCall("skillzhuanjing", param.dump()).send(this, [this, cost](const ServerResponse& reply) {
        generalAttr = fiveValues(reply[2][2]);
        // From here the roll button is hidden until the player saves or cancels.
        setPending(true);
        addSkills(generalAttr);
        if (TopBar* top = ZUVOTopLayer())
            top->setDiamondNum(-cost);
    });
}

// The rolled values become current only in the reply, and before addSkills, which draws from
// currentGeneralAttr. The event comes last, when the popup's own state is already up to date.
void GeneralsDeveloperS::mysave()
{
    const int64_t id = ZUVORecordWhole(generalTable, "partnerid", Whole::Truncate);
    ZUVOCall("comfirmzhuanjing", json::array({id}).dump()).send(this, [this](const ServerResponse&) {
        setPending(false);
        currentGeneralAttr = generalAttr;
        addSkills(json::array());
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::refreshGeneralInfor,
                                                                          ZUVOLegacySavedEvent(generalTable));
    });
}

// Sends nothing to the server. The rolled values stay in generalAttr unused until the next roll
// overwrites them, and the stored locks are kept.
void GeneralsDeveloperS::cancel()
{
    setPending(false);
    addSkills(json::array());
}
