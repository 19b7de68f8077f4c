/*
 * Tests the login kit: the agent manager with its user, push and analytics plugins, and the
 * separate native plugin. Calls such as login return at once, and their results reach the listener
 * or handler when frame() runs the main loop. Account, channel and keys come from the settings,
 * which tests replace to reach other outcomes. The manager and the native plugin are process-wide,
 * so both are reset around each test.
 */
#include "PlatformFixture.h"

#include "platform/NativeBridge.h"
#include "platform/NativeSdkPlugin.h"
#include "platform/Sdk.h"

using namespace platformtest;
using namespace platform::sdk;

namespace {

struct Result {
    UserResult code;
    std::string message;
};

} // namespace

class SdkTest : public PlatformTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the plugins start with a new director and the sample
        // settings; TearDown takes the reverse order.
        PlatformTest::SetUp();
        AgentManager::reset();
        NativeSdkPlugin::reset();
    }
    void TearDown() override
    {
        AgentManager::reset();
        NativeSdkPlugin::reset();
        PlatformTest::TearDown();
    }

    // The client's start-up order: init, load plugins, then the listener.
    UserPlugin& start(std::vector<Result>& got)
    {
        auto& s = platform::Settings::instance();
        auto& agent = AgentManager::instance();
        agent.init(s.getString("sdk.appKey"), s.getString("sdk.appSecret"), s.getString("sdk.privateKey"), s.getString("sdk.verifyUrl"));
        agent.loadAllPlugins();
        // The plugins exist only after loadAllPlugins(), so the listener comes after it. The init
        // result is not lost, as it waits for the next frame. The listener keeps a reference to
        // the caller's list, which must outlive each frame run.
        agent.userPlugin()->setResultListener([&got](UserPlugin&, UserResult code, const std::string& m) { got.push_back({code, m}); });
        return *agent.userPlugin();
    }
};

TEST_F(SdkTest, LoginGivesTheSettingsAccountLaterOnTheMainLoop)
{
    std::vector<Result> got;
    UserPlugin& user = start(got);
    EXPECT_TRUE(got.empty()) << "nothing arrives inside the call";
    frame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, UserResult::InitSuccess);

    user.login("3");
    EXPECT_EQ(got.size(), 1u);
    frame();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].code, UserResult::LoginSuccess);
    auto message = nlohmann::json::parse(got[1].message);
    // Channel id, account id and token, in that order. loginAccount is 1, which picks the first
    // account, so accounts are counted from one.
    EXPECT_EQ(message, nlohmann::json::parse(R"(["110000", "20001", "key-20001"])"));
    EXPECT_TRUE(user.isLoggedIn());

    // The second developer account has no token: its password serves.
    auto settings = sampleSettings();
    settings["sdk"]["loginAccount"] = 4; // wraps into 1..2
    // The plugin is not started again, so the login must read the settings when it is called. With
    // two accounts, 4 wraps to the second, whose numeric id 20002 comes out as text.
    platform::Settings::instance().setDocument(settings);
    user.login("3");
    frame();
    EXPECT_EQ(nlohmann::json::parse(got.back().message), nlohmann::json::parse(R"(["110000", "20002", "p2"])"));
}

TEST_F(SdkTest, FailuresAndLogoutReachTheListener)
{
    std::vector<Result> got;
    UserPlugin& user = start(got);
    frame();
    // Applies to one login. The next one fails for a reason of its own, as the settings then hold
    // no accounts.
    user.failNextLogin(UserResult::LoginCancel);
    user.login("1");
    frame();
    EXPECT_EQ(got.back().code, UserResult::LoginCancel);
    EXPECT_FALSE(user.isLoggedIn());

    auto settings = sampleSettings();
    settings.erase("developerAccounts");
    platform::Settings::instance().setDocument(settings);
    user.login("1");
    frame();
    EXPECT_EQ(got.back().code, UserResult::LoginFail) << "no account to log in with";

    ASSERT_TRUE(user.isFunctionSupported(kLogout));
    user.callFunction(kToolBar, int(ToolBarPlace::TopRight));
    user.callFunction(kLogout);
    frame();
    EXPECT_EQ(got.back().code, UserResult::LogoutSuccess);
    // Failed logins are recorded too, and the toolbar's place appears as its number. The order is
    // that of the calls.
    std::vector<std::string> calls = {"login 1", "login 1", "showToolBar 2", "logout"};
    EXPECT_EQ(user.calls(), calls);
}

TEST_F(SdkTest, MalformedCredentialsFailTheInit)
{
    auto settings = sampleSettings();
    settings["sdk"]["appKey"] = "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9"; // lower case
    platform::Settings::instance().setDocument(settings);
    std::vector<Result> got;
    ::testing::internal::CaptureStderr();
    // Bad keys do not stop the start-up; the failure arrives through the listener a frame later.
    start(got);
    ::testing::internal::GetCapturedStderr();
    frame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, UserResult::InitFail);

    // The second key has the right 36 characters but its dashes are in the wrong places, the third
    // is one character short, and the fourth starts with a letter that is not a hex digit.
    const std::pair<std::string, bool> keys[] = {
        {"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", true},
        {"0A1B2C3D4E5F-6071-8293-A4B5C6D7E8F9-", false},
        {"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F", false},
        {"GA1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", false},
    };
    for (const auto& [key, ok] : keys)
        EXPECT_EQ(isValidAppKey(key), ok) << key;
    EXPECT_TRUE(isValidAppSecret("0123456789abcdef0123456789abcdef"));
    // Letter case matters: the secret takes lower-case hex and the private key upper-case, each 32
    // characters long.
    EXPECT_FALSE(isValidAppSecret("0123456789ABCDEF0123456789abcdef"));
    EXPECT_TRUE(isValidPrivateKey("FEDCBA9876543210FEDCBA9876543210"));
    EXPECT_FALSE(isValidPrivateKey("FEDCBA9876543210"));
}

TEST_F(SdkTest, ResultForAResetManagerIsDropped)
{
    std::vector<Result> got;
    UserPlugin& user = start(got);
    user.login("1");
    // Both the init and the login result are still queued here, and neither may reach the old
    // listener. The user reference is not used after this, since its plugin belonged to the
    // manager.
    AgentManager::reset();
    frame();
    EXPECT_TRUE(got.empty());
}

TEST_F(SdkTest, PushAndAnalyticsPlugins)
{
    std::vector<Result> got;
    start(got);
    auto& agent = AgentManager::instance();
    agent.pushPlugin()->startPush();
    EXPECT_TRUE(agent.pushPlugin()->isStarted());
    EXPECT_EQ(agent.pushPlugin()->clientId(), "push-abc");
    EXPECT_EQ(platform::nativeGetPushClientId(), "push-abc");
    ASSERT_TRUE(agent.analyticsPlugin()->isFunctionSupported("setAccount"));
    ::testing::internal::CaptureStdout();
    agent.analyticsPlugin()->setAccount({{"accountId", "20001"}, {"gender", "0"}});
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(agent.analyticsPlugin()->accountRecords().size(), 1u);
    EXPECT_EQ(agent.analyticsPlugin()->accountRecords()[0].at("accountId"), "20001");
}

TEST_F(SdkTest, NativePluginLoginSwitchAndLogout)
{
    auto& plugin = NativeSdkPlugin::getInstance();
    std::vector<std::tuple<std::string, int, std::string>> got;
    // One function serves all three events, so the list also shows the order between them.
    auto record = [&](const std::string& e, int code, const std::string& m) { got.emplace_back(e, code, m); };
    plugin.registerInitEventHandler(record);
    plugin.registerLoginEventHandler(record);
    plugin.registerLogoutEventHandler(record);

    plugin.initSDK();
    plugin.login();
    frame();
    // Both results arrive in a single frame, in the order of the calls.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::make_tuple(std::string("init"), 0, std::string()));
    EXPECT_EQ(std::get<1>(got[1]), 0);
    // The message is the same kind of array as the user plugin's, with the account id at index 1.
    EXPECT_EQ(nlohmann::json::parse(std::get<2>(got[1]))[1], "20001");

    plugin.switchAccount();
    frame();
    EXPECT_EQ(nlohmann::json::parse(std::get<2>(got.back()))[1], "20002");
    plugin.switchAccount();
    frame();
    EXPECT_EQ(nlohmann::json::parse(std::get<2>(got.back()))[1], "20001") << "wraps to the first account";

    // Sets a failure for the next call of the named kind. Without a third argument the handler
    // gets an empty message.
    plugin.failNext("login", -1);
    plugin.login();
    plugin.failNext("logout", -1, "请稍后再试");
    plugin.logOut();
    frame();
    // Login and logout finish in the same frame, so the login's failure is the last entry but one.
    EXPECT_EQ(got[got.size() - 2], std::make_tuple(std::string("login"), -1, std::string()));
    EXPECT_EQ(got.back(), std::make_tuple(std::string("logout"), -1, std::string("请稍后再试")));
}

// The shipped settings must log in to the shipped local world, or the run
// command stops at the login screen.
TEST(ShippedSettingsTest, DeveloperAccountsExistInTheLocalWorld)
{
    // Reads the file itself rather than the loaded settings, which other tests replace.
    nlohmann::json settings = nlohmann::json::parse(readAll(platform::Settings::defaultFilePath()));
    nlohmann::json world = nlohmann::json::parse(readAll(engine::FileUtils::instance().defaultResourceRoot() + "res/server/world.json"));
    ASSERT_TRUE(settings["developerAccounts"].is_array());
    ASSERT_FALSE(settings["developerAccounts"].empty());
    for (const auto& account : settings["developerAccounts"]) {
        bool found = false;
        // The world stores uid as a number and the settings store accountId as text, so the number
        // is converted first. Id and token must match in the same world account.
        for (const auto& w : world["accounts"])
            found = found || (std::to_string(w["uid"].get<long>()) == account["accountId"].get<std::string>() &&
                              w["uidkey"] == account["token"]);
        EXPECT_TRUE(found) << account.dump();
    }
    // The shipped keys must pass the same format checks, since a malformed one makes the init
    // fail.
    EXPECT_TRUE(isValidAppKey(settings["sdk"]["appKey"]));
    EXPECT_TRUE(isValidAppSecret(settings["sdk"]["appSecret"]));
    EXPECT_TRUE(isValidPrivateKey(settings["sdk"]["privateKey"]));
}
