// The club war's state panel and its list popups on scripted replies
// (nothing in the running client opens them).
#include "GuildWarFixture.h"

#include "Layer/GuildWarLayer/SociatyClubWarLayer.h"
#include "Layer/GuildWarLayer/SociatyFightListLayer.h"
#include "Layer/GuildWarLayer/SociatyPreviousFightLayer.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

// Drives the state panel and its popups through widget tags instead of names. panelWith() scripts
// one war status and returns the panel after that reply has been handled; the tests then read
// labels, button visibility and list rows, or tap a button to follow it to the next request. The
// popups that hang off the panel are found as its children.
class ClubWarStateTest : public GuildWarTest {
protected:
    static engine::Ptr<ui::Widget> tag(const engine::Ptr<engine::Node>& root, int t) { return ui::findByTag<ui::Widget>(root, t); }
    static std::string text(const engine::Ptr<engine::Node>& root, int t)
    {
        auto l = ui::findByTag<ui::Text>(root, t);
        // A missing label reads as an empty string, so an expected "" doesn't tell an empty label
        // from an absent one.
        return l ? l->getString() : "";
    }
    // False for a missing widget as well as for a hidden one.
    static bool shown(const engine::Ptr<engine::Node>& root, int t) { return tag(root, t) && tag(root, t)->isVisible(); }
    engine::Ptr<SociatyClubWarLayer> panelWith(const json& status)
    {
        // Tests call this several times, and the main screen is opened only on the first call.
        if (!main)
            open();
        server.setRule("getCvcInfo", Reply_::withJson({1, status}));
        const size_t before = calls("getCvcInfo").size();
        auto panel = show(SociatyClubWarLayer::create());
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and can't
        // be used in a function that returns one.
        EXPECT_TRUE(sent("getCvcInfo", before + 1));
        // The panel's widgets are built from the reply, so panel() is of use to the caller only
        // after this.
        settle();
        return panel;
    }
    // Every text a list's rows show, row by row.
    static std::vector<std::string> rowTexts(const engine::Ptr<engine::Node>& popup)
    {
        std::vector<std::string> out;
        auto list = ui::findByTag<ui::ListView>(popup, 7007);
        for (const auto& row : list ? list->getItems() : std::vector<engine::Ptr<ui::Widget>>{}) {
            std::string line;
            // Only texts directly under the row are joined; nested ones and images leave no trace
            // in the line.
            for (const auto& c : row->children())
                if (auto t = std::dynamic_pointer_cast<ui::Text>(c))
                    line += (line.empty() ? "" : " ") + t->getString();
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(ClubWarStateTest, TheStateDecidesScheduleCountAndButtons)
{
    const std::string L68 = ZUVOGetLanguage("ID2168");
    // The schedule is either a language key or a finished text. An empty count means that the
    // label's text and colour aren't compared, only whether it is shown.
    struct Case {
        json status;
        std::string schedule, count;
        bool green, countShown, pairing, signUp, signedUp, results;
    };
    // In state 2 a second value of 15 gives the red count text and 16 the green one; state 3
    // splits likewise between 9 and 16. The third value is a countdown in seconds: 3725 is 1 hour,
    // 2 minutes and 5 seconds, hence 01 : 02 : 05, and with 0 no clock follows the text. In state
    // 6 the second value is the round, which picks between the pairing button, the results button
    // and, at 0, neither.
    const Case cases[] = {
        {{2, 15, 3725}, L68 + "：01 : 02 : 05", "ID2173", false, true, false, true, false, false},
        {{2, 16, 0}, L68, "ID2167", true, true, false, true, false, false},
        {{3, 16, 0}, L68, "ID2167", true, true, false, false, true, false},
        {{3, 9, 40}, "ID2183", "ID2173", false, true, false, false, true, false},
        {{6, 1, 0}, "ID2169", "", false, false, true, false, false, false},
        {{6, 5, 0}, "ID2169", "", false, false, false, false, false, true},
        {{6, 6, 0}, "ID2192", "", false, false, false, false, false, true},
        {{6, 0, 0}, "ID2169", "ID2167", true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.dump());
        auto panel = panelWith(c.status);
        auto base = panel->panel();
        // rfind with position 0 can match only at the start, so this is a prefix test. Keys are
        // looked up here; finished texts such as the countdown line pass through unchanged.
        const std::string schedule = c.schedule.rfind("ID", 0) == 0 ? ZUVOGetLanguage(c.schedule) : c.schedule;
        EXPECT_EQ(text(base, 7014), schedule);
        EXPECT_EQ(shown(base, 7039), c.countShown);
        if (!c.count.empty()) {
            EXPECT_EQ(text(base, 7039), ZUVOGetLanguage(c.count));
            EXPECT_EQ(tag(base, 7039)->getColor(), (c.green ? engine::Color3B{0, 255, 0} : engine::Color3B{255, 0, 0}));
        }
        // The four buttons exclude one another: each case shows one at most, and round 0 of state
        // 6 shows none.
        EXPECT_EQ(shown(base, 7042), c.pairing);
        EXPECT_EQ(shown(base, 7041), c.signUp);
        EXPECT_EQ(shown(base, 7040), c.signedUp);
        EXPECT_EQ(shown(base, 7043), c.results);
        EXPECT_EQ(text(base, 7011), ZUVOGetLanguage("ID2142"));
        EXPECT_EQ(text(base, 7037), ZUVOGetLanguage("ID2165"));
        panel->removeFromParent();
    }
    // Another state still sets the fixed texts and the count.
    auto other = panelWith({4, 3, 0});
    EXPECT_EQ(text(other->panel(), 7017), ZUVOGetLanguage("ID2145"));
    EXPECT_EQ(text(other->panel(), 7039), ZUVOGetLanguage("ID2173"));
    other->removeFromParent();
    // Counts and countdowns at the ends of the range still build it.
    for (const json& v : kRangeEnds)
        for (int state : {2, 3, 6}) {
            SCOPED_TRACE(std::to_string(state) + " " + v.dump());
            auto panel = panelWith({state, v, v});
            EXPECT_TRUE(panel->panel());
            // Runs on for more than a second, so that a countdown stepping once a second has moved
            // on from its extreme start value.
            pumpFor(1.1);
            panel->removeFromParent();
        }
}

TEST_F(ClubWarStateTest, AFailedOrDamagedStatusNeverBuildsThePanel)
{
    open();
    // A refusal, a status with only two values and one whose state isn't a number. The values
    // beyond the range are added below, in a status that is otherwise well formed.
    std::vector<json> replies = {json{0, "网络异常"}, json{1, {6, 2}}, json{1, {"x", 1, 2}}};
    for (const json& beyond : kBeyondRange)
        replies.push_back(json{1, {2, beyond, beyond}});
    for (const json& reply : replies) {
        SCOPED_TRACE(reply.dump());
        server.setRule("getCvcInfo", Reply_::withJson(reply));
        const size_t before = calls("getCvcInfo").size();
        auto panel = show(SociatyClubWarLayer::create());
        ASSERT_TRUE(sent("getCvcInfo", before + 1));
        // The check for a missing panel means something only once the reply has been handled;
        // before that no panel would exist either.
        settle();
        EXPECT_FALSE(panel->panel());
        if (reply[0] == 0) {
            EXPECT_TRUE(prompted("网络异常"));
            EXPECT_FALSE(panel->parent());
        }
        panel->removeFromParent();
    }
    harness.clearErrors();
}

TEST_F(ClubWarStateTest, PairingsPairByNumberAndResultsPutTheWinnerFirst)
{
    auto panel = panelWith({6, 2, 0});
    // One gid arrives as the string "2" and its partner's as the number 2, and they must still
    // meet as 乙 VS 丁. 戊 has no partner and stands alone.
    server.setRule("getNextCvcList", Reply_::withJson({1, {1, json::array({{{"gid", 1}, {"name", "甲"}}, {{"gid", "2"}, {"name", "乙"}},
                                                                               {{"gid", 1}, {"name", "丙"}}, {{"gid", 2}, {"name", "丁"}},
                                                                               {{"gid", 7}, {"name", "戊"}}})}}));
    harness.tap(tag(panel->panel(), 7042));
    ASSERT_TRUE(sent("getNextCvcList"));
    EXPECT_EQ(lastParam("getNextCvcList"), "[2]");
    ASSERT_TRUE(pumpUntil([&] { return childOf<SociatyFightListLayer>(panel) != nullptr; }));
    auto pairs = childOf<SociatyFightListLayer>(panel);
    // The first row is the round's title, so the pairs start at the second.
    EXPECT_EQ(rowTexts(pairs), (std::vector<std::string>{ZUVOGetLanguage("ID2194"), "甲 VS 丙", "乙 VS 丁", "戊"}));
    EXPECT_FALSE(shown(pairs->panel(), 7010));

    // Built straight from a record, with no request. The title row is there even when the round
    // has no title, which is why the first string is empty.
    auto results = show(SociatyFightListLayer::create(
        json::array({{{"cbid", 11}, {"cname", "甲"}, {"armcbid", 12}, {"armname", "乙"}, {"result", 0}, {"logid", 90}}}), false, 5));
    EXPECT_EQ(rowTexts(results), (std::vector<std::string>{"", "乙 VS 甲"})) << "round 5 has no title; result 0: armname won";

    // A refused list keeps the panel as it was.
    server.setRule("getNowCvcList", Reply_::withJson({1, {0, "尚无战果"}}));
    auto last = panelWith({6, 3, 0});
    // Drops any earlier message, so the one found below must come from this tap.
    clearPrompt();
    harness.tap(tag(last->panel(), 7043));
    ASSERT_TRUE(sent("getNowCvcList"));
    EXPECT_EQ(lastParam("getNowCvcList"), "[]");
    EXPECT_TRUE(pumpUntil([&] { return prompted("尚无战果"); }));
    EXPECT_FALSE(childOf<SociatyFightListLayer>(last));
    EXPECT_TRUE(last->parent());
    // A list that is no list reaches the error trap.
    server.setRule("getNowCvcList", Reply_::withJson({1, {1, "x"}}));
    harness.tap(tag(last->panel(), 7043));
    ASSERT_TRUE(sent("getNowCvcList", 2));
    settle();
    EXPECT_FALSE(childOf<SociatyFightListLayer>(last));
    harness.clearErrors();
}

TEST_F(ClubWarStateTest, ASignUpRefreshesThePanelFromANewStatus)
{
    auto panel = panelWith({2, 15, 100});
    server.setRule("joinCvc", Reply_::withJson({1, {1, "ok"}}));
    // Replaced only after the panel was built from the old status. The refresh that follows the
    // sign-up is therefore the first request to see state 3.
    server.setRule("getCvcInfo", Reply_::withJson({1, {3, 16, 50}}));
    harness.tap(tag(panel->panel(), 7041));
    ASSERT_TRUE(sent("joinCvc"));
    EXPECT_EQ(lastParam("joinCvc"), "[301]");
    // The first call built the panel and the second follows the accepted sign-up.
    ASSERT_TRUE(sent("getCvcInfo", 2));
    settle();
    // State 3 with 50 seconds left gives the same schedule text as {3, 9, 40} in the table of
    // states, and the sign-up button gives way to the signed-up one.
    EXPECT_EQ(text(panel->panel(), 7014), ZUVOGetLanguage("ID2183"));
    EXPECT_TRUE(shown(panel->panel(), 7040));
    EXPECT_FALSE(shown(panel->panel(), 7041));
}

TEST_F(ClubWarStateTest, TheFightLogSetsWinnerBesideLoser)
{
    open();
    auto line = [](const char* name, int pos, int kill) { return json{{"name", name}, {"pos", pos}, {"kill", kill}, {"score", 30}}; };
    // The winner's id comes as a string, its guild has three lines and the loser's has five. The
    // rows set line n of one beside line n of the other, so the longer side decides that there are
    // five.
    server.setRule("getCvclog", Reply_::withJson({1, {1, {{"win", "12"}, {"log", {{"11", {line("a", 0, 2), line("b", 1, 0), line("c", 2, 1), line("d", 9, 1), line("e", 0, 1)}},
                                                                                 {"12", {line("x", 0, 0), line("y", 1, 3), line("z", 2, 1)}}}}}}}));
    auto list = show(SociatyFightListLayer::create(
        json::array({{{"cbid", 11}, {"cname", "甲"}, {"armcbid", 12}, {"armname", "乙"}, {"result", 0}, {"logid", 90}}}), false, 2));
    // Opens the log of record 0, whose logid 90 is the request's parameter.
    list->openLog(0);
    ASSERT_TRUE(sent("getCvclog"));
    EXPECT_EQ(lastParam("getCvclog"), "[90]");
    settle();
    auto log = childOf<SociatyPreviousFightLayer>(list);
    ASSERT_TRUE(log);
    // Ids sent as strings come back as numbers on both sides.
    EXPECT_EQ(log->winId(), 12);
    EXPECT_EQ(log->failId(), 11);
    EXPECT_EQ(log->rowCount(), 5u);
    auto mask = tag(log->panel(), 7010);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(text(mask, 1), "乙");
    EXPECT_EQ(text(mask, 3), "甲");
    auto rows = ui::findByTag<ui::ListView>(log->panel(), 7007)->getItems();
    // Fatal, because rows[3] is indexed right after.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3]->children().size(), 1u) << "the winner has no fourth line";
    auto texts = [](const engine::Ptr<engine::Node>& box) {
        std::vector<std::string> out;
        for (const auto& c : box->children())
            if (auto t = std::dynamic_pointer_cast<ui::Text>(c))
                out.push_back(t->getString());
        return out;
    };
    // A box holds name, position, kills and score in that order. Position 0 has its own text, and
    // no kills shows a fixed text instead of a number.
    EXPECT_EQ(texts(rows[0]->children()[0]), (std::vector<std::string>{"x", ZUVOGetLanguage("ID2106"), ZUVOGetLanguage("ID2203"),
                                                                         ZUVOGetLanguage("ID2202") + "：30"}));
    // With the winner's side used up after three lines, the only box in row 3 is the loser's
    // fourth line, d, with position 9 and one kill.
    EXPECT_EQ(texts(rows[3]->children()[0])[1], "") << "position 9 has no text";
    EXPECT_EQ(texts(rows[3]->children()[0])[2], ZUVOGetLanguage("ID2201") + "：1");

    for (const json& reply : {json{0, "断线"}, json{1, {0, "日志已过期"}}, json{1, {1, {{"win", 12}}}}, json{1, {1, {{"win", "x"}, {"log", json::object()}}}}}) {
        SCOPED_TRACE(reply.dump());
        server.setRule("getCvclog", Reply_::withJson(reply));
        const size_t before = calls("getCvclog").size();
        auto popup = show(SociatyPreviousFightLayer::create({{"logid", 5}}));
        ASSERT_TRUE(sent("getCvclog", before + 1));
        settle();
        EXPECT_EQ(popup->rowCount(), 0u);
        // The outer status is tested first because a refused reply has a string as its second
        // element, which can't be indexed by number.
        if (reply[0] == 0 || reply[1][0] == 0) {
            EXPECT_FALSE(popup->parent()) << "a refused log closes the popup";
        }
        popup->removeFromParent();
    }
    harness.clearErrors();
}

} // namespace
