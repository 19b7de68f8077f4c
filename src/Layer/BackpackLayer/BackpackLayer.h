// The bag, content layer 3, from "BackpackUI_1.json": the equipment tab
// (the bag's pieces five to a row, their cells cached by eid in
// ZUVO_Bag_Sprite, the counter, slot purchase, selling, the forge) and the
// item tab (the listed items five to a row, each an ItemSprite). Never
// unloaded: its four listeners keep both grids current while other screens
// are shown, until it leaves the scene.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class Button;
class ListView;
class Text;
class Widget;
} // namespace ui

class BackpackLayer : public ContentLayer {
public:
    static constexpr int kBagCap = 200;

    static engine::Ptr<BackpackLayer> create();
    // The bag last built on the scene, none once it has left.
    static engine::Ptr<BackpackLayer> instance();

    bool isInit() override;
    void setLayer() override;
    void unInit() override {}
    void onExit() override;

    void showBagNumber();
    void initEquipment(const nlohmann::json& list);
    void initItem();
    void judgeMan();
    void changeToItem();
    void updateListView();
    // Shows a tab as a touch of its area would (false: the item tab).
    void showTab(bool equipment);
    void buyBag();

    bool built() const { return _isInitReady; }
    bool equipmentTab() const { return _type; }
    engine::Ptr<engine::Node> equipmentGrid() const { return custom_item; }
    engine::Ptr<ui::ListView> itemList() const { return itemList_; }
    engine::Ptr<ui::ListView> equipmentList() const { return equipList_; }
    engine::Ptr<ui::Text> counter() const { return bagNumber; }
    engine::Ptr<engine::Node> tenPrizeDot() const { return tenPrizeHongdiandian; }
    engine::Ptr<engine::Node> layout() const { return layout_; }

private:
    void bindTab(bool equipment);
    void applyTabLook();

    bool _type = true;
    bool _isInitReady = false;
    engine::Ptr<engine::Node> layout_;
    engine::Ptr<ui::Text> bagNumber;
    engine::Ptr<engine::Node> custom_item;
    engine::Ptr<engine::Node> tenPrizeHongdiandian;
    engine::Ptr<ui::ListView> equipList_, itemList_;
    engine::Ptr<ui::Button> equipTab_, itemTab_;
    engine::Ptr<ui::Widget> sell_, forge_, counterPanel_;
};

// The diamonds the next purchase of ten slots costs at that capacity
// (none at the cap or below 50).
std::optional<int64_t> ZUVOBagSlotPrice(int64_t capacity);
// Purchases left before the cap.
int64_t ZUVOBagPurchasesLeft(int64_t capacity);
// Whether the item tab lists the record.
bool ZUVOBagListsItem(const nlohmann::json& record);
