// The robbery target map, from "LueDuoListUI.json", inside the camp
// panel's centre: up to six markers, one per target of the camp record's
// robids as it was at opening or at the last refresh, each with the
// resource robbing that player takes, the amount, the player's power and
// rank badge. A marker's tap starts a robbery ("PlunderFight") and closes
// the map; the refresh button buys a new set of targets (refleshRobids),
// free or for the price of the ladder after a confirmation. A list form of
// the same targets (setListView) exists that nothing shows.
#pragma once

#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class PlunderMainLayer;
namespace ui {
class Widget;
}

class LueDuoListLayer : public engine::Layer {
public:
    static constexpr size_t kMarkers = 6;
    static constexpr float kPositions[kMarkers][2] = {{80, 337}, {248, 299}, {440, 339}, {38, 184}, {255, 144}, {473, 159}};

    static engine::Ptr<LueDuoListLayer> create();

    // The camp panel, whose bottom strip shows again when the map goes.
    void setHost(const engine::Ptr<PlunderMainLayer>& host) { _mainLayer = host; }
    void setNewLDMap();
    // The refresh button: the price confirmation, then refleshRobids.
    void onRefresh();
    void refleshRobids();
    void setListView();

    const nlohmann::json& data() const { return data_; }
    int64_t robrefleshtime() const { return robrefleshtime_; }
    engine::Ptr<ui::Widget> marker(size_t i) const { return i < kMarkers ? mapuiTable[i] : nullptr; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }

    void onExit() override;

private:
    void init();
    void takeRecord();
    void rob(const nlohmann::json& target);

    engine::Ptr<ui::Widget> layout_, panel_;
    nlohmann::json data_ = nlohmann::json::array();
    int64_t robrefleshtime_ = 1;
    std::array<engine::Ptr<ui::Widget>, kMarkers> mapuiTable{};
    engine::WeakPtr<PlunderMainLayer> _mainLayer;
};
