// The skill chooser ("ChangeSkillUI_1.json"): which role skills make up the
// battle list (setSkill) or the PvP list (setPvpSkill), for the whole list
// or one position of it. The candidates are the skills the skill record
// names for slots 1 to 4; the role level caps how many a list holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
class ListView;
}

class ChangeSkillLayer : public engine::Layer {
public:
    static engine::Ptr<ChangeSkillLayer> create(bool pvp, std::optional<int> position = std::nullopt);

    void freshListView();
    // 1 chosen, 2 the choice is full, 3 free.
    int chargeSkill(const std::string& id) const;
    bool setstate(const std::string& id) const;
    void setGuide() {}
    void choose(const std::string& id);
    void save();

    int capacity = 4;
    std::vector<std::string> current;
    std::vector<std::string> choice; // position mode
    std::vector<std::string> candidates;
    // The ids of the rows shown, in row order.
    std::vector<std::string> listed;
    bool gateOpen() const { return gate_; }
    std::string describe() const override { return "ChangeSkillLayer"; }

private:
    void init();
    std::vector<std::string>& chosen() { return position_ ? choice : current; }
    const std::vector<std::string>& chosen() const { return position_ ? choice : current; }

    bool pvp_ = false;
    std::optional<int> position_;
    std::string standing_; // the id at the position when opened
    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::ListView> list_;
    bool gate_ = true;
};
