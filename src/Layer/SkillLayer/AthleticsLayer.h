// The PvP skill order popup ("AthleticsUI_1.json"): the PvP list in fight
// order over four positions opening at levels 5, 15, 25 and 35, a move-up
// per skill, a copy of the battle list and the way to the skill chooser.
// Every change is saved with setPvpSkill.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
class ListView;
}

class AthleticsLayer : public engine::Layer {
public:
    static engine::Ptr<AthleticsLayer> create();

    void freshListView();
    void moveUp(int position);
    void copyBattleList();
    void openChooser();

    // What each row of the last build shows: "lock", "empty" or the skill id.
    std::vector<std::string> rows;
    std::string describe() const override { return "AthleticsLayer"; }

private:
    void init();
    void send(const std::string& list, bool lengthRule, const char* promptId);

    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::ListView> list_;
};
