// A one-field text input drawn with a label. It shows its placeholder (with
// its own colour and size) while empty, can mask its text, and keeps at most
// maxLength characters (code points, so a Chinese character counts as one).
// A tap attaches it to the input (it takes the focus); the return key detaches it.
#pragma once

#include "ui/TextInputFocus.h"
#include "ui/Widget.h"

#include "engine/scene/Label.h"

namespace ui {

enum class TextFieldEventType { AttachWithIME, DetachWithIME, InsertText, DeleteBackward };

class TextField : public Widget, public TextInputTarget {
public:
    using FieldCallback = std::function<void(TextField* sender, TextFieldEventType type)>;

    static engine::Ptr<TextField> create();
    static engine::Ptr<TextField> create(const std::string& placeholder, const std::string& fontFile, float fontSize);
    TextField();

    // Cut to the maximum length; no event.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const;
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(engine::Color4B color);
    engine::Color4B getPlaceHolderColor() const { return placeholderColor_; }
    // 0: the font size.
    void setPlaceHolderFontSize(float size);
    void setTextColor(engine::Color4B color);
    void setFontName(const std::string& fontFile);
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // 0: no limit.
    void setMaxLength(size_t characters);
    size_t getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool on);
    bool isPasswordEnabled() const { return password_; }
    void setPasswordStyleText(const std::string& mask);
    // {0, 0}: sized to the shown text.
    void setTextAreaSize(engine::Size size);

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return attached_; }

    // Typing (from the focus or directly). Text past the maximum length is
    // dropped; when nothing fits, nothing changes and no event is sent.
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void submit() override { detachWithIME(); }

    void addEventListener(FieldCallback callback) { fieldCallback_ = std::move(callback); }
    // The text drawn now: the text, its mask, or the placeholder.
    const std::string& getShownText() const { return label_->getString(); }
    engine::Ptr<engine::Label> getRenderer() const { return label_; }

    std::string describe() const override;

protected:
    void onFocusLost() override;
    engine::Ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;
    void onTouchEnded(engine::Touch& touch) override;
    std::string className() const override { return "TextField"; }

private:
    void refresh();
    void dispatch(TextFieldEventType type);

    std::string text_, placeholder_, fontName_ = "STXINWEI.TTF", mask_ = "*";
    float fontSize_ = 20, placeholderFontSize_ = 0;
    engine::Color4B textColor_{255, 255, 255, 255}, placeholderColor_{166, 166, 166, 255};
    size_t maxLength_ = 0;
    bool password_ = false;
    bool attached_ = false;
    engine::Size area_;
    engine::Ptr<engine::Label> label_;
    FieldCallback fieldCallback_;
};

} // namespace ui
