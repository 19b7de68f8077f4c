// A pressable picture with an optional title. It shows its pressed picture
// while highlighted and its disabled picture while not bright; a missing
// pressed or disabled picture falls back to the normal one. With a pressed
// zoom the picture and title grow by that fraction while pressed.
#pragma once

#include "ui/Picture.h"
#include "ui/Widget.h"

namespace engine {
class Label;
}

namespace ui {

class Button : public Widget {
public:
    static engine::Ptr<Button> create();
    static engine::Ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                      const std::string& disabled = "", TextureType type = TextureType::File);
    Button();

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureType type = TextureType::File);
    void loadTextureNormal(const std::string& file, TextureType type = TextureType::File);
    void loadTexturePressed(const std::string& file, TextureType type = TextureType::File);
    void loadTextureDisabled(const std::string& file, TextureType type = TextureType::File);
    const std::string& getNormalFile() const { return files_[0]; }
    const std::string& getPressedFile() const { return files_[1]; }
    const std::string& getDisabledFile() const { return files_[2]; }

    // With nine-slice on, the pictures stretch to the button's size; otherwise
    // the button takes the normal picture's size.
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(engine::Rect insets);
    engine::Rect getCapInsets() const { return capInsets_; }

    // An empty text clears the title.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(engine::Color3B color);
    engine::Color3B getTitleColor() const { return titleColor_; }
    // nullptr while there is no title.
    engine::Ptr<engine::Label> getTitleRenderer() const { return title_; }

    // The fraction added to the scale while pressed (0.1 = 10 % larger).
    void setZoomScale(float zoom) { zoom_ = zoom; onPressStateChanged(); }
    float getZoomScale() const { return zoom_; }
    void setPressedActionEnabled(bool on) { pressedAction_ = on; onPressStateChanged(); }
    bool isPressedActionEnabled() const { return pressedAction_; }

    // The picture shown now: 0 normal, 1 pressed, 2 disabled.
    int shownPicture() const { return shown_; }
    // The picture node of that state, or nullptr when it has none.
    engine::Ptr<engine::Node> getPicture(int which) const { return which >= 0 && which < 3 ? pictures_[which] : nullptr; }

protected:
    engine::Ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;
    void onPressStateChanged() override;
    std::string className() const override { return "Button"; }

private:
    void loadPicture(int which, const std::string& file, TextureType type);
    void placeRenderers();

    std::string files_[3];
    TextureType types_[3] = {TextureType::File, TextureType::File, TextureType::File};
    engine::Ptr<engine::Node> pictures_[3];
    bool scale9_ = false;
    engine::Rect capInsets_;
    engine::Ptr<engine::Label> title_;
    std::string titleFont_ = "STXINWEI.TTF";
    float titleFontSize_ = 20;
    engine::Color3B titleColor_ = engine::Color3B::white();
    float zoom_ = 0.1f;
    bool pressedAction_ = false;
    int shown_ = 0;
};

} // namespace ui
