// One leaderboard's popup, on "ListViewUI_1.json" with rows of
// "SecondRankCell.json": the board's entries in rank order, badges for the
// first three. A row's head opens that player's details. It asks the server
// once, when made.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class ListView;
class Widget;
} // namespace ui

class SecondaryRankLayer : public engine::Layer {
public:
    enum Board {
        POWER_RANK = 1,
        SOLDIER_RANK = 2,
        HUNTER_RANK = 3,
        MAGICIAN_RANK = 4,
        MATCH_RANK = 5,
        UNIONS_RANK = 6,
        Chenghao_Rank = 7,
    };
    static constexpr int kPanelTag = 1000, kTitleTag = 4002, kCloseTag = 4003, kListTag = 4006, kHeaderTag = 4009;

    // params: {type 1-7, func the board's server function}.
    static engine::Ptr<SecondaryRankLayer> create(const nlohmann::json& params);
    void setWenben(const std::string& text);
    engine::Ptr<ui::ListView> list() const { return list_; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    // The header label.
    engine::Ptr<ui::Widget> header() const;
    // The server function of a board, "" for a type outside 1 to 7.
    static const char* boardFunc(int type);

private:
    void init(const nlohmann::json& params);
    void fill(const nlohmann::json& entries);

    engine::Ptr<ui::Widget> layout_, panel_;
    engine::Ptr<ui::ListView> list_;
    int type_ = 0;
};
