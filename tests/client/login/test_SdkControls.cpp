// The client's side of the channel SDK aggregator and of the native SDK
// plugin, against their desktop stand-ins.
#include "../ClientTestEnv.h"
#include "Singleton/AggregatorSDKControl.h"
#include "Singleton/NativeSDKControl.h"
#include "engine/base/EventDispatcher.h"
#include "platform/NativeSdkPlugin.h"
#include "platform/Sdk.h"
#include "platform/Settings.h"

namespace {

using nlohmann::json;
namespace sdk = platform::sdk;

// Shared ground for the tests of both SDK controls. The controls, the agent manager and the native
// plugin are reached through static calls, so their state would outlive a test. The fixture
// therefore clears them before and after each test and puts the settings back as they were.
class SdkControlTest : public ClientTestEnv {
protected:
    void SetUp() override
    {
        ClientTestEnv::SetUp();
        // Taken before a test edits anything, so that TearDown can undo changes to the "sdk" and
        // "nativeSdk" sections.
        settings_ = platform::Settings::instance().document();
        reset();
        // Both controls announce a finished log-out with this event, so one counter serves the
        // aggregator and the native tests alike.
        engine::Director::instance().eventDispatcher().addCustomListener(
            "LoginOutSuccessed", [this](engine::EventCustom&) { ++logouts; }, 0);
    }
    void TearDown() override
    {
        platform::Settings::instance().setDocument(settings_);
        reset();
        ClientTestEnv::TearDown();
    }
    // Also called in the middle of a test that needs other settings, because init on a control
    // that is already set up changes nothing.
    static void reset()
    {
        AggregatorSDKControl::reset();
        NormalSDKControl::reset();
        sdk::AgentManager::reset();
        sdk::NativeSdkPlugin::reset();
    }
    // Copies the whole document, changes one value and writes it back, so the other settings
    // survive. The tests call it before init, which is when the changed value has to be in place.
    void setSetting(const std::string& section, const std::string& key, json value)
    {
        json doc = platform::Settings::instance().document();
        doc[section][key] = std::move(value);
        platform::Settings::instance().setDocument(doc);
    }
    // Plugin results arrive on a later frame than the call that asked for them. A test draws
    // frames before it looks at a callback, a prompt or the log-out counter.
    void frames(int n = 2)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().drawFrame();
    }
    std::vector<std::string> promptTexts() const
    {
        std::vector<std::string> texts;
        // Keeps one entry for each prompt, an empty text for a prompt without lines, so the size
        // of the result still tells how many prompts were shown.
        for (const auto& p : root->prompts)
            texts.push_back(p.lines.empty() ? "" : p.lines.front());
        return texts;
    }

    std::string lastPrompt() const
    {
        auto texts = promptTexts();
        return texts.empty() ? "" : texts.back();
    }

    json settings_;
    int logouts = 0;
};

TEST_F(SdkControlTest, LoginSuccessHandsTheAccountAndTokenToTheLastCallbackAndShowsTheToolBar)
{
    AggregatorSDKControl::init();
    frames();
    std::vector<std::string> first, last;
    AggregatorSDKControl::setLoginCallBack([&](const std::string& a, const std::string& t) { first = {a, t}; });
    AggregatorSDKControl::login(3, [&](const std::string& a, const std::string& t) { last = {a, t}; });
    frames();
    EXPECT_TRUE(first.empty()) << "login replaces the callback set up before";
    EXPECT_EQ(last, (std::vector<std::string>{"10001", "local-key-10001"}));
    auto* user = AggregatorSDKControl::checkUserPlugin();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->lastServerId(), "3");
    // The recorded call is the function's name, a space and the place as a number. Checking the
    // last entry means that no other plugin call may follow the tool bar after a login.
    EXPECT_EQ(user->calls().back(), std::string(sdk::kToolBar) + " " + std::to_string(int(sdk::ToolBarPlace::TopRight)));
}

TEST_F(SdkControlTest, FailedLoginsArePromptedAndTheCallbackStays)
{
    AggregatorSDKControl::init();
    frames();
    int calls = 0;
    AggregatorSDKControl::login(1, [&](const std::string&, const std::string&) { ++calls; });
    AggregatorSDKControl::checkUserPlugin()->failNextLogin(sdk::UserResult::LoginCancel);
    frames();
    AggregatorSDKControl::checkUserPlugin()->login("1");
    AggregatorSDKControl::checkUserPlugin()->failNextLogin(sdk::UserResult::LoginFail, "密码错误");
    frames();
    // This login goes straight to the plugin and hands over no callback. The one call counted at
    // the end can only come from the callback given to the control before the two failures.
    AggregatorSDKControl::checkUserPlugin()->login("1");
    frames();
    // A cancelled login has a fixed text, while a failed one joins a prefix and the channel's own
    // message with an underscore.
    EXPECT_EQ(promptTexts(), (std::vector<std::string>{"登陆取消", "登录失败_密码错误"}));
    EXPECT_EQ(calls, 1);
}

TEST_F(SdkControlTest, ChannelIdGivesTheChannelNameAndTheAnnouncement)
{
    struct Case {
        const char* channel;
        std::optional<std::string> name;
        bool announcement;
    };
    // The three cases cover a channel with a name and an announcement, one with a name only, and
    // an unknown id that has neither.
    const Case cases[] = {{"110000", "wobe_qo", true}, {"000550", "pomiv_kez", false}, {"123456", std::nullopt, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        // Without this the second case would keep the plugins set up for the first channel.
        reset();
        setSetting("sdk", "channelId", c.channel);
        AggregatorSDKControl::init();
        frames();
        EXPECT_EQ(AggregatorSDKControl::getChannelName(), c.name);
        const auto& calls = AggregatorSDKControl::checkUserPlugin()->calls();
        // Counts the calls instead of searching for one, so an announcement shown twice fails as
        // well.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(sdk::kAnnouncement)), c.announcement ? 1 : 0);
    }
}

TEST_F(SdkControlTest, AccountRecordGenderFollowsTheJobAndTheOperationIsLogin)
{
    AggregatorSDKControl::init();
    // Jobs 2 and 3 share one gender, and a job outside 1 to 3, here 0, gives Unknown.
    const std::pair<int, sdk::Gender> cases[] = {
        {1, sdk::Gender::Male}, {2, sdk::Gender::Female}, {3, sdk::Gender::Female}, {0, sdk::Gender::Unknown}};
    auto* analytics = sdk::AgentManager::instance().analyticsPlugin();
    ASSERT_TRUE(analytics);
    User::getInstance().uid = 10001;
    User::getInstance().serverId = 4;
    for (const auto& [job, gender] : cases) {
        User::getInstance().ujob = job;
        AggregatorSDKControl::setAccount();
        // Each setAccount adds a record, so the last one belongs to the job of this pass. No frame
        // is needed in between.
        const auto& record = analytics->accountRecords().back();
        EXPECT_EQ(record.at("gender"), std::to_string(int(gender))) << job;
        EXPECT_EQ(record.at("operation"), std::to_string(int(sdk::AccountOperation::Login)));
        // The record holds texts only: uid 10001 becomes "10001" and an enumerator becomes its
        // number. The age is "1" although the test sets none.
        EXPECT_EQ(record.at("accountId"), "10001");
        EXPECT_EQ(record.at("serverId"), "4");
        EXPECT_EQ(record.at("age"), "1");
    }
}

TEST_F(SdkControlTest, LogOutWaitsForTheChannelOnlyWhenItHasALogOut)
{
    AggregatorSDKControl::init();
    frames();
    AggregatorSDKControl::logOut();
    EXPECT_EQ(logouts, 0) << "the channel reports the log-out later";
    frames();
    EXPECT_EQ(logouts, 1);

    // Leaves the tool bar as the only supported function, so the control finds no channel log-out
    // to wait for and sends the event itself, before any frame.
    AggregatorSDKControl::checkUserPlugin()->setSupportedFunctions({sdk::kToolBar});
    AggregatorSDKControl::logOut();
    EXPECT_EQ(logouts, 2) << "without a channel log-out the event comes at once";
}

TEST_F(SdkControlTest, SecondInitChangesNothingAndNoAggregatorMeansNoPlugins)
{
    AggregatorSDKControl::init();
    auto* user = AggregatorSDKControl::checkUserPlugin();
    AggregatorSDKControl::init();
    // Compares pointers: the second init must keep the very same plugin object, not make an equal
    // one.
    EXPECT_EQ(AggregatorSDKControl::checkUserPlugin(), user);

    reset();
    setSetting("sdk", "aggregator", false);
    AggregatorSDKControl::init();
    EXPECT_FALSE(AggregatorSDKControl::isInitOk());
    EXPECT_EQ(AggregatorSDKControl::checkUserPlugin(), nullptr);
    EXPECT_EQ(AggregatorSDKControl::getChannelName(), std::nullopt);
    // Even with no user plugin at all the log-out has to be announced, or whoever waits for the
    // event would hang.
    AggregatorSDKControl::logOut();
    EXPECT_EQ(logouts, 1);
}

TEST_F(SdkControlTest, NativeControlDoesNothingWhileInactive)
{
    // Availability alone is not enough. isNormalSDK stays unset here, unlike in the log-in and
    // log-out tests, and so neither the start callback runs nor the login callback is stored.
    setSetting("nativeSdk", "available", true);
    int started = 0;
    NormalSDKControl::initSDK([&] { ++started; });
    NormalSDKControl::loginSDK([](const std::string&, const std::string&) {});
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(NormalSDKControl::hasLoginCallBack());
}

TEST_F(SdkControlTest, NativeLoginSuccessServesOneCallbackAndInitRunsOnce)
{
    setSetting("nativeSdk", "available", true);
    NormalSDKControl::isNormalSDK = true;
    int started = 0, done = 0;
    NormalSDKControl::initSDK([&] { ++started; }, [&] { ++done; });
    frames();
    // The same callbacks are passed again and frames are drawn, so a second start, at once or
    // delayed, would raise a counter to 2.
    NormalSDKControl::initSDK([&] { ++started; }, [&] { ++done; });
    frames();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(done, 1);

    std::vector<std::vector<std::string>> got;
    NormalSDKControl::loginSDK([&](const std::string& a, const std::string& k) { got.push_back({a, k}); });
    frames();
    // Goes round loginSDK, so the plugin reports a success while no callback is waiting. The first
    // success has used up the one given above.
    sdk::NativeSdkPlugin::getInstance().login();
    frames();
    ASSERT_EQ(got.size(), 1u) << "a second success without a new login calls nothing";
    EXPECT_EQ(got[0], (std::vector<std::string>{"10001", "local-key-10001"}));

    // Code -1 is shown as a cancelled login. Unlike a success, it leaves the callback in place.
    sdk::NativeSdkPlugin::getInstance().failNext("login", -1);
    NormalSDKControl::loginSDK([&](const std::string& a, const std::string& k) { got.push_back({a, k}); });
    frames();
    EXPECT_EQ(lastPrompt(), "取消登录");
    EXPECT_TRUE(NormalSDKControl::hasLoginCallBack()) << "the next good login still reaches it";
}

TEST_F(SdkControlTest, NativeLogOutOutcomes)
{
    setSetting("nativeSdk", "available", true);
    NormalSDKControl::isNormalSDK = true;
    NormalSDKControl::initSDK();
    frames();
    // Each case holds the result code, the plugin's message, the prompt expected and the number of
    // log-out events. A failure shows the plugin's message if there is one, as with -1, and a
    // fixed text if it is empty, as with 5. Only code 0 sends the event.
    const std::tuple<int, const char*, const char*, int> cases[] = {
        {0, "", "退出游戏成功", 1}, {-1, "网络不通", "网络不通", 0}, {5, "", "退出游戏失败", 0}};
    for (const auto& [code, message, shown, events] : cases) {
        logouts = 0;
        // Code 0 is the plain success, which needs no failure prepared.
        if (code != 0)
            sdk::NativeSdkPlugin::getInstance().failNext("logout", code, message);
        NormalSDKControl::logOut();
        frames();
        EXPECT_EQ(lastPrompt(), shown) << code;
        EXPECT_EQ(logouts, events) << code;
    }
}

TEST_F(SdkControlTest, NativeAccountRecordReachesThePluginEvenWithoutInit)
{
    setSetting("nativeSdk", "available", true);
    User::getInstance().ujob = 3;
    // Neither initSDK nor isNormalSDK comes before this call, and no frame follows it: the record
    // is in the plugin at once.
    NormalSDKControl::setAccount();
    const auto& records = sdk::NativeSdkPlugin::getInstance().accountRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].at("gender"), std::to_string(int(sdk::Gender::Female)));
    EXPECT_EQ(records[0].at("operation"), std::to_string(int(sdk::AccountOperation::Login)));
}

} // namespace
