// The client's side of the channel SDK aggregator: initialisation with the
// edition's credentials, the channel login handed on to the login screen's
// callback, the floating tool bar, push, the analytics account record and
// log-out. This edition always logs in through the aggregator.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Sdk.h"

class AggregatorSDKControl {
public:
    using LoginCallBack = std::function<void(const std::string& accountId, const std::string& token)>;

    // Once per run of the app; the callbacks are accepted and not called.
    static void init(const std::function<void()>& onStart = {}, const std::function<void()>& onDone = {});
    static bool checkIsPlatform() { return true; }
    static bool checkIsAppStore() { return false; }
    // The channel name of the aggregator's channel id, when it has one.
    static std::optional<std::string> getChannelName();
    static platform::sdk::UserPlugin* checkUserPlugin();
    // Installs the callback and starts the channel's login for the server;
    // the address is not used.
    static void login(int64_t serverId, LoginCallBack callback, const std::string& serverAddress = "");
    static void setLoginCallBack(LoginCallBack callback);
    static void openPush();
    static void initAnalyticsPlugin();
    static void setAccount(platform::sdk::AccountOperation operation = platform::sdk::AccountOperation::Login);
    static void logOut();

    // The account record of the player as User holds it now.
    static platform::sdk::AccountRecord accountRecord(platform::sdk::AccountOperation operation);
    static bool isInitOk();
    // Forgets the state of this run (tests).
    static void reset();
};
