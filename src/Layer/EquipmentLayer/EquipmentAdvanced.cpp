/*
 * Shows a piece beside its next stage and turns a press of the button into an "advanceEquip" call.
 * piece_ is the screen's own copy of the record; updateCenter draws everything from it and derives
 * next_, which advance later checks and sends. When the reply comes, advanced books the cost
 * locally, replaces piece_, redraws, and passes the new record on to the wearer and the icon the
 * screen was opened from. The screen stays open, so the same cycle can run again for the following
 * stage.
 */
#include "Layer/EquipmentLayer/EquipmentAdvanced.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEquipmentGrowth.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/LayoutReader.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

// Drops the fraction instead of rounding: 12.9 is shown as 12.
std::string whole(double v) { return std::to_string(wholeNumber(v, Whole::Truncate)); }

void colourBy(const Ptr<engine::Node>& label, bool enough)
{
    const engine::Color3B c = enough ? ZUVO_FontColoer : ZUVO_FontRed;
    setTextColour(label, c.r, c.g, c.b);
}

} // namespace

Ptr<EquipmentAdvanced> EquipmentAdvanced::create(const Ptr<EquipmentSprite>& icon)
{
    auto screen = std::make_shared<EquipmentAdvanced>();
    if (!screen->init(icon))
        return nullptr;
    return screen;
}

bool EquipmentAdvanced::init(const Ptr<EquipmentSprite>& icon)
{
    if (!icon || !icon->Equipment.is_object())
        return false;
    sprite = icon;
    piece_ = icon->Equipment;
    // A record without a stage gets the computed one, so piece() hands out a record that has the
    // field; advanced does the same for the server's record.
    if (!piece_.contains("stage"))
        piece_["stage"] = ZUVOEquipmentStage(piece_);
    layout_ = ui::loadLayout("EquipmentAdvanced.json");
    addChild(layout_);
    panel_ = child(layout_, PanelTag);
    if (!panel_)
        return false;
    setText(child(panel_, TitleTag), ZUVOGetLanguage("ID8189"));
    updateCenter();
    // The layout tints the count's label, and a label passes its tint to
    // what it holds: the stone beside it is moved onto the panel, where it
    // stands as it did and shows its own colours.
    if (auto need = child(panel_, NeedStoneTag))
        if (auto stone = child(need, 1)) {
            // The stone's position is relative to the count's label, so it goes through world
            // space into the panel's coordinates. The local pointer keeps the stone alive between
            // leaving the one parent and joining the other.
            const engine::Vec2 at = panel_->convertToNodeSpace(need->convertToWorldSpace(stone->getPosition()));
            stone->removeFromParent();
            panel_->addChild(stone, need->getLocalZOrder());
            stone->setPosition(at);
            costStone_ = stone;
        }
    auto weak = weakSelf<EquipmentAdvanced>();
    onRelease(child(panel_, CloseTag), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    auto button = child(panel_, AdvanceTag);
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8056"), button.get());
    onRelease(button, [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->advance();
    });
    if (button) {
        // The guide's finger belongs on this button only while the guide runs and points at this
        // very piece by its eid; otherwise a finger left there is taken off.
        if (ZUVOTastGuideData.isTastGuide && ZUVOEid == ZUVORecordWhole(piece_, "eid", Whole::Floor))
            ZUVOTastGuideControlFinger(button.get());
        else
            button->removeChildByTag(kTaskFingerTag);
    }
    return true;
}

void EquipmentAdvanced::drawSide(int64_t side, const json& record)
{
    auto panel = child(child(panel_, CenterTag), side);
    if (!panel)
        return;
    const int slot = ZUVORecordWhole<int>(record, "etype", Whole::Floor);
    if (auto holder = child(panel, SideIcon)) {
        // Each redraw adds a fresh icon, so the earlier one has to go first or they would pile up
        // after an advance.
        holder->removeAllChildren();
        auto icon = EquipmentSprite::create(0, 1, slot, record);
        icon->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(icon);
    }
    // The stage shown comes from the design row of the record's ceid, not from its own stage
    // field; with no row it reads 0.
    const auto* row = configures::designRow("cfg_equip", ZUVORecordWhole(record, "ceid", Whole::Floor));
    const int64_t stage = row ? wholeNumber(row->number("stage").value_or(0), Whole::Floor) : 0;
    auto stageLine = child(panel, SideStage), attrLine = child(panel, SideAttr);
    setText(stageLine, ZUVOGetLanguage("ID8190") + " " + std::to_string(stage));
    const auto [a, b] = ZUVOGetEquipStrength(record);
    // A main weapon shows two attributes on two lines. Other pieces show one, and their stage and
    // attribute lines are moved to heights that suit the shorter text.
    if (slot == EquipmentType::mainWeaponType) {
        setText(attrLine, EquipmentText::attributeName(EquipmentText::attributeOf(record, "p1")) + " +" + whole(a) +
                              "\n" + EquipmentText::attributeName(EquipmentText::attributeOf(record, "p2")) + " +" +
                              whole(b));
    } else {
        setText(attrLine, EquipmentText::attributeName(EquipmentText::attributeOf(record, "p1")) + " +" + whole(a));
        if (stageLine)
            stageLine->setPositionY(54);
        if (attrLine)
            attrLine->setPositionY(25);
    }
}

void EquipmentAdvanced::updateCenter()
{
    const int64_t star = ZUVORecordWhole(piece_, "star", Whole::Floor);
    const AdvanceCost cost = ZUVOAdvanceCost(star, ZUVOEquipmentStage(piece_));
    setText(child(child(panel_, CenterTag), 1), ZUVOGetLanguage("ID8191"));
    drawSide(2, piece_);
    // next_ is renewed together with the drawing, so advance works on the same preview the player
    // sees. Anything that changes piece_ has to call updateCenter afterwards.
    next_ = ZUVOAdvanceNext(piece_);
    drawSide(3, next_);
    setText(child(panel_, NeedCoinTag), std::to_string(cost.coins));
    auto have = child(panel_, HaveCoinTag);
    setText(have, ZUVOGetUserCoin());
    colourBy(have, static_cast<double>(User::getInstance().ucoin) >= static_cast<double>(cost.coins));
    const auto* stone = configures::designRow("cfg_item", cost.stone);
    const std::string picture = stone ? stone->text("picindex").value_or("") + ".png" : "";
    const double held = ZUVOItemCount(cost.stone);
    auto need = child(panel_, NeedStoneTag);
    setText(need, std::to_string(cost.stones));
    colourBy(need, held >= static_cast<double>(cost.stones));
    // Without an item row the pictures stay as they are, while the name below is emptied.
    if (!picture.empty()) {
        // On the first call, from init, the stone is still a child of the label. Later it has been
        // moved to the panel and can be reached only through costStone_.
        loadImage(costStone_ ? costStone_ : child(need, 1), picture);
        loadImage(child(panel_, StonePictureTag), picture);
    }
    setText(child(panel_, StoneNameTag), stone ? stone->text("name").value_or("") : "");
    setText(child(panel_, StoneCountTag), EquipmentText::number(held));
}

void EquipmentAdvanced::advance()
{
    auto button = child(panel_, AdvanceTag);
    if (ZUVOTastGuideData.isTastGuide) {
        // The first press ends the guide, whether or not the advance then goes through.
        ZUVOTastGuideData.isTastGuide = false;
        if (button)
            button->removeChildByTag(kTaskFingerTag);
    }
    const int64_t stage = ZUVOEquipmentStage(piece_);
    // A preview at the same stage as the piece means there is nothing to advance to, so this ends
    // before any cost is worked out.
    if (ZUVOEquipmentStage(next_) == stage)
        return prompt(ZUVOGetLanguage("ID3313"));
    const AdvanceCost cost = ZUVOAdvanceCost(ZUVORecordWhole(piece_, "star", Whole::Floor), stage);
    // Too few stones stops the call before it is sent: the player gets a prompt and a dialog
    // naming the stone, whose right button leads to index 11 of the main screen.
    if (ZUVOItemCount(cost.stone) < static_cast<double>(cost.stones)) {
        prompt(ZUVOGetLanguage("ID8197"));
        const auto* stone = configures::designRow("cfg_item", cost.stone);
        AlertParams params;
        params.titleString = ZUVOGetLanguage("ID8069");
        params.describe = (stone ? stone->text("name").value_or("") : "") + ZUVOGetLanguage("ID8223");
        params.rightButtonCallBack = [] {
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(11);
        };
        if (auto root = ZUVORootLayer())
            root->addAlterView(params, true);
        return;
    }
    // The server gets the piece and its target design as one array: eid 57 with a next ceid of
    // 1203 is sent as [57,1203].
    const json param = json::array({ZUVORecordWhole(piece_, "eid", Whole::Floor), ZUVORecordWhole(next_, "ceid", Whole::Floor)});
    ZUVOCall("advanceEquip", param.dump()).send(this, [this](const ServerResponse& reply) {
        advanced(ZUVOGrowthRecord(reply[2][2]));
    });
}

void EquipmentAdvanced::advanced(const json& record)
{
    // The cost must be taken before piece_ is replaced. Going from stage 2 to 3 is priced by stage
    // 2; read from the new record it would be the price of the following step.
    const AdvanceCost cost =
        ZUVOAdvanceCost(ZUVORecordWhole(piece_, "star", Whole::Floor), ZUVOEquipmentStage(piece_));
    ZUVOItemSpend(ZUVOItemId::Coin, cost.coins);
    ZUVOItemSpend(cost.stone, cost.stones);
    piece_ = record;
    if (!piece_.contains("stage"))
        piece_["stage"] = ZUVOEquipmentStage(piece_);
    // Comes after the spending, so the coin and stone counts and their colours already reflect
    // what is left.
    updateCenter();
    ZUVORefreshWearer(piece_);
    ZUVOPutGrowthRecord(sprite, piece_);
}
