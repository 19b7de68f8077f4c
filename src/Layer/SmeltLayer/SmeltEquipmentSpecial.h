// The special forge popup ("EquipmentUI_14.json"): ten slots of artifact
// templates, each with one attribute (dazaoAdvEquip: 2000 reputation and
// 20000 forge points) and with two (dazaoAdv2Equip: 20000 and 20000), and
// the row that turns ten artifact shards into one artifact (useItem [4]).
// Rows come three in the first frame, then one a frame.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
class ListView;
}

// One template row: the preview, its attribute code and its costs.
struct SpecialRow {
    nlohmann::json preview;
    int64_t advid = 0;
    int64_t m_num = 20000;       // forge points
    int64_t m_shengwang = 2000;  // reputation
    bool twoAttributes() const { return advid / 1000 > 0; }
};

// The twenty rows for a job, in row order (rows 11-20 repeat the slots).
std::vector<SpecialRow> ZUVOSpecialRows(int job);
// The row table's value of an artifact attribute id.
int64_t ZUVOSpecialAttributeValue(int64_t id);
// "name+value" of an attribute id as the row shows it.
std::string ZUVOSpecialAttributeLine(int64_t id);

class SmeltEquipmentSpecial : public engine::Layer {
public:
    static engine::Ptr<SmeltEquipmentSpecial> create();

    void onExit() override;
    void convertShards();
    void dazao(const SpecialRow& row);
    size_t templateRowsBuilt() const { return built_; }
    const std::vector<SpecialRow>& rows() const { return rows_; }
    std::string describe() const override { return "SmeltEquipmentSpecial"; }

private:
    void init();
    void buildRows(float);
    void stopRows();
    engine::Ptr<ui::Widget> makeRow(const SpecialRow& row);
    void shardLabel();

    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::ListView> list_;
    engine::Ptr<ui::Widget> shardRow_;
    std::vector<SpecialRow> rows_;
    size_t built_ = 0;
    bool building_ = false;
    bool firstRun_ = true;
};
