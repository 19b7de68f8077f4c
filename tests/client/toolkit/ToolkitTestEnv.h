// The toolkit tests' world: the client test world with a root layer that
// switches content layers the way the main screen does (reporting to the
// back stack and placing the back button) and a top bar that records what
// it is asked, a fresh back stack, and the details popup recorded.
#pragma once

#include <string>
#include <vector>

#include "../ClientTestEnv.h"
#include "Singleton/ZUVOBackLayerControl.h"
#include "Singleton/ZUVOItems.h"
#include "Layer/ScreenRegistry.h"
#include "engine/base/EventDispatcher.h"

class RecordingTopBar : public TopBar {
public:
    void setUserCoin(int64_t change) override
    {
        coinChanges.push_back(change);
        User::getInstance().ucoin = std::max<int64_t>(0, ZUVOAddCounts(User::getInstance().ucoin, change));
    }
    void setDiamondNum(int64_t change) override
    {
        diamondChanges.push_back(change);
        User::getInstance().ug = std::max<int64_t>(0, ZUVOAddCounts(User::getInstance().ug, change));
    }
    void setUserLvProgress(int64_t change) override
    {
        expChanges.push_back(change);
        User::getInstance().uexp = ZUVOAddCounts(User::getInstance().uexp, change);
    }
    void setAtk(std::optional<double>) override { ++atkCalls; }

    std::vector<int64_t> coinChanges, diamondChanges, expChanges;
    int atkCalls = 0;
};

class ToolkitRootLayer : public TestRootLayer {
public:
    static engine::Ptr<ToolkitRootLayer> create()
    {
        auto layer = std::make_shared<ToolkitRootLayer>();
        layer->hasBottomBar = true;
        return layer;
    }

    void setLayer(int id) override
    {
        if (id == shown)
            return;
        ZUVOBackLayerControl::getInstance().setEnterIndex(id, shown);
        shown = id;
        visited.push_back(id);
        ZUVOBUttonBack(this, id);
    }
    int getLayerIndex() const override { return shown; }
    TopBar* topLayer() const override { return const_cast<RecordingTopBar*>(&topBar); }
    void addPromptAtk(const std::vector<std::string>&, double oldPower, double change) override
    {
        powerToasts.push_back({oldPower, change});
    }
    void gotoIndex(int fid, const nlohmann::json&) override { gotos.push_back(fid); }
    void showHelpLayer(const std::string& title, const nlohmann::json& lines, int, bool) override
    {
        helpPages.push_back({title, lines});
    }

    int shown = -1;
    std::vector<int> visited;
    std::vector<std::pair<double, double>> powerToasts;
    std::vector<int> gotos;
    std::vector<std::pair<std::string, nlohmann::json>> helpPages;
    std::vector<std::pair<int, engine::Ptr<engine::Node>>> details;
    RecordingTopBar topBar;
};

class ToolkitTestEnv : public ClientTestEnv {
protected:
    void SetUp() override
    {
        ClientTestEnv::SetUp();
        ZUVOBackLayerControl::resetInstance();
        scene = engine::Scene::create();
        toolRoot = ToolkitRootLayer::create();
        // The equipment popups (showLayerWithTag), as the root records them,
        // in place of the equipment family's own.
        for (int kind : {PopupEntry::kAnyKind, 1, 7})
            ZUVOScreens().popup("showLayerWithTag", kind,
                                [weak = engine::WeakPtr<ToolkitRootLayer>(toolRoot)](RootLayer&, const PopupArgs& args) {
                                    if (auto r = weak.lock())
                                        r->details.push_back({args.kind, args.cell});
                                    return engine::Ptr<engine::Node>();
                                });
        scene->addChild(toolRoot, 0, int64_t{RootLayer::kTag});
        engine::Director::instance().replaceScene(scene);
        engine::Director::instance().drawFrame();
    }
    void TearDown() override
    {
        ZUVOBackLayerControl::resetInstance();
        toolRoot.reset();
        ClientTestEnv::TearDown();
    }

    // Counts the dispatches of each named event from now on.
    void listen(const std::vector<std::string>& names)
    {
        for (const auto& name : names)
            engine::Director::instance().eventDispatcher().addCustomListener(
                name, [this, name](engine::EventCustom&) { events.push_back(name); }, 1);
    }

    engine::Ptr<ToolkitRootLayer> toolRoot;
    std::vector<std::string> events;
};
