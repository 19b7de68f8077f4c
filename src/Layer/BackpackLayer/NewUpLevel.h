// The soul and star-book compose popup, from "GeneralUI_.json": a soul
// (18002 to 18004) or a star book (502 to 505) is made from five of the
// grade below, compose charms and coins, once or ten times; the server
// answers the whole item list and the coin total.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Layer.h"

class NewUpLevel : public engine::Layer {
public:
    enum Family { Souls = 1, StarBooks = 2 };

    static engine::Ptr<NewUpLevel> create(int64_t itemId, int family);

    const std::vector<int64_t>& targets() const { return targets_; }
    int64_t target() const { return target_; }
    void show(int64_t target);
    void compose(int64_t n);
    engine::Ptr<engine::Node> layout() const { return layout_; }
    std::string describe() const override { return "NewUpLevel"; }

private:
    void build();

    int family_ = StarBooks;
    std::vector<int64_t> targets_;
    int64_t target_ = 0;
    engine::Ptr<engine::Node> layout_;
};
