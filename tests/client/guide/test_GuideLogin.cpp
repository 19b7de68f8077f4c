// The login chain's guide step with the guide's part registered: the
// record fills the controller and the flags of the manor and guild-war
// guides; damaged records stop the chain with a message and leave the
// guide as it was; a new role's guide starts from zero.
#include "../login/LoginFixture.h"

#include "Singleton/ZUVOGuideControl.h"
#include "Singleton/ZUVOHelpControl.h"

namespace login_test {
namespace {

// Runs the whole login chain against a scripted server, with getGuideInfo as the reply that
// varies. Each case scripts its reply, opens the login and pumps until the main scene shows or the
// chain stops, then reads the guide singleton. The guide and help singletons outlive a test, so
// both are reset before and after it.
class GuideLoginTest : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        ZUVOGuideControl::resetInstance();
        ZUVOHelpControl::reset();
    }
    void TearDown() override
    {
        ZUVOGuideControl::resetInstance();
        ZUVOHelpControl::reset();
        LoginFixture::TearDown();
    }
    static ZUVOGuideControl& guide() { return ZUVOGuideControl::getInstance(); }
};

TEST_F(GuideLoginTest, RecordFillsTheGuideAndTheHelpFlagsLoad)
{
    User::getInstance().ulv = 1;
    struct Case {
        // The first record sends its numbers as text and the second as plain numbers; both forms
        // must load. With boss and delequipnew at 0 both special guides are open, with 1 both are
        // closed.
        json record;
        int guideStep;
        bool manor, team;
    } cases[] = {
        {{{"guidestep", "3"}, {"battle", "1"}, {"boss", "0"}, {"delequipnew", "0"}}, 3, true, true}, // level 12: manor due
        {{{"guidestep", 9}, {"battle", 1}, {"boss", 1}, {"delequipnew", 1}}, 9, false, false},
    };
    for (const auto& c : cases) {
        // Without this reset the second login would start from the first one's values.
        ZUVOGuideControl::resetInstance();
        server.script("getGuideInfo", ScriptedReply::withJson({1, {1, c.record}, json::array(), 0}));
        openLogin();
        ASSERT_TRUE(enterAndPump([&] { return atMainScene(); }));
        EXPECT_EQ(guide().guideStep, c.guideStep);
        EXPECT_EQ(guide().isSpecialOpen(1005), c.manor);
        EXPECT_EQ(guide().isSpecialOpen(1007), c.team);
        EXPECT_EQ(ZUVOHelpControl::helpStatus().size(), 15u);
    }
}

TEST_F(GuideLoginTest, DamagedRecordsStopTheChainAndLeaveTheGuide)
{
    // The replies fail one level deeper each time: outer status, inner status, absent record,
    // absent guidestep, then a guidestep that is not a number although digits as text are
    // accepted.
    struct Case {
        const char* what;
        ScriptedReply reply;
    } cases[] = {
        {"failed status", ScriptedReply::withJson({0, "服务器忙"})},
        {"failed inner status", ScriptedReply::withJson({1, {0, "x"}, json::array(), 0})},
        {"missing record", ScriptedReply::withJson({1, {1}, json::array(), 0})},
        {"missing field", ScriptedReply::withJson({1, {1, {{"battle", "1"}, {"boss", "1"}, {"delequipnew", "1"}}}, json::array(), 0})},
        {"wrong type", ScriptedReply::withJson({1, {1, {{"guidestep", "三"}, {"battle", "1"}, {"boss", "1"}, {"delequipnew", "1"}}},
                                                json::array(), 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZUVOGuideControl::resetInstance();
        server.script("getGuideInfo", c.reply);
        openLogin();
        ASSERT_TRUE(enterUntilStopped());
        EXPECT_EQ(login->loginStep, 8);
        EXPECT_FALSE(promptText().empty());
        EXPECT_FALSE(atMainScene());
        // 100 is the value after a reset, so a half-applied record would show here.
        EXPECT_EQ(guide().guideStep, 100);
        EXPECT_FALSE(guide().isSpecialOpen(1005));
        EXPECT_FALSE(ZUVORootLayer()->getChildByTag(23452015));
    }
}

} // namespace
} // namespace login_test
