#include "Singleton/NativeSDKControl.h"

#include <nlohmann/json.hpp>

#include "Scene/LayerAccess.h"
#include "Singleton/AggregatorSDKControl.h"
#include "Singleton/ZUVOEvents.h"
#include "engine/base/Guard.h"
#include "platform/NativeSdkPlugin.h"

namespace sdk = platform::sdk;

namespace {

struct State {
    bool isInit = false;
    sdk::NativeSdkPlugin* plugin = nullptr;
    NormalSDKControl::LoginCallBack loginCallBack;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

void NormalSDKControl::initSDK(std::function<void()> onStart, std::function<void()> onDone)
{
    State& s = state();
    if (!isNormalSDK || s.isInit || !sdk::NativeSdkPlugin::available())
        return;
    s.isInit = true;
    if (onStart)
        onStart();
    s.plugin = &sdk::NativeSdkPlugin::getInstance();
    s.plugin->registerInitEventHandler([onDone](const std::string&, int code, const std::string&) {
        if (code == 0) {
            if (onDone)
                onDone();
        } else {
            ZUVOPromptBox("初始化失败");
        }
    });
    s.plugin->initSDK();
    initLogin();
    initlogout();
    s.plugin->initAnalyticSDK();
}

void NormalSDKControl::loginSDK(LoginCallBack callback)
{
    if (!isNormalSDK || !state().plugin)
        return;
    state().loginCallBack = std::move(callback);
    state().plugin->login();
}

void NormalSDKControl::switchAccount(LoginCallBack callback)
{
    if (!isNormalSDK || !state().plugin)
        return;
    state().loginCallBack = std::move(callback);
    state().plugin->switchAccount();
}

void NormalSDKControl::logOut()
{
    if (state().plugin)
        state().plugin->logOut();
}

void NormalSDKControl::setAccount()
{
    if (!sdk::NativeSdkPlugin::available())
        return;
    state().plugin = &sdk::NativeSdkPlugin::getInstance();
    state().plugin->analyticSetAccount(AggregatorSDKControl::accountRecord(sdk::AccountOperation::Login));
}

void NormalSDKControl::initLogin()
{
    if (!isNormalSDK || !state().plugin)
        return;
    state().plugin->registerLoginEventHandler([](const std::string&, int code, const std::string& message) {
        if (code == 0) {
            auto callback = std::move(state().loginCallBack);
            state().loginCallBack = nullptr;
            if (!callback)
                return;
            nlohmann::json result = nlohmann::json::parse(message, nullptr, false);
            if (!result.is_array() || result.size() < 3 || !result[1].is_string() || !result[2].is_string())
                throw engine::GameError("native login result is not [channel, account, key]: " + message);
            callback(result[1].get<std::string>(), result[2].get<std::string>());
        } else if (code == -1) {
            ZUVOPromptBox("取消登录");
        } else {
            ZUVOPromptBox("登录失败");
        }
    });
}

void NormalSDKControl::initlogout()
{
    if (!isNormalSDK || !state().plugin)
        return;
    state().plugin->registerLogoutEventHandler([](const std::string&, int code, const std::string& message) {
        if (code == 0) {
            ZUVOPromptBox("退出游戏成功");
            ZUVODispatchEvent("LoginOutSuccessed");
        } else if (code == -1) {
            ZUVOPromptBox(message);
        } else {
            ZUVOPromptBox("退出游戏失败");
        }
    });
}

bool NormalSDKControl::hasLoginCallBack()
{
    return static_cast<bool>(state().loginCallBack);
}

void NormalSDKControl::reset()
{
    isNormalSDK = false;
    state() = State{};
}
