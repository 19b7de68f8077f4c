// The worship screen, on "WorShip.json": one of the server's kings (worship
// type 1) or guild leaders (type 2) at a time, paged with arrows, worshipped
// within the daily limits of 4 and 3 for a reward the server decides.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"
#include "ui/Widget.h"

class Reply;

namespace more {

inline constexpr int kKingWorships = 4, kLeaderWorships = 3;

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
