/*
 * Shows the role's numbers in a top panel over a black backdrop and a bottom part. setLayer() puts
 * down the backdrop and the bottom at once and then asks the server for the role; the reply is
 * stored in the global Role before a new top panel is built from it. The panel lays out its labels
 * once in initRoleAttribute() and rewrites those same labels in refresh() when the refreshRole
 * event comes. Both ways format a grid cell through cellText(), and both read Role and User
 * afresh, so Role must be current before either runs.
 */
#include "Layer/EquipmentLayer/EquipmentLayer.h"

#include <cmath>

#include "Layer/EquipmentLayer/EquipmentBottom.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/EquipmentLayer/EquipmentTop.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOAttributePanel.h"
#include "Singleton/ZUVOAttributeSheet.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/scene/Layer.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;

const char* kYellow = "255,255,90";
const char* kWhite = "255,255,255";
const char* kGreen = "11,214,21";

// The place of a cell in kCells is also its index in texts_ and cellMarkup_, which setTexts()
// relies on when it rewrites the grid.
struct Cell {
    const char* label;
    const char* field; // "" for the damage range
    int row, column;
    int job; // the job whose main attribute this is, 0 for none
};
// The grid: three columns, four rows.
constexpr Cell kCells[] = {
    {"ID10014", "liliang", 0, 0, 1}, {"ID10018", "", 0, 1, 0},        {"ID10015", "minjie", 1, 0, 2},
    {"ID10019", "hujia", 1, 1, 0},   {"ID10022", "baoji", 1, 2, 0},   {"ID10016", "zhili", 2, 0, 3},
    {"ID10020", "mokang", 2, 1, 0},  {"ID10023", "shanbi", 2, 2, 0},  {"ID10017", "naili", 3, 0, 0},
    {"ID10021", "mingzhong", 3, 1, 0}, {"ID10024", "renxing", 3, 2, 0},
};

// Without an attribute record the static empty object stands in, so callers can bind a reference
// in either case.
const json& roleAttributes()
{
    static const json none = json::object();
    const json* a = ZUVORoleAttributeRecord(Role);
    return a ? *a : none;
}

// The size checks matter because indexing a non-const json array past its end would grow it with
// nulls. The result points into Role and is good only until Role is assigned again.
const json& roleInfo()
{
    static const json none = json::object();
    if (Role.is_array() && Role.size() > 1 && Role[1].is_array() && Role[1].size() > 2 && Role[1][2].is_object())
        return Role[1][2];
    return none;
}

// Rounds up before the text is made: 7.2 is shown from 8.
std::string up(const json& a, const char* field)
{
    return serverText(json(std::ceil(ZUVORecordNumber(a, field))));
}

// An empty field name selects the damage range, which joins two record fields: 10.2 and 15.7 are
// raised to 11 and 16 with "~" between them. The value is green for the damage range and for the
// main attribute of the player's own job. Job 0 is ruled out first, so the cells without a job
// stay white whatever ujob holds.
std::string cellText(const Cell& c, const json& a)
{
    const bool damage = c.field[0] == '\0';
    const bool main = damage || (c.job != 0 && c.job == User::getInstance().ujob);
    const std::string value = damage ? up(a, "zxsh") + "~" + up(a, "zdsh") : up(a, c.field);
    return ZUVOAttributeRun(20, kYellow, ZUVOGetLanguage(c.label) + "：") + ZUVOAttributeRun(20, main ? kGreen : kWhite, value);
}

// The counterpart of up() for hp and mp: 99.9 is shown from 99, so not more than the record holds.
std::string down(const json& a, const char* field)
{
    return serverText(json(std::floor(ZUVORecordNumber(a, field))));
}

} // namespace

// init() runs only after make_shared, because it takes a weak pointer to the panel and that needs
// an owner to exist.
engine::Ptr<EquipmentTop> EquipmentTop::create()
{
    auto panel = std::make_shared<EquipmentTop>();
    panel->init();
    return panel;
}

void EquipmentTop::init()
{
    setName("EquipmentTop");
    layout_ = ui::loadLayout("NewEquipmentUi_1.json");
    addChild(layout_);
    // The handlers hold the panel weakly: they do not keep it alive, and they do nothing once it
    // is gone.
    auto weak = weakSelf<EquipmentTop>();
    listeners_.add(ZUVOEvent::refreshRole, [weak] {
        if (auto self = weak.lock())
            self->refresh();
    });
    zuvo_ui::onClose(child(layout_, 1001), [weak] {
        if (auto self = weak.lock())
            self->showMore();
    });
    zuvo_ui::onClose(child(layout_, 3001), [weak] {
        if (auto self = weak.lock())
            self->openShenshou();
    });
    initRoleAttribute();
}

// Meant to run once per panel, since it appends to texts_ and cellMarkup_ and adds new nodes;
// later changes go through refresh().
void EquipmentTop::initRoleAttribute()
{
    const json& a = roleAttributes();
    const json& info = roleInfo();
    if (auto frame = child(layout_, 2014)) {
        const engine::Size size = frame->getContentSize();
        for (const auto& c : kCells) {
            cellMarkup_.push_back(cellText(c, a));
            auto text = KQRichText::create(cellMarkup_.back(), 500.f);
            // The anchor is the middle of the left edge, so texts in a column start at the same x.
            // In a frame of 300 by 200 the cell at row 1, column 2 stands at x 210 and y 125.
            text->setMyAnchorPoint(0, 0.5f);
            text->setPosition({size.width / 3 * static_cast<float>(c.column) + 10,
                               size.height - size.height / 4 * (static_cast<float>(c.row) + 0.5f)});
            frame->addChild(text);
            texts_.push_back(text);
        }
    }
    // Yields null when the layout has no such frame, which is why refresh() tests hp_ and mp_
    // before writing.
    auto digits = [&](int64_t tag, const char* field) -> engine::Ptr<ui::TextAtlas> {
        auto frame = child(layout_, tag);
        if (!frame)
            return nullptr;
        auto atlas = ui::TextAtlas::create(down(a, field), "num_level.png", 16, 20, "0");
        atlas->setPosition({frame->getContentSize().width / 2, frame->getContentSize().height / 2});
        frame->addChild(atlas);
        return atlas;
    };
    hp_ = digits(2015, "hp");
    mp_ = digits(2016, "mp");
    if (auto panel = child(layout_, 2059)) {
        auto nameLabel = child(panel, 2019);
        auto powerLabel = child(panel, 2020);
        const engine::Vec2 at = nameLabel ? nameLabel->getPosition() : engine::Vec2{0, 40};
        zuvo_ui::setText(nameLabel, "");
        zuvo_ui::setText(powerLabel, "");
        nameMarkup_ = KQRichText::escape(ZUVORecordText(info, "uname"));
        name_ = KQRichText::create(nameMarkup_, 500.f);
        name_->setMyAnchorPoint(0, 0.5f);
        name_->setPosition(at);
        panel->addChild(name_);
        power_ = ui::Text::create("Lv." + ZUVORecordText(info, "ulv") + " " + ZUVOGetLanguage("ID1003") + "：" +
                                      ZUVORecordText(a, "zhanli"),
                                  ZUVOLanguage::SimpleChineseTTF, 22);
        power_->setTextAreaSize({500, 32});
        power_->setTextHorizontalAlignment(engine::TextHAlignment::Left);
        power_->setTextVerticalAlignment(engine::TextVAlignment::Bottom);
        power_->setAnchorPoint({0, 0.5f});
        power_->setColor({EquipmentColor::grassColor.r, EquipmentColor::grassColor.g, EquipmentColor::grassColor.b});
        power_->setPosition({powerLabel ? powerLabel->getPositionX() : at.x, at.y - 32});
        panel->addChild(power_);
    }
    setBeasts();
}

// Both sizes bound the loop, so nothing is written when the grid frame was not found and texts_
// stayed empty.
void EquipmentTop::setTexts()
{
    const json& a = roleAttributes();
    for (size_t i = 0; i < texts_.size() && i < std::size(kCells); ++i) {
        cellMarkup_[i] = cellText(kCells[i], a);
        texts_[i]->updateTextData(cellMarkup_[i]);
    }
}

void EquipmentTop::setBeasts()
{
    const json& soul = User::getInstance().usoul;
    const char* fields[] = {"soul1lv", "soul2lv", "soul3lv", "soul4lv"};
    for (int i = 0; i < 4; ++i)
        zuvo_ui::setText(child(layout_, 3002 + i), ZUVORecordText(soul, fields[i], "0"));
}

// The level stands in the power line when the panel is built and moves to the name line with the
// first refresh, where the vip level joins it.
void EquipmentTop::refresh()
{
    const json& a = roleAttributes();
    const json& info = roleInfo();
    setTexts();
    if (hp_)
        hp_->setString(down(a, "hp"));
    if (mp_)
        mp_->setString(down(a, "mp"));
    nameMarkup_ =
        ZUVOAttributeRun(20, kWhite, "Lv." + ZUVORecordText(info, "ulv") + " " + KQRichText::escape(ZUVORecordText(info, "uname"))) +
        ZUVOAttributeRun(20, kYellow, "[vip " + std::to_string(User::getInstance().vip) + "]");
    if (name_)
        name_->updateTextData(nameMarkup_);
    if (power_)
        power_->setString(ZUVOGetLanguage("ID1003") + "：" + up(a, "zhanli"));
    setBeasts();
}

// The record check comes first because the lines below index Role without checks of their own. The
// block's second entry is optional, and null is passed in its place.
void EquipmentTop::showMore()
{
    if (!ZUVORoleAttributeRecord(Role))
        return;
    const json& block = Role[1][3];
    const User& user = User::getInstance();
    ZUVOShowAttributeSheet(block[0], block.size() > 1 ? block[1] : json(), user.uname, user.ujob, ZUVO_Role_Equipment);
}

// Level 10 is already enough; below it only a prompt appears.
void EquipmentTop::openShenshou()
{
    if (User::getInstance().ulv < 10) {
        zuvo_ui::prompt(ZUVOGetLanguage("ID3148"), 2);
        return;
    }
    ZUVOOpenPopup("showLayerWithTag", {.kind = 13});
}

engine::Ptr<EquipmentLayer> EquipmentLayer::create()
{
    auto layer = std::make_shared<EquipmentLayer>();
    layer->setName("EquipmentLayer");
    return layer;
}

// A height of 1136 gives 68, exactly 960 gives -40, and anything lower gives 0.
float EquipmentLayer::bottomY(float height)
{
    if (height > 960)
        return (height - 1000) / 2;
    return height == 960 ? -40.f : 0.f;
}

// The drawing order is backdrop 0, bottom 1 and top 2, so the top lies above the bottom although
// it is added later, with the reply.
void EquipmentLayer::setLayer()
{
    ContentLayer::setLayer();
    const engine::Size win = engine::Director::instance().winSize();
    addChild(engine::LayerColor::create({0, 0, 0, 255}, win.width, win.height), 0);
    auto bottom = EquipmentBottom::create();
    bottom->setPosition({0, bottomY(win.height)});
    addChild(bottom, 1, int64_t{EquipmentBottom::kTag});
    getRoleInforamtion();
}

void EquipmentLayer::getRoleInforamtion()
{
    ZUVOCall("getUinfo").send(this, [this](const ServerResponse& reply) {
        // Checked before Role is assigned, so a reply without the record leaves the old role in
        // place.
        if (!ZUVORoleAttributeRecord(reply.json()))
            throw engine::GameError("getUinfo: no attribute record");
        Role = reply.json();
        // The old top is removed by its tag, so a repeated request does not stack two panels. The
        // new one reads Role while it is built and therefore has to come after the assignment.
        removeChildByTag(EquipmentTop::kTag);
        addChild(EquipmentTop::create(), 2, EquipmentTop::kTag);
    });
}
