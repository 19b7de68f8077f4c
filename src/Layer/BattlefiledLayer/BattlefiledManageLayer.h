// The members popup of one guild-versus-guild team: its leader removes
// members for diamonds. Every rule is the server's.
#pragma once

#include <cstdint>
#include <string>

#include "Layer/BattlefiledLayer/BattlefiledParts.h"
#include "engine/scene/Layer.h"

class BattlefiledManageLayer : public engine::Layer {
public:
    static engine::Ptr<BattlefiledManageLayer> create(const GvgTeam& team);
    std::string describe() const override { return "BattlefiledManageLayer"; }

    engine::Ptr<engine::Node> layout() const { return root_; }
    const GvgTeam& team() const { return team_; }
    // (1 + opt) x 10 diamonds.
    int64_t price() const;
    // Asks to remove the member of that row (from 0).
    void remove(size_t row);

private:
    void build();
    void rebuild();
    void refresh();

    engine::Ptr<engine::Node> root_;
    GvgTeam team_;
};
