// The bout log of one team in the guild-versus-guild event, on
// "InspectLayerUI_1.json": a row per bout with both teams' names and the
// result. Nothing in the running client opens it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class InspectLayer : public engine::Layer {
public:
    // The team's bouts in bout order and the id its logs are asked with.
    static engine::Ptr<InspectLayer> create(const nlohmann::json& bouts, const nlohmann::json& teamId);
    std::string describe() const override { return "InspectLayer"; }

    engine::Ptr<engine::Node> layout() const { return root_; }
    // What a view button does, for the row's bout and its two teams' names,
    // winner first.
    void view(int64_t bout, const std::pair<std::string, std::string>& names);

private:
    void build();

    engine::Ptr<engine::Node> root_;
    nlohmann::json bouts_ = nlohmann::json::array();
    nlohmann::json teamId_;
};
