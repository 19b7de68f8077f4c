// The modal notice and confirm dialogs. AlterView: a title, a markup (or
// plain) body, a confirm and a close button. AlterView_Btn_Img: an item
// picture in its quality frame with count and name, a markup body and one
// or two action buttons. AlterView_Img: the same with only the close
// button. Every dialog swallows the touches of the screens beneath it.
#pragma once

#include <optional>

#include "Layer/RootLayer.h"
#include "ui/Widget.h"

class AlterView : public engine::Layer {
public:
    static constexpr int kPanelTag = 1000;
    static constexpr int kTitleBgTag = 4001;
    static constexpr int kFrameTag = 4002;
    static constexpr int kContentBgTag = 4003;
    static constexpr int kCloseTag = 3000;
    static constexpr int kContentImageTag = 5000;
    static constexpr int kConfirmTag = 5001;
    static constexpr int kNameHolderTag = 5002;
    static constexpr int kNameLabelTag = 6000;
    static constexpr int kPictureTag = 5003;
    static constexpr int kTextHolderTag = 5004;
    static constexpr int kLeftButtonTag = 5005;
    static constexpr int64_t kFingerTag = 888888;

    enum class Kind { Plain, ButtonImage, Image };

    static engine::Ptr<AlterView> create(const AlertParams& params, bool withImage);
    // The class the root layer's addAlterView picks for the parameters.
    static engine::Ptr<AlterView> choose(const AlertParams& params, std::optional<bool> withImage);
    static engine::Ptr<AlterView> createButtonImage(const AlertParams& params);
    static engine::Ptr<AlterView> createImage(const AlertParams& params);
    static void printError(const std::string& key);

    Kind kind() const { return kind_; }
    engine::Ptr<ui::Widget> panel() const { return _panel; }
    engine::Ptr<ui::Widget> confirmButton() const { return ensurebtn; }
    engine::Ptr<ui::Widget> closeButton() const { return closebtn; }
    engine::Ptr<ui::Widget> leftButton() const { return leftbtn; }
    engine::Ptr<engine::Node> body() const { return body_; }
    // The label written on the confirm button ("" when it shows none).
    const std::string& confirmLabel() const { return confirmLabel_; }

private:
    void build(const char* layout);
    void buildTitle();
    void buildPictureDialog();
    void wire(const engine::Ptr<ui::Widget>& button, std::function<void()> action, bool feedback);
    void close();
    void placeFinger();
    void wireConfirm(bool twoButtonFeedback, bool oneButtonFeedback);

    Kind kind_ = Kind::Plain;
    AlertParams frameTable;
    engine::Ptr<ui::Widget> _panel;
    engine::Ptr<ui::Widget> bgTitle;
    engine::Ptr<ui::Widget> Img;
    engine::Ptr<ui::Widget> ensurebtn;
    engine::Ptr<ui::Widget> closebtn;
    engine::Ptr<ui::Widget> leftbtn;
    engine::Ptr<engine::Node> body_;
    std::string confirmLabel_;
};

using AlterView_Btn_Img = AlterView;
using AlterView_Img = AlterView;
