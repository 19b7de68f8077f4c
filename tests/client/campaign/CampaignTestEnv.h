// The campaign screens against the local game server in world mode (the
// sample world, its recorded fights and its campaign functions) on
// loopback; replies can be scripted ahead of the world's answers. The
// player is the sample player as the login chain leaves it, at level 20:
// furthest stage 20, idle stage 19, the world's star, elite, gift and camp
// records.
//
// CampaignScreenTest hosts the screens on a recording root layer that
// switches its content layers as the main layer does (build on show,
// unload the campaign screens when left), so prompts and dialogs can be
// read and confirmed. CampaignMainTest runs the real main screen with its
// battle panel, for the ways between the screens and the fight loop.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "../ClientTestEnv.h"
#include "../FakeServices.h"
#include "../shell/ShellFixture.h"
#include "Layer/CampaignLayer/ElitecCopy.h"
#include "Layer/CampaignLayer/MapCopy.h"
#include "Layer/CampaignLayer/NewMapUI.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/StartUp.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "net/HttpClient.h"
#include "net/NetLoop.h"
#include "tests/support/Harness.h"
#include "tools/localserver/CampHandlers.h"
#include "tools/localserver/CampaignHandlers.h"
#include "tools/localserver/FightHandlers.h"
#include "tools/localserver/GameServer.h"
#include "tools/localserver/World.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

// One frame; waits a moment for the server's thread while a request is
// under way.
inline void campaignFrame()
{
    if (net::HttpClient::instance().pending() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine::Director::instance().drawFrame();
}
// Frames until pred holds; false after that many seconds of game time.
inline bool campaignUntil(const std::function<bool()>& pred, double seconds)
{
    for (int i = 0, n = static_cast<int>(seconds / 0.025); i < n; ++i) {
        if (pred())
            return true;
        campaignFrame();
    }
    return pred();
}

// The world-mode server and the sample player.
class CampaignWorld {
public:
    void start()
    {
        world = localserver::World::load(std::string(engine::sourceRoot()) + "/res/server/world.json");
        server.start();
        localserver::installWorldHandlers(server, world, {server.baseUrl(), "127.0.0.1:1"});
        localserver::installFightHandlers(server, world, std::string(engine::sourceRoot()) + "/res/server/fights.json");
        localserver::installCampHandlers(server, world, std::string(engine::sourceRoot()) + "/res/config");
        localserver::installCampaignHandlers(server, world, std::string(engine::sourceRoot()) + "/res/config");
        server.setRule("getNews", localserver::ScriptedReply::withJson({1, {0}}));
        ZUVORequest::getInstance().setURL(server.gatewayUrl());
    }
    void stop() { server.stop(); }

    void samplePlayer() const
    {
        User& user = User::getInstance();
        user.initUserData(world->get("player"));
        // The campaign's cases are written for a level-20 player (the world's
        // is higher for the tower): the hub's locks, sweeps and elite pages.
        user.ulv = 20;
        const auto replies = world->get("replies");
        user.mapStarData = replies["getPveInfo"][1];
        user.ElitecData = replies["getjingyinginfo"][1];
        user.giftData = nlohmann::json::array({1, replies["getGiftInfoNew"]});
        // The camp every player starts with, no action points or food bought yet.
        user.tuntianData = world->get("camp");
        for (const char* field : {"actioncnt", "buyfoodtimes", "buildinglv1", "buildinglv2", "buildinglv3", "buildinglv4"})
            user.tuntianData[field] = "0";
    }

    // The param of the last request of that function ("" without one).
    std::string lastParam(const std::string& func) const
    {
        auto seen = server.requests(func);
        return seen.empty() ? "" : seen.back().field("param");
    }
    void script(const std::string& func, const nlohmann::json& reply)
    {
        server.script(func, localserver::ScriptedReply::withJson(reply));
    }
    // [1, payload, status block, time]: a reply of the queued channels.
    static nlohmann::json reply(const nlohmann::json& payload)
    {
        return nlohmann::json::array({1, payload, nlohmann::json::array({0, 0, 0, 0, "", 0}), 1416827969});
    }

    std::shared_ptr<localserver::World> world;
    localserver::GameServer server;
};

// A root layer that switches content layers like the main layer and
// records the rest.
class CampaignRoot : public TestRootLayer {
public:
    void add(int id, const engine::Ptr<ContentLayer>& layer)
    {
        layers[id] = layer;
        layer->setVisible(false);
        addChild(layer, 0, int64_t{id});
    }
    void setLayer(int id) override
    {
        shown.push_back(id);
        current = id;
        for (auto& [tag, layer] : layers) {
            if (tag == id) {
                layer->setVisible(true);
                if (!layer->isInit())
                    layer->setLayer();
                layer->onShow();
            } else {
                if (layer->isInit() && (tag == 4 || tag == 6 || tag == 12))
                    layer->unInit();
                layer->setVisible(false);
            }
        }
    }
    engine::Ptr<engine::Node> getLayer(int id) override
    {
        auto it = layers.find(id);
        return it == layers.end() ? nullptr : it->second;
    }
    int getLayerIndex() const override { return current; }
    bool isOpenfunction(int fid, bool silent) override
    {
        if (!locked.count(fid))
            return true;
        if (!silent)
            addPromptBox("locked " + std::to_string(fid));
        return false;
    }
    void gotoIndex(int fid, const nlohmann::json&) override
    {
        jumps.push_back(fid);
        if (!isOpenfunction(fid, false))
            return;
        if (fid == 8)
            setLayer(6);
        else if (fid == 33)
            setLayer(12);
    }
    void showHelpLayer(const std::string& title, const nlohmann::json& lines, int, bool) override
    {
        helpPages.push_back({title, lines});
    }

    std::map<int, engine::Ptr<ContentLayer>> layers;
    std::vector<int> shown, jumps;
    std::set<int> locked;
    int current = -1;
    int robberyLists = 0;
    std::vector<std::pair<std::string, nlohmann::json>> helpPages;
};

class CampaignScreenTest : public ClientTestEnv {
protected:
    void SetUp() override
    {
        ClientTestEnv::SetUp();
        auto& files = engine::FileUtils::instance();
        savedPaths_ = files.searchPaths();
        files.setSearchPaths(ZUVOSearchPaths(files.writablePath(), engine::sourceRoot()));
        sample.start();
        sample.samplePlayer();
        campaignRoot = std::make_shared<CampaignRoot>();
        auto next = engine::Scene::create();
        next->addChild(campaignRoot, 0, int64_t{RootLayer::kTag});
        engine::Director::instance().replaceScene(next);
        engine::Director::instance().drawFrame();
        root = campaignRoot;
        ZUVOScreens().popup("showLueDuoListLayer", PopupEntry::kAnyKind, [this](RootLayer&, const PopupArgs&) {
            ++campaignRoot->robberyLists;
            return engine::Ptr<engine::Node>();
        });
        campaignRoot->add(ZUVO_MAINLAYER::ZHENG_ZHAN, NewMapUI::create());
        campaignRoot->add(ZUVO_MAINLAYER::CHANGEMAP_LAYER, MapCopy::create());
        campaignRoot->add(ZUVO_MAINLAYER::ELITEC_LAYER, ElitecCopy::create());
    }
    void TearDown() override
    {
        campaignRoot = nullptr;
        sample.stop();
        engine::FileUtils::instance().setSearchPaths(savedPaths_);
        ClientTestEnv::TearDown();
    }

    void frame() { campaignFrame(); }
    bool until(const std::function<bool()>& pred, double seconds = 60) { return campaignUntil(pred, seconds); }
    // Frames until no request is under way.
    bool settle(double seconds = 5)
    {
        return until([] { return net::HttpClient::instance().pending() == 0 && ZUVORequest::getInstance().queueSize(ZUVORequest::Channel::Common) == 0; },
                     seconds);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    engine::Ptr<MapCopy> map() const { return std::static_pointer_cast<MapCopy>(campaignRoot->layers.at(6)); }
    engine::Ptr<NewMapUI> hub() const { return std::static_pointer_cast<NewMapUI>(campaignRoot->layers.at(4)); }
    engine::Ptr<ElitecCopy> elite() const { return std::static_pointer_cast<ElitecCopy>(campaignRoot->layers.at(12)); }

    // The chapter map shown with its first drawing done.
    void openMap()
    {
        campaignRoot->setLayer(ZUVO_MAINLAYER::CHANGEMAP_LAYER);
        frames(5);
    }
    // A finger down and up at the widget's centre.
    static void tap(const engine::Ptr<engine::Node>& node)
    {
        auto at = test_support::Harness::worldCentre(*node);
        auto& events = engine::Director::instance().eventDispatcher();
        events.dispatchTouch(engine::TouchPhase::Began, at);
        events.dispatchTouch(engine::TouchPhase::Ended, at);
    }
    void confirm(size_t i) { root->confirm(i); }
    std::string lastPrompt() const { return root->prompts.empty() ? "" : root->prompts.back().lines.at(0); }
    const AlertParams* lastDialog() const { return root->dialogs.empty() ? nullptr : &root->dialogs.back().params; }
    static std::string lang(const char* id) { return ZUVOGetLanguage(id); }
    static std::string textOf(const engine::Ptr<engine::Node>& root, const std::string& name)
    {
        auto t = ui::findByName<ui::Text>(root, name);
        return t ? t->getString() : "";
    }

    CampaignWorld sample;
    engine::Ptr<CampaignRoot> campaignRoot;

private:
    std::vector<std::string> savedPaths_;
};

// The real main screen and its battle panel on the sample world.
class CampaignMainTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        net::attachToMainLoop();
        sample.start();
        sample.samplePlayer();
    }
    void TearDown() override
    {
        ZUVORequest::resetInstance();
        sample.stop();
        ShellTest::TearDown();
    }
    void frame() { campaignFrame(); }
    bool until(const std::function<bool()>& pred, double seconds = 60) { return campaignUntil(pred, seconds); }
    template <class T>
    engine::Ptr<T> content(int id) const
    {
        return std::dynamic_pointer_cast<T>(main->contentLayer(id));
    }
    CampaignWorld sample;
};
