// Bringing the client up: the error trap, the resource search path, the
// frame interval and design size, the SDK edition and the first scene.
#pragma once

#include <array>
#include <string>
#include <vector>

// The edition platform keys, 1-based through SDK_INDEX.
inline const std::array<std::string, 4> SDK_PLATFORM = {"norva", "mibu", "6pirdax_ios_sdk", "6pirdax_android_sdk"};
// Index into SDK_PLATFORM (1-based); this edition always uses the SDK
// aggregator, so it stays 3.
inline int SDK_INDEX = 3;
const std::string& ZUVOSdkPlatform();

// The handler of every failure raised in the start routine or in a callback
// of the frame loop: prints the message with its trace, reports it to the
// crash reporter on phones, and shows the toast "操作异常" for 1.5 s through
// the root layer when there is one. Returns the message.
std::string globalErrorTrap(const std::string& message, const std::string& trace);

// The 84 folders of the resource search path, in search order: the 18
// download folders under the writable folder, the code folders, then the
// packaged resource folders; resourceRoot is the folder holding src and res.
std::vector<std::string> ZUVOSearchPaths(const std::string& writablePath, const std::string& resourceRoot);

// The start routine; a failure goes through globalErrorTrap and is raised
// again.
void startClient(const std::string& resourceRoot);
