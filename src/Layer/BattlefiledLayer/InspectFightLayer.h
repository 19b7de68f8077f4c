// One bout of the guild-versus-guild event, on "InspectLayerUI_2.json": its
// fighters, the winners beside the losers. Nothing in the running client
// opens it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class InspectFightLayer : public engine::Layer {
public:
    // log: "" (no log) or {win, log: {team id: fighters}}.
    static engine::Ptr<InspectFightLayer> create(const nlohmann::json& log, const std::string& left,
                                                 const std::string& right, int64_t bout);
    std::string describe() const override { return "InspectFightLayer"; }

    engine::Ptr<engine::Node> layout() const { return root_; }

private:
    void build(const nlohmann::json& log, const std::string& left, const std::string& right, int64_t bout);

    engine::Ptr<engine::Node> root_;
};
