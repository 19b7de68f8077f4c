// The earlier partner skill panel (rows by level, prices, locks on the
// clock, the reroll's param, exit) and star-up panel (put-once within the
// day's uses, taps on books and slots, bars, bonus lines, ten stars, the
// use and its reply) on a ten-row star table, and the replies that fail.
#include "LegacyGenTestEnv.h"

#include <filesystem>
#include <fstream>

#include "Layer/GeneralsLayer/LegacySkills.h"
#include "Layer/GeneralsLayer/GeneralsStarUp.h"
#include "Layer/RichText/KQRichText.h"
#include "engine/base/SourceRoot.h"
#include "engine/scene/Label.h"
#include "ui/check/ScreenCheck.h"
#include "ui/LoadingBar.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;
using zuvo_ui::child;

class SkillPanelTest : public LegacyGenTest {
protected:
    // The skills come from ZUVO_Generals_Skill under the partnerid, so the table has to be filled
    // before create(). The general's own record is not brought up to date until exit().
    engine::Ptr<GeneralsSkill> open(const std::string& skills, int level = 40)
    {
        User::getInstance().ulv = level;
        ZUVO_Generals_Skill[101] = skills;
        auto panel = GeneralsSkill::create(rosterGeneral(1));
        toolRoot->addChild(panel, 11);
        return panel;
    }
    // A tapped lock flips a tenth of a second later, so one step of 0.11 carries the clock past
    // it.
    void tapLockAndWait(const engine::Ptr<GeneralsSkill>& p, int slot)
    {
        p->tapLock(slot);
        engine::Director::instance().stepFrame(0.11);
    }
};

TEST_F(SkillPanelTest, PricesGrowWithRerollsAndLocks)
{
    struct Case {
        int counter, locked;
        int64_t price;
    };
    // The figures fit a base price that climbs with the counter, times one more than the number of
    // locks: at 7 with two locks 20 x 3 = 60, at 12 with four locks 30 x 5 = 150. Up to 3 a reroll
    // is free.
    for (const Case& c : {Case{3, 0, 0}, Case{4, 0, 10}, Case{6, 0, 10}, Case{7, 2, 60}, Case{12, 4, 150},
                          Case{19, 0, 40}, Case{28, 1, 100}})
        EXPECT_EQ(ZUVOLegacySkillPrice(c.counter, c.locked), c.price) << c.counter << "/" << c.locked;
}

TEST_F(SkillPanelTest, RowsByLevelAndTheRerollParam)
{
    // Level 30 opens three rows. The fourth holds skill 2052 but shows as closed by level, because
    // the level is looked at before the skill.
    auto p = open("2001,2032,2016,2052", 30);
    EXPECT_EQ(p->rowKind(1), "skill");
    EXPECT_EQ(p->rowKind(3), "skill");
    EXPECT_EQ(p->rowKind(4), "level") << "a slot below its level, with a skill";
    tapLockAndWait(p, 1);
    // The list has one entry for each skill held, closed rows included: the id where the skill is
    // locked, and an empty text where it may change.
    EXPECT_EQ(p->rerollParam(), "[101,[2001,\"\",\"\",\"\"]]");
    auto low = open("2001,2032", 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(low->rowKind(i), "level");
    // Two skills give two entries although no row is open; a general without skills sends an empty
    // list.
    EXPECT_EQ(low->rerollParam(), "[101,[\"\",\"\"]]");
    auto none = open("");
    EXPECT_EQ(none->rowKind(1), "empty");
    EXPECT_EQ(none->rerollParam(), "[101,[]]");
}

TEST_F(SkillPanelTest, LocksFlipAfterATenthAndRenewThePrice)
{
    User::getInstance().partnerskill = 4;
    auto p = open("2001,2032,2016,2052");
    EXPECT_EQ(p->priceLine(), L("ID3031") + "10" + L("ID2016"));
    p->tapLock(2);
    // The two steps of 0.05 and 0.06 fall on either side of the tenth.
    engine::Director::instance().stepFrame(0.05);
    EXPECT_EQ(p->locks()[1], 0) << "not yet";
    engine::Director::instance().stepFrame(0.06);
    EXPECT_EQ(p->locks()[1], 1);
    // At counter 4 the base is 10, so one lock makes it 10 x 2 = 20 without a reroll in between.
    EXPECT_EQ(p->priceLine(), L("ID3031") + "20" + L("ID2016"));
    tapLockAndWait(p, 2);
    EXPECT_EQ(p->locks()[1], 0);
    // Counter 3 is the last free reroll, and the price line then carries a word in place of number
    // and unit.
    User::getInstance().partnerskill = 3;
    auto free = open("2001");
    EXPECT_EQ(free->priceLine(), L("ID3031") + L("ID3032"));
}

TEST_F(SkillPanelTest, RerollTakesThePriceShownAndExitWritesTheRoster)
{
    // Counter 7 with the two locks below costs 60, the amount that must leave the diamonds once
    // the reroll is granted.
    User::getInstance().partnerskill = 7;
    auto p = open("2001,2032,2016,2052");
    tapLockAndWait(p, 1);
    tapLockAndWait(p, 2);
    // The reply holds the complete new skill text; the two locked skills come back unchanged at
    // the front.
    server.setRule("getPartnerskill", ScriptedReply::withJson(ok(json::array({1, "2001,2032,2015,2049"}))));
    p->reroll();
    ASSERT_TRUE(waitSent("getPartnerskill", 1));
    EXPECT_EQ(sent("getPartnerskill").back(), "[101,[2001,2032,\"\",\"\"]]");
    EXPECT_EQ(toolRoot->topBar.diamondChanges, std::vector<int64_t>{-60});
    EXPECT_EQ(User::getInstance().partnerskill, 8);
    EXPECT_EQ(ZUVO_Generals_Skill[101], "2001,2032,2015,2049");
    EXPECT_EQ(p->locks()[0], 1) << "locks outlive a reroll";

    for (const auto& reply : damagedReplies()) {
        SCOPED_TRACE(reply.dump());
        server.setRule("getPartnerskill", ScriptedReply::withJson(reply));
        const size_t n = sent("getPartnerskill").size(), prompts = toolRoot->prompts.size();
        errors.clear();
        p->reroll();
        ASSERT_TRUE(waitSent("getPartnerskill", n + 1));
        // The counter and the diamonds move only with a granted reply, so after each failure there
        // is still just the one charge made above.
        EXPECT_EQ(User::getInstance().partnerskill, 8);
        EXPECT_EQ(toolRoot->topBar.diamondChanges.size(), 1u);
        EXPECT_TRUE(toolRoot->prompts.size() > prompts || !errors.empty());
    }

    // Recorded from here on, so that the single event expected is the one exit() sends.
    auto& shown = record(ZUVOEvent::refreshGeneral);
    p->exit();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["generalTable"]["skill"], "2001,2032,2015,2049");
    // Rerolls change only the skill table; exit() carries the result into the roster, and the
    // event hands the same record to the other panels.
    EXPECT_EQ(ZUVO_Generals[0]["skill"], "2001,2032,2015,2049");
    EXPECT_FALSE(p->parent());
}

TEST_F(SkillPanelTest, SkillIdsTheTableLacksStillShowTheirRows)
{
    // An id without a table row still takes up its row and its entry in the request, so the later
    // skills keep their positions.
    auto p = open("99999,2001");
    EXPECT_EQ(p->rowKind(1), "skill");
    EXPECT_EQ(p->rerollParam(), "[101,[\"\",\"\"]]");
    EXPECT_TRUE(errors.empty());
}

TEST_F(SkillPanelTest, ADescriptionShowsItsFiguresNotItsMarkup)
{
    auto p = open("2001");
    engine::Director::instance().stepFrame(0.1);
    bool figure = false;
    // Descriptions are written with markup and drawn as separate labels for each run of colour, so
    // no visible label may contain a "<". The figure stands in a label of its own and can be found
    // by its exact text.
    for (const auto& [node, box] : screen_check::visibleLabels(p)) {
        const auto& label = static_cast<const engine::Label&>(*node);
        EXPECT_EQ(label.getString().find('<'), std::string::npos) << label.getString();
        if (label.getString() == "135%")
            figure = label.getColor() == engine::Color3B{255, 0, 0};
    }
    EXPECT_TRUE(figure) << "the damage figure in its own red";
}

TEST_F(SkillPanelTest, SkillRowWidgetByItsId)
{
    // The row keeps its size for ids that are no skill, such as 0 and -1, so a list of rows keeps
    // its spacing.
    for (int64_t id : {2001, 0, -1}) {
        auto cell = GeneralsSkillCell::create(id);
        EXPECT_EQ(cell->getContentSize(), (engine::Size{530, 100})) << id;
    }
}

// ---- star-up ----

class StarUpTest : public LegacyGenTest {
protected:
    // The star tables are replaced by a small made-up set, so the figures in these tests stay true
    // when the real tables change. A test begins at star 2 with 120 experience, ten of the
    // smallest books and ten uses, unless it says otherwise.
    void SetUp() override
    {
        LegacyGenTest::SetUp();
        // The folder bears the test's name, so tests running side by side do not write over each
        // other's tables. Leftovers of an earlier run are removed before the copy.
        folder = std::filesystem::path(::testing::TempDir()) /
                 (std::string("star_tables_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::copy(std::string(engine::sourceRoot()) + "/res/config", folder);
        // Ten rows for general 1: star s spans 100 x (s - 1) to 100 x s, star 3 has no span.
        json lv = json::object();
        for (int s = 0; s <= 10; ++s) {
            json row = {{"id", s}, {"zhiciZuixiaoJingyan", 100 * (s - 1)}, {"zhiciZuidaJingyan", s == 3 ? 200 : 100 * s}};
            for (const char* f : {"hpJiacheng", "mpJiacheng", "wufangJiacheng", "mofangJiacheng", "mingzhongJiacheng",
                                  "baojiJiacheng", "shanbiJiacheng", "renxingJiacheng", "zxshjc", "zdshjc"})
                row[f] = "39|" + std::to_string(s * 2);
            // Row s gives 2 x s, so star 2 reads 4 and the star after it 6.
            lv[std::to_string(s)] = row;
        }
        std::ofstream(folder / "cfg_partnerlv.json") << lv.dump();
        // Called after the star table is written, because this is what points the game at the
        // folder.
        useTimes(10);
        hold(10, 0, 0, 0);
        server.setRule("getjingyinginfo", ScriptedReply::withJson(ok(json::array({1, json::array({{{"useadvancetimes", 0}}})}))));
    }
    void TearDown() override
    {
        // Gives back the ordinary tables, or the tests that run later would read these.
        configures::setDesignDataRoot({});
        LegacyGenTest::TearDown();
    }
    // Rewrites the daily limit for VIP 0. The output stream is a temporary that closes at the end
    // of its statement, so the file is complete before the root is set again.
    void useTimes(int n)
    {
        json vip = json::parse(std::ifstream(folder / "cfg_vip.json"));
        vip["0"]["usetimes"] = n;
        std::ofstream(folder / "cfg_vip.json") << vip.dump();
        configures::setDesignDataRoot(folder);
    }
    // Replaces the whole item table with the four kinds of book, items 502 to 505, with id and
    // count as text.
    static void hold(int a, int b, int c, int d)
    {
        ZUVO_Item = json::array();
        const int counts[] = {a, b, c, d};
        for (int k = 0; k < 4; ++k)
            ZUVO_Item.push_back({{"uid", "0"}, {"itemid", std::to_string(502 + k)}, {"count", std::to_string(counts[k])}});
    }
    // Without an argument extra is null and not an object, which selects star 2 with 120
    // experience. The wait ends when the panel is built or when it has left the tree, so a panel
    // that closes itself does not hold the test up.
    engine::Ptr<GeneralsStarUp> open(json extra = {})
    {
        auto panel = GeneralsStarUp::create(rosterGeneral(1, 100, extra.is_object() ? extra : json{{"starlv", 2}, {"starexp", 120}}));
        toolRoot->addChild(panel, 11);
        EXPECT_TRUE(waitSent("getjingyinginfo", sent("getjingyinginfo").size()));
        pumpUntil([&] { return panel->built() || !panel->parent(); });
        return panel;
    }
    std::filesystem::path folder;
};

TEST_F(StarUpTest, PutOnceFillsWithinTheUsesLeft)
{
    struct Case {
        int uses;
        int books[4];
        std::array<int, 5> slots;
        int left[4];
    };
    // In the first case the three uses are the limit, so seven of ten books stay. In the second it
    // is the five slots: two of 502, one of 503 and two of the four 504, the smallest kind going
    // first.
    const Case cases[] = {{3, {10, 0, 0, 0}, {502, 502, 502, 0, 0}, {7, 0, 0, 0}},
                          {10, {2, 1, 4, 0}, {502, 502, 503, 504, 504}, {0, 0, 2, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uses);
        useTimes(c.uses);
        hold(c.books[0], c.books[1], c.books[2], c.books[3]);
        auto p = open();
        EXPECT_EQ(p->slots(), c.slots) << "the opening put-once";
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(p->count(k), c.left[k - 1]);
        p->removeFromParent();
    }
    // The preview: 120 + books, within star 2 (100 to 200).
    useTimes(10);
    hold(2, 0, 0, 0);
    auto p = open();
    // Each book 502 is worth 30, so 120 + 2 x 30 = 180. Star 2 starts at 100, hence the 80 of 100
    // on the bar.
    EXPECT_EQ(p->preview(), 180);
    EXPECT_EQ(textOf(p->widget(7035)), "80/100");
    EXPECT_EQ(p->usedTimes(), 2);
}

TEST_F(StarUpTest, TapsOnBooksAndSlotsKeepTheCounts)
{
    hold(3, 2, 0, 0);
    auto p = open();
    EXPECT_EQ(p->slots(), (std::array<int, 5>{502, 502, 502, 503, 503}));
    p->tapBook(1);
    EXPECT_EQ(p->count(1), 0) << "five filled slots take nothing";
    // Slots are numbered from 1 in the call and from 0 in slots(). Taking a book out returns it to
    // its count and frees one of the day's uses.
    p->tapSlot(2);
    EXPECT_EQ(p->slots()[1], 0);
    EXPECT_EQ(p->count(1), 1);
    EXPECT_EQ(p->usedTimes(), 4);
    p->tapBook(1);
    EXPECT_EQ(p->slots()[1], 502) << "the gap fills first";
    EXPECT_EQ(p->preview(), 120 + 3 * 30 + 2 * 75);
    // The preview is 120 + 90 + 150 = 360, which is 260 above the start of star 2. The text is not
    // capped at the star's span.
    EXPECT_EQ(textOf(p->widget(7035)), "260/100") << "beyond the star: the first number is larger";
}

TEST_F(StarUpTest, NoUsesLeftRefusesAndTheEmptyShopOffer)
{
    // The ten books from the set-up are still held, so it is the uses, not the books, that stop
    // both the opening and the tap.
    useTimes(0);
    auto p = open();
    EXPECT_EQ(lastPrompt(), L("ID8121"));
    EXPECT_EQ(p->slots(), (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(textOf(p->widget(7047)), L("ID2288") + "：0/0");
    p->tapBook(1);
    EXPECT_EQ(p->usedTimes(), 0);
    p->confirm();
    EXPECT_EQ(lastPrompt(), L("ID8122"));
    const size_t dialogs = toolRoot->dialogs.size();
    EXPECT_EQ(dialogs, 0u) << "no shop offer at opening";

    useTimes(5);
    hold(0, 0, 0, 0);
    auto empty = open();
    // Opening with no books stays silent; only asking for the put-once brings the shop offer.
    // Accepting it closes the panel and goes to screen 41.
    empty->inertOnce();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs.back().params.describe, L("ID8123"));
    toolRoot->confirm(0);
    EXPECT_FALSE(empty->parent());
    EXPECT_EQ(toolRoot->gotos, std::vector<int>{41});
}

TEST_F(StarUpTest, BonusLinesAndTenStars)
{
    auto p = open();
    // The rows run in tens for each general, so star 4 of the second is 10 + 4 = 14.
    EXPECT_EQ(ZUVOLegacyStarKey(rosterGeneral(2, 1, {{"starlv", 4}})), 14);
    EXPECT_EQ(p->bonusLine("hpJiacheng"), "<font color=234,143,0>+4%[</font><font color=0,255,0>+6%</font>"
                                          "<font color=234,143,0>]</font>");
    // Star 3 runs from 200 to 200. Five books bring 200 to 350, which is 150 into a span of 0, and
    // a plain division for the bar would be by zero.
    auto zero = open({{"starlv", 3}, {"starexp", 200}});
    EXPECT_EQ(textOf(zero->widget(7035)), "150/0") << "five books into a star without span";
    EXPECT_EQ(std::dynamic_pointer_cast<ui::LoadingBar>(zero->widget(7033))->getPercent(), 100) << "full, no division";
    // At ten stars nothing is put in, though ten books are held. The bar text reads as full,
    // although 950 is only halfway from 900 to 1000.
    auto ten = open({{"starlv", 10}, {"starexp", 950}});
    EXPECT_EQ(ten->slots(), (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(ten->widget(7048)->isVisible());
    EXPECT_TRUE(ten->widget(1112206)->isVisible());
    EXPECT_EQ(textOf(ten->widget(7035)), "100/100");
    EXPECT_NE(ten->bonusLine("zdshjc").find(KQRichText::escape(L("ID2297"))), std::string::npos);
    ten->tapBook(1);
    EXPECT_EQ(ten->usedTimes(), 0);
    ten->confirm();
    EXPECT_EQ(lastPrompt(), L("ID2297"));
}

TEST_F(StarUpTest, AGeneralTheStarTableLacks)
{
    // The picture number is what leads to the star rows, and 10099 has none. Present bonuses then
    // count as 0, the next star reads as if there were no further one, and the bar is full.
    auto p = open({{"picindex", "10099"}, {"starlv", 2}, {"starexp", 0}});
    EXPECT_EQ(p->bonusLine("hpJiacheng"), "<font color=234,143,0>+0%[</font><font color=0,255,0>" +
                                              KQRichText::escape(L("ID2297")) + "</font><font color=234,143,0>]</font>");
    EXPECT_EQ(std::dynamic_pointer_cast<ui::LoadingBar>(p->widget(7033))->getPercent(), 100);
    EXPECT_TRUE(errors.empty());
}

TEST_F(StarUpTest, AUseRaisesTheStarAndClosingReportsIt)
{
    hold(2, 0, 0, 0);
    listen({ZUVOEvent::GeneralsFace});
    auto p = open();
    json items = json::array({{{"uid", "0"}, {"itemid", "503"}, {"count", "4"}}});
    // After the leading 1, the third value is the new star and the fourth the new experience; the
    // item list at the end replaces the one held, so the 502 books are gone and four of 503
    // appear.
    server.setRule("useadvanceBook", ScriptedReply::withJson(ok(json::array({1, 2, 3, 230, items}))));
    p->confirm();
    ASSERT_TRUE(waitSent("useadvanceBook", 1));
    EXPECT_EQ(sent("useadvanceBook").back(), "[\"502,502\",101]");
    EXPECT_EQ(p->slots(), (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(p->count(2), 4);
    EXPECT_EQ(ZUVO_Generals[0]["starlv"], 3);
    EXPECT_EQ(ZUVO_Generals[0]["starexp"], 230);
    EXPECT_EQ(p->usedTimes(), 2) << "the uses stay counted";
    // The experience of 230 is 30 above star 3's start of 200, and that star has no span.
    EXPECT_EQ(textOf(p->widget(7035)), "30/0") << "star 3's row";
    // Closing sends the event only when the star has changed while the panel was open; the second
    // panel uses nothing and closes quietly.
    p->close();
    EXPECT_EQ(events.size(), 1u);
    auto calm = open();
    calm->close();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(StarUpTest, RepliesThatFailChangeNothing)
{
    for (const auto& reply : damagedReplies()) {
        SCOPED_TRACE(reply.dump());
        server.setRule("getjingyinginfo", ScriptedReply::withJson(reply));
        const size_t prompts = toolRoot->prompts.size();
        errors.clear();
        // Created directly and not through open(), which waits for a panel that is built, and here
        // none will be.
        auto p = GeneralsStarUp::create(rosterGeneral(1));
        toolRoot->addChild(p, 11);
        ASSERT_TRUE(waitSent("getjingyinginfo", sent("getjingyinginfo").size()));
        pumpFor(0.05);
        EXPECT_FALSE(p->built());
        EXPECT_TRUE(toolRoot->prompts.size() > prompts || !errors.empty());
        p->removeFromParent();
    }
    server.setRule("getjingyinginfo", ScriptedReply::withJson(ok(json::array({1, json::array({{{"useadvancetimes", 0}}})}))));
    // One book is enough: the opening put-once lays it in the first slot, and each failed use
    // leaves it there for the next pass to send again.
    hold(1, 0, 0, 0);
    auto p = open();
    const json star = ZUVO_Generals[0]["starlv"];
    for (const auto& reply : damagedReplies()) {
        SCOPED_TRACE(reply.dump());
        server.setRule("useadvanceBook", ScriptedReply::withJson(reply));
        const size_t n = sent("useadvanceBook").size(), prompts = toolRoot->prompts.size();
        errors.clear();
        p->confirm();
        ASSERT_TRUE(waitSent("useadvanceBook", n + 1));
        EXPECT_EQ(p->slots()[0], 502) << "the slots stay filled";
        EXPECT_EQ(ZUVO_Generals[0]["starlv"], star);
        // A book lying in a slot is still in the item table; only a granted use takes it out, so a
        // failure has nothing to give back.
        EXPECT_EQ(ZUVOItemCount(502), 1);
        EXPECT_TRUE(toolRoot->prompts.size() > prompts || !errors.empty());
    }
}

} // namespace
