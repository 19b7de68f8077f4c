/*
 * Plays recorded fights through the battle panel and looks at what the settlement leaves behind:
 * changes in User and in the item and equipment stores, popups under the panel, sounds, guide
 * calls and requests. play() scripts a fight, builds the panel and waits for the replay and then
 * for the settlement; a test lets time run on to isFightEnd, because the reset comes a while
 * later. User and the stores outlive a single fight, so loops over cases remove the old panel and
 * compare differences or set the values anew. Fakes and the recording root go in before the fight
 * or popup that should meet them.
 */
#include "BattleTestEnv.h"

#include "Layer/FightLayer/FightLostLayer.h"
#include "Layer/FightLayer/FightWinLayer.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/EventDispatcher.h"
#include "tests/support/Harness.h"
#include "ui/Find.h"

using nlohmann::json;
using State = FightTopLayer::LoopState;

namespace {

// A root that records where the popup's buttons lead.
class RecordingRoot : public TestRootLayer {
public:
    // Both overrides only note the id and do not call the base class, so a tapped button changes
    // no screen and the next tap meets the same root.
    void setLayer(int id) override { layers.push_back(id); }
    void gotoIndex(int fid, const nlohmann::json& = nullptr) override { jumps.push_back(fid); }
    std::vector<int> layers, jumps;
};

} // namespace

class SettlementTest : public BattleTestEnv {
protected:
    // Plays one recorded fight to its reset.
    void play(const json& p)
    {
        // The fight is served as the reply to pveRework whatever func it was recorded under, so an
        // arena or world boss fight arrives by the same route as an idle one.
        script("pveRework", p);
        build();
        ASSERT_TRUE(until([&] { return top->state() == State::Replaying; }, 8));
        // The count starts anew with each build, hence 1 also for the later fights of a loop. The
        // ASSERT macros return from play() alone; the calling test runs on after a failure here.
        ASSERT_TRUE(until([&] { return top->settlements() == 1; }, 40));
    }
    // Taken before and after a fight and then subtracted, so the tests need not know the absolute
    // amounts in the stores.
    struct Snapshot {
        int64_t coin, exp, ug;
        double food, charms, item18001, item8, honour, key21;
        size_t equipment;
    };
    Snapshot snapshot() const
    {
        auto& u = User::getInstance();
        // The braces fill Snapshot by position, so this order has to follow the order of its
        // members; two swapped counts would still compile. Charms are item 3 and honour is item 7.
        // The food is a string in tuntianData and has to be parsed first.
        return {u.ucoin, u.uexp, u.ug, static_cast<double>(std::stoll(u.tuntianData["foodcnt"].get<std::string>())),
                ZUVOItemCount(3), ZUVOItemCount(18001), ZUVOItemCount(8), ZUVOItemCount(7), ZUVOItemCount(21),
                ZUVO_Equipment.size()};
    }
};

TEST_F(SettlementTest, RewardsAreCreditedOncePerTypeAndResult)
{
    struct Case {
        const char* name;
        const char* func;
        size_t index;
        // Gains expected in the mirror.
        int64_t coin, exp, ug;
        double food, charms, item18001, item8, honour, key21;
        size_t equipment;
        const char* popup; // child of the panel, or none
    };
    // In the coin chest row 120 is the fight's own coins and 200 the chest's, and the -1 is the
    // key spent on it. The world boss row names FightLostLayer because its count hangs in the
    // panel under that name.
    const Case cases[] = {
        {"idle win", "pve", 0, 75, 40, 0, 0, 1, 2, 0, 0, 0, 1, nullptr},
        {"idle win with a coin chest", "pve", 1, 120 + 200, 5000, 5, 0, 0, 0, 0, 0, -1, 0, nullptr},
        {"idle loss", "pve", 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
        {"stage boss won", "pvb", 0, 50, 50, 0, 0, 0, 0, 0, 0, 0, 1, "FightWinLayer"},
        {"stage boss lost", "pvb", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "FightLostLayer"},
        {"arena won: honour, diamonds and a food card", "pvpNew", 0, 60, 30, 20, 50, 0, 0, 0, 15, 0, 0, "MatchOverRankLayer"},
        {"arena lost credits nothing", "pvpNew", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "FightLostLayer"},
        {"tower won: no coins", "pvt", 0, 0, 100, 0, 0, 0, 0, 50, 0, 0, 0, "FightWinLayer"},
        {"elite copy won", "Pvjingying", 0, 100, 100, 0, 0, 0, 3, 0, 0, 0, 1, "FightWinLayer"},
        {"trial lost", "trial", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "FightLostLayer"},
        {"world boss lost: coins and the revive countdown", "joinWorldBoss", 0, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, "FightLostLayer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // There is no panel before the first row. Later the old one has to go together with its
        // popups, or the search by name below could find a popup of the previous fight.
        if (panel)
            panel->removeFromParent();
        // Refilled for each row: the chest needs a key in stock, and the food must be there to be
        // parsed. Coins and experience pile up from row to row, which the differences allow for.
        ZUVO_Item = json::array({{{"itemid", "21"}, {"count", "3"}}});
        ZUVO_Equipment = json::array();
        User::getInstance().tuntianData["foodcnt"] = "500";
        // Has to come before play(), because the rewards are already booked when play() returns.
        Snapshot before = snapshot();
        play(recorded(c.func, c.index));
        // Through the reset and on into the next countdown: still credited once.
        ASSERT_TRUE(until([&] { return top->isFightEnd; }, 2.1));
        advance(1);
        Snapshot after = snapshot();
        EXPECT_EQ(after.coin - before.coin, c.coin);
        EXPECT_EQ(after.exp - before.exp, c.exp);
        EXPECT_EQ(after.ug - before.ug, c.ug);
        EXPECT_EQ(after.food - before.food, c.food);
        EXPECT_EQ(after.charms - before.charms, c.charms);
        EXPECT_EQ(after.item18001 - before.item18001, c.item18001);
        EXPECT_EQ(after.item8 - before.item8, c.item8);
        EXPECT_EQ(after.honour - before.honour, c.honour);
        EXPECT_EQ(after.key21 - before.key21, c.key21);
        EXPECT_EQ(after.equipment - before.equipment, c.equipment);
        EXPECT_EQ(top->settlements(), 1);
        // The three names are looked up in each row, so a popup that should not be there fails the
        // test just as a missing one does.
        for (const char* name : {"FightWinLayer", "FightLostLayer", "MatchOverRankLayer"}) {
            bool expected = c.popup && std::string(c.popup) == name;
            if (c.popup && std::string(c.popup) == "MatchOverRankLayer" && std::string(name) == "FightWinLayer")
                expected = true; // the rank-up popup stands above the win popup
            EXPECT_EQ(panel->getChildByName(name) != nullptr, expected) << name;
        }
    }
}

TEST_F(SettlementTest, WinRecordsAndTheWorldBossCountdown)
{
    // An arena win: the battle panel's win popup hands its record on to the arena's.
    auto& arena = installFake<FakeArena>();
    // The fake has to be in place by now: the popup comes with the settlement, so its record has
    // already been handed over when play() returns.
    play(recorded("pvpNew", 0));
    ASSERT_EQ(arena.wins.size(), 1u);
    const auto& w = arena.wins[0];
    EXPECT_EQ(w.fightType, FightType::FightTopPvp);
    EXPECT_EQ(w.exp, 30);
    EXPECT_EQ(w.coin, 60);
    EXPECT_EQ(w.star, 0);
    EXPECT_EQ(w.fightNum, 1);
    EXPECT_EQ(w.honorNum, 15);
    EXPECT_EQ(w.ug, 20);
    EXPECT_EQ(w.oldRankNum, 120);
    EXPECT_EQ(w.newRankNum, 99);
    EXPECT_EQ(w.rankNum, 99);
    EXPECT_TRUE(w.randomReward.is_array());
    // Diamonds were won: the rank-up popup has the record too.
    ASSERT_EQ(arena.rankUps.size(), 1u);
    EXPECT_EQ(arena.rankUps[0].ug, 20);
    EXPECT_EQ(User::getInstance().pvp, 4);

    panel->removeFromParent();
    // The revive countdown is reckoned from this clock, so it is set before the fight: 1500000000
    // + 60 gives the endTime expected below.
    User::getInstance().ts = 1500000000;
    play(recorded("joinWorldBoss", 0));
    auto count = panel->getChildByName("FightLostLayer");
    ASSERT_NE(count, nullptr);
    // std::any_cast throws std::bad_any_cast when something other than json is stored, so this
    // line checks the type of the user data as well.
    const auto& data = std::any_cast<const json&>(count->userData());
    EXPECT_EQ(data["endTime"], 1500000060);
    EXPECT_EQ(data["damage"], 3000);
}

TEST_F(SettlementTest, DefeatPopupShortcutsFollowTheRoleLevel)
{
    auto recording = useRoot<RecordingRoot>();

    struct Case {
        int ulv;
        // The open entries are centred on x = 239 with 118 between them: one stands at 239, three
        // at 121, 239 and 357, four at 62, 180, 298 and 416.
        std::vector<float> xs; // the shown entries' x, in slot order
    };
    // Rows 37, 43, 33, 41, 58 open at levels 6, 9, 4, 10, 28.
    const Case cases[] = {{1, {}}, {4, {239}}, {9, {121, 239, 357}}, {10, {62, 180, 298, 416}}, {28, {3, 121, 239, 357, 475}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ulv);
        // Set before create(), since the popup chooses and places its entries while it is being
        // built.
        User::getInstance().ulv = c.ulv;
        auto popup = FightLostLayer::create();
        EXPECT_EQ(popup->CountNum, static_cast<int>(c.xs.size()));
        std::vector<float> xs;
        // The slots are the tags 1 to 5 below node 2000011865. An entry that is not open still
        // exists there and is only invisible, so visibility has to be asked for and not presence.
        for (int slot = 1; slot <= 5; ++slot) {
            auto entry = ui::requireByTag<engine::Node>(ui::requireByTag<engine::Node>(popup->layout(), 2000011865), slot);
            if (entry->isVisible())
                xs.push_back(entry->getPositionX());
        }
        EXPECT_EQ(xs, c.xs);
        // Each shown shortcut stands on the parchment, its name clear of the OK button.
        auto box = [](const engine::Node& n) { return engine::Rect(n.convertToWorldSpace({0, 0}), n.getContentSize()); };
        const auto sheet = box(*ui::requireByName<engine::Node>(popup->layout(), "bg"));
        // Two opposite corners inside an upright rectangle mean that the whole entry is inside, so
        // testing these two points is enough.
        auto onSheet = [&sheet](const engine::Rect& r) {
            return sheet.contains(r.origin) && sheet.contains({r.maxX(), r.maxY()});
        };
        const auto ok = box(*ui::requireByTag<engine::Node>(popup->layout(), 2000011918));
        for (int slot = 1; slot <= 5; ++slot) {
            auto entry = ui::requireByTag<engine::Node>(ui::requireByTag<engine::Node>(popup->layout(), 2000011865), slot);
            if (!entry->isVisible())
                continue;
            const auto button = box(*ui::requireByName<engine::Node>(entry, "Button"));
            const auto name = box(*ui::requireByName<engine::Node>(entry, "Name"));
            EXPECT_TRUE(onSheet(button)) << slot;
            EXPECT_TRUE(onSheet(name)) << slot;
            EXPECT_FALSE(name.intersects(ok)) << slot;
        }
    }

    // A shortcut switches screens and closes; after a lost trial the
    // confirm button opens the trials; after an arena loss the popup only
    // holds the arena's own.
    User::getInstance().ulv = 28;
    struct Tap {
        int fightType;
        int slot; // 0: the confirm button
        std::vector<int> layers, jumps;
    };
    // Tapped at level 28, where the five entries are shown and each slot has its button. The
    // shortcuts fill layers and the confirm button after a trial fills jumps; after a stage boss
    // it fills neither and only closes the popup.
    const Tap taps[] = {{FightType::FightTopPvb, 1, {ZUVO_MAINLAYER::EQUIPMENT_LAYER}, {}},
                        {FightType::FightTopPvb, 3, {ZUVO_MAINLAYER::DRAWCARD_LAYER}, {}},
                        {FightType::FightTopPvb, 4, {ZUVO_MAINLAYER::SMELT_LAYER}, {}},
                        {FightType::FightTopPvb, 0, {}, {}},
                        {FightType::FightTrial, 0, {}, {ZUVO_OpenIndex::trial}}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.slot);
        // The root is shared by the taps, so what the previous one recorded has to go first.
        recording->layers.clear();
        recording->jumps.clear();
        FightLostData data;
        data.fightType = t.fightType;
        auto popup = FightLostLayer::create(data);
        recording->addChild(popup, 40);
        engine::Director::instance().drawFrame();
        auto target = t.slot ? ui::requireByName<engine::Node>(ui::requireByTag<engine::Node>(ui::requireByTag<engine::Node>(popup->layout(), 2000011865), t.slot), "Button")
                             : ui::requireByTag<engine::Node>(popup->layout(), 2000011918);
        tap(target);
        EXPECT_EQ(recording->layers, t.layers);
        EXPECT_EQ(recording->jumps, t.jumps);
        // The local handle keeps the popup alive after it has closed, so its parent can still be
        // asked for.
        EXPECT_EQ(popup->parent(), nullptr);
    }
    // The confirm button gives the press feedback while the finger is down.
    auto popup = FightLostLayer::create();
    recording->addChild(popup, 40);
    auto confirm = ui::requireByTag<engine::Node>(popup->layout(), 2000011918);
    auto at = test_support::Harness::worldCentre(*confirm);
    // Only the press is sent at first, so the button is still held when its scale is read: close
    // to 0.94 after 0.2. The release then completes the tap and closes the popup.
    engine::Director::instance().eventDispatcher().dispatchTouch(engine::TouchPhase::Began, at);
    advance(0.2);
    EXPECT_NEAR(confirm->getScaleX(), 0.94, 0.001);
    engine::Director::instance().eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, at);
    EXPECT_EQ(popup->parent(), nullptr);

    FightLostData arena;
    arena.fightType = FightType::FightTopPvp;
    auto& arenaScreens = installFake<FakeArena>();
    // For an arena loss no layout is built, so layout() is null and the lookups by tag used above
    // cannot work on this popup.
    auto holder = FightLostLayer::create(arena);
    EXPECT_EQ(holder->layout(), nullptr);
    EXPECT_EQ(arenaScreens.losses.size(), 1u);
    EXPECT_EQ(holder->children().size(), 1u);
}

TEST_F(SettlementTest, ResetBringsTheMusicBackAndComesEvenAfterABadItemEntry)
{
    SoundLog sounds("settlement_music", {"login.mp3"});
    // A stage-boss fight has its own music: the reset plays the normal one again.
    play(recorded("pvb", 0));
    // Forgets what the fight itself played, so the list compared below holds only the music of the
    // reset.
    sounds.clear();
    ASSERT_TRUE(until([&] { return top->isFightEnd; }, 2.1));
    EXPECT_EQ(sounds.played("playMusic"), (std::vector<std::string>{"login.mp3"}));
    EXPECT_FALSE(top->isMusic);

    // An item entry without its count stops the settlement, not the loop.
    panel->removeFromParent();
    json p = recorded("pve", 0);
    // Entry 8 of the log is the item list, here cut down to one entry with an id and no count.
    // play() still sees the settlement count reach 1, so a settlement that stops halfway counts as
    // well.
    p["log"][8] = json::array({{{"itemid", "18001"}}});
    play(p);
    EXPECT_TRUE(until([&] { return top->isFightEnd; }, 2.1));
    EXPECT_EQ(top->state(), State::Counting);
}

TEST_F(SettlementTest, StageBossWinPastTheTablesKeepsTheLoopGoing)
{
    // The won boss opens a stage the design tables lack: the ball makes do
    // without its threshold and the loop goes on to that stage's idle fight.
    json p = recorded("pvb", 0);
    // The id comes as a string and ends as the number 999 in umid, and it is there right after the
    // settlement, before the reset.
    p["nowmid"] = "999";
    play(p);
    EXPECT_EQ(User::getInstance().umid, 999);
    ASSERT_TRUE(until([&] { return top->isFightEnd; }, 2.1));
    EXPECT_NE(top->state(), State::Resting);
    // Counted after the reset, so only a request from the loop's next round can raise it.
    const size_t before = requestCount();
    ASSERT_TRUE(until([&] { return requestCount() > before; }, 20)) << "the loop stopped after the boss";
    auto last = server.requests().back();
    EXPECT_EQ(last.field("func"), "pve");
    // The parameter travels as the text of a JSON array, so the new stage shows up as "[999]" and
    // not as a bare number.
    EXPECT_EQ(last.field("param"), "[999]");
    EXPECT_TRUE(root->prompts.empty()) << "no failure reached the player";
}

TEST_F(SettlementTest, TutorialBossWinHandsOverToTheGuideAtTheReset)
{
    auto& guide = installFake<FakeGuide>();
    guide.openMainGuides = {5};
    play(recorded("pvb", 0));
    // play() returns after the settlement but before the reset, so this is the step the reset
    // finds, while the win popup was already built before it was set.
    guide.step = 4; // guides 1 to 4 done
    advance(2.05);
    auto win = std::dynamic_pointer_cast<FightWinLayer>(panel->getChildByName("FightWinLayer"));
    ASSERT_NE(win, nullptr);
    // The guide points at a button of the win popup itself, so the popup has to be still open when
    // the reset hands over.
    EXPECT_EQ(guide.touchTarget, win->btnRight.get());
    EXPECT_EQ(guide.calls, (std::vector<std::string>{"unwait", "show", "next"}));
    EXPECT_EQ(top->fightType, FightType::FightTopPve);
    // The guide leads on from the popup; the fight is over for the loop, so
    // the next guided fight goes out at once, and no idle fight comes unasked.
    EXPECT_TRUE(top->isFightEnd);
    // Counted after the reset: the loop would otherwise ask for an idle fight by itself, as it
    // does after a boss win without the guide.
    const size_t before = requestCount();
    advance(6);
    EXPECT_EQ(requestCount(), before);
}

TEST_F(SettlementTest, StoryFightEndsItsRobberyBeforeTheGuideMovesOn)
{
    auto& guide = installFake<FakeGuide>();
    auto& camp = installFake<FakeCamp>();
    guide.openMainGuides = {2};
    // build() and not play(): this fight is handed over directly by guideFight(), so no reply is
    // scripted for it.
    build();
    // guideFight() takes its data as JSON text. The recorded fight sits two arrays deep, with a 1
    // in front of it at each level.
    top->guideFight(json::array({1, json::array({1, recorded("pve", 0)})}).dump());
    // Waiting for the guide's step and only then looking at the camp is what checks the order: the
    // robbery must already be closed when the guide moves on.
    ASSERT_TRUE(until([&] { return guide.nextSteps > 0; }, 40));
    // The robbery's playback, result popup and all, went with the fight.
    EXPECT_EQ(camp.guideFightsClosed, 1);
    EXPECT_FALSE(panel->getChildByName("FightWinLayer"));
}

TEST_F(SettlementTest, SpecialStep1002LeadsToTheTowerAndEndsPastIt)
{
    auto recording = useRoot<RecordingRoot>();
    auto& guide = installFake<FakeGuide>();
    guide.openSpecials = {1002};
    struct Case {
        const char* name;
        const char* func;
        int subGuide;
        std::vector<int> layers;
        std::vector<std::string> guide;
    };
    // The two pve rows differ only in subGuide: 5 is past the tower steps and closes 1002, while 4
    // leaves the guide alone. The tower row has 5 as well, so there the fight type decides.
    const Case cases[] = {
        {"a tower fight goes on to the tower screen", "pvt", 5, {ZUVO_MAINLAYER::TOWER_LAYER}, {"unwait", "show", "next"}},
        {"past the tower steps the special step ends", "pve", 5, {}, {"unwait", "remove", "close 1002"}},
        {"not yet past them", "pve", 4, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (panel)
            panel->removeFromParent();
        guide.sub = c.subGuide;
        play(recorded(c.func, 0));
        // Cleared between the settlement and the reset, so the lists compared below hold what the
        // reset did and nothing from building the panel or playing the fight.
        guide.calls.clear();
        recording->layers.clear();
        ASSERT_TRUE(until([&] { return top->isFightEnd; }, 2.1));
        EXPECT_EQ(recording->layers, c.layers);
        EXPECT_EQ(guide.calls, c.guide);
    }
}
