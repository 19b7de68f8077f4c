// The phone app's native bridge, on the desktop: values come from the local
// settings, MD5 from OpenSSL, text splitting from the engine's font metrics,
// and calls with no desktop meaning are logged (calls() lets tests read them).
#pragma once

#include "platform/Device.h"

#include <string>
#include <vector>

namespace platform {

// Opens url with the command in the setting "browser" (run directly, no
// shell); without one, only logs it. False when nothing was started.
bool nativeOpenBrowser(const std::string& url);
// Logs the share and, at the next frame, dispatches "SHARE_SDK_SUCCESS_CALLBACK"
// ("SHARE_SDK_FAIL_CALLBACK" while the setting "share.fail" is true).
void nativeShare(const std::string& title, const std::string& text, const std::string& imageUrl, const std::string& link);
std::string nativeGetClientVersion();
std::string nativeGetAppId();
std::string nativeGetCheckIos();
std::string nativeGetPushClientId();
std::string nativeGetEditionNo();
// Asks the aggregator's user plugin to log in again (its last server).
void nativeLoginSDK();
// Lower-case hex digest.
std::string nativeMD5(const std::string& text);
// The text in lines no wider than width at that font and size; never splits
// a character. The whole text as one line when width <= 0.
std::vector<std::string> nativeSplitByWidth(const std::string& text, const std::string& fontName, float fontSize, float width);
void nativeSendChatMessage(const std::string& channel, const std::string& text, const std::string& target);
void nativeDisconnect();

// The calls logged so far ("openBrowser <url>", "share <title>", "chat w 0 <text>", ...).
const std::vector<std::string>& nativeBridgeCalls();
void clearNativeBridgeCalls();

} // namespace platform
