// The forge offer popup ("EquipmentUI_12.json"): the server's current offer
// (a piece or an item) with its price in forge points, forged with
// dazaoForgeEquip or refreshed with resetForgenew (free while resettime is
// above 0, else 20 diamonds). Every newer offer goes back to the forge
// screen, which keeps it between openings.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class SmeltEquipmentMake : public engine::Layer {
public:
    static engine::Ptr<SmeltEquipmentMake> create(const nlohmann::json& makeInformation);

    void getMakeEquipment();
    void refreshEquipment();
    void setFrameContentVisible(bool visible);
    // The attribute lines of an equipment offer, top down.
    static std::vector<std::string> offerLines(const nlohmann::json& piece);

    int64_t resettime = 0;
    int64_t forgeneed = 0;
    std::string offerType;
    nlohmann::json offer;
    engine::Ptr<ui::Widget> panel() const { return panel_; }
    std::string describe() const override { return "SmeltEquipmentMake"; }

private:
    void init(const nlohmann::json& record);
    void take(const nlohmann::json& record);
    void draw();
    void addFrame(const nlohmann::json& piece);
    void addFrameItem(const std::string& item);
    void addLabels();
    void sendRefresh();

    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::Widget> panel_;
    engine::Ptr<ui::Widget> frame_;
};
