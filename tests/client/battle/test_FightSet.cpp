/*
 * Drives the settings popup as a player would: a test puts values on the User singleton, opens the
 * popup, taps controls by their numeric tags, then looks at what changed. Results can land in
 * three places, the live User fields, the preferences file and the request log of the scripted
 * server. User must be set before open(), since the popup's boxes start from it, and the
 * preferences must be reloaded before they are read, so that the file and not the memory is
 * checked. The audio and geometry tests at the end use the same popup with a recording sound
 * backend and with the boxes' rectangles.
 */
#include "BattleTestEnv.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "Layer/FightLayer/FightSetLayer.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/audio/Audio.h"
#include "engine/resource/UserDefault.h"
#include "tests/support/PreferencesFile.h"
#include "ui/CheckBox.h"
#include "ui/Find.h"
#include "ui/Text.h"

using nlohmann::json;

// Gives the tests a preferences file of their own on top of the battle environment.
class FightSetTest : public BattleTestEnv {
protected:
    void SetUp() override
    {
        BattleTestEnv::SetUp();
        // Held in an optional so that its lifetime follows SetUp and TearDown and not the fixture
        // object's.
        prefs_.emplace("fightset");
        prefsFile = prefs_->path();
    }
    void TearDown() override
    {
        // Goes before the base TearDown, the reverse of SetUp. Left to the fixture's destructor,
        // it would outlive the environment it was made in.
        prefs_.reset();
        BattleTestEnv::TearDown();
    }
    // The returned pointer keeps the popup alive after it closes itself, so a test can still read
    // its parent and fields.
    engine::Ptr<FightSetLayer> open()
    {
        auto popup = FightSetLayer::create();
        root->addChild(popup, 51);
        return popup;
    }
    bool selected(const engine::Ptr<FightSetLayer>& p, int64_t tag) { return ui::requireByTag<ui::CheckBox>(p->layout(), tag)->isSelected(); }
    // The control of that tag on the popup's panel (2051), tapped where the player taps it.
    void press(const engine::Ptr<FightSetLayer>& p, int64_t tag)
    {
        auto control = test_support::findByPath(p->layout(), "2051/" + std::to_string(tag));
        // A failed ASSERT leaves press() but not the calling test, which goes on with its next
        // line.
        ASSERT_TRUE(control) << "no control " << tag << "\n" << test_support::dumpTree(*p->layout());
        tap(control);
    }
    std::filesystem::path prefsFile;
    std::optional<test_support::PreferencesFile> prefs_;
};

// Tapping a clear box raises the level to that box; tapping a marked one lowers it to the box
// below. From level 3, box 4 gives 4, box 3 gives 2, and box 1 gives 0, which clears the whole
// row.
TEST_F(FightSetTest, QualityBoxesMarkOrClearFromTheTappedOne)
{
    struct Case {
        int from, box, to;
    };
    const Case cases[] = {{0, 4, 4}, {3, 1, 0}, {3, 3, 2}, {3, 4, 4}, {1, 2, 2}, {2, 2, 1}};
    // White, green, blue and purple, as the layout tags them.
    const int64_t tags[] = {2077, 2078, 2079, 2080};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " box " << c.box);
        User::getInstance().sellstar = c.from;
        auto popup = open();
        // Boxes count from 1, the tag array from 0.
        press(popup, tags[c.box - 1]);
        EXPECT_EQ(popup->sellStar, c.to);
        // The boxes up to the level are marked and the rest are clear: level 2 marks boxes 1 and
        // 2.
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(selected(popup, tags[n - 1]), c.to >= n) << n;
        // Nothing was confirmed, so the popup is still open and has to be taken off before the
        // next case.
        popup->removeFromParent();
    }
}

// Three rounds, one for each button that applies: confirm (2058), save (88) and close (99).
// Changes carry over, so the music stays off from the first round on.
TEST_F(FightSetTest, EveryApplyReachesTheStoredPreferences)
{
    auto& user = User::getInstance();
    user.isPlayMusic = true;
    user.isPlaySound = true;
    auto popup = open();
    EXPECT_TRUE(selected(popup, 3000));
    EXPECT_FALSE(selected(popup, 2082)); // chat shown: the close-chat box is clear
    // Cancel leaves everything as it was, the popup open.
    press(popup, 3000);
    // The music box keeps its tapped state through the cancel. That is why the confirm below turns
    // the music off with no second tap.
    press(popup, 2057);
    EXPECT_TRUE(user.isPlayMusic);
    ASSERT_TRUE(popup->parent());
    // Only the music changes; the level stays: confirm sends no request,
    // prompts and closes.
    press(popup, 2058);
    EXPECT_FALSE(user.isPlayMusic);
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_EQ(root->prompts.back().lines[0], ZUVOGetLanguage("ID3036"));
    // 1.5 seconds belongs to the path without a request; the same text after an accepted server
    // reply stands for 2.
    EXPECT_EQ(root->prompts.back().seconds, 1.5f);
    auto& prefs = engine::UserDefault::instance();
    prefs.reload(); // what the next start reads
    // The default is the opposite of the expected value, so a key that was never written fails the
    // check.
    EXPECT_FALSE(prefs.getBoolForKey("music", true));
    EXPECT_TRUE(prefs.getBoolForKey("sound", true));

    // Chat and sound off, through the save button.
    popup = open();
    // The two boxes work in opposite directions: marking 2082 turns the chat off, while clearing
    // 3001 turns the sound off.
    press(popup, 2082);
    press(popup, 3001);
    press(popup, 88);
    prefs.reload();
    EXPECT_FALSE(prefs.getBoolForKey("chat", true));
    EXPECT_FALSE(prefs.getBoolForKey("sound", true));
    EXPECT_FALSE(user.isShowChat);
    EXPECT_FALSE(user.isPlaySound);

    // System messages off, through the close button.
    popup = open();
    press(popup, 2085);
    press(popup, 99);
    EXPECT_EQ(popup->parent(), nullptr);
    prefs.reload();
    EXPECT_FALSE(prefs.getBoolForKey("message", true));
    EXPECT_FALSE(user.isShowSystemMessage);
    // Counts over all three rounds: as long as the sell level is unchanged, no button contacts the
    // server.
    EXPECT_EQ(requestCount(), 0u);
}

// Two clients on one data folder: each save writes what its player changed,
// so the other client's change, saved while this dialog was open, stays.
TEST_F(FightSetTest, TwoClientsSharingThePreferencesKeepBothChanges)
{
    auto& user = User::getInstance();
    user.isPlayMusic = user.isPlaySound = user.isShowChat = user.isShowSystemMessage = true;
    auto popup = open();
    // Written after open() and without a reload, so this client still holds true for both keys.
    // Saving all four settings from memory would put them back to true. The temporary stream
    // closes at the end of the statement, so the text is on disk before the confirm.
    std::ofstream(prefsFile) << R"({"music": false, "message": false})";
    press(popup, 3001);
    press(popup, 2082);
    press(popup, 2058);
    auto& prefs = engine::UserDefault::instance();
    prefs.reload();
    EXPECT_FALSE(prefs.getBoolForKey("music", true)) << "the other client's music was written over";
    EXPECT_FALSE(prefs.getBoolForKey("message", true)) << "the other client's messages were written over";
    EXPECT_FALSE(prefs.getBoolForKey("sound", true));
    EXPECT_FALSE(prefs.getBoolForKey("chat", true));
}

// The reply decides the outcome: acceptance stores the level and closes the popup, while a refusal
// or an error leaves both as they were.
TEST_F(FightSetTest, AutoSellLevelGoesToTheServer)
{
    struct Case {
        const char* name;
        localserver::ScriptedReply reply;
        bool stored;
        std::string promptText;
    };
    // The first element of a reply tells whether the call worked. If it is 1, the pair after it
    // holds the verdict, 1 or 0; if it is 0, the second element is the text to show.
    const Case cases[] = {
        {"accepted", localserver::ScriptedReply::withJson(json::array({1, json::array({1, ""}), json::object(), 1})), true, ZUVOGetLanguage("ID3036")},
        {"refused", localserver::ScriptedReply::withJson(json::array({1, json::array({0, "x"}), json::object(), 1})), false, ZUVOGetLanguage("ID3037")},
        {"server error", localserver::ScriptedReply::withJson(json::array({0, "维护中"})), false, "维护中"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        User::getInstance().sellstar = 0;
        server.script("setAutoSell", c.reply);
        // Requests pile up over the cases, so the count taken now is the index of the one this
        // case will send.
        size_t base = requestCount();
        auto popup = open();
        press(popup, 2079);
        press(popup, 2058);
        // Has to be checked before until() runs, while the reply is still outstanding.
        EXPECT_TRUE(root->loading);
        ASSERT_TRUE(until([&] { return !root->loading; }, 3));
        // 2079 is the third quality box, so a tap from level 0 asks for 3.
        EXPECT_EQ(server.requests()[base].field("param"), "[3,[]]");
        EXPECT_EQ(User::getInstance().sellstar, c.stored ? 3 : 0);
        EXPECT_EQ(root->prompts.back().lines[0], c.promptText);
        EXPECT_EQ(root->prompts.back().seconds, 2);
        EXPECT_EQ(popup->parent() == nullptr, c.stored);
        popup->removeFromParent();
    }
}

TEST_F(FightSetTest, ApplyRestartsTheLoginMusicAndSilencesTheEffects)
{
    // The process id keeps test runs at the same time out of each other's folder.
    auto folder = prefsFile.parent_path() / ("fightset-music-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The file only has to be found by name; its one letter is no music.
    std::ofstream(folder / "login.mp3") << "x";
    engine::FileUtils::instance().addSearchPath(folder.string(), true);
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // Taken before the move, as the unique_ptr is empty afterwards.
    auto* calls = &backend->calls;
    engine::Audio::instance().setBackend(std::move(backend));
    // Returns the calls since the last time and empties the log. Paths are cut to the file name
    // because the folder differs from run to run.
    auto ops = [&] {
        std::vector<std::string> out;
        for (const auto& c : *calls)
            out.push_back(c.op + (c.path.empty() ? "" : " " + std::filesystem::path(c.path).filename().string()) +
                          (c.op == "playMusic" && c.loop ? " loop" : ""));
        calls->clear();
        return out;
    };
    struct Case {
        bool music, sound;
        std::vector<std::string> expected;
    };
    // The close sound is expected even with the sound off: it starts before the new setting
    // applies, and stopAllEffects then comes last.
    const Case cases[] = {
        // The confirm's close sound first. Music on: restarted from its
        // start at each of the two plays, even when already playing.
        {true, true, {"playEffect uiopen.mp3", "stopMusic", "playMusic login.mp3 loop", "stopMusic", "playMusic login.mp3 loop"}},
        // Music off: it stops at once.
        {false, true, {"playEffect uiopen.mp3", "stopMusic"}},
        {false, false, {"playEffect uiopen.mp3", "stopMusic", "stopAllEffects"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.music << c.sound);
        // Back to on for each case, so that a tap on a box means off.
        User::getInstance().isPlayMusic = true;
        User::getInstance().isPlaySound = true;
        engine::Audio::instance().playMusic("login.mp3", true);
        auto popup = open();
        // Drops what starting the music and opening the popup logged.
        ops();
        if (!c.music)
            press(popup, 3000);
        if (!c.sound)
            press(popup, 3001);
        press(popup, 2058);
        EXPECT_EQ(ops(), c.expected);
    }
    // The log belongs to the backend, so `calls` must not be used after this.
    engine::Audio::instance().setBackend(nullptr);
    std::filesystem::remove_all(folder);
}

TEST_F(FightSetTest, EveryBoxHasALabelBesideItThatNoBoxCovers)
{
    auto popup = open();
    std::vector<engine::Rect> boxes, labels;
    // Boxes and labels are children of this one panel, so their bounding boxes share a coordinate
    // space and can be compared directly.
    const auto panel = ui::requireByTag<ui::Widget>(popup->layout(), 2051);
    for (const auto& child : panel->children()) {
        if (!child->isVisible())
            continue;
        if (std::dynamic_pointer_cast<ui::CheckBox>(child))
            boxes.push_back(child->boundingBox());
        else if (auto text = std::dynamic_pointer_cast<ui::Text>(child); text && !text->getString().empty())
            labels.push_back(child->boundingBox());
    }
    // Four quality boxes plus music, sound, chat and system messages. Without this check an empty
    // list would pass the loop.
    ASSERT_EQ(boxes.size(), 8u);
    for (const auto& box : boxes) {
        // Must end at exactly 1. A box whose right edge is at 40 takes a label that starts from 40
        // to 60 and overlaps it in height.
        int beside = 0;
        for (const auto& label : labels) {
            EXPECT_FALSE(box.intersects(label)) << "a box covers a label";
            // A label starting just right of the box, on its line.
            if (label.minX() >= box.maxX() && label.minX() <= box.maxX() + 20 && label.minY() < box.maxY() &&
                label.maxY() > box.minY())
                ++beside;
        }
        EXPECT_EQ(beside, 1) << "box at " << box.minX() << ", " << box.minY();
    }
}
