// An input box of a set size on a nine-slice background, like a platform's
// native field: a tap opens it for input (it takes the focus), typing changes
// its text, and the return key ends the input (Ended, then Return). The text is
// readable at any time. Opacity dims only the background (the box does not
// cascade its opacity, and the text is not one of its own pictures): the typed
// text stays readable, as over a field drawn by the layout underneath.
#pragma once

#include "ui/Picture.h"
#include "ui/TextInputFocus.h"
#include "ui/Widget.h"

#include "engine/scene/Label.h"

namespace ui {

enum class EditBoxInputMode { Any, Numeric };
enum class EditBoxReturnType { Default, Done };
enum class EditBoxEventType { Began, Changed, Ended, Return };

class EditBox : public Widget, public TextInputTarget {
public:
    using EditCallback = std::function<void(EditBox* sender, EditBoxEventType type)>;

    static engine::Ptr<EditBox> create();
    static engine::Ptr<EditBox> create(engine::Size size, const std::string& background,
                                       TextureType type = TextureType::File);
    EditBox();

    void setBackground(const std::string& file, TextureType type = TextureType::File);
    void setCapInsets(engine::Rect insets);
    // Cut to the maximum length; no event.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setFontName(const std::string& fontFile);
    void setFontSize(float size);
    void setFontColor(engine::Color3B color);
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFontColor(engine::Color3B color);
    void setPlaceholderFontSize(float size);
    // 0: no limit; counted in characters.
    void setMaxLength(size_t characters);
    size_t getMaxLength() const { return maxLength_; }
    // Numeric boxes take only the digits 0-9 of what is typed.
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    EditBoxInputMode getInputMode() const { return inputMode_; }
    void setReturnType(EditBoxReturnType type) { returnType_ = type; }
    EditBoxReturnType getReturnType() const { return returnType_; }

    void openKeyboard();
    // Ends the input without the return key (Ended only).
    void closeKeyboard();
    bool isEditing() const { return editing_; }

    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void submit() override;

    void addEventListener(EditCallback callback) { editCallback_ = std::move(callback); }
    const std::string& getShownText() const { return label_->getString(); }

    std::string describe() const override;

protected:
    void onFocusLost() override;
    engine::Ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;
    void onTouchEnded(engine::Touch& touch) override;
    std::string className() const override { return "EditBox"; }

private:
    void refresh();
    void rebuildBackground();
    void dispatch(EditBoxEventType type);
    void endEditing(bool byReturn);

    std::string text_, placeholder_, fontName_ = "STXINWEI.TTF", background_;
    TextureType backgroundType_ = TextureType::File;
    engine::Rect capInsets_;
    float fontSize_ = 20, placeholderFontSize_ = 0;
    engine::Color3B fontColor_ = engine::Color3B::white(), placeholderColor_{166, 166, 166};
    size_t maxLength_ = 0;
    EditBoxInputMode inputMode_ = EditBoxInputMode::Any;
    EditBoxReturnType returnType_ = EditBoxReturnType::Default;
    bool editing_ = false;
    engine::Ptr<engine::Node> backgroundNode_;
    engine::Ptr<engine::Label> label_;
    EditCallback editCallback_;
};

} // namespace ui
