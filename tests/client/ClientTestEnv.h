// The client tests' world: a fresh headless director running a scene whose
// root layer is a TestRootLayer, the network pumped by the director's poll
// hook, fresh User, shared lists, channel and chat, and the error trap
// installed as the callback error handler. The resource search paths and the
// role speech are given back as they were found, so no test sees what an
// earlier one left.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Network/ZUVORequest.h"
#include "Scene/StartUp.h"
#include "Singleton/ChatControlUtil.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVORoleSayControl.h"
#include "FakeServices.h"
#include "NumberRanges.h"
#include "TestRootLayer.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Scene.h"
#include "net/NetLoop.h"

class ClientTestEnv : public ::testing::Test {
protected:
    void SetUp() override
    {
        searchPaths_ = engine::FileUtils::instance().searchPaths();
        resetRoleSay();
        engine::Director::reset();
        auto& director = engine::Director::instance();
        director.setBackend(std::make_unique<engine::HeadlessBackend>());
        director.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
        director.setFrameSize(640, 1136);
        net::attachToMainLoop();
        User::resetInstance();
        ZUVOResetSharedData();
        ZUVORequest::resetInstance();
        ChatControlUtil::resetInstance();
        engine::setErrorHandler([](const std::string& m, const std::string& t) { globalErrorTrap(m, t); });
        showRoot(false);
    }

    void TearDown() override
    {
        ZUVORequest::resetInstance();
        ChatControlUtil::resetInstance();
        engine::setErrorHandler(nullptr);
        engine::Director::reset();
        User::resetInstance();
        ZUVOResetSharedData();
        resetRoleSay();
        engine::FileUtils::instance().setSearchPaths(searchPaths_);
    }

    static void resetRoleSay()
    {
        ZUVORoleSayControl::resetInfo();
        ZUVORoleSayControl::initSayText(nlohmann::json());
    }

    // The client's own resource folders of the checkout, searched after the
    // ones already set (given back at the end like the others).
    static void searchSourceResources()
    {
        auto& files = engine::FileUtils::instance();
        for (const auto& path : ZUVOSearchPaths(files.writablePath(), engine::sourceRoot()))
            files.addSearchPath(path);
    }

    // A new running scene with a test root layer (with a bottom bar: the
    // main screen; without: the login screen).
    void showRoot(bool withBottomBar)
    {
        scene = engine::Scene::create();
        root = TestRootLayer::create(withBottomBar);
        scene->addChild(root, 0, int64_t{RootLayer::kTag});
        auto& director = engine::Director::instance();
        if (director.runningScene())
            director.replaceScene(scene);
        else
            director.runWithScene(scene);
        director.drawFrame();
    }

    // Frames until pred holds or the wall-clock limit passes.
    bool pumpUntil(const std::function<bool()>& pred, double seconds = 3)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            engine::Director::instance().drawFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames for a while, whatever happens.
    void pumpFor(double seconds)
    {
        pumpUntil([] { return false; }, seconds);
    }

    engine::Ptr<engine::Scene> scene;
    engine::Ptr<TestRootLayer> root;

private:
    std::vector<std::string> searchPaths_;
};
