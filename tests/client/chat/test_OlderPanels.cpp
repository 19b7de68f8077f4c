// The two earlier chat panels of the native path: what each channel shows
// in which view (other players' names and texts escaped), the guild view's
// gate and the input box's send.
#include "ChatFixture.h"

#include "Layer/Chat/ChatLayer.h"
#include "Layer/Chat/NewChatLayer.h"
#include "Layer/Chat/OlderChatPanel.h"
#include "Layer/RichText/TextScrollView.h"
#include "platform/NativeBridge.h"
#include "ui/check/ScreenContrast.h"

// Each row says which of the three views get a line: "w" fills the world view alone, "c" the guild
// view alone and "e" both. "s" reaches the broadcast with the flag on or off, but the world view
// only with it on. The second half parses the produced markup back to check escaping and colours.
TEST(OlderChatLines, ByChannel)
{
    // The sample text is itself a font tag, so a line that failed to escape it would parse into a
    // red run instead of the written characters.
    const std::string markup = "<font color=255,0,0>红</font>";
    struct Case {
        const char* channel;
        bool systemOn;
        bool world, guild, broadcast;
    };
    const Case cases[] = {
        {"w", true, true, false, false}, {"c", true, false, true, false}, {"e", true, true, true, false},
        {"s", true, true, false, true},  {"s", false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + (c.systemOn ? " on" : " off"));
        // Channel "s" is fed a JSON array of segments, each starting with its text and ending with
        // its colour; the other channels get a plain string.
        const std::string text = std::string(c.channel) == "s" ? R"seg([["公告",22,"rgb(255,0,0)"],["<b>",22,"rgb(0,255,0)"]])seg" : markup;
        const auto line = chat::olderChatLine("<名>", c.channel, text, c.systemOn);
        EXPECT_EQ(line.world.has_value(), c.world);
        EXPECT_EQ(line.guild.has_value(), c.guild);
        EXPECT_EQ(line.broadcast.has_value(), c.broadcast);
    }
    // A player's name and text draw as written; only the name's wrapper colours.
    const auto world = chat::olderChatLine("<名>", "w", markup, true);
    const auto elements = KQRichText::analyzeText(*world.world);
    // One element for the name with its colon, one for the text. The check is fatal because the
    // lines below index both.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].content_, KQRichText::escape("<名>:"));
    EXPECT_EQ(elements[0].color_, (engine::Color3B{255, 255, 90}));
    EXPECT_EQ(elements[1].content_, KQRichText::escape(markup));
    const auto system = chat::olderChatLine("", "s", R"seg([["公告",22,"rgb(255,0,0)"],["<b>",22,"rgb(0,255,0)"]])seg", true);
    const auto parts = KQRichText::analyzeText(*system.world);
    ASSERT_EQ(parts.size(), 2u);
    // System segments keep the colour they arrive with, while their text is still escaped like a
    // player's.
    EXPECT_EQ(parts[0].color_, (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(parts[1].content_, KQRichText::escape("<b>"));
}

TEST_F(ChatPanelTest, ThePopupSendsThroughTheNativeBridge)
{
    open();
    auto popup = NewChatLayer::create();
    main->addChild(popup, 50);
    auto buttons = ui::findByTag(ui::findByTag(popup->layout(), 1000), 1001);
    // Without a club the tap on the guild button only prompts, and isWorldOrSociaty stays true,
    // which stands for the world view.
    harness.tap(ui::findByTag(buttons, 2003));
    EXPECT_TRUE(prompted(lang("ID3124")));
    EXPECT_TRUE(popup->isWorldOrSociaty);
    clearPrompt();
    popup->showChat(9, "乙", "w", "你好");
    popup->showChat(0, "", "e", "通知");
    // The "w" line lands in the world list only and the "e" line in both, hence two entries
    // against one.
    EXPECT_EQ(popup->worldTextScrollView->entries().size(), 2u);
    EXPECT_EQ(popup->sociatyTextScrollView->entries().size(), 1u);

    // Earlier calls are dropped so that the last recorded one must come from this send.
    platform::clearNativeBridgeCalls();
    popup->showChatBox();
    auto box = popup->chatBox();
    ASSERT_TRUE(box);
    auto edit = std::dynamic_pointer_cast<ui::EditBox>(box->getChildByName("EditBox_chat"));
    // The text goes in through the edit box, as a player would type it, rather than by setting
    // textString directly.
    edit->openKeyboard();
    edit->setText("大家好");
    edit->submit();
    // A send with isShowChat off is refused with a prompt and leaves the box attached, so the same
    // box and text serve the second tap once the flag is on.
    User::getInstance().isShowChat = false;
    harness.tap(box->getChildByName("Button_send"));
    EXPECT_TRUE(prompted(lang("ID3143")));
    EXPECT_TRUE(box->parent());
    User::getInstance().isShowChat = true;
    harness.tap(box->getChildByName("Button_send"));
    EXPECT_FALSE(box->parent());
    ASSERT_FALSE(platform::nativeBridgeCalls().empty());
    // The call reads channel, club id, text; the world channel sends 0 as the id.
    EXPECT_EQ(platform::nativeBridgeCalls().back(), "chat w 0 大家好");
    // The popup forgets the text: a second send without a new one sends nothing.
    EXPECT_EQ(popup->textString, "");
}

TEST_F(ChatPanelTest, TheBattlePanelKeepsItsTextAndGatesTheGuildView)
{
    open();
    auto panel = ChatLayer::create();
    main->addChild(panel, 50);
    // The first switch is made with no club, so it must prompt and leave the world view in place.
    panel->switchView();
    EXPECT_TRUE(panel->isWorldOrSociaty);
    EXPECT_TRUE(prompted(lang("ID3124")));
    User::getInstance().joinClub = true;
    // The cid set here is the 12 expected in both calls below.
    ZUVO_Club_Total = json{{"cid", 12}};
    panel->switchView();
    EXPECT_FALSE(panel->isWorldOrSociaty);
    EXPECT_TRUE(panel->sociatyTextScrollView->isVisible());
    platform::clearNativeBridgeCalls();
    panel->textString = "会里";
    // The text is set once but sent twice, each time through a newly opened box. Two equal calls
    // show that this panel keeps its text, where the popup clears it.
    for (int i = 0; i < 2; ++i) {
        panel->showChatBox();
        harness.tap(panel->chatBox()->getChildByName("Button_send"));
    }
    const auto& calls = platform::nativeBridgeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "chat c 12 会里");
    EXPECT_EQ(calls[1], "chat c 12 会里");
}

// Nothing opens this older screen, so the every-screen test never reaches
// it: the screen check runs here, on its fixture.
TEST_F(ChatPanelTest, TheOlderPanelsKeepTheScreenRules)
{
    open();
    auto popup = NewChatLayer::create();
    main->addChild(popup, 50);
    harness.frames(4);
    // Every finding becomes a failure of its own, so the test passes only on an empty list.
    for (const auto& f : screen_check::checkScreen(popup, {0, 0, 640, 1136}, "NewChatLayer", {}))
        ADD_FAILURE() << screen_check::describe(f);
    // The popup leaves before the battle panel is added, so the two are not checked on top of each
    // other.
    popup->removeFromParent();
    auto panel = ChatLayer::create();
    main->addChild(panel, 50);
    harness.frames(4);
    for (const auto& f : screen_check::checkScreen(panel, {0, 0, 640, 1136}, "ChatLayer", {}))
        ADD_FAILURE() << screen_check::describe(f);
}
