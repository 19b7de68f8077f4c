/*
 * Shows a box as stacked pictures and picks the visible ones from the selected flag and the
 * widget's bright and highlighted state. loadTextures makes the pictures, and onPressStateChanged
 * alone sets their visibility, so code that changes selected_ or the pictures must call it
 * afterwards. A touch that ends while highlighted flips the flag and then tells the listener,
 * while setSelected only updates the display.
 */
#include "ui/CheckBox.h"

#include "engine/base/Guard.h"

namespace ui {

using engine::Ptr;
using engine::Size;

Ptr<CheckBox> CheckBox::create() { return std::make_shared<CheckBox>(); }

Ptr<CheckBox> CheckBox::create(const std::string& background, const std::string& cross, TextureType type)
{
    auto box = create();
    box->loadTextures(background, "", cross, "", "", type);
    return box;
}

CheckBox::CheckBox() { setTouchEnabled(true); }

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureType type)
{
    // Same order as the Part enum, because one index serves names, files_ and pictures_.
    const std::string* names[PartCount] = {&background, &backgroundSelected, &cross, &backgroundDisabled,
                                           &crossDisabled};
    type_ = type;
    for (int i = 0; i < PartCount; ++i) {
        if (pictures_[i])
            removeChild(pictures_[i]);
        files_[i] = *names[i];
        pictures_[i] = makePicture({files_[i], type == TextureType::Frame, false, {}});
        // Crosses sit one layer higher, so they draw over whichever background is visible.
        if (pictures_[i])
            addChild(pictures_[i], i == Cross || i == CrossDisabled ? kRendererZ + 1 : kRendererZ);
    }
    if (pictures_[Background])
        takeNaturalSize(pictureSize(*pictures_[Background]));
    else if (pictures_[Cross])
        takeNaturalSize(pictureSize(*pictures_[Cross]));
    onPressStateChanged();
}

void CheckBox::setSelected(bool selected)
{
    selected_ = selected;
    onPressStateChanged();
}

bool CheckBox::isCrossShown() const
{
    return (pictures_[Cross] && pictures_[Cross]->isVisible()) ||
           (pictures_[CrossDisabled] && pictures_[CrossDisabled]->isVisible());
}

void CheckBox::onSizeChanged()
{
    Size size = getContentSize();
    for (auto& p : pictures_)
        if (p)
            p->setPosition(size.width / 2, size.height / 2);
}

void CheckBox::onPressStateChanged()
{
    bool dim = !isBright();
    auto show = [this](Part part, bool on) {
        if (pictures_[part])
            pictures_[part]->setVisible(on);
    };
    // Without a pressed picture the look stays false, so the normal background remains instead of
    // vanishing.
    bool pressedLook = isHighlighted() && pictures_[BackgroundSelected];
    bool dimLook = dim && pictures_[BackgroundDisabled];
    // Dim beats pressed: with both looks true, only BackgroundDisabled shows.
    show(Background, !pressedLook && !dimLook);
    show(BackgroundSelected, pressedLook && !dimLook);
    show(BackgroundDisabled, dimLook);
    bool dimCross = dim && pictures_[CrossDisabled];
    show(Cross, selected_ && !dimCross);
    show(CrossDisabled, selected_ && dimCross);
}

void CheckBox::onTouchEnded(engine::Touch& touch)
{
    bool inside = isHighlighted();
    // Keeps the box alive if a handler or listener drops the last other reference.
    auto keep = self();
    if (inside) {
        selected_ = !selected_;
        onPressStateChanged();
    }
    Widget::onTouchEnded(touch);
    if (inside) {
        // Calls a copy, so a listener may replace checkCallback_ while it runs.
        if (auto cb = checkCallback_) {
            auto type = selected_ ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected;
            engine::guardedCall([&] { cb(this, type); });
        }
    }
}

Ptr<Widget> CheckBox::createCloneInstance() const { return CheckBox::create(); }

void CheckBox::copySpecialProperties(const Widget& from)
{
    Widget::copySpecialProperties(from);
    auto* c = dynamic_cast<const CheckBox*>(&from);
    if (!c)
        return;
    loadTextures(c->files_[0], c->files_[1], c->files_[2], c->files_[3], c->files_[4], c->type_);
    // After loadTextures, which may have set the natural size.
    setContentSize(c->getContentSize());
    selected_ = c->selected_;
    checkCallback_ = c->checkCallback_;
    // loadTextures showed the cross by the old selected_, so the visibility is worked out again.
    onPressStateChanged();
}

} // namespace ui
