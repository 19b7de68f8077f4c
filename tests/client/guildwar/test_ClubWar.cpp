// The expedition chooser and the club war's sign-up panel on scripted
// status replies (nothing in the running client opens them).
#include "GuildWarFixture.h"

#include "Layer/GuildWarLayer/AnabasisLay.h"
#include "Layer/GuildWarLayer/SociatyClubWarBoss1.h"
#include "Layer/GuildWarLayer/SociatyWaring.h"
#include "Layer/GuildWarLayer/SociatyBoss1.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

// Each test scripts the server's getCvcInfo reply, shows a chooser or panel, waits until the
// request is sent, then settles so the reply is handled before anything is checked. The order
// matters: a rule set after the panel is shown could miss its request.
class ClubWarTest : public GuildWarTest {
protected:
    // Gives "" for a missing label as well as an empty one, so a check against "" means that no
    // text is shown, not that the label exists.
    static std::string label(const engine::Ptr<engine::Node>& root, const char* name)
    {
        auto l = ui::findByName<ui::Text>(root, name);
        return l ? l->getString() : "";
    }
};

TEST_F(ClubWarTest, TheChooserOpensTheSignUpWhileItIsOpenWithTimeLeftElseTheInformation)
{
    struct Case {
        json status;
        bool signUp;
    };
    // The first number must be 2 and the third above 0 for the sign-up to open. {2, 15, 0} fails
    // on the time alone, and {3, 16, 10} on the first number although time is left.
    for (const Case& c : {Case{{2, 15, 3725}, true}, Case{{2, 15, 0}, false}, Case{{3, 16, 10}, false}, Case{{6, 2, 0}, false}}) {
        SCOPED_TRACE(c.status.dump());
        server.setRule("getCvcInfo", Reply_::withJson({1, c.status}));
        auto chooser = show(AnabasisLay::create());
        chooser->openClubWar();
        ASSERT_TRUE(sent("getCvcInfo"));
        settle();
        EXPECT_EQ(childOf<SociatyClubWarBoss1>(chooser) != nullptr, c.signUp);
        EXPECT_EQ(childOf<SociatyWaring>(chooser) != nullptr, !c.signUp) << "any other status: the information panel";
        EXPECT_EQ(lastParam("getCvcInfo"), "[301]");
        chooser->removeFromParent();
    }
}

TEST_F(ClubWarTest, AFailedStatusClosesTheChooserButTheBossNeedsNone)
{
    server.setRule("getCvcInfo", Reply_::withJson({0, "网络异常"}));
    auto chooser = show(AnabasisLay::create());
    chooser->openBoss();
    // Checked without settling, since the boss panel opens within the call and waits for no reply.
    EXPECT_TRUE(childOf<SociatyBoss1>(chooser));
    chooser->openClubWar();
    ASSERT_TRUE(sent("getCvcInfo"));
    settle();
    EXPECT_TRUE(prompted("网络异常"));
    EXPECT_FALSE(chooser->parent());
}

TEST_F(ClubWarTest, TheSignUpPanelCountsDownAndSaysWhenTooFewSignedUp)
{
    // The count and the seconds come as strings here and as plain numbers further down; the panel
    // has to take both.
    server.setRule("getCvcInfo", Reply_::withJson({1, {2, "15", "3725"}}));
    auto panel = show(SociatyClubWarBoss1::create());
    ASSERT_TRUE(sent("getCvcInfo"));
    settle();
    EXPECT_EQ(label(panel->panel(), "Label_99"), "报名数量未达到");
    panel->tick();
    // 3725 = 1 * 3600 + 2 * 60 + 5. The first tick shows the starting value and the next one shows
    // a second less, so a tick writes the text before it counts down.
    EXPECT_EQ(label(panel->panel(), "Label_76"), "01 : 02 : 05");
    panel->tick();
    EXPECT_EQ(label(panel->panel(), "Label_76"), "01 : 02 : 04");

    // 16 is the first count without the warning; 15 above still shows it.
    server.setRule("getCvcInfo", Reply_::withJson({1, {2, 16, 1}}));
    auto full = show(SociatyClubWarBoss1::create());
    ASSERT_TRUE(sent("getCvcInfo", 2));
    settle();
    EXPECT_EQ(label(full->panel(), "Label_99"), "");
    // Starting from 1, the first tick shows one second and the second shows zero. The third must
    // leave that text alone instead of going negative.
    full->tick();
    full->tick();
    EXPECT_EQ(label(full->panel(), "Label_76"), "00 : 00 : 00") << "the last text is the one of 0 seconds";
    full->tick();
    EXPECT_EQ(label(full->panel(), "Label_76"), "00 : 00 : 00");
}

TEST_F(ClubWarTest, CountsAndCountdownsAtTheRangesEndsAreShown)
{
    for (const json& v : kRangeEnds) {
        SCOPED_TRACE(v.dump());
        server.setRule("getCvcInfo", Reply_::withJson({1, {2, v, v}}));
        // Read afresh in each round because the call log keeps growing, and a sign-up panel opened
        // by the chooser sends a getCvcInfo of its own.
        const size_t before = calls("getCvcInfo").size();
        auto panel = show(SociatyClubWarBoss1::create());
        ASSERT_TRUE(sent("getCvcInfo", before + 1));
        settle();
        panel->tick();
        panel->tick();
        // The positive end is 9223372036854775807 seconds: 2562047788015215 hours leave 1807
        // seconds, which is 30 : 07 on the first tick and 30 : 06 on the second.
        EXPECT_EQ(label(panel->panel(), "Label_76"), v > 0 ? "2562047788015215 : 30 : 06" : "") << "a countdown below 0 shows nothing";
        panel->removeFromParent();
        auto chooser = show(AnabasisLay::create());
        chooser->openClubWar();
        ASSERT_TRUE(sent("getCvcInfo", before + 2));
        settle();
        chooser->removeFromParent();
    }
}

TEST_F(ClubWarTest, DamagedStatusRepliesCloseOrReachTheErrorTrap)
{
    // In turn: a refusal with its message, a list without the seconds, a text in place of the
    // list, and a first entry that is no number.
    std::vector<json> replies = {json{0, "失败"}, json{1, {2, 16}}, json{1, "x"}, json{1, {"a", 1, 2}}};
    for (const json& beyond : kBeyondRange) {
        // The value beyond the range is tried as the seconds, then as the first entry.
        replies.push_back(json{1, {2, 16, beyond}});
        replies.push_back(json{1, {beyond, 16, 100}});
    }
    for (const json& reply : replies) {
        SCOPED_TRACE(reply.dump());
        server.setRule("getCvcInfo", Reply_::withJson(reply));
        const size_t before = calls("getCvcInfo").size();
        auto panel = show(SociatyClubWarBoss1::create());
        ASSERT_TRUE(sent("getCvcInfo", before + 1));
        settle();
        EXPECT_EQ(label(panel->panel(), "Label_76"), "");
        panel->removeFromParent();
    }
    // Drops the errors the damaged replies left behind, so the sign-up below starts from an empty
    // record.
    harness.clearErrors();
    server.setRule("getCvcInfo", Reply_::withJson({1, {2, 16, 100}}));
    // The outer 1 says the call itself worked; the inner 0 refuses the sign-up and carries the
    // reason to be prompted.
    server.setRule("joinCvc", Reply_::withJson({1, {0, "公会等级不足"}}));
    auto panel = show(SociatyClubWarBoss1::create());
    ASSERT_TRUE(sent("getCvcInfo"));
    clearPrompt();
    harness.tap(ui::findByName<ui::Widget>(panel->panel(), "Button_19"));
    ASSERT_TRUE(sent("joinCvc"));
    EXPECT_TRUE(pumpUntil([&] { return prompted("公会等级不足"); }));
    EXPECT_EQ(lastParam("joinCvc"), "[301]");
}

} // namespace
