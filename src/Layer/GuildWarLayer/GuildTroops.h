// The road roster: the ten team slots of one road of the own guild (1-3)
// or of the opposing guild (4-6), each team with its owner, four generals
// and power. The own roster leads to the own teams and lets the leader
// recall members' teams outside the change lock.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/GuildWarLayer/WarPopup.h"

namespace ui {
class ListView;
class Widget;
} // namespace ui

class GuildTroops : public WarPopup {
public:
    static constexpr int kRows = 10;
    static engine::Ptr<GuildTroops> create(int type, int64_t guildId);
    std::string describe() const override { return "GuildTroops"; }

    int rosterType() const { return _type; }
    int road() const { return _type > 3 ? _type - 3 : _type; }
    bool own() const { return _type <= 3; }
    bool president() const { return IsPresident; }
    engine::Ptr<ui::ListView> list() const { return list_; }
    engine::Ptr<ui::Widget> row(size_t index) const;
    // The row's action button and its label text.
    engine::Ptr<ui::Widget> action(size_t index) const;

private:
    void build();
    void requstgetClubMember();
    void requst();
    void fill(const nlohmann::json& roster);
    void recall(int64_t tid);

    int _type = 1;
    int64_t _tid = 0;
    bool IsPresident = false;
    nlohmann::json data = nlohmann::json::array();
    engine::Ptr<ui::ListView> list_;
    engine::Ptr<ui::Widget> template_;
};
