// The client's side of the native SDK plugin that some editions log in
// through instead of the aggregator. Inactive in this edition: only the
// aggregator control switches it on, on the app-store edition.
#pragma once

#include <functional>
#include <string>

namespace platform::sdk {
class NativeSdkPlugin;
}

class NormalSDKControl {
public:
    using LoginCallBack = std::function<void(const std::string& account, const std::string& key)>;

    static inline bool isNormalSDK = false;

    static bool checkIsPlatform() { return isNormalSDK; }
    // Once per run, when active: the start callback now, the done callback
    // when the plugin reports a good initialisation.
    static void initSDK(std::function<void()> onStart = {}, std::function<void()> onDone = {});
    // The callback serves the next successful login only.
    static void loginSDK(LoginCallBack callback);
    static void switchAccount(LoginCallBack callback);
    static void logOut();
    static void setAccount();
    static void initLogin();
    static void initlogout();

    static bool hasLoginCallBack();
    // Forgets the state of this run (tests).
    static void reset();
};
