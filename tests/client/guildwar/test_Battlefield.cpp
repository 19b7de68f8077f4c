// The guild-versus-guild field, its members popup, the bout logs and the
// mail's hidden watch button on scripted replies (nothing in the running
// client opens them). The field's countdown reads a clock the tests move.
#include "GuildWarFixture.h"
#include "tests/client/FakeServices.h"

#include "Layer/BattlefiledLayer/BattlefiledLayer.h"
#include "Layer/BattlefiledLayer/BattlefiledManageLayer.h"
#include "Layer/BattlefiledLayer/InspectFightLayer.h"
#include "Layer/BattlefiledLayer/InspectLayer.h"
#include "Layer/EmailLayer/EmailLayer.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/Label.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;


// The job feeds the head picture, so 2 gives role_tou_2.png. skill is a comma list of skill ids,
// and an empty string means none.
json member(int64_t uid, const char* name, int64_t power, const char* skill = "")
{
    return {{"uid", std::to_string(uid)}, {"uname", name}, {"ujob", "2"}, {"zhanli", std::to_string(power)}, {"skill", skill}};
}

// opt drives the price of a removal: (1 + opt) times 10 diamonds.
json leader(int64_t uid, int64_t opt) { return {{"uid", std::to_string(uid)}, {"gname", "桃园队"}, {"opt", std::to_string(opt)}}; }

// Odd entries are won and even ones lost, so the result text of a row can be told from its number.
json pairings(int n)
{
    json list = json::array();
    for (int i = 1; i <= n; ++i)
        list.push_back({{"gname", "甲" + std::to_string(i)}, {"armname", "乙" + std::to_string(i)}, {"result", i % 2}});
    return list;
}

// Every text below a node, depth first.
void collect(const engine::Ptr<engine::Node>& node, std::vector<std::string>& out)
{
    // A node's own text comes before those of its children, and children keep their order, so the
    // expected lists below read in tree order.
    if (auto t = std::dynamic_pointer_cast<ui::Text>(node))
        out.push_back(t->getString());
    for (const auto& c : node->children())
        collect(c, out);
}
std::vector<std::string> texts(const engine::Ptr<engine::Node>& node)
{
    // A null node gives an empty list, so a missing cell shows as a failed comparison.
    std::vector<std::string> out;
    if (node)
        collect(node, out);
    return out;
}

// Opens the main screen in SetUp, so tests can add fields at once. The countdown needs two times
// moved together: the device clock that it reads and the scene time that makes it tick.
class BattlefieldTest : public GuildWarTest {
protected:
    void SetUp() override
    {
        GuildWarTest::SetUp();
        // The fake has to be in place before open(), so no screen starts on the real clock. The
        // pointer just borrows the installed object.
        deviceClock = &installFake<FakeClock>();
        deviceClock->seconds = 1000000;
        open();
    }
    void TearDown() override
    {
        // No reply of these tests may reach the error trap.
        for (const auto& e : harness.errors())
            ADD_FAILURE() << e;
        // The errors were reported above; clearing them before the base TearDown keeps them out of
        // what runs after this test.
        harness.clearErrors();
        GuildWarTest::TearDown();
    }

    // The powers add up to 5200 + 4100 + 3900 = 13200. The second member has no skills, and the
    // third has one id that the skill table lacks.
    static json team(int64_t lead)
    {
        return json::array({member(lead, "关云长", 5200, "21011,21020"), member(20401, "赵子龙", 4100, ""),
                            member(20402, "张翼德", 3900, "21034,99999")});
    }
    // A status is an array led by its phase. In phase 1 come the members, the leader, the seconds
    // left and the reward item, with the player as leader.
    static json phase1(int64_t seconds, int64_t opt = 0)
    {
        return json::array({1, team(kMe), leader(kMe, opt), seconds, "505"});
    }

    // A missing label reads as a marker and not as empty text, because several cases expect an
    // empty tip and would otherwise pass without the label.
    static std::string label(const engine::Ptr<engine::Node>& root, int tag)
    {
        auto t = ui::findByTag<ui::Text>(root, tag);
        return t ? t->getString() : "<none>";
    }
    // A widget that does not exist counts as not shown, so a false answer alone does not prove
    // that the widget is there.
    static bool shown(const engine::Ptr<engine::Node>& root, int tag)
    {
        auto w = ui::findByTag<ui::Widget>(root, tag);
        return w && w->isVisible();
    }
    // The field loaded from a status; the reply answered.
    engine::Ptr<BattlefiledLayer> field(const json& status)
    {
        // The rule stays in force after this load, so later reloads of the screen get the same
        // status until a test replaces it.
        server.setRule("getMygvg", Reply_::withJson({1, status}));
        return fresh();
    }
    // A new field loaded with the replies set.
    engine::Ptr<BattlefiledLayer> fresh()
    {
        // Loads of earlier screens in the same test count too, so the wait is for one more than
        // now.
        const size_t before = loads();
        auto screen = BattlefiledLayer::create();
        main->addChild(screen, 10);
        // setLayer sends the load, both for a new screen and when called again on a built one.
        screen->setLayer();
        // A fatal ASSERT would need a function that returns void, so this is an EXPECT and the
        // screen is returned either way.
        EXPECT_TRUE(sent("getMygvg", before + 1));
        return screen;
    }
    // Whole seconds of the device clock and of the scene.
    void seconds(int n)
    {
        // Goes second by second with the clock moved first, so each tick of the scene finds the
        // time already advanced and no step of a countdown is skipped.
        for (int i = 0; i < n; ++i) {
            ++deviceClock->seconds;
            harness.advance(1);
        }
    }
    size_t loads() const { return calls("getMygvg").size(); }
    FakeClock* deviceClock = nullptr;

    engine::Ptr<BattlefiledManageLayer> members(const json& list, const json& lead)
    {
        GvgTeam t;
        t.members = list;
        t.leader = lead;
        return show(BattlefiledManageLayer::create(t));
    }
    // A missing list gives no rows, so a size check reports it.
    static std::vector<engine::Ptr<ui::Widget>> rows(const engine::Ptr<engine::Node>& popup, int tag)
    {
        auto list = ui::findByTag<ui::ListView>(popup, tag);
        return list ? list->getItems() : std::vector<engine::Ptr<ui::Widget>>{};
    }
};

TEST_F(BattlefieldTest, ThePhaseDecidesTitleButtonsTipScheduleAndRewards)
{
    const std::string rewards[] = {lang("ID2188") + "：五星将魂书", lang("ID2189") + "：三星将魂书"};
    // Phases 5 and 6 replace the reward names with one fixed text, whatever item the status names.
    const std::string closed[] = {lang("ID2188") + "：" + lang("ID2190"), lang("ID2189") + "：" + lang("ID2190")};
    struct Case {
        json status;
        const char* title;
        std::vector<int> buttons; // of create 1005, join 1006, manage 1017, cancel 1018, inspect 1019, situation 1020
        std::string tip, schedule;
        bool open;
    };
    // Phase 1 leads a team, 2 waits after joining, 3 has no team, 4 is in someone else's, 5 is
    // over and 6 is fighting. Hours are not wrapped into days: 90000 seconds read 25 : 00 : 00.
    // Numbers may come as strings, the phase included. In phase 6, bout -1 means no bout yet and
    // hides the situation button.
    const Case cases[] = {
        {phase1(3725), "ID2186", {1017}, lang("ID2204"), "01 : 02 : 05", true},
        {{2, 100, 505}, "ID2186", {1018}, lang("ID2191"), "00 : 01 : 40", true},
        {{3, "90000", "505"}, "ID2186", {1005, 1006}, "", "25 : 00 : 00", true},
        {{4, team(20409), leader(20409, 0), 59, 505}, "ID2186", {1018, 1019}, "", "00 : 00 : 59", true},
        {{5, "明日再战"}, "ID2187", {}, "", "明日再战", false},
        {{"6", "第一轮进行中", 0, 900000000, 1000}, "ID2185", {1020}, "", "第一轮进行中", false},
        {{6, "尚未开战", -1, 900000000, 1000}, "ID2185", {}, "", "尚未开战", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.dump());
        auto screen = field(c.status);
        auto root = screen->layout();
        ASSERT_TRUE(root->isVisible());
        EXPECT_TRUE(screen->isInit());
        EXPECT_EQ(label(root, 1003), lang(c.title));
        // Checks all six buttons, so one that should be hidden in this phase fails as well as one
        // that is missing.
        for (int tag : {1005, 1006, 1017, 1018, 1019, 1020})
            EXPECT_EQ(shown(root, tag), std::count(c.buttons.begin(), c.buttons.end(), tag) == 1) << tag;
        EXPECT_TRUE(shown(root, 1015));
        // The situation panel starts closed in every phase.
        EXPECT_FALSE(shown(root, 1021));
        EXPECT_EQ(label(root, 1014), c.tip);
        EXPECT_EQ(label(root, 1016), c.schedule);
        EXPECT_EQ(label(root, 1010), c.open ? rewards[0] : closed[0]);
        EXPECT_EQ(label(root, 1011), c.open ? rewards[1] : closed[1]);
        EXPECT_EQ(label(root, 1008), lang("ID2181"));
        EXPECT_EQ(label(root, 1009), lang("ID2182"));
        // Taken away so that its running countdown cannot send a load into the next case.
        screen->removeFromParent();
    }
}

TEST_F(BattlefieldTest, TheRulesAreThreeLinesOfWhiteTextsAndGreenNumbers)
{
    auto screen = field(phase1(100));
    auto rules = ui::findByTag(screen->layout(), 1001)->getChildByName("rules");
    ASSERT_TRUE(rules);
    ASSERT_EQ(rules->children().size(), 3u);
    const engine::Color3B white{255, 255, 255}, green{0, 255, 0};
    // Each line is a row of runs, a run being a text with its colour. The numbers are runs of
    // their own, since one run has one colour.
    const std::vector<std::vector<std::pair<std::string, engine::Color3B>>> expected = {
        {{lang("ID2174"), white}, {"14", green}, {lang("ID2175"), white}, {"，", white}, {"20", green}, {lang("ID2175"), white}, {lang("ID2176"), white}},
        {{lang("ID2177"), white}, {"1500", green}, {lang("ID2178"), white}},
        {{lang("ID2179"), white}, {"3", green}, {lang("ID2180"), white}},
    };
    for (size_t i = 0; i < 3; ++i) {
        auto rich = std::dynamic_pointer_cast<KQRichText>(rules->children()[i]);
        ASSERT_TRUE(rich);
        EXPECT_EQ(rich->getMaxWidth(), 400);
        std::vector<std::pair<std::string, engine::Color3B>> runs;
        for (const auto& e : rich->elements()) {
            EXPECT_EQ(e.fontSize_, 20);
            runs.emplace_back(e.content_, e.color_);
        }
        // Comparing whole runs catches a wrong split, order or colour together.
        EXPECT_EQ(runs, expected[i]) << "line " << i + 1;
    }
    // A reload writes them once.
    screen->setLayer();
    ASSERT_TRUE(sent("getMygvg", 2));
    const auto& kept = ui::findByTag(screen->layout(), 1001)->children();
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const auto& c) { return c->getName() == "rules"; }), 1);
}

TEST_F(BattlefieldTest, TheCountdownReloadsAtItsEndAndZeroSecondsAtOnce)
{
    // Starts with 3 seconds: the label reads 2 after the first, nothing is sent during the second,
    // and the third triggers the reload.
    auto screen = field({2, 3, 505});
    ASSERT_EQ(loads(), 1u);
    seconds(1);
    EXPECT_EQ(label(screen->layout(), 1016), "00 : 00 : 02");
    seconds(1);
    EXPECT_EQ(loads(), 1u);
    // Set before the last second, because the reload goes out as soon as the countdown ends. 500
    // seconds then read 8 minutes 20.
    server.setRule("getMygvg", Reply_::withJson({1, {2, 500, 505}}));
    seconds(1);
    ASSERT_TRUE(sent("getMygvg", 2));
    EXPECT_EQ(label(screen->layout(), 1016), "00 : 08 : 20");
    // A countdown left over from the first status would be past its end by now and would send
    // another load.
    seconds(5);
    EXPECT_EQ(loads(), 2u) << "one countdown runs at a time";
    screen->removeFromParent();

    // A reply with no time left reloads at once, once.
    server.setRule("getMygvg", Reply_::withJson({1, {3, 600, 505}}));
    // The scripted reply is used once, ahead of the rule: the first load gets 0 seconds left and
    // the reload it causes gets 600.
    server.script("getMygvg", Reply_::withJson({1, {3, 0, 505}}));
    auto again = fresh();
    // Two loads belong to the first screen and two to this one; a fifth would mean that the reload
    // repeats.
    ASSERT_TRUE(sent("getMygvg", 4));
    settle();
    EXPECT_EQ(label(again->layout(), 1016), "00 : 10 : 00");
    EXPECT_EQ(loads(), 4u);
}

TEST_F(BattlefieldTest, JoiningAndWaitingOutTheNewCountdownReloadsOnceAtItsEnd)
{
    // The 1000 seconds of this countdown must be dropped on joining, since the new status brings
    // its own of 4.
    auto screen = field({3, 1000, 505});
    server.setRule("joinGvg", Reply_::withJson({1, {1}}));
    // Joining returns no status of its own, so the screen loads again to learn its new phase, and
    // this rule answers that load.
    server.setRule("getMygvg", Reply_::withJson({1, {2, 4, 505}}));
    harness.tap(ui::findByTag(screen->layout(), 1006));
    ASSERT_TRUE(sent("joinGvg"));
    ASSERT_TRUE(sent("getMygvg", 2));
    EXPECT_EQ(screen->phase(), 2);
    EXPECT_TRUE(shown(screen->layout(), 1018));
    EXPECT_FALSE(shown(screen->layout(), 1006));
    // Swapped in while the 4 seconds run, so that the reload at their end gets a long countdown
    // and nothing more is sent.
    server.setRule("getMygvg", Reply_::withJson({1, {2, 1000, 505}}));
    seconds(3);
    EXPECT_EQ(loads(), 2u);
    seconds(1);
    ASSERT_TRUE(sent("getMygvg", 3));
    seconds(5);
    EXPECT_EQ(loads(), 3u);
}

TEST_F(BattlefieldTest, ThePhaseSixTimerCountsTheServerTimeUpToTheReload)
{
    // Phase 6 carries a text, the bout, the time to reload and the server time. From 1000 to 1005
    // leaves five seconds, so four pass quietly and the fifth loads.
    auto screen = field({6, "进行中", 1, 1005, 1000});
    EXPECT_EQ(screen->bout(), 1);
    server.setRule("getMygvg", Reply_::withJson({1, {5, "已结束"}}));
    seconds(4);
    EXPECT_EQ(loads(), 1u);
    seconds(1);
    ASSERT_TRUE(sent("getMygvg", 2));
    EXPECT_EQ(label(screen->layout(), 1003), lang("ID2187"));
    seconds(3);
    EXPECT_EQ(loads(), 2u) << "phase 5 runs no clock";
    screen->removeFromParent();

    // A reload time the server time has reached: at once.
    server.setRule("getMygvg", Reply_::withJson({1, {5, "已结束"}}));
    // Again a single scripted reply before the rule: the reload that follows at once gets phase 5,
    // which ends the chain at four loads in all.
    server.script("getMygvg", Reply_::withJson({1, {6, "进行中", 1, 1000, 1000}}));
    auto again = fresh();
    ASSERT_TRUE(sent("getMygvg", 4));
    settle();
    EXPECT_EQ(again->phase(), 5);
}

TEST_F(BattlefieldTest, TheSituationListGrowsToFifteenRowsThenSlides)
{
    // The reload time is far off, so no reload disturbs the list during this test.
    auto screen = field({6, "进行中", 0, 900000000, 1000});
    server.setRule("getGvgBattleByBout", Reply_::withJson({1, {1, pairings(20)}}));
    harness.tap(ui::findByTag(screen->layout(), 1020));
    ASSERT_TRUE(sent("getGvgBattleByBout"));
    // The server counts bouts from 0 while the title shows them from 1, so bout 0 is asked for and
    // the caption says 1.
    EXPECT_EQ(lastParam("getGvgBattleByBout"), "[0]");
    auto panel = ui::findByTag(screen->layout(), 1021);
    ASSERT_TRUE(pumpUntil([&] { return panel->isVisible(); }));
    EXPECT_EQ(label(panel, 1022), lang("ID2060") + "1" + lang("ID2214"));
    // The window holds the first and last pairing on show, counted from 1. It starts with two rows
    // and gains one each second.
    EXPECT_EQ(screen->window(), (std::pair<size_t, size_t>{1, 2}));
    // Thirteen steps take the end from 2 to 15. From there both ends move: five more give 6 to 20,
    // and at the last pairing the window stands still. advance moves just the scene's time, so the
    // steps do not depend on the device clock.
    harness.advance(13);
    EXPECT_EQ(screen->window(), (std::pair<size_t, size_t>{1, 15}));
    harness.advance(5);
    EXPECT_EQ(screen->window(), (std::pair<size_t, size_t>{6, 20}));
    harness.advance(3);
    EXPECT_EQ(screen->window(), (std::pair<size_t, size_t>{6, 20}));
    auto list = panel->getChildByName("SituationList");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->children().size(), 15u);
    // The list keeps only the window's rows, so its first child is pairing 6, an even and
    // therefore lost one. The second is pairing 7, which is won.
    EXPECT_EQ(texts(list->children()[0]), (std::vector<std::string>{"甲6", "VS", "乙6", lang("ID2210")}));
    auto won = std::dynamic_pointer_cast<ui::Text>(list->children()[1]->children()[3]);
    EXPECT_EQ(won->getString(), lang("ID2059"));
    EXPECT_EQ(won->getColor(), (engine::Color3B{0, 255, 0}));
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Text>(list->children()[0]->children()[3])->getColor(), (engine::Color3B{255, 0, 0}));

    // The close button stops the steps and takes the list away.
    harness.tap(ui::findByTag(screen->layout(), 1023));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->getChildByName("SituationList"));
    EXPECT_EQ(screen->window(), (std::pair<size_t, size_t>{0, 0}));

    // Five pairings never fill the fifteen rows, so the window grows to the end and does not
    // slide.
    server.setRule("getGvgBattleByBout", Reply_::withJson({1, {1, pairings(5)}}));
    harness.tap(ui::findByTag(screen->layout(), 1020));
    ASSERT_TRUE(sent("getGvgBattleByBout", 2));
    ASSERT_TRUE(pumpUntil([&] { return screen->window().second == 2; }));
    harness.advance(3);
    EXPECT_EQ(screen->window(), (std::pair<size_t, size_t>{1, 5}));
    harness.advance(2);
    EXPECT_EQ(screen->window(), (std::pair<size_t, size_t>{1, 5}));
    harness.tap(ui::findByTag(screen->layout(), 1023));

    // Lists shorter than the two starting rows: the window is cut to what exists, and for an empty
    // list it stays at 0, 0 while the panel still opens.
    for (const auto& [n, window] : {std::pair{1, std::pair<size_t, size_t>{1, 1}}, std::pair{0, std::pair<size_t, size_t>{0, 0}}}) {
        server.setRule("getGvgBattleByBout", Reply_::withJson({1, {1, pairings(n)}}));
        // The same request has been sent before in this test, so each round waits for one more.
        const size_t before = calls("getGvgBattleByBout").size();
        harness.tap(ui::findByTag(screen->layout(), 1020));
        ASSERT_TRUE(sent("getGvgBattleByBout", before + 1));
        ASSERT_TRUE(pumpUntil([&] { return panel->isVisible(); }));
        harness.advance(2);
        EXPECT_EQ(screen->window(), window) << n;
        EXPECT_EQ(panel->getChildByName("SituationList")->children().size(), static_cast<size_t>(n));
        harness.tap(ui::findByTag(screen->layout(), 1023));
    }
}

TEST_F(BattlefieldTest, CreatingATeamShowsTheManageButton)
{
    auto screen = field({3, 1000, 505});
    // The grant carries the members and the leader, so the screen can build its team from this
    // reply.
    server.setRule("createGvg", Reply_::withJson({1, {1, json::array({member(kMe, "关云长", 5200)}), leader(kMe, 0)}}));
    harness.tap(ui::findByTag(screen->layout(), 1005));
    {
        auto a = alert();
        ASSERT_TRUE(a);
        auto bg = ui::findByTag(a->panel(), AlterView::kTitleBgTag);
        // Asserted before use, because the next line reads a child of it.
        ASSERT_TRUE(bg);
        auto title = std::dynamic_pointer_cast<engine::Label>(bg->getChildByName("title"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->getString(), "游戏提示") << "a title text, not a picture's file name";
    }
    confirmAlert();
    ASSERT_TRUE(sent("createGvg"));
    EXPECT_EQ(lastParam("createGvg"), "[]");
    for (int tag : {1005, 1006, 1018, 1019})
        EXPECT_FALSE(shown(screen->layout(), tag)) << tag;
    EXPECT_TRUE(shown(screen->layout(), 1017));
    EXPECT_EQ(label(screen->layout(), 1014), lang("ID2204"));
    // The team comes straight from the create reply; the manage button below passes it on to the
    // popup.
    EXPECT_EQ(screen->team().members.size(), 1u);

    // The manage button opens the members popup with that team.
    harness.tap(ui::findByTag(screen->layout(), 1017));
    // The variable hides the fixture's method of the same name already in its own initializer, so
    // the call needs this.
    auto popup = this->popup<BattlefiledManageLayer>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(main->getChildByName("BattlefiledManageLayer")->getLocalZOrder(), 10);
    EXPECT_EQ(label(popup->layout(), 7008), "桃园队");
}

TEST_F(BattlefieldTest, RefusedAndFailedRepliesChangeNothingAndPrompt)
{
    // A first load that fails leaves the screen unbuilt and empty.
    server.setRule("getMygvg", Reply_::withJson({0, "网络异常"}));
    // The first element 0 marks a failed call, with the message in the second. Before a first good
    // load there is nothing to show, so the layout stays hidden.
    auto none = fresh();
    EXPECT_TRUE(pumpUntil([&] { return prompted("网络异常"); }));
    EXPECT_FALSE(none->isInit());
    EXPECT_FALSE(none->layout()->isVisible());
    // Cleared so that the old message cannot satisfy a later wait.
    clearPrompt();

    auto screen = field({3, 1000, 505});
    struct Case {
        int tag;
        const char* func;
        json reply;
        std::string message;
    };
    // Both ways to fail are tried for each button: an inner 0 is a refusal by the server, an outer
    // 0 a failed call. Each must end in its own message.
    const Case cases[] = {
        {1005, "createGvg", {1, {0, "已有队伍"}}, "已有队伍"},
        {1005, "createGvg", {0, "服务器繁忙"}, "服务器繁忙"},
        {1006, "joinGvg", {1, {0, "报名已截止"}}, "报名已截止"},
        {1006, "joinGvg", {0, "网络异常"}, "网络异常"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        server.setRule(c.func, Reply_::withJson(c.reply));
        const size_t before = calls(c.func).size();
        harness.tap(ui::findByTag(screen->layout(), c.tag));
        // Creating asks for confirmation first; joining sends at once.
        if (c.tag == 1005)
            confirmAlert();
        ASSERT_TRUE(sent(c.func, before + 1));
        EXPECT_TRUE(pumpUntil([&] { return prompted(c.message); }));
        clearPrompt();
        // Two is the failed first load plus this screen's own, so neither a refusal nor a failure
        // makes the field load again.
        EXPECT_EQ(loads(), 2u);
        EXPECT_TRUE(shown(screen->layout(), 1005));
        EXPECT_FALSE(shown(screen->layout(), 1017));
    }

    // A refused pairing list leaves the panel closed.
    auto fight = field({6, "进行中", 2, 900000000, 1000});
    server.setRule("getGvgBattleByBout", Reply_::withJson({1, {0, "尚无对阵"}}));
    harness.tap(ui::findByTag(fight->layout(), 1020));
    ASSERT_TRUE(sent("getGvgBattleByBout"));
    // The bout number of the status is passed on as it is.
    EXPECT_EQ(lastParam("getGvgBattleByBout"), "[2]");
    EXPECT_TRUE(pumpUntil([&] { return prompted("尚无对阵"); }));
    EXPECT_FALSE(shown(fight->layout(), 1021));
    EXPECT_TRUE(harness.errors().empty());
}

TEST_F(BattlefieldTest, DamagedRepliesNeitherCrashNorReachTheErrorTrap)
{
    // A status without its phase leaves the screen as it was.
    for (const json& reply : {json{1, "x"}, json{1, json::object()}, json{1, json::array()}, json{1, {"abc"}}, json{1, {7, 1}},
                              json{1, {nullptr}}, json{1}}) {
        SCOPED_TRACE(reply.dump());
        // The list covers a wrong type, an empty status, a phase that is no number, one beyond 6,
        // a null and a reply with no status at all.
        server.setRule("getMygvg", Reply_::withJson(reply));
        auto screen = fresh();
        EXPECT_FALSE(screen->isInit());
        screen->removeFromParent();
    }

    // A phase with fields missing or of the wrong kind, and a reward item
    // the table lacks, still builds; a missing countdown reloads nothing.
    for (const json& status : {json::array({1}), json::array({1, "x", 5, "soon", {1, 2}}), json::array({4, {1, "a"}, "b"}),
                               json::array({2, nullptr}), json::array({6}), json::array({6, {1}, "x", "y", "z"}),
                               json::array({3, 100, 99999})}) {
        SCOPED_TRACE(status.dump());
        auto screen = field(status);
        EXPECT_TRUE(screen->isInit());
        seconds(2);
        screen->removeFromParent();
    }
    // Countdowns, times, counts and ids at the ends of the range and beyond:
    // an end already passed reloads at once, until the status moves on.
    for (const json& v : kRangeNumbers)
        for (int phase = 1; phase <= 6; ++phase) {
            // Phases 1 and 4 keep the team and leader ahead of the time, so the tested number goes
            // to the fourth place there. In the other phases it fills all the places, which covers
            // the times and the bout.
            const json status = phase == 1 || phase == 4 ? json::array({phase, json::array(), json::object(), v, v})
                                                         : json::array({phase, v, v, v, v});
            SCOPED_TRACE(status.dump());
            server.setRule("getMygvg", Reply_::withJson({1, status}));
            const size_t before = loads();
            // Built by hand and not through fresh(), because a countdown that has already ended
            // may send several loads; the wait therefore accepts any number above the old one.
            auto screen = BattlefiledLayer::create();
            main->addChild(screen, 10);
            screen->setLayer();
            ASSERT_TRUE(pumpUntil([&] { return loads() > before && screen->isInit(); }));
            seconds(2);
            // Phase 5 runs no clock, so this status ends the chain of reloads and lets settle()
            // come to rest.
            server.setRule("getMygvg", Reply_::withJson({1, {5, "已结束"}}));
            seconds(2);
            EXPECT_TRUE(settle());
            screen->removeFromParent();
        }
    auto unknown = field({3, 100, 99999});
    // An item that the table lacks leaves the name empty but keeps the caption in front of it.
    EXPECT_EQ(label(unknown->layout(), 1010), lang("ID2188") + "：");
    EXPECT_EQ(label(unknown->layout(), 1011), lang("ID2189") + "：");

    // Granted replies without their team or list.
    auto screen = field({6, "进行中", 0, 900000000, 1000});
    // The list is absent, a string or an object. The request counts as granted in each case, yet
    // the panel must not open without pairings.
    for (const json& reply : {json{1, {1}}, json{1, {1, "x"}}, json{1, {1, {{"a", 1}}}}}) {
        server.setRule("getGvgBattleByBout", Reply_::withJson(reply));
        const size_t before = calls("getGvgBattleByBout").size();
        harness.tap(ui::findByTag(screen->layout(), 1020));
        ASSERT_TRUE(sent("getGvgBattleByBout", before + 1));
        EXPECT_FALSE(shown(screen->layout(), 1021));
    }
    auto create = field({3, 100, 505});
    server.setRule("createGvg", Reply_::withJson({1, {1, "x", 5}}));
    harness.tap(ui::findByTag(create->layout(), 1005));
    confirmAlert();
    ASSERT_TRUE(sent("createGvg"));
    // The grant itself switches the buttons, so the manage button works although the team stays
    // empty; the popup then shows power 0 and 0 of 10 members.
    EXPECT_TRUE(create->team().members.empty());
    harness.tap(ui::findByTag(create->layout(), 1017));
    auto popup = this->popup<BattlefiledManageLayer>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(rows(popup, 7016).empty());
    EXPECT_EQ(label(popup->layout(), 7010), lang("ID2205") + "：0(0/10)");
    EXPECT_TRUE(harness.errors().empty()) << harness.errors().front();
}

TEST_F(BattlefieldTest, TheMembersPopupShowsTheTeamAndOnlyTheLeaderRemoves)
{
    auto popup = members(team(kMe), leader(kMe, 0));
    auto root = popup->layout();
    EXPECT_EQ(label(root, 7008), "桃园队");
    // The header shows the sum of the three powers, then the number of members out of ten.
    EXPECT_EQ(label(root, 7010), lang("ID2205") + "：13200(3/10)");
    EXPECT_EQ(label(root, 7011), lang("ID2206"));
    EXPECT_EQ(label(root, 7014), lang("ID2207"));
    EXPECT_EQ(label(root, 7015), lang("ID2208"));
    EXPECT_FALSE(shown(root, 7004));
    auto r = rows(popup, 7016);
    ASSERT_EQ(r.size(), 3u);
    // Counts every node of that name in the row's subtree, since a plain search by name would stop
    // at the first skill icon. The lambda calls itself, so it needs a std::function to refer to.
    auto count = [](const engine::Ptr<engine::Node>& row, const std::string& name) {
        size_t n = 0;
        std::function<void(const engine::Ptr<engine::Node>&)> walk = [&](const engine::Ptr<engine::Node>& node) {
            n += node->getName() == name;
            for (const auto& c : node->children())
                walk(c);
        };
        walk(row);
        return n;
    };
    // Skills by cfg_skill, one the table lacks left out, their plate only
    // where one shows; the leader's badge.
    const size_t skills[] = {2, 0, 1}, badges[] = {1, 0, 0}, removes[] = {0, 1, 1};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(count(r[i], "skill"), skills[i]);
        // Without a skill to show, the plate is hidden but still exists.
        EXPECT_EQ(ui::findByName(r[i], "skills")->isVisible(), skills[i] > 0);
        EXPECT_EQ(count(r[i], "leader"), badges[i]);
        EXPECT_EQ(count(r[i], "remove"), removes[i]);
    }
    EXPECT_EQ(texts(r[1]), (std::vector<std::string>{"赵子龙", lang("ID2014") + "：4100"}));
    auto head = std::dynamic_pointer_cast<ui::Button>(ui::findByName(r[1], "head"));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->getNormalFile(), "role_tou_2.png");
    popup->removeFromParent();

    // Another viewer sees no remove buttons.
    auto other = members(team(20409), leader(20409, 0));
    auto o = rows(other, 7016);
    ASSERT_EQ(o.size(), 3u);
    for (const auto& row : o)
        EXPECT_EQ(count(row, "remove"), 0u);
    EXPECT_EQ(count(o[0], "leader"), 1u);
}

TEST_F(BattlefieldTest, ARemovalCostsOnePlusOptTimesTenDiamonds)
{
    // The price is (1 + opt) * 10, so opt 0 gives 10 and opt 2 gives 30. A leader record without
    // opt counts as 0.
    EXPECT_EQ(BattlefiledManageLayer::create({team(kMe), leader(kMe, 0)})->price(), 10);
    EXPECT_EQ(BattlefiledManageLayer::create({team(kMe), leader(kMe, 2)})->price(), 30);
    EXPECT_EQ(BattlefiledManageLayer::create({team(kMe), json::object()})->price(), 10);

    auto popup = members(team(kMe), leader(kMe, 2));
    // A fixed balance, so that the later 970 follows from a single charge of 30.
    User::getInstance().ug = 1000;
    // Refused, then failed: no diamonds, no change.
    for (const json& reply : {json{1, {0, "元宝不足"}}, json{0, "网络异常"}}) {
        server.setRule("delGvg", Reply_::withJson(reply));
        const size_t before = calls("delGvg").size();
        // Takes the position in the list, not a uid: position 1 is the member 20401, whose uid
        // goes out in the request.
        popup->remove(1);
        ASSERT_TRUE(alert());
        // The question names the price before anything is sent.
        EXPECT_NE(test_support::dumpTree(*alert()).find(lang("ID2304") + "30" + lang("ID2016")), std::string::npos);
        confirmAlert();
        ASSERT_TRUE(sent("delGvg", before + 1));
        EXPECT_TRUE(pumpUntil([&] { return prompted(reply[0] == 1 ? "元宝不足" : "网络异常"); }));
        clearPrompt();
        EXPECT_EQ(User::getInstance().ug, 1000);
        EXPECT_EQ(rows(popup, 7016).size(), 3u);
        // A try that did not go through must not raise the price of the next one.
        EXPECT_EQ(popup->price(), 30);
    }
    EXPECT_EQ(lastParam("delGvg"), "[20401]");

    json left = team(kMe);
    // The server sends back the whole team after a removal; without position 1 the power is 5200 +
    // 3900 = 9100.
    left.erase(1);
    server.setRule("delGvg", Reply_::withJson({1, {1, left, leader(kMe, 3)}}));
    harness.tap(ui::findByName(rows(popup, 7016)[1], "remove"));
    confirmAlert();
    // The two unsuccessful tries count as calls as well, so this is the third.
    ASSERT_TRUE(sent("delGvg", 3));
    EXPECT_EQ(User::getInstance().ug, 970);
    EXPECT_EQ(rows(popup, 7016).size(), 2u);
    EXPECT_EQ(label(popup->layout(), 7010), lang("ID2205") + "：9100(2/10)");
    EXPECT_EQ(popup->price(), 40) << "the next price follows the reply's opt";
}

TEST_F(BattlefieldTest, RefreshReplacesTheTeamOnlyInPhaseOne)
{
    auto popup = members(team(kMe), leader(kMe, 0));
    // In phase 4 the team of the reply belongs to another leader, so the popup keeps its three
    // rows and says nothing.
    server.setRule("getMygvg", Reply_::withJson({1, {4, json::array({member(1, "甲", 1)}), leader(1, 0), 100, 505}}));
    harness.tap(ui::findByTag(popup->layout(), 7017));
    ASSERT_TRUE(sent("getMygvg"));
    EXPECT_EQ(rows(popup, 7016).size(), 3u);
    EXPECT_EQ(prompt(), "");
    server.setRule("getMygvg", Reply_::withJson({1, {1, json::array({member(kMe, "关云长", 5200)}), leader(kMe, 5), 100, 505}}));
    harness.tap(ui::findByTag(popup->layout(), 7017));
    ASSERT_TRUE(sent("getMygvg", 2));
    EXPECT_EQ(rows(popup, 7016).size(), 1u);
    // The refresh also takes over the leader's record: opt 5 makes the price 60.
    EXPECT_EQ(popup->price(), 60);
    // Close.
    harness.tap(ui::findByTag(popup->layout(), 7005));
    EXPECT_FALSE(popup->parent());
}

// bout counts from 0. result is plain JSON, so a test can pass it as a number or a string.
json bout(int64_t n, const char* gname, const char* armname, json result)
{
    return {{"bout", n}, {"gname", gname}, {"armname", armname}, {"result", result}};
}

TEST_F(BattlefieldTest, TheBoutListFillsTheBoutsBeforeTheFirstEntry)
{
    auto list = show(InspectLayer::create(
        json::array({bout(2, "桃园队", "虎牢队", 1), bout(3, "桃园队", "官渡队", 0), bout(4, "桃园队", "街亭队", "1")}), "7"));
    auto r = rows(list, 4006);
    // The first entry is bout 2, so two byes are put before it and the list has 2 + 3 = 5 rows.
    ASSERT_EQ(r.size(), 5u);
    const std::string bye = lang("ID2209"), won = lang("ID2059"), lost = lang("ID2210");
    // Rows count from 1, so the entry with bout 2 reads as the third.
    auto boutText = [&](int i) { return lang("ID2060") + std::to_string(i) + lang("ID2061"); };
    // The opponent stands before the own team, and the result is told from the own team's side. A
    // bye counts as won.
    const std::vector<std::vector<std::string>> expected = {
        {boutText(1), bye, "桃园队", won}, {boutText(2), bye, "桃园队", won}, {boutText(3), "虎牢队", "桃园队", won},
        {boutText(4), "官渡队", "桃园队", lost}, {boutText(5), "街亭队", "桃园队", won},
    };
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts(r[i]), expected[i]);
        // A bye has no fight to look at, so just the rows made from real entries carry a view
        // button.
        EXPECT_EQ(ui::findByName(r[i], "view") != nullptr, i >= 2);
        auto bg = std::dynamic_pointer_cast<ui::ImageView>(r[i]->children().front());
        ASSERT_TRUE(bg);
        EXPECT_EQ(bg->getFile(), i % 2 == 0 ? "table_text_bg_01.png" : "table_text_bg_02.png");
    }
    auto view = std::dynamic_pointer_cast<ui::Button>(ui::findByName(r[2], "view"));
    EXPECT_EQ(view->getNormalFile(), "btn_bgblue_01.png");
    EXPECT_EQ(view->getTitleText(), lang("ID3232"));
    list->removeFromParent();

    // An entry for bout 0 leaves nothing to fill in, so both rows are real. The team id is a
    // number here and a string above; both are accepted.
    auto first = show(InspectLayer::create(json::array({bout(0, "甲", "乙", 0), bout(1, "甲", "丙", 1)}), 7));
    auto f = rows(first, 4006);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_TRUE(ui::findByName(f[0], "view"));
    EXPECT_TRUE(ui::findByName(f[1], "view"));
    EXPECT_EQ(texts(f[0]), (std::vector<std::string>{boutText(1), "乙", "甲", lost}));
    first->removeFromParent();

    for (const json& empty : {json::array(), json("x")}) {
        auto none = show(InspectLayer::create(empty, 7));
        auto n = rows(none, 4006);
        ASSERT_EQ(n.size(), 1u);
        // Without entries the own team's name is unknown, so the bye text stands in both places of
        // the single row.
        EXPECT_EQ(texts(n[0]), (std::vector<std::string>{boutText(1), bye, bye, won}));
        EXPECT_FALSE(ui::findByName(n[0], "view"));
        harness.tap(ui::findByTag(none->layout(), 4003));
        EXPECT_FALSE(none->parent());
    }
}

TEST_F(BattlefieldTest, AViewButtonAsksTheTeamsLogAndOpensTheDetail)
{
    auto list = show(InspectLayer::create(json::array({bout(0, "甲", "乙", 0), bout(1, "甲", "丙", 1)}), "7"));
    auto r = rows(list, 4006);
    server.setRule("getGvglog", Reply_::withJson({1, {0, "战报已过期"}}));
    harness.tap(ui::findByName(r[0], "view"));
    ASSERT_TRUE(sent("getGvglog"));
    EXPECT_TRUE(pumpUntil([&] { return prompted("战报已过期"); }));
    // A refusal must leave just the message, with no empty detail over the list.
    EXPECT_FALSE(childOf<InspectFightLayer>(list));
    clearPrompt();
    server.setRule("getGvglog", Reply_::withJson({0, "网络异常"}));
    harness.tap(ui::findByName(r[1], "view"));
    ASSERT_TRUE(sent("getGvglog", 2));
    EXPECT_TRUE(pumpUntil([&] { return prompted("网络异常"); }));
    EXPECT_FALSE(childOf<InspectFightLayer>(list));

    // An empty log is still a granted reply, so the detail opens.
    server.setRule("getGvglog", Reply_::withJson({1, {1, ""}}));
    harness.tap(ui::findByName(r[0], "view"));
    ASSERT_TRUE(sent("getGvglog", 3));
    EXPECT_EQ(lastParam("getGvglog"), "[7]");
    for (const auto& call : calls("getGvglog"))
        EXPECT_EQ(call.field("param"), "[7]") << "every row asks with the team id";
    auto detail = childOf<InspectFightLayer>(list);
    ASSERT_TRUE(detail);
    // Each row's detail names its own bout and its own two teams, winner first.
    EXPECT_EQ(label(detail->layout(), 4014), "0");
    EXPECT_EQ(label(detail->layout(), 4011), "乙");
    EXPECT_EQ(label(detail->layout(), 4012), "甲");
    EXPECT_EQ(label(detail->layout(), 4010), lang("ID2059"));
    // Removed first, because childOf returns the first detail it finds and would hand back the old
    // one after the next tap.
    detail->removeFromParent();
    harness.tap(ui::findByName(r[1], "view"));
    ASSERT_TRUE(sent("getGvglog", 4));
    // The wait also assigns the new detail, so the checks below work on the second one.
    ASSERT_TRUE(pumpUntil([&] { return (detail = childOf<InspectFightLayer>(list)) != nullptr; }));
    EXPECT_EQ(label(detail->layout(), 4014), "1");
    EXPECT_EQ(label(detail->layout(), 4011), "甲");
    EXPECT_EQ(label(detail->layout(), 4012), "丙");
}

TEST_F(BattlefieldTest, TheDetailSetsWinnersBesideLosers)
{
    // Kills are passed in as JSON, since the rows treat a positive count differently from 0 and
    // below.
    auto fighter = [](const char* name, json kill) {
        return json{{"uid", "1"}, {"name", name}, {"zhanli", "5200"}, {"kill", kill}, {"score", "30"}};
    };
    // Fighters are grouped under their team's id, and win names the winning group; the other group
    // is the losing side.
    const json log = {{"win", "8"},
                      {"log", {{"7", json::array({fighter("败一", "2")})},
                               {"8", json::array({fighter("胜一", "0"), fighter("胜二", "3"), fighter("胜三", "-1")})}}}};
    auto detail = show(InspectFightLayer::create(log, "乙", "甲", 3));
    auto r = rows(detail, 4006);
    // The longer side sets the number of rows. The single loser fills the first one, and the other
    // two have no cell on that side.
    ASSERT_EQ(r.size(), 3u);
    auto cell = [](const engine::Ptr<ui::Widget>& row, const char* side) { return row->getChildByName(side); };
    EXPECT_EQ(texts(cell(r[0], "win")), (std::vector<std::string>{"胜一", lang("ID1003") + "：5200", lang("ID2203"), lang("ID2202") + "：30"}));
    EXPECT_EQ(texts(cell(r[0], "lose")), (std::vector<std::string>{"败一", lang("ID1003") + "：5200", lang("ID2201") + "：2", lang("ID2202") + "：30"}));
    // A positive count shows its number. Both 0 and -1 show the fixed text without one.
    EXPECT_EQ(texts(cell(r[1], "win"))[2], lang("ID2201") + "：3");
    EXPECT_EQ(texts(cell(r[2], "win"))[2], lang("ID2203"));
    EXPECT_FALSE(cell(r[1], "lose"));
    EXPECT_FALSE(cell(r[2], "lose"));
    EXPECT_EQ(label(detail->layout(), 4014), "3");
    harness.tap(ui::findByTag(detail->layout(), 4007));
    EXPECT_FALSE(detail->parent());

    // A log that is an empty string gives no rows but a notice instead, and the popup still closes
    // by its button.
    auto empty = show(InspectFightLayer::create("", "乙", "甲", 0));
    EXPECT_TRUE(rows(empty, 4006).empty());
    auto none = std::dynamic_pointer_cast<ui::Text>(ui::findByName(empty->layout(), "nolog"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getString(), lang("ID2211"));
    EXPECT_EQ(none->getFontSize(), 30);
    EXPECT_EQ(none->getColor(), (engine::Color3B{255, 255, 0}));
    harness.tap(ui::findByTag(empty->layout(), 4003));
    EXPECT_FALSE(empty->parent());

    // One side only, or damaged fighters.
    for (const json& odd : {json{{"win", "8"}, {"log", {{"8", {fighter("胜一", "1")}}}}}, json{{"win", 8}, {"log", "x"}}, json(5),
                            json{{"log", {{"7", {1, "x"}}, {"8", {nullptr}}, {"9", json::array()}}}}}) {
        SCOPED_TRACE(odd.dump());
        // Neither the rows nor the notice are checked here: the popup has to be built and removed
        // without a crash, and the error check after the loop has to find nothing.
        auto d = show(InspectFightLayer::create(odd, "a", "b", 1));
        d->removeFromParent();
    }
    EXPECT_TRUE(harness.errors().empty());
}

TEST_F(BattlefieldTest, TheMailsHiddenWatchButtonOpensTheBoutListOverTheMailbox)
{
    // The mail's count is the number sent with the request for the bouts, as the parameter [12]
    // shows.
    json mail = {{"mid", "3"}, {"mtype", "3"}, {"ts", "1767225600"}, {"count", "12"}};
    server.setRule("getMail", Reply_::withJson({1, {1, json::array({mail})}}));
    auto box = show(EmailLayer::create());
    ASSERT_TRUE(sent("getMail"));
    ASSERT_TRUE(box->row(0));
    auto watch = std::dynamic_pointer_cast<ui::Button>(ui::findByName(box->row(0), "Button_Battle"));
    ASSERT_TRUE(watch);
    // The button is built with its caption and pictures but stays hidden, so the test calls
    // watch() directly instead of tapping.
    EXPECT_FALSE(watch->isVisible());
    EXPECT_EQ(watch->getTitleText(), lang("ID3232"));
    EXPECT_EQ(watch->getNormalFile(), "btn_bgblue_01.png");
    EXPECT_EQ(watch->getPressedFile(), "btn_bgblue_02.png");

    for (const json& reply : {json{1, {0, "战报不存在"}}, json{0, "网络异常"}}) {
        server.setRule("getGvgbattle", Reply_::withJson(reply));
        // Counted anew in each round, since the failed tries add up to the third call expected
        // further down.
        const size_t before = calls("getGvgbattle").size();
        box->watch(mail);
        ASSERT_TRUE(sent("getGvgbattle", before + 1));
        EXPECT_TRUE(pumpUntil([&] { return prompted(reply[0] == 1 ? "战报不存在" : "网络异常"); }));
        clearPrompt();
        EXPECT_FALSE(childOf<InspectLayer>(box));
    }
    EXPECT_EQ(lastParam("getGvgbattle"), "[12]");

    // The grant holds the bouts and then the team id, which the list keeps for its view buttons.
    server.setRule("getGvgbattle", Reply_::withJson({1, {1, json::array({bout(1, "甲", "乙", 1)}), "7"}}));
    box->watch(mail);
    ASSERT_TRUE(sent("getGvgbattle", 3));
    auto list = childOf<InspectLayer>(box);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getLocalZOrder(), 100);
    // The one entry is bout 1, so a bye is put before it, and the row with the view button is the
    // second.
    EXPECT_EQ(rows(list, 4006).size(), 2u);
    server.setRule("getGvglog", Reply_::withJson({1, {1, ""}}));
    harness.tap(ui::findByName(rows(list, 4006)[1], "view"));
    ASSERT_TRUE(sent("getGvglog"));
    // The id has come all the way from the mail's reply through the list into the log request.
    EXPECT_EQ(lastParam("getGvglog"), "[7]");

    // A granted reply without the bouts or the id still opens the list.
    list->removeFromParent();
    server.setRule("getGvgbattle", Reply_::withJson({1, {1}}));
    box->watch(mail);
    ASSERT_TRUE(sent("getGvgbattle", 4));
    list = childOf<InspectLayer>(box);
    EXPECT_TRUE(list);
    EXPECT_TRUE(harness.errors().empty());
}

} // namespace
