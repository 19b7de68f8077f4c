// The popup that celebrates a rise of the role's level, on "LevelUpUI.json":
// the old and the new level, a light-beam animation, and up to four functions
// the new level opens, each a jump to its screen once the main guides are
// done. It shows nothing until its effect texture has loaded; main guides 5
// and 7 take their steps on it, and crossing level 10 arms the manor's
// special guide.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Layer.h"

namespace ui {
class Button;
class Widget;
} // namespace ui

class LevelUpLayer : public engine::Layer {
public:
    static constexpr int kRowStep = 115;
    static constexpr int kMaxRows = 4;
    static constexpr const char* kTexture = "effect_shengji.png";
    static constexpr const char* kFrames = "effect_shengji.plist";

    static engine::Ptr<LevelUpLayer> create(int oldLevel, int newLevel);

    // The cfg_function rows (by key) announced for a rise from old to new.
    static std::vector<int> selectFunctions(int oldLevel, int newLevel);

    // Plays the animation on the background panel; done runs once the beam
    // has finished, 13/12 s after the start.
    void doAction(std::function<void()> done);

    int oldLevel() const { return oldLevel_; }
    int newLevel() const { return newLevel_; }
    bool built() const { return layout_ != nullptr; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    engine::Ptr<ui::Widget> openPanel() const { return openPanel_; }
    engine::Ptr<ui::Widget> rowPanel() const { return rowPanel_; }
    engine::Ptr<ui::Button> confirm() const { return confirm_; }
    // The invisible row buttons, first selected row first.
    const std::vector<engine::Ptr<ui::Button>>& rowButtons() const { return rowButtons_; }
    const std::vector<int>& functions() const { return functions_; }

    std::string describe() const override { return "LevelUpLayer"; }

private:
    void build();
    void buildRows();
    void endStep();

    int oldLevel_ = 0, newLevel_ = 0;
    std::vector<int> functions_;
    engine::Ptr<ui::Widget> layout_, background_, openPanel_, rowPanel_;
    engine::Ptr<ui::Button> confirm_;
    std::vector<engine::Ptr<ui::Button>> rowButtons_;
};
