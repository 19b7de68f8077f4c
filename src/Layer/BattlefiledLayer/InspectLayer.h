// The bout logs of the guild-versus-guild event: one team's bouts, a row
// per bout with both teams' names and the result, and one bout's fighters,
// the winners beside the losers. Nothing in the running client opens them.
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
    // The winner-first names the view buttons hand over: the last row's.
    const std::pair<std::string, std::string>& names() const { return names_; }
    // What a view button does, for the row's bout.
    void view(int64_t bout);

private:
    void build();

    engine::Ptr<engine::Node> root_;
    nlohmann::json bouts_ = nlohmann::json::array();
    nlohmann::json teamId_;
    std::pair<std::string, std::string> names_;
};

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
