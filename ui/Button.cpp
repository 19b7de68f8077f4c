/*
 * Shows one of up to three pictures for the normal, pressed and disabled states, with a title
 * centred on top. The index 0, 1 or 2 ties together the file, texture type and node of a state.
 * Pictures are built in one place from the stored file and the nine-slice settings, so changing
 * those settings means building them again. Each load ends by sizing or placing the nodes and then
 * choosing which one is visible.
 */
#include "ui/Button.h"

#include "engine/scene/Label.h"

namespace ui {

using engine::Label;
using engine::Ptr;
using engine::Size;

Ptr<Button> Button::create() { return std::make_shared<Button>(); }

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                           TextureType type)
{
    auto b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

Button::Button() { setTouchEnabled(true); }

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureType type)
{
    loadPicture(0, normal, type);
    loadPicture(1, pressed, type);
    loadPicture(2, disabled, type);
}

void Button::loadTextureNormal(const std::string& file, TextureType type) { loadPicture(0, file, type); }
void Button::loadTexturePressed(const std::string& file, TextureType type) { loadPicture(1, file, type); }
void Button::loadTextureDisabled(const std::string& file, TextureType type) { loadPicture(2, file, type); }

void Button::loadPicture(int which, const std::string& file, TextureType type)
{
    // The old node is still a child, so it has to be taken out before its pointer is overwritten,
    // or it would stay on screen.
    if (pictures_[which])
        removeChild(pictures_[which]);
    files_[which] = file;
    types_[which] = type;
    pictures_[which] = makePicture({file, type == TextureType::Frame, scale9_, capInsets_});
    if (pictures_[which])
        addChild(pictures_[which], kRendererZ);
    // Only the normal picture sets the button's size, and only without nine-slice; in the other
    // cases the size stands and the nodes are fitted to it.
    if (which == 0 && pictures_[0] && !scale9_)
        takeNaturalSize(pictureSize(*pictures_[0]));
    else
        placeRenderers();
    onPressStateChanged();
}

void Button::setScale9Enabled(bool on)
{
    if (scale9_ == on)
        return;
    // Set before the reload because loadPicture reads it. Switching off lets the normal picture
    // give the button its size again; switching on keeps the size it had.
    scale9_ = on;
    Size keep = getContentSize();
    for (int i = 0; i < 3; ++i)
        loadPicture(i, files_[i], types_[i]);
    if (on)
        setContentSize(keep);
}

void Button::setCapInsets(engine::Rect insets)
{
    capInsets_ = insets;
    // Without nine-slice the insets are just stored and take effect when it is switched on.
    if (scale9_)
        for (int i = 0; i < 3; ++i)
            loadPicture(i, files_[i], types_[i]);
}

void Button::onSizeChanged() { placeRenderers(); }

void Button::placeRenderers()
{
    Size size = getContentSize();
    for (auto& p : pictures_) {
        if (!p)
            continue;
        p->setPosition(size.width / 2, size.height / 2);
        if (scale9_)
            stretchPicture(*p, size);
    }
    if (title_)
        title_->setPosition(size.width / 2, size.height / 2);
}

void Button::onPressStateChanged()
{
    // Disabled wins over pressed. A state without a picture falls back to index 0: a highlighted
    // button with no pressed picture wants 1 and shows 0.
    int want = !isBright() ? 2 : isHighlighted() ? 1 : 0;
    shown_ = pictures_[want] ? want : 0;
    for (int i = 0; i < 3; ++i)
        if (pictures_[i])
            pictures_[i]->setVisible(i == shown_);
    // Zoom only where no pressed picture tells the press.
    bool zoomed = pressedAction_ && isHighlighted() && isBright();
    // A zoom of 0.1 gives a scale of 1.1, and 1 brings the normal size back on release. Nine-slice
    // pictures are left out below, so there only the title grows.
    float s = zoomed ? 1 + zoom_ : 1;
    if (pictures_[shown_] && !scale9_)
        pictures_[shown_]->setScale(s);
    if (title_)
        title_->setScale(s);
}

void Button::setTitleText(const std::string& text)
{
    if (text.empty()) {
        if (title_)
            removeChild(title_);
        // Clearing the pointer as well lets the next non-empty text build a new label.
        title_.reset();
        return;
    }
    if (!title_) {
        title_ = Label::createWithTTF(text, titleFont_, titleFontSize_);
        title_->setAnchorPoint({0.5f, 0.5f});
        title_->setColor(titleColor_);
        addChild(title_, kTitleZ);
        // A new label has neither position nor press scale yet, and the button may be held down at
        // this moment.
        placeRenderers();
        onPressStateChanged();
    } else {
        title_->setString(text);
    }
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontName(const std::string& fontFile)
{
    // Kept even without a title, since the label is built from the stored font, size and colour
    // when a text arrives; the size and colour setters work the same way.
    titleFont_ = fontFile;
    if (title_)
        title_->setFontFile(fontFile);
}

void Button::setTitleFontSize(float size)
{
    titleFontSize_ = size;
    if (title_)
        title_->setFontSize(size);
}

void Button::setTitleColor(engine::Color3B color)
{
    titleColor_ = color;
    if (title_)
        title_->setColor(color);
}

Ptr<Widget> Button::createCloneInstance() const { return Button::create(); }

void Button::copySpecialProperties(const Widget& from)
{
    Widget::copySpecialProperties(from);
    auto* b = dynamic_cast<const Button*>(&from);
    if (!b)
        return;
    // The nine-slice settings come before the pictures, which are built from them.
    scale9_ = b->scale9_;
    capInsets_ = b->capInsets_;
    Size keep = b->getContentSize();
    for (int i = 0; i < 3; ++i)
        loadPicture(i, b->files_[i], b->types_[i]);
    // Follows the loading, because without nine-slice the normal picture has just set its own size
    // over the one to be copied.
    setContentSize(keep);
    titleFont_ = b->titleFont_;
    titleFontSize_ = b->titleFontSize_;
    titleColor_ = b->titleColor_;
    // Comes after the font, size and colour, so that a label made here starts with the copied
    // style.
    setTitleText(b->getTitleText());
    zoom_ = b->zoom_;
    pressedAction_ = b->pressedAction_;
    // The earlier refreshes ran with the old zoom settings, so the state is worked out once more.
    onPressStateChanged();
}

} // namespace ui
