// A picture widget. Loading a picture gives the widget the picture's size,
// unless it was given a size: that it keeps, the picture stretched to it (a
// nine-slice keeps its corners).
#pragma once

#include "ui/Picture.h"
#include "ui/Widget.h"

namespace ui {

class ImageView : public Widget {
public:
    static engine::Ptr<ImageView> create();
    static engine::Ptr<ImageView> create(const std::string& file, TextureType type = TextureType::File);
    ImageView();

    void loadTexture(const std::string& file, TextureType type = TextureType::File);
    const std::string& getFile() const { return file_; }
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(engine::Rect insets);
    engine::Rect getCapInsets() const { return capInsets_; }
    void setFlippedX(bool on);
    void setFlippedY(bool on);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    engine::Ptr<engine::Node> getRenderer() const { return picture_; }

protected:
    engine::Ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;
    std::string className() const override { return "ImageView"; }

private:
    void rebuild(bool takeSize);

    std::string file_;
    TextureType type_ = TextureType::File;
    bool scale9_ = false;
    bool flipX_ = false, flipY_ = false;
    engine::Rect capInsets_;
    engine::Ptr<engine::Node> picture_;
};

} // namespace ui
