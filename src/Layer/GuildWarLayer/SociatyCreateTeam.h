// The team editor: four slots over a paged list of the free generals (ten
// a page, strongest first) with the selected general's details; moves
// generals between list and slots and saves a team of exactly four.
#pragma once

#include <array>

#include <nlohmann/json.hpp>

#include "Layer/GuildWarLayer/WarPopup.h"

namespace ui {
class Widget;
}

class SociatyCreateTeam : public WarPopup {
public:
    static constexpr int kPageSize = 10;
    static engine::Ptr<SociatyCreateTeam> create();
    std::string describe() const override { return "SociatyCreateTeam"; }

    const nlohmann::json& freeGenerals() const { return m_data; }
    const nlohmann::json& team() const { return m_MyTeam; }
    int64_t teamId() const { return m_type; }
    int selectedSlot() const { return m_topIndex; }
    int page() const { return m_page; }
    int pageCount() const;
    engine::Ptr<ui::Widget> slot(int n) const { return slots_[n - 1]; }
    engine::Ptr<ui::Widget> cell(int n) const { return cells_[n - 1]; }
    engine::Ptr<ui::Widget> panel() const { return panel_; }

    void selectSlot(int n);
    void selectCell(int n);
    void putIn();
    void takeOut();
    void pageUp();
    void pageDown();
    void saveTeam();

private:
    void build();
    void initTeam();
    void setface();
    void setHeroIcon(const engine::Ptr<ui::Widget>& icon, const nlohmann::json& general);
    void setHeroFace(const nlohmann::json& general);
    void refreshFree();
    void sortFree();

    nlohmann::json m_data = nlohmann::json::array();
    nlohmann::json m_MyTeam = nlohmann::json::array();
    int64_t m_type = 0;
    int m_index = -1;
    int m_topIndex = 1;
    int m_page = 1;
    engine::Ptr<ui::Widget> panel_;
    std::array<engine::Ptr<ui::Widget>, 4> slots_;
    std::array<engine::Ptr<ui::Widget>, kPageSize> cells_;
};
