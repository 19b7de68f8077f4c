// The more menu: its entries open the card and the settings over it, help,
// the suggestion page and logout; the older settings popup stores its
// switches.
#include "MoreFixture.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Layer/MoreLayer/GameSet.h"
#include "Layer/MoreLayer/MoreLayer.h"
#include "Layer/MoreLayer/PersonalInformation.h"
#include "Scene/LoginScene.h"
#include "engine/resource/UserDefault.h"
#include "tests/support/PreferencesFile.h"
#include "platform/NativeBridge.h"

// Each test opens the main screen, drives a popup by tapping widgets it finds by tag, and judges
// the outcome by what changes outside that popup: main's children, the list of native bridge
// calls, the current scene or the stored preferences. The menu tests open their popup through the
// fixture's openMore, while the settings tests create GameSet themselves and add it to main. In
// those two, the PreferencesFile is made before open() and stays in scope until the test ends.
TEST_F(MoreTest, MenuEntries)
{
    open();
    auto menu = openMore<MoreLayer>(1);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->getLocalZOrder(), 10);
    auto entry = [&](int tag) { return ui::findByTag(menu->layout(), tag); };
    // The count is taken before the tap, so a popup added to main by the friends entry would show
    // as one child more.
    const size_t before = main->children().size();
    harness.tap(entry(MoreLayer::kFriendsTag));
    EXPECT_EQ(main->children().size(), before);
    harness.tap(entry(MoreLayer::kInfoTag));
    // A tap hands nothing back, so the card is looked up by type. It is a child of main, beside
    // the menu and not inside it, which is why closing it leaves the menu in place.
    engine::Ptr<PersonalInformation> card;
    for (const auto& child : main->children())
        if (auto c = std::dynamic_pointer_cast<PersonalInformation>(child))
            card = c;
    ASSERT_TRUE(card);
    EXPECT_TRUE(menu->parent());
    ASSERT_TRUE(settle());
    tapNamed(card->layout(), "Button_close");
    EXPECT_TRUE(menu->parent());
    // Emptying the list first means that back() below can only be a call made by the advice tap.
    platform::clearNativeBridgeCalls();
    harness.tap(entry(MoreLayer::kAdviceTag));
    ASSERT_FALSE(platform::nativeBridgeCalls().empty());
    EXPECT_EQ(platform::nativeBridgeCalls().back(), "openBrowser http://127.0.0.1:8081/advice");
    harness.tap(ui::findByTag(menu->layout(), MoreLayer::kCloseTag));
    EXPECT_FALSE(menu->parent());
}

TEST_F(MoreTest, LogoutWithoutAnSdkPluginLeadsToANewLoginScene)
{
    open();
    auto menu = openMore<MoreLayer>(1);
    harness.tap(ui::findByTag(menu->layout(), MoreLayer::kLogoutTag));
    // The scene is read two frames after the tap, not straight after it.
    harness.frames(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginScene>(harness.scene()));
}

// Another client sharing the data folder turned the music off while this
// dialog was open; turning chat off here keeps that.
TEST_F(MoreTest, TheOlderSettingsWriteOnlyWhatThePlayerChanged)
{
    const test_support::PreferencesFile file("gameset-two");
    const auto& prefsFile = file.path();
    open();
    User& user = User::getInstance();
    // All three switches start on, so the tap on chat is the only change the player makes in this
    // dialog.
    user.isPlayMusic = user.isPlaySound = user.isShowChat = true;
    auto set = GameSet::create();
    main->addChild(set, 11);
    auto panel = ui::findByTag(set->layout(), MoreLayer::kPanelTag);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // taps. GameSet already exists by now and was made with music on.
    std::ofstream(prefsFile) << R"({"music": false})";
    harness.tap(ui::findByTag(panel, GameSet::kChatTag));
    harness.tap(ui::findByTag(panel, GameSet::kConfirmTag));
    auto& prefs = engine::UserDefault::instance();
    // The reload makes the checks read the file again. The default passed for music and chat is
    // true, so a false can only come from a stored value.
    prefs.reload();
    EXPECT_FALSE(prefs.getBoolForKey("music", true)) << "the other client's music was written over";
    EXPECT_FALSE(prefs.getBoolForKey("chat", true));
    EXPECT_TRUE(prefs.getBoolForKey("sound", true));
}

TEST_F(MoreTest, TheOlderSettingsStoreChatSwitchedOff)
{
    const test_support::PreferencesFile file("gameset");
    open();
    User::getInstance().isShowChat = true;
    auto set = GameSet::create();
    main->addChild(set, 11);
    auto panel = ui::findByTag(set->layout(), MoreLayer::kPanelTag);
    // The mark stands for chat being off: it is hidden while isShowChat is true and appears after
    // the tap.
    EXPECT_FALSE(ui::findByTag(panel, GameSet::kChatMark)->isVisible());
    harness.tap(ui::findByTag(panel, GameSet::kChatTag));
    EXPECT_TRUE(ui::findByTag(panel, GameSet::kChatMark)->isVisible());
    harness.tap(ui::findByTag(panel, GameSet::kConfirmTag));
    EXPECT_FALSE(set->parent());
    EXPECT_FALSE(User::getInstance().isShowChat);
    EXPECT_FALSE(engine::UserDefault::instance().getBoolForKey("chat", true));
    EXPECT_TRUE(prompted(lang("ID3036")));
}
