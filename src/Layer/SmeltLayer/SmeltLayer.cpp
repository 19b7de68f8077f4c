/*
 * Builds the forge screen, switches it between equipment, runes and generals, and takes it down
 * again. setLayer loads the layout, hooks up taps and event listeners and fills the slots; onShow
 * fills them anew, and unInit clears the build so that another can follow. settype turns a tab
 * number into the mode kept in type, which decides the visible panel, the labels and what the
 * smelt button sends. The forge offer arrives by its own request and outlives a build, and replies
 * and listeners hold the screen weakly.
 */
#include "engine/base/Guard.h"
#include "Layer/SmeltLayer/SmeltLayer.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentCell.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/Shared/SkillRules.h"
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
#include "Singleton/ZUVOEventNames.h"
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
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

void buttonText(const Ptr<engine::Node>& button, const std::string& s) { setText(named(button, "btn_text"), s); }

// Lookups return plain nodes, so the cast is needed to reach loadTextures. A missing node or one
// that is no button is skipped.
void setTextures(const Ptr<engine::Node>& node, const char* normal, const char* pressed, const char* disabled)
{
    if (auto button = std::dynamic_pointer_cast<ui::Button>(node))
        button->loadTextures(normal, pressed, disabled);
}

// For drawing a button's state. Without a main screen the function counts as open, here and in
// openOrTip().
bool openSilently(int fid)
{
    auto main = ZUVOMainScreen();
    return !main || main->isOpenfunction(fid, true);
}

// For taps: it asks without the silent flag that openSilently() passes.
bool openOrTip(int fid)
{
    auto main = ZUVOMainScreen();
    return !main || main->isOpenfunction(fid);
}

} // namespace

// The offer is asked for after make_shared, not in a constructor, because a weak reference to the
// layer needs an owner to exist first.
Ptr<SmeltLayer> SmeltLayer::create()
{
    auto layer = std::make_shared<SmeltLayer>();
    layer->requestOffer(false, true);
    return layer;
}

SmeltLayer::~SmeltLayer() = default;

void SmeltLayer::requestOffer(bool openWhenReady, bool atCreation)
{
    // Each call overwrites the flag, so the latest request decides whether a reply opens the
    // popup, even if that reply belongs to an earlier request.
    openOfferWhenReady_ = openWhenReady;
    auto weak = weakSelf<SmeltLayer>();
    // The offer is kept when the screen unloads, so the reply is taken
    // without an owner. The shell builds the screen at login, behind the
    // other screens: that first ask neither covers nor prompts.
    ZUVOCall call("getForgeInfonew");
    if (atCreation)
        call.quiet().noOverlay();
    call.send([weak](const ServerResponse& reply) {
        const json offer = reply[2][2].json();
        // The points are read and the record is checked before anything is stored, so a reply that
        // throws leaves the old points and the old offer in place.
        const int64_t points = serverWhole(Reply(offer, "offer")["forgepoint"].json(), Whole::Floor, "forgepoint");
        if (!offer.is_object())
            throw engine::GameError("getForgeInfonew: the offer is no record");
        // Stored ahead of the owner check: the points belong to the user and are updated even if
        // the screen is gone.
        User::getInstance().forgepoint = points;
        auto self = weak.lock();
        if (!self)
            return;
        self->makeInformation = offer;
        if (self->openOfferWhenReady_ && self->isInit()) {
            // Cleared before the popup opens, so a second reply does not open it again.
            self->openOfferWhenReady_ = false;
            ZUVOOpenPopup("showLayerWithTag", {.kind = 10, .data = self->makeInformation});
        }
    });
}

// Slots count from 1 and sprites_ from 0. The result is null outside the drawn range, which
// includes the time after unInit() or the furnace has cleared sprites_.
Ptr<EquipmentSprite> SmeltLayer::slotSprite(int slot) const
{
    return slot >= 1 && static_cast<size_t>(slot) <= sprites_.size() ? sprites_[slot - 1] : nullptr;
}

Ptr<ui::Widget> SmeltLayer::tabPanel(const char* name) const { return named(panel_, name); }

// The order matters: build() finds panel_, and setBtnState() returns without doing anything while
// panel_ is null.
void SmeltLayer::setLayer()
{
    ContentLayer::setLayer();
    build();
    setBtnState();
}

// Coming back to the screen runs the automatic choice again, so picks made by hand are replaced.
void SmeltLayer::onShow()
{
    zidongChoose();
    guideCheck();
}

// Sets up one build of the screen from the layout file. The state it starts from, type 1 with
// empty slots, has to agree with the panels it shows at the end.
void SmeltLayer::build()
{
    layout_ = ui::loadLayout("EquipmentUI_11.json");
    addChild(layout_);
    panel_ = child(layout_, PannelTag);
    chooseEquipments = json::array();
    for (int i = 0; i < kSlots; ++i)
        chooseEquipments.push_back(nullptr);
    // An offer that came before this build is kept; only a value that is no record is reset, which
    // tapForge() takes as no offer.
    makeInformation = makeInformation.is_object() ? makeInformation : json();
    type = 1;
    lv = 1;
    placedGenerals_.clear();
    placedRunes_.clear();
    if (auto place = named(panel_, "Image_play")) {
        place->setVisible(false);
        auto fire = engine::Sprite::create("effect_rongru_ronglian_huo_01.png");
        fire->setPosition(place->getPosition());
        // The fire takes the size of its place, inside the furnace and clear of the three slots round it.
        const engine::Size room = place->getContentSize(), art = fire->getContentSize();
        // The width alone sets the scale, so the picture keeps its proportions: art 200 wide in a
        // place 100 wide is drawn at 0.5. The test avoids a division by zero and a scale of zero.
        if (room.width > 0 && art.width > 0)
            fire->setScale(room.width / art.width);
        fire->runAction(engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStr(8, "effect_rongru_ronglian_huo_0%d.png", 0.1f))));
        // The fire is added beside its place, not inside it, because the hidden place would hide
        // its children too. Its position was copied from the place and is therefore valid in the
        // same parent.
        if (place->parent())
            place->parent()->addChild(fire, place->getLocalZOrder(), std::string("fire"));
    }
    // A negative order draws the animation panel behind its siblings of order 0 and above.
    if (auto furnaceAnimation = named(layout_, "Panel_Animate"))
        furnaceAnimation->setLocalZOrder(-1);
    const zuvo_ui::Tap sound{.feedback = false, .sound = ZUVO_Sound::faceclose};
    auto forge = child(panel_, ButtonNTag), special = child(panel_, ButtonSTag);
    buttonText(forge, ZUVOGetLanguage("ID3215"));
    if (forge) {
        // The finger shows only while the guide is at this step. In the other case one left on the
        // button is removed.
        if (ZUVOTastGuideData.isTastGuide && ZUVOTastGuideData.tastType == 1006)
            ZUVOTastGuideControlFinger(forge.get());
        else
            forge->removeChildByTag(kTaskFingerTag);
    }
    zuvo_ui::onRelease<SmeltLayer>(forge, *this, [](SmeltLayer& s) { s.tapForge(); }, sound);
    buttonText(special, ZUVOGetLanguage("ID3216"));
    zuvo_ui::onRelease<SmeltLayer>(special, *this, [](SmeltLayer& s) { s.tapSpecial(); }, sound);
    makeSpecialEquipmentRedDot();
    auto& events = engine::Director::instance().eventDispatcher();
    auto weak = weakSelf<SmeltLayer>();
    // The listener ids are kept for unInit(). If they were not removed there, a rebuilt screen
    // would handle each event twice.
    listeners_.push_back(events.addCustomListener(
        ZUVOEvent::refreshSmelt,
        [weak](engine::EventCustom& e) {
            auto s = weak.lock();
            if (!s || !s->isInit())
                return;
            const json* payload = e.data<json>();
            // An event without a record, or without equipmentTables, empties the slots, because
            // refresh() pads an empty list with nulls.
            s->refresh(payload && payload->is_object() ? payload->value("equipmentTables", json::array()) : json::array());
        },
        this));
    listeners_.push_back(events.addCustomListener(
        ZUVOEvent::refresduihuan,
        [weak](engine::EventCustom&) {
            if (auto s = weak.lock())
                s->addLabel();
        },
        this));
    helpButton();
    zuvo_ui::onRelease<SmeltLayer>(named(panel_, "Button_35"), *this, [](SmeltLayer& s) {
        // The mode is read at the tap, not when the handler is set, so the help follows the
        // current tab. Equipment and runes share one help text; generals have their own. The
        // numbers 14 and 2 must match those in helpButton().
        const bool generals = s.type == 3;
        auto button = named(s.panel(), "Button_35");
        ZUVOService<HelpService>().setHelpStatus(generals ? 14 : 2, button.get());
        std::vector<std::string> lines;
        if (const auto* help = configures::designRow("cfg_help", generals ? "HID7" : "HID5"))
            lines = help->lines();
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(ZUVOGetLanguage("ID8070"), lines);
    }, sound);
    // Asked again with each build. Until the reply comes, an offer kept from before stays in use.
    requestOffer();
    auto smeltButton = child(panel_, ButtonSmeltTag);
    buttonText(smeltButton, ZUVOGetLanguage("ID3236"));
    if (smeltButton) {
        smeltButton->setPositionX(320);
        if (ZUVOTastGuideData.isTastGuide && ZUVOTastGuideData.tastType == 1005)
            ZUVOTastGuideControlFinger(smeltButton.get());
    }
    zuvo_ui::onRelease<SmeltLayer>(smeltButton, *this, [](SmeltLayer& s) { s.smelt(); }, {.feedback = false});
    if (auto autoButton = named(panel_, "Button_auto")) {
        buttonText(autoButton, ZUVOGetLanguage("ID8048"));
        autoButton->setPositionX(200);
        // Hidden at first because the equipment tab is shown first; settype() shows it for the
        // generals.
        autoButton->setVisible(false);
        zuvo_ui::onRelease<SmeltLayer>(autoButton, *this, [](SmeltLayer& s) {
            ZUVOPlaySoundEffect("select.mp3");
            s.autoGenerals();
        }, {.feedback = false});
    }
    // The slot buttons carry consecutive tags, so slot 3 is Button1Tag + 2. The general and rune
    // slots below are found by name instead.
    if (auto equipment = tabPanel("ronglian_lay"))
        for (int slot = 1; slot <= kSlots; ++slot)
            zuvo_ui::onRelease<SmeltLayer>(child(equipment, Button1Tag + slot - 1), *this, [slot](SmeltLayer& s) { s.tapSlot(slot); }, {.feedback = false});
    if (auto generals = tabPanel("wujiang_lay")) {
        setText(named(generals, "label_tips"), ZUVOGetLanguage("ID3398"));
        for (int slot = 1; slot <= kSlots; ++slot)
            zuvo_ui::onRelease<SmeltLayer>(named(generals, "img_" + std::to_string(slot)), *this,
                                  [slot](SmeltLayer& s) { s.tapGeneralSlot(slot); }, sound);
    }
    // The handler gets no slot number: a tap on any rune slot opens the same choice.
    if (auto runes = tabPanel("skill_lay"))
        for (int slot = 1; slot <= kSlots; ++slot)
            zuvo_ui::onRelease<SmeltLayer>(named(runes, "img_" + std::to_string(slot)), *this,
                                  [](SmeltLayer& s) { s.FunctionSelectSkill(); }, sound);
    if (auto exchange = named(panel_, "btn_fuwen")) {
        zuvo_ui::onRelease<SmeltLayer>(exchange, *this, [](SmeltLayer& s) { s.tapRuneExchange(); }, {.feedback = false});
    }
    if (auto shop = named(named(panel_, "wujiang_text"), "Button"))
        zuvo_ui::onRelease<SmeltLayer>(shop, *this, [](SmeltLayer&) {
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(ZUVO_OpenIndex::GeneralsShop);
        }, sound);
    // Draws the empty slots first; zidongChoose() then puts the automatic choice in them.
    drawSlots();
    zidongChoose();
    if (auto p = tabPanel("ronglian_lay"))
        p->setVisible(true);
    for (const char* hidden : {"skill_lay", "wujiang_lay", "wujiang_text"})
        if (auto p = tabPanel(hidden))
            p->setVisible(false);
    // The buttons pass their tab number, which differs from type: button 2 leads to type 3 and
    // button 3 to type 2.
    for (int tab = 1; tab <= 3; ++tab)
        if (auto b = named(panel_, "btn_" + std::to_string(tab))) {
            b->setTag(tab);
            zuvo_ui::onRelease<SmeltLayer>(b, *this, [tab](SmeltLayer& s) { s.settype(tab); }, {.feedback = false});
        }
}

void SmeltLayer::helpButton()
{
    if (auto button = named(panel_, "Button_35"))
        ZUVOService<HelpService>().addHelpButtonEffect(type == 3 ? 14 : 2, button.get());
}

// Repaints the tab and action buttons by whether their functions are open. settype() calls it on
// each change of tab, so a function opened meanwhile shows there without a rebuild.
void SmeltLayer::setBtnState()
{
    if (!panel_)
        return;
    // The same pairs are tested in settype(). This loop only colours the buttons; the test there
    // is what refuses the tab.
    for (auto [tab, fid] : {std::pair{2, int{ZUVO_OpenIndex::RongCard}}, {3, int{ZUVO_OpenIndex::FenJieFuWen}}}) {
        if (auto b = named(panel_, "btn_" + std::to_string(tab))) {
            const bool open = openSilently(fid);
            b->setColor(open ? ZUVO_ColoeRBai : ZUVO_ColoeRHui);
            ZUVOisBtnSuo(open, b.get());
        }
    }
    if (auto b = named(panel_, "btn_1"))
        b->setColor(ZUVO_ColoeRBai);
    // A closed function gets the grey picture in all three button states, and an open one gets its
    // own pictures back, so the look can change either way.
    auto look = [](const Ptr<engine::Node>& button, int fid, const char* normal, const char* pressed) {
        if (!button)
            return;
        const bool open = openSilently(fid);
        if (open)
            setTextures(button, normal, pressed, pressed);
        else
            setTextures(button, "btn_hui_01.png", "btn_hui_01.png", "btn_hui_01.png");
        ZUVOisBtnSuo(open, button.get());
    };
    look(child(panel_, ButtonNTag), ZUVO_OpenIndex::PuDaZao, "btn_blue_01.png", "btn_blue_02.png");
    look(child(panel_, ButtonSTag), ZUVO_OpenIndex::ShenEquip, "btn_yellow_1.png", "btn_yellow_2.png");
    look(named(panel_, "btn_fuwen"), ZUVO_OpenIndex::FuWenDuihuan, "btn_blue_01.png", "btn_blue_02.png");
}

void SmeltLayer::removeChoosers()
{
    if (auto root = ZUVORootLayer())
        for (const char* name : {kGeneralsChooser, kRuneChooser})
            if (auto chooser = root->getChildByName(name))
                chooser->removeFromParent();
}

// Returns the screen to its state before build(). makeInformation is left alone, so the offer is
// still there for the next build.
void SmeltLayer::unInit()
{
    auto& events = engine::Director::instance().eventDispatcher();
    for (int id : listeners_)
        events.removeListener(id);
    listeners_.clear();
    // The choosers live on the shell; they must not outlive the build they serve.
    removeChoosers();
    // This also drops the callback that ends the furnace animation. That callback would have
    // removed the swallow layer, so it is removed below while playing_ still tells that one is up;
    // otherwise touches would stay blocked.
    stopAllActions();
    ContentLayer::unInit();
    if (playing_)
        if (auto main = ZUVOMainScreen())
            main->removeSwallowLayer();
    playing_ = false;
    layout_.reset();
    panel_.reset();
    sprites_.clear();
    chooseEquipments = json::array();
    placedGenerals_.clear();
    placedRunes_.clear();
    m_str.clear();
    type = 1;
    lv = 1;
}

// Changes the tab. The refusals come before any change to type or to the widgets, so a closed
// function or a number outside 1 to 3 leaves the current tab standing.
void SmeltLayer::settype(int tab)
{
    if (!isInit())
        return;
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    if (tab == 3 && !openOrTip(ZUVO_OpenIndex::FenJieFuWen))
        return;
    if (tab == 2 && !openOrTip(ZUVO_OpenIndex::RongCard))
        return;
    if (tab < 1 || tab > 3)
        return;
    auto autoButton = named(panel_, "Button_auto");
    if (autoButton)
        autoButton->setVisible(false);
    // Tab 1 gives type 1 (equipment), tab 2 gives type 3 (generals) and tab 3 gives type 2
    // (runes).
    type = tab == 1 ? 1 : tab == 3 ? 2 : 3;
    if (auto smeltButton = child(panel_, ButtonSmeltTag))
        smeltButton->setPositionX(type == 3 ? 440 : 320);
    if (autoButton)
        autoButton->setVisible(type == 3);
    if (auto strip = named(panel_, "wujiang_text"))
        strip->setVisible(type == 3);
    setBtnState();
    static const char* labels[][2] = {{"text_zhuangbeironglian_01.png", "text_zhuangbeironglian_02.png"},
                                      {"text_wujiangronglian_01.png", "text_wujiangronglian_02.png"},
                                      {"text_fuwenronglian_01.png", "text_fuwenronglian_02.png"}};
    // The tabs are lined up anew from button 1, whose own place is kept, so repeated calls do not
    // drift. Each step is the button's width less 15: from x = 100 with widths of 160 they stand
    // at 100, 245 and 390.
    float x = 0;
    for (int n = 1; n <= 3; ++n) {
        auto b = named(panel_, "btn_" + std::to_string(n));
        if (!b)
            continue;
        if (n == 1)
            x = b->getPositionX();
        b->setPositionX(x);
        x += b->getContentSize().width - 15;
        const bool selected = n == tab;
        b->setPositionY(selected ? 980 : 985);
        if (selected)
            setTextures(b, "btn_items__01.png", "btn_items__01.png", "btn_items__01.png");
        else
            setTextures(b, "btn_items__02.png", "btn_items__02.png", "btn_items__01.png");
        // Rows of labels follow the tab number, not type; column 0 is the picture for the selected
        // tab.
        loadImage(named(b, "Image_text"), labels[n - 1][selected ? 0 : 1]);
    }
    addLabel();
    setTypeView();
}

// Shows the panel of the current type and hides the other two, so type has to be set before the
// call.
void SmeltLayer::setTypeView()
{
    helpButton();
    auto smeltButton = child(panel_, ButtonSmeltTag);
    buttonText(smeltButton, ZUVOGetLanguage(type == 2 ? "ID3217" : "ID3236"));
    if (auto p = tabPanel("ronglian_lay"))
        p->setVisible(type == 1);
    if (auto p = tabPanel("skill_lay"))
        p->setVisible(type == 2);
    if (auto p = tabPanel("wujiang_lay"))
        p->setVisible(type == 3);
    // Entering the generals tab starts with no generals placed. A chooser left on the root layer
    // is only hidden here; unInit() removes it.
    if (type == 3) {
        placeGenerals({});
        GeneralsOrder();
        setWujiang();
        if (auto root = ZUVORootLayer())
            if (auto chooser = root->getChildByName(kGeneralsChooser))
                chooser->setVisible(false);
    }
}

// Writes the counts for the current type and shows the buttons that belong to it. It can be called
// at any time, as it returns when the screen is not built.
void SmeltLayer::addLabel()
{
    if (!isInit() || !panel_)
        return;
    auto strip = named(panel_, "text_lay");
    // Shown again first, because the generals tab hides this strip and the other two need it.
    if (strip)
        strip->setVisible(true);
    auto forge = child(panel_, ButtonNTag), special = child(panel_, ButtonSTag);
    auto exchange = named(panel_, "btn_fuwen");
    buttonText(exchange, ZUVOGetLanguage("ID3252"));
    auto currency = child(panel_, LabelTag);
    // The forge points are the equipment tab's; the runes tab's count is in its label.
    if (auto points = named(strip, "num"))
        points->setVisible(type == 1);
    if (type == 1) {
        setText(named(strip, "num"), std::to_string(User::getInstance().forgepoint));
        setText(currency, ZUVOGetLanguage("ID100394") + "：");
        for (auto& b : {forge, special})
            if (b)
                b->setVisible(true);
        if (exchange)
            exchange->setVisible(false);
    } else if (type == 2) {
        for (auto& b : {forge, special})
            if (b)
                b->setVisible(false);
        if (exchange)
            exchange->setVisible(true);
        // The rune count is part of the caption: 35 fragments read as the caption, a colon and 35.
        // For equipment the caption stands alone and the number goes into "num".
        setText(currency, ZUVOGetLanguage("ID3251") + "：" +
                              std::to_string(ZUVORecordWhole(ZUVO_Skill_Data, "fragmentnum", Whole::Floor)));
    } else if (strip) {
        strip->setVisible(false);
    }
    if (auto generals = named(panel_, "wujiang_text")) {
        setText(named(generals, "text"), ZUVOGetLanguage("ID3322"));
        setText(named(generals, "num"), std::to_string(wholeNumber(ZUVOItemCount(512), Whole::Truncate)));
        generals->setVisible(type == 3);
    }
}

// The dot is created once and found again by its name, so later calls only switch it on or off.
void SmeltLayer::makeSpecialEquipmentRedDot()
{
    if (!isInit() || !panel_)
        return;
    auto button = child(panel_, ButtonSTag);
    if (!button)
        return;
    auto mark = button->getChildByName("new");
    if (!mark) {
        auto dot = ui::ImageView::create("icon_new_2.png");
        dot->setPosition(button->getContentSize().width - 10, button->getContentSize().height - 10);
        dot->setName("new");
        button->addChild(dot, 5);
        mark = dot;
    }
    // Ten of item 4 are what one artifact costs in the special forge: with 9 the dot is hidden,
    // with 10 it shows.
    mark->setVisible(ZUVOItemCount(4) >= 10);
}

// The guide finger is taken off before the test, so it goes even if the function is still closed.
void SmeltLayer::tapForge()
{
    if (auto forge = child(panel_, ButtonNTag))
        forge->removeChildByTag(kTaskFingerTag);
    if (!openOrTip(ZUVO_OpenIndex::PuDaZao))
        return;
    // Without an offer (its request failed) the offer is asked again and
    // the popup opens when it comes.
    if (!makeInformation.is_object()) {
        requestOffer(true);
        return;
    }
    ZUVOOpenPopup("showLayerWithTag", {.kind = 10, .data = makeInformation});
}

// Goes through the jump registered for this index, which opens the popup, so the forge does not
// create it here.
void SmeltLayer::tapSpecial()
{
    if (auto main = ZUVOMainScreen())
        main->gotoIndex(ZUVO_OpenIndex::ShenEquip);
}

void SmeltLayer::tapRuneExchange()
{
    ZUVOPlaySoundEffect("select.mp3");
    if (auto main = ZUVOMainScreen())
        main->gotoIndex(ZUVO_OpenIndex::FuWenDuihuan);
}
