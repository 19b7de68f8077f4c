// The guide's tests: a headless scene whose root layer records prompts and
// dialogs and says which content layer is shown, the design tables of the
// source tree, the guide script indexed, a scripted local game server on
// the guide channel, and a fresh guide controller and help flags.
#pragma once

#include <chrono>
#include <map>
#include <thread>

#include "../ClientTestEnv.h"
#include "Scene/StartUp.h"
#include "Singleton/ZUVOGuideControl.h"
#include "Singleton/ZUVOHelpControl.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "tools/localserver/GameServer.h"

// The test root with the id of the content layer it shows and the content
// layers a test gives it.
class GuideTestRoot : public TestRootLayer {
public:
    int getLayerIndex() const override { return shownLayer; }
    void setLayer(int id) override { shownLayer = id; }
    engine::Ptr<engine::Node> getLayer(int id) override
    {
        auto found = layers.find(id);
        return found == layers.end() ? nullptr : found->second;
    }
    int shownLayer = -1;
    std::map<int, engine::Ptr<engine::Node>> layers;
};

class GuideTestEnv : public ClientTestEnv {
protected:
    void SetUp() override
    {
        ClientTestEnv::SetUp();
        searchSourceResources();
        guideRoot = std::make_shared<GuideTestRoot>();
        root->removeFromParent();
        root = guideRoot;
        scene->addChild(root, 0, int64_t{RootLayer::kTag});
        ZUVOGuideControl::resetInstance();
        ZUVOHelpControl::reset();
        server.start();
        ZUVORequest::getInstance().setURL(server.gatewayUrl());
        guide().initCfg();
    }
    void TearDown() override
    {
        ZUVOGuideControl::resetInstance();
        ZUVOHelpControl::reset();
        ZUVORequest::resetInstance();
        server.stop();
        ClientTestEnv::TearDown();
    }

    static ZUVOGuideControl& guide() { return ZUVOGuideControl::getInstance(); }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().drawFrame();
    }
    // The requests of one server function, in order.
    std::vector<localserver::RecordedRequest> calls(const std::string& func) const { return server.requests(func); }
    // Frames until pred holds, the network pumped; false after `seconds` of wall time.
    bool waitFor(const std::function<bool()>& pred, double seconds = 3) { return pumpUntil(pred, seconds); }

    localserver::GameServer server;
    engine::Ptr<GuideTestRoot> guideRoot;
};
