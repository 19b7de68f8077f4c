// What every page of the activity hub is: a node the hub puts into its
// page area under "huodong" (or "libao" for the gift container). A page
// holding clocks or listeners sets isRank, and the hub calls unInit before
// it removes the page.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class ActivityLayer;

class ActivityPage : public engine::Layer {
public:
    bool isRank = false;
    // The hub, for pages that select another tab.
    engine::WeakPtr<ActivityLayer> rootLayer;

    virtual void unInit() { removeAllChildren(); }
    // The gift container: the gift tab (101, 102 or 103) to show.
    virtual void setActivityType(int /*giftTab*/) {}
    std::string describe() const override { return "ActivityPage"; }
};

// The page registered under that said (ScreenRegistry::activityPage), made
// for the tab; none when no family registered one.
engine::Ptr<ActivityPage> ZUVOActivityPage(int said, const nlohmann::json& definition,
                                           const engine::Ptr<engine::Node>& tab);
