// The navigation bar of the main screen: six tabs that switch the content
// layer, the red dots drawn from the flags in User, the battle-tab glow, the
// guide finger and the touch ripple. Built from "BottomUI_1.json".
#pragma once

#include <array>

#include "Layer/MainScreen.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "ui/Widget.h"

class BottomLayer : public engine::Layer, public BottomBar {
public:
    static constexpr int BottomIndexTag = 1002;
    static constexpr int BottomFightTag = 1003;
    static constexpr int BottomEquipmentTag = 1004;
    static constexpr int BottomBackpackTag = 1005;
    static constexpr int BottomSkillTag = 1006;
    static constexpr int BottomGeneralsTag = 1007;
    static constexpr int BottomImageRoleTag = 1008;
    static constexpr int BottomImageBagTag = 1009;
    static constexpr int BottomImageGeneralsTag = 1010;
    static constexpr int BottomImageMapTag = 1011;
    static constexpr int64_t kFingerTag = 888888;
    // A view a screen leaves open on the tavern page.
    static constexpr int64_t kTavernViewTag = 888888;
    static constexpr const char* kTouchCircle = "TOUCH_CIRCLE";

    static engine::Ptr<BottomLayer> create();

    void setButtonStatus(int id);
    void showNewTitle() override;
    void refreshBtnindex() override;
    void removeHomeFinger() override;
    void enterBagAction() override;
    void setFightVisible(bool visible);
    void setVisibleAnimation(bool visible);
    void setAnimationPosition(engine::Node* node);
    engine::Ptr<engine::Node> guideFinger() const { return imageAnimation_; }

    // Tabs in id order (0 home ... 5 tavern).
    engine::Ptr<ui::Widget> button(int id) const { return buttons_.at(static_cast<size_t>(id)); }
    engine::Ptr<engine::Node> homeButton() const override { return button(0); }
    engine::Ptr<engine::Node> fightButton() const override { return button(1); }
    engine::Ptr<engine::Node> bagButton() const override { return button(3); }
    engine::Ptr<engine::Node> campaignButton() const override { return button(4); }
    engine::Ptr<engine::Node> equipmentButton() const override { return button(2); }
    engine::Ptr<engine::Node> redDot(int tag) const;
    engine::Ptr<engine::Node> plate() const { return animate_; }
    engine::Ptr<engine::Node> fightGlow() const { return fightAnimation_; }

    void onEnterTransitionDidFinish() override;
    std::string describe() const override { return "BottomLayer"; }

private:
    void init();
    void onTab(int id);
    void playPlate(int id);

    engine::Ptr<ui::Widget> panel_;
    std::array<engine::Ptr<ui::Widget>, 6> buttons_{};
    engine::Ptr<engine::Node> animate_;
    engine::Ptr<engine::Node> fightAnimation_;
    engine::Ptr<engine::Sprite> imageAnimation_;
    bool isfalseortrue = false;
};
