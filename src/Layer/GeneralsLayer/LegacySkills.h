// The earlier partner skill panel: four skill slots opening at role levels
// 5, 15, 25 and 35; the player locks the skills to keep and the server
// rerolls the others for diamonds, at a price that grows with the rerolls
// made and the slots locked. Also the row widget of one skill.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"
#include "engine/scene/Label.h"
#include "ui/ImageView.h"

namespace ui {
class Widget;
}

// The reroll price for the counter and the number of locked slots; 0 up to
// a counter of 3.
int64_t ZUVOLegacySkillPrice(int counter, int locked);

class GeneralsSkill : public engine::Layer {
public:
    static engine::Ptr<GeneralsSkill> create(const nlohmann::json& record);
    // A release on slot i's lock: the flag flips 0.1 s later.
    void tapLock(int slot);
    void reroll();
    void exit();
    void help();
    // The reroll's param for the skill list and the flags.
    std::string rerollParam() const;
    const std::vector<std::string>& skills() const { return skillTable; }
    const std::array<int, 4>& locks() const { return lockSkillTable; }
    std::string priceLine() const;
    // Row i (1 to 4): "level" (locked by level), "empty" or "skill".
    std::string rowKind(int slot) const;
    std::string describe() const override { return "GeneralsSkill"; }

private:
    void init();
    void rebuild();
    int64_t generalsId = 0;
    nlohmann::json generalsValueTable;
    std::vector<std::string> skillTable;
    std::array<int, 4> lockSkillTable{0, 0, 0, 0};
    int64_t needDiamond = 0;
    std::vector<std::string> rowKinds_;
    engine::Ptr<ui::Widget> layout_, panel_;
};

class GeneralsSkillCell : public ui::ImageView {
public:
    static engine::Ptr<GeneralsSkillCell> create(int64_t skillId);
    static void labelWithString(const std::string& text, const engine::Ptr<engine::Node>& parent, float x, float y,
                                float fontSize, float width, float height, engine::Color3B colour,
                                engine::TextHAlignment alignment);
};
