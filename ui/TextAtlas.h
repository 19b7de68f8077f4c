// A text widget drawn from a character map: one picture of equal cells, the
// first showing startChar and each next cell the next character.
#pragma once

#include "ui/Widget.h"

#include "engine/scene/Label.h"

namespace ui {

class TextAtlas : public Widget {
public:
    static engine::Ptr<TextAtlas> create();
    static engine::Ptr<TextAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                         int itemHeight, const std::string& startChar);
    TextAtlas();

    // A cell size that is not above 0 draws nothing (the text is kept).
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getCharMapFile() const { return charMap_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    const std::string& getStartChar() const { return startChar_; }
    engine::Ptr<engine::Label> getRenderer() const { return label_; }

    std::string describe() const override;

protected:
    engine::Ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;
    std::string className() const override { return "TextAtlas"; }

private:
    std::string text_, charMap_, startChar_ = "0";
    int itemWidth_ = 0, itemHeight_ = 0;
    engine::Ptr<engine::Label> label_;
};

} // namespace ui
