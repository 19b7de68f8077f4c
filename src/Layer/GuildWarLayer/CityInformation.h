// The guild-war city popup: one city's castellan, holding guild, wall
// level, defenders, tower level and forage, shown with fixed values; it
// offers only closing. Nothing opens it. Built from "CityInformation.json".
#pragma once

#include "engine/scene/Layer.h"

class CityInformation : public engine::Layer {
public:
    static constexpr int kZOrder = 100;
    static engine::Ptr<CityInformation> create();
    std::string describe() const override { return "CityInformation"; }

private:
    void createLayer();
};
