// The camp's small popups around action points and protection:
//   ActionDetail    ("ActionDetail.json") the points left and the time to
//                   the next one, filled once when it opens;
//   AddActionLayer  ("AddAction.json") buying 5 points (buyXingJunLing,
//                   within the VIP level's purchases a day) or using an
//                   action-point item (useItem 11), never above 40 points;
//   GuardLayer      ("GuardUI.json") the three protection options
//                   (setdefendTime), sent on a tap, with the countdown of a
//                   protection that runs.
#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"

namespace ui {
class Text;
class Widget;
} // namespace ui

class ActionDetail : public engine::Layer {
public:
    static constexpr int kCloseTag = 314, kLeftTag = 315, kNextTag = 316;
    static engine::Ptr<ActionDetail> create();
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    engine::Ptr<ui::Widget> layout_;
};

class AddActionLayer : public engine::Layer {
public:
    static constexpr int kBuyTag = 1006, kUseTag = 1007, kCloseTag = 1008, kLeftTag = 1004, kItemsTag = 1005;
    static engine::Ptr<AddActionLayer> create();
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    // Purchases left today (the VIP level's robtime less User.buyAction).
    static int64_t purchasesLeft();

    void buy();
    void use();

private:
    void init();
    void redraw();
    engine::Ptr<ui::Widget> layout_;
};

class GuardLayer : public engine::Layer {
public:
    // Hours and diamonds of options 1 to 3.
    static constexpr int64_t kHours[] = {2, 12, 24};
    static constexpr int64_t kPrices[] = {50, 280, 500};

    // longUpgrade: opened after starting a long barrack upgrade.
    static engine::Ptr<GuardLayer> create(bool longUpgrade = false);
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    int64_t left() const { return left_; }
    bool counting() const { return counting_; }

    void buy(int option);
    void onExit() override;

private:
    void init(bool longUpgrade);
    void showTime(bool longUpgrade);
    void step();
    void stopCountdown();
    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::Text> time_;
    int64_t left_ = 0;
    bool counting_ = false;
};
