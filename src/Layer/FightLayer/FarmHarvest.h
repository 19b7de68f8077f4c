// The ingredients the old farm's harvests drop, on a layer of their own over
// the buildings: each jumps down and lands, then flies to its building's
// count at the top when a finger passes over it, or by itself once the
// collection pauses. The farm screen owns it and hears of each arrival.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

class FarmHarvest {
public:
    static constexpr int kMaxItems = 20;

    // An ingredient on the ground or on its way to the top.
    struct Item {
        engine::Ptr<engine::Sprite> sprite;
        int building = 0;
        bool landed = false;
        bool flying = false;
    };

    // The layer goes on `farm` at z `z`; `arrived` hears the building of
    // every item that reaches the top.
    FarmHarvest(engine::Node& farm, int z, std::function<void(int building)> arrived);

    // `count` items jump down from building n; the oldest fly first when
    // the ground would hold more than kMaxItems.
    void drop(int n, int count);
    void flyTop(const std::shared_ptr<Item>& item);
    // One step of the farm's clock: the landed items fly once the
    // collection has paused; true when the compose is due.
    bool step(float dt);
    // Every item counted in (by its building) and taken away.
    void gather(const std::function<void(int building)>& count);

    const std::vector<std::shared_ptr<Item>>& items() const { return items_; }
    const engine::Ptr<engine::Node>& layer() const { return layer_; }

private:
    void collectAt(engine::Vec2 world);
    void flyOldest(int count);

    engine::Ptr<engine::Node> layer_;
    std::function<void(int)> arrived_;
    std::vector<std::shared_ptr<Item>> items_;
    float collectWait_ = 0;
    bool composePending_ = false;
};
