// The fight log of one club war pairing, side by side, on "SociatyUI_13.json".
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class SociatyPreviousFightLayer : public engine::Layer {
public:
    // `names` holds logid and each guild's name under its id.
    static engine::Ptr<SociatyPreviousFightLayer> create(const nlohmann::json& names);
    std::string describe() const override { return "SociatyPreviousFightLayer"; }
    engine::Ptr<engine::Node> panel() const { return root_; }
    int64_t winId() const { return winId_; }
    int64_t failId() const { return failId_; }
    // Row count of the log view (the longer of the two sides).
    size_t rowCount() const { return rows_; }

private:
    void build(const nlohmann::json& log);

    engine::Ptr<engine::Node> root_;
    nlohmann::json logId_;
    nlohmann::json data_;
    int64_t winId_ = 0, failId_ = 0;
    size_t rows_ = 0;
};
