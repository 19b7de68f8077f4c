// A vertical scroll view of markup blocks, used two ways: as a log (create
// and addText: the newest block lowest, the oldest dropped once pushed out
// of the top of a fixed inner height) and as a page (createWithTable: a
// list of lines laid out top-down once, with gaps and alignment markers).
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/RichText/KQRichText.h"
#include "ui/ScrollView.h"

class TextScrollView : public ui::ScrollView {
public:
    // Height of one line of gap.
    static constexpr float kGapLine = 25;
    // Free room above the oldest block while the log is short.
    static constexpr float kTopMargin = 10;

    static engine::Ptr<TextScrollView> create(engine::Vec2 position, engine::Size size, engine::Size innerSize,
                                              bool scrollable);
    // items: markup strings, numbers (a gap of that many text sizes), true
    // (centre the next string) and false (right-align the next string).
    static engine::Ptr<TextScrollView> createWithTable(engine::Vec2 position, engine::Size size,
                                                       const nlohmann::json& items, float fontSize = 25);

    // Adds a block with gap lines of free room above it.
    void addText(const std::string& text, int gap = 0);
    void refreshText();
    void setTextFontSize(float size) { textFontSize = size; }

    struct Entry {
        engine::Ptr<KQRichText> block; // none for a gap or a marker of a page
        int gap = 0;
        nlohmann::json item;           // the page item (number or marker)
    };
    // Log: newest first. Page: in item order.
    const std::vector<Entry>& entries() const { return textTable; }

private:
    std::vector<Entry> textTable;
    float textFontSize = 25;
};
