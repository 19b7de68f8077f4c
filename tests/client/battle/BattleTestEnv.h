// A battle panel on the test scene, its loop talking to a local game server
// on loopback, a player with food for the idle stage and the idle switch on.
// The headless clock steps 0.025 s per frame; while a request is under way
// the frames also wait a little for the server's thread.
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../ClientTestEnv.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "engine/audio/Audio.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "net/HttpClient.h"
#include "tools/localserver/GameServer.h"
#include "tests/support/Harness.h"

// The given sounds as they play while it lives, with empty files of their
// names findable; other sounds of the client's set play unrecorded. The
// silent backend without a record comes back when it goes.
class SoundLog {
public:
    SoundLog(const std::string& folderName, std::initializer_list<const char*> files)
        : folder_(std::filesystem::path(::testing::TempDir()) / folderName), files_(files.begin(), files.end())
    {
        std::filesystem::create_directories(folder_);
        for (const char* f : files)
            std::ofstream(folder_ / f) << "x";
        engine::FileUtils::instance().addSearchPath(folder_.string(), true);
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        calls_ = &backend->calls;
        engine::Audio::instance().setBackend(std::move(backend));
    }
    ~SoundLog()
    {
        engine::Audio::instance().setBackend(std::make_unique<engine::SilentAudioBackend>());
        auto paths = engine::FileUtils::instance().searchPaths();
        std::erase_if(paths, [&](const std::string& p) { return p.find(folder_.string()) != std::string::npos; });
        engine::FileUtils::instance().setSearchPaths(paths);
    }
    // The given file names played by that operation ("playMusic", "playEffect").
    std::vector<std::string> played(const std::string& op) const
    {
        std::vector<std::string> out;
        for (const auto& c : *calls_) {
            std::string name = std::filesystem::path(c.path).filename().string();
            if (c.op == op && std::find(files_.begin(), files_.end(), name) != files_.end())
                out.push_back(std::move(name));
        }
        return out;
    }
    void clear() { calls_->clear(); }

private:
    std::filesystem::path folder_;
    std::vector<std::string> files_;
    std::vector<engine::SilentAudioBackend::Call>* calls_ = nullptr;
};

class BattleTestEnv : public ClientTestEnv {
protected:
    void SetUp() override
    {
        ClientTestEnv::SetUp();
        // The camp panel in the lower half is the camp family's; these tests
        // see the battle panel alone.
        installFake<FakeCamp>();
        server.start();
        // The client's own search path, as the start-up sets it.
        auto& files = engine::FileUtils::instance();
        savedPaths = files.searchPaths();
        files.setSearchPaths(ZUVOSearchPaths(files.writablePath(), engine::sourceRoot()));
        ZUVORequest::getInstance().setURL(server.gatewayUrl());
        auto& user = User::getInstance();
        user.tuntianData = {{"foodcnt", "500"}, {"isguaji", "1"}, {"buildinglv1", "0"}};
        user.nowmid = 1;
        user.umid = 1;
        user.ulv = 12;
        user.ucoin = 1000;
        user.uexp = 0;
        user.ug = 100;
    }
    void TearDown() override
    {
        if (panel)
            panel->removeFromParent();
        panel = nullptr;
        server.stop();
        engine::FileUtils::instance().setSearchPaths(savedPaths);
        ClientTestEnv::TearDown();
    }

    void build()
    {
        panel = FightLayer::create();
        root->addChild(panel, 1);
        panel->setLayer();
        top = panel->fightTopLayer();
    }

    // One frame; waits for the server's thread while a request is under way.
    void frame()
    {
        if (net::HttpClient::instance().pending() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::Director::instance().drawFrame();
    }
    void advance(double seconds)
    {
        for (int i = 0, n = static_cast<int>(seconds / 0.025 + 0.5); i < n; ++i)
            frame();
    }
    // Frames until pred holds; false after that many seconds of game time.
    bool until(const std::function<bool()>& pred, double seconds = 60)
    {
        for (int i = 0, n = static_cast<int>(seconds / 0.025); i < n; ++i) {
            if (pred())
                return true;
            frame();
        }
        return pred();
    }

    // Waits in real time, drawing no frame, until pred holds: a request sent
    // in the last frame reaches the server on the network thread, however
    // loaded the machine. False after `wallSeconds` of wall clock.
    static bool serverSees(const std::function<bool()>& pred, double wallSeconds = 5)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return pred();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // A new running scene whose root layer is an R (a TestRootLayer that records more).
    template <class R>
    std::shared_ptr<R> useRoot()
    {
        auto custom = std::make_shared<R>();
        auto next = engine::Scene::create();
        next->addChild(custom, 0, int64_t{RootLayer::kTag});
        engine::Director::instance().replaceScene(next);
        engine::Director::instance().drawFrame();
        root = custom;
        return custom;
    }

    // A finger down and up at the node's centre.
    static void tap(const engine::Ptr<engine::Node>& node)
    {
        auto at = test_support::Harness::worldCentre(*node);
        auto& events = engine::Director::instance().eventDispatcher();
        events.dispatchTouch(engine::TouchPhase::Began, at);
        events.dispatchTouch(engine::TouchPhase::Ended, at);
    }

    std::vector<std::string> funcs() const
    {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            out.push_back(r.field("func"));
        return out;
    }
    size_t requestCount() const { return server.requests().size(); }

    // [1, [1, p], status, time]: a fight reply of the queued channels.
    static nlohmann::json fightReply(const nlohmann::json& p)
    {
        return nlohmann::json::array({1, nlohmann::json::array({1, p}), nlohmann::json::object(), 1416827969});
    }
    static nlohmann::json recorded(const std::string& func, size_t index)
    {
        std::ifstream in(std::string(engine::sourceRoot()) + "/res/server/fights.json");
        return nlohmann::json::parse(in).at(func).at(index);
    }
    void script(const std::string& func, const nlohmann::json& p)
    {
        server.script(func, localserver::ScriptedReply::withJson(fightReply(p)));
    }

    bool hasLine(const std::string& text) const
    {
        for (const auto& l : panel->textLines())
            if (l.text == text)
                return true;
        return false;
    }

    std::vector<std::string> savedPaths;
    localserver::GameServer server;
    engine::Ptr<FightLayer> panel;
    engine::Ptr<FightTopLayer> top;
};
