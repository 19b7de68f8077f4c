/*
 * Shows one forge offer and replaces it whenever the server sends the next. take stores the
 * offer's fields and draw paints them, through addFrame for a piece or addFrameItem for an item,
 * followed by addLabels for the price and balance. Forging and refreshing share one path: check
 * the reply, update the player's data, take the new offer, hand it to the forge screen and draw.
 * While guide step 1001 is open, the offer is first hidden, and the refresh button reveals it
 * without a request.
 */
#include "engine/base/Guard.h"
#include "Layer/SmeltLayer/SmeltEquipmentMake.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/SmeltLayer/SmeltLayer.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "Singleton/ZUVOData.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

Ptr<SmeltLayer> forgeScreen() { return std::dynamic_pointer_cast<SmeltLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::SMELT_LAYER)); }

// Every field of an offer, read before anything is taken from it.
json checkedOffer(const Reply& record)
{
    // Reads the fields for their checks and drops the values, so a malformed offer stops the reply
    // handler before the popup or the player's data has changed. An equipment offer must hold its
    // piece as a record; another offer must have a readable item.
    if (!record.isObject())
        throw engine::GameError(record.path() + ": the offer is no record");
    serverWhole(record["resettime"].json(), Whole::Floor, "resettime");
    serverWhole(record["forgeneed"].json(), Whole::Floor, "forgeneed");
    serverWhole(record["forgepoint"].json(), Whole::Floor, "forgepoint");
    if (ZUVORecordText(record.json(), "type") == "equip") {
        if (!record["equip"][2].isObject())
            throw engine::GameError(record.path() + ": the offered piece is no record");
    } else {
        record["item"].asText();
    }
    return record.json();
}

engine::Color3B qualityColour(int64_t star)
{
    // Stars 0 to 3 have a colour each, and whatever else comes in, 4 included, is gold. The alpha
    // is dropped because text colours here take three channels.
    const engine::Color4B c = star == 0   ? EquipmentColor::greyColor
                              : star == 1 ? EquipmentColor::greenColor
                              : star == 2 ? EquipmentColor::blueColor
                              : star == 3 ? EquipmentColor::violetColor
                                          : EquipmentColor::goldColor;
    return {c.r, c.g, c.b};
}

} // namespace

Ptr<SmeltEquipmentMake> SmeltEquipmentMake::create(const json& makeInformation)
{
    auto popup = std::make_shared<SmeltEquipmentMake>();
    popup->init(makeInformation);
    return popup;
}

void SmeltEquipmentMake::take(const json& record)
{
    // The record's forgepoint is not stored here. The reply handlers copy it to User themselves,
    // and addLabels reads it from there, so that must happen before draw.
    resettime = ZUVORecordWhole(record, "resettime", Whole::Floor);
    forgeneed = ZUVORecordWhole(record, "forgeneed", Whole::Floor);
    offerType = ZUVORecordText(record, "type");
    offer = record;
}

void SmeltEquipmentMake::init(const json& record)
{
    layout_ = ui::loadLayout("EquipmentUI_12.json");
    addChild(layout_);
    panel_ = child(layout_, 1001);
    frame_ = child(panel_, 1006);
    // Something other than a record becomes an empty one, so the code after this can look up
    // fields in an object.
    take(record.is_object() ? record : json::object());
    auto weak = weakSelf<SmeltEquipmentMake>();
    onClose(child(panel_, 1002), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    });
    auto help = child(panel_, 1003);
    ZUVOService<HelpService>().addHelpButtonEffect(3, help.get());
    onRelease(help, [weak] {
        auto s = weak.lock();
        if (!s)
            return;
        ZUVOService<HelpService>().setHelpStatus(3, child(s->panel(), 1003).get());
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        std::vector<std::string> lines;
        if (const auto* page = configures::designRow("cfg_help", "HID17"))
            lines = page->lines();
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(ZUVOGetLanguage("ID8070"), lines);
    });
    auto forge = child(panel_, 1004), refresh = child(panel_, 1005);
    ZUVOGrowthButtonText("打造", forge.get());
    ZUVOGrowthButtonText("刷新", refresh.get());
    // The pointing finger belongs to task type 1006. Its presence on the button is also the flag
    // the release handler tests, so a finger left from elsewhere is removed when that task isn't
    // running.
    if (forge) {
        if (ZUVOTastGuideData.isTastGuide && ZUVOTastGuideData.tastType == 1006)
            ZUVOTastGuideControlFinger(forge.get());
        else
            forge->removeChildByTag(kTaskFingerTag);
    }
    onRelease(forge, [weak] {
        auto s = weak.lock();
        if (!s)
            return;
        // The first tap on the pointed-out button ends the task guide, and the forging then goes
        // ahead with the same tap.
        if (auto f = child(s->panel(), 1004); f && f->getChildByTag(kTaskFingerTag)) {
            f->removeChildByTag(kTaskFingerTag);
            ZUVOTastGuideData.isTastGuide = false;
        }
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        s->getMakeEquipment();
    });
    onRelease(refresh, [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto s = weak.lock())
            s->refreshEquipment();
    });
    draw();
    auto& guide = ZUVOService<GuideService>();
    // This has to follow draw, which makes the panels of the offer visible; hiding them first
    // would be undone. The guide then points at the refresh button, and refreshEquipment shows the
    // offer again.
    if (guide.isSpecialOpen(1001)) {
        setFrameContentVisible(false);
        guide.setTouchTarget(refresh.get());
        guide.moveNextStep();
    }
}

void SmeltEquipmentMake::draw()
{
    // The json array counts from 0, so the piece is entry 1 here, while checkedOffer reaches it
    // through Reply as entry 2. An offer without that entry is drawn from a null piece instead of
    // reading past the end.
    if (offerType == "equip")
        addFrame(offer.contains("equip") && offer["equip"].is_array() && offer["equip"].size() > 1 ? offer["equip"][1]
                                                                                                   : json());
    else
        addFrameItem(ZUVORecordText(offer, "item"));
    addLabels();
}

std::vector<std::string> SmeltEquipmentMake::offerLines(const json& piece)
{
    // addFrame colours lines by position, so the order matters to it: the job line for etype 1 and
    // 2, then score, stage, main attribute, secondary lines, and artifact lines at the very end. A
    // line added after the artifact lines, or before the score, would shift the colours.
    std::vector<std::string> lines;
    const int64_t etype = ZUVORecordWhole(piece, "etype", Whole::Truncate);
    if (etype == 1 || etype == 2) {
        const int64_t job = ZUVORecordWhole(piece, "ejob", Whole::Truncate);
        // Jobs 1 and 2 have their own names, and any other value gets the third.
        const char* jobName = job == 1 ? "ID100101" : job == 2 ? "ID100102" : "ID100103";
        lines.push_back(ZUVOGetLanguage("ID100201") + " " + ZUVOGetLanguage(jobName) + " " + ZUVOGetLanguage("ID100202"));
    }
    lines.push_back(ZUVOGetLanguage("ID100203") + " " + std::to_string(ZUVOGetScore(piece)));
    const auto* design = configures::designRow("cfg_equip", ZUVORecordWhole(piece, "ceid", Whole::Truncate));
    // A piece whose ceid has no design row shows stage 0.
    lines.push_back(ZUVOGetLanguage("ID8190") + " " + std::to_string(design ? design->number("stage").value_or(0) : 0));
    lines.push_back(EquipmentText::mainLine(piece));
    for (auto& l : EquipmentText::secondaryLines(piece))
        lines.push_back(l);
    for (auto& l : EquipmentText::artifactLines(piece))
        lines.push_back(l);
    return lines;
}

void SmeltEquipmentMake::addFrame(const json& piece)
{
    // addFrameItem hides these panels and shows the description, so both are switched back here
    // for an item offer followed by a piece.
    for (const char* name : {"Panel_1", "Panel_2", "Panel_lay"})
        if (auto w = named(frame_, name))
            w->setVisible(true);
    if (auto w = named(frame_, "Label_text"))
        w->setVisible(false);
    if (auto icon = named(frame_, "Image_icon")) {
        // The frame is reused for each offer, so the last offer's picture has to go before the new
        // one is added.
        icon->removeAllChildren();
        auto sprite = EquipmentSprite::create(0, 1, 0, piece);
        sprite->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
        icon->addChild(sprite);
    }
    const int64_t etype = ZUVORecordWhole(piece, "etype", Whole::Truncate);
    auto slotName = named(frame_, "type_name");
    setText(slotName, ZUVOEquipmentName(static_cast<int>(etype)));
    setTextColour(slotName, EquipmentColor::yellowColor.r, EquipmentColor::yellowColor.g, EquipmentColor::yellowColor.b);
    auto name = named(frame_, "tempName");
    setText(name, ZUVORecordText(piece, "ename"));
    const auto c = qualityColour(ZUVORecordWhole(piece, "star", Whole::Truncate));
    setTextColour(name, c.r, c.g, c.b);
    auto lay = named(frame_, "Panel_lay");
    if (!lay)
        return;
    lay->removeAllChildren();
    const auto lines = offerLines(piece);
    const size_t artifactFrom = lines.size() - EquipmentText::artifactLines(piece).size();
    // Lines are centred on y and stand 28 apart, so the first starts half a line below the top. In
    // a panel 280 high they sit at 266, 238, 210 and so on.
    float y = lay->getContentSize().height - 14;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto t = ui::Text::create(lines[i], ZUVOLanguage::SimpleChineseTTF, 22);
        t->setAnchorPoint({0, 0.5f});
        t->setPosition(10, y);
        engine::Color3B colour = ZUVO_FontColoer;
        // The score line follows the weapons' job line when there is one.
        if (i == ((etype == 1 || etype == 2) ? 1u : 0u))
            colour = ZUVO_FontZi;
        if (i >= artifactFrom)
            colour = i == artifactFrom ? engine::Color3B{EquipmentColor::redColor.r, EquipmentColor::redColor.g,
                                                          EquipmentColor::redColor.b}
                                       : ZUVO_FontRed;
        t->setColor(colour);
        lay->addChild(t);
        y -= 28;
    }
}

void SmeltEquipmentMake::addFrameItem(const std::string& item)
{
    for (const char* name : {"Panel_1", "Panel_2", "Panel_lay"})
        if (auto w = named(frame_, name))
            w->setVisible(false);
    if (auto icon = named(frame_, "Image_icon")) {
        icon->removeAllChildren();
        const engine::Vec2 mid{icon->getContentSize().width / 2, icon->getContentSize().height / 2};
        // The pictures are stacked in this order at the same centre, so the item's icon must come
        // last to lie on top of the two plates.
        for (const std::string& file : {std::string("table_equip_01.png"), std::string("table_equip_02.png"),
                                        "icon_item_" + item + ".png"}) {
            auto pic = ui::ImageView::create(file);
            pic->setPosition(mid);
            icon->addChild(pic);
        }
    }
    const auto* row = configures::designRow("cfg_item", item);
    // An item has no slot: the previous piece's slot name goes.
    setText(named(frame_, "type_name"), "");
    // An item without a design row leaves the name and description empty rather than keeping those
    // of the previous offer.
    setText(named(frame_, "tempName"), row ? row->text("name").value_or("") : "");
    if (auto text = named(frame_, "Label_text")) {
        text->setVisible(true);
        setText(text, row ? row->text("desc").value_or("") : "");
    }
}

void SmeltEquipmentMake::addLabels()
{
    setText(child(panel_, 1010), std::to_string(forgeneed));
    setText(named(panel_, "number"), std::to_string(User::getInstance().forgepoint));
    // The panel's own caption: the offer's picture carries a name plate of that name too.
    setText(std::dynamic_pointer_cast<ui::Widget>(panel_->getChildByName("name")), ZUVOGetLanguage("ID100347"));
    // Only direct children of the panel are searched, because the offer's frame has a type_name of
    // its own that addFrame and addFrameItem fill.
    Ptr<ui::Widget> slotName;
    for (const auto& c : panel_->children())
        if (auto w = std::dynamic_pointer_cast<ui::Widget>(c); w && w->getName() == "type_name")
            slotName = w;
    if (!slotName)
        return;
    // An item has no slot, so the label is hidden. It is shown again below when a piece follows.
    if (offerType != "equip") {
        slotName->setVisible(false);
        return;
    }
    slotName->setVisible(true);
    const json piece = offer.contains("equip") && offer["equip"].is_array() && offer["equip"].size() > 1
                           ? offer["equip"][1]
                           : json();
    setText(slotName, ZUVOEquipmentName(ZUVORecordWhole<int>(piece, "etype", Whole::Truncate)));
}

void SmeltEquipmentMake::setFrameContentVisible(bool visible)
{
    for (const char* name : {"Image_icon", "tempName", "type_name", "Label_xy", "Image_33", "Panel_32_0_1"})
        if (auto w = named(frame_, name))
            w->setVisible(visible);
    // Which panels belong on show depends on the kind of offer, so showing is left to draw, while
    // hiding covers the panels of both kinds.
    if (visible) {
        draw();
        return;
    }
    for (const char* name : {"Panel_1", "Panel_2", "Panel_lay", "Label_text"})
        if (auto w = named(frame_, name))
            w->setVisible(false);
}

void SmeltEquipmentMake::getMakeEquipment()
{
    // The kind and item are copied before the request goes out, because the reply brings the next
    // offer and what was forged must be booked by the old one.
    const std::string forgedKind = offerType;
    const std::string forgedItem = ZUVORecordText(offer, "item");
    ZUVOCall("dazaoForgeEquip").send(this, [this, forgedKind, forgedItem](const ServerResponse& reply) {
        // Both the next offer and the forged piece are checked before anything is booked. If
        // either throws, the equipment, the balance and the displayed offer stay as they were.
        const json next = checkedOffer(reply[2][2]);
        json piece;
        if (forgedKind == "equip") {
            piece = reply[2][3]["equip"][2].json();
            if (!piece.is_object())
                throw engine::GameError("dazaoForgeEquip: the forged piece is no record");
        }
        if (forgedKind == "equip") {
            // The new piece has to be in the list before the list is classified and the equipment
            // views are refreshed, or they would miss it.
            ZUVO_Equipment.push_back(piece);
            ZUVOClassify(ZUVO_Equipment);
            ZUVORefreshEquipment();
        } else {
            ZUVOItemDeduct(forgedItem, 1);
        }
        take(next);
        // The balance is the server's figure, not forgeneed subtracted here, so the display can't
        // drift from it.
        User::getInstance().forgepoint = ZUVORecordWhole(next, "forgepoint", Whole::Floor);
        if (auto forge = forgeScreen()) {
            forge->makeInformation = next;
            forge->addLabel();
        }
        draw();
        auto stamp = ZUVOCommonSuccessAction(this, "text_dazhao_chenggong.png");
        // The success picture stays for one second and then removes itself.
        if (stamp)
            stamp->runAction(engine::Sequence::create({engine::DelayTime::create(1), engine::RemoveSelf::create()}));
        auto& guide = ZUVOService<GuideService>();
        if (guide.isSpecialOpen(1001))
            guide.moveNextStep();
    });
}

void SmeltEquipmentMake::refreshEquipment()
{
    auto& guide = ZUVOService<GuideService>();
    // In the guide this button sends nothing and costs nothing: it reveals the offer that was
    // already drawn, then moves the target to the forge button. The guide's next step comes with
    // the reply to the forging.
    if (guide.isSpecialOpen(1001)) {
        setFrameContentVisible(true);
        guide.setTouchTarget(child(panel_, 1004).get());
        guide.moveNextStep();
        return;
    }
    // A free refresh goes out at once. With none left the player is asked first, and sendRefresh
    // runs from the confirmation's right button.
    if (resettime > 0) {
        sendRefresh();
        return;
    }
    auto root = ZUVORootLayer();
    if (!root)
        return;
    // The question hangs on the root layer and may outlast this popup, so its callback holds a
    // weak pointer.
    auto weak = weakSelf<SmeltEquipmentMake>();
    AlertParams params;
    params.titleImage = "提示";
    params.describe = ZUVOGetLanguage("ID100389");
    params.rightButtonCallBack = [weak] {
        if (auto s = weak.lock())
            s->sendRefresh();
    };
    root->addAlterView(params, false);
}

void SmeltEquipmentMake::sendRefresh()
{
    // Whether the refresh costs diamonds is settled when the request goes out, since the reply
    // carries a new resettime. With resettime at 0 and a reply that sets it to 3, the refresh
    // still counts as paid; with 1 left it is free, even if the reply says 0.
    const bool paid = resettime <= 0;
    ZUVOCall("resetForgenew").send(this, [this, paid](const ServerResponse& reply) {
        const json next = checkedOffer(reply[2][2]);
        // The diamonds come off the top bar after the offer has passed its checks, so a malformed
        // reply leaves the displayed count alone.
        if (paid)
            if (auto top = ZUVOTopLayer())
                top->setDiamondNum(-20);
        take(next);
        User::getInstance().forgepoint = ZUVORecordWhole(next, "forgepoint", Whole::Floor);
        if (auto forge = forgeScreen())
            forge->makeInformation = next;
        draw();
    });
}
