// The chat panel on the main screen: its place beside the content layers,
// the slide and the blinking handle on the headless clock, the tab lists,
// sending through the chat server with the first-chat report, and the
// lines of other players and of the player.
#include "ChatFixture.h"

#include "Layer/ScreenRegistry.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace {

std::string fileOf(const engine::Ptr<ui::Button>& button)
{
    const std::string& path = button->getNormalFile();
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

TEST_F(ChatPanelTest, StandsOverTheHomeAndBattleLayersOnly)
{
    openWithChat();
    auto chat = panel();
    EXPECT_EQ(chat->getLocalZOrder(), 8);
    EXPECT_EQ(chat->getPosition(), (engine::Vec2{640, 0}));
    EXPECT_FALSE(chat->isOpen);
    EXPECT_TRUE(chat->isVisible());
    main->setLayer(ZUVO_MAINLAYER::TOWER_LAYER);
    EXPECT_FALSE(chat->isVisible());
    main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    EXPECT_TRUE(chat->isVisible());
    // Lines are filed while the panel is hidden.
    main->setLayer(ZUVO_MAINLAYER::TOWER_LAYER);
    deliver(say(9, "乙", "隐藏时"));
    EXPECT_EQ(chat->list(chat::World).size(), 1u);
    // The chat jump shows the home page with the panel open; closing every
    // popup slides it shut and keeps it.
    main->gotoIndex(ZUVO_OpenIndex::chat);
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::INDEX_LAYER);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_TRUE(chat->isOpen);
    main->closeAllPopWindow();
    EXPECT_FALSE(chat->isOpen);
    EXPECT_EQ(main->getChildByTag(MainLayer::kChatTag), chat);
}

TEST_F(ChatPanelTest, SlidesFiveHundredFortySevenPixelsInATenthsThreeSeconds)
{
    openWithChat();
    auto chat = panel();
    const float closedX = chat->window()->getPositionX();
    const float onScreenClosed = chat->window()->convertToWorldSpace({0, 0}).x;
    harness.tap(chat->chatButton());
    EXPECT_TRUE(chat->isOpen);
    EXPECT_EQ(chat->getPositionX(), 0);
    // The window starts where it stood on screen.
    EXPECT_FLOAT_EQ(chat->window()->convertToWorldSpace({0, 0}).x, onScreenClosed);
    harness.advance(0.15);
    EXPECT_GT(chat->window()->getPositionX(), closedX + 640 - 547);
    harness.advance(0.2);
    EXPECT_FLOAT_EQ(chat->window()->getPositionX(), closedX + 640 - 547);
    EXPECT_FLOAT_EQ(chat->window()->convertToWorldSpace({0, 0}).x, onScreenClosed - 547);
    // A tap on the background closes it again.
    harness.tapAt({20, 600});
    EXPECT_FALSE(chat->isOpen);
    harness.advance(0.35);
    EXPECT_EQ(chat->getPositionX(), 640);
    EXPECT_FLOAT_EQ(chat->window()->getPositionX(), closedX);
    // On a closed panel the background lies off screen: taps there go by.
    harness.tapAt({20, 600});
    EXPECT_FALSE(chat->isOpen);
}

TEST_F(ChatPanelTest, AClosedPanelBlinksAndTurnsToTheTabOfTheLatestLine)
{
    openWithChat();
    auto chat = panel();
    User::getInstance().joinClub = true;
    ZUVO_Club_Person = json{{"cid", 12}};
    harness.tap(chat->tabButton(chat::Guild));
    ASSERT_EQ(chat->isWorld, chat::Guild);
    deliver(say(9, "乙", "世界的话"));
    EXPECT_EQ(chat->isWorld, chat::World);
    EXPECT_TRUE(chat->blinking());
    EXPECT_EQ(fileOf(chat->tabButton(chat::World)), "btn_items__01.png");
    EXPECT_EQ(fileOf(chat->tabButton(chat::Guild)), "btn_items__02.png");
    std::vector<std::string> shown;
    for (int second = 0; second < 3; ++second) {
        harness.advance(1.0);
        shown.push_back(fileOf(chat->chatButton()));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"btn_liaotian_02.png", "btn_liaotian_01.png", "btn_liaotian_02.png"}));
    // Another guild's line raises nothing.
    chat->setMove(true);
    chat->setMove(false);
    deliver(say(9, "乙", "别的公会", "c", "player", 13));
    EXPECT_FALSE(chat->blinking());
    // Opening stops the blinking; a line for another tab then changes nothing.
    deliver(say(9, "乙", "公会的话", "c", "player", "12"));
    EXPECT_EQ(chat->isWorld, chat::Guild);
    harness.tap(chat->chatButton());
    EXPECT_FALSE(chat->blinking());
    EXPECT_EQ(fileOf(chat->chatButton()), "btn_liaotian_01.png");
    deliver(say(9, "乙", "又一句"));
    EXPECT_EQ(chat->isWorld, chat::Guild);
    EXPECT_FALSE(chat->blinking());
    EXPECT_EQ(shownContents(), (std::vector<std::string>{"公会的话"}));
    harness.tap(chat->tabButton(chat::World));
    EXPECT_EQ(shownContents(), (std::vector<std::string>{"世界的话", "又一句"}));
}

TEST_F(ChatPanelTest, EachTabKeepsItsFiftyNewestLines)
{
    openWithChat();
    auto chat = panel();
    ZUVO_Club_Person = json{{"cid", 12}};
    deliver(say(9, "乙", "公会", "c", "player", 12));
    deliver(say(0, "", R"([["头",22,"x"],["系统的话",22,"x"]])", "w", "system"));
    for (int i = 1; i <= 51; ++i)
        deliver(say(9, "乙", "第" + std::to_string(i) + "句"));
    ASSERT_EQ(chat->list(chat::World).size(), 50u);
    EXPECT_EQ(*chat->list(chat::World).front().content, "第2句");
    EXPECT_EQ(*chat->list(chat::World).back().content, "第51句");
    EXPECT_EQ(chat->list(chat::Guild).size(), 1u);
    EXPECT_EQ(chat->list(chat::System).size(), 1u);
    EXPECT_EQ(chat->listView()->getItemCount(), 50u);
    // The system line also went to the broadcast, whole.
    ASSERT_FALSE(topBar().smallHornTable().empty());
    EXPECT_NE(topBar().smallHornTable().back().find("系统的话"), std::string::npos);
}

TEST_F(ChatPanelTest, OfflineListsShowOldestFirstBeforeLiveLines)
{
    openWithChat();
    json list = json::array();
    for (int i = 20; i >= 1; --i) // newest first, as they come
        list.push_back(say(9, "乙", "旧" + std::to_string(i)));
    ChatControlUtil::instance().showOffLineChats(list);
    deliver(say(9, "乙", "新"));
    const auto shown = shownContents();
    ASSERT_EQ(shown.size(), 21u);
    EXPECT_EQ(shown.front(), "旧1");
    EXPECT_EQ(shown[19], "旧20");
    EXPECT_EQ(shown.back(), "新");
}

TEST_F(ChatPanelTest, ALineOfMarkupFromAnotherPlayerShowsAsWritten)
{
    const std::string markup = "<font color=255,0,0>红字</font></br><sprite texture=icon_red.png />看我";
    openWithChat();
    auto chat = panel();
    // Live, through the chat server (which encodes it) and the core (which decodes it).
    chatServer.push(nlohmann::json{{"type", "say"}, {"from_uid", 9}, {"from_uname", "%E4%B9%99"},
                                   {"from_utype", "player"}, {"to_channel", "w"}, {"to_uid", 0},
                                   {"content", net::percentEncode(markup)}}
                        .dump());
    ASSERT_TRUE(pumpUntil([&] { return chat->list(chat::World).size() == 1; }));
    // Offline, from the server's history, encoded the same way.
    chatServer.push(nlohmann::json{{"type", "getofflinemessage"},
                                   {"data", {{{"from_uid", 9}, {"from_uname", "%E4%B9%99"}, {"from_utype", "player"},
                                              {"to_channel", "w"}, {"content", net::percentEncode(markup)}}}}}
                        .dump());
    ASSERT_TRUE(pumpUntil([&] { return chat->list(chat::World).size() == 2; }));
    const std::string plain = KQRichText::escape(markup);
    EXPECT_EQ(shownContents(), (std::vector<std::string>{plain, plain}));
    for (const auto& row : chat->listView()->getItems()) {
        auto name = std::dynamic_pointer_cast<ui::Text>(row->getChildByName("Name"));
        EXPECT_EQ(name->getString(), "乙");
        // No picture, and no colour but the default black.
        for (const auto& e : std::dynamic_pointer_cast<KQRichText>(row->getChildByName("Content"))->elements()) {
            EXPECT_NE(e.type_, RICH_SPRITE);
            if (e.type_ == RICH_TEXT) {
                EXPECT_EQ(e.color_, (engine::Color3B{0, 0, 0}));
            }
        }
    }
    // A tap on the line copies its text into the input line.
    harness.tap(chat->chatButton());
    harness.advance(0.35);
    harness.tap(chat->listView()->getItem(1));
    EXPECT_EQ(chat->input()->getText(), markup);
}

TEST_F(ChatPanelTest, HeadsOpenThePlayersInformation)
{
    std::vector<json> opened;
    openWithChat();
    ZUVOScreens().popup("showInformationLayer", PopupEntry::kAnyKind, [&](RootLayer&, const PopupArgs& args) {
        opened.push_back(args.id);
        return engine::Ptr<engine::Node>();
    });
    auto chat = panel();
    deliver(say(9, "乙", "别人"));
    deliver(say(501, "样本玩家", "自己"));
    harness.tap(chat->chatButton());
    harness.advance(0.35);
    auto other = chat->listView()->getItem(0), own = chat->listView()->getItem(1);
    harness.tap(std::dynamic_pointer_cast<engine::Node>(other->getChildByName("HeadFrame")));
    harness.tap(std::dynamic_pointer_cast<engine::Node>(own->getChildByName("HeadFrame")));
    EXPECT_EQ(opened, (std::vector<json>{9}));
    // The player's own line stands on the right in a flipped green bubble.
    auto bubble = own->getChildByName("Bubble");
    EXPECT_EQ(bubble->getScaleX(), -1);
    EXPECT_EQ(bubble->getColor(), (engine::Color3B{156, 255, 122}));
    EXPECT_GT(own->getChildByName("HeadFrame")->getPositionX(), other->getChildByName("HeadFrame")->getPositionX());
}

TEST_F(ChatPanelTest, SendingGoesThroughTheChatServerAndReportsTheFirstChatOnce)
{
    User::getInstance().uname = "样本玩家";
    openWithChat();
    auto chat = panel();
    server.script("sendWorldChartMessage", Reply_::withJson({0, "今日已上报"}));
    chat->input()->setText("大家好，我是傻瓜");
    harness.tap(ui::findByTag(chat->window(), ChatLayerNew::kSendTag));
    EXPECT_EQ(chat->input()->getText(), "");
    // The echo comes back as the player's own line, the blocked word masked.
    ASSERT_TRUE(pumpUntil([&] { return chat->list(chat::World).size() == 1; }));
    EXPECT_EQ(*chat->list(chat::World).back().content, "大家好，我是***");
    EXPECT_EQ(chat->list(chat::World).back().from_uid, 501);
    ASSERT_TRUE(settle());
    // The refused report stays to be made: the next line makes it again.
    EXPECT_TRUE(chat->isFirst);
    chat->input()->setText("再说一句");
    harness.tap(ui::findByTag(chat->window(), ChatLayerNew::kSendTag));
    ASSERT_TRUE(pumpUntil([&] { return !chat->isFirst; }));
    chat->input()->setText("第三句");
    harness.tap(ui::findByTag(chat->window(), ChatLayerNew::kSendTag));
    ASSERT_TRUE(pumpUntil([&] { return chat->list(chat::World).size() == 3; }));
    EXPECT_EQ(calls("sendWorldChartMessage").size(), 2u);
    EXPECT_EQ(calls("sendWorldChartMessage")[0].field("param"), "[]");
}

TEST_F(ChatPanelTest, RefusedSends)
{
    openWithChat();
    auto chat = panel();
    auto send = ui::findByTag(chat->window(), ChatLayerNew::kSendTag);
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string text;
        std::string prompt;
        bool keepsText;
    };
    const Case cases[] = {
        {"empty", [] {}, "", lang("ID12005"), false},
        {"system tab", [&] { harness.tap(chat->tabButton(chat::System)); }, "你好", "不能发送系统消息", false},
        {"connection gone", [&] { harness.tap(chat->tabButton(chat::World)); ChatControlUtil::instance().isConnect = false; ChatControlUtil::instance().closeChat(); pumpUntil([] { return !ChatControlUtil::instance().isOpening(); }); },
         "留着", lang("ID3127"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        chatServer.clearFrames();
        c.prepare();
        chat->input()->setText(c.text);
        harness.tap(send);
        EXPECT_TRUE(prompted(c.prompt));
        clearPrompt();
        EXPECT_EQ(chat->input()->getText(), c.keepsText ? c.text : "");
        pumpFor(0.05);
        for (const auto& f : chatServer.frames())
            EXPECT_NE(f.json.value("type", ""), "say");
    }
    EXPECT_TRUE(calls("sendWorldChartMessage").empty());
}

TEST_F(ChatPanelTest, TheGuildTabNeedsAGuild)
{
    openWithChat();
    auto chat = panel();
    harness.tap(chat->tabButton(chat::Guild));
    EXPECT_EQ(chat->isWorld, chat::World);
    EXPECT_TRUE(prompted(lang("ID3124")));
    User::getInstance().joinClub = true;
    ZUVO_Club_Person = json{{"cid", 12}};
    chat->input()->setText("留下");
    harness.tap(chat->tabButton(chat::Guild));
    EXPECT_EQ(chat->isWorld, chat::Guild);
    EXPECT_EQ(chat->input()->getText(), "");
    // Leaving the guild later keeps the tab; lines still go to channel "c".
    User::getInstance().joinClub = false;
    chat->input()->setText("会里的话");
    harness.tap(ui::findByTag(chat->window(), ChatLayerNew::kSendTag));
    ASSERT_TRUE(pumpUntil([&] {
        for (const auto& f : chatServer.frames())
            if (f.json.value("type", "") == "say")
                return true;
        return false;
    }));
    for (const auto& f : chatServer.frames())
        if (f.json.value("type", "") == "say") {
            EXPECT_EQ(f.json["to_channel"], "c");
            EXPECT_EQ(f.json["to_uid"], 12);
        }
}

TEST_F(ChatPanelTest, DamagedFirstChatRepliesLeaveTheReportPending)
{
    openWithChat();
    auto chat = panel();
    const json replies[] = {json{0, "服务器繁忙"}, json{"x"}, json::object(), json{2}};
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.dump());
        server.script("sendWorldChartMessage", Reply_::withJson(reply));
        chat->input()->setText("你好");
        harness.tap(ui::findByTag(chat->window(), ChatLayerNew::kSendTag));
        ASSERT_TRUE(pumpUntil([&] { return !calls("sendWorldChartMessage").empty(); }));
        ASSERT_TRUE(settle());
        pumpFor(0.05);
        EXPECT_TRUE(chat->isFirst);
        clearPrompt();
    }
    EXPECT_TRUE(harness.errors().empty());
}

TEST_F(ChatPanelTest, MalformedChatEventsAreDropped)
{
    openWithChat();
    auto chat = panel();
    auto& events = engine::Director::instance().eventDispatcher();
    events.dispatchCustomEvent("refreshMessage", std::any(json{{"_data", "text"}}));
    events.dispatchCustomEvent("refreshMessage", std::any(json::array()));
    events.dispatchCustomEvent("refreshMessage", std::any(std::string("raw")));
    events.dispatchCustomEvent("refreshMessageMore", std::any(json{{"_datas", {1, "x", nullptr}}}));
    events.dispatchCustomEvent("refreshMessageMore", std::any(json{{"_datas", "x"}}));
    deliver(say(9, "乙", "好的一句"));
    EXPECT_EQ(chat->list(chat::World).size(), 1u);
    EXPECT_TRUE(harness.errors().empty());
}

TEST_F(ChatPanelTest, ANewLineJoinsTheLinesAlreadyDrawn)
{
    openWithChat();
    auto chat = panel();
    chat->setMove(true); // open: a line of another tab does not turn the tab
    for (int i = 1; i <= 50; ++i)
        deliver(say(9, "乙", "第" + std::to_string(i) + "句"));
    const auto before = chat->listView()->getItems();
    ASSERT_EQ(before.size(), 50u);
    // The 51st line: the oldest row goes, the others stay as they were drawn.
    deliver(say(9, "乙", "第51句"));
    const auto after = chat->listView()->getItems();
    ASSERT_EQ(after.size(), 50u);
    for (size_t i = 0; i + 1 < after.size(); ++i)
        EXPECT_TRUE(after[i] == before[i + 1]) << i;
    EXPECT_EQ(shownContents().back(), "第51句");
    // A line of another tab leaves the drawn rows alone.
    deliver(say(0, "", R"([["头",22,"x"],["系统的话",22,"x"]])", "w", "system"));
    EXPECT_TRUE(chat->listView()->getItems() == after);
}

// A name of the longest a line keeps, in wide characters, is cut so that
// it and the rank after it reach no further than the widest bubble: its
// text's 400 and the bubble's 33 around it.
TEST_F(ChatPanelTest, AWideNameStaysWithinTheWidestBubble)
{
    openWithChat();
    auto chat = panel();
    std::string wide;
    for (size_t i = 0; i < chat::kNameLength; ++i)
        wide += "名";
    deliver(say(9, wide, "短"));
    ASSERT_EQ(chat->listView()->getItemCount(), 1u);
    auto line = chat->listView()->getItems().back();
    auto name = std::dynamic_pointer_cast<ui::Text>(line->getChildByName("Name"));
    auto rank = std::dynamic_pointer_cast<ui::Text>(line->getChildByName("Rank"));
    ASSERT_TRUE(name && rank);
    // The rank follows the name, 6 apart; one character is 22 wide.
    EXPECT_FLOAT_EQ(rank->getPositionX(), name->getPositionX() + name->getContentSize().width + 6);
    const float reach = name->getContentSize().width + 6 + rank->getContentSize().width;
    EXPECT_LE(reach, 433);
    EXPECT_GT(reach, 433 - 22) << "cut shorter than the bubble needs";
    EXPECT_EQ(wide.rfind(name->getString(), 0), 0u) << name->getString();
}

TEST_F(ChatPanelTest, HugeLinesHugeFontsAndHugeOfflineBatchesLeaveThePanelWorking)
{
    openWithChat();
    auto chat = panel();
    auto rowHeight = [&] { return chat->listView()->getItems().back()->getContentSize().height; };
    // A megabyte line shows as much as a line holds.
    deliver(say(9, std::string(1 << 20, 'n'), std::string(1 << 20, 'x')));
    ASSERT_EQ(chat->listView()->getItemCount(), 1u);
    EXPECT_EQ(shownContents().back(), std::string(chat::kLineLength, 'x'));
    EXPECT_LT(rowHeight(), 600);
    EXPECT_EQ(chat->list(chat::World).back().from_uname, std::string(chat::kNameLength, 'n'));
    auto name = std::dynamic_pointer_cast<ui::Text>(chat->listView()->getItems().back()->getChildByName("Name"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->getString(), std::string(name->getString().size(), 'n'));
    // A system segment of font size 1e9 is drawn at the largest markup size.
    chat->setMove(true);
    chat->chooseTab(chat::System);
    deliver(say(0, "", R"([["头",22,"x"],["大字",1000000000,"x"]])", "w", "system"));
    ASSERT_EQ(chat->listView()->getItemCount(), 1u);
    EXPECT_LT(rowHeight(), 300);
    auto content = std::dynamic_pointer_cast<KQRichText>(chat->listView()->getItems().back()->getChildByName("Content"));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->elements().front().fontSize_, 100);
    chat->chooseTab(chat::World);

    // An offline list of 5,000 lines is taken as the page asked for.
    json batch = json::array();
    for (int i = 5000; i >= 1; --i)
        batch.push_back(say(9, "乙", "旧" + std::to_string(i)));
    chatServer.push(json{{"type", "getofflinemessage"}, {"data", batch}}.dump());
    ASSERT_TRUE(pumpUntil([&] { return chat->list(chat::World).size() == 1 + ChatControlUtil::kOfflinePageSize; }));
    EXPECT_EQ(*chat->list(chat::World).back().content, "旧5000");
    EXPECT_EQ(*chat->list(chat::World)[1].content, "旧4981");
    // Handed to the panel whole, it keeps the newest fifty and draws them once.
    ChatControlUtil::instance().showOffLineChats(batch);
    EXPECT_EQ(chat->list(chat::World).size(), chat::kTabCapacity);
    EXPECT_EQ(chat->listView()->getItemCount(), chat::kTabCapacity);
    EXPECT_EQ(shownContents().back(), "旧5000");
    // And the next live line still shows.
    deliver(say(9, "乙", "还在"));
    EXPECT_EQ(shownContents().back(), "还在");
    EXPECT_TRUE(harness.errors().empty());
}
