// The fight statistics panel: a small overlay on the battle panel with the
// loop's hourly figures (fights, win rate, coins, experience) and a
// level-up forecast. It swallows every touch and goes when one ends.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

class FightCountPanel {
public:
    static constexpr int kZOrder = 20;

    FightCountPanel() = default;
    FightCountPanel(const FightCountPanel&) = delete;
    FightCountPanel& operator=(const FightCountPanel&) = delete;
    ~FightCountPanel();

    // Opens the panel on the layer from the five statistics numbers; with
    // none held, or while it is shown, prompts ID3121 instead.
    void fightCount(engine::Node& layer, const nlohmann::json& stat);

    struct Line {
        engine::Vec2 position;
        std::string text;
    };
    // The six figures at their places, and the forecast line.
    static std::vector<Line> lines(const nlohmann::json& stat);
    static std::string forecast(const nlohmann::json& stat);

    bool isShowFightCount = false;
    engine::Ptr<engine::Node> fightCountSprite;

private:
    void close();
    int listenerId_ = 0;
};
