// A panel: a widget of a set size with an optional background (a colour or a
// picture, plain or nine-slice) that can clip its children to its rectangle.
// Panels hold most of a layout file's widgets.
#pragma once

#include "ui/Widget.h"

namespace engine {
class LayerColor;
}

namespace ui {

enum class ClippingType { Stencil, Rectangle };

class Layout : public Widget {
public:
    static engine::Ptr<Layout> create();
    Layout();

    // A solid background; opacity 0-255. Replaces a background picture's tint only.
    void setBackGroundColor(engine::Color3B color, uint8_t opacity = 255);
    void removeBackGroundColor();
    bool hasBackGroundColor() const { return hasBackgroundColor_; }
    engine::Color3B getBackGroundColor() const { return backgroundColor_; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }

    // A background picture stretched to the panel; "" removes it.
    void setBackGroundImage(const std::string& file, bool fromFrame = false);
    const std::string& getBackGroundImageFile() const { return backgroundImage_; }
    void setBackGroundImageScale9Enabled(bool on);
    bool isBackGroundImageScale9Enabled() const { return backgroundScale9_; }
    void setBackGroundImageCapInsets(engine::Rect insets);
    engine::Rect getBackGroundImageCapInsets() const { return capInsets_; }

    // Children outside the panel's rectangle are not drawn and take no touches.
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const override { return clipping_; }
    void setClippingType(ClippingType type) { clippingType_ = type; }
    ClippingType getClippingType() const { return clippingType_; }

protected:
    engine::Ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;
    uint8_t rendererOpacity(const engine::Node& renderer) const override;
    std::string className() const override { return "Layout"; }

private:
    void rebuildBackgroundImage();

    bool hasBackgroundColor_ = false;
    engine::Color3B backgroundColor_;
    uint8_t backgroundOpacity_ = 255;
    engine::Ptr<engine::LayerColor> colorLayer_;
    std::string backgroundImage_;
    bool backgroundFromFrame_ = false;
    bool backgroundScale9_ = false;
    engine::Rect capInsets_;
    engine::Ptr<engine::Node> imageNode_;
    bool clipping_ = false;
    ClippingType clippingType_ = ClippingType::Rectangle;
};

} // namespace ui
