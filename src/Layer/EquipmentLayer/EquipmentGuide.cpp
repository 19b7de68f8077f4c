/*
 * Shows where the pieces of one slot and job can be won, one design at a time. init() loads the
 * layout, wires the buttons and collects the design ids; the arrows then move _curIndex, and
 * upadteEquipment() redraws the piece and its map rows from that index. Each row is a clone of a
 * hidden template cell and carries its map id into go(), which either refuses with a message or
 * leads to the chapter map and closes the guide. The player's umid decides which maps are open,
 * both in the look of a row and in go().
 */
#include "Layer/EquipmentLayer/EquipmentGuide.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/ChapterMapService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEquipmentData.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Button.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "Singleton/Reply.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

// Upper limit of map rows under one design.
constexpr size_t kMostRows = 7;
// What a chapter without a star record holds.
constexpr int kFreshAttempts = 10;

std::string attributeText(const configures::DesignRow& row, const char* attribute, const char* value)
{
    // The attribute column holds an id into cfg_name and the value column holds the number. An
    // unknown id leaves the name empty but still prints the number.
    const auto* name = configures::designRow("cfg_name", row.number(attribute).value_or(0));
    return ZUVOFormatText("%s %d", {name ? name->text("name").value_or("") : "",
                                    static_cast<double>(row.number(value).value_or(0))});
}

} // namespace

Ptr<EquipmentGuide> EquipmentGuide::create(int etype, int job)
{
    auto guide = std::make_shared<EquipmentGuide>();
    guide->init(etype, job);
    return guide;
}

void EquipmentGuide::init(int etype, int job)
{
    layout_ = ui::loadLayout("EquipmentGuide.json");
    addChild(layout_);
    panel_ = child(layout_, MAIN_PANEL);
    list_ = std::dynamic_pointer_cast<ui::ListView>(child(panel_, LIST_VIEW));
    template_ = child(panel_, TEMPLEATE_CELL);
    // The template stays in the panel as the pattern for the rows, so it is hidden here and each
    // clone is made visible again.
    if (template_)
        template_->setVisible(false);
    setText(child(child(panel_, TITLE_BG), TITLE_TEXT), ZUVOGetLanguage("ID8214"));
    // The handlers hold a weak reference, because a strong one kept by the guide's own widgets
    // would keep the guide alive after it is closed.
    auto weak = weakSelf<EquipmentGuide>();
    onRelease(child(panel_, CLOSE_BTN), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    onRelease(child(panel_, LEFT_BTN), [weak] {
        if (auto self = weak.lock())
            self->showPrevious();
    }, {.sound = ZUVO_Sound::faceclose});
    onRelease(child(panel_, RIGHT_BTN), [weak] {
        if (auto self = weak.lock())
            self->showNext();
    }, {.sound = ZUVO_Sound::faceclose});

    // The drop index is asked first; the second lookup is used only when it names no design for
    // this slot and job.
    _equipmentIds = ZUVOEquipmentData::getEquipmentIds(etype, job);
    if (_equipmentIds.empty())
        _equipmentIds = ZUVOEquipmentData::getFirstEquip(etype, job);
    // The index counts from 1 and starts on the last design. With 5 designs it starts at 5, so the
    // right arrow is hidden and the left one leads to 4. An empty list gives 0, which
    // upadteEquipment() rejects.
    _curIndex = static_cast<int>(_equipmentIds.size());
    if (_equipmentIds.empty())
        showEmpty(etype);
    else
        upadteEquipment();
}

void EquipmentGuide::showEmpty(int etype)
{
    // No map drops a piece of this slot for this job: nothing to browse.
    for (int tag : {LEFT_BTN, RIGHT_BTN, EQUIPMENT_BG, EQUIPMENT_ATTR1, EQUIPMENT_ATTR2})
        if (auto w = child(panel_, tag))
            w->setVisible(false);
    // The name's place, beside the piece, leaves no room for the longer message.
    if (auto name = child(panel_, EQUIPMENT_NAME)) {
        setText(name, ZUVOGetLanguage("ID3261") + ZUVOEquipmentName(etype));
        const engine::Size s = panel_->getContentSize();
        // The anchor moves to the middle so that the message is centred on the panel and not just
        // starts there.
        name->setAnchorPoint({0.5f, 0.5f});
        name->setPosition(s.width / 2, s.height / 2);
    }
    if (list_)
        list_->removeAllItems();
}

void EquipmentGuide::showPrevious()
{
    // The bounds are checked here as well as in the arrows' visibility, so a direct call cannot
    // leave the list.
    if (_curIndex > 1) {
        --_curIndex;
        upadteEquipment();
    }
}

void EquipmentGuide::showNext()
{
    if (_curIndex < static_cast<int>(_equipmentIds.size())) {
        ++_curIndex;
        upadteEquipment();
    }
}

void EquipmentGuide::upadteEquipment()
{
    if (_curIndex < 1 || _curIndex > static_cast<int>(_equipmentIds.size()))
        return;
    // Turns the index that counts from 1 into a vector position.
    const int64_t id = _equipmentIds[static_cast<size_t>(_curIndex - 1)];
    const auto* row = configures::designRow("cfg_equip", id);
    if (!row)
        return;
    static const char* frames[] = {"table_equip_02.png", "table_equip_03.png", "table_equip_04.png",
                                   "table_equip_05.png", "table_equip_06.png"};
    // There are five frames, so the star is held to 0 through 4. A missing star takes the first
    // frame and a star of 7 takes the last.
    const int star = std::clamp(row->number("star").value_or(0), 0, 4);
    auto frame = child(panel_, EQUIPMENT_BG);
    loadImage(frame, frames[star]);
    loadImage(child(frame, EQUIPMENT_ICON), row->text("picindex").value_or("") + ".png");
    if (auto left = child(panel_, LEFT_BTN))
        left->setVisible(_curIndex > 1);
    if (auto right = child(panel_, RIGHT_BTN))
        right->setVisible(_curIndex < static_cast<int>(_equipmentIds.size()));
    setText(child(panel_, EQUIPMENT_NAME), row->text("ename").value_or(""));
    setText(child(panel_, EQUIPMENT_ATTR1), attributeText(*row, "p1", "p1min"));
    auto second = child(panel_, EQUIPMENT_ATTR2);
    if (second) {
        // A p2 of zero means the design has no second attribute. The line is hidden then, though
        // its text is still set, and shown again for the next design that has one.
        second->setVisible(row->number("p2").value_or(0) != 0);
        setText(second, attributeText(*row, "p2", "p2min"));
    }

    auto maps = ZUVOEquipmentData::getMaps(id);
    if (maps.empty())
        maps = ZUVOEquipmentData::getFirstMap(id);
    if (!list_ || !template_)
        return;
    list_->removeAllItems();
    // The campaign progress mark: maps with an id below it count as passed, the map equal to it
    // does not.
    const int64_t passed = User::getInstance().umid;
    auto& chapterMap = ZUVOService<ChapterMapService>();
    auto weak = weakSelf<EquipmentGuide>();
    const size_t last = maps.size();
    // Keeps the last seven maps. With 10 maps first is 4 and the rows run from 10 down to 4; with
    // 5 maps first is 1 and all are shown. With none, last is 0 and the loop does not start.
    const size_t first = last > kMostRows ? last - kMostRows + 1 : 1;
    for (size_t k = last; k >= first && k >= 1; --k) {
        const int64_t mid = maps[k - 1];
        auto cell = template_->clone();
        cell->setVisible(true);
        cell->setTag(mid);
        // A map without a count of its own is shown with the full number of fresh attempts.
        int attempts = chapterMap.getBossTimesByMapId(mid);
        if (attempts == ChapterMapService::kUncounted)
            attempts = kFreshAttempts;
        setText(child(cell, COPY_TIMES), ZUVOFormatText(ZUVOGetLanguage("ID8215"), {attempts}));
        // Eight stages make a chapter, and the multiples of eight close one. Map 8 gives chapter
        // 1, stage 8; map 9 gives chapter 2, stage 1.
        const int64_t chapter = (mid + 7) / 8, stage = mid % 8 == 0 ? 8 : mid % 8;
        setText(child(cell, DROP_BOSS), ZUVOFormatText(ZUVOGetLanguage("ID8216"), {chapter, stage}));
        auto button = std::dynamic_pointer_cast<ui::Button>(child(cell, GO_BTN));
        if (button) {
            button->removeAllChildren();
            // The same test as in go(), so the picture on the button agrees with what a press
            // does.
            if (mid < passed) {
                button->loadTextures("btn_diamond_01.png", "btn_diamond_02.png", "btn_diamond_01.png");
                ZUVOButtonAddText(ZUVOGetLanguage("ID8067"), button.get());
            } else {
                button->loadTextures("btn_diamond_an.png", "btn_diamond_an.png", "btn_diamond_an.png");
                ZUVOButtonAddText(ZUVOGetLanguage("ID100385"), button.get());
            }
            button->setTag(mid);
        }
        // The map id is copied into the handler, and the button and the whole row share it, so a
        // press on either does the same.
        auto goThere = [weak, mid] {
            if (auto self = weak.lock())
                self->go(mid);
        };
        onRelease(button, goThere, {.sound = ZUVO_Sound::faceclose});
        onRelease(cell, goThere, {.sound = ZUVO_Sound::faceclose});
        list_->pushBackCustomItem(cell);
        if (k == 1)
            break;
    }
    list_->refreshView();
}

void EquipmentGuide::go(int64_t mid)
{
    // Locked rows can still be pressed, so the refusal happens here. The guide stays open after
    // the message.
    if (mid >= User::getInstance().umid) {
        prompt(ZUVOGetLanguage("ID8217"));
        return;
    }
    // The chapter map is made the current layer before its service is told which map to show.
    if (auto main = ZUVOMainScreen())
        main->setLayer(ZUVO_MAINLAYER::CHANGEMAP_LAYER);
    ZUVOService<ChapterMapService>().equipGuide(mid);
    if (auto root = ZUVORootLayer())
        root->removeChildByTag(kGeneralCardTag);
    // Comes last, because it may drop the parent's hold on the guide. The row handlers keep a
    // strong reference while this runs.
    removeFromParent();
}
