// The main screen of a level-30 player against a scripted local game
// server, for the activity hub, its pages, the buff popup and the
// carnival; the clock steps in frames of the headless director.
#pragma once

#include "../shell/ShellFixture.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Guard.h"
#include "net/NetLoop.h"
#include "tests/support/Harness.h"
#include "tools/localserver/GameServer.h"

class ActivityTest : public ShellTest {
protected:
    using json = nlohmann::json;
    using Scripted = localserver::ScriptedReply;

    void SetUp() override
    {
        ShellTest::SetUp();
        net::attachToMainLoop();
        server.start();
        ZUVORequest::getInstance().setURL(server.gatewayUrl());
        server.setRule("getUinfo", Scripted::withJson({1, {1, "", json::object(), {json::object()}}, json::array(), 0}));
        server.setRule("getNews", Scripted::withJson({1, {0}}));
        server.setRule("getHomePageInfo", Scripted::withJson(emptyHomePageReply()));
        User& user = User::getInstance();
        user.ulv = 30;
        user.ts = kNow;
        engine::setErrorHandler([this](const std::string& m, const std::string& t) {
            ++trapped;
            globalErrorTrap(m, t);
        });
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
        settle();
        User::getInstance().ts = kNow;
    }
    bool settle() { return pumpUntil([&] { return !scene->getChildByTag(MainLayer::kLoadingTag); }); }
    // Frames until the server has seen `func` once more than `before` times
    // and every answer is in.
    bool answered(const std::string& func, size_t before)
    {
        const bool seen = pumpUntil([&] { return calls(func).size() > before; });
        const bool done = settle();
        harness.frames(2);
        return seen && done;
    }

    std::string prompt() const
    {
        auto box = scene->getChildByTag(MainLayer::kPromptTag);
        return box ? test_support::dumpTree(*box) : "";
    }
    void clearPrompt() { scene->removeChildByTag(MainLayer::kPromptTag); }

    std::vector<localserver::RecordedRequest> calls(const std::string& func) const
    {
        std::vector<localserver::RecordedRequest> seen;
        for (auto& r : server.requests())
            if (r.func == func)
                seen.push_back(r);
        return seen;
    }

    static std::string lang(const char* id) { return ZUVOGetLanguage(id); }
    static bool shown(const engine::Ptr<engine::Node>& node) { return node && node->isVisible(); }

    // The damaged forms of a granted reply: failed status, refused payload,
    // no payload, payload element `element` missing and of the wrong kind.
    static std::vector<std::pair<std::string, json>> damaged(const json& good, size_t element)
    {
        json missing = good, wrong = good;
        missing[1].erase(element - 1);
        wrong[1][element - 1] = "nonsense";
        return {{"failed status", {0, "服务器繁忙"}},
                {"refused payload", {1, {0, "不可以"}}},
                {"no payload", {1}},
                {"missing element", missing},
                {"wrong type", wrong}};
    }

    static constexpr int64_t kNow = 1800000000;
    localserver::GameServer server;
    int trapped = 0;
};
