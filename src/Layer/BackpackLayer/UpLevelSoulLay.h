// The older soul level-up popup, from "JingPoLevl.json": ten souls of a
// grade and a fixed price (coins for 18001, charms above) make the next
// grade. It books the reply at once; its effect only shows it.
#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"

class UpLevelSoulLay : public engine::Layer {
public:
    struct Price {
        int64_t item, number, souls, product;
    };
    static engine::Ptr<UpLevelSoulLay> create(int64_t soulId);
    // The popup's own price row (18001 when the id has none).
    static Price priceOf(int64_t soulId);

    void display();
    void levelUp();
    engine::Ptr<engine::Node> layout() const { return layout_; }
    std::string describe() const override { return "UpLevelSoulLay"; }

private:
    void build();

    int64_t soul_ = 18001;
    engine::Ptr<engine::Node> layout_;
};
