/*
 * Runs the timed captions, the hole and tip mask, the voice and the overlay's answer to touches. A
 * press is either let through to the target in the hole or kept; a kept press may close the tip
 * mask in on the target, and its release moves a dialog on. Captions and the curtain end in a
 * callback that asks the controller for the next step. The hole code reads the current step and
 * pass rectangle, so both have to be set before placeHoles is called.
 */
#include "Layer/GuideLayer/GuideTemplateLayer.h"

#include <algorithm>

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

constexpr const char* kCurtainName = "GuideCurtain";

ZUVOGuideControl& guide() { return ZUVOGuideControl::getInstance(); }

// A relative turn of a twelfth of a second. The turns in each caption sequence add up to zero, as
// in 5 - 10 + 5, so the text ends at the angle it started from.
Ptr<engine::FiniteTimeAction> rotate(float degrees) { return engine::RotateBy::create(1.f / 12, degrees); }

} // namespace

void GuideTemplateLayer::showCaption(const GuideStepRow& row)
{
    _actorImage->setVisible(false);
    _roleImage->setVisible(false);
    _contentBg->setVisible(false);
    _nameBg->setVisible(false);
    _arrowImage->setVisible(false);
    _passRect = {0, 0, 0, 0};
    placeHoles(_passRect);
    // Captions stand on solid black, not on the usual dim; setGuideStep restores the dim's opacity
    // for the next step.
    _blackLayer->setOpacity(255);
    _blackLayer->setVisible(true);
    _blackClip->setVisible(true);
    // A sequence left from an earlier caption would still carry its end callback and move the
    // guide on early, so it is stopped before the text, place, angle and scale are reset.
    _showText->stopAllActions();
    _showText->setString(row.dialog);
    _showText->setPosition(320 + offset_, 568);
    _showText->setRotation(0);
    _showText->setScale(1);
    _showText->setVisible(true);
    auto weak = weakSelf<GuideTemplateLayer>();
    auto end = engine::CallFunc::create([weak] {
        if (auto self = weak.lock())
            self->moveNextFunc();
    });
    const int main = _mainGuide, sub = _subGuide;
    if (isStep(main, sub, 1, 1)) {
        _showText->setRotation(-20);
        _showText->setScale(0);
        // The callback belongs to an action on the label itself, so it holds the label weakly and
        // does not keep it alive.
        std::weak_ptr<engine::Label> text = _showText;
        // Pops up twice, the second time from half size. Each pop takes 4/12 s, and with the waits
        // of 0.5 and 0.6 s the next step comes after about 1.77 s.
        _showText->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(1.f / 12, 1.2f), rotate(5), rotate(-10), rotate(5), engine::DelayTime::create(0.5f),
             engine::CallFunc::create([text] {
                 if (auto t = text.lock())
                     t->setScale(0.5f);
             }),
             engine::ScaleTo::create(1.f / 12, 1.2f), rotate(5), rotate(-10), rotate(5), engine::DelayTime::create(0.6f),
             end}));
    } else if (isStep(main, sub, 1, 2) || main == 2) {
        Ptr<engine::FiniteTimeAction> last = end;
        // Here the curtain takes over the end of the caption, and the guide moves on when the
        // curtain has finished.
        if (isStep(main, sub, 2, 2))
            last = engine::CallFunc::create([weak] {
                if (auto self = weak.lock())
                    self->playCurtain();
            });
        _showText->runAction(engine::Sequence::create({rotate(5), rotate(-10), rotate(7.5f), rotate(-5), rotate(2.5f),
                                                       engine::DelayTime::create(1.f / 12),
                                                       engine::DelayTime::create(1.5f), last}));
    } else if (isStep(main, sub, 1, 3) || isStep(main, sub, 3, 1)) {
        _showText->setPositionY(650);
        _showText->setScale(0.5f);
        _showText->runAction(engine::Sequence::create({engine::ScaleTo::create(0.125f, 1.2f),
                                                       engine::ScaleTo::create(0.0625f, 1), engine::DelayTime::create(3),
                                                       end}));
    }
}

void GuideTemplateLayer::playCurtain()
{
    // The caption and the black go away at once, as the two curtain halves now cover the screen in
    // their place.
    _showText->setVisible(false);
    _blackLayer->setVisible(false);
    _blackClip->setVisible(false);
    auto weak = weakSelf<GuideTemplateLayer>();
    auto half = [this](bool upper) {
        auto moon = engine::Sprite::create("bg_banyuan.png");
        moon->setName(kCurtainName);
        const engine::Size size = moon->getContentSize();
        // The block continues the half-moon beyond its outer edge. Its x centres the 640 wide
        // block on the picture, whatever the picture's width.
        auto block = engine::LayerColor::create({0, 0, 0, 255}, 640, upper ? 500 : 700);
        block->setPosition(size.width / 2 - 320, upper ? 700 : -700);
        moon->addChild(block);
        if (upper) {
            moon->setAnchorPoint({0.5f, 0});
            // The upper half's lower edge is at 468 and the lower half's upper edge at 668, so the
            // two overlap by 200 at the start.
            moon->setPosition(320 + offset_, 468);
        } else {
            moon->setFlippedY(true);
            moon->setAnchorPoint({0.5f, 1});
            moon->setPosition(320 + offset_, 668);
        }
        content_->addChild(moon, 11);
        return moon;
    };
    auto upper = half(true);
    auto lower = half(false);
    auto moves = [](float sign, Ptr<engine::FiniteTimeAction> last) {
        // The sign mirrors the movement. The overlap goes from 200 to 80, then to 320, and the
        // last move of 900 each way parts the halves, about 1.9 s in all.
        std::vector<Ptr<engine::FiniteTimeAction>> steps = {
            engine::MoveBy::create(0.5f, {0, 60 * sign}),  engine::DelayTime::create(0.25f),
            engine::MoveBy::create(0.25f, {0, -120 * sign}), engine::DelayTime::create(0.25f),
            engine::MoveBy::create(2.f / 3, {0, 900 * sign})};
        if (last)
            steps.push_back(last);
        steps.push_back(engine::RemoveSelf::create());
        return engine::Sequence::create(std::move(steps));
    };
    // Only the lower half gets the end callback. Both halves finish together, and a callback on
    // each would move the guide on twice.
    upper->runAction(moves(1, nullptr));
    lower->runAction(moves(-1, engine::CallFunc::create([weak] {
        if (auto self = weak.lock())
            self->moveNextFunc();
    })));
}

void GuideTemplateLayer::moveNextFunc()
{
    _showText->setVisible(false);
    guide().moveNextStep();
}

// For a rectangle at (100, 200) of 80 by 40 the tip node goes to (140, 220) and its hole starts at
// (-40, -20). With the hole centred on the node, scaling the node closes the mask in on the
// target's middle.
void GuideTemplateLayer::placeHoles(const Rect& rect)
{
    _blackHole->setContentSize(rect.size);
    _blackHole->setPosition(rect.origin);
    const Vec2 centre{rect.midX(), rect.midY()};
    _tipNode->setPosition(centre);
    _tipHole->setContentSize(rect.size);
    _tipHole->setPosition(-rect.size.width / 2, -rect.size.height / 2);
    // The step before may have left a picture as the stencil, so the plain rectangle is put back
    // first and replaced below only if this step has a picture.
    _tipClip->setStencil(_tipHole);
    _tipClip->setAlphaThreshold(1);
    updateTipClipping();
}

void GuideTemplateLayer::updateTipClipping()
{
    const char* picture = tipPictureOf(_mainGuide, _subGuide);
    if (!picture)
        return;
    auto shape = engine::Sprite::create(picture);
    _tipClip->setStencil(shape);
    // The low threshold leaves the picture's nearly clear pixels out of the stencil, so the hole
    // follows the picture's outline and not its frame.
    _tipClip->setAlphaThreshold(0.05f);
    _tipPicture->setTexture(picture);
    _tipPicture->setVisible(true);
    Vec2 at = _tipNode->getPosition();
    if (isStep(_mainGuide, _subGuide, 5, 3) || isStep(_mainGuide, _subGuide, 7, 3))
        at += Vec2{-1, -2};
    // Round a control at the window's edge the circle moves in, as far as
    // its centre stays on the control, and shows whole.
    const engine::Size win = engine::Director::instance().winSize();
    const engine::Size ring = _tipPicture->getContentSize();
    const Rect& r = _passRect;
    // The second clamp wins over the first. With half = 60, a window of 640 and a target from 0 to
    // 40, v = 20 moves to 60 to show the ring whole, then back to 40 to stay on the target.
    auto inward = [](float v, float half, float limit, float low, float high) {
        // std::clamp needs its low bound not above the high one, so a ring larger than the window
        // skips this clamp; the next line guards its own bounds in the same way.
        if (half * 2 <= limit)
            v = std::clamp(v, half, limit - half);
        return low <= high ? std::clamp(v, low, high) : v;
    };
    at.x = inward(at.x, ring.width / 2, win.width, r.minX(), r.maxX());
    at.y = inward(at.y, ring.height / 2, win.height, r.minY(), r.maxY());
    _tipNode->setPosition(at);
}

void GuideTemplateLayer::playVoice(const GuideStepRow& row)
{
    auto& audio = engine::Audio::instance();
    // Step (1, 2) lets the voice of the step before play on; the other steps cut it off. Clearing
    // the id keeps a stopped sound from being stopped again.
    if (!isStep(_mainGuide, _subGuide, 1, 2) && _playId >= 0) {
        audio.stopEffect(_playId);
        _playId = -1;
    }
    const int job = User::getInstance().ujob;
    // Jobs 2 and 3 have their own recordings and any other job gets the third one. An empty name
    // or "0" means the step has no voice.
    const std::string& voice = job == 2 ? row.soundgs : job == 3 ? row.soundcs : row.soundzs;
    // The guide's voice plays whatever the sound setting.
    if (!voice.empty() && voice != "0")
        _playId = audio.playEffect(voice);
}

bool GuideTemplateLayer::onTouchBegan(Vec2 location)
{
    touchDuringSave_ = false;
    // While the controller is busy with a request, the press only brings up a prompt. The flag
    // makes the matching release do nothing, even if the request has ended in between.
    if (guide().isNetWork) {
        // Removing the former prompt first keeps repeated taps from stacking several of them.
        removeChildByName(kPromptName);
        addChild(PromptBoxLayer::create(ZUVOGetLanguage("ID8200"), 1), 10, std::string(kPromptName));
        touchDuringSave_ = true;
        return true;
    }
    const bool hasHole = _passRect.size.width > 0 && _passRect.size.height > 0;
    // False hands the touch to the target under the hole. Step (1005, 3) moves on by itself, so
    // touches on its target are held back.
    if (hasHole && _passRect.contains(location) && !isStep(_mainGuide, _subGuide, 1005, 3))
        return false;
    playBlackLayerAction();
    return true;
}

void GuideTemplateLayer::onTouchEnded()
{
    if (touchDuringSave_) {
        touchDuringSave_ = false;
        return;
    }
    const GuideStepRow* row = guide().getGuideInfo(_mainGuide, _subGuide);
    // Highlights, drags, fights and captions do not move on by a release here; they wait for their
    // target or their own end.
    if (!row || row->guildType != 0 || isStep(_mainGuide, _subGuide, 1005, 3))
        return;
    auto& control = guide();
    if (isStep(_mainGuide, _subGuide, 1006, 2)) {
        auto main = ZUVOMainScreen();
        if (main && main->getLayerIndex() == ZUVO_MAINLAYER::FIGHT_LAYER) {
            // If the battle layer is already up, the guide moves on from step 3 instead of 2, with
            // the battle panel's button registered as the target beforehand.
            control.subGuide = 3;
            control.setTouchTarget(ZUVOService<BattlePanelService>().getBattleFarmBtn(1));
        }
        control.moveNextStep();
        return;
    }
    if (isStep(_mainGuide, _subGuide, 1006, 6)) {
        int offStage = 0;
        for (const auto& general : ZUVO_Generals) {
            bool onStage = false;
            // A general is on stage if some card has the same partnerid. Two objects that both
            // lack the field compare equal as null, and an entry that is not an object never
            // matches.
            for (const auto& card : ZUVO_CardArray)
                if (card.is_object() && general.is_object() && card.value("partnerid", nlohmann::json()) == general.value("partnerid", nlohmann::json()))
                    onStage = true;
            if (!onStage)
                ++offStage;
        }
        // The steps that follow run only with at least two generals off stage: of five generals
        // with three on stage two are left and the guide goes on, with four on stage it is closed
        // and the overlay removed.
        if (offStage >= 2) {
            control.moveNextStep();
        } else {
            control.closeSpecial(1006);
            control.removeGuideLayer();
        }
        return;
    }
    control.moveNextStep();
}

void GuideTemplateLayer::playBlackLayerAction()
{
    // The flag lets the mask close in once per step, however often the player taps outside the
    // hole; setGuideStep clears it.
    if (selfAdvancing(_mainGuide, _subGuide) || _isShowOver)
        return;
    const GuideStepRow* row = guide().getGuideInfo(_mainGuide, _subGuide);
    if (!row || (row->guildType != 1 && row->guildType != 2))
        return;
    _isShowOver = true;
    _tipNode->setVisible(true);
    _tipNode->stopAllActions();
    // Starts at three times the size and shrinks to 1 in half a second, with earlier actions
    // stopped so that they do not pull on the scale as well.
    _tipNode->setScale(3);
    _tipNode->runAction(engine::ScaleTo::create(0.5f, 1));
}

void GuideTemplateLayer::skipStory(int main, int sub)
{
    ZUVOService<BattlePanelService>().stopGuideFight();
    // Stopping the caption also drops its end callback, which would otherwise move the guide on
    // after the jump.
    _showText->stopAllActions();
    _showText->setVisible(false);
    _blackLayer->setVisible(false);
    // This main hides the parameter only within the if statement; the jump below still gets the
    // guide number.
    if (auto main = ZUVOMainScreen())
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    if (auto bar = dynamic_cast<BottomLayer*>(ZUVOBottomLayer()))
        guide().setTouchTarget(bar->button(ZUVO_MAINLAYER::DRAWCARD_LAYER));
    guide().jumpGuideStep(main, sub);
}

// Points at a target without changing the step. The pass rectangle is replaced, so the touch test
// follows the new target, while the drawn holes are left alone.
void GuideTemplateLayer::setMustTouch(engine::Node* node, std::optional<Rect> rect)
{
    _actorImage->setVisible(false);
    _roleImage->setVisible(false);
    _contentBg->setVisible(false);
    _blackLayer->setVisible(false);
    _blackClip->setVisible(false);
    _nameBg->setVisible(false);
    if (rect)
        rect->origin.x += offset_;
    if (node)
        _passRect = passRectOf(*node);
    else if (rect)
        _passRect = *rect;
    const Rect& r = _passRect;
    _arrowImage->stopAllActions();
    _arrowImage->setVisible(true);
    // A target starting below 568 gets the hand above it, flipped, and a higher one gets it below.
    // With y = 200 and height 80 the hand starts at 300 and dips to 270; with y = 800 it starts at
    // 780 and rises to 810, towards the target both times.
    const bool low = r.origin.y < 568;
    _arrowImage->setFlippedY(low);
    const float bob = low ? -30.f : 30.f;
    _arrowImage->setPosition(r.origin.x + r.size.width / 2 + 20, low ? r.origin.y + r.size.height + 20 : r.origin.y - 20);
    _arrowImage->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(0.5f, {0, bob}), engine::MoveBy::create(0.5f, {0, -bob})})));
}
