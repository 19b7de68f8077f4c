// The popup that follows a quality step: the title that pops in with its
// turning rays, the skill the new quality unlocks, the quality's name and
// four figures before and after with bobbing arrows. The first touch of
// its exit button removes it. Built from "AdvancedSUI.json".
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class JinjieSuccessLayer : public engine::Layer {
public:
    static engine::Ptr<JinjieSuccessLayer> create(const nlohmann::json& oldRecord, const nlohmann::json& newRecord);
    std::string describe() const override { return "JinjieSuccessLayer"; }

private:
    void init(const nlohmann::json& oldRecord, const nlohmann::json& newRecord);
};
