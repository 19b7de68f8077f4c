// The quality-stone compose popup, from "LevelPinJIeShi.json": one of the
// products 507 to 510 is made from five stones of the grade below, compose
// charms and coins, once or ten times; the server answers the whole item
// list. The class takes the module's name: the discount shop of the
// activities is LimitActivities.
#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"

class LevelPinJIeShi : public engine::Layer {
public:
    // stoneId 506 to 509: the popup opens on its product.
    static engine::Ptr<LevelPinJIeShi> create(int64_t stoneId);

    int64_t product() const { return product_; }
    void select(int64_t product);
    void display();
    // n is 1 or 10.
    void compose(int64_t n);
    engine::Ptr<engine::Node> layout() const { return layout_; }
    std::string describe() const override { return "LevelPinJIeShi"; }

private:
    void build();

    int64_t product_ = 507;
    int64_t keptCost_ = 0;
    engine::Ptr<engine::Node> layout_;
};
