/*
 * Answers the bridge calls with desktop means. Calls that act on the outside are first written to
 * stdout and to one in-memory log, and some then go further: to a child process, to an event on
 * the next frame, or to the aggregator's user plugin. The plain getters read the settings afresh
 * each time and leave no trace in the log.
 */
#include "platform/NativeBridge.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/text/Font.h"
#include "platform/MainThread.h"
#include "platform/Sdk.h"
#include "platform/Settings.h"

#include <openssl/evp.h>

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

namespace {

std::vector<std::string>& callLog()
{
    static std::vector<std::string> log;
    return log;
}

void logCall(const std::string& line)
{
    std::printf("native: %s\n", line.c_str());
    std::fflush(stdout);
    callLog().push_back(line);
}

} // namespace

bool nativeOpenBrowser(const std::string& url)
{
    logCall("openBrowser " + url);
    std::string browser = Settings::instance().getString("browser");
    if (browser.empty() || url.empty())
        return false;
    // The address goes to the program as one argument, never through a shell.
    std::vector<char*> argv{browser.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // The whole setting is taken as the program name and looked up on PATH; it is not split at
    // spaces, so it cannot hold extra arguments. posix_spawnp returns its error number directly,
    // hence the test against 0.
    if (posix_spawnp(&pid, browser.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "native: cannot start %s\n", browser.c_str());
        return false;
    }
    // Reaped off the main thread, so the frame loop never waits for the browser.
    std::thread([pid] {
        // Without this wait a finished browser would stay a zombie process for as long as the
        // client runs. The exit status is not used.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void nativeShare(const std::string& title, const std::string& text, const std::string& imageUrl, const std::string& link)
{
    logCall("share " + title + " | " + text + " | " + imageUrl + " | " + link);
    // The setting "share.fail" plays a share the player broke off.
    const bool failed = Settings::instance().get("share.fail") == true;
    // The outcome is captured by value at the call, so changing the setting before the next frame
    // does not alter this share.
    postToMainLoop([failed] {
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(failed ? "SHARE_SDK_FAIL_CALLBACK"
                                                                                  : "SHARE_SDK_SUCCESS_CALLBACK");
    });
}

std::string nativeGetClientVersion() { return Settings::instance().getString("client.version"); }
std::string nativeGetAppId() { return Settings::instance().getString("client.appId"); }
std::string nativeGetCheckIos() { return Settings::instance().getString("client.checkIos"); }
std::string nativeGetPushClientId() { return Settings::instance().getString("push.clientId"); }
std::string nativeGetEditionNo() { return Settings::instance().getString("client.editionNo"); }

void nativeLoginSDK()
{
    logCall("loginSDK");
    auto& agent = sdk::AgentManager::instance();
    // The plugin is null until the aggregator has loaded its plugins; the request is then logged
    // and nothing else happens. Before a first login the server id passed on is empty.
    if (auto* user = agent.userPlugin())
        user->login(user->lastServerId());
}

std::string nativeMD5(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The length is passed explicitly, so zero bytes inside the text are hashed too. A failed
    // digest gives an empty string instead of 32 characters.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return "";
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, and leading zeros stay: byte 0x0a becomes "0a".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::vector<std::string> nativeSplitByWidth(const std::string& text, const std::string& fontName, float fontSize, float width)
{
    std::vector<std::string> out;
    auto layout = engine::FontLibrary::instance().layout(fontName, fontSize, text, width > 0 ? width : 0);
    for (auto& line : layout.lines)
        out.push_back(std::move(line.text));
    return out;
}

void nativeSendChatMessage(const std::string& channel, const std::string& text, const std::string& target)
{
    logCall("chat " + channel + " " + target + " " + text);
}

void nativeDisconnect()
{
    logCall("disconnect");
}

// This is a reference to the live log: later calls show up in it, and clearing empties it.
const std::vector<std::string>& nativeBridgeCalls() { return callLog(); }
void clearNativeBridgeCalls() { callLog().clear(); }

} // namespace platform
