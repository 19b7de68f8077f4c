// A root layer for the client tests: it records the prompts, loading calls
// and dialogs the core asks for, and lets a test confirm or close a dialog.
// It stands for the main screen too: its content-layer operations do
// nothing unless a test's subclass records them.
#pragma once

#include <string>
#include <vector>

#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"

class TestBottomBar : public BottomBar {
public:
    void refreshBtnindex() override { ++refreshCount; }
    void showNewTitle() override {}
    void enterBagAction() override {}
    engine::Ptr<engine::Node> homeButton() const override { return home; }
    engine::Ptr<engine::Node> campaignButton() const override { return campaign; }
    int refreshCount = 0;
    engine::Ptr<engine::Node> home = engine::Node::create();
    engine::Ptr<engine::Node> campaign = engine::Node::create();
};

class TestRootLayer : public RootLayer, public MainScreen {
public:
    struct Prompt {
        std::vector<std::string> lines;
        float seconds;
    };
    struct Dialog {
        AlertParams params;
        engine::Ptr<engine::Node> node;
    };

    static engine::Ptr<TestRootLayer> create(bool withBottomBar = false)
    {
        auto layer = std::make_shared<TestRootLayer>();
        layer->hasBottomBar = withBottomBar;
        return layer;
    }

    void addPromptBox(const std::vector<std::string>& lines, float seconds = 1.5f,
                      std::optional<float> = std::nullopt) override
    {
        loading = false;
        prompts.push_back({lines, seconds});
    }
    using RootLayer::addPromptBox;
    void addAlterView(const AlertParams& params, bool) override { dialogs.push_back({params, nullptr}); }
    engine::Ptr<engine::Node> createAlterView(const AlertParams& params) override
    {
        auto node = engine::Node::create();
        dialogs.push_back({params, node});
        return node;
    }
    void addLoading() override
    {
        loading = !loading;
        ++loadingCalls;
    }
    void removeLoading() override
    {
        loading = false;
        ++removeLoadingCalls;
    }
    void setLayer(int) override {}
    engine::Ptr<engine::Node> getLayer(int) override { return nullptr; }
    int getLayerIndex() const override { return -1; }
    bool isOpenfunction(int, bool = false) override { return false; }
    void gotoIndex(int, const nlohmann::json& = nullptr) override {}
    void showWorldBossLayer() override { setLayer(24); }
    void addPromptAtk(const std::vector<std::string>&, double, double) override {}
    void showHelpLayer(const std::string&, const nlohmann::json&, int = 0, bool = false) override {}
    void closeAllPopWindow() override {}
    BottomBar* bottomLayer() const override { return hasBottomBar ? const_cast<TestBottomBar*>(&bottomBar) : nullptr; }
    // A real top bar when a test sets one.
    TopBar* topLayer() const override { return topBar; }

    // The dialog's confirm button: its callback, then the dialog closes.
    // The callback may open another dialog and grow the list, so it runs from copies.
    void confirm(size_t i)
    {
        auto callback = dialogs.at(i).params.rightButtonCallBack;
        auto node = dialogs.at(i).node;
        if (callback)
            callback();
        if (node)
            node->removeFromParent();
    }
    // The close button: the dialog closes without calling back.
    void close(size_t i)
    {
        if (auto& node = dialogs.at(i).node)
            node->removeFromParent();
    }
    // Dialogs still on the scene.
    size_t openDialogs() const
    {
        size_t n = 0;
        for (const auto& d : dialogs)
            n += d.node && d.node->parent() ? 1 : 0;
        return n;
    }

    std::vector<Prompt> prompts;
    std::vector<Dialog> dialogs;
    bool loading = false;
    int loadingCalls = 0;
    int removeLoadingCalls = 0;
    TopBar* topBar = nullptr;
    bool hasBottomBar = false;
    TestBottomBar bottomBar;
};
