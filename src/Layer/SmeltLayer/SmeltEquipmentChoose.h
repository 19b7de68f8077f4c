// The forge's equipment chooser ("EquipmentUI_9.json"): the pieces that may
// be smelted, those already in the forge's slots first and ticked, up to
// six ticks; the confirm button hands the ticked pieces back through
// "refreshSmelt". Rows come three in the first frame, then one a frame.
#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
class ListView;
}

class SmeltEquipmentChoose : public engine::Layer {
public:
    enum class Mark { Unticked, Ticked, Blocked };
    static constexpr int kMaxTicks = 6;

    static engine::Ptr<SmeltEquipmentChoose> create(int cellType, int selectIndex, const nlohmann::json& haveEquipments);

    void onExit() override;
    void tick(size_t row); // 0-based, as the list's selected item
    void confirm();
    Mark mark(size_t row) const;
    size_t rowCount() const;
    bool building() const { return building_; }
    int chooseCount = 0;
    nlohmann::json chooseEquipments = nlohmann::json::array();
    std::string describe() const override { return "SmeltEquipmentChoose"; }

private:
    void init(const nlohmann::json& haveEquipments);
    void buildRows(float);
    void stopRows();
    void setMark(size_t row, Mark m);

    int cellType_ = 0;
    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::ListView> list_;
    std::vector<double> have_;
    std::vector<Mark> marks_;
    size_t next_ = 0;
    bool building_ = false;
    bool firstRun_ = true;
};
