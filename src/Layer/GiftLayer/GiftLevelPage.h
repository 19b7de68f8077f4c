// The hub's level gifts tab (101): a row a level, claimed once reached.
#pragma once

#include <vector>

#include "Layer/GiftLayer/Activity_gift.h"

class GiftLevelPage : public GiftPage {
public:
    static constexpr int kRows = 3;
    void drawRow(const nlohmann::json& row) override; // growPanl
    const std::vector<engine::Ptr<ui::Widget>>& rows() const { return grow_lay; }
    int windowStart() const { return start_; }

private:
    void setgrowface(const engine::Ptr<ui::Widget>& row, const nlohmann::json& entry, const std::vector<int64_t>& claimed);
    void claim(int64_t level, ui::Widget* button);

    std::vector<engine::Ptr<ui::Widget>> grow_lay;
    int start_ = 1;
};
