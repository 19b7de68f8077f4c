// The earlier quality-up panel of the card face: the general's quality
// beside the next one (badges, four attributes before and after, the skill
// the next quality opens), the coins and quality stones the step costs
// beside what the player holds, the step itself with a short animation,
// and a view without costs once the quality has reached the rarity.
// Built from "NewGeneralUI_jinjie.json".
#pragma once

#include <array>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

// The four values (ids 1 to 4) of an attribute list; missing ones are 0.
std::array<double, 4> ZUVOLegacyAttributeList(const std::string& list);

class NewGeneralsUp : public engine::Layer {
public:
    static engine::Ptr<NewGeneralsUp> create(const nlohmann::json& record);
    void step();  // the step button
    void close(); // the close button
    void onExit() override;
    const nlohmann::json& general() const { return genTabel; }
    bool topView() const;
    engine::Ptr<ui::Widget> widget(int64_t tag) const;
    std::string describe() const override { return "NewGeneralsUp"; }

private:
    void init();
    void fill();
    void animate(const nlohmann::json& fresh);
    void complete(const nlohmann::json& fresh, int64_t coins, int64_t stones);
    int64_t coinCost() const;
    int64_t stoneCost() const;
    int stoneItem() const;

    nlohmann::json genTabel;
    bool _isUpdate = false;
    bool animating_ = false;
    engine::Ptr<ui::Widget> layout_, panel_, stepButton_;
};
