// The input dialog: a line of markup, one text field of at most 12
// characters and a confirm button that hands the entered text to the caller.
// Built from "AlertViewUI_4.json".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Layer.h"
#include "ui/EditBox.h"

struct AlertEditParams {
    std::optional<std::string> titleImage;
    std::optional<std::string> titleString;
    std::optional<std::string> topDes;
    std::optional<std::string> textBg;
    // Called with the text the field holds at the confirm.
    std::function<void(const std::string&)> rightBtnCallBack;
};

class AlertViewWithEdit : public engine::Layer {
public:
    static constexpr int kPanelTag = 1000;
    static constexpr int kTopBgTag = 4001;
    static constexpr int kTitleTag = 4003;
    static constexpr int kCloseTag = 4005;
    static constexpr int kDescBgTag = 4007;
    static constexpr int kConfirmTag = 4008;
    static constexpr size_t kMaxLength = 12;

    static engine::Ptr<AlertViewWithEdit> create(const AlertEditParams& params);
    engine::Ptr<ui::EditBox> inputTextField() const { return inputTextField_; }
    engine::Ptr<ui::Widget> panel() const { return panel_; }

private:
    AlertEditParams data;
    engine::Ptr<ui::Widget> panel_;
    engine::Ptr<ui::EditBox> inputTextField_;
};
