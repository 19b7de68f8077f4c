/*
 * Shows incoming chat lines in two markup views, one for the world and one for the guild, and
 * sends typed lines through the native bridge. showChat lets olderChatLine decide which views a
 * line belongs to and adds it there whether or not the view is visible. isWorldOrSociaty picks
 * both the view in front and the channel of the next send. The input box hands its text over
 * through textString, which the send button reads. makeViews must run before showChat or a change
 * of view, since these use both views unchecked.
 */
#include "Layer/Chat/OlderChatPanel.h"

#include "Configures/DesignTables.h"
#include "Layer/Chat/ChatLayer.h"
#include "Layer/Chat/NewChatLayer.h"
#include "Layer/MainScreen.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/RichText/TextScrollView.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ChatControlUtil.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "platform/NativeBridge.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;

namespace chat {

namespace {

// Name and text are escaped separately, so a "<" in either cannot open a tag and the font tag
// added here is the sole markup. The colour covers the name and its colon; the text follows
// outside the tag.
std::string nameAndText(const std::string& name, const std::string& text)
{
    return "<font color=255,255,90>" + KQRichText::escape(name) + ":</font>" + KQRichText::escape(text);
}

// "rgb(r,g,b)": the numbers between the first four characters and the closing parenthesis.
std::string colourNumbers(const json& colour)
{
    // A segment without a colour arrives here as JSON null and becomes white.
    if (!colour.is_string())
        return "255,255,255";
    const std::string& text = colour.get_ref<const std::string&>();
    // "rgb(1,2,3)" has 10 characters, so this takes 5 from position 4: "1,2,3". The size test also
    // keeps size() - 5 from wrapping round on shorter strings; "rgb()" has exactly 5 and becomes
    // white.
    return text.size() > 5 ? text.substr(4, text.size() - 5) : "255,255,255";
}

} // namespace

// Routes one line by its channel: "w" to the world view, "s" to the broadcast and perhaps the
// world view, "e" to both views without a name, and every other channel to the guild view. A
// member left unset means that place gets nothing.
OlderLine olderChatLine(const std::string& name, const std::string& channel, const std::string& text,
                        bool showSystemMessage)
{
    OlderLine line;
    if (channel == "w") {
        line.world = nameAndText(name, text);
    } else if (channel == "s") {
        // Set before the parse, so the broadcast gets the text even if it is not a JSON array or
        // system messages are switched off.
        line.broadcast = text;
        // With false as third argument a malformed text yields a discarded value instead of an
        // exception, and is_array() is false for that.
        const json segments = json::parse(text, nullptr, false);
        if (!segments.is_array())
            return line;
        std::string markup;
        // A segment is an array with its text first and its colour third: ["Hi", 0, "rgb(1,2,3)"]
        // shows Hi in 1,2,3. Segments that do not start with a string are skipped, the rest still
        // show.
        for (const auto& s : segments)
            if (s.is_array() && !s.empty() && s[0].is_string())
                markup += "<font color=" + KQRichText::escape(colourNumbers(s.size() > 2 ? s[2] : json())) + ">" +
                          KQRichText::escape(s[0].get<std::string>()) + "</font>";
        if (showSystemMessage)
            line.world = markup;
    } else if (channel == "e") {
        line.world = line.guild = text;
    } else {
        line.guild = nameAndText(name, text);
    }
    return line;
}

} // namespace chat

namespace {

engine::Ptr<ui::Button> textButton(const char* textId, const char* normal, const char* pressed)
{
    auto button = ui::Button::create(normal, pressed);
    button->setTitleText(ZUVOGetLanguage(textId));
    button->setTitleFontName(ZUVOLanguage::SimpleChineseTTF);
    button->setTitleFontSize(26);
    return button;
}

} // namespace

// ---- the shared part ----

void OlderChatPanel::makeViews(engine::Node& parent, engine::Vec2 position, engine::Size size, engine::Size inner)
{
    // Both views take the same rectangle and one is visible at a time. The guild view starts
    // hidden to match isWorldOrSociaty, which starts true.
    worldTextScrollView = TextScrollView::create(position, size, inner, true);
    sociatyTextScrollView = TextScrollView::create(position, size, inner, true);
    sociatyTextScrollView->setVisible(false);
    parent.addChild(worldTextScrollView);
    parent.addChild(sociatyTextScrollView);
}

void OlderChatPanel::showChat(int64_t senderId, const std::string& senderName, const std::string& channel,
                              const std::string& text)
{
    // The setting is read for each line, so changing it affects later lines and leaves those
    // already in the view.
    const auto line = chat::olderChatLine(senderName, channel, text, User::getInstance().isShowSystemMessage);
    // The stored copy keeps the raw text, not the markup. System ("s") and "e" lines are not
    // stored.
    if (channel == "w")
        worldTextData.push_back({senderId, senderName, channel, text});
    else if (channel != "s" && channel != "e")
        sociatyTextData.push_back({senderId, senderName, channel, text});
    if (line.broadcast)
        if (auto top = ZUVOTopLayer())
            top->addSmallHornText(*line.broadcast);
    if (line.world)
        worldTextScrollView->addText(*line.world, 0);
    if (line.guild)
        sociatyTextScrollView->addText(*line.guild, 0);
}

void OlderChatPanel::connectChatServe()
{
    // The connect happens 0.1 seconds after the call, as an action of this panel, so callers
    // cannot count on a connection when this returns.
    runAction(engine::Sequence::create({engine::DelayTime::create(0.1f), engine::CallFunc::create([] { ZUVOConnectChat(); })}));
}

// Opens the input box on the running scene, not on the panel, so the box lies over the whole
// screen and can outlast the panel. Without a running scene nothing happens.
void OlderChatPanel::showChatBox()
{
    auto scene = engine::Director::instance().runningScene();
    if (!scene)
        return;
    auto box = engine::LayerColor::create({0, 0, 0, 180});
    box->setName("ChatBox");
    auto swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from the listeners below, so
    // the screen behind does not react while the box is open.
    swallow->onTouchBegan = [](engine::Touch&, engine::Event&) { return true; };
    engine::Director::instance().eventDispatcher().addTouchListener(swallow, box.get());
    scene->addChild(box, 100001);
    // box_ is a weak pointer: the scene owns the box, and chatBox() gives null once it is gone.
    box_ = box;

    // 610 by 86 from (15, 960) has its middle at (320, 1003), the position given to the image and
    // the field below.
    auto bar = engine::LayerColor::create({0, 0, 0, 255}, 610, 86);
    bar->setPosition(15, 960);
    box->addChild(bar);
    auto back = ui::ImageView::create("table_back_n.png");
    back->setScale9Enabled(true);
    back->setCapInsets({23, 23, 1, 1});
    back->setContentSize({610, 82});
    back->setPosition({320, 1003});
    box->addChild(back);
    auto edit = ui::EditBox::create({600, 82}, "table_back_n.png");
    edit->setCapInsets({23, 23, 1, 1});
    edit->setFontName(ZUVOLanguage::SimpleChineseTTF);
    edit->setFontSize(26);
    edit->setMaxLength(100);
    edit->setPlaceHolder(ZUVOGetLanguage("ID3035"));
    edit->setReturnType(ui::EditBoxReturnType::Done);
    edit->setPosition({320, 1003});
    edit->setName("EditBox_chat");
    box->addChild(edit);
    // The text reaches textString on the Return event and not with each key. The send button reads
    // textString, not the field.
    edit->addEventListener([this](ui::EditBox* sender, ui::EditBoxEventType type) {
        if (type == ui::EditBoxEventType::Return)
            textString = sender->getText();
    });
    auto cancel = textButton("ID8096", "btn_yellow_1.png", "btn_yellow_2.png");
    cancel->setName("Button_cancel");
    cancel->setPosition({200, 900});
    box->addChild(cancel);
    // Weak, because the handlers belong to buttons inside the box: a strong pointer would make the
    // box own itself through its child and it would not be freed.
    std::weak_ptr<engine::Node> weakBox = box;
    zuvo_ui::onRelease(cancel, [weakBox] {
        if (auto b = weakBox.lock())
            b->removeFromParent();
    }, {.feedback = false});
    auto send = textButton("ID8097", "btn_blue_01.png", "btn_blue_02.png");
    send->setName("Button_send");
    send->setPosition({440, 900});
    box->addChild(send);
    auto weak = weakSelf<OlderChatPanel>();
    // The panel may be gone while the box still stands, hence the weak pointer. With no text the
    // press does nothing and the box stays open.
    zuvo_ui::onRelease(send, [weak, weakBox] {
        auto self = weak.lock();
        if (!self || self->textString.empty())
            return;
        // With chat switched off the player gets a prompt; the box and the text stay.
        if (!User::getInstance().isShowChat) {
            ZUVOPromptBox(ZUVOGetLanguage("ID3143"), 2);
            return;
        }
        // The view is read at the moment of the press. A world line carries "0" as its third
        // argument, a guild line the "cid" of the guild record.
        if (self->isWorldOrSociaty)
            platform::nativeSendChatMessage("w", self->textString, "0");
        else
            platform::nativeSendChatMessage("c", self->textString, ZUVORecordText(ZUVO_Club_Total, "cid"));
        // Kept text goes out again if the box is reopened and send is pressed with nothing new
        // entered; the new field itself starts empty.
        if (!self->keepsTextAfterSend())
            self->textString.clear();
        if (auto b = weakBox.lock())
            b->removeFromParent();
    }, {.feedback = false});
}

// ---- the battle screen's panel ----

engine::Ptr<ChatLayer> ChatLayer::create()
{
    auto layer = std::make_shared<ChatLayer>();
    layer->init();
    return layer;
}

// Looked up at each use, because the layer has no parent yet while init runs. Null if the parent
// is not a ChatLayerHost, so callers test the result.
ChatLayerHost* ChatLayer::host() const { return dynamic_cast<ChatLayerHost*>(parent()); }

void ChatLayer::init()
{
    auto map = textButton("ID8091", "btn_blue_01.png", "btn_blue_02.png");
    map->setName("Button_map");
    map->setPosition({90, 40});
    map->setVisible(false);
    addChild(map);
    zuvo_ui::onClose(map, [] {
        if (auto main = ZUVOMainScreen())
            main->setLayer(ZUVO_MAINLAYER::CHANGEMAP_LAYER);
    });
    guildButton_ = textButton("ID8092", "btn_red_01.png", "btn_red_02.png");
    worldButton_ = textButton("ID8093", "btn_red_01.png", "btn_red_02.png");
    guildButton_->setName("Button_guild");
    worldButton_->setName("Button_world");
    // The two buttons share one place and one handler; visibility decides which can be pressed,
    // and each names the view it leads to.
    for (const auto& b : {guildButton_, worldButton_}) {
        b->setPosition({240, 40});
        addChild(b);
        zuvo_ui::onClose(b, [this] { switchView(); });
    }
    worldButton_->setVisible(false);
    auto settings = textButton("ID8094", "btn_yellow_1.png", "btn_yellow_2.png");
    settings->setName("Button_settings");
    settings->setPosition({390, 40});
    addChild(settings);
    zuvo_ui::onClose(settings, [] { ZUVOOpenPopup("showMoreLayerWithTag", {.kind = 3}); });
    auto fight = textButton("ID8095", "btn_blue_01.png", "btn_blue_02.png");
    fight->setName("Button_fight");
    fight->setPosition({540, 40});
    addChild(fight);
    zuvo_ui::onClose(fight, [this] {
        if (auto* h = host()) {
            const auto* map = configures::designRow("cfg_map", User::getInstance().nowmid);
            // The title is the current map's name, or empty if the row or its name is missing.
            h->setTitle(map ? map->text("mname").value_or("") : "");
            h->setLayerVisible();
        }
    });
    makeViews(*this, {50, 176}, {540, 410}, {540, 820});
    auto strip = engine::LayerColor::create({0, 0, 0, 255}, 610, 86);
    strip->setPosition(15, 80);
    addChild(strip);
    auto input = ui::ImageView::create("table_back_n.png");
    input->setScale9Enabled(true);
    input->setCapInsets({23, 23, 1, 1});
    input->setContentSize({610, 82});
    input->setPosition({320, 123});
    input->setName("Input_strip");
    addChild(input);
    // The strip is just a picture of an input field; touching it opens the real one.
    zuvo_ui::onRelease(input, [this] { showChatBox(); }, {.feedback = false});
}

void ChatLayer::switchView()
{
    // Only the way from world to guild needs a guild; the way back is open to all. The refusal
    // comes before any state changes.
    if (isWorldOrSociaty && !User::getInstance().joinClub) {
        ZUVOPromptBox(ZUVOGetLanguage("ID3124"), 2);
        return;
    }
    isWorldOrSociaty = !isWorldOrSociaty;
    worldTextScrollView->setVisible(isWorldOrSociaty);
    sociatyTextScrollView->setVisible(!isWorldOrSociaty);
    guildButton_->setVisible(isWorldOrSociaty);
    worldButton_->setVisible(!isWorldOrSociaty);
    if (auto* h = host())
        h->setTitle(ZUVOGetLanguage(isWorldOrSociaty ? "ID3034" : "ID3033"));
}

// Sets the world view outright instead of toggling, so it may be called in any state and
// repeatedly.
void ChatLayer::setWorldTitle()
{
    isWorldOrSociaty = true;
    worldTextScrollView->setVisible(true);
    sociatyTextScrollView->setVisible(false);
    guildButton_->setVisible(true);
    worldButton_->setVisible(false);
    if (auto* h = host())
        h->setTitle(ZUVOGetLanguage("ID3034"));
}

// ---- the popup ----

engine::Ptr<NewChatLayer> NewChatLayer::create()
{
    // init takes weak pointers to the layer, which works only once a shared pointer owns it, so it
    // cannot run in the constructor.
    auto layer = std::make_shared<NewChatLayer>();
    layer->init();
    return layer;
}

void NewChatLayer::init()
{
    root_ = ui::loadLayout("NewChatLayer.json");
    addChild(root_);
    auto child = ui::requireByTag<ui::Widget>(root_, 1000);
    auto buttons = ui::requireByTag<ui::Widget>(child, 1001);
    auto views = ui::requireByTag<ui::Widget>(child, 1002);
    auto weak = weakSelf<NewChatLayer>();
    zuvo_ui::onClose(ui::requireByTag<ui::Widget>(buttons, 2001), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    ui::requireByTag<ui::Widget>(buttons, 2000)->setVisible(false);
    zuvo_ui::onClose(ui::requireByTag<ui::Widget>(buttons, 2002), [] { ZUVOOpenPopup("showMoreLayerWithTag", {.kind = 3}); });
    zuvo_ui::onClose(ui::requireByTag<ui::Widget>(buttons, 2003), [weak] {
        if (auto self = weak.lock())
            self->showGuild(true);
    });
    zuvo_ui::onClose(ui::requireByTag<ui::Widget>(buttons, 2004), [weak] {
        if (auto self = weak.lock())
            self->showGuild(false);
    });
    // The views start at y = 70, just above the 70 high strip added next.
    makeViews(*views, {0, 70}, {564, 407}, {564, 814});
    // An empty layout with nothing but a size, there to catch the touch that opens the input box.
    auto strip = ui::Layout::create();
    strip->setContentSize({564, 70});
    strip->setName("Input_strip");
    views->addChild(strip);
    zuvo_ui::onRelease(strip, [weak] {
        if (auto self = weak.lock())
            self->showChatBox();
    }, {.feedback = false});
    // Must follow makeViews, since it sets the visibility of both views. Passing false skips the
    // guild check, so the popup opens on the world view for everyone.
    showGuild(false);
}

void NewChatLayer::showGuild(bool guild)
{
    if (guild && !User::getInstance().joinClub) {
        ZUVOPromptBox(ZUVOGetLanguage("ID3124"), 2);
        return;
    }
    isWorldOrSociaty = !guild;
    worldTextScrollView->setVisible(!guild);
    sociatyTextScrollView->setVisible(guild);
    auto buttons = ui::requireByTag<ui::Widget>(ui::requireByTag<ui::Widget>(root_, 1000), 1001);
    // Button 2003 leads to the guild and 2004 to the world, so the one for the current view is
    // hidden. 3000 shows with the guild view, 3001 with the world view.
    ui::requireByTag<ui::Widget>(buttons, 2003)->setVisible(!guild);
    ui::requireByTag<ui::Widget>(buttons, 2004)->setVisible(guild);
    ui::requireByTag<ui::Widget>(buttons, 3000)->setVisible(guild);
    ui::requireByTag<ui::Widget>(buttons, 3001)->setVisible(!guild);
}
