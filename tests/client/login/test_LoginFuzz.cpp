// Each step of the chain answered with a damaged reply: the client goes on
// running, says something on screen and leaves the player a way on (the
// login panel, or the main scene when the step can do without the record).
#include "LoginFixture.h"

namespace login_test {
namespace {

class LoginFuzzTest : public LoginFixture {};

TEST_F(LoginFuzzTest, DamagedRepliesOfEveryStepLeaveAMessageAndAWayOn)
{
    const std::vector<std::pair<const char*, ScriptedReply>> damage = {
        {"no payload", ScriptedReply::withJson({1})},
        {"payload cut short", ScriptedReply::withJson({1, {1}, json::array(), 0})},
        {"wrong types", ScriptedReply::withJson({1, {1, 42, "x", 7, 8}, json::array(), 0})},
        {"status of the wrong kind", ScriptedReply::withJson({1, {json::object(), nullptr}, json::array(), 0})},
        {"not JSON", ScriptedReply::withText("<html>502 Bad Gateway</html>")},
    };
    std::vector<std::string> funcs;
    for (const auto& [func, param] : returningChain())
        if (funcs.empty() || funcs.back() != func)
            funcs.push_back(func);
    for (const auto& func : funcs) {
        for (const auto& [what, reply] : damage) {
            SCOPED_TRACE(func + ": " + what);
            server.clearScripts();
            server.script(func, reply);
            openLogin();
            login->enterGame();
            ASSERT_TRUE(pumpUntil([&] { return waitingShown() || atMainScene(); }));
            bool spoke = false;
            const bool settled = pumpUntil([&] {
                if (atMainScene())
                    return true;
                spoke = spoke || !promptText().empty();
                return enterVisible() && spoke;
            });
            EXPECT_TRUE(settled) << "stuck at step " << login->loginStep;
            EXPECT_TRUE(engine::Director::instance().isRunning());
            if (!atMainScene()) {
                EXPECT_TRUE(spoke);
                EXPECT_FALSE(waitingShown());
                EXPECT_EQ(login->loadingLayer(), nullptr) << "the busy overlay would swallow the Enter tap";
            }
        }
    }
}

} // namespace
} // namespace login_test
