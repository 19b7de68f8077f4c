// The home page's tests: the page on a root layer that records the content
// layers it is asked to show, the jumps and the prompts, with a set of
// locked functions; a scripted local game server; the design tables of the
// source tree; local time in the zone a test sets.
#pragma once

#include <cstdlib>
#include <ctime>
#include <set>

#include "../guide/GuideTestEnv.h"
#include "Layer/IndexLayer/IndexLayer.h"
#include "Singleton/User.h"
#include "Scene/LayerAccess.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"

class HomeTestRoot : public GuideTestRoot {
public:
    bool isOpenfunction(int fid, bool silent = false) override
    {
        if (!locked.count(fid))
            return true;
        if (!silent)
            addPromptBox("locked " + std::to_string(fid));
        return false;
    }
    void gotoIndex(int fid, const nlohmann::json& = nullptr) override
    {
        jumps.push_back(fid);
        if (isOpenfunction(fid))
            opened.push_back(fid);
    }
    void setLayer(int id) override
    {
        GuideTestRoot::setLayer(id);
        shown.push_back(id);
    }
    TopBar* topLayer() const override { return top; }

    std::set<int> locked;
    std::vector<int> jumps, opened, shown;
    TopBar* top = nullptr;
};

// A top bar that adds up what it is given.
class CountingTopBar : public TopBar {
public:
    void setUserCoin(int64_t change) override { coins += change; }
    void setDiamondNum(int64_t change) override { diamonds += change; }
    void setUserLvProgress(int64_t change) override { exp += change; }
    void setAtk(std::optional<double>) override {}
    int64_t coins = 0, diamonds = 0, exp = 0;
};

class HomeTestEnv : public GuideTestEnv {
protected:
    void SetUp() override
    {
        GuideTestEnv::SetUp();
        setZone("UTC0");
        homeRoot = std::make_shared<HomeTestRoot>();
        homeRoot->top = &topBar;
        root->removeFromParent();
        root = homeRoot;
        guideRoot = homeRoot;
        scene->addChild(root, 0, int64_t{RootLayer::kTag});
        User& user = User::getInstance();
        user.ulv = 20;
        user.umid = 1;
        user.maintask = nlohmann::json::array({"1", "0", "0"});
        guide().guideStep = 9;
        guide().mainGuide = 10;
    }
    void TearDown() override
    {
        home.reset();
        GuideTestEnv::TearDown();
        setZone("UTC0");
    }
    static void setZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }
    // The page built and shown once, its first refresh answered by the server.
    void showHome()
    {
        home = IndexLayer::create();
        homeRoot->addChild(home, 0, int64_t{0});
        home->setLayer();
        home->onShow();
    }
    // The same, once the first refresh has been answered.
    void showHomeSettled()
    {
        showHome();
        ASSERT_TRUE(waitFor([&] { return !calls("getHomePageInfo").empty(); }));
        ASSERT_TRUE(waitFor([&] { return !homeRoot->loading; }));
        frames(2);
    }
    static void tap(const engine::Ptr<engine::Node>& node)
    {
        ASSERT_TRUE(node);
        auto& events = engine::Director::instance().eventDispatcher();
        const engine::Vec2 at = node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
        events.dispatchTouch(engine::TouchPhase::Began, at);
        events.dispatchTouch(engine::TouchPhase::Ended, at);
    }
    static bool shown(const engine::Ptr<engine::Node>& node) { return node && node->isVisible(); }

    engine::Ptr<HomeTestRoot> homeRoot;
    engine::Ptr<IndexLayer> home;
    CountingTopBar topBar;
};
