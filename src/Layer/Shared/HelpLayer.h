// The help page: a framed panel with a title, a scrolling page of markup
// lines (a blank line of gap above and below) and a close button; with the
// rank flag, the player's military rank and the next one head the lines.
// Built from "HelpUI_1.json".
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/RichText/TextScrollView.h"
#include "engine/scene/Layer.h"

class HelpLayer : public engine::Layer {
public:
    static constexpr int kChildPanelTag = 20001;
    static constexpr int kTitleTag = 20004;
    static constexpr int kCloseTag = 20005;

    static engine::Ptr<HelpLayer> create(const std::string& title, const nlohmann::json& lines, bool withRank = false);
    engine::Ptr<TextScrollView> textView() const { return textView_; }
    const nlohmann::json& textTable() const { return textTable_; }

private:
    nlohmann::json textTable_ = nlohmann::json::array();
    engine::Ptr<TextScrollView> textView_;
};
