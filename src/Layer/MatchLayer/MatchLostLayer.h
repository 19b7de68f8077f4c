// The popup that ends a lost arena fight, on "MatchFightLostUI.json", filled
// by the battle panel from the fight's log, with its shortcuts to growth
// screens. It leads back to the arena.
#pragma once

#include <cstdint>

#include "Singleton/Services/FightResults.h"
#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class MatchLostLayer : public engine::Layer {
public:
    static constexpr int64_t kOkTag = 2000011918, kTipsTag = 2000062538, kShortcutsTag = 2000011865;
    static engine::Ptr<MatchLostLayer> create();
    void setLostDate(const FightLostData& data);
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    // Slot i (1 to 5) of the shortcuts.
    engine::Ptr<ui::Widget> shortcut(int i) const;

private:
    void init();
    engine::Ptr<ui::Widget> layout_;
};
