/*
 * Runs the sliding chat window: it files incoming messages into three tabs, draws the chosen tab
 * and sends what the player types. Both message events end in addChatItem, which lets
 * chat::fileEntry pick the tab, stores the entry in lists_ and has setCustom_item build its row.
 * lists_ holds the messages, while listView_ mirrors just the tab whose index is in isWorld, so it
 * can be redrawn from there. During an offline batch batching_ holds drawing back and listStale_
 * remembers that it is due. warnAction blinks the chat button while the window is closed, and
 * opening the window stops it.
 */
#include "Layer/Chat/ChatLayerNew.h"

#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ChatControlUtil.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/Utf8.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;

namespace {

constexpr const char* kBlinkKey = "chatBlink";
constexpr const char* kInputGuardKey = "chatInputGuard";
// Each tab's label, chosen and not.
const char* const kTabLabels[][2] = {{"text_liaotian_shijie_01.png", "text_liaotian_shijie_02.png"},
                                     {"text_liaotian_gonghui_01.png", "text_liaotian_gonghui_02.png"},
                                     {"text_liaotian_xitong_01.png", "text_liaotian_xitong_02.png"}};

void logDropped(const char* why)
{
    std::fprintf(stderr, "chat: dropped %s\n", why);
}

} // namespace

engine::Ptr<ChatLayerNew> ChatLayerNew::create()
{
    auto layer = std::make_shared<ChatLayerNew>();
    layer->build();
    return layer;
}

void ChatLayerNew::build()
{
    auto& events = engine::Director::instance().eventDispatcher();
    events.addCustomListener(
        "refreshMessage",
        [this](engine::EventCustom& event) {
            const json* payload = event.data<json>();
            // The key is checked first because operator[] on a const json must not be given a
            // missing key.
            if (!payload || !payload->is_object() || !payload->contains("_data"))
                return logDropped("a message event without _data");
            refreshMessage((*payload)["_data"]);
        },
        this);
    events.addCustomListener(
        "refreshMessageMore",
        [this](engine::EventCustom& event) {
            const json* payload = event.data<json>();
            if (!payload || !payload->is_object() || !payload->contains("_datas") || !(*payload)["_datas"].is_array())
                return logDropped("an offline list that is no list");
            addMessages((*payload)["_datas"]);
        },
        this);

    root_ = ui::loadLayout("ChatUI.json");
    root_->setTag(kBackgroundTag);
    root_->setTouchEnabled(true);
    addChild(root_);
    // The isOpen test matters: setMove(false) first puts the window at the start of its closing
    // slide, so a closed window would jump and slide again.
    zuvo_ui::onRelease(root_, [this] {
        if (isOpen)
            setMove(false);
    }, {.feedback = false});
    window_ = ui::requireByTag<ui::Widget>(root_, kWindowTag);
    // Read before any slide has moved the window. setMove works out its positions from this value,
    // so repeated opening and closing does not drift.
    closedWindowX_ = window_->getPositionX();
    chatButton_ = ui::requireByTag<ui::Button>(window_, kChatButtonTag);
    zuvo_ui::onRelease(chatButton_, [this] {
        setMove(!isOpen);
    }, {.feedback = false});
    zuvo_ui::onRelease(ui::requireByTag<ui::Button>(window_, kSendTag), [this] {
        sendMessage();
    }, {.feedback = false});
    // The order has to match chat::Tab and the rows of kTabLabels, since the same index picks the
    // button, its label images and the message list.
    const int tabTags[] = {kWorldTabTag, kGuildTabTag, kSystemTabTag};
    for (int tab = 0; tab < 3; ++tab) {
        tabs_[tab] = ui::requireByTag<ui::Button>(window_, tabTags[tab]);
        // Kept because showTab raises the chosen tab; adding the 3 px to this level rather than to
        // the current one stops them piling up.
        tabBaseY_[tab] = tabs_[tab]->getPositionY();
        zuvo_ui::onRelease(tabs_[tab], [this, tab] {
            chooseTab(tab);
        }, {.feedback = false});
    }
    listView_ = ui::requireByTag<ui::ListView>(window_, kListTag);

    // The hidden layout widget serves only for its height: the clip is centred on its y, and the
    // edit box sits inside the clip.
    auto heightField = ui::requireByTag<ui::Widget>(window_, kInputHeightTag);
    heightField->setVisible(false);
    auto clip = ui::Layout::create();
    clip->setClippingEnabled(true);
    clip->setContentSize({358, 50});
    clip->setAnchorPoint({0, 0.5f});
    clip->setPosition({70, heightField->getPositionY()});
    clip->setName("InputClip");
    window_->addChild(clip, 2);
    input_ = ui::EditBox::create({360, 50}, "table_text_bg_05.png");
    input_->setCapInsets({11, 11, 1, 1});
    input_->setFontName("Paint Boy");
    input_->setFontSize(25);
    input_->setFontColor({0, 0, 0});
    input_->setMaxLength(200);
    input_->setPlaceHolder(ZUVOGetLanguage("ID3035"));
    input_->setPlaceholderFontSize(25);
    input_->setPlaceholderFontColor({117, 76, 36});
    input_->setReturnType(ui::EditBoxReturnType::Done);
    input_->setAnchorPoint({0, 0});
    input_->setPosition({0, 0});
    input_->setName("EditBox_chat");
    clip->addChild(input_);
    // isEnterFile is set when editing ends and cleared 0.1 seconds after a Return or Changed
    // event. While it is set, a tap on a chat line does not overwrite the typed text.
    input_->addEventListener([this](ui::EditBox*, ui::EditBoxEventType type) {
        if (type == ui::EditBoxEventType::Ended) {
            isEnterFile = true;
        } else if (type == ui::EditBoxEventType::Return || type == ui::EditBoxEventType::Changed) {
            scheduleOnce([this](float) { isEnterFile = false; }, 0.1f, kInputGuardKey);
        }
    });
    showTab(chat::World);
}

void ChatLayerNew::onExit()
{
    // The flag has to fall together with the schedule. Left true, it would keep warnAction from
    // starting the blink again until the window was next opened.
    unschedule(kBlinkKey);
    blinking_ = false;
    engine::Layer::onExit();
}

// ---- opening and the new-message mark ----

void ChatLayerNew::setMove(bool open)
{
    isOpen = open;
    // A slide still running would go on pulling the window towards its old target.
    window_->stopAllActions();
    if (open) {
        // The layer jumps from 640 to 0 while the window is shifted 640 the other way, so a window
        // at rest keeps its place on screen and then slides left by kSlide.
        setPositionX(0);
        window_->setPositionX(closedWindowX_ + 640);
        window_->runAction(engine::MoveTo::create(kSlideSeconds, {closedWindowX_ + 640 - kSlide, window_->getPositionY()}));
        // Lowering the mark ignores the tab argument.
        warnAction(false, isWorld);
    } else {
        setPositionX(640);
        window_->setPositionX(closedWindowX_ + kSlide - 640);
        window_->runAction(engine::MoveTo::create(kSlideSeconds, {closedWindowX_, window_->getPositionY()}));
    }
}

// Raising the mark starts the blink and turns the closed window to the tab of the new message, so
// that tab is in view when it opens. Lowering it restores the plain button picture.
void ChatLayerNew::warnAction(bool raise, int tab)
{
    if (!raise) {
        unschedule(kBlinkKey);
        blinking_ = false;
        chatButton_->loadTextures("btn_liaotian_01.png", "", "");
        return;
    }
    // An open window neither blinks nor has its tab changed under the reader.
    if (isOpen)
        return;
    if (!blinking_) {
        blinking_ = true;
        blinkTicks_ = 0;
        schedule(
            [this](float) {
                // Odd ticks show the second picture and even ticks the first, so the button
                // changes once a second, beginning one second after the message.
                chatButton_->loadTextures(++blinkTicks_ % 2 ? "btn_liaotian_02.png" : "btn_liaotian_01.png", "", "");
            },
            1.0f, kBlinkKey);
    }
    if (tab != isWorld)
        showTab(tab);
}

// ---- tabs ----

void ChatLayerNew::chooseTab(int tab)
{
    if (tab == isWorld)
        return;
    if (tab == chat::Guild && !User::getInstance().joinClub) {
        ZUVOPromptBox(ZUVOGetLanguage("ID3124"), 1.5f);
        return;
    }
    showTab(tab);
    input_->setText("");
}

void ChatLayerNew::showTab(int tab)
{
    isWorld = tab;
    for (int i = 0; i < 3; ++i) {
        const bool chosen = i == tab;
        tabs_[i]->loadTextures(chosen ? "btn_items__01.png" : "btn_items__02.png", "", "");
        if (auto label = ui::findByTag<ui::ImageView>(tabs_[i], kTabLabelTag))
            label->loadTexture(kTabLabels[i][chosen ? 0 : 1]);
        // The chosen tab stands 3 px higher than the level the layout gives.
        tabs_[i]->setPositionY(tabBaseY_[i] + (chosen ? 3 : 0));
    }
    refreshList();
}

// ---- filing ----

void ChatLayerNew::refreshMessage(const json& frame)
{
    if (!frame.is_object())
        return logDropped("a message that is no record");
    addChatItem(chat::setInfo(frame));
}

void ChatLayerNew::addMessages(const json& frames)
{
    // The batch is filed first and the list drawn once after it.
    batching_ = true;
    // Walked from last to first, so element 0 ends at the bottom of its tab. If 60 elements go to
    // one tab, elements 0 to 49 stay and the other ten are pushed out by kTabCapacity.
    for (size_t i = frames.size(); i-- > 0;) {
        if (!frames[i].is_object()) {
            logDropped("an offline message that is no record");
            continue;
        }
        addChatItem(chat::setInfo(frames[i]));
    }
    // Cleared before the redraw, as refreshList would otherwise only mark the list stale again.
    batching_ = false;
    if (listStale_)
        refreshList();
}

// Takes the entry by value because fileEntry writes its markup and plain text before it is moved
// into the list.
void ChatLayerNew::addChatItem(chat::ChatEntry entry)
{
    const User& user = User::getInstance();
    const chat::Filing filing =
        chat::fileEntry(entry, {.showChat = user.isShowChat, .showSystemMessage = user.isShowSystemMessage,
                                .guildId = ZUVOGuildId()});
    // Comes before the tab test and applies to offline messages as well as live ones.
    if (filing.broadcast)
        if (auto top = ZUVOTopLayer())
            top->addSmallHornText(*filing.broadcast);
    if (!filing.tab)
        return;
    auto& list = lists_[*filing.tab];
    // Remembered for later: when the oldest entry goes, its drawn row at index 0 has to go too.
    const bool full = list.size() >= chat::kTabCapacity;
    if (full)
        list.pop_front();
    // Stored before warnAction runs, since that may switch tabs and redraw from lists_; the new
    // line would be missing from that drawing.
    list.push_back(std::move(entry));
    const int shown = isWorld;
    warnAction(true, *filing.tab);
    // A tab switch has drawn the new tab whole; a line of another tab shows
    // when its tab is chosen.
    if (isWorld != shown || *filing.tab != isWorld)
        return;
    if (batching_) {
        listStale_ = true;
        return;
    }
    // The new line is added to the lines already drawn; the others stay.
    if (full && !listView_->getItems().empty())
        listView_->removeItem(0);
    listView_->pushBackCustomItem(setCustom_item(list.back()));
    // Drawn rows and stored entries have to pair up one to one. At capacity, 50 less the oldest
    // plus the new one is 50 on both sides; any other count is put right by a full redraw.
    if (listView_->getItems().size() != list.size())
        return refreshList();
    listView_->refreshView();
    listView_->jumpToBottom();
}

// ---- sending ----

void ChatLayerNew::sendMessage()
{
    std::string text = input_->getText();
    if (text.empty()) {
        ZUVOPromptBox(ZUVOGetLanguage("ID12005"));
        return;
    }
    // The system tab is read-only, so the box is emptied and a notice shown.
    if (isWorld == chat::System) {
        input_->setText("");
        ZUVOPromptBox("不能发送系统消息");
        return;
    }
    auto& connection = ChatControlUtil::instance();
    // A line typed while the chat server is away stays in the box, with the
    // reason, instead of vanishing unsent.
    if (!connection.isOpen()) {
        ZUVOPromptBox(ZUVOGetLanguage("ID3127"));
        return;
    }
    text = ZUVOCheckShieldWord(text);
    const bool world = isWorld == chat::World;
    // isFirst falls only when the reply handler runs, so every line sent before that, to the guild
    // as well, makes this call again. The weak pointer covers a reply that arrives after the layer
    // is gone.
    if (isFirst) {
        auto weak = weakSelf<ChatLayerNew>();
        ZUVOCall("sendWorldChartMessage").anyPayload().promptFor(2).send([weak](const ServerResponse&) {
            if (auto self = weak.lock())
                self->isFirst = false;
        });
    }
    // The world channel goes out with target 0, the guild channel with the guild's id. The line is
    // not added to lists_ here; it appears once it comes in as a message event.
    connection.sendNormalMessage(world ? "w" : "c", world ? 0 : ZUVOGuildId(), text);
    input_->setText("");
}

// ---- lines ----

void ChatLayerNew::refreshList()
{
    // Tab switches in the middle of a batch land here too, so a long offline list costs one redraw
    // instead of many.
    if (batching_) {
        listStale_ = true;
        return;
    }
    listStale_ = false;
    listView_->removeAllItems();
    for (const auto& entry : lists_[isWorld])
        listView_->pushBackCustomItem(setCustom_item(entry));
    listView_->refreshView();
    listView_->jumpToBottom();
}

namespace {

// The widest a line's text is laid out; its bubble is 33 wider.
constexpr float kTextWidth = 400;

// A name no wider than width: the most of its first characters that fit.
void fitName(ui::Text& label, const std::string& name, float width)
{
    if (label.getContentSize().width <= width)
        return;
    // Binary search in which fits characters are known to fit and over characters are known not
    // to. For 8 characters of which 4 fit, it tries 4, 6 and 5, then stops at fits 4 and over 5.
    size_t fits = 0, over = engine::utf8::count(name);
    while (over - fits > 1) {
        const size_t mid = (fits + over) / 2;
        label.setString(engine::utf8::cut(name, mid));
        (label.getContentSize().width <= width ? fits : over) = mid;
    }
    // The last cut tried may have been too wide, as 5 is in that example, so the best one is set
    // again.
    label.setString(engine::utf8::cut(name, fits));
}

} // namespace

engine::Ptr<ui::Widget> ChatLayerNew::setCustom_item(const chat::ChatEntry& entry) const
{
    const User& user = User::getInstance();
    const bool own = entry.from_uid && *entry.from_uid == user.uid;
    const float width = listView_->getContentSize().width;

    // Laid out once, in its colour; the system font draws from the second layout on.
    auto text = KQRichText::create("", kTextWidth, 22.0f, true);
    text->setDefaultFontColor(engine::Color3B{0, 0, 0});
    text->updateTextData(entry.markup);
    const engine::Size textSize = text->getMyContentSize();
    // The 33 and 25 are the margins around the text. A text 20 wide would give 53 and gets the
    // minimum of 70; one 400 wide gives 433.
    const float bubbleW = std::max(70.0f, textSize.width + 33), bubbleH = std::max(58.0f, textSize.height + 25);

    auto row = ui::Layout::create();
    // The 40 extra are 30 above the bubble, beside the name, and 10 left free below it.
    row->setContentSize({width, bubbleH + 40});
    row->setName("ChatLine");
    const float top = bubbleH + 40;

    auto frame = ui::ImageView::create("icon_hero_Kuang.png");
    frame->setScale(0.6f);
    frame->setName("HeadFrame");
    // getContentSize leaves out the scale, so the 0.6 is applied by hand.
    const float frameW = frame->getContentSize().width * 0.6f, frameH = frame->getContentSize().height * 0.6f;
    frame->setPosition({own ? width - frameW / 2 : frameW / 2, top - frameH / 2});
    row->addChild(frame, 1);
    const bool job = entry.from_ujob && *entry.from_ujob >= 1 && *entry.from_ujob <= 3;
    auto head = ui::ImageView::create(job ? "role_tou_" + std::to_string(*entry.from_ujob) + ".png" : "role_head_013.png");
    head->setScale(job ? 1.0f : 1.1f);
    // As a child of the frame, the head is placed in the frame's unscaled size and shrinks with
    // it.
    head->setPosition({frame->getContentSize().width / 2, frame->getContentSize().height / 2});
    frame->addChild(head);
    if (entry.from_uid && *entry.from_uid > 0 && !own) {
        // Copied for the handler, because the entry may be dropped from its list while the row is
        // still there.
        const int64_t uid = *entry.from_uid;
        frame->setTouchEnabled(true);
        zuvo_ui::onClose(frame, [uid] {
            ZUVOOpenPopup("showInformationLayer", {.id = uid});
        });
    }
    if (entry.vip && *entry.vip > 0) {
        char name[32];
        // Level 3 gives "text_vipLv_03.png". The badge hangs on the row, not on the frame, and so
        // escapes the frame's 0.6 scale.
        std::snprintf(name, sizeof name, "text_vipLv_%02d.png", static_cast<int>(*entry.vip));
        auto badge = ui::ImageView::create(name);
        badge->setName("VipBadge");
        badge->setPosition({frame->getPositionX(), top - 4});
        row->addChild(badge, 2);
    }

    // Name and rank beside the head, mirrored for the player's own lines.
    const float side = own ? -1.0f : 1.0f;
    const float nameX = own ? width - frameW - 10 : frameW + 10;
    auto name = ui::Text::create(entry.from_uname, ZUVOLanguage::SimpleChineseTTF, 22);
    name->setTextColor({205, 236, 255, 255});
    name->setAnchorPoint({own ? 1.0f : 0.0f, 1});
    name->setPosition({nameX, top});
    name->setName("Name");
    row->addChild(name);
    engine::Ptr<ui::Text> rankLabel;
    // A title without a row in the table simply gets no rank label.
    if (entry.title)
        if (const auto* rank = configures::designRow("cfg_giftcup", *entry.title)) {
            rankLabel = ui::Text::create("[" + rank->text("name").value_or("") + "]", ZUVOLanguage::SimpleChineseTTF, 22);
            rankLabel->setTextColor({168, 91, 0, 255});
            // The rank's brown reads on the window's wood only with a rim.
            rankLabel->enableOutline({255, 236, 190, 255}, 2);
            rankLabel->setAnchorPoint({own ? 1.0f : 0.0f, 1});
            rankLabel->setName("Rank");
            row->addChild(rankLabel);
        }
    // Name and rank together reach no further than the widest bubble.
    fitName(*name, entry.from_uname, kTextWidth + 33 - (rankLabel ? rankLabel->getContentSize().width + 6 : 0));
    // Placed only now because its position depends on the width the name has after fitting.
    if (rankLabel)
        rankLabel->setPosition({nameX + side * (name->getContentSize().width + 6), top});

    auto bubble = engine::Scale9Sprite::create("table_liaotianqipao_01.png", {0, 0, 40, 50}, {19, 40, 1, 1});
    bubble->setContentSize({bubbleW, bubbleH});
    // Flipped about its left edge, the player's own bubble reaches leftwards.
    bubble->setAnchorPoint({0, 1});
    bubble->setPosition({nameX, top - 30});
    bubble->setName("Bubble");
    if (own) {
        bubble->setScaleX(-1);
        bubble->setColor({156, 255, 122});
    }
    row->addChild(bubble);
    // The text is a child of the row, since inside the bubble the flip of the player's own lines
    // would mirror it.
    text->setMyAnchorPoint(own ? 1.0f : 0.0f, 1);
    text->setPosition({nameX + side * 20, top - 42});
    text->setName("Content");
    row->addChild(text, 1);

    // Only a job of exactly 0 makes a line untappable; a missing job does not.
    if (!entry.from_ujob || *entry.from_ujob != 0) {
        row->setTouchEnabled(true);
        std::string plain = entry.plain;
        // The layer owns the row through its list, so a strong pointer in the row's handler would
        // form a cycle and keep both alive.
        auto weak = weakSelf<ChatLayerNew>();
        zuvo_ui::onRelease(row, [weak, plain] {
            auto self = weak.lock();
            if (!self)
                return;
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (!self->isEnterFile)
                self->input_->setText(plain);
        }, {.feedback = false});
    }
    return row;
}
