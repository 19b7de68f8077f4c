// The generals tests' world: the toolkit root layer (recording prompts,
// dialogs, jumps and the top bar), the resources of the source tree, and a
// sample roster: records built the way the server sends them.
#pragma once

#include <string>

#include "../toolkit/ToolkitTestEnv.h"
#include "Scene/StartUp.h"
#include "Singleton/ZUVOGenerals.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "tools/localserver/GameServer.h"

// A full record of design id `design` (picindex 10000 + design).
inline nlohmann::json sampleGeneral(int64_t partnerid, int64_t design, double power = 100, nlohmann::json extra = {})
{
    nlohmann::json block = {{"zhanli", power}, {"liliang", 40.5}, {"minjie", 24}, {"zhili", 24}, {"naili", 30},
                            {"zxsh", 80.7}, {"zdsh", 120.2}, {"hp", 900.9}, {"mp", 300}, {"hujia", 10},
                            {"wukang", 5}, {"mokang", 5}, {"baoji", 3}, {"mingzhong", 4}, {"shanbi", 2}, {"renxing", 1}};
    nlohmann::json record = {{"partnerid", std::to_string(partnerid)}, {"picindex", 10000 + design},
                             {"name", "武将"}, {"mainp", 1}, {"rare", 4}, {"quality", 0}, {"starlv", 1},
                             {"starexp", 0}, {"plv", 10}, {"pexp", 9700}, {"islock", 0},
                             {"upep", "1|4,2|1,3|1,4|3"}, {"oldep", ""}, {"skill", "2001"},
                             {"ppppp", nlohmann::json::array({block, nlohmann::json::object()})}};
    if (extra.is_object())
        record.update(extra);
    return record;
}

class GeneralsTestEnv : public ToolkitTestEnv {
protected:
    void SetUp() override
    {
        ToolkitTestEnv::SetUp();
        auto& files = engine::FileUtils::instance();
        savedPaths_ = files.searchPaths();
        for (const auto& path : ZUVOSearchPaths(files.writablePath(), engine::sourceRoot()))
            files.addSearchPath(path);
    }
    void TearDown() override
    {
        ToolkitTestEnv::TearDown();
        engine::FileUtils::instance().setSearchPaths(savedPaths_);
    }

    // The stage as the login chain leaves it: the text and the records.
    void putOnStage(std::initializer_list<nlohmann::json> records)
    {
        std::string text;
        ZUVO_CardArray = nlohmann::json::array();
        for (const auto& r : records) {
            text += (text.empty() ? "" : ",") + r["partnerid"].get<std::string>();
            ZUVO_CardArray.push_back(r);
        }
        User::getInstance().stagepartner = text;
    }
    // A touch down and up at the node's centre.
    static void tap(const engine::Ptr<engine::Node>& node)
    {
        if (!node)
            return;
        const auto size = node->getContentSize();
        const auto at = node->convertToWorldSpace({size.width / 2, size.height / 2});
        auto& events = engine::Director::instance().eventDispatcher();
        events.dispatchTouch(engine::TouchPhase::Began, at);
        events.dispatchTouch(engine::TouchPhase::Ended, at);
    }
    void garrison(const std::string& pieces)
    {
        User::getInstance().tuntianData = {{"building1parnter", pieces}, {"building2parnter", ""},
                                           {"building3parnter", ""}, {"building4parnter", ""}};
    }

private:
    std::vector<std::string> savedPaths_;
};

// With a local game server answering the screens' calls.
class GeneralsServerTest : public GeneralsTestEnv {
protected:
    void SetUp() override
    {
        GeneralsTestEnv::SetUp();
        server.start();
        ZUVORequest::getInstance().setURL(server.gatewayUrl());
    }
    void TearDown() override
    {
        GeneralsTestEnv::TearDown();
        server.stop();
    }
    static nlohmann::json ok(nlohmann::json payload) { return nlohmann::json::array({1, std::move(payload)}); }
    // The params of every request of that function so far.
    std::vector<std::string> sent(const std::string& func)
    {
        std::vector<std::string> out;
        for (const auto& r : server.requests(func))
            out.push_back(r.field("param"));
        return out;
    }
    bool waitSent(const std::string& func, size_t n)
    {
        return pumpUntil([&] { return sent(func).size() >= n && !toolRoot->loading; }) && (pumpFor(0.05), true);
    }

    localserver::GameServer server;
};
