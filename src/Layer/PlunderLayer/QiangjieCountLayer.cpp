/*
 * Builds the robbery result screen, books the outcome and reports the player's choice. create
 * stores the parameters and runs init, which hides the loot and cup widgets, fills them through
 * applyOutcome and then starts an entrance animation that ends in itemEntrance. The player's state
 * is written while the screen is being built, so it does not depend on the animation or on a
 * button being pressed. The three buttons share answered_, so one answer is passed on and the
 * playback underneath is then removed together with this layer.
 */
#include "Layer/PlunderLayer/QiangjieCountLayer.h"

#include <cstdlib>

#include "Layer/Shared/CampRecord.h"
#include "Layer/PlunderLayer/JunxianShowLayer.h"
#include "Layer/PlunderLayer/JunxianUpLayer.h"
#include "Layer/PlunderLayer/MilitaryRank.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/Audio.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

// The loot picture is scaled to this width whatever its own size: one 120 wide gets scale 0.5.
constexpr float kLootWidth = 60;

std::string itemKey(const nlohmann::json& id) { return id.is_null() ? "0" : serverText(id); }

// Rises 50 into place while fading in, after the delay.
void dropIn(const Ptr<ui::Widget>& w, float delay)
{
    // The move of zero duration drops the widget by 50 and the next one raises it by 50, so it
    // ends where the layout put it. It must have opacity 0 beforehand, as init arranges, or it
    // would be seen jumping down.
    w->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::MoveBy::create(0, {0, -50}),
         engine::Spawn::create({engine::MoveBy::create(0.2f, {0, 50}), engine::FadeIn::create(0.2f)})}));
}

} // namespace

Ptr<QiangjieCountLayer> QiangjieCountLayer::create(bool win, const camp::RobOutcome& outcome, int64_t uid,
                                                   int64_t itemid, EndCallback callBack, bool credit)
{
    // The shared pointer has to exist before init runs, because init takes weak references to the
    // layer. The fields are set first for the same reason of order: applyOutcome, called from
    // init, already reads credit_.
    auto layer = std::make_shared<QiangjieCountLayer>();
    layer->setName("QiangjieCountLayer");
    layer->_id = uid;
    layer->_itemid = itemid;
    layer->callBackFunc = std::move(callBack);
    layer->credit_ = credit;
    layer->init(win, outcome);
    return layer;
}

void QiangjieCountLayer::init(bool win, const camp::RobOutcome& outcome)
{
    layout_ = std::dynamic_pointer_cast<ui::Widget>(ui::loadLayout("QiangjieCountUI.json"));
    addChild(layout_);
    auto info = ui::requireByName<ui::Widget>(layout_, "PanelInfo");
    for (const char* name : {"LabelNum1", "ImageIcon1", "LabelNum2", "ImageIcon2"}) {
        auto w = ui::requireByName<ui::Widget>(info, name);
        // With cascading on, children such as the flag on the cup picture fade together with their
        // parent.
        w->setCascadeOpacityEnabled(true);
        w->setOpacity(0);
    }
    ui::requireByName<ui::ImageView>(layout_, "ImageTitle")
        ->loadTexture(win ? "text_lveduochenggong.png" : "text_lveduoshibai.png");
    applyOutcome(outcome);
    if (win)
        winEntrance();
    else
        itemEntrance();
    wireButton("ButtonClose", 1, false);
    wireButton("ButtonShoubin", 1, false);
    wireButton("ButtonContinue", 2, true);
}

void QiangjieCountLayer::applyOutcome(const camp::RobOutcome& outcome)
{
    auto info = ui::requireByName<ui::Widget>(layout_, "PanelInfo");
    const std::string lootPicture = camp::resultPicture(outcome.lootItem);
    auto loot = ui::requireByName<ui::ImageView>(info, "ImageIcon1");
    loot->loadTexture(lootPicture);
    // A picture without a width keeps its scale, which avoids a division by zero.
    if (const float w = loot->getContentSize().width; w > 0)
        loot->setScale(kLootWidth / w);
    loot->setTouchEnabled(true);
    const std::string lootKey = itemKey(outcome.lootItem);
    loot->addTouchEventListener(
        [lootKey, lootPicture](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, lootKey, lootPicture); });

    // The total is worked out from the stored cups before they are overwritten; before is needed
    // again below for the rank comparison. With 120 cups and a change of -5 the total is 115.
    // Without credit the total is shown but not stored.
    const int64_t before = camp::number("cupnums");
    const int64_t total = before + outcome.cupChange;
    if (credit_)
        camp::setNumber("cupnums", total);
    const auto icon = ZUVOGetRankIconAndNumByCupNum(static_cast<double>(total));
    auto cup = ui::requireByName<ui::ImageView>(info, "ImageIcon2");
    if (!icon.cup.empty())
        cup->loadTexture(icon.cup);
    auto flag = ui::requireByName<ui::ImageView>(cup, "ImageFlag");
    flag->setVisible(icon.flag.has_value());
    if (icon.flag)
        flag->loadTexture(*icon.flag);
    cup->setTouchEnabled(true);
    const std::string cupKey = itemKey(outcome.cupItem);
    cup->addTouchEventListener([cupKey](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, cupKey); });

    ui::requireByName<ui::Text>(info, "LabelNum1")->setString("+" + ZUVOGetStringByNumber(static_cast<double>(outcome.lootNum)));
    // The sign is written by hand and the amount taken as an absolute value, so a loss does not
    // get two minus signs: a total of 115 after losing 5 reads "115(-5)".
    ui::requireByName<ui::Text>(info, "LabelNum2")
        ->setString(ZUVOGetStringByNumber(static_cast<double>(total)) + "(" + (outcome.cupChange >= 0 ? "+" : "-") +
                    ZUVOGetStringByNumber(static_cast<double>(std::llabs(outcome.cupChange))) + ")");
    if (!credit_)
        return;

    // Coins and food have their own counters; other kinds go to the bag as a table of one entry,
    // with the item id as the server wrote it. Loot of 0 adds no bag entry.
    if (outcome.lootKind == camp::kCoins)
        ZUVOItemDeduct(ZUVOItemId::Coin, outcome.lootNum);
    else if (outcome.lootKind == camp::kFood)
        camp::setNumber("foodcnt", camp::number("foodcnt") + outcome.lootNum);
    else if (outcome.lootNum != 0)
        ZUVOItemDeductTable(nlohmann::json::array({{{"itemid", outcome.lootItem}, {"count", outcome.lootNum}}}));
    // Sent after the cups and the loot are stored, so listeners that read the player's state find
    // the new values.
    ZUVODispatchEvent("refreshTuntianData");

    // Just a rise in rank opens the promotion; an equal or lower rank after the robbery does
    // nothing.
    if (camp::rankOf(static_cast<double>(total)) > camp::rankOf(static_cast<double>(before))) {
        promoted_ = true;
        addChild(JunxianUpLayer::create(static_cast<double>(total)), 10);
    }
}

// The title starts hidden, three times its size and 100 too high. It moves back unseen, appears at
// 0.5 seconds and shrinks until 0.65, the moment the callback below shakes the panel as if hit.
// Changing one of these times means changing the other.
void QiangjieCountLayer::winEntrance()
{
    auto titleBg = ui::requireByName<ui::Widget>(layout_, "ImageTitleBg");
    auto title = ui::requireByName<ui::Widget>(layout_, "ImageTitle");
    auto panel = ui::requireByName<ui::Widget>(layout_, "Panel");
    titleBg->setScaleX(0);
    title->setVisible(false);
    title->setScale(3);
    title->setPositionY(title->getPositionY() + 100);
    title->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.15f, {0, -100}), engine::DelayTime::create(0.35f), engine::Show::create(),
         engine::ScaleTo::create(0.15f, 0.95f)}));
    auto weak = weakSelf<QiangjieCountLayer>();
    // The layer runs this action itself, so a strong reference in the callback would tie the two
    // together in a cycle.
    runAction(engine::Sequence::create({engine::DelayTime::create(0.65f), engine::CallFunc::create([weak, panel, titleBg, title] {
                                            auto self = weak.lock();
                                            if (!self)
                                                return;
                                            std::vector<Ptr<engine::FiniteTimeAction>> shake;
                                            // The last angle is 0, which leaves the panel straight
                                            // after the shake.
                                            for (float angle : {3.f, -2.f, 2.f, -1.f, 0.f})
                                                shake.push_back(engine::RotateTo::create(0.03f, angle));
                                            panel->runAction(engine::Sequence::create(shake));
                                            titleBg->runAction(engine::ScaleTo::create(0.1f, 0.7f));
                                            self->itemEntrance();
                                            title->runAction(engine::ScaleTo::create(0.05f, 1));
                                        })}));
}

// The loot comes in 0.4 seconds after this call and the cups 0.2 later. After a loss init calls it
// at once; after a win it waits for the title to land.
void QiangjieCountLayer::itemEntrance()
{
    auto info = ui::requireByName<ui::Widget>(layout_, "PanelInfo");
    dropIn(ui::requireByName<ui::Widget>(info, "LabelNum1"), 0.4f);
    dropIn(ui::requireByName<ui::Widget>(info, "ImageIcon1"), 0.4f);
    dropIn(ui::requireByName<ui::Widget>(info, "LabelNum2"), 0.6f);
    dropIn(ui::requireByName<ui::Widget>(info, "ImageIcon2"), 0.6f);
}

void QiangjieCountLayer::wireButton(const char* name, int choice, bool feedback)
{
    auto weak = weakSelf<QiangjieCountLayer>();
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(layout_, name), [weak, choice] {
        auto self = weak.lock();
        if (!self || self->answered_)
            return;
        self->answered_ = true;
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        // The callback may change the scene, so the parent is fetched before it and held by a
        // strong pointer. Removing the parent also takes this layer away, while self keeps it
        // alive until the handler ends.
        Ptr<engine::Node> playback = self->parent() ? self->parent()->shared_from_this() : nullptr;
        if (self->callBackFunc)
            self->callBackFunc(choice);
        if (playback)
            playback->removeFromParent();
    }, {.feedback = feedback});
}

// Cuts off sound effects still playing when the result appears.
void QiangjieCountLayer::onEnter()
{
    engine::Layer::onEnter();
    engine::Audio::instance().stopAllEffects();
}
