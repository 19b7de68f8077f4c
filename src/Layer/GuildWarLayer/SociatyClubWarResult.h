// The members of one club war result, winners and losers, on
// "SociatyClubWarResult.json".
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class SociatyClubWarResult : public engine::Layer {
public:
    static engine::Ptr<SociatyClubWarResult> create(const nlohmann::json& result);
    std::string describe() const override { return "SociatyClubWarResult"; }
    engine::Ptr<engine::Node> panel() const { return root_; }

private:
    void build();
    void fill(const nlohmann::json& log);

    engine::Ptr<engine::Node> root_;
    nlohmann::json data_;
    int64_t winflag_ = 0;
    // warlog_ has no initialiser of its own and starts as null, while winlog_ and loselog_ start
    // as empty arrays, so both sides have array type before a record is added.
    nlohmann::json warlog_, winlog_ = nlohmann::json::array(), loselog_ = nlohmann::json::array();
};
