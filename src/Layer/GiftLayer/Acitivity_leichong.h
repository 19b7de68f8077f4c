// The all-server fund page (event 35): the purchase, and the welfare tiers
// every player of the server may claim as the buyers grow.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class ScrollView;
class Widget;
} // namespace ui

class Acitivity_leichong : public ActivityPage {
public:
    static engine::Ptr<Acitivity_leichong> create(const engine::Ptr<engine::Node>& tab);

    void request();
    void init_ListView(int64_t buyers, const nlohmann::json& record);
    const std::vector<engine::Ptr<ui::Widget>>& rows() const { return rows_; }
    const std::vector<int>& states() const { return states_; }
    engine::Ptr<ui::Widget> buyButton() const { return buy_; }
    engine::Ptr<ui::Widget> countPanel() const { return count_; }
    std::string describe() const override { return "Acitivity_leichong"; }

private:
    void claim(int tier);

    engine::WeakPtr<engine::Node> tab_;
    engine::Ptr<ui::Widget> panel_, buy_, count_, template_;
    engine::Ptr<ui::ScrollView> list_;
    std::vector<engine::Ptr<ui::Widget>> rows_;
    std::vector<int> states_;
};
