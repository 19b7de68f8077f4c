/*
 * Simulates the aggregator on top of the settings. AgentManager::init judges the credentials,
 * loadAllPlugins creates the plugins and posts that verdict, and logins then pick a developer
 * account. User plugin results pass through UserPlugin::report, which defers them to the main
 * loop, so a listener set after the request but before delivery still gets them. The manager sits
 * in a replaceable slot, which lets reset() start over.
 */
#include "platform/Sdk.h"

#include "platform/MainThread.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace platform::sdk {

namespace {

bool isHex(const std::string& s, bool upper)
{
    for (char c : s) {
        bool digit = c >= '0' && c <= '9';
        bool letter = upper ? (c >= 'A' && c <= 'F') : (c >= 'a' && c <= 'f');
        if (!digit && !letter)
            return false;
    }
    return true;
}

std::unique_ptr<AgentManager>& managerSlot()
{
    static std::unique_ptr<AgentManager> manager;
    return manager;
}

} // namespace

bool isValidAppKey(const std::string& key)
{
    if (key.size() != 36)
        return false;
    for (size_t dash : {8u, 13u, 18u, 23u})
        if (key[dash] != '-')
            return false;
    std::string digits;
    for (char c : key)
        if (c != '-')
            digits += c;
    // The length and dash checks leave 32 characters only if there are exactly four dashes; a
    // fifth would leave 31 and fail here.
    return digits.size() == 32 && isHex(digits, true);
}

bool isValidAppSecret(const std::string& key)
{
    return key.size() == 32 && isHex(key, false);
}

bool isValidPrivateKey(const std::string& key)
{
    return key.size() == 32 && isHex(key, true);
}

std::vector<DeveloperAccount> developerAccounts()
{
    std::vector<DeveloperAccount> out;
    auto list = Settings::instance().get("developerAccounts");
    if (!list.is_array())
        return out;
    for (const auto& a : list) {
        if (!a.is_object())
            continue;
        // Values that are not strings are turned into their JSON text, so an accountId written as
        // the number 1001 reads "1001". A missing key gives an empty string.
        auto text = [&](const char* key) {
            auto it = a.find(key);
            if (it == a.end())
                return std::string();
            return it->is_string() ? it->get<std::string>() : it->dump();
        };
        DeveloperAccount account{text("name"), text("accountId"), text("password"), text("token")};
        if (account.token.empty())
            account.token = account.password;
        // Entries without an account id are left out and so take no place in the 1-based
        // numbering.
        if (!account.accountId.empty())
            out.push_back(account);
    }
    return out;
}

std::optional<DeveloperAccount> developerAccount(int index)
{
    auto all = developerAccounts();
    if (all.empty())
        return std::nullopt;
    int n = int(all.size());
    // The second step lifts negative remainders into range. With 3 accounts, index 4 gives r = 1
    // and the first account, and -1 gives r = 2 and the second.
    int r = ((index % n) + n) % n; // index n and 0 both give the last account
    return all[size_t(r == 0 ? n - 1 : r - 1)];
}

void UserPlugin::report(UserResult code, std::string message)
{
    // A weak pointer, so a result for a plugin destroyed by a manager reset is dropped.
    std::weak_ptr<UserPlugin> self = weak_from_this();
    postToMainLoop([self, code, message = std::move(message)] {
        auto plugin = self.lock();
        if (!plugin)
            return;
        // The login state changes at delivery, before the listener runs, so the listener already
        // sees the new state.
        if (code == UserResult::LoginSuccess)
            plugin->loggedIn_ = true;
        if (code == UserResult::LogoutSuccess)
            plugin->loggedIn_ = false;
        if (plugin->listener_)
            plugin->listener_(*plugin, code, message);
    });
}

void UserPlugin::login(const std::string& serverId)
{
    calls_.push_back("login " + serverId);
    lastServerId_ = serverId;
    if (nextLogin_) {
        // The pair is copied out before the reset, which would otherwise destroy the message still
        // to be reported. A scripted result also bypasses the account lookup.
        auto [code, message] = *nextLogin_;
        nextLogin_.reset();
        report(code, message);
        return;
    }
    auto account = developerAccount(Settings::instance().getInt("sdk.loginAccount", 1));
    if (!account) {
        report(UserResult::LoginFail, "no developer account in the settings");
        return;
    }
    nlohmann::json result = nlohmann::json::array({AgentManager::instance().channelId(), account->accountId, account->token});
    report(UserResult::LoginSuccess, result.dump());
}

bool UserPlugin::isFunctionSupported(const std::string& name) const
{
    for (const auto& s : supported_)
        if (s == name)
            return true;
    return false;
}

void UserPlugin::callFunction(const std::string& name)
{
    calls_.push_back(name);
    // The call is recorded even if the channel does not offer it, but only a supported logout
    // produces a result.
    if (name == kLogout && isFunctionSupported(kLogout))
        report(UserResult::LogoutSuccess, "");
}

void UserPlugin::callFunction(const std::string& name, int param)
{
    calls_.push_back(name + " " + std::to_string(param));
}

void PushPlugin::startPush()
{
    started_ = true;
}

std::string PushPlugin::clientId() const
{
    return Settings::instance().getString("push.clientId");
}

void AnalyticsPlugin::startSession()
{
    started_ = true;
}

void AnalyticsPlugin::setAccount(const AccountRecord& record)
{
    std::string line;
    for (const auto& [k, v] : record)
        line += " " + k + "=" + v;
    std::printf("sdk analytics account:%s\n", line.c_str());
    std::fflush(stdout);
    records_.push_back(record);
}

bool AgentManager::exists()
{
    // A missing or non-boolean value means the aggregator exists.
    auto flag = Settings::instance().get("sdk.aggregator");
    return !flag.is_boolean() || flag.get<bool>();
}

AgentManager& AgentManager::instance()
{
    auto& slot = managerSlot();
    if (!slot)
        slot.reset(new AgentManager());
    return *slot;
}

void AgentManager::reset()
{
    // Destroys the old manager and its plugins, so references and plugin pointers obtained earlier
    // must not be used afterwards.
    managerSlot().reset(new AgentManager());
}

void AgentManager::init(const std::string& appKey, const std::string& appSecret, const std::string& privateKey,
                        const std::string& verifyUrl)
{
    initialized_ = true;
    // Only the forms are checked, and the address just has to be non-empty. Malformed credentials
    // still count as initialized, so that loadAllPlugins can report InitFail.
    credentialsOk_ = isValidAppKey(appKey) && isValidAppSecret(appSecret) && isValidPrivateKey(privateKey) && !verifyUrl.empty();
    if (!credentialsOk_)
        std::fprintf(stderr, "sdk: the app key, app secret, private key or verification address in the settings is malformed\n");
}

void AgentManager::loadAllPlugins()
{
    // Plugins are created once, so a repeated call keeps their listeners and recorded calls.
    if (!user_) {
        user_ = std::make_shared<UserPlugin>();
        push_ = std::make_shared<PushPlugin>();
        analytics_ = std::make_shared<AnalyticsPlugin>();
    }
    // Without an earlier init there is no verdict to report. Each later call posts it again.
    if (initialized_)
        user_->report(credentialsOk_ ? UserResult::InitSuccess : UserResult::InitFail, "");
}

std::string AgentManager::channelId() const
{
    return Settings::instance().getString("sdk.channelId");
}

} // namespace platform::sdk
