// The source guide of an empty equipment slot ("EquipmentGuide.json"):
// one design of the slot and the wearer's job at a time, browsed with the
// arrows, with up to seven campaign maps that drop it, the highest first,
// and a way to the chapter of each map the player has passed. It reads the
// equipment-drop index and asks nothing of the server.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
class ListView;
}

class EquipmentGuide : public engine::Layer {
public:
    // Widget tags of the layout.
    static constexpr int MAIN_PANEL = 1, TITLE_BG = 2, TITLE_TEXT = 1, CLOSE_BTN = 3, LEFT_BTN = 4, RIGHT_BTN = 5,
                         EQUIPMENT_BG = 6, EQUIPMENT_ICON = 1, EQUIPMENT_NAME = 7, EQUIPMENT_ATTR1 = 8,
                         EQUIPMENT_ATTR2 = 9, TEMPLEATE_CELL = 10, COPY_TIMES = 3, DROP_BOSS = 4, GO_BTN = 7,
                         LIST_VIEW = 11;

    static engine::Ptr<EquipmentGuide> create(int etype, int job);

    void upadteEquipment();
    void showPrevious();
    void showNext();
    // A map row's go button (or the row): the chapter of a passed map.
    void go(int64_t mid);

    const std::vector<int64_t>& equipmentIds() const { return _equipmentIds; }
    int curIndex() const { return _curIndex; }
    engine::Ptr<ui::Widget> mainPanel() const { return panel_; }
    engine::Ptr<ui::ListView> listView() const { return list_; }
    std::string describe() const override { return "EquipmentGuide"; }

private:
    void init(int etype, int job);
    void showEmpty(int etype);

    std::vector<int64_t> _equipmentIds;
    int _curIndex = 0;
    engine::Ptr<ui::Widget> layout_, panel_, template_;
    engine::Ptr<ui::ListView> list_;
};
