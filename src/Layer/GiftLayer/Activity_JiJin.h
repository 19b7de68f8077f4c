// The growth fund page (event 33): the buyer's diamonds at six role levels.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class ScrollView;
class Widget;
} // namespace ui

class Activity_JiJin : public ActivityPage {
public:
    static engine::Ptr<Activity_JiJin> create(const engine::Ptr<engine::Node>& tab);

    void request();
    // Replaces all rows from the fund record; request calls it with each accepted reply.
    void init_ListView(const nlohmann::json& record);
    const std::vector<engine::Ptr<ui::Widget>>& rows() const { return rows_; }
    const std::vector<int>& states() const { return states_; }
    engine::Ptr<ui::Widget> buyButton() const { return buy_; }
    engine::Ptr<ui::ScrollView> list() const { return list_; }
    std::string describe() const override { return "Activity_JiJin"; }

private:
    void claim(size_t row);
    void markRows();

    // Weak, so the page does not keep the tab alive just to set its dot.
    engine::WeakPtr<engine::Node> tab_;
    engine::Ptr<ui::Widget> panel_, buy_, template_;
    engine::Ptr<ui::ScrollView> list_;
    std::vector<engine::Ptr<ui::Widget>> rows_;
    // One entry per row, in the order of rows_: 0 can be claimed, 1 not yet, 2 claimed.
    std::vector<int> states_;
};
