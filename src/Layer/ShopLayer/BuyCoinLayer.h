// The coin-buying popup from "BuyCoinUI_1.json": 20000 coins a purchase
// for a diamond price rising with the purchases made today (User.buycoin),
// up to the VIP level's daily cap; buy once or all that are left. Each
// purchase plays a coin burst, touches blocked until its shot ends, and a
// caption of the multiplier and the coins gained.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class BuyCoinLayer : public engine::Layer {
public:
    static constexpr int kPanelTag = 1000;
    static engine::Ptr<BuyCoinLayer> create(const nlohmann::json& data = nullptr);
    ~BuyCoinLayer() override;
    void onExit() override;

    int64_t price() const { return price_; }
    int64_t coin() const { return coin_; }
    int64_t gained() const { return m_coin; }
    int clickButton() const { return clickButton_; }
    int caption() const { return baoji; }
    bool blocking() const { return swallowing_; }
    engine::Ptr<ui::Widget> widget(int tag) const;

private:
    void build();
    void calculatePrice();
    void initDes();
    void purchase(int button);
    void PlayBuyCoin();
    void biaoJiStart();
    void freeTouches();

    nlohmann::json data_;
    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::Widget> panel_;
    int64_t price_ = 0;
    int64_t coin_ = 0;
    int64_t m_coin = 0;
    int clickButton_ = 0;
    int baoji = 1;
    bool swallowing_ = false;
};
