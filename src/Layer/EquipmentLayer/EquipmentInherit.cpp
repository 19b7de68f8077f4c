/*
 * Moves the artifact property of one piece onto another. init() draws the source and leaves the
 * target empty; a press on the target opens the pick list, which answers through the
 * refreshInherit event, and refresh() then stores, prices and draws the choice. inherit() checks
 * the target and the coins before it sends transAdvp, and inherited() takes over the server's
 * records and balance. source_ and target_ are only working copies until then.
 */
#include "Layer/EquipmentLayer/EquipmentInherit.h"

#include "Layer/Shared/EquipmentCell.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEquipmentGrowth.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

constexpr int kHelpIndex = 5;

// The wearers to refresh, in order, by the wearers of target and source.
void refreshWearers(int64_t target, int64_t source)
{
    // A wearer of 1 is the role, a larger number is a general, and anything lower means the piece
    // is not worn.
    const bool role = target == 1 || source == 1;
    const int64_t g1 = target > 1 ? target : source > 1 ? source : 0;
    // Set only when both wearers are generals. Target 5 and source 8 refresh both in one call;
    // target 5 and source 1 refresh the role together with 5; 5 and 5 fall through to a single
    // refresh.
    const int64_t g2 = target > 1 && source > 1 ? source : 0;
    if (g2 > 0 && g2 != g1)
        return ZUVORefreshMoreGeneralsByNet({g1, g2});
    if (role && g1 > 0)
        return ZUVORefreshGeneralsAndRoleByNet(g1);
    if (role)
        return ZUVORefreshRoleInfoByNet();
    if (g1 > 0)
        ZUVORefreshGeneralsByNet(g1);
}

} // namespace

Ptr<EquipmentInherit> EquipmentInherit::create(const Ptr<EquipmentSprite>& icon)
{
    auto screen = std::make_shared<EquipmentInherit>();
    // Fails without an icon, without an object as its record or without the main panel, and the
    // caller then gets null.
    if (!screen->init(icon))
        return nullptr;
    return screen;
}

std::string EquipmentInherit::propertyText(const json& source)
{
    const auto props = ZUVOArtifactProperties(source);
    // One artifact level feeds both property lines.
    const int64_t level = ZUVORecordWhole(source, "advlv", Whole::Floor);
    std::string first = props.first > 0 ? EquipmentText::artifactPropertyLine(props.first, level) : "";
    if (props.second <= 0)
        return first;
    const std::string second = EquipmentText::artifactPropertyLine(props.second, level);
    // The separator is written only between two lines, so a piece with just a second property does
    // not start with it.
    return first.empty() ? second : first + "；" + second;
}

bool EquipmentInherit::init(const Ptr<EquipmentSprite>& icon)
{
    if (!icon || !icon->Equipment.is_object())
        return false;
    // The opener's icon is kept next to the copied record, because it goes to the pick list and is
    // redrawn after a success.
    sprite = icon;
    source_ = icon->Equipment;
    layout_ = ui::loadLayout("EquipmentUI_6.json");
    addChild(layout_);
    panel_ = child(layout_, PanelTag);
    if (!panel_)
        return false;
    auto weak = weakSelf<EquipmentInherit>();
    ZUVOOnGrowthEvent(this, ZUVOEvent::refreshInherit, [weak](const json& payload) {
        // An answer without an object becomes an empty object, which clears the target and draws
        // the empty slot again.
        const json& picked = ZUVORecordField(payload, "equipmentTable");
        if (auto self = weak.lock())
            self->refresh(picked.is_object() ? picked : json::object());
    });
    onRelease(child(panel_, ExitTag), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    ZUVOGrowthHelpButton(child(panel_, HelpTag), kHelpIndex, "HID15");
    auto inheritButton = child(panel_, InheritTag);
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8050"), inheritButton.get());
    onRelease(inheritButton, [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->inherit();
    });
    // The pick list gets the source's icon, and its choice comes back only through the
    // refreshInherit listener above.
    onRelease(child(panel_, TargetTag), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            ZUVOOpenPopup("showLayerWithTag", {.kind = 11, .id = EquipmentCellType::Inherit, .cell = self->sprite});
    });
    const int slot = ZUVORecordWhole<int>(source_, "etype", Whole::Floor);
    if (auto holder = child(panel_, SourceIconTag)) {
        auto picture = EquipmentSprite::create(0, 1, slot, source_);
        picture->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(picture);
    }
    auto name = child(panel_, SourceNameTag);
    setText(name, ZUVORecordText(source_, "ename"));
    const auto colour = ZUVOGetEquipmentNameColor(ZUVORecordWhole<int>(source_, "star", Whole::Floor));
    setTextColour(name, colour.r, colour.g, colour.b);
    drawTarget();
    auto properties = child(panel_, PropertyPanelTag);
    auto text = child(properties, 3);
    setText(text, propertyText(source_));
    // Two properties make a longer text, so the font shrinks and the mark and the text move to
    // fit.
    if (ZUVOArtifactProperties(source_).second > 0) {
        if (auto label = std::dynamic_pointer_cast<ui::Text>(text))
            label->setFontSize(20);
        if (auto mark = child(properties, 2))
            mark->setPositionX(-19);
        if (text)
            text->setPositionX(39);
    }
    // No target is chosen yet, so the price starts at zero, like cost_.
    setText(child(child(panel_, CostFrameTag), 3), "0");
    return true;
}


void EquipmentInherit::drawTarget()
{
    auto button = child(panel_, TargetTag);
    if (!button)
        return;
    // Called again for each pick, so the former icon has to go first.
    button->removeAllChildren();
    const int slot = ZUVORecordWhole<int>(source_, "etype", Whole::Floor);
    // A record counts as a chosen piece when it has an ename, the same test inherit() uses.
    // Otherwise an empty icon of the source's slot is drawn.
    auto icon = EquipmentSprite::create(0, 1, slot, target_.contains("ename") ? target_ : json::object());
    icon->hideJiaHao();
    icon->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(icon);
}

void EquipmentInherit::refresh(const json& picked)
{
    // Stored first, since the pricing and drawTarget() both read it.
    target_ = picked;
    cost_ = ZUVOInheritCost(source_, target_);
    drawTarget();
    setText(child(child(panel_, CostFrameTag), 3), std::to_string(cost_));
}

void EquipmentInherit::inherit()
{
    if (!target_.is_object() || !target_.contains("ename"))
        return prompt(ZUVOGetLanguage("ID100228"));
    // A price equal to the balance passes: 500 coins pay for a cost of 500.
    if (static_cast<double>(cost_) > static_cast<double>(User::getInstance().ucoin))
        return prompt(ZUVOGetLanguage("ID100220") + ZUVOGetLanguage("ID100221"));
    // The order matters to the request: the giving piece first, the receiving piece second.
    const json param =
        json::array({ZUVORecordWhole(source_, "eid", Whole::Floor), ZUVORecordWhole(target_, "eid", Whole::Floor)});
    ZUVOCall("transAdvp", param.dump()).send(this, [this](const ServerResponse& reply) {
        // Both records and the balance are read before inherited() is called, so local data is
        // changed only after the whole reply has been read.
        const json source = ZUVOGrowthRecord(reply[2][2]);
        const json target = ZUVOGrowthRecord(reply[2][3]);
        const json balance = serverWhole(reply[2][4].json(), Whole::Truncate, reply[2][4].path());
        inherited(source, target, balance);
    });
}

void EquipmentInherit::inherited(const json& source, const json& target, const json& balance)
{
    // The balance is the server's new total and replaces the old one; cost_ is not subtracted
    // here.
    ZUVOsetUserCoin(balance);
    // Both records are put in place before the equipment is classified and the views are
    // refreshed, so that those steps find the new data.
    ZUVOUpdateEquip(target);
    ZUVOUpdateEquip(source);
    ZUVOClassify(ZUVO_Equipment);
    refreshWearers(ZUVORecordWhole(target, "euser", Whole::Floor), ZUVORecordWhole(source, "euser", Whole::Floor));
    ZUVORefreshEquipment();
    // The bag's cached icon of the target was dropped with its old record;
    // the detail popup below caches a new one.
    if (sprite && !ZUVOCardFaceOpen())
        sprite->refresh(1, 1, source);
    ZUVODispatchEvent("refreshEquipment");
    ZUVODispatchEvent("refreshGeneralEquipment");
    removeFromParent();
    // The record comes from the reply handler's local variable and not from target_, so it stays
    // valid after the screen has left its parent.
    ZUVOOpenPopup("showLayerWithTag", {.kind = 1, .cell = ZUVOAlertEquipment(target)});
}
