// The club war's information panel and its this-war, last-war and result
// popups on scripted replies (nothing in the running client opens them).
#include "GuildWarFixture.h"

#include "Layer/GuildWarLayer/SociatyClubWarResult.h"
#include "Layer/GuildWarLayer/SociatyLastWar.h"
#include "Layer/GuildWarLayer/SociatyThisWar.h"
#include "Layer/GuildWarLayer/SociatyWaring.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

// Covers the popups by creating each one directly and showing it on the main screen that SetUp
// opens. A test scripts the replies, shows the popup, checks with sent() that the request went
// out, then compares the list rows as flat strings built by rows(). The server's request log grows
// through a whole test, so loops note the call count before each show and expect one more.
class ClubWarInfoTest : public GuildWarTest {
protected:
    void SetUp() override
    {
        // An override replaces the base version, so the base set-up has to be called by hand, and
        // before open().
        GuildWarTest::SetUp();
        open();
    }
    // The texts of each row of a named list, joined by spaces.
    static std::vector<std::string> rows(const engine::Ptr<engine::Node>& root, const char* list)
    {
        std::vector<std::string> out;
        auto view = ui::findByName<ui::ListView>(root, list);
        // A list that isn't found gives no rows, just as an empty list does, so an expectation of
        // empty rows doesn't prove that the list exists.
        for (const auto& row : view ? view->getItems() : std::vector<engine::Ptr<ui::Widget>>{}) {
            std::string line;
            for (const auto& c : row->children()) {
                auto t = std::dynamic_pointer_cast<ui::Text>(c);
                // Looks one level down for cells that wrap their text. A child that is itself a
                // text keeps priority, and of several nested texts only the first counts.
                for (const auto& inner : c->children())
                    if (!t)
                        t = std::dynamic_pointer_cast<ui::Text>(inner);
                // Texts are written as they are and a textless image as a bar, with a space before
                // everything but the first entry. Image, 乙, image, 甲, image becomes "| 乙 | 甲 |".
                // An image holding a text counts as that text, not as a bar.
                if (t)
                    line += (line.empty() ? "" : " ") + t->getString();
                else if (std::dynamic_pointer_cast<ui::ImageView>(c))
                    line += line.empty() ? "|" : " |";
            }
            // Pushed even when the row showed nothing, so an index in the result is the index of
            // the row in the list.
            out.push_back(line);
        }
        return out;
    }
    // One war record: with result 1 the cname guild won, with 0 the armname guild. The ids mix
    // strings and numbers on purpose of coverage: "11" is text, 12 is a number, and the popups
    // have to match both.
    static json result(int won) { return {{"cbid", "11"}, {"cname", "甲"}, {"armcbid", 12}, {"armname", "乙"}, {"result", won}, {"logid", "90"}}; }
};

TEST_F(ClubWarInfoTest, TheInformationPanelMarksTodayAndNamesTheStage)
{
    // The outer 1 means the call succeeded; the inner array is the war status. Nested braces whose
    // first value isn't a string become JSON arrays.
    server.setRule("getCvcInfo", Reply_::withJson({1, {3, 16, 3600}}));
    auto panel = show(SociatyWaring::create());
    ASSERT_TRUE(sent("getCvcInfo"));
    EXPECT_EQ(lastParam("getCvcInfo"), "[301]");
    auto left = ui::findByName<ui::Widget>(panel->panel(), "Panel_83");
    const int today = panel->week();
    // The weekday runs from 0 to 6 and its label carries the tag one higher, so a negative day
    // would make the lookup below miss.
    ASSERT_GE(today, 0);
    EXPECT_EQ(left->getChildByTag(today + 1)->getColor(), (engine::Color3B{0, 255, 0}));
    // Only the green day carries a rim: the others are plain ink on the parchment.
    for (int tag = 1; tag <= 7; ++tag) {
        auto* day = dynamic_cast<ui::Text*>(left->getChildByTag(tag).get());
        ASSERT_NE(day, nullptr);
        // Compares two booleans, so the test fails both when today lacks its rim and when another
        // day has one.
        EXPECT_EQ(day->getRenderer()->outlineWidth() > 0, tag == today + 1) << tag;
    }
    EXPECT_EQ(ui::findByName<ui::Text>(panel->panel(), "Label_20")->getString(), ZUVOGetLanguage("ID8105"));
    // The two ends of the week map to tags 1 and 7, where an offset by one would show up.
    for (int week : {0, 6}) {
        SCOPED_TRACE(week);
        auto fresh = show(SociatyWaring::create());
        // The first panel made call 1, so week 0 expects the second call and week 6 the third. The
        // refused panel further down is then the fourth.
        ASSERT_TRUE(sent("getCvcInfo", 2 + (week == 6)));
        fresh->markWeekday(week);
        auto days = ui::findByName<ui::Widget>(fresh->panel(), "Panel_83");
        EXPECT_EQ(days->getChildByTag(week + 1)->getColor(), (engine::Color3B{0, 255, 0}));
        const int other = week == 0 ? 6 : 0;
        // The panel marks the real day by itself when its status arrives, so the opposite end may
        // rightly be green if the test runs on that day.
        if (other != today) {
            EXPECT_NE(days->getChildByTag(other + 1)->getColor(), (engine::Color3B{0, 255, 0}));
        }
        fresh->removeFromParent();
    }

    server.setRule("getCvcInfo", Reply_::withJson({0, "未加入公会"}));
    auto failed = show(SociatyWaring::create());
    ASSERT_TRUE(sent("getCvcInfo", 4));
    EXPECT_TRUE(prompted("未加入公会"));
    // A refused status shows the server's message and takes the panel off the screen, which leaves
    // it without a parent.
    EXPECT_FALSE(failed->parent());
}

TEST_F(ClubWarInfoTest, ThisWarAsksTheRoundAndPairsItsGuilds)
{
    struct Case {
        json status;
        std::string param;
    };
    // Guilds sharing a gid meet in one row. 甲 and 丙 both have 1 and pair up although 乙 stands
    // between them; 乙 with 2 and 丁 with 3 have no partner and get a row each.
    server.setRule("getNextCvcList", Reply_::withJson({1, {1, json::array({{{"gid", 1}, {"name", "甲"}}, {{"gid", 2}, {"name", "乙"}},
                                                                               {{"gid", 1}, {"name", "丙"}}, {{"gid", 3}, {"name", "丁"}}})}}));
    // The popup reads the war status first and derives the round from it. State 6 passes on its
    // second value, so {6, 3, 0} asks for 3, while state 2 asks for -1 and ignores its 9.
    for (const Case& c : {Case{{2, 9, 100}, "[-1]"}, Case{{6, 3, 0}, "[3]"}}) {
        SCOPED_TRACE(c.status.dump());
        server.setRule("getCvcInfo", Reply_::withJson({1, c.status}));
        const size_t before = calls("getNextCvcList").size();
        auto popup = show(SociatyThisWar::create());
        ASSERT_TRUE(sent("getNextCvcList", before + 1));
        EXPECT_EQ(lastParam("getNextCvcList"), c.param);
        EXPECT_EQ(rows(popup->panel(), "ListView_19"), (std::vector<std::string>{"甲 | 丙", "乙", "丁"}));
        popup->removeFromParent();
    }
    // A refused list leaves the popup open and empty.
    server.setRule("getCvcInfo", Reply_::withJson({1, {6, 3, 0}}));
    server.setRule("getNextCvcList", Reply_::withJson({1, {0, "暂无对阵"}}));
    auto refused = show(SociatyThisWar::create());
    // The third request in this test: two came from the loop above.
    ASSERT_TRUE(sent("getNextCvcList", 3));
    EXPECT_TRUE(prompted("暂无对阵"));
    EXPECT_TRUE(refused->parent());
    EXPECT_TRUE(rows(refused->panel(), "ListView_19").empty());
}

TEST_F(ClubWarInfoTest, LastWarPutsTheWinnerLeftAndOpensItsResult)
{
    server.setRule("getCvcInfo", Reply_::withJson({1, {6, 3, 0}}));
    // The same two guilds with opposite results. In the first record armname won, so 乙 moves to
    // the left; in the second cname won and 甲 stays there.
    server.setRule("getNowCvcList", Reply_::withJson({1, {1, json::array({result(0), result(1)})}}));
    auto popup = show(SociatyLastWar::create());
    ASSERT_TRUE(sent("getNowCvcList"));
    EXPECT_EQ(lastParam("getNowCvcList"), "[]");
    EXPECT_EQ(rows(popup->panel(), "ListView_22"), (std::vector<std::string>{"| 乙 | 甲 |", "| 甲 | 乙 |"}));
    auto first = ui::findByName<ui::ListView>(popup->panel(), "ListView_22")->getItems()[0];
    // Child 0 of the row is an image, so child 1 is the winner's name, which is shown in yellow.
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Text>(first->children()[1])->getColor(), (engine::Color3B{255, 255, 0}));

    auto line = [](const char* name, int kill, int score) { return json{{"name", name}, {"kill", kill}, {"score", score}}; };
    // The log is keyed by guild id as text while "win" is a number. The lines under "12" must
    // therefore reach the winner's list and those under "11" the loser's.
    server.setRule("getCvclog", Reply_::withJson({1, {1, {{"win", 12}, {"log", {{"11", {line("a", 1, 5)}}, {"12", {line("x", 4, 35), line("y", 0, 12345)}}}}}}}));
    harness.tap(first);
    ASSERT_TRUE(sent("getCvclog"));
    EXPECT_EQ(lastParam("getCvclog"), "[90]");
    auto detail = childOf<SociatyClubWarResult>(popup);
    ASSERT_TRUE(detail);
    EXPECT_EQ(ui::findByName<ui::Text>(detail->panel(), "Label_18")->getString(), "乙");
    EXPECT_EQ(ui::findByName<ui::Text>(detail->panel(), "Label_18_0")->getString(), "甲");
    // Each fighter takes two rows, the name and then the figures. Scores are filled up to four
    // digits, so 35 reads 0035, but a longer one such as 12345 isn't cut.
    EXPECT_EQ(rows(detail->panel(), "ListView_22"),
              (std::vector<std::string>{"x", "击杀数：4 得分：0035", "y", "击杀数：0 得分：12345"}));
    EXPECT_EQ(rows(detail->panel(), "ListView_22_0"), (std::vector<std::string>{"a", "击杀数：1 得分：0005"}));
}

TEST_F(ClubWarInfoTest, NumbersAtTheRangesEndsFillThePopups)
{
    server.setRule("getNextCvcList", Reply_::withJson({1, {1, json::array({{{"gid", 1}, {"name", "甲"}}, {{"gid", 2}, {"name", "乙"}}})}}));
    server.setRule("getNowCvcList", Reply_::withJson({1, {1, json::array({result(0)})}}));
    for (const json& v : kRangeEnds) {
        SCOPED_TRACE(v.dump());
        server.setRule("getCvcInfo", Reply_::withJson({1, {v, v, v}}));
        const size_t info = calls("getCvcInfo").size();
        auto panel = show(SociatyWaring::create());
        ASSERT_TRUE(sent("getCvcInfo", info + 1));
        settle();
        panel->removeFromParent();
        // The state is held at 2 so that the list is requested; only the other two values go to
        // the ends of the range.
        server.setRule("getCvcInfo", Reply_::withJson({1, {2, v, v}}));
        const size_t lists = calls("getNextCvcList").size();
        auto thisWar = show(SociatyThisWar::create());
        ASSERT_TRUE(sent("getNextCvcList", lists + 1));
        // The gids 1 and 2 differ, so the guilds don't pair and each has its own row.
        EXPECT_EQ(rows(thisWar->panel(), "ListView_19").size(), 2u);
        thisWar->removeFromParent();

        const json line = {{"name", "a"}, {"kill", v}, {"score", v}};
        // Both guilds carry the same line, so the expected rows don't depend on which side is
        // taken as the winner.
        server.setRule("getCvclog", Reply_::withJson({1, {1, {{"win", 12}, {"log", {{"11", {line}}, {"12", {line}}}}}}}));
        const size_t logs = calls("getCvclog").size();
        auto detail = show(SociatyClubWarResult::create(result(1)));
        ASSERT_TRUE(sent("getCvclog", logs + 1));
        settle();
        // Shown as the whole number it is, however the server wrote it.
        const std::string whole = std::to_string(v.get<int64_t>());
        EXPECT_EQ(rows(detail->panel(), "ListView_22"), (std::vector<std::string>{"a", "击杀数：" + whole + " 得分：" + whole}));
        detail->removeFromParent();
    }
}

TEST_F(ClubWarInfoTest, DamagedOrRefusedRepliesCloseOrLeaveThePopupsEmpty)
{
    // Two refusals, one in the outer status and one in the inner, followed by two accepted replies
    // that lack the log or the winner.
    for (const json& reply : {json{0, "断线"}, json{1, {0, "日志已过期"}}, json{1, {1, {{"win", 12}}}}, json{1, {1, {{"log", json::object()}}}}}) {
        SCOPED_TRACE(reply.dump());
        server.setRule("getCvclog", Reply_::withJson(reply));
        const size_t before = calls("getCvclog").size();
        auto popup = show(SociatyClubWarResult::create(result(1)));
        ASSERT_TRUE(sent("getCvclog", before + 1));
        EXPECT_TRUE(rows(popup->panel(), "ListView_22").empty());
        // Only a refusal closes the popup. The outer status has to be tested first: in the refused
        // reply the second element is a string, and indexing a JSON string by number throws.
        if (reply[0] == 0 || reply[1][0] == 0) {
            EXPECT_FALSE(popup->parent());
        }
        popup->removeFromParent();
    }
    server.setRule("getCvcInfo", Reply_::withJson({1, {6, 3, 0}}));
    // Here the accepted reply carries a string instead of a list, no list at all, or a list whose
    // entries aren't records. The popup must stay open in each case.
    for (const json& reply : {json{1, {1, "x"}}, json{1, {1}}, json{1, {1, json::array({"junk", 3})}}}) {
        SCOPED_TRACE(reply.dump());
        server.setRule("getNowCvcList", Reply_::withJson(reply));
        const size_t before = calls("getNowCvcList").size();
        auto popup = show(SociatyLastWar::create());
        ASSERT_TRUE(sent("getNowCvcList", before + 1));
        EXPECT_TRUE(popup->parent());
        popup->removeFromParent();
    }
    harness.clearErrors();
}

} // namespace
