// What the club war's two round lists share: this round's pairings, on
// "SociatyThisClubWar.json", or the last round's results, on
// "SociatyLastClubWar.json", whose rows open a result's members.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/GuildWarLayer/ClubWarParts.h"
#include "engine/scene/Layer.h"

// This round's pairings (pairings true) or the last round's results.
class SociatyWarList : public engine::Layer {
public:
    std::string describe() const override { return pairings_ ? "SociatyThisWar" : "SociatyLastWar"; }
    engine::Ptr<engine::Node> panel() const { return root_; }
    int64_t rounds() const { return rounds_; }
    const nlohmann::json& rows() const { return temp_; }
    // The result row's detail, as a touch of that row opens it.
    void openResult(size_t row);

protected:
    void build(bool pairings);

private:
    void fill(const nlohmann::json& list);

    engine::Ptr<engine::Node> root_;
    bool pairings_ = true;
    CvcStatus status_;
    int64_t rounds_ = -1;
    nlohmann::json data_, temp_ = nlohmann::json::array();
};
