// A text widget in a TrueType font. Without an area the widget takes the size
// of its text; with one, the text wraps and aligns inside that box. Nodes a
// screen adds to a Text stay above the text.
#pragma once

#include "ui/Widget.h"

#include "engine/scene/Label.h"

namespace ui {

class Text : public Widget {
public:
    static engine::Ptr<Text> create();
    static engine::Ptr<Text> create(const std::string& text, const std::string& fontFile, float fontSize);
    Text();

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return label_->getFontSize(); }
    // The glyph colour; the widget's colour tints on top of it.
    void setTextColor(engine::Color4B color) { label_->setTextColor(color); }
    engine::Color4B getTextColor() const { return label_->getTextColor(); }
    // {0, 0}: one line sized to the text.
    void setTextAreaSize(engine::Size size);
    engine::Size getTextAreaSize() const { return area_; }
    void setTextHorizontalAlignment(engine::TextHAlignment a);
    void setTextVerticalAlignment(engine::TextVAlignment a);
    engine::TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    engine::TextVAlignment getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }
    void enableOutline(engine::Color4B color, int size) { label_->enableOutline(color, size); fitToText(); }
    void enableShadow(engine::Color4B color, engine::Size offset) { label_->enableShadow(color, offset); }
    void disableEffect() { label_->disableEffect(); fitToText(); }
    engine::Ptr<engine::Label> getRenderer() const { return label_; }

    std::string describe() const override;

protected:
    engine::Ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;
    std::string className() const override { return "Text"; }

private:
    void fitToText();

    engine::Ptr<engine::Label> label_;
    std::string fontName_ = "STXINWEI.TTF";
    engine::Size area_;
};

} // namespace ui
