// The club war's list popup of a round's pairings or results, on
// "SociatyUI_13.json"; a result row opens its pairing's fight log.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class SociatyFightListLayer : public engine::Layer {
public:
    // A list of pairing entries (pairings true) or of bout results.
    static engine::Ptr<SociatyFightListLayer> create(const nlohmann::json& list, bool pairings, int64_t round);
    std::string describe() const override { return "SociatyFightListLayer"; }
    engine::Ptr<engine::Node> panel() const { return root_; }
    const std::string& title() const { return title_; }
    // The rows after the title row: pairings of one or two entries, or results.
    const nlohmann::json& rows() const { return temp_; }
    // Two entries of the same pairing number form one pairing, in the order
    // of their first entries.
    static nlohmann::json pair(const nlohmann::json& list);
    void openLog(size_t row);

private:
    void build();

    engine::Ptr<engine::Node> root_;
    nlohmann::json data_;
    bool flag_ = true;
    int64_t round_ = 0;
    std::string title_;
    nlohmann::json temp_ = nlohmann::json::array();
};
