// The list of the invited friends, opened from the invite screen.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class ListView;
}

class FriendListLayer : public engine::Layer {
public:
    static engine::Ptr<FriendListLayer> create(const nlohmann::json& friends);
    engine::Ptr<ui::ListView> list() const { return list_; }
    std::string describe() const override { return "FriendListLayer"; }

private:
    void build(const nlohmann::json& friends);
    engine::Ptr<ui::ListView> list_;
};
