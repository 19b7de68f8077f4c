// A camp panel on the test scene, its calls answered by a local game server
// on loopback: getBarrack granted and getshoucai giving the fixture's camp
// record unless a test scripts otherwise. The player stands at stage 20
// with 300 diamonds, 60 iron and two action-point items; three generals
// (101 to 103) are the roster. The headless clock steps 0.025 s per frame;
// while a request or a picture load is under way the frames also wait for it.
#pragma once

#include <chrono>
#include <thread>

#include "../ClientTestEnv.h"
#include "Layer/PlunderLayer/PlunderMainLayer.h"
#include "Scene/StartUp.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/TextureCache.h"
#include "net/HttpClient.h"
#include "tests/support/Harness.h"
#include "tools/localserver/GameServer.h"
#include "ui/Text.h"
#include "ui/Widget.h"

class CampTestEnv : public ClientTestEnv {
protected:
    static constexpr int64_t kNow = 1700000000;

    void SetUp() override
    {
        ClientTestEnv::SetUp();
        auto& files = engine::FileUtils::instance();
        savedPaths_ = files.searchPaths();
        files.setSearchPaths(ZUVOSearchPaths(files.writablePath(), engine::sourceRoot()));
        server.start();
        ZUVORequest::getInstance().setURL(server.gatewayUrl());
        auto& user = User::getInstance();
        user.ts = kNow;
        user.umid = 20;
        user.ulv = 12;
        user.ug = 300;
        user.ucoin = 1000;
        user.vip = 0;
        user.tuntianData = sampleCamp();
        ZUVO_Generals = nlohmann::json::array(
            {{{"partnerid", "101"}, {"picindex", "10011"}, {"ppppp", {{{"zhanli", 620.7}}}}},
             {{"partnerid", "102"}, {"picindex", "10007"}, {"ppppp", {{{"zhanli", "480"}}}}},
             {{"partnerid", "103"}, {"picindex", "10004"}, {"ppppp", {{{"zhanli", 300}}}}}});
        ZUVO_Item = nlohmann::json::array({{{"uid", "0"}, {"itemid", "80006"}, {"count", "60"}},
                                          {{"uid", "0"}, {"itemid", "11"}, {"count", "2"}},
                                          {{"uid", "0"}, {"itemid", "512"}, {"count", "120"}}});
        server.setRule("getBarrack", localserver::ScriptedReply::withJson(okReply({1, ""})));
        answerCamp(sampleCamp());
    }
    void TearDown() override
    {
        if (panel)
            panel->removeFromParent();
        panel = nullptr;
        server.stop();
        engine::FileUtils::instance().setSearchPaths(savedPaths_);
        ClientTestEnv::TearDown();
    }

    // Barracks 1 and 2 built (2 upgrading for 600 s more), garrisons
    // "101,999" and "102,103", 190 cups, 3 action points, no protection.
    static nlohmann::json sampleCamp()
    {
        return {{"foodcnt", "3600"}, {"actioncnt", "3"}, {"actiontime", std::to_string(kNow - 600)}, {"defendtime", "0"},
                {"isguaji", "1"}, {"cupnums", "190"}, {"cupname", "1"}, {"buyfoodtimes", "0"}, {"robrefleshtime", "0"},
                {"robedlogflag", "0"}, {"buildinglv1", "2"}, {"buildingtime1", "0"}, {"building1parnter", "101,999"},
                {"buildinglv2", "1"}, {"buildingtime2", std::to_string(kNow + 600)}, {"building2parnter", "102,103"},
                {"buildinglv3", "0"}, {"buildingtime3", "0"}, {"building3parnter", ""}, {"buildinglv4", "0"},
                {"buildingtime4", "0"}, {"robids", nlohmann::json::array()}, {"myroblog", nlohmann::json::array()},
                {"robedlog", nlohmann::json::array()}, {"nts", std::to_string(kNow)}};
    }
    // [1, payload, status block, time]: a reply of the queued channels.
    static nlohmann::json okReply(const nlohmann::json& payload)
    {
        return nlohmann::json::array({1, payload, nlohmann::json::array({0, 0, 0, 0, "1,0,0", 0}), kNow});
    }
    void answerCamp(const nlohmann::json& record)
    {
        server.setRule("getshoucai", localserver::ScriptedReply::withJson(okReply({record, ""})));
    }
    void script(const std::string& func, const nlohmann::json& reply)
    {
        server.script(func, localserver::ScriptedReply::withJson(reply));
    }

    // The panel on the root layer, once its first refresh has answered.
    void build()
    {
        panel = PlunderMainLayer::create();
        root->addChild(panel, 1);
        ASSERT_TRUE(until([&] { return server.requestCount("getshoucai") >= 1 && idle(); }));
    }

    void frame()
    {
        if (net::HttpClient::instance().pending() > 0 || engine::TextureCache::instance().pendingAsync() > 0)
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
    // No request under way.
    static bool idle() { return net::HttpClient::instance().pending() == 0; }
    // Frames until every request sent has been answered.
    void settle()
    {
        until([] { return false; }, 0.1);
        ASSERT_TRUE(until([] { return idle(); }));
        advance(0.05);
    }

    std::vector<std::string> funcs() const
    {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            out.push_back(r.field("func"));
        return out;
    }
    std::string lastParam(const std::string& func) const
    {
        auto seen = server.requests(func);
        return seen.empty() ? "" : seen.back().field("param");
    }

    // A finger down and up at the node's centre.
    static void tap(const engine::Ptr<engine::Node>& node)
    {
        auto at = test_support::Harness::worldCentre(*node);
        auto& events = engine::Director::instance().eventDispatcher();
        events.dispatchTouch(engine::TouchPhase::Began, at);
        events.dispatchTouch(engine::TouchPhase::Ended, at);
    }
    static std::string textOf(const engine::Ptr<engine::Node>& node)
    {
        auto text = std::dynamic_pointer_cast<ui::Text>(node);
        return text ? text->getString() : "";
    }
    engine::Ptr<ui::Widget> centre(int tag) const { return panel->centreChild(tag); }
    std::string info(int tag) const { return textOf(centre(PlunderMainLayer::InfoImageTag)->getChildByTag(tag)); }
    std::string lastPrompt() const { return root->prompts.empty() ? "" : root->prompts.back().lines.at(0); }
    static std::string lang(const char* id) { return ZUVOGetLanguage(id); }
    static const nlohmann::json& camp() { return User::getInstance().tuntianData; }

    localserver::GameServer server;
    engine::Ptr<PlunderMainLayer> panel;

private:
    std::vector<std::string> savedPaths_;
};
