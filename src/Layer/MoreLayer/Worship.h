// The worship screen: one of the server's kings (worship type 1) or guild
// leaders (type 2) at a time, paged with arrows, worshipped within the
// daily limits of 4 and 3 for a reward the server decides; and the rewards
// popup (RewardWorship) of the three tiers a worshipped player collects.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"
#include "ui/Widget.h"

class Reply;

namespace more {

inline constexpr int kKingWorships = 4, kLeaderWorships = 3;

// A tier's state on the player's own entry: 0 not yet due, 1 claimable, 2 claimed.
int tierState(int bag, double count, double threshold);
// The cfg_like row of tier 1 to 3 of a worship type.
int tierRow(int type, int tier);

} // namespace more

class Worship : public engine::Layer {
public:
    static engine::Ptr<Worship> create(int type = 1);
    engine::Ptr<ui::Widget> layout() const { return root_; }
    const nlohmann::json& info() const { return info_; }
    int type() const { return type_; }
    int index() const { return index_; }
    void chooseTab(int type);
    void page(int step);
    void worship();
    std::string text(const char* name) const;
    std::string describe() const override { return "Worship"; }

private:
    void init();
    void take(const Reply& payload);
    nlohmann::json& list();
    nlohmann::json& counters() { return info_[2]; }
    void showEmpty();
    void showEntry();
    void writeCounts();
    void setEntryShown(bool shown);
    engine::Ptr<ui::Widget> root_;
    nlohmann::json info_;
    int type_ = 1;
    int index_ = 1;
    bool empty_ = false;
};

class RewardWorship : public engine::Layer {
public:
    // own: the shown entry is the player; counters: his record (null otherwise).
    static engine::Ptr<RewardWorship> create(bool own, nlohmann::json* counters, int type);
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "RewardWorship"; }

private:
    void init();
    void claim(int tier);
    engine::Ptr<ui::Widget> root_;
    bool own_ = false;
    nlohmann::json* counters_ = nullptr;
    int type_ = 1;
};
