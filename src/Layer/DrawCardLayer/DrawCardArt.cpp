/*
 * Builds the sprites, looping actions and rarity lookups that a draw reveal is put together from.
 * The functions are free and keep no state: the caller hands in the nodes, the background list or
 * the clock handle and holds on to what comes back. General records are read through small helpers
 * that turn their fields into numbers and file names, and gridCard and bannerRarity choose their
 * art from a rarity. A clock begun with everySecond runs until its handle is given to stopClock,
 * and a node from banner is dressed later by bannerRarity.
 */
#include "Layer/DrawCardLayer/DrawCardArt.h"

#include <algorithm>

#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "ui/Button.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOIcons.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Sprite.h"

using nlohmann::json;
using namespace engine;

namespace tavern::art {

Size win() { return Director::instance().winSize(); }

Ptr<Sprite> sprite(const std::string& file, Vec2 at)
{
    auto s = Sprite::create(file);
    s->setPosition(at);
    return s;
}

// A full circle takes twice `seconds`: the ring in gridCard, given 2, comes round in four.
Ptr<Action> turning(float seconds) { return RepeatForever::create(RotateBy::create(seconds, 180)); }

Ptr<Action> frames(const std::string& format, float delay)
{
    return RepeatForever::create(Animate::create(ZUVOCreateAnimationByNumAndStr(6, format, delay)));
}

void pulse(const Ptr<Node>& ring)
{
    ring->setScale(0.3f);
    // The callback holds the ring weakly because the ring owns this action; a strong pointer would
    // make the two keep each other alive.
    ring->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.2f, 0.7f), Spawn::create({ScaleTo::create(0.8f, 1), FadeOut::create(0.8f)}),
         CallFunc::create([weak = WeakPtr<Node>(ring)] {
             if (auto r = weak.lock()) {
                 // Each round ends at scale 1 and opacity 0, and ScaleTo does not bring the
                 // opacity back, so without this reset the second round would be invisible.
                 r->setScale(0.3f);
                 r->setOpacity(255);
             }
         })})));
}

void visible(const Ptr<Node>& node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void sparkles(const Ptr<Node>& titlePanel, std::vector<Ptr<Node>>& background)
{
    for (Vec2 at : {Vec2{215, 126}, Vec2{211, 110}, Vec2{411, 105}}) {
        auto sparkle = sprite("effect_recruit_aperture_advanced_star_white_01.png", at);
        // Six frames at 0.1 s make a loop of 0.6 s.
        sparkle->runAction(frames("effect_recruit_aperture_advanced_star_white_0%d.png", 0.1f));
        if (titlePanel)
            titlePanel->addChild(sparkle, 2);
        // Listed even when there is no title panel, so the caller's list gains three nodes either
        // way.
        background.push_back(sparkle);
    }
}

int everySecond(std::function<void()> tick)
{
    // The returned handle is the one way to end this clock through stopClock, so the caller has to
    // keep it.
    return Director::instance().scheduler().scheduleGlobal([tick = std::move(tick)](float) { tick(); }, 1, false);
}

void stopClock(int& clock)
{
    // A handle of 0 means no clock is running. Clearing it through the reference makes a second
    // stop do nothing.
    if (clock)
        Director::instance().scheduler().unscheduleGlobal(clock);
    clock = 0;
}

int64_t rareOf(const json& general) { return ZUVORecordWhole(general, "rare", Whole::Truncate); }

std::string picPart(const json& general)
{
    const std::string pic = ZUVORecordText(general, "picindex");
    // Index "12345" gives "234"'s neighbour "345", the three characters from offset 2; a text
    // shorter than five is returned whole, which also keeps substr from throwing on one shorter
    // than two.
    return pic.size() >= 5 ? pic.substr(2, 3) : pic;
}

int64_t picIndex(const json& general) { return ZUVORecordWhole(general, "picindex", Whole::Truncate); }

std::string jobIcon(const json& general)
{
    // Any value other than 1 or 2 falls to the third icon.
    switch (ZUVORecordWhole(general, "mainp", Whole::Truncate)) {
    case 1: return "icon_zhiye_jian.png";
    case 2: return "icon_zhiye_gong.png";
    default: return "icon_zhiye_fa.png";
    }
}

std::string fullPicture(const json& general) { return ZUVOGetPicStrByIndexOrId(picIndex(general)).value_or("role_wujiang001.png"); }

float nameLift(int64_t rare) { return rare == 3 ? 30.f : rare == 4 ? 10.f : 0.f; }

Ptr<Node> gridCard(const json& general, const std::string& head, Vec2 shift)
{
    struct Art {
        const char *glow, *ring, *frame;
    };
    static const Art arts[] = {{"effect_rating_bule_light.png", "effect_rating_bule.png", "icon_head_hero_01.png"},
                               {"effect_rating_green_light.png", "effect_rating_green_light.png", "icon_head_hero_02.png"},
                               {"effect_rating_bule_light.png", "effect_rating_bule.png", "icon_head_hero_03.png"},
                               {"effect_rating_purple_light.png", "effect_rating_purple.png", "icon_head_hero_04.png"},
                               {"effect_rating_golden_02.png", "effect_rating_golden_01.png", "icon_head_hero_05.png"}};
    // The clamp keeps the index inside the five rows of art: a rarity of 7 takes the golden row,
    // -1 the first.
    const int64_t rare = std::clamp<int64_t>(rareOf(general), 0, 4);
    const Art& a = arts[rare];
    // The shift moves ring, head and frame together and leaves the glow in place; below rarity 4
    // it is ignored.
    const Vec2 offset = rare == 4 ? shift : Vec2{0, 0};
    auto card = Sprite::create(a.glow);
    // Children are placed from the lower left corner of the glow, their parent, so half its size
    // is its middle.
    const Vec2 mid{card->getContentSize().width / 2, card->getContentSize().height / 2};
    auto ring = sprite(a.ring, mid + offset);
    ring->runAction(turning(2));
    card->addChild(ring);
    // Added after the ring and before the frame: at equal depth the later child draws on top.
    card->addChild(sprite(head, mid + offset));
    card->addChild(sprite(a.frame, mid + offset));
    return card;
}

void guideOnEnter(Node* back)
{
    auto& guide = ZUVOService<GuideService>();
    if (!guide.checkIsOpenMainGuide(3))
        return;
    guide.setTouchTarget(back);
    guide.moveNextStep();
    guide.setGuieLayerVisible(false);
}

void titleButtons(const Ptr<Node>& layout)
{
    const std::pair<int, const char*> texts[] = {{Btn_Agane_Tag, "ID8075"}, {Btn_Black_Tag, "ID1001"}, {Goto_Generals_Tag, "ID8076"}};
    // A tag that does not lead to a ui::Button is passed over, so a layout may lack one of the
    // three.
    for (const auto& [tag, id] : texts)
        if (auto button = std::dynamic_pointer_cast<ui::Button>(zuvo_ui::child(layout, tag))) {
            button->setTitleText(ZUVOGetLanguage(id));
            button->setTitleFontSize(26);
        }
}

Ptr<Node> banner(Vec2 band, Vec2 text)
{
    auto node = Node::create();
    // Starts with the pictures of rarity 1; the tags 1 and 2 are what bannerRarity looks the two
    // sprites up by.
    node->addChild(sprite("text_color_1.png", band), 0, int64_t{1});
    node->addChild(sprite("text_1.png", text), 1, int64_t{2});
    return node;
}

void bannerRarity(const Ptr<Node>& node, int64_t rare)
{
    if (!node)
        return;
    // Rarity 3 loads "text_color_3.png" and "text_3.png". Nothing is clamped here, so the number
    // must be one that has both pictures.
    const std::string r = std::to_string(rare);
    if (auto band = std::dynamic_pointer_cast<Sprite>(node->getChildByTag(1)))
        band->setTexture("text_color_" + r + ".png");
    if (auto text = std::dynamic_pointer_cast<Sprite>(node->getChildByTag(2)))
        text->setTexture("text_" + r + ".png");
}

} // namespace tavern::art
