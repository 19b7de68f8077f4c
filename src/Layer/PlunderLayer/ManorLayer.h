// The earlier eight-building manor, built from "ManorUI.json": buildings
// whose levels give passive bonuses (cfg_ldxs texts filled from cfg_lingdi),
// upgraded for coins or diamonds and sped up for diamonds, over the same
// record as the live manor. Nothing opens it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Layer/MainLayer/ContentLayer.h"

class Reply;
namespace ui {
class Widget;
}

class ManorLayer : public ContentLayer {
public:
    static constexpr int kMaxLevel = 20;
    static constexpr int64_t kSpeedUpPerHour = 40;

    static engine::Ptr<ManorLayer> create();

    void onEnter() override;
    void onExit() override;
    void setLayer() override;

    void initface();
    void setBtnState();
    void RefreshManor();

    // Upgrade and speed-up, as their buttons send them.
    void upgrade(int type);
    void speedUp(int type);
    void onDiffTime(int64_t seconds);
    void tick();

    int buildingCount() const { return static_cast<int>(Manortable.size()); }
    engine::Ptr<ui::Widget> panel(int type) const;
    int64_t pendingPrice() const { return m_jia; }
    // Diamonds to end an upgrade with that many seconds left: 40 an hour, at least 40.
    static int64_t speedUpPrice(int64_t secondsLeft);
    // The bonus text of a building at a level.
    static std::string description(int type, int level);

private:
    void setlayface(int type);
    void takeRecord(const Reply& payload);
    void needText(int type);
    bool open(int type, bool prompting) const;

    std::vector<engine::Ptr<ui::Widget>> Manortable;
    std::array<int64_t, 9> duration_{};
    std::array<int64_t, 9> refusal_{};
    std::array<int64_t, 9> price_{};
    std::array<int, 9> currency_{};
    bool istime = false;
    bool clockRunning_ = false;
    int64_t m_jia = 0;
    int m_type = 0;
    engine::Ptr<engine::Node> layout_;
};
