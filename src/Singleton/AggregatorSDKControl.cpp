/*
 * Connects the client to the SDK aggregator's user, push and analytics plugins. init() fills one
 * shared State record that the other methods read; before it the plugin pointers are null and
 * calls that need them do nothing. login() only stores the callback and starts the process: the
 * result comes back through onUserResult, which runs that callback, shows a prompt or raises
 * LoginOutSuccessed. Where checkIsAppStore() holds, login goes to NormalSDKControl instead and
 * logOut raises the event itself.
 */
#include "Singleton/AggregatorSDKControl.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/NativeSDKControl.h"
#include "engine/base/Guard.h"
#include "platform/Settings.h"

namespace sdk = platform::sdk;

namespace {

// The plugin and agent pointers are borrowed: nothing here deletes them, and reset() merely
// forgets them.
struct State {
    bool isInitOk = false;
    sdk::AgentManager* agent = nullptr;
    sdk::UserPlugin* user_plugin = nullptr;
    sdk::PushPlugin* push_plugin = nullptr;
    sdk::AnalyticsPlugin* analytics_plugin = nullptr;
    AggregatorSDKControl::LoginCallBack loginCallBack;
};

State& state()
{
    static State s;
    return s;
}

// [channel, account id, token] -> the callback with the account and token.
void deliverLogin(const std::string& message)
{
    // A copy, so the callback may store another login callback or reset the state without
    // destroying the function that is running.
    auto callback = state().loginCallBack;
    if (callback) {
        // With exceptions switched off, unreadable text parses to a discarded value that is no
        // array, so it ends in the same GameError as a wrong shape. ["x","42","t"] calls
        // callback("42", "t"); a bare number 42 as the account is refused.
        nlohmann::json result = nlohmann::json::parse(message, nullptr, false);
        if (!result.is_array() || result.size() < 3 || !result[1].is_string() || !result[2].is_string())
            throw engine::GameError("aggregator login result is not [channel, account, token]: " + message);
        callback(result[1].get<std::string>(), result[2].get<std::string>());
    }
    // Reached with or without a callback, but not after a malformed result, because the throw
    // above leaves first.
    if (!AggregatorSDKControl::checkIsAppStore() && state().user_plugin)
        state().user_plugin->callFunction(sdk::kToolBar, static_cast<int>(sdk::ToolBarPlace::TopRight));
}

void onUserResult(sdk::UserResult code, const std::string& message)
{
    switch (code) {
    case sdk::UserResult::InitSuccess:
        // The pointers are tested again because the listener reads the shared state when it runs,
        // and reset() may have cleared it by then.
        if (state().agent && state().agent->channelId() == "110000" && state().user_plugin)
            state().user_plugin->callFunction(sdk::kAnnouncement);
        break;
    case sdk::UserResult::InitFail:
        ZUVOPromptBox("初始化失败");
        break;
    case sdk::UserResult::LoginSuccess:
        deliverLogin(message);
        break;
    case sdk::UserResult::LoginCancel:
        ZUVOPromptBox("登陆取消");
        break;
    case sdk::UserResult::LoginFail:
        ZUVOPromptBox(ZUVOFormatText("登录失败_%s", {message}));
        break;
    // Only logged: the stored login callback does not run for this result.
    case sdk::UserResult::LoginNoNeed:
        std::printf("已登录\n");
        break;
    case sdk::UserResult::LogoutSuccess:
        // logOut() raises the same event when it does not use the plugin, so listeners handle both
        // ways of logging out alike.
        ZUVODispatchEvent("LoginOutSuccessed");
        break;
    default:
        break;
    }
}

} // namespace

void AggregatorSDKControl::init(const std::function<void()>&, const std::function<void()>&)
{
    State& s = state();
    // Once isInitOk is set, further calls stop here, so plugins are loaded and listeners set once
    // until reset().
    if (!checkIsPlatform() || !sdk::AgentManager::exists() || s.isInitOk)
        return;
    auto& settings = platform::Settings::instance();
    s.agent = &sdk::AgentManager::instance();
    s.agent->init(settings.getString("sdk.appKey"), settings.getString("sdk.appSecret"),
                  settings.getString("sdk.privateKey"), settings.getString("sdk.verifyUrl"));
    s.agent->loadAllPlugins();
    s.user_plugin = s.agent->userPlugin();
    // Means that the agent was set up and its plugins loaded, not that the user plugin has
    // reported InitSuccess, which arrives separately through the listener.
    s.isInitOk = true;
    if (s.user_plugin)
        s.user_plugin->setResultListener([](sdk::UserPlugin&, sdk::UserResult code, const std::string& message) {
            onUserResult(code, message);
        });
    s.push_plugin = s.agent->pushPlugin();
    if (s.push_plugin) {
        s.push_plugin->setResultListener([](sdk::PushPlugin&, sdk::PushResult, const std::string&) {});
        // openPush() reads the plugin from the shared state, so the pointer must be stored before
        // this call.
        openPush();
    }
    initAnalyticsPlugin();
    if (checkIsAppStore()) {
        NormalSDKControl::isNormalSDK = true;
        NormalSDKControl::initSDK();
    }
}

std::optional<std::string> AggregatorSDKControl::getChannelName()
{
    if (!state().agent)
        return std::nullopt;
    const std::string id = state().agent->channelId();
    if (id == "000550")
        return "pomiv_kez";
    if (id == "110000")
        return "wobe_qo";
    // An unknown channel id gives the same empty result as a call before init().
    return std::nullopt;
}

sdk::UserPlugin* AggregatorSDKControl::checkUserPlugin()
{
    return state().user_plugin;
}

void AggregatorSDKControl::login(int64_t serverId, LoginCallBack callback, const std::string&)
{
    if (!checkIsPlatform())
        return;
    // Copied and not moved, because the app-store path below still hands the original on.
    state().loginCallBack = callback;
    if (checkIsAppStore()) {
        NormalSDKControl::loginSDK(std::move(callback));
        return;
    }
    if (state().user_plugin)
        state().user_plugin->login(std::to_string(serverId));
}

void AggregatorSDKControl::setLoginCallBack(LoginCallBack callback)
{
    // Replaces the callback without starting a login. With an empty function, deliverLogin skips
    // reading the message altogether.
    if (checkIsPlatform())
        state().loginCallBack = std::move(callback);
}

void AggregatorSDKControl::openPush()
{
    if (checkIsPlatform() && state().push_plugin)
        state().push_plugin->startPush();
}

void AggregatorSDKControl::initAnalyticsPlugin()
{
    if (!checkIsPlatform() || !state().agent)
        return;
    state().analytics_plugin = state().agent->analyticsPlugin();
    if (state().analytics_plugin)
        state().analytics_plugin->startSession();
}

sdk::AccountRecord AggregatorSDKControl::accountRecord(sdk::AccountOperation operation)
{
    const User& user = User::getInstance();
    // ujob 1 maps to Male, 2 and 3 to Female; any other value, such as 0, becomes Unknown.
    sdk::Gender gender = user.ujob == 1 ? sdk::Gender::Male
                         : user.ujob == 2 || user.ujob == 3 ? sdk::Gender::Female
                                                            : sdk::Gender::Unknown;
    // Every value is text, so numbers are converted and enums are sent as the decimal form of
    // their underlying value.
    return {
        {"age", "1"},
        {"accountId", std::to_string(user.uid)},
        {"accountName", user.uname},
        {"accountType", std::to_string(static_cast<int>(sdk::AccountType::Anonymous))},
        {"level", std::to_string(user.ulv)},
        {"operation", std::to_string(static_cast<int>(operation))},
        {"gender", std::to_string(static_cast<int>(gender))},
        {"serverId", std::to_string(user.serverId)},
    };
}

void AggregatorSDKControl::setAccount(sdk::AccountOperation operation)
{
    if (!checkIsPlatform())
        return;
    auto* analytics = state().analytics_plugin;
    // A plugin that lacks setAccount is passed over silently, and no record is built for it.
    if (analytics && analytics->isFunctionSupported("setAccount"))
        analytics->setAccount(accountRecord(operation));
}

void AggregatorSDKControl::logOut()
{
    if (!checkIsPlatform())
        return;
    auto* user = state().user_plugin;
    // Returns without raising the event, since it follows from onUserResult when the plugin
    // reports LogoutSuccess; falling through would raise it twice.
    if (!checkIsAppStore() && user && user->isFunctionSupported(sdk::kLogout)) {
        user->callFunction(sdk::kLogout);
        return;
    }
    ZUVODispatchEvent("LoginOutSuccessed");
}

bool AggregatorSDKControl::isInitOk()
{
    return state().isInitOk;
}

void AggregatorSDKControl::reset()
{
    // Clears isInitOk along with the pointers and the callback, so the next init() runs in full.
    state() = State{};
}
