/*
 * Plays the native plugin's init, login, account switch and logout. Each request settles its
 * result at once in deliver, which posts it to the main loop for the matching handler. The account
 * index starts from the settings and then lives in the single instance, so a switch lasts until
 * reset.
 */
#include "platform/NativeSdkPlugin.h"

#include "platform/MainThread.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

namespace platform::sdk {

namespace {

std::shared_ptr<NativeSdkPlugin>& slot()
{
    static std::shared_ptr<NativeSdkPlugin> plugin;
    return plugin;
}

} // namespace

NativeSdkPlugin::NativeSdkPlugin() : accountIndex_(Settings::instance().getInt("sdk.loginAccount", 1)) {}

bool NativeSdkPlugin::available()
{
    auto flag = Settings::instance().get("nativeSdk.available");
    // A missing or non-boolean value counts as available; just an explicit false turns the plugin
    // off.
    return !flag.is_boolean() || flag.get<bool>();
}

NativeSdkPlugin& NativeSdkPlugin::getInstance()
{
    if (!slot())
        slot() = std::make_shared<NativeSdkPlugin>();
    return *slot();
}

void NativeSdkPlugin::reset()
{
    slot() = std::make_shared<NativeSdkPlugin>();
}

void NativeSdkPlugin::deliver(const std::string& event, int code, std::string message)
{
    // A scripted failure is used up when the request is made, not when its result arrives, so it
    // affects one request.
    if (auto it = failures_.find(event); it != failures_.end()) {
        code = it->second.first;
        message = it->second.second;
        failures_.erase(it);
    }
    // Held weakly, so a result still pending when reset() replaces the instance is dropped.
    std::weak_ptr<NativeSdkPlugin> self = weak_from_this();
    postToMainLoop([self, event, code, message] {
        auto plugin = self.lock();
        if (!plugin)
            return;
        // The handler registered at delivery time answers, as with a real SDK.
        const Handler& h = event == "init" ? plugin->initHandler_ : event == "login" ? plugin->loginHandler_ : plugin->logoutHandler_;
        if (h) {
            Handler call = h; // the handler may register another one
            call(event, code, message);
        }
    });
}

void NativeSdkPlugin::initSDK()
{
    deliver("init", 0, "");
}

void NativeSdkPlugin::loginAs(int index)
{
    auto account = developerAccount(index);
    if (!account) {
        deliver("login", 1, "no developer account in the settings");
        return;
    }
    nlohmann::json result = nlohmann::json::array({Settings::instance().getString("sdk.channelId"), account->accountId, account->token});
    deliver("login", 0, result.dump());
}

void NativeSdkPlugin::login()
{
    loginAs(accountIndex_);
}

void NativeSdkPlugin::switchAccount()
{
    int n = int(developerAccounts().size());
    // With 3 accounts, 1 goes to 2 and 3 wraps to 3 % 3 + 1 = 1. With none it stays 1, and loginAs
    // reports the failure.
    accountIndex_ = n > 0 ? accountIndex_ % n + 1 : 1;
    loginAs(accountIndex_);
}

void NativeSdkPlugin::logOut()
{
    deliver("logout", 0, "");
}

} // namespace platform::sdk
