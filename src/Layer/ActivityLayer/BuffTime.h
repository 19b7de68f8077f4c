// The buff timers popup: asks the secret shop's record for the ends of the
// double-coin, double-experience and double-drop buffs and counts down the
// ones still running, one row each.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class Reply;
namespace ui {
class ListView;
class Text;
class Widget;
}

namespace activity {
// "itemid|seconds" for each buff that ends after the record's ts.
std::vector<std::string> runningBuffs(const nlohmann::json& record);
}

class BuffTimeCell : public engine::Layer {
public:
    static engine::Ptr<BuffTimeCell> create(const std::string& entry);
    int64_t secondsLeft() const { return seconds_; }
    engine::Ptr<ui::Text> timeLabel() const { return time_; }
    void onEnter() override;
    void onExit() override;

private:
    void build(const std::string& entry);
    void tick();

    int item_ = 0;
    int64_t seconds_ = 0;
    engine::Ptr<ui::Text> time_;
};

class BuffTime : public engine::Layer {
public:
    static constexpr int64_t kPanelTag = 50002;
    static constexpr int64_t kTitleTag = 50008;
    static constexpr int64_t kListTag = 50010;
    static constexpr int64_t kCloseTag = 50011;

    static engine::Ptr<BuffTime> create();
    engine::Ptr<ui::ListView> list() const { return list_; }
    std::string describe() const override { return "BuffTime"; }

private:
    void build();
    void fill(const Reply& record);

    engine::Ptr<ui::ListView> list_;
};
