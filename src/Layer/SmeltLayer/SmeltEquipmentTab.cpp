// The equipment tab of the forge: its slots, the automatic choice, the
// smelt and the pieces' flight into the furnace.
#include "engine/base/Guard.h"
#include "Layer/SmeltLayer/SmeltLayer.h"

#include <algorithm>

#include "Layer/Shared/EquipmentCell.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/SmeltLayer/SmeltRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEquipmentGrowth.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

// Matches the longest part of the animation in furnace(): a 0.3 s wait plus a 0.5 s spin. The
// flying pieces finish earlier, after 0.15 + 0.3 = 0.45 s. If one of those times grows, this has
// to grow with it, or the slots are refilled while the furnace still turns.
constexpr float kFurnaceTime = 0.8f;

} // namespace

// Rebuilds the slot pictures from chooseEquipments, which holds one entry a slot: a record, or
// null for an empty slot.
void SmeltLayer::drawSlots()
{
    sprites_.clear();
    auto equipment = tabPanel("ronglian_lay");
    for (int slot = 1; slot <= kSlots; ++slot) {
        const json& record = chooseEquipments[slot - 1];
        auto sprite = EquipmentSprite::create(0, 1, 0, record.is_object() ? record : json());
        // Stored before the holder is looked up, so sprites_ gets an entry even for a slot whose
        // widget is missing. slotSprite() relies on index slot - 1 matching the slot.
        sprites_.push_back(sprite);
        auto holder = child(equipment, Button1Tag + slot - 1);
        if (!holder)
            continue;
        // The old picture is found by its name and taken off first; without this each redraw would
        // stack another sprite on the holder.
        holder->removeChildByName("icon");
        sprite->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        sprite->setName("icon");
        holder->addChild(sprite, 1);
        if (!record.is_object()) {
            auto mark = ui::ImageView::create("icon_click.png");
            mark->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
            // The mark hangs on the sprite, not on the holder, so it goes away together with the
            // "icon" child at the next redraw.
            sprite->addChild(mark, 5);
        }
    }
}

// Replaces the whole choice and pads it to kSlots entries. A list of two records fills slots 1 and
// 2 and leaves the rest null; surplus entries are dropped, and a value that is no array empties
// every slot.
void SmeltLayer::refresh(const json& list)
{
    chooseEquipments = json::array();
    for (int i = 0; i < kSlots; ++i)
        chooseEquipments.push_back(list.is_array() && static_cast<size_t>(i) < list.size() && list[i].is_object()
                                       ? list[i]
                                       : json());
    if (isInit())
        drawSlots();
}

// Overwrites whatever the player had picked by hand with the list from ZUVOSmelt().
void SmeltLayer::zidongChoose()
{
    addLabel();
    if (!isInit())
        return;
    refresh(ZUVOSmelt());
}

// Acts only while special guide 1001 is open. If the guide layer is not on screen the guide is
// closed instead of advanced; otherwise the forge button becomes the touch target before the guide
// moves on.
void SmeltLayer::guideCheck()
{
    auto& guide = ZUVOService<GuideService>();
    if (!guide.isSpecialOpen(1001))
        return;
    if (!guide.isGuideLayerShown()) {
        guide.closeSpecial(1001);
        return;
    }
    if (auto forge = child(panel_, ButtonNTag))
        guide.setTouchTarget(forge.get());
    guide.moveNextStep();
}

// A tap on a filled slot empties it; a tap on an empty one opens the chooser with the slot number
// and the current picks. Slots count from 1, and taps are ignored while the furnace animation
// plays.
void SmeltLayer::tapSlot(int slot)
{
    if (slot < 1 || slot > kSlots || playing_)
        return;
    if (chooseEquipments[slot - 1].is_object()) {
        chooseEquipments[slot - 1] = nullptr;
        drawSlots();
        return;
    }
    ZUVOOpenPopup("showLayerWithTag", {.kind = 9, .id = EquipmentCellType::Smelt,
                                       .data = {{"selectIndex", slot}, {"haveEquipments", chooseEquipments}}});
}

// Shared by the three tabs: type 3 and type 2 hand over to their own send methods, and what
// follows is for equipment alone.
void SmeltLayer::smelt()
{
    ZUVOPlaySoundId(ZUVO_Sound::Smelting);
    ZUVOTastGuideData.isTastGuide = false;
    if (auto smeltButton = child(panel_, ButtonSmeltTag))
        smeltButton->removeChildByTag(kTaskFingerTag);
    if (type == 3) {
        sendGenerals();
        return;
    }
    if (type == 2) {
        sendRunes();
        return;
    }
    bool any = false, gold = false;
    for (const auto& piece : chooseEquipments)
        if (piece.is_object()) {
            any = true;
            // One piece of four stars or more is enough to ask for the whole batch. Stars of 3, 3
            // and 4 bring up the question; 3, 3 and 3 are sent at once.
            gold = gold || ZUVORecordWhole(piece, "star", Whole::Truncate) >= 4;
        }
    if (!any) {
        prompt(ZUVOGetLanguage("ID100393"));
        return;
    }
    if (!gold) {
        sendSmelt();
        return;
    }
    // The question may still be open when the screen goes, so its callback holds the screen weakly
    // and sends nothing once it is gone.
    auto weak = weakSelf<SmeltLayer>();
    if (auto root = ZUVORootLayer()) {
        AlertParams params;
        params.titleImage = "提示";
        params.describe = ZUVOGetLanguage("ID3234");
        params.rightButtonCallBack = [weak] {
            if (auto s = weak.lock())
                s->sendSmelt();
        };
        root->addAlterView(params, false);
    }
}

// Sends the filled slots in one request and, after the reply, books the result, plays the furnace
// and refills the slots.
void SmeltLayer::sendSmelt()
{
    json eids = json::array();
    std::string joined;
    for (const auto& piece : chooseEquipments)
        if (piece.is_object()) {
            // The ids are gathered in two forms: one comma-joined text for the request and the
            // untouched values for ZUVOBookSmelt. Pieces 12 and 15 travel as the single argument
            // "12,15".
            const std::string eid = ZUVORecordText(piece, "eid");
            joined += (joined.empty() ? "" : ",") + eid;
            eids.push_back(piece["eid"]);
        }
    if (joined.empty())
        return;
    auto weak = weakSelf<SmeltLayer>();
    // The pieces are gone on the server once it answers, so the reply is
    // booked even when the screen has been left meanwhile.
    ZUVOCall("delEquipnew", json::array({joined}).dump()).send([weak, eids](const ServerResponse& reply) {
        const SmeltResult result = ZUVOReadSmeltReply(reply[2]);
        ZUVOBookSmelt(eids, result);
        auto self = weak.lock();
        // The sprites are collected before the slots are emptied, since the test for a filled slot
        // reads chooseEquipments. Emptying keeps one null for each slot, as tapSlot() and
        // drawSlots() index into the array.
        std::vector<Ptr<engine::Node>> flying;
        if (self && self->isInit()) {
            for (int slot = 1; slot <= kSlots; ++slot)
                if (self->chooseEquipments[slot - 1].is_object() && self->slotSprite(slot))
                    flying.push_back(self->slotSprite(slot));
            self->chooseEquipments = json::array({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
        }
        // Runs after the animation, or at once if the screen is gone or no longer built. It
        // therefore copies the result, and it still shows the gains and sends both events without
        // a screen.
        auto finish = [weak, result] {
            if (auto main = ZUVOMainScreen())
                main->addOthePromptBox(ZUVOSmeltLines(result), 1.5f);
            ZUVODispatchEvent(ZUVOEvent::tipEquipment);
            ZUVODispatchEvent(ZUVOEvent::tipGeneral);
            if (auto s = weak.lock(); s && s->isInit()) {
                s->zidongChoose();
                s->addLabel();
            }
        };
        if (!self || !self->isInit()) {
            finish();
            return;
        }
        self->furnace(flying, {360 + ZUVOGetLayerOffsetX(), 555}, finish);
    });
}

// Plays the smelt and calls done at its end. The swallow layer and playing_ are set together here
// and undone together, either by the last callback or by unInit().
void SmeltLayer::furnace(std::vector<Ptr<engine::Node>> flying, engine::Vec2 target, std::function<void()> done)
{
    playing_ = true;
    if (auto main = ZUVOMainScreen())
        main->createSwallowLayer();
    for (auto& node : flying) {
        if (!node || !node->parent())
            continue;
        // The target is one point in world space, while MoveTo works in the parent's space. Each
        // piece sits in its own slot, so the point is converted for each of them.
        const engine::Vec2 local = node->parent()->convertToNodeSpace(target);
        node->runAction(engine::Sequence::create({engine::MoveTo::create(0.15f, local), engine::FadeOut::create(0.3f),
                                                  engine::RemoveSelf::create()}));
    }
    auto animationPanel = named(layout_, "Panel_Animate");
    // Each image moves out and back by the same offset, so it ends where it began and a later
    // smelt starts from the same place.
    const engine::Vec2 jumps[] = {{-100, -100}, {0, 100}, {100, -100}};
    for (int i = 0; i < 3; ++i)
        if (auto image = named(animationPanel, "animate" + std::to_string(i + 1)))
            image->runAction(engine::Sequence::create(
                {engine::MoveBy::create(0.15f, jumps[i]), engine::MoveBy::create(0.15f, {-jumps[i].x, -jumps[i].y})}));
    if (auto furnaceImage = named(animationPanel, "Image_ronglu")) {
        furnaceImage->setVisible(false);
        // 1440 degrees are four full turns, which leaves the image at its starting angle.
        furnaceImage->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.3f), engine::Show::create(), engine::RotateBy::create(0.5f, 1440)}));
    }
    auto weak = weakSelf<SmeltLayer>();
    runAction(engine::Sequence::create({engine::DelayTime::create(kFurnaceTime), engine::CallFunc::create([weak, done] {
                                            if (auto s = weak.lock()) {
                                                // The state is cleared before done runs, because
                                                // done refills the slots with new sprites.
                                                s->playing_ = false;
                                                s->sprites_.clear();
                                                if (auto main = ZUVOMainScreen())
                                                    main->removeSwallowLayer();
                                            }
                                            done();
                                        })}));
}
