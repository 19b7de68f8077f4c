// A headless main screen on a sample player: resources found from the
// source tree, fresh player record and shared lists, local time in UTC.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Layer/MainLayer/MainLayer.h"
#include "Network/ZUVORequest.h"
#include "Scene/LayerAccess.h"
#include "Scene/StartUp.h"
#include "Singleton/ChatControlUtil.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOBackLayerControl.h"
#include "Singleton/ZUVOData.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "net/NetLoop.h"
#include "tests/support/Harness.h"
#include "../NumberRanges.h"

// The home page's refresh when the main screen opens, with nothing to show.
inline nlohmann::json emptyHomePageReply()
{
    using nlohmann::json;
    return json::array({1,
                        {1,
                         {{"getMainTaskGiftInfo", {1, "1,0,0"}},
                          {"getOpenServerInfo", {0, ""}},
                          {"getGiftInfoNew", {1, json::array()}},
                          {"getNewActivityInfo", {1, json::array(), json::array()}}}},
                        {0, 0, 0, 0, "", 0},
                        0});
}

// The distinct pictures a sprite shows, in order, frame by frame over
// `seconds` (file names without their folder).
inline std::vector<std::string> picturesShown(test_support::Harness& harness, const engine::Sprite& sprite,
                                              double seconds)
{
    std::vector<std::string> shown;
    for (int frame = 0; frame * 0.025 < seconds; ++frame) {
        const auto& texture = sprite.getTexture();
        std::string name = texture ? texture->path() : "";
        name = name.substr(name.find_last_of('/') + 1);
        if (shown.empty() || shown.back() != name)
            shown.push_back(name);
        harness.frames(1);
    }
    return shown;
}

// The `count` names of `shown` from the first `first` on (fewer at the end).
inline std::vector<std::string> runFrom(const std::vector<std::string>& shown, const std::string& first, size_t count)
{
    auto at = std::find(shown.begin(), shown.end(), first);
    return {at, at + static_cast<std::ptrdiff_t>(std::min<size_t>(count, static_cast<size_t>(shown.end() - at)))};
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        auto& files = engine::FileUtils::instance();
        savedPaths_ = files.searchPaths();
        for (const auto& path : ZUVOSearchPaths(files.writablePath(), engine::sourceRoot()))
            files.addSearchPath(path);
        User::resetInstance();
        ZUVOResetSharedData();
        ZUVORequest::resetInstance();
        ChatControlUtil::resetInstance();
        ZUVOBackLayerControl::resetInstance();
        User& user = User::getInstance();
        user.uname = "样本玩家";
        user.ulv = 20;
        user.uexp = 5000;
        user.ucoin = 1200;
        user.ug = 300;
    }

    void TearDown() override
    {
        scene.reset();
        main.reset();
        ZUVORequest::resetInstance();
        ChatControlUtil::resetInstance();
        ZUVOBackLayerControl::resetInstance();
        User::resetInstance();
        ZUVOResetSharedData();
        engine::FileUtils::instance().setSearchPaths(savedPaths_);
    }

    // The main scene as the login chain leaves it: the root layer placed,
    // the scene running and its entry finished.
    void openMainScreen()
    {
        scene = engine::Scene::create();
        main = MainLayer::create();
        ZUVOPlaceRootLayer(scene, main);
        harness.runScene(scene);
        harness.frames(1);
    }

    // Frames until pred holds; false once `seconds` of wall clock have passed
    // (replies of the local server come on its own thread).
    bool pumpUntil(const std::function<bool()>& pred, double seconds = 3)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            harness.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Replies taken until pred holds, the scene's clock standing still: nothing
    // scheduled runs in the frame a reply lands in.
    bool repliesUntil(const std::function<bool()>& pred, double seconds = 3)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            net::pollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Frames for `seconds` of wall clock, the network answered meanwhile.
    void pumpFor(double seconds) { pumpUntil([] { return false; }, seconds); }
    test_support::Harness harness;
    engine::Ptr<engine::Scene> scene;
    engine::Ptr<MainLayer> main;

private:
    std::vector<std::string> savedPaths_;
};
