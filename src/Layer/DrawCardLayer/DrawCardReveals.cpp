/*
 * Plays the reveals of a finished draw: a single general, piece of equipment or item, or a whole
 * hand of cards. Single reveals rebuild nodeAni, run one timed sequence and schedule the buttons
 * through showButtonsLater. The hand starts in runTenIcon and loops through oneCardAnimation,
 * which deals a card and is called again when it lands. A general of rarity 3 or more interrupts
 * the loop: tenAnimation covers the screen until a tap, and tapReveal resumes through runTenIcon.
 * index, isShow, dealt_ and catcher_ carry the loop's state, and delayed callbacks hold the layer
 * weakly.
 */
#include "Layer/DrawCardLayer/DrawCardAction.h"

#include "Layer/DrawCardLayer/DrawCardArt.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/DrawCardLayer/DrawCardLayer.h"
#include "Layer/DrawCardLayer/DrawState.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Layout.h"

using nlohmann::json;
using namespace engine;
using namespace zuvo_ui;
using namespace tavern::art;

namespace {

// The general of a "9" entry, or null.
const json* generalOf(const json& entry)
{
    // The record must be the first element of a non-empty array, so a "9" entry with an empty or
    // bare value also gives null. The pointer refers into entry and must not outlive it.
    if (ZUVORecordText(entry, "type") != "9")
        return nullptr;
    const json& value = ZUVORecordField(entry, "value");
    return value.is_array() && !value.empty() && value[0].is_object() ? &value[0] : nullptr;
}

// This table and the next are indexed by quality - 1 and need five elements, since itemCell clamps
// quality to 1..5.
const std::array<Color3B, 5> kQualityColours = {
    Color3B{255, 255, 255}, Color3B{11, 214, 21}, Color3B{16, 134, 181}, Color3B{147, 92, 222}, Color3B{239, 179, 50}};
const char* kFragmentFrames[] = {"table_wuhun_lv.png", "table_wuhun_lv.png", "table_wuhun_lan.png", "table_wuhun_zi.png",
                                 "table_wuhun_cheng.png"};

} // namespace

// ---------------------------------------------------------------- single reveals

void DrawCardAction::makeBanner(const json& general)
{
    // Overwrites banner_ and badge_ without detaching earlier nodes, so a caller that may still
    // have a pair attached must remove it first, as tenAnimation does.
    const float H = win().height;
    banner_ = tavern::art::banner({128, 3 * H / 5 + 20}, {128, 3 * H / 5 + 40});
    layout_->addChild(banner_, 5);
    badge_ = sprite("table_liangcao.png", {108, 3 * H / 5 - 370});
    auto job = Sprite::create(jobIcon(general));
    job->setScale(0.75f);
    const Size b = badge_->getContentSize();
    job->setPosition(b.width / 2, b.height / 2);
    badge_->addChild(job);
    layout_->addChild(badge_, 5);
}

void DrawCardAction::applyRarity(const json& general)
{
    // A rarity outside 1..4 leaves title, name position, banner and background as they are, and
    // keeps the image name built below within 1 to 4.
    const int64_t rare = rareOf(general);
    if (rare < 1 || rare > 4)
        return;
    loadImage(titleImage_, "icon_chouka_title" + std::to_string(rare) + ".png");
    // The lift is added to the stored base position, not to the current one, so repeated calls do
    // not push the name further up.
    if (nameImage_)
        nameImage_->setPosition(nameBase_.x, nameBase_.y + nameLift(rare));
    bannerRarity(banner_, rare);
    if (rare == 4) {
        setBGanimationVisibletrue();
        if (auto a = std::dynamic_pointer_cast<Sprite>(aperture_))
            a->setTexture("effect_recruit_new_01.png");
    }
}

void DrawCardAction::oneAnimation()
{
    if (nodeAni)
        nodeAni->removeFromParent();
    nodeAni = Node::create();
    layout_->addChild(nodeAni, 4);
    // An empty or malformed list gives an empty record, so the lookups below still work on an
    // object.
    const json general = zhaomuTabel.is_array() && !zhaomuTabel.empty() ? zhaomuTabel[0] : json::object();
    loadImage(nameImage_, "text_wujiang" + picPart(general) + ".png");
    if (auto a = std::dynamic_pointer_cast<Sprite>(aperture_))
        a->setTexture("effect_recruit_aperture_common_01.png");
    visible(aperture_, true);
    makeBanner(general);
    applyRarity(general);
    auto picture = Sprite::create(fullPicture(general));
    picture->setPosition(win().width / 2, win().height / 2);
    picture->setScale(0);
    nodeAni->addChild(picture);
    auto weak = weakSelf<DrawCardAction>();
    // The picture overshoots to 1.2 and settles at 1 after 0.6 s, then rests for 0.8 s. The title
    // panel therefore shows at 1.4 s, half a second before the buttons at 1.9 s.
    picture->runAction(Sequence::create({ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.1f, 1), DelayTime::create(0.8f),
                                         CallFunc::create([weak] {
                                             if (auto self = weak.lock())
                                                 visible(self->titlePanel_, true);
                                         })}));
    showButtonsLater(1.9f);
}

void DrawCardAction::oneEquipAnimation(const json& record)
{
    if (nodeAni)
        nodeAni->removeFromParent();
    nodeAni = Node::create();
    layout_->addChild(nodeAni, 4);
    auto holder = Node::create();
    holder->setPosition(win().width / 2, 550);
    holder->setVisible(false);
    auto glow = Sprite::create("effect_lv10_box_guang.png");
    glow->runAction(turning(1));
    holder->addChild(glow);
    // oneItemAnimation passes null and adds its own cell afterwards, so the equipment icon is made
    // only from a real record.
    if (record.is_object()) {
        auto icon = EquipmentSprite::create(0, 1, ZUVORecordWhole<int>(record, "etype", Whole::Truncate), record);
        if (icon)
            holder->addChild(icon, 1);
    }
    nodeAni->addChild(holder);
    auto flash = Sprite::create("effect_fuwen_01.png");
    flash->setPosition(holder->getPosition());
    nodeAni->addChild(flash, 2);
    WeakPtr<Node> weakHolder = holder;
    // The holder stays hidden during the first part of the flash, then appears beneath it and
    // rises by 100 while the second part plays. The weak pointer lets the callback skip a holder
    // that has already been destroyed.
    flash->runAction(Sequence::create(
        {Animate::create(ZUVOCreateAnimationByNumAndStr(7, "effect_fuwen_%02d.png", 0.05f, 1)), CallFunc::create([weakHolder] {
             if (auto h = weakHolder.lock()) {
                 h->setVisible(true);
                 h->runAction(MoveBy::create(0.6f, {0, 100}));
             }
         }),
         Animate::create(ZUVOCreateAnimationByNumAndStr(21, "effect_fuwen_%02d.png", 0.05f, 8)), Hide::create()}));
    showButtonsLater(1.55f);
}

void DrawCardAction::oneItemAnimation(const json& entry)
{
    oneEquipAnimation(nullptr);
    // The first child is the holder because oneEquipAnimation adds it before the flash and at a
    // lower z-order. Changing that order would hang the cell on the flash, which hides itself at
    // the end.
    if (auto holder = nodeAni->children().empty() ? nullptr : nodeAni->children().front())
        holder->addChild(itemCell(entry), 1);
}

Ptr<Node> DrawCardAction::itemCell(const json& entry)
{
    // For an item the type is itself the item id and value is the count. A type that cannot be
    // read as a number becomes id 0.
    const int64_t id = tryServerWhole(ZUVORecordField(entry, "type"), Whole::Truncate).value_or(0);
    // Both ends are excluded, so fragments are ids 90001 to 99999.
    const bool fragment = id > 90000 && id < 100000;
    auto templ = widget(fragment ? "ImageCellJinhun" : "ImageCell");
    // The template is cloned because each cell gets its own texts, frame and parent. Without a
    // template an empty widget stands in.
    Ptr<ui::Widget> cell = templ ? templ->clone() : ui::Widget::create();
    cell->setVisible(true);
    cell->setPosition(0, 0);
    const auto* row = configures::designRow("cfg_item", id);
    // The clamp keeps the table index in range whatever the design row holds, and a missing row
    // counts as quality 1. Quality 3 uses colour index 2 and, for a plain item, the frame
    // table_equip_04.png.
    const int64_t quality = row ? std::clamp<int64_t>(static_cast<int64_t>(row->number("quality").value_or(1)), 1, 5) : 1;
    setText(named(cell, "LabelNum"), ZUVORecordText(entry, "value"));
    auto name = named(cell, "LabelName");
    setText(name, row ? row->text("name").value_or("") : "");
    const Color3B colour = kQualityColours[static_cast<size_t>(quality - 1)];
    setTextColour(name, colour.r, colour.g, colour.b);
    auto picture = named(cell, "ImageReward");
    // A fragment's row has no picture of its own (picindex 0): it shows its general.
    if (row)
        loadImage(picture, ZUVOGetItemPicture(id));
    if (fragment) {
        loadImage(cell, kFragmentFrames[quality - 1]);
        loadImage(named(cell, "ImageBg"), kFragmentFrames[quality - 1]);
    } else {
        loadImage(cell, "table_equip_0" + std::to_string(quality + 1) + ".png");
        // Scales the picture to a height of 60, so one that is 120 high gets 0.5. The height test
        // prevents a division by zero.
        if (picture && picture->getContentSize().height > 0)
            picture->setScale(60 / picture->getContentSize().height);
    }
    return cell;
}

// ---------------------------------------------------------------- ten-draw

void DrawCardAction::runTenIcon()
{
    if (!nodeAni) {
        nodeAni = Node::create();
        layout_->addChild(nodeAni, 4);
    }
    auto weak = weakSelf<DrawCardAction>();
    // spriteBegane doubles as the mark that the intro has been started. When tapReveal comes back
    // here, dealing goes on at once instead of playing the intro again.
    if (spriteBegane)
        return oneCardAnimation();
    const Size s = win();
    spriteBegane = sprite("effect_recruit_01.png", {s.width / 2, s.height / 2});
    nodeAni->addChild(spriteBegane);
    spriteBegane->runAction(Sequence::create(
        {Spawn::create({ScaleTo::create(0.5f, 0.2f), RotateBy::create(0.5f, 180), FadeOut::create(0.5f)}),
         CallFunc::create([weak] {
             auto self = weak.lock();
             if (!self)
                 return;
             // The resting place is read before the ground is raised by 250, so the drop ends
             // exactly where the ground stood.
             const Vec2 place = self->ground_->getPosition();
             self->ground_->setVisible(true);
             self->ground_->setScale(0.3f);
             self->ground_->setPosition(place.x, place.y + 250);
             self->ground_->runAction(Spawn::create({MoveTo::create(0.5f, place), ScaleTo::create(0.5f, 1)}));
         }),
         DelayTime::create(1), CallFunc::create([weak] {
             // The one-second wait covers the half-second drop and leaves another half second
             // before the first card.
             if (auto self = weak.lock())
                 self->oneCardAnimation();
         })}));
}

void DrawCardAction::oneCardAnimation()
{
    const json& list = entries();
    // index counts the cards dealt so far, so index - 1 is the card that has just landed. isShow
    // prevents a second reveal of it: if card 3 is rare, its reveal sets the flag, the call after
    // the tap skips this block, and dealing card 4 clears it. The test stands before the end check
    // so that a rare last card is revealed too.
    if (index > 0 && !isShow && static_cast<size_t>(index) <= list.size()) {
        const json* general = generalOf(list[static_cast<size_t>(index - 1)]);
        if (general && rareOf(*general) >= 3) {
            isShow = true;
            for (const auto& card : dealt_)
                card->setVisible(false);
            return tenAnimation(*general);
        }
    }
    if (static_cast<size_t>(index) >= list.size()) {
        setButtonPanel(true);
        visible(titlePanel_, false);
        // tapReveal only hides the banner and badge, so they are detached here, once all cards are
        // dealt.
        for (auto* n : {&banner_, &badge_})
            if (*n) {
                (*n)->removeFromParent();
                *n = nullptr;
            }
        return;
    }
    ++index;
    isShow = false;
    auto card = createImageCell(list[static_cast<size_t>(index - 1)]);
    const float H = win().height;
    card->setPosition(win().width / 2, H / 2 - 200);
    nodeAni->addChild(card, 1);
    dealt_.push_back(card);
    // Cards fill rows of five from the top left. Card 1 lands at x = 60, y = H / 2 + 140; card 7
    // gets c = 2 and r = 2, so x = 190 and y = H / 2.
    const int c = (index - 1) % 5 + 1, r = (index + 4) / 5;
    const float x = 60 + 130.f * static_cast<float>(c - 1), y = H / 2 + static_cast<float>(2 - r) * 140;
    auto weak = weakSelf<DrawCardAction>();
    // The travel time follows the target's distance from the origin: x = 190, y = 480 gives about
    // 0.26 s. The callback on landing is what drives the loop to the next card.
    card->runAction(Sequence::create({MoveTo::create(std::sqrt(x * x + y * y) / 2000, {x, y}), CallFunc::create([weak] {
                                          if (auto self = weak.lock())
                                              self->oneCardAnimation();
                                      })}));
}

void DrawCardAction::tenAnimation(const json& general)
{
    // A pair left by an earlier reveal may be hidden but still attached, so it is removed before
    // makeBanner replaces the pointers.
    if (banner_)
        banner_->removeFromParent();
    if (badge_)
        badge_->removeFromParent();
    makeBanner(general);
    if (nameImage_)
        nameImage_->setPosition(nameBase_.x, nameBase_.y + 10);
    setBGanimationVisibletrue();
    if (auto a = std::dynamic_pointer_cast<Sprite>(aperture_))
        a->setTexture("effect_recruit_new_01.png");
    visible(titlePanel_, true);
    // Title 4 and the name lift of 10 apply to every general shown here, rarity 3 included, while
    // bannerRarity still gets the real rarity.
    loadImage(titleImage_, "icon_chouka_title4.png");
    loadImage(nameImage_, "text_wujiang" + picPart(general) + ".png");
    bannerRarity(banner_, rareOf(general));

    auto catcher = ui::Layout::create();
    // The catcher fills the window at z-order 7, above the banner and badge at 5, so a tap
    // anywhere continues. The picture is its child and disappears with it.
    catcher->setContentSize(win());
    catcher->setTouchEnabled(true);
    catcher->setName("catcher");
    auto picture = Sprite::create(fullPicture(general));
    picture->setPosition(win().width / 2, win().height / 2);
    picture->setScale(1.5f);
    picture->setOpacity(10);
    picture->runAction(Spawn::create({FadeIn::create(0.05f), Sequence::create({ScaleTo::create(0.25f, 0.5f), ScaleTo::create(0.1f, 1)})}));
    catcher->addChild(picture);
    auto weak = weakSelf<DrawCardAction>();
    zuvo_ui::onRelease(catcher, [weak] {
        if (auto self = weak.lock())
            self->tapReveal();
    }, {.feedback = false});
    layout_->addChild(catcher, 7);
    catcher_ = catcher;
}

void DrawCardAction::tapReveal()
{
    // An action with tag 1 means a resume is already pending. Without this test a quick second tap
    // would schedule another one.
    if (!catcher_ || catcher_->getActionByTag(1))
        return;
    auto weak = weakSelf<DrawCardAction>();
    auto resume = Sequence::create({DelayTime::create(1.f / 24), CallFunc::create([weak] {
                                        auto self = weak.lock();
                                        if (!self || !self->catcher_)
                                            return;
                                        self->catcher_->removeFromParent();
                                        self->catcher_ = nullptr;
                                        visible(self->titlePanel_, false);
                                        visible(self->banner_, false);
                                        visible(self->badge_, false);
                                        self->setBGanimationVisibleFalse();
                                        visible(self->ground_, true);
                                        for (const auto& card : self->dealt_)
                                            card->setVisible(true);
                                        self->runTenIcon();
                                    })});
    resume->setTag(1);
    catcher_->runAction(resume);
}

Ptr<Node> DrawCardAction::createImageCell(const json& entry)
{
    // A "9" entry without a usable record falls through to itemCell. A general whose head picture
    // is not found gets role_head_001.png.
    if (const json* general = generalOf(entry))
        return gridCard(*general, ZUVOGetHeadPicStrByIndexOrId(picIndex(*general)).value_or("role_head_001.png"), {10, 10});
    if (ZUVORecordText(entry, "type") == "6") {
        const json& record = ZUVORecordField(entry, "value");
        return EquipmentSprite::create(0, 1, ZUVORecordWhole<int>(record, "etype", Whole::Truncate), record);
    }
    return itemCell(entry);
}
