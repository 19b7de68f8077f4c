// A headless main screen on a sample player: resources found from the
// source tree, fresh player record and shared lists, local time in UTC.
#pragma once

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "Layer/MainLayer/MainLayer.h"
#include "Network/ZUVORequest.h"
#include "Scene/LayerAccess.h"
#include "Scene/StartUp.h"
#include "Singleton/ChatControlUtil.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOBackLayerControl.h"
#include "Singleton/ZUVOData.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        auto& files = engine::FileUtils::instance();
        savedPaths_ = files.searchPaths();
        for (const auto& path : ZUVOSearchPaths(files.writablePath(), IDLE_SOURCE_ROOT))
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

    test_support::Harness harness;
    engine::Ptr<engine::Scene> scene;
    engine::Ptr<MainLayer> main;

private:
    std::vector<std::string> savedPaths_;
};
