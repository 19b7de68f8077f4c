// The officers' management popup, on "SociatyManageUI_7.json": the guild's join
// power and notice, each with its button; the notice is written in the
// notice editor, its child.
#pragma once

#include "engine/scene/Layer.h"

namespace ui {
class EditBox;
class Widget;
} // namespace ui

class SociatyManageLayer : public engine::Layer {
public:
    static constexpr int kPanelTag = 1000, kCloseTag = 7007, kNoticeBtnTag = 7014, kPowerBtnTag = 7012,
                         kHeadingTag = 7008, kConditionCaptionTag = 7013, kConditionTag = 7015,
                         kNoticeCaptionTag = 7016, kNoticeTag = 7017;

    static engine::Ptr<SociatyManageLayer> create();

    void fillLabels();
    // The join power typed in the edit dialog.
    void setPower(const std::string& typed);
    engine::Ptr<engine::Node> panel() const { return panel_; }

private:
    engine::Ptr<engine::Node> panel_;
};
