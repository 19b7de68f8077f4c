// The pick list of the two artifact screens ("EquipmentUI_9.json"). In the
// devour mode it lists the bag artifacts that may feed the slot icon's
// piece, ticks up to six of them and hands the ticked ones back by
// "refreshDevour" on confirm; in the inherit mode it shows the source on
// top and lists the same-slot pieces without an artifact property, each
// row's own button handing its piece back by "refreshInherit". Rows are
// built three in the first frame and one a frame after that.
#pragma once

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class EquipmentCell;
class EquipmentSprite;
namespace ui {
class Widget;
class ListView;
}

class SupEquipmentChoose : public engine::Layer {
public:
    static constexpr size_t kMaxTicked = 6;
    enum class Tick { Free, Ticked, Locked };

    static engine::Ptr<SupEquipmentChoose> create(const engine::Ptr<EquipmentSprite>& sprite, int cellType,
                                                  const nlohmann::json& chosen = nlohmann::json::array());

    // A tap ending on row i (0-based).
    void tapRow(size_t i);
    // Sends the ticked candidates in row order and closes the list.
    void confirm();

    void onExit() override;
    const nlohmann::json& candidates() const { return candidates_; }
    size_t rowsBuilt() const { return rows_.size(); }
    Tick tickOf(size_t i) const;
    size_t ticked() const { return ticked_; }
    bool building() const { return building_; }
    engine::Ptr<EquipmentCell> row(size_t i) const;
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    std::string describe() const override { return "SupEquipmentChoose"; }

    engine::Ptr<EquipmentSprite> sprite;
    int cellType = 0;

private:
    struct Row {
        engine::Ptr<EquipmentCell> cell;
        engine::Ptr<engine::Node> box, tick;
        Tick state = Tick::Free;
    };

    void init(const nlohmann::json& chosen);
    void buildRows();
    void addRow();
    void stopRows();
    void setTick(Row& row, Tick state);
    void lockFree(bool locked);

    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::ListView> list_;
    nlohmann::json candidates_ = nlohmann::json::array();
    std::vector<double> chosenEids_;
    std::vector<Row> rows_;
    size_t ticked_ = 0;
    bool building_ = false;
    bool firstRun_ = true;
};
