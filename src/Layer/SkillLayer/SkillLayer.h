// The role's skill popup ("SkillUI_1.json"): the four battle skills of the
// job in slot order, the cost of the selected slot's next level, the
// upgrade with item 18006 and coins (upskill) and the way to the rune popup.
// The rows follow User.uskill; "refreshSkillView" rebuilds them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
class ListView;
}

class SkillLayer : public engine::Layer {
public:
    static engine::Ptr<SkillLayer> create();

    void freshListView();
    void setskillindex(int slot);
    void selectRow(int slot);
    void upgrade();
    void NewSkillAnimate(const engine::Ptr<engine::Node>& icon);

    int selectedSlot() const { return selected_; }
    const std::vector<int64_t>& skills() const { return skills_; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    engine::Ptr<ui::ListView> listView() const { return list_; }
    // The row node of slot 1 to 4, after a build.
    engine::Ptr<engine::Node> row(int slot) const;
    std::string describe() const override { return "SkillLayer"; }

private:
    void init();

    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::ListView> list_;
    engine::Ptr<engine::Node> frame_;
    std::vector<int64_t> skills_;
    std::vector<engine::Ptr<engine::Node>> rows_;
    int selected_ = 1;
    int64_t newSkill_ = 0;
    bool promptShown_ = false;
};
