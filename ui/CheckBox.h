// A box that a tap toggles between selected and unselected, reporting which.
// setSelected changes the state without an event (screens force the state back).
#pragma once

#include "ui/Picture.h"
#include "ui/Widget.h"

namespace ui {

enum class CheckBoxEventType { Selected, Unselected };

class CheckBox : public Widget {
public:
    using CheckCallback = std::function<void(CheckBox* sender, CheckBoxEventType type)>;

    static engine::Ptr<CheckBox> create();
    static engine::Ptr<CheckBox> create(const std::string& background, const std::string& cross,
                                        TextureType type = TextureType::File);
    CheckBox();

    void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled, const std::string& crossDisabled,
                      TextureType type = TextureType::File);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void addEventListener(CheckCallback callback) { checkCallback_ = std::move(callback); }

    // Which pictures show now, for tests and the tree dump.
    bool isCrossShown() const;

protected:
    engine::Ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void onSizeChanged() override;
    void onPressStateChanged() override;
    void onTouchEnded(engine::Touch& touch) override;
    std::string className() const override { return "CheckBox"; }

private:
    enum Part { Background, BackgroundSelected, Cross, BackgroundDisabled, CrossDisabled, PartCount };

    std::string files_[PartCount];
    TextureType type_ = TextureType::File;
    engine::Ptr<engine::Node> pictures_[PartCount];
    bool selected_ = false;
    CheckCallback checkCallback_;
};

} // namespace ui
