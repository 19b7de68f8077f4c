// The guide overlay: one full-window layer on the running scene (z-order
// GUIDE_ZORDER, named "GuideLayer") that shows the current step of the
// new-player guide over whatever screen is up. A dialog step shows two
// portraits, the speaker's name and the text over a dim and advances on a
// tap; a highlight or drag step cuts a hole in the dim over its target and
// lets only touches inside the hole through; a scripted fight hands the
// recorded fight to the battle panel; a caption plays its animation and
// advances when it ends. The skip button of the opening story jumps past
// guides 1 and 2. Hidden by the controller, it draws nothing but still
// answers touches for its step.
#pragma once

#include <optional>

#include "Singleton/ZUVOGuideControl.h"
#include "engine/scene/Layer.h"

namespace engine {
class ClippingNode;
class Label;
class LayerColor;
class Sprite;
} // namespace engine
namespace ui {
class Button;
}
class KQRichText;

class GuideTemplateLayer : public GuideOverlay {
public:
    static constexpr uint8_t kDimAlpha = 200;
    static constexpr const char* kPromptName = "Promp";

    static engine::Ptr<GuideTemplateLayer> create();

    // Shows step (main, sub); a highlight or drag step lets touches through
    // to the node or to the rectangle (design space: the overlay shifts its
    // own copy by the game area's offset).
    void setGuideStep(int main, int sub, engine::Node* node, std::optional<engine::Rect> rect) override;
    // Hides the portraits, the dialog box, the hand, the dim and the name.
    void hideAllPic() override;
    void setMustTouch(engine::Node* node, std::optional<engine::Rect> rect) override;
    // Hidden, the overlay draws nothing and still answers touches for its
    // step; its skip button does not respond.
    void setShown(bool shown) override;
    bool isShown() const;

    // The tip mask closes in on the target once per step (a tap outside
    // the hole on a highlight or drag step).
    void playBlackLayerAction();
    // The skip button's action: the opening story ends, guides 1 and 2 are
    // saved as done and guide 3 goes on at its step 3.
    void skipStory(int main, int sub);
    // The pass rectangle of a node: its world position less anchor times
    // size, its size as width and height (its scale is not applied).
    static engine::Rect passRectOf(const engine::Node& node);

    // Where the step shown waits for the player's touch: the dialog box of
    // a dialog, the hole's centre of a highlight; none for the other kinds
    // and for the steps that move on alone.
    std::optional<engine::Vec2> awaitedTouch() const;

    int mainGuide() const { return _mainGuide; }
    int subGuide() const { return _subGuide; }
    engine::Rect passRect() const { return _passRect; }
    const engine::Ptr<engine::Sprite>& hand() const { return _arrowImage; }
    const engine::Ptr<engine::Sprite>& ripple() const { return _effect; }
    const engine::Ptr<engine::Label>& caption() const { return _showText; }
    const engine::Ptr<engine::Node>& dialogBox() const { return _contentBg; }
    const engine::Ptr<KQRichText>& dialogText() const { return _contentRichText; }
    const engine::Ptr<engine::Sprite>& nameBg() const { return _nameBg; }
    const engine::Ptr<engine::Label>& nameLabel() const { return _nameLabel; }
    const engine::Ptr<engine::Sprite>& leftPortrait() const { return _actorImage; }
    const engine::Ptr<engine::Sprite>& rightPortrait() const { return _roleImage; }
    const engine::Ptr<engine::LayerColor>& dim() const { return _blackLayer; }
    const engine::Ptr<engine::ClippingNode>& dimClip() const { return _blackClip; }
    const engine::Ptr<engine::Node>& tipNode() const { return _tipNode; }
    const engine::Ptr<engine::Sprite>& tipPicture() const { return _tipPicture; }
    const engine::Ptr<ui::Button>& skipButton() const { return _skipButton; }
    int playId() const { return _playId; }

    std::string describe() const override;

private:
    void init();
    bool onTouchBegan(engine::Vec2 location);
    void onTouchEnded();
    void showDialog(const GuideStepRow& row);
    void showHighlight(const GuideStepRow& row, engine::Node* node, std::optional<engine::Rect> rect);
    void showDrag(std::optional<engine::Rect> rect);
    void showFight(const GuideStepRow& row);
    void showCaption(const GuideStepRow& row);
    void playCurtain();
    void moveNextFunc();
    void placeHoles(const engine::Rect& rect);
    void updateTipClipping();
    void playVoice(const GuideStepRow& row);
    void selfAdvance();
    // The hand hangs below its target: over another button there, it rises
    // above that button as far as the finger's tip stays on the target.
    engine::Vec2 keepHandOffOtherButtons(engine::Vec2 at) const;

    float offset_ = 0;
    int _mainGuide = 0;
    int _subGuide = 0;
    engine::Rect _passRect{0, 0, 0, 0};
    bool _isShowOver = false;
    int _playId = -1;
    bool shown_ = true;
    bool touchDuringSave_ = false;

    engine::Ptr<engine::Node> content_;
    engine::Ptr<engine::ClippingNode> _blackClip;
    engine::Ptr<engine::LayerColor> _blackHole;
    engine::Ptr<engine::LayerColor> _blackLayer;
    engine::Ptr<engine::Node> _tipNode;
    engine::Ptr<engine::ClippingNode> _tipClip;
    engine::Ptr<engine::LayerColor> _tipHole;
    engine::Ptr<engine::Sprite> _tipPicture;
    engine::Ptr<engine::Sprite> _nameBg;
    engine::Ptr<engine::Label> _nameLabel;
    engine::Ptr<engine::Sprite> _actorImage;
    engine::Ptr<engine::Sprite> _roleImage;
    engine::Ptr<engine::Node> _contentBg;
    engine::Ptr<KQRichText> _contentRichText;
    engine::Ptr<engine::Sprite> _arrowImage;
    engine::Ptr<engine::Sprite> _effect;
    engine::Ptr<engine::Label> _showText;
    engine::Ptr<ui::Button> _skipButton;
    engine::Ptr<engine::Layer> _touchLayer;
};
