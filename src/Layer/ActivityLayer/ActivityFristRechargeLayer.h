// The first-recharge gift: the gift row the server unlocks at the first
// recharge and the player claims once. The content layer (28) draws the
// first gift row with its five prizes and claims it, the hub's banner
// (said 2) claims the row of pindex 1, and the teaser shows the prizes and
// what is still to recharge for VIP 3. No payment is made here: the server
// unlocks the gift.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Layer/ActivityLayer/ActivityPage.h"
#include "Layer/MainLayer/ContentLayer.h"

class Reply;
namespace ui {
class Button;
class Widget;
}

namespace firstpay {
// The main-hand artifact of the job: 1233 archer, 1333 mage, else 1133.
int artifactOf(int job);
// The teaser's second prize: 2225 archer, 2325 mage, else 2125.
int offhandOf(int job);
// What is still to recharge for VIP 3 (cfg_vip row "3" pay less vippay), at least 0.
int64_t vipShortfall(int64_t vippay);
// Prize key ("0" to "4") of a gift row: its record, or null.
nlohmann::json prize(const nlohmann::json& row, int key);
} // namespace firstpay

class ActivityFirstRechargeLayer : public ContentLayer {
public:
    // Layout tags: the panel, the claim button, the prize icons 11 to 15
    // (each with its picture 1 and caption 2).
    static constexpr int64_t kPanel = 10, kClaim = 20, kIcon = 10, kPicture = 1, kCaption = 2;

    static engine::Ptr<ActivityFirstRechargeLayer> create();

    void setLayer() override;
    void unInit() override;

    void draw(const nlohmann::json& record);
    void claim();
    const nlohmann::json& record() const { return data_; }
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "ActivityFirstRechargeLayer"; }

private:
    void prizeIcon(int slot, const nlohmann::json& item, const nlohmann::json& equipId, const char* caption);

    nlohmann::json data_;
    engine::Ptr<ui::Widget> root_;
};

class Activity_1 : public ActivityPage {
public:
    // Layout tags: the banner frame, the unused list, the claim button.
    static constexpr int64_t kFrame = 10, kList = 11, kButton = 12;

    static engine::Ptr<Activity_1> create();
    void claim();
    engine::Ptr<ui::Button> button() const { return button_; }
    const std::string& gid() const { return gid_; }
    std::string describe() const override { return "Activity_1"; }

private:
    void build();
    void setButton(const nlohmann::json& row);

    engine::Ptr<ui::Button> button_;
    std::string gid_; // set while the gift can be claimed
};

class GotoGift : public engine::Layer {
public:
    // Layout tags: the close button, the slots 31 to 35 (each with its
    // picture 1 and label 2), the digit places 21 to 23.
    static constexpr int64_t kClose = 10, kSlot = 30, kPicture = 1, kLabel = 2, kDigit = 20;

    static engine::Ptr<GotoGift> create();
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "GotoGift"; }

private:
    void build();
    engine::Ptr<ui::Widget> root_;
};
