// The popup of one member of the list ("SociatyOperateUI_9.json"): head,
// level, name, position, power and contribution, and for officers the
// operations on that member (remove, promote, demote, hand over the
// leadership). The server decides; a success is mirrored into
// ZUVO_Club_Member and the list rebuilds on "updateMember".
#pragma once

#include <optional>

#include "Layer/Shared/SociatyRules.h"
#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class SociatyOperateLayer : public engine::Layer {
public:
    static constexpr int kPanelTag = 1000, kFrameTag = 7002, kBgTag = 8000, kInner1Tag = 8001, kInner2Tag = 8002,
                         kDividerTag = 8003, kTitleTag = 7007, kHeadTag = 7013, kLevelTag = 4000, kNameTag = 7014,
                         kPositionTag = 7015, kPowerTag = 7016, kScoreTag = 7017, kCloseTag = 7006, kLeftTag = 7009,
                         kRightTag = 7010;

    // viewer: the player's position as the list knows it; none from the war-position view.
    static engine::Ptr<SociatyOperateLayer> create(size_t row, std::optional<int64_t> viewer);

    const sociaty::OperateButtons& buttons() const { return buttons_; }
    engine::Ptr<ui::Widget> widget(int tag) const;
    void run(sociaty::Act act);

private:
    void applied(sociaty::Act act, int64_t uid);

    size_t row_ = 0;
    sociaty::OperateButtons buttons_;
    engine::Ptr<engine::Node> panel_;
};
