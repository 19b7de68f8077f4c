// The main screen of a level-40 player against a scripted local game
// server, for the tower, world-boss and trial screens: the server answers
// what each test scripts, the fight loop's calls with nothing, and the
// clock steps in frames of the headless director.
#pragma once

#include "shell/ShellFixture.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Singleton/ZUVOLanguage.h"
#include "net/NetLoop.h"
#include "tests/support/Harness.h"
#include "tools/localserver/GameServer.h"

class PveTest : public ShellTest {
protected:
    using json = nlohmann::json;
    using Reply_ = localserver::ScriptedReply;

    void SetUp() override
    {
        ShellTest::SetUp();
        net::attachToMainLoop();
        server.start();
        ZUVORequest::getInstance().setURL(server.gatewayUrl());
        server.setRule("getUinfo", Reply_::withJson({1, {1, "", json::object(), {json::object()}}, json::array(), 0}));
        server.setRule("getNews", Reply_::withJson({1, {0}}));
        // The battle tab's camp panel refreshes its record when it opens.
        server.setRule("getBarrack", Reply_::withJson({1, {1, ""}}));
        server.setRule("getshoucai", Reply_::withJson({1, {{{"foodcnt", "500"}, {"isguaji", "0"}}, ""}}));
        server.setRule("getHomePageInfo", Reply_::withJson(emptyHomePageReply()));
        User& user = User::getInstance();
        user.ulv = 40;
        user.ug = 300;
        user.tuntianData = {{"foodcnt", "500"}, {"isguaji", "0"}};
    }
    void TearDown() override
    {
        ZUVORequest::resetInstance();
        server.stop();
        ShellTest::TearDown();
    }

    void open()
    {
        openMainScreen();
        pumpUntil([&] { return !scene->getChildByTag(MainLayer::kLoadingTag); });
    }
    // Frames until the loading overlay is gone (every call of the test answered).
    bool settle() { return pumpUntil([&] { return !scene->getChildByTag(MainLayer::kLoadingTag); }); }

    // The text of the prompt shown, "" without one.
    std::string prompt() const
    {
        auto box = scene->getChildByTag(MainLayer::kPromptTag);
        return box ? test_support::dumpTree(*box) : "";
    }
    bool prompted(const std::string& text) const { return prompt().find(text) != std::string::npos; }
    void clearPrompt() { scene->removeChildByTag(MainLayer::kPromptTag); }

    std::vector<localserver::RecordedRequest> calls(const std::string& func) const { return server.requests(func); }

    engine::Ptr<FightTopLayer> loop() const
    {
        auto tab = std::dynamic_pointer_cast<FightLayer>(main->getLayer(ZUVO_MAINLAYER::FIGHT_LAYER));
        return tab ? tab->fightTopLayer() : nullptr;
    }

    static std::string lang(const char* id) { return ZUVOGetLanguage(id); }

    localserver::GameServer server;
};
