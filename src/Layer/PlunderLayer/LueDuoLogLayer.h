// The robbery logs, on "LueDuoLogUI.json": the attack tab (the robberies the
// player made) and the defence tab (the robberies of the player's camp), as
// the camp record held them at opening; a lost defence offers revenge, an
// ordinary robbery of the robber ("PlunderFight").
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class ListView;
class Widget;
} // namespace ui

class LueDuoLogLayer : public engine::Layer {
public:
    static constexpr int kZOrder = 10;
    static engine::Ptr<LueDuoLogLayer> create();

    // 1 the attack tab, 2 the defence tab.
    void setListView(int tab);
    void onTab(int tab);
    int logType() const { return logType_; }
    engine::Ptr<ui::ListView> list() const { return list_; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    // The request nothing sends (initInviteInfo); its payload is not read.
    void requestLueDuoInfo();

private:
    void init();
    void showTabs();
    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::ListView> list_;
    nlohmann::json gongdata = nlohmann::json::array();
    nlohmann::json fangdata = nlohmann::json::array();
    int logType_ = 1;
};
