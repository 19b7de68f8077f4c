// The hub's recharge-total gifts tab (103): a row a total recharged.
#pragma once

#include <vector>

#include "Layer/GiftLayer/Activity_gift.h"

class GiftPayPage : public GiftPage {
public:
    void drawRow(const nlohmann::json& row) override; // setLeichong
    const std::vector<engine::Ptr<ui::Widget>>& rows() const { return chongIconLay; }

private:
    void setLClay(const engine::Ptr<ui::Widget>& row, const nlohmann::json& entry, const std::vector<int64_t>& claimed);
    void claim(int64_t pay, ui::Widget* button);

    std::vector<engine::Ptr<ui::Widget>> chongIconLay;
};
