// The choose-one box, from "SelectionBox.json": the three rewards of the
// box's cfg_package row, each with its receive button; the chosen one is
// claimed from the server and booked with the box it costs.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"

class SelectionBox : public engine::Layer {
public:
    static engine::Ptr<SelectionBox> create(int64_t boxId);

    // Choice k (1 to 3): its item and count, (0, 0) when the row has none.
    std::pair<int64_t, int64_t> choice(int k) const;
    void receive(int k);
    engine::Ptr<engine::Node> layout() const { return layout_; }
    std::string describe() const override { return "SelectionBox"; }

private:
    void build();

    int64_t boxId_ = 0;
    int64_t rowId_ = 0;
    std::vector<std::pair<int64_t, int64_t>> choices_;
    engine::Ptr<engine::Node> layout_;
};
