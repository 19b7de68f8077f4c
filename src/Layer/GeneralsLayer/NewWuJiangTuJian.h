// The info card of a general looked up from the design tables: portrait
// with rarity marks, base attributes and growth, skills, bonds and the
// introduction in one scrolling list ("NewWuJiangTuJian.json"). It asks the
// server nothing; the main layer opens it for a preview record.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class NewWuJiangTuJian : public engine::Layer {
public:
    static engine::Ptr<NewWuJiangTuJian> create(const nlohmann::json& record);
    // Height of section 1-5 as built (without its 10 extra points).
    float sectionHeight(int section) const;
    std::string describe() const override { return "NewWuJiangTuJian"; }

private:
    void init(const nlohmann::json& record);
    engine::Ptr<engine::Node> makeSection(int index, float h, const std::string& title);

    nlohmann::json record_;
    int64_t pid_ = 0;
    float heights_[6] = {0, 330, 165, 0, 0, 180};
};
