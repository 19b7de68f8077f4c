// Stand-in for the native SDK plugin that some editions log in through
// instead of the aggregator: init, login, account switch, logout and the
// analytics account record. Handlers get (event name, code, message): code 0
// is success, -1 cancelled (login) or a failure with a message (logout);
// login success carries the JSON array [channel, account, key]. Results
// arrive later on the main thread. "nativeSdk.available" false in the
// settings means the app offers no such plugin.
#pragma once

#include "platform/Sdk.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::sdk {

class NativeSdkPlugin : public std::enable_shared_from_this<NativeSdkPlugin> {
public:
    using Handler = std::function<void(const std::string& event, int code, const std::string& message)>;

    static bool available();
    static NativeSdkPlugin& getInstance();
    static void reset();

    void registerInitEventHandler(Handler h) { initHandler_ = std::move(h); }
    void registerLoginEventHandler(Handler h) { loginHandler_ = std::move(h); }
    void registerLogoutEventHandler(Handler h) { logoutHandler_ = std::move(h); }

    void initSDK();
    // The current developer account ("sdk.loginAccount").
    void login();
    // The next developer account, wrapping.
    void switchAccount();
    void logOut();
    void initAnalyticSDK() { analyticsStarted_ = true; }
    void analyticSetAccount(const AccountRecord& record) { records_.push_back(record); }

    bool isAnalyticsStarted() const { return analyticsStarted_; }
    const std::vector<AccountRecord>& accountRecords() const { return records_; }
    int accountIndex() const { return accountIndex_; }

    // Scripting for tests: the code (and message) the next "init", "login" or
    // "logout" reports instead of success.
    void failNext(const std::string& event, int code, const std::string& message = "") { failures_[event] = {code, message}; }

    NativeSdkPlugin();

private:
    void deliver(const std::string& event, int code, std::string message);
    void loginAs(int index);

    Handler initHandler_;
    Handler loginHandler_;
    Handler logoutHandler_;
    bool analyticsStarted_ = false;
    int accountIndex_ = 1;
    std::vector<AccountRecord> records_;
    std::map<std::string, std::pair<int, std::string>> failures_;
};

} // namespace platform::sdk
