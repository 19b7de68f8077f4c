// A short-lived tip over the running scene: one text that fades after 1 s
// and is gone 1.5 s after it appeared, or at once when touched. At most one
// shows at a time (running-scene child tag 1079 at z-order 1000).
// Built from "EverydayTaskTipsUI.json".
#pragma once

#include <string>

#include "engine/scene/Layer.h"

class EverydayTaskTipsUI : public engine::Layer {
public:
    static constexpr int64_t kTag = 1079;
    static constexpr int kZOrder = 1000;
    static engine::Ptr<EverydayTaskTipsUI> create();
    std::string describe() const override { return "EverydayTaskTipsUI"; }

private:
    void build();
};

// Keeps the text; shows the tip unless one is up.
void funcShowEveryDayTaskTipsUI(const std::string& text);
// Removes the tip when there is one.
void funcHiddleEveryDayTaskTipsUI();
