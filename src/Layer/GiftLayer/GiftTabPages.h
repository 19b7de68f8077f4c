// The pages of the hub's three gift tabs: level gifts (101), server-open
// day gifts (102) and recharge-total gifts (103).
#pragma once

#include <vector>

#include "Layer/GiftLayer/Activity_gift.h"

namespace ui {
class ScrollView;
class Button;
} // namespace ui

// Shows three rows of the level list at a time, from a start worked out on each draw.
class GiftLevelPage : public GiftPage {
public:
    static constexpr int kRows = 3;
    void drawRow(const nlohmann::json& row) override; // growPanl
    const std::vector<engine::Ptr<ui::Widget>>& rows() const { return grow_lay; }
    int windowStart() const { return start_; }

private:
    void setgrowface(const engine::Ptr<ui::Widget>& row, const nlohmann::json& entry, const std::vector<int64_t>& claimed);
    void claim(int64_t level, ui::Widget* button);

    std::vector<engine::Ptr<ui::Widget>> grow_lay;
    // Position of the first shown entry, counted from 1.
    int start_ = 1;
};

// Lists a window of days and remembers what each row last showed, to save refilling it.
class GiftDayPage : public GiftPage {
public:
    void drawRow(const nlohmann::json& row) override; // setKF
    const std::vector<engine::Ptr<ui::Widget>>& rows() const { return m_lays; }

private:
    void setKflay(size_t index, const nlohmann::json& entry, int64_t step, int64_t startgift);

    std::vector<engine::Ptr<ui::Widget>> m_lays;
    // One gid per row in m_lays, read by the row's button when pressed.
    std::vector<std::string> gids_;
    // Same index as m_lays; null until the row is first filled.
    std::vector<nlohmann::json> shownEntries_;
    bool clipped_ = false;
};

// Lists the recharge tiers, one row for each entry that has a threshold.
class GiftPayPage : public GiftPage {
public:
    void drawRow(const nlohmann::json& row) override; // setLeichong
    const std::vector<engine::Ptr<ui::Widget>>& rows() const { return chongIconLay; }

private:
    void setLClay(const engine::Ptr<ui::Widget>& row, const nlohmann::json& entry, const std::vector<int64_t>& claimed);
    void claim(int64_t pay, ui::Widget* button);

    std::vector<engine::Ptr<ui::Widget>> chongIconLay;
};
