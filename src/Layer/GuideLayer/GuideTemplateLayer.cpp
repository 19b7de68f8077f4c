/*
 * Builds the overlay's widgets once and rearranges them for each step. The controller calls
 * setGuideStep, which looks up the step's row, records the step and hands over to one show method
 * by the row's kind; that method sets the pass rectangle, and with it the hole, before the voice
 * is played. The pass rectangle is the state shared with the touch code, which lets touches inside
 * it through to the screen below. Steps that move on alone go back to the controller after a
 * second's delay.
 */
#include "Layer/GuideLayer/GuideTemplateLayer.h"

#include <algorithm>
#include <vector>

#include "Layer/MainLayer/BottomLayer.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Singleton/ZUVOServices.h"
#include "Layer/GuideLayer/GuideSteps.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/audio/Audio.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"

using engine::Ptr;
using engine::Rect;
using engine::Vec2;
using namespace guide_steps;
namespace {

// Seconds for one hand picture, and also the ripple's wait. The ripple's 15 frames at 1/24 s last
// 0.625 s too, so wait plus ripple is 1.25 s, the same as the hand's two pictures, and both loops
// keep in step.
constexpr float kHandFrame = 0.625f;

ZUVOGuideControl& guide() { return ZUVOGuideControl::getInstance(); }


// The building number is the tag of its panel in the manor's list. Any link that is not there,
// such as the manor layer not being up, gives null rather than a failure.
Ptr<engine::Node> manorPanel(int building, bool collectButton)
{
    auto manor = ZUVOGetLayer(ZUVO_MAINLAYER::Manor_Layer);
    auto list = manor ? ui::findByName(manor, "Scroll_View") : nullptr;
    auto panel = list ? ui::findByTag(list, building) : nullptr;
    if (panel && collectButton)
        return ui::findByName(panel, "Button_collect");
    return panel;
}

} // namespace

// init hands out weak references to the layer, so it can only run once a shared pointer owns the
// object, not in the constructor.
Ptr<GuideTemplateLayer> GuideTemplateLayer::create()
{
    auto layer = std::make_shared<GuideTemplateLayer>();
    layer->init();
    return layer;
}

void GuideTemplateLayer::init()
{
    const engine::Size win = engine::Director::instance().winSize();
    offset_ = ZUVOGetLayerOffsetX();
    // Everything that setShown hides hangs under this node. The touch layer and the skip button
    // are direct children of the overlay, so hiding the content does not switch off touch
    // handling.
    content_ = engine::Node::create();
    addChild(content_, 0, std::string("GuideContent"));

    // The clip is inverted, so the dim is drawn wherever the stencil is not. A stencil of size
    // zero, as here, leaves the dim without a hole.
    _blackHole = engine::LayerColor::create({255, 255, 255, 255}, 0, 0);
    _blackClip = engine::ClippingNode::create(_blackHole);
    _blackClip->setInverted(true);
    _blackLayer = engine::LayerColor::create({0, 0, 0, kDimAlpha}, win.width, win.height);
    _blackClip->addChild(_blackLayer);
    content_->addChild(_blackClip, -1);

    _tipNode = engine::Node::create();
    _tipNode->setOpacity(kDimAlpha);
    _tipNode->setCascadeOpacityEnabled(true);
    _tipHole = engine::LayerColor::create({255, 255, 255, 255}, 0, 0);
    _tipClip = engine::ClippingNode::create(_tipHole);
    _tipClip->setInverted(true);
    // The node's opacity reaches the black through the clipping node: the
    // screen shows darkened around the hole, not hidden.
    _tipClip->setCascadeOpacityEnabled(true);
    // The black reaches from -640 to 1280 and from -1136 to 2272 around the tip node, so a 640 by
    // 1136 area stays covered wherever in it the node stands: with the node at x = 640 the black
    // begins at 0, with the node at 0 it ends at 1280.
    auto tipBlack = engine::LayerColor::create({0, 0, 0, 255}, 1920, 3408);
    tipBlack->setPosition(-640, -1136);
    _tipClip->addChild(tipBlack);
    _tipNode->addChild(_tipClip);
    _tipPicture = engine::Sprite::create();
    _tipPicture->setVisible(false);
    _tipNode->addChild(_tipPicture, 1, std::string("GuideTipPicture"));
    _tipNode->setVisible(false);
    content_->addChild(_tipNode, -1, std::string("GuideTip"));

    _nameBg = engine::Sprite::create("table_text_PK.png");
    _nameBg->setPosition(103 + offset_, 286);
    _nameLabel = engine::Label::createWithTTF("", ZUVOLanguage::SimpleChineseTTF, 30);
    _nameLabel->setPosition(100, 23);
    _nameBg->addChild(_nameLabel);
    content_->addChild(_nameBg, 2);

    const int job = User::getInstance().ujob;
    _actorImage = engine::Sprite::create("role_yindao_01_" + std::to_string(job) + ".png");
    _actorImage->setAnchorPoint({0, 0});
    _actorImage->setPosition(offset_, 266);
    content_->addChild(_actorImage, 0);
    _roleImage = engine::Sprite::create("role_yindao_01.png");
    _roleImage->setAnchorPoint({1, 0});
    _roleImage->setPosition(640 + offset_, 266);
    content_->addChild(_roleImage, 0);

    auto box = engine::Sprite::create("bg_xinshou.png");
    box->setPosition(320 + offset_, 190);
    auto badge = engine::Sprite::create("btn_yindao_02.png");
    badge->setPosition(507, 42);
    box->addChild(badge);
    auto arrow = engine::Sprite::create("btn_yindao_01.png");
    arrow->setPosition(507, 59);
    box->addChild(arrow);
    // The two moves cancel out, so the arrow does not drift as the loop repeats.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(10.f / 24, {0, 15}), engine::MoveBy::create(10.f / 24, {0, -15})})));
    _contentRichText = KQRichText::create("", 500.f, 26.f);
    _contentRichText->setDefaultFontColor(ZUVO_FontColoer);
    _contentRichText->setMyAnchorPoint(0, 1);
    _contentRichText->setPosition(60, 166);
    box->addChild(_contentRichText);
    _contentBg = box;
    content_->addChild(_contentBg, 1, std::string("GuideDialog"));

    _arrowImage = engine::Sprite::create("icon_hand.png");
    content_->addChild(_arrowImage, 3, std::string("GuideHand"));
    _effect = engine::Sprite::create("effect_finger_dianji_01.png");
    _effect->setVisible(false);
    content_->addChild(_effect, -1, std::string("GuideRipple"));

    _showText = engine::Label::createWithTTF("", ZUVOLanguage::SimpleChineseTTF, 36);
    _showText->setPosition(320 + offset_, 568);
    _showText->setVisible(false);
    content_->addChild(_showText, 10);

    _skipButton = ui::Button::create("btn_skip.png", "btn_skip.png", "btn_skip.png");
    _skipButton->setPosition(win.width - 150 - offset_, win.height - 100);
    // The button and the listener belong to this layer, so callbacks holding a shared pointer to
    // it would keep it alive for good. They lock the weak one on each call instead.
    auto weak = weakSelf<GuideTemplateLayer>();
    zuvo_ui::onRelease(_skipButton, [weak] {
        if (auto self = weak.lock())
            self->skipStory(3, 2);
    }, {.sound = ZUVO_Sound::faceclose});
    addChild(_skipButton, 12, std::string("GuideSkip"));

    _touchLayer = engine::Layer::create();
    auto listener = engine::EventListenerTouchOneByOne::create();
    // With swallowing on, onTouchBegan decides the fate of a touch: true keeps it from the screen
    // below, false lets it through to the target in the hole.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [weak](engine::Touch& touch, engine::Event&) {
        auto self = weak.lock();
        return self && self->onTouchBegan(touch.getLocation());
    };
    listener->onTouchEnded = [weak](engine::Touch&, engine::Event&) {
        if (auto self = weak.lock())
            self->onTouchEnded();
    };
    engine::Director::instance().eventDispatcher().addTouchListener(listener, _touchLayer.get());
    // Order 10 keeps the touch layer under the skip button at 12, which would otherwise lie
    // beneath a layer that swallows touches.
    addChild(_touchLayer, 10);
    setName(ZUVOGuideControl::kLayerName);
}

std::string GuideTemplateLayer::describe() const
{
    return "GuideTemplateLayer step " + std::to_string(_mainGuide) + "," + std::to_string(_subGuide);
}

void GuideTemplateLayer::setShown(bool shown)
{
    shown_ = shown;
    content_->setVisible(shown);
    // The button is not part of content_ and needs its own switch. It belongs to guides 1 and 2,
    // and the test for more than 0 keeps it away until a first step has been set.
    _skipButton->setVisible(shown && _mainGuide < 3 && _mainGuide > 0);
}

bool GuideTemplateLayer::isShown() const { return shown_; }

// Answers in world coordinates. A step without a row, a highlight without a hole, a drag, a fight
// and a caption all give nothing.
std::optional<Vec2> GuideTemplateLayer::awaitedTouch() const
{
    const GuideStepRow* row = guide().getGuideInfo(_mainGuide, _subGuide);
    if (!row)
        return std::nullopt;
    if (row->guildType == 0) {
        const engine::Size box = _contentBg->getContentSize();
        return _contentBg->convertToWorldSpace({box.width / 2, box.height / 2});
    }
    const bool highlight = row->guildType == 1 || row->guildType == 6;
    if (!highlight || selfAdvancing(_mainGuide, _subGuide) || _passRect.size.width <= 0 || _passRect.size.height <= 0)
        return std::nullopt;
    return Vec2{_passRect.midX(), _passRect.midY()};
}

// The step and its pass rectangle stay as they are, so touches are still judged by the current
// hole.
void GuideTemplateLayer::hideAllPic()
{
    _actorImage->setVisible(false);
    _roleImage->setVisible(false);
    _contentBg->setVisible(false);
    _arrowImage->setVisible(false);
    _blackLayer->setVisible(false);
    _blackClip->setVisible(false);
    _nameBg->setVisible(false);
}

// A node at world (300, 200) with anchor (0.5, 0.5) and size 100 by 40 gives the rectangle (250,
// 180, 100, 40). Only the position goes through the parent's transform; without a parent it is
// taken as world position already.
Rect GuideTemplateLayer::passRectOf(const engine::Node& node)
{
    Vec2 world = node.getPosition();
    if (node.parent())
        world = node.parent()->convertToWorldSpace(world);
    const engine::Size size = node.getContentSize();
    const Vec2 anchor = node.getAnchorPoint();
    return {world.x - anchor.x * size.width, world.y - anchor.y * size.height, size.width, size.height};
}

void GuideTemplateLayer::setGuideStep(int main, int sub, engine::Node* node, std::optional<Rect> rect)
{
    _isShowOver = false;
    _skipButton->setVisible(shown_ && main < 3);
    const GuideStepRow* row = guide().getGuideInfo(main, sub);
    _tipNode->setVisible(false);
    // The rectangle is this call's copy: a target reported once and shown
    // twice is shifted once each time, never twice.
    if (rect)
        rect->origin.x += offset_;
    // An unknown step leaves here before the step fields change, so the former step and its hole
    // stay in force for touches.
    if (!row)
        return;
    // Set before the show methods run, because they and the tip mask read the step from these
    // fields to find their special cases.
    _mainGuide = main;
    _subGuide = sub;
    // The hand and the ripple run endless loops; without a stop the new step's actions would run
    // on top of the old ones.
    _arrowImage->stopAllActions();
    _effect->stopAllActions();
    _effect->setVisible(false);
    _tipPicture->setVisible(false);
    // A caption leaves the dim at 255 and a highlight at 180, and the dialog does not set it, so
    // the usual value is restored here.
    _blackLayer->setOpacity(kDimAlpha);
    // Kinds 1 and 6 share a method and differ in the tip mask: 6 shows it at once, 1 waits for a
    // tap outside the hole.
    switch (row->guildType) {
    case 0: showDialog(*row); break;
    case 1:
    case 6: showHighlight(*row, node, rect); break;
    case 2: showDrag(rect); break;
    case 3: showFight(*row); break;
    case 4: showCaption(*row); break;
    default: break;
    }
    playVoice(*row);
}

void GuideTemplateLayer::showDialog(const GuideStepRow& row)
{
    // An empty rectangle means no hole: the dim covers the whole window and a tap anywhere on it
    // stays with the overlay, which moves the dialog on at release.
    _passRect = {0, 0, 0, 0};
    placeHoles(_passRect);
    _nameBg->setVisible(true);
    // This one name in the table stands for the player and is replaced by the user's own name.
    _nameLabel->setString(row.name == "主公" ? User::getInstance().uname : row.name);
    const int job = User::getInstance().ujob;
    // 1 lets the right portrait speak and -1 the left; any other value leaves both portraits as
    // they were.
    if (row.iconLoc == 1 || row.iconLoc == -1) {
        const bool rightSpeaks = row.iconLoc == 1;
        auto speaker = rightSpeaks ? _roleImage : _actorImage;
        auto listener = rightSpeaks ? _actorImage : _roleImage;
        if (const std::string picture = speakerPicture(row.picIndex, job); !picture.empty())
            speaker->setTexture(picture);
        speaker->setVisible(true);
        speaker->setColor({255, 255, 255});
        speaker->setLocalZOrder(0);
        speaker->setScale(1);
        // The listener is greyed, shrunk and put behind, but its visibility is not touched: after
        // a highlight has hidden both portraits, it comes back only when it speaks itself.
        listener->setColor({127, 127, 127});
        listener->setLocalZOrder(-1);
        listener->setScale(0.8f);
    }
    _contentBg->setVisible(true);
    _contentRichText->updateTextData(row.dialog);
    _arrowImage->setVisible(false);
    _blackLayer->setVisible(true);
    _blackClip->setVisible(true);
    _showText->setVisible(false);
}

void GuideTemplateLayer::showHighlight(const GuideStepRow& row, engine::Node* node, std::optional<Rect> rect)
{
    _actorImage->setVisible(false);
    _roleImage->setVisible(false);
    _contentBg->setVisible(false);
    _nameBg->setVisible(false);
    _showText->setVisible(false);
    _arrowImage->setVisible(true);
    _arrowImage->setFlippedY(false);
    _blackLayer->setVisible(false);
    _blackLayer->setOpacity(180);
    _blackClip->setVisible(true);
    // A node takes precedence over a rectangle. With neither, the pass rectangle of the step
    // before stays.
    if (node) {
        _passRect = passRectOf(*node);
        if (isStep(_mainGuide, _subGuide, 1001, 3)) {
            // Cuts 90 off the bottom and keeps the top edge: a target from 200 to 500 becomes 290
            // to 500.
            _passRect.origin.y += 90;
            _passRect.size.height -= 90;
        }
    } else if (rect) {
        _passRect = *rect;
    }
    const Rect& r = _passRect;
    // The hand's centre goes 50 below the target's middle, so a target at y = 300 with height 80
    // puts it at 290. For a target that starts under 100 the drop is only 30: y = 50 with height
    // 80 gives 60 instead of 40.
    float handY = r.origin.y + r.size.height / 2 - 50;
    if (isStep(_mainGuide, _subGuide, 4, 12))
        handY = r.origin.y - 50;
    else if (r.origin.y < 100)
        handY = r.origin.y + r.size.height / 2 - 30;
    // Beside a target at the edge of the game area the hand keeps inside it,
    // whole above the window's bottom edge too.
    handY = std::max(handY, _arrowImage->getContentSize().height / 2);
    // The largest x for the hand's centre at which its right edge still ends at the game area's
    // right side, 640 past the offset.
    const float handRight = offset_ + 640 - _arrowImage->getContentSize().width / 2;
    const Vec2 handAt{std::min(r.origin.x + r.size.width / 2 + 20, handRight), handY};
    _arrowImage->setPosition(keepHandOffOtherButtons(handAt));
    _arrowImage->runAction(engine::RepeatForever::create(
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(2, "effect_hand_%02d.png", kHandFrame))));
    // The ripple plays up and to the left of the hand's centre, at the finger's tip. It is placed
    // after the hand has its final position, since it is derived from it.
    _effect->setPosition(_arrowImage->getPosition() + Vec2{-32, 32});
    _effect->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(kHandFrame), engine::Show::create(),
         engine::Animate::create(ZUVOCreateAnimationByNumAndStr(15, "effect_finger_dianji_%02d.png", 1.f / 24)),
         engine::Hide::create()})));
    placeHoles(_passRect);
    // Kind 6 needs no tap to bring up the mask, so it is shown at full size without the closing
    // movement.
    if (row.guildType == 6) {
        _tipNode->setVisible(true);
        _tipNode->setScale(1);
    }
    // Comes last because it stops and hides the hand and ripple that were started above.
    if (selfAdvancing(_mainGuide, _subGuide))
        selfAdvance();
}

namespace {

// The buttons a player could take for the one a step points at: those
// shown and taking touches, outside the overlay.
void collectButtons(const engine::Node& node, const engine::Node* skip, std::vector<Rect>& boxes)
{
    // A hidden node ends the search for its whole subtree, as its children are not drawn either.
    // The overlay itself is skipped so that its own skip button does not count as an obstacle.
    if (&node == skip || !node.isVisible())
        return;
    // A disabled button is left out, yet its children are still searched. The box is in world
    // space with the node's whole transform applied, scale included.
    if (const auto* button = dynamic_cast<const ui::Button*>(&node); button && button->isEnabled() && button->isTouchEnabled())
        boxes.push_back(node.nodeToWorldTransform().apply(Rect({0, 0}, node.getContentSize())));
    for (const auto& child : node.children())
        collectButtons(*child, skip, boxes);
}

} // namespace

// Walks the running scene on each call, so it sees the buttons as they are at this moment. Only
// the height can change, and the result is either the raised position or the one passed in.
Vec2 GuideTemplateLayer::keepHandOffOtherButtons(Vec2 at) const
{
    auto scene = engine::Director::instance().runningScene();
    if (!scene)
        return at;
    std::vector<Rect> boxes;
    collectButtons(*scene, this, boxes);
    const engine::Size hand = _arrowImage->getContentSize();
    const Rect& r = _passRect;
    // The finger's tip, where the ripple plays, stays on the target's
    // middle half.
    const float highest = r.midY() + r.size.height / 4 - 32;
    float y = at.y;
    const engine::Size win = engine::Director::instance().winSize();
    for (const Rect& box : boxes) {
        // The target and what holds it, and panels the size of a screen.
        if (box.contains({r.midX(), r.midY()}) || box.maxY() > r.midY() ||
            box.size.width * box.size.height > win.width * win.height / 4)
            continue;
        const Rect handBox{at.x - hand.width / 2, y - hand.height / 2, hand.width, hand.height};
        // With a hand 100 high at y = 120, a box whose top is at 90 overlaps it and lifts y to
        // 140. The height only grows, and later boxes are tested against the hand already raised.
        if (handBox.intersects(box))
            y = std::max(y, box.maxY() + hand.height / 2);
    }
    // If clearing the buttons would take the finger off the target, pointing at the target matters
    // more and the first position is kept.
    return y <= highest ? Vec2{at.x, y} : at;
}

// The step is captured with the timer. If the guide has moved to another step within the second,
// the callback does nothing, so one step cannot push a later one on.
void GuideTemplateLayer::selfAdvance()
{
    _arrowImage->stopAllActions();
    _effect->stopAllActions();
    _arrowImage->setVisible(false);
    _effect->setVisible(false);
    const int main = _mainGuide, sub = _subGuide;
    auto weak = weakSelf<GuideTemplateLayer>();
    runAction(engine::Sequence::create({engine::DelayTime::create(1), engine::CallFunc::create([weak, main, sub] {
                                            auto self = weak.lock();
                                            if (!self || self->_mainGuide != main || self->_subGuide != sub)
                                                return;
                                            // The next target is registered before the move, so it
                                            // is in place when the controller goes to the next
                                            // step. The other self-advancing steps move on without
                                            // a new target.
                                            if (isStep(main, sub, 1005, 3))
                                                guide().setTouchTarget(manorPanel(2, true));
                                            else if (isStep(main, sub, 1005, 9))
                                                guide().setTouchTarget(manorPanel(4, false));
                                            guide().moveNextStep();
                                        })}));
}

void GuideTemplateLayer::showDrag(std::optional<Rect> rect)
{
    // Without a rectangle the pass area is empty, and the step then has no hole to let touches
    // through.
    _passRect = rect.value_or(Rect{0, 0, 0, 0});
    _actorImage->setVisible(false);
    _roleImage->setVisible(false);
    _contentBg->setVisible(false);
    _blackLayer->setVisible(false);
    _nameBg->setVisible(false);
    _showText->setVisible(false);
    const Rect& r = _passRect;
    _arrowImage->setVisible(true);
    _arrowImage->setFlippedY(true);
    _arrowImage->setPosition(r.origin.x, r.origin.y + r.size.height);
    // The hand travels at 160 units a second whatever the width: a target 320 wide takes 2 s.
    // Place then puts it back at the left edge, so each round starts from the same point.
    const float seconds = r.size.width / 160.f;
    _arrowImage->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(seconds, {r.size.width, 0}), engine::Place::create({r.origin.x, r.origin.y + r.size.height})})));
    placeHoles(_passRect);
}

void GuideTemplateLayer::showFight(const GuideStepRow& row)
{
    // No hole, so touches stay with the overlay during the fight. A tap does not move this kind
    // on, because the release handler acts on dialogs only.
    _passRect = {0, 0, 0, 0};
    placeHoles(_passRect);
    _actorImage->setVisible(false);
    _roleImage->setVisible(false);
    _contentBg->setVisible(false);
    _blackLayer->setVisible(false);
    _blackClip->setVisible(false);
    _arrowImage->setVisible(false);
    _nameBg->setVisible(false);
    _showText->setVisible(false);
    ZUVOService<BattlePanelService>().guideFight(row.dialog, row.signPic);
}
