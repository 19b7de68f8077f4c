// The older divine-draw popup with its own free-draw countdown: one draw
// (free when due) or ten, sent with the older drawPartner and revealed in
// DrawCardAction. Nothing opens it. Built from "DrawCard_Ten.json".
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class DrawCardTen : public engine::Layer {
public:
    // freeSeconds: seconds until the popup's draw is free.
    static engine::Ptr<DrawCardTen> create(double freeSeconds);
    ~DrawCardTen() override;

    void pressOne();
    void pressTen();
    engine::Ptr<ui::Widget> widget(int tag) const;
    std::string describe() const override { return "DrawCardTen"; }

    double FreeTime = 0;
    int isFree = 0;

private:
    void init(double freeSeconds);
    void tick();
    void send(const std::string& param, bool free, int64_t price);

    engine::Ptr<ui::Widget> layout_, panel_;
    int clock_ = 0;
};
