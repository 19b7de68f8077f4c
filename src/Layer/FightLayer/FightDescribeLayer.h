// The battle text log: a column of markup lines (waiting lines, request
// errors, the actions and rewards of the fight being replayed), newest at
// the bottom, that drops its oldest line once that starts above the view.
// Owned by FightBottomLayer; every writer reaches it through the battle
// panel's addFightText and refreshText. It also carries a row of four
// buttons that stay hidden.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

class TextScrollView;
namespace ui {
class Button;
class Widget;
enum class TouchEventType;
} // namespace ui

class FightDescribeLayer : public engine::Layer {
public:
    static constexpr int FightBtnChangeMapTag = 2006;
    static constexpr int FightBtnFastTag = 2007;
    static constexpr int FightBtnSetTag = 2008;
    static constexpr int FightBtnChatTag = 2009;
    static constexpr int FightBtnDoushenTag = 2010;

    static engine::Ptr<FightDescribeLayer> create();

    // gap: blank lines of 25 points between this text and the older one above.
    void addText(const std::string& text, int gap);
    void refreshText();

    struct TextLine {
        std::string text;
        int gap = 0;
    };
    // The lines the log holds, oldest first.
    std::vector<TextLine> textLines() const;
    engine::Ptr<TextScrollView> textScrollView() const { return textScrollView_; }
    engine::Ptr<ui::Button> button(int tag) const;

private:
    void initButtons();
    void onButtonTouch(ui::Widget* sender);

    engine::Ptr<ui::Button> btnChangeMap, btnDoushen, btnFightSet, btnChat;
    engine::Ptr<TextScrollView> textScrollView_;
};
