/*
 * Builds the short-lived visual effects of the screens: frame animations, floating texts, success
 * stamps, the divine-equipment show, light beams, walking figures and the guide's finger.
 * Animations are built from numbered pictures by ZUVOCreateAnimationByNumAndStr, which most of the
 * larger effects call. An effect is attached to a parent node and driven by actions; passing
 * effects end with an action that removes them, while looping ones stay as long as their node.
 * Callbacks that run later hold their layer weakly and check that it still exists before touching
 * it.
 */
#include "Singleton/ZUVOEffects.h"

#include <cmath>

#include "Layer/RichText/KQRichText.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "Singleton/Services/EquipmentIconService.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/base/Random.h"
#include "engine/resource/Animation.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"

using namespace engine;

namespace {

// The frame covers the whole picture, so each file is one frame and needs no sprite sheet loaded
// beforehand.
Ptr<SpriteFrame> frameOfFile(const std::string& file)
{
    auto texture = TextureCache::instance().addImage(file);
    return SpriteFrame::create(texture, Rect{{0, 0}, {static_cast<float>(texture->width()), static_cast<float>(texture->height())}});
}

Ptr<RepeatForever> forever(std::initializer_list<Ptr<FiniteTimeAction>> steps)
{
    return RepeatForever::create(Sequence::create(steps));
}

Ptr<Animate> animate(const Ptr<Animation>& animation)
{
    return Animate::create(animation);
}

// Over the duration: rises by dy, fades in for the first half and out for
// the second, then goes.
void floatAway(Node& node, float duration, float dy)
{
    // Without cascading, the fade would change only this node and leave the child labels and
    // pictures of a panel or number fully visible.
    node.setCascadeOpacityEnabled(true);
    node.setOpacity(0);
    // The move and the two half-length fades run side by side and end together: with a duration of
    // 2 s the text is fully visible at 1 s, gone at 2 s, and the node then removes itself.
    node.runAction(Sequence::create(
        {Spawn::create({MoveBy::create(duration, {0, dy}),
                        Sequence::create({FadeIn::create(duration / 2), FadeOut::create(duration / 2)})}),
         RemoveSelf::create()}));
}

// A string is shown as it stands; other JSON values are turned into text by serverText.
std::string flyText(const nlohmann::json& text)
{
    return text.is_string() ? text.get<std::string>() : serverText(text);
}

// Builds a signed number out of a digit strip. The digits start at x = 0 and grow to the right,
// while the sign and the word are anchored by their right edge and extend to the left, so the
// length of the number never moves them.
Ptr<Node> numberFly(const nlohmann::json& text, const std::string& styleDigits)
{
    // Text that is no number counts as 0, and 0 takes the plus strip. An explicit style overrides
    // the choice by sign.
    double value = tryServerNumber(text).value_or(0);
    std::string digitsPicture = !styleDigits.empty() ? styleDigits : value >= 0 ? "num_plus_HP_2.png" : "num_cout_HP_2.png";
    auto effect = Node::create();
    auto texture = TextureCache::instance().addImage(digitsPicture);
    // The strip holds the ten digits side by side in equal cells, starting with '0', so a strip
    // 200 wide gives cells 20 wide.
    int cellWidth = texture->width() / 10, cellHeight = texture->height();
    auto digits = Label::createWithCharMap(digitsPicture, cellWidth, cellHeight, '0');
    // The minus is dropped because the sign is a picture of its own: -12.7 picks the num_cout
    // strip and shows the digits 12.
    digits->setString(std::to_string(wholeNumber(std::fabs(value), Whole::Truncate)));
    digits->setAnchorPoint({0, 0});
    effect->addChild(digits);

    struct Sign {
        const char* digits;
        const char* sign;
        const char* word;
        Color3B colour;
    };
    // Maps a digit strip to its matching sign picture, word and colour. A style whose strip is not
    // listed here gets bare digits.
    static const Sign signs[] = {
        {"num_plus_HP_2.png", "num_plus_HP_1.png", "ID100220", {80, 250, 0}},
        {"num_cout_HP_2.png", "num_cout_HP_1.png", "ID100220", {255, 0, 0}},
        {"num_plus_MP_2.png", "num_plus_MP_1.png", "ID100307", {60, 196, 219}},
    };
    for (const auto& s : signs) {
        if (digitsPicture != s.digits)
            continue;
        float height = static_cast<float>(cellHeight);
        auto sign = Sprite::create(s.sign);
        float signWidth = sign->getContentSize().width;
        sign->setAnchorPoint({1, 0});
        sign->setPosition(0, 0);
        // Fits the sign to the height of the digits; the test avoids dividing by zero for an empty
        // picture.
        if (sign->getContentSize().height > 0)
            sign->setScale(height / sign->getContentSize().height);
        effect->addChild(sign);
        auto word = Label::createWithSystemFont(ZUVOGetLanguage(s.word), "", height, {100, height + 5},
                                                TextHAlignment::Right, TextVAlignment::Bottom);
        word->setColor(s.colour);
        // The digits' pictures carry their rim; the word gets the same.
        word->enableOutline({30, 20, 10, 255}, 2);
        word->setAnchorPoint({1, 0});
        word->setPosition(-signWidth, -4);
        effect->addChild(word);
        break;
    }
    effect->setScale(0.7f);
    return effect;
}

// Wraps at the given width with no fixed height. The anchor is the top left corner, so added lines
// grow downwards from the position set by the caller.
Ptr<Label> lootLabel(const std::string& text, float width)
{
    auto label = Label::createWithTTF(text, ZUVOLanguage::SimpleChineseTTF, 26, {width, 0}, TextHAlignment::Left);
    label->setColor({11, 214, 21});
    label->enableOutline({0, 0, 0, 255}, 2);
    label->setAnchorPoint({0, 1});
    return label;
}

} // namespace

// Here count is the last frame number, not the number of frames: count 7 with first 0 loads the
// numbers 0 to 7, which is eight frames. If first is greater than count, the frame list is empty.
Ptr<Animation> ZUVOCreateAnimationByNumAndStr(int count, const std::string& format, float delay, int first)
{
    std::vector<Ptr<SpriteFrame>> frames;
    for (int i = first; i <= count; ++i)
        frames.push_back(frameOfFile(ZUVOFormatFrameName(format, i)));
    return Animation::createWithSpriteFrames(frames, delay);
}

// Numbers the frames like the file version but takes them from the sprite frame cache, so their
// sheet must be loaded before the call.
Ptr<Animation> ZUVOCreateAnimationByNumAndStrCache(int count, const std::string& format, float delay, int first)
{
    std::vector<Ptr<SpriteFrame>> frames;
    for (int i = first; i <= count; ++i) {
        std::string name = ZUVOFormatFrameName(format, i);
        auto frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
        // A missing frame stops the build with its name in the error, instead of leaving a gap in
        // the animation.
        if (!frame)
            throw GameError("sprite frame " + name + " is not loaded");
        frames.push_back(frame);
    }
    return Animation::createWithSpriteFrames(frames, delay);
}

Ptr<Animation> ZUVOGetOrangeAnimation()
{
    return ZUVOCreateAnimationByNumAndStr(9, "effect_orange_items_%02d.png", 0.1f);
}

// Kind 1 is a plain label, 2 rich text, 3 a signed number and 4 a loot panel; another kind adds
// nothing. The style's colour matters only for kind 1, its digit strip only for kind 3, and count
// only for kind 4. The node removes itself when the duration is over.
void ZUVOAddTestFly(Node* parent, const nlohmann::json& text, float x, float y, int kind, float duration,
                    const FlyStyle& style, int64_t count)
{
    if (!parent || text.is_null())
        return;
    if (kind == 4) {
        auto panel = Node::create();
        panel->setContentSize({300, 200});
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setPosition(x, y);
        auto coin = Sprite::create("icon_1.png");
        coin->setAnchorPoint({0, 1});
        coin->setPosition(0, 110);
        // A count of 0 hides the coin and skips its label, but the text lines keep their place
        // below.
        coin->setVisible(count != 0);
        panel->addChild(coin);
        if (count != 0) {
            auto coins = lootLabel("*" + std::to_string(count), 300);
            coins->setPosition(coin->getContentSize().width + 5, 102);
            panel->addChild(coins);
        }
        auto lines = lootLabel(flyText(text), 500);
        lines->setPosition(0, 65);
        panel->addChild(lines);
        parent->addChild(panel, 100);
        floatAway(*panel, duration, 130);
        return;
    }
    Ptr<Node> effect;
    if (kind == 1) {
        auto label = Label::createWithSystemFont(flyText(text), "", 25, {}, TextHAlignment::Center);
        label->setAnchorPoint({0.5f, 0.5f});
        if (style.colour)
            label->setColor(*style.colour);
        effect = label;
    } else if (kind == 2) {
        effect = KQRichText::create(flyText(text), 300);
        effect->setAnchorPoint({0.5f, 0.5f});
    } else if (kind == 3) {
        effect = numberFly(text, style.digits);
    } else {
        return;
    }
    effect->setPosition(x, y);
    parent->addChild(effect, 99);
    floatAway(*effect, duration, 50);
}

// The stamp stays on the parent after its entrance, so the caller must remove it, by the returned
// pointer or by its name. Only the echo goes by itself.
Ptr<Sprite> ZUVOCommonSuccessAction(Node* parent, const std::string& picture, Vec2 position)
{
    auto stamp = Sprite::create(picture);
    auto echo = Sprite::create(picture);
    // Without a parent the caller gets a plain, visible picture with no animation and no stars.
    if (!parent)
        return stamp;
    for (auto& s : {stamp, echo}) {
        s->setPosition(position);
        s->setScale(0);
    }
    parent->addChild(stamp, 9999, std::string(kSuccessStampName));
    parent->addChild(echo, 10000);

    Size size = stamp->getContentSize();
    for (Vec2 at : {Vec2{18, size.height - 18}, Vec2{size.width - 18, size.height - 18}}) {
        auto star = Sprite::create("iconstar01.png");
        star->setPosition(at);
        // An eighth of a turn every 1/12 s makes a full turn in 2/3 s, while the pulse runs as a
        // separate action on the same star.
        star->runAction(RepeatForever::create(RotateBy::create(1.f / 12, 45)));
        star->runAction(forever({ScaleTo::create(1.f / 24, 1.2f), ScaleTo::create(1.f / 24, 1)}));
        stamp->addChild(star);
    }
    stamp->setOpacity(0);
    stamp->runAction(Sequence::create({ScaleTo::create(5.f / 24, 1), DelayTime::create(1.f / 12)}));
    stamp->runAction(FadeIn::create(7.f / 24));
    echo->setOpacity(128);
    // The half-transparent echo overshoots to 1.2 and shrinks back to 1 as the stamp's fade ends:
    // 5/24 + 2/24 = 7/24 s. It then lies exactly over the stamp and can vanish.
    echo->runAction(Sequence::create({ScaleTo::create(5.f / 24, 1.2f), ScaleTo::create(1.f / 12, 1), RemoveSelf::create()}));
    return stamp;
}

// Runs in two stages: the burst plays over a dark overlay, then a callback adds the title, icon,
// lights and button. The overlay stays until the button is released or something else removes it.
void ZUVOGodAnimation(int kind, const nlohmann::json& equipment)
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    Size win = Director::instance().winSize();
    auto overlay = LayerColor::create({0, 0, 0, 178}, win.width, win.height);
    overlay->setPosition(-ZUVOGetLayerOffsetX(), 0);
    root->addChild(overlay, 99, std::string("GodAnimation"));
    auto swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Claiming each touch, together with swallowing, keeps the screen below from reacting while
    // the overlay is up.
    swallow->onTouchBegan = [](Touch&, Event&) { return true; };
    Director::instance().eventDispatcher().addTouchListener(swallow, overlay.get());

    Vec2 centre{win.width / 2, win.height / 2};
    auto burst = kind == 1 ? ZUVOCreateAnimationByNumAndStr(20, "effect_shengqi_2_%02d.png", 1.f / 18)
                           : ZUVOCreateAnimationByNumAndStr(16, "effect_shengqi_1_%02d.png", 1.f / 18);
    auto player = Sprite::create();
    player->setPosition(centre);
    overlay->addChild(player, 99);
    // The overlay owns the player and the button, whose callbacks would keep it alive in a cycle
    // if they held it strongly.
    std::weak_ptr<Node> weakOverlay = overlay;
    // The callback runs after this function has returned, so it needs its own copy of the record
    // rather than the caller's reference.
    nlohmann::json piece = equipment;
    player->runAction(Sequence::create({animate(burst), CallFunc::create([weakOverlay, piece, centre] {
        auto layer = weakOverlay.lock();
        if (!layer)
            return;
        auto title = Sprite::create("text_huodeshenqi.png");
        title->setPosition(centre.x, centre.y + 250);
        layer->addChild(title, 99);

        Vec2 iconAt{centre.x, centre.y + 50};
        // A record without an etype falls back to slot 0; if the service returns no icon, the rest
        // of the show still appears.
        int slot = tryRecordWhole<int>(piece, "etype", Whole::Truncate).value_or(0);
        if (auto icon = ZUVOService<EquipmentIconService>().icon(slot, piece, false)) {
            icon->setPosition(iconAt);
            layer->addChild(icon, 99);
        }

        auto halo = Sprite::create("effect_shenqi_guang_quan.png");
        halo->setPosition(iconAt);
        halo->runAction(forever({ScaleTo::create(0.5f, 0.6f), ScaleTo::create(0.5f, 0.9f)}));
        layer->addChild(halo, 98);
        auto light = Sprite::create("effect_shenqi_guang_01.png");
        light->setPosition(iconAt);
        light->runAction(RepeatForever::create(animate(ZUVOCreateAnimationByNumAndStr(11, "effect_shenqi_guang_%02d.png", 1.f / 18))));
        layer->addChild(light, 1);

        const Vec2 twinkles[] = {{260, 540}, {250, 590}, {380, 560}, {370, 680}, {252, 673}, {390, 615}};
        for (size_t i = 0; i < 6; ++i) {
            auto t = Sprite::create("effect_shenqi_guang_xingxing.png");
            t->setPosition(twinkles[i]);
            // The second twinkle runs in opposite phase, shrinking while the others grow, so they
            // don't all pulse together.
            float a = i == 1 ? 0.6f : 0.3f, b = i == 1 ? 0.3f : 0.6f;
            t->runAction(forever({ScaleTo::create(1.f / 3, a), ScaleTo::create(1.f / 3, b)}));
            layer->addChild(t, 99);
        }

        auto button = ui::Button::create("btn_blue_01.png", "btn_blue_02.png", "btn_blue_01.png");
        button->setTitleFontName(ZUVOLanguage::SimpleChineseTTF);
        button->setTitleFontSize(24);
        button->setTitleText(ZUVOGetLanguage("ID3384"));
        button->setPosition(centre.x, centre.y - button->getContentSize().height - 30);
        button->setName("GodButton");
        layer->addChild(button, 99);
        int64_t eid = tryRecordWhole(piece, "eid", Whole::Truncate).value_or(0);
        zuvo_ui::onRelease(button, [weakOverlay, eid] {
            // The cell is looked up at release, not when the button is made, because the bag cache
            // may have changed by then. Without a cell no popup opens, but the overlay still
            // closes.
            auto cell = ZUVO_Bag_Sprite.find(eid);
            if (cell != ZUVO_Bag_Sprite.end() && cell->second)
                ZUVOOpenPopup("showLayerWithTag", {.kind = 1, .cell = cell->second});
            if (auto layer = weakOverlay.lock())
                layer->removeFromParent();
        }, {.feedback = false, .sound = ZUVO_Sound::faceopen});
    }), RemoveSelf::create()}));
}

// Adds five beams that sway, fade and repeat for as long as they exist. Each call adds another
// five, as nothing here checks for earlier ones.
void ZUVOAddAddGuangAction(Node* node)
{
    if (!node)
        return;
    struct Beam {
        Vec2 position;
        float rotation, sway, k;
    } beams[] = {{{0, 1200}, -40, -12, 0.6f}, {{-60, 1130}, -40, -8, 0.5f}, {{0, 1030}, -38, 2, 0.6f},
                 {{0, 1000}, -36, 10, 0.5f},  {{-200, 900}, -30, 5, 0.4f}};
    for (const auto& b : beams) {
        auto beam = Sprite::create("effect_start_guang.png");
        beam->setAnchorPoint({0.5f, 1});
        beam->setPosition(b.position);
        beam->setRotation(b.rotation);
        beam->setScale(0.5f);
        // The first two seconds turn by 3 degrees towards the side of the sway. For sway -12 the
        // outward swing is -3 and then -9 degrees, -12 in all; for sway 2 it is 3 and then 5, so
        // 8.
        float d = b.sway > 0 ? 3 : -3;
        auto out = [&] {
            return Spawn::create({Sequence::create({RotateBy::create(2, d), RotateBy::create(2, b.sway + 3)}),
                                  ScaleTo::create(4, 1, 1)});
        };
        // Undoes the two turns in reverse order, so the beam is back at its starting angle after
        // every swing and doesn't drift over the repeats. Only the width narrows to k; the length
        // stays at 1.
        auto back = [&] {
            return Spawn::create({Sequence::create({RotateBy::create(2, -(b.sway + 3)), RotateBy::create(2, -d)}),
                                  ScaleTo::create(4, b.k, 1)});
        };
        // Each call builds new actions, as one action object can't serve as two steps of a
        // sequence. A round lasts 4 x 4 + 2 + 8 + 2 = 28 s.
        beam->runAction(forever({out(), back(), out(), back(), FadeOut::create(2), DelayTime::create(8), FadeIn::create(2)}));
        node->addChild(beam);
    }
}

void ZUVOsetRoleAnimation(Node* parent, float y, int z, int direction, int max)
{
    // About one call in four adds walkers; the other calls leave the parent as it is.
    if (randomInt(1, 4) != 1 || !parent)
        return;
    static const char* kinds[] = {"1_1", "1_2", "2_1", "2_2", "3_1", "3_2"};
    // A max below 1 is raised to 1, so a successful draw brings at least one walker.
    int n = randomInt(1, std::max(1, max));
    for (int i = 1; i <= n; ++i) {
        auto walker = ZUVOGetRoleAnimation(kinds[randomInt(0, 5)], direction, i);
        float width = walker->getContentSize().width;
        if (direction == 1) {
            // Each walker starts one more of its own widths outside the 640 wide area, which
            // strings the group out in a line. The sprite returned is already walking, so it must
            // be placed and added right away.
            walker->setPosition(640 + width * static_cast<float>(i), y);
        } else {
            walker->setFlippedX(true);
            walker->setPosition(-width * static_cast<float>(i), y);
        }
        parent->addChild(walker, z);
    }
}

// Direction 2 walks to the right, any other value to the left. The caller places the walker and
// mirrors it if needed. Kind 1_2 and unknown kinds use the hongwalk_ pictures.
Ptr<Sprite> ZUVOGetRoleAnimation(const std::string& kind, int direction, int i)
{
    std::string prefix = kind == "1_1"   ? "nvhongwalk_"
                         : kind == "2_1" ? "lvwalk_"
                         : kind == "2_2" ? "nv_walik_"
                         : kind == "3_1" ? "nanyuwalk_"
                         : kind == "3_2" ? "nvyuwalk_"
                                         : "hongwalk_";
    auto walker = Sprite::create(prefix + "000.png");
    walker->runAction(RepeatForever::create(animate(ZUVOCreateAnimationByNumAndStr(7, prefix + "%03d.png", 0.1f, 0))));
    float width = std::max(1.f, walker->getContentSize().width);
    // The way grows with the place in the line and so makes up for the starting offset. With width
    // 80 and i = 2, a walker from 640 + 160 = 800 covers 700 + 160 = 860 and ends at -60, as does
    // every other one walking left.
    float distance = 700 + width * static_cast<float>(i);
    if (direction != 2)
        distance = -distance;
    // Distance divided by width gives a speed of one body width per second, so 860 at width 80
    // takes 10.75 s. The minimum width of 1 above keeps this from dividing by zero.
    walker->runAction(Sequence::create({MoveBy::create(std::fabs(distance) / width, {distance, 0}), RemoveSelf::create()}));
    return walker;
}

void ZUVOTastGuideControlFinger(Node* node)
{
    // The tag marks a finger already present, so repeated calls don't stack several hands on one
    // node.
    if (!node || node->getChildByTag(kTaskFingerTag))
        return;
    auto hand = Sprite::create("effect_hand_01.png");
    Size size = node->getContentSize();
    hand->setPosition(size.width / 2 + 30, size.height / 2 - 30);
    hand->runAction(RepeatForever::create(animate(ZUVOCreateAnimationByNumAndStr(2, "effect_hand_%02d.png", 1.f / 6))));
    node->addChild(hand, 666, kTaskFingerTag);
}

void ZUVOSettastSuccessAnimation()
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    auto panel = LayerColor::create({0, 0, 0, 110}, 640, 1136);
    root->addChild(panel, 1000);
    auto picture = Sprite::create("effect_wancheng_renwu_01.png");
    picture->setPosition(-10, 568);
    panel->addChild(picture);
    std::weak_ptr<Node> weakPanel = panel;
    // The picture slides from x = -10 to 320, the middle of the 640 wide panel, before its frames
    // play. After half a second the callback removes the panel and the picture with it.
    picture->runAction(Sequence::create(
        {MoveBy::create(0.3f, {330, 0}), animate(ZUVOCreateAnimationByNumAndStr(12, "effect_wancheng_renwu_%02d.png")),
         DelayTime::create(0.5f), CallFunc::create([weakPanel] {
             if (auto p = weakPanel.lock())
                 p->removeFromParent();
         })}));
}

// Returns the node unattached, so the caller must add it to a scene. The picture's position is
// relative to the clipping node, and the optional action moves only the picture while the stencil
// stays still.
Ptr<Node> ZUVOGetClippingNode(const std::string& stencil, const std::string& picture, Vec2 position,
                              Vec2 picturePosition, const Ptr<Action>& action)
{
    auto shape = Sprite::create(stencil);
    auto clip = ClippingNode::create(shape);
    clip->setAlphaThreshold(0);
    // The clipping node takes the stencil's size, so callers can lay it out like an ordinary
    // picture.
    clip->setContentSize(shape->getContentSize());
    clip->setPosition(position);
    auto content = Sprite::create(picture);
    content->setPosition(picturePosition);
    if (action)
        content->runAction(action);
    clip->addChild(content, 2, int64_t{2});
    return clip;
}
