// A bar picture shown in part, by a percentage from 0 to 100, filling from the
// left or from the right.
#pragma once

#include "ui/Picture.h"
#include "ui/Widget.h"

namespace ui {

enum class LoadingBarDirection { Left, Right };

class LoadingBar : public Widget {
public:
    static engine::Ptr<LoadingBar> create();
    static engine::Ptr<LoadingBar> create(const std::string& file, float percent = 0,
                                          TextureType type = TextureType::File);
    LoadingBar();

    void loadTexture(const std::string& file, TextureType type = TextureType::File);
    const std::string& getFile() const { return file_; }
    // Clamped to 0-100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(LoadingBarDirection direction);
    LoadingBarDirection getDirection() const { return direction_; }
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(engine::Rect insets);
    engine::Rect getCapInsets() const { return capInsets_; }
    engine::Ptr<engine::Node> getRenderer() const { return renderer_; }

protected:
    engine::Ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;
    std::string className() const override { return "LoadingBar"; }

private:
    void rebuild(bool takeSize);
    void applyPercent();

    std::string file_;
    TextureType type_ = TextureType::File;
    float percent_ = 100;
    LoadingBarDirection direction_ = LoadingBarDirection::Left;
    bool scale9_ = false;
    engine::Rect capInsets_;
    engine::Ptr<engine::Node> picture_;   // nine-slice: the stretched picture itself
    engine::Ptr<engine::Node> renderer_;  // what is drawn: a bar timer or the nine-slice
};

} // namespace ui
