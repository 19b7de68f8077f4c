// The become-stronger guide: tabs of advice from cfg_bianqiang1, each row
// of cfg_bianqiang with its picture, sentence, star rating and a go button
// that jumps to the screen where the player acts on it. It sends nothing.
// Built from "BecomeStrongUI.json".
#pragma once

#include <vector>

#include "Layer/MainLayer/ContentLayer.h"
#include "ui/Widget.h"

namespace ui {
class ListView;
class ScrollView;
} // namespace ui

namespace more {

// The advice ids of tab n, in order; empty when the tab does not exist.
std::vector<int64_t> adviceOfTab(int tab);
// The number of tabs: rows "1", "2", ... up to the first missing one.
int adviceTabCount();

} // namespace more

class BeComeStrongLayer : public ContentLayer {
public:
    static engine::Ptr<BeComeStrongLayer> create();
    void setLayer() override;
    void unInit() override;
    void showTab(int tab);
    int tab() const { return tab_; }
    engine::Ptr<ui::ListView> list() const { return list_; }
    const std::vector<engine::Ptr<ui::Widget>>& tabs() const { return tabs_; }
    engine::Ptr<ui::Widget> selection() const { return selection_; }
    std::string describe() const override { return "BeComeStrongLayer"; }

private:
    engine::Ptr<ui::Widget> root_, rowTemplate_, selection_;
    engine::Ptr<ui::ListView> list_;
    std::vector<engine::Ptr<ui::Widget>> tabs_;
    int tab_ = 1;
};
