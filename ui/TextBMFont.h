// A text widget in a bitmap font (.fnt); the widget takes the size of its text.
#pragma once

#include "ui/Widget.h"

#include "engine/scene/Label.h"

namespace ui {

class TextBMFont : public Widget {
public:
    static engine::Ptr<TextBMFont> create();
    static engine::Ptr<TextBMFont> create(const std::string& text, const std::string& fntFile);
    TextBMFont();

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fnt_; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    engine::Ptr<engine::Label> getRenderer() const { return label_; }

    std::string describe() const override;

protected:
    engine::Ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;
    std::string className() const override { return "TextBMFont"; }

private:
    void rebuild();

    std::string fnt_;
    std::string text_;
    engine::Ptr<engine::Label> label_;
};

} // namespace ui
