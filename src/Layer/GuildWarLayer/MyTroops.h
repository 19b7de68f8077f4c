// The own-teams popup: the player's war teams in road order with their
// place, generals and power; sends a team to a road, recalls, edits,
// disbands the selected teams and creates new ones, all refused locally
// while the change lock is on, and keeps an open road roster current.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/GuildWarLayer/WarPopup.h"

namespace ui {
class CheckBox;
class ListView;
class Widget;
} // namespace ui

class MyTroops : public WarPopup {
public:
    static constexpr int kChooserZ = 10;
    static engine::Ptr<MyTroops> create(int road);
    std::string describe() const override { return "MyTroops"; }

    engine::Ptr<ui::ListView> list() const { return list_; }
    engine::Ptr<ui::Widget> row(size_t index) const;
    engine::Ptr<engine::Node> chooser() const { return chooser_; }
    int pendingRoad() const { return index; }

    void send(int64_t tid);
    void recall(int64_t tid, int road);
    void edit(int64_t tid, int road);
    void disband();
    void createTeam();

private:
    void build();
    void initListView();
    void showChooser();
    void sendTo(int road);
    void afterMove(const ServerResponse& r);
    void reload();
    void tellRoster() const;
    nlohmann::json getTeamById(int64_t tid) const;

    int _type = 0;
    nlohmann::json MyTroops_ = nlohmann::json::array();
    std::vector<std::pair<engine::Ptr<ui::CheckBox>, int64_t>> DissoltionTroops;
    int index = 0;
    int64_t pendingTid_ = 0;
    bool recalling_ = false;
    engine::Ptr<ui::ListView> list_;
    engine::Ptr<ui::Widget> template_;
    engine::Ptr<engine::Node> chooser_;
};
