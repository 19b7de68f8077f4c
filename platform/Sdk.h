// Stand-in for the channel SDK aggregator: a manager initialised with the
// edition's app key, app secret and private key, and its user, push and
// analytics plugins. Login answers with an account id and token from the
// settings' developer accounts. Results reach the listeners later, on the
// main thread (postToMainLoop), as a phone SDK's do.
//
// Settings read: "sdk.aggregator" (false: no aggregator in this app),
// "sdk.channelId", "sdk.loginAccount" (1-based index into
// "developerAccounts", each {name, accountId, password, token}), "push.clientId".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdk {

enum class UserResult {
    InitSuccess,
    InitFail,
    LoginSuccess,
    LoginNetworkError,
    LoginNoNeed,
    LoginFail,
    LoginCancel,
    LogoutSuccess,
    LogoutFail,
};

enum class PushResult { MessageReceived };

// Codes of the account record.
enum class AccountType { Anonymous = 0, Registered = 1 };
enum class AccountOperation { Login = 0, Logout = 1, Register = 2 };
enum class Gender { Male = 0, Female = 1, Unknown = 2 };

enum class ToolBarPlace { TopLeft = 1, TopRight = 2, MidLeft = 3, MidRight = 4, BottomLeft = 5, BottomRight = 6 };

// Channel functions of the user plugin.
inline constexpr const char* kAnnouncement = "showAnnouncement";
inline constexpr const char* kToolBar = "showToolBar";
inline constexpr const char* kLogout = "logout";

using AccountRecord = std::map<std::string, std::string>;

class UserPlugin : public std::enable_shared_from_this<UserPlugin> {
public:
    // (plugin, code, message).
    using Listener = std::function<void(UserPlugin&, UserResult, const std::string&)>;

    void setResultListener(Listener listener) { listener_ = std::move(listener); }
    // Logs the chosen developer account in; on success the message is the JSON
    // array [channel id, account id, token].
    void login(const std::string& serverId);
    bool isFunctionSupported(const std::string& name) const;
    void callFunction(const std::string& name);
    void callFunction(const std::string& name, int param);

    bool isLoggedIn() const { return loggedIn_; }
    const std::string& lastServerId() const { return lastServerId_; }
    // Calls made, in order ("login 3", "showToolBar 2"), for tests.
    const std::vector<std::string>& calls() const { return calls_; }

    // Scripting for tests: the result the next login reports instead of success.
    void failNextLogin(UserResult code, const std::string& message = "") { nextLogin_ = {code, message}; }
    // Which channel functions this channel offers (all by default).
    void setSupportedFunctions(std::vector<std::string> names) { supported_ = std::move(names); }

private:
    friend class AgentManager;
    void report(UserResult code, std::string message);

    Listener listener_;
    bool loggedIn_ = false;
    std::string lastServerId_;
    std::vector<std::string> calls_;
    std::optional<std::pair<UserResult, std::string>> nextLogin_;
    std::vector<std::string> supported_{kAnnouncement, kToolBar, kLogout};
};

class PushPlugin {
public:
    using Listener = std::function<void(PushPlugin&, PushResult, const std::string&)>;
    void setResultListener(Listener listener) { listener_ = std::move(listener); }
    void startPush();
    bool isStarted() const { return started_; }
    // The device's push client id, from the settings.
    std::string clientId() const;

private:
    Listener listener_;
    bool started_ = false;
};

class AnalyticsPlugin {
public:
    void startSession();
    bool isStarted() const { return started_; }
    bool isFunctionSupported(const std::string& name) const { return name == "setAccount"; }
    void setAccount(const AccountRecord& record);
    const std::vector<AccountRecord>& accountRecords() const { return records_; }

private:
    bool started_ = false;
    std::vector<AccountRecord> records_;
};

class AgentManager {
public:
    // False when the settings say this app has no aggregator.
    static bool exists();
    static AgentManager& instance();
    // A fresh manager with no plugins (tests; a new run of the app).
    static void reset();

    // Checks the credentials' forms and reports init success or failure to
    // the user plugin's listener (installed after this call, as clients do).
    void init(const std::string& appKey, const std::string& appSecret, const std::string& privateKey, const std::string& verifyUrl);
    void loadAllPlugins();
    bool isInitialized() const { return initialized_; }

    // nullptr before loadAllPlugins.
    UserPlugin* userPlugin() { return user_.get(); }
    PushPlugin* pushPlugin() { return push_.get(); }
    AnalyticsPlugin* analyticsPlugin() { return analytics_.get(); }
    std::string channelId() const;

private:
    AgentManager() = default;
    bool initialized_ = false;
    bool credentialsOk_ = false;
    // Shared so that a result still on its way to a plugin of a manager that
    // was reset finds it gone instead of freed.
    std::shared_ptr<UserPlugin> user_;
    std::shared_ptr<PushPlugin> push_;
    std::shared_ptr<AnalyticsPlugin> analytics_;
};

// Developer account n (1-based, wrapped into 1..N as the login chooser does);
// nullopt when the settings list none.
struct DeveloperAccount {
    std::string name;
    std::string accountId;
    std::string password;
    std::string token;
};
std::vector<DeveloperAccount> developerAccounts();
std::optional<DeveloperAccount> developerAccount(int index);

// The forms the aggregator expects of the edition's credentials.
bool isValidAppKey(const std::string& key);     // 8-4-4-4-12 upper-case hex
bool isValidAppSecret(const std::string& key);  // 32 lower-case hex
bool isValidPrivateKey(const std::string& key); // 32 upper-case hex

} // namespace platform::sdk
