// A login scene with the real LoginLayer against a local game server on
// loopback that answers every function of the chain from a small world;
// tests replace single answers with scripts.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ClientTestEnv.h"
#include "Layer/Shared/AlterView.h"
#include "Layer/LoginLayer/LoginLayer.h"
#include "Layer/LoginLayer/LoginLoadingLayer.h"
#include "Scene/LoginScene.h"
#include "Scene/MainScene.h"
#include "Singleton/AggregatorSDKControl.h"
#include "Singleton/NativeSDKControl.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/UserDefault.h"
#include "engine/resource/FileUtils.h"
#include "platform/Analytics.h"
#include "platform/NativeSdkPlugin.h"
#include "platform/Sdk.h"
#include "platform/Settings.h"
#include "tools/localserver/GameServer.h"
#include "tools/localserver/LoginChainHandlers.h"
#include "tools/localserver/World.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/Label.h"
#include "ui/Find.h"
#include "ui/Widget.h"

namespace login_test {

using nlohmann::json;
using localserver::ScriptedReply;

// The chain of a returning player whose generals 12 and 15 are on stage.
inline json chainWorld()
{
    // The world mixes number and string forms on purpose of coverage: server ids 1 and "2",
    // picindex "0" and 0, place "0" and 1, so the client meets both spellings in one run. The ids
    // in stagepartner ("12,15") have matching entries under generals, while 99 in
    // getCvcPartnerInfo has none. Changing stagepartner changes which detail requests are
    // expected, so returningChain() must change with it.
    return json::parse(R"({
      "servers": [{"id": 1, "name": "一区", "state": 1}, {"id": "2", "name": "二区", "state": 2}],
      "accounts": [
        {"platform": "local", "account": "dev1", "password": "dev1", "uid": 10001, "uidkey": "local-key-10001"},
        {"platform": "local", "account": "dev2", "password": "dev2", "uid": 10002, "uidkey": "local-key-10002", "newRole": true}],
      "player": {"uname": "甲", "ulv": "12", "ujob": "1", "zhanli": "2000", "stagepartner": "12,15", "maintask": "3,1,2"},
      "blackShop": {"doublecoin": "0"},
      "statusBlock": [0, 0, 0, 0, "", 0],
      "generals": [
        {"partnerid": "12", "mainp": "1001", "picindex": "11", "pzhanli": "100", "ppppp": [{"zhanli": "100"}]},
        {"partnerid": "15", "mainp": "1002", "picindex": "12", "pzhanli": "300", "ppppp": [{"zhanli": "300"}]}],
      "equip": {"skill": "1001", "pvpskill": "10", "partnerid": "12"},
      "replies": {
        "getMyClub": [2, [{"cid": "7"}]],
        "getGiftInfoNew": [1, [], [], {"month": 1}],
        "getBag": [1, [{"eid": "1", "picindex": "3"}, {"eid": "2", "picindex": "0"}, {"eid": "3", "picindex": 0}], []],
        "getGuideInfo": [1, {"guidestep": "100", "battle": "1", "boss": "1", "delequipnew": "1"}],
        "getPartnerDraw": [1, {}],
        "getshoucai": [{"robedlog": []}, ""],
        "getlingdi": [1, {}],
        "getjingyinginfo": [1, []],
        "getMainTaskGiftInfo": [1, "4,0,3"],
        "getPveInfo": [1, []],
        "getWorldBossInfo": [0, "未开启"],
        "getWorldBossGiftInfo": [1, [{"getts": "0"}, {"getts": "1"}]],
        "getOpenServerInfo": [1, "", {"arg1": 1, "arg2": "1", "arg3": 0, "arg7": 3}],
        "getGrowTaskList": [1, []],
        "getNewActivityInfo": [1, []],
        "getCvcPartnerInfo": [1, ["12", "15", "99"]],
        "myCvcTeam": [1, [{"place": "0", "pids": "1"}, {"place": "2", "pids": "2,3"}, {"place": 1, "pids": "4"}]],
        "getCfgDialogue": [1, []]
      }
    })");
}

// The chain's functions and params in order, for that world.
inline const std::vector<std::pair<std::string, std::string>>& returningChain()
{
    // The two getPartnerdetailbyid calls follow stagepartner "12,15" in that order, one request
    // for each id. Params are the JSON text as sent, so the list compares directly with
    // chainRequests(), which leaves getServerList out just as this list does.
    static const std::vector<std::pair<std::string, std::string>> chain = {
        {"login", "[0]"}, {"getPartner", "[]"}, {"getEquip", "[]"}, {"getMyClub", "[]"},
        {"getGiftInfoNew", "[]"}, {"getBag", "[]"}, {"getGuideInfo", "[]"}, {"getPartnerDraw", "[]"},
        {"getPartnerdetailbyid", "[12]"}, {"getPartnerdetailbyid", "[15]"}, {"getshoucai", "[]"},
        {"getlingdi", "[]"}, {"getjingyinginfo", "[]"}, {"getMainTaskGiftInfo", "[]"}, {"getPveInfo", "[]"},
        {"getWorldBossInfo", "[]"}, {"getWorldBossGiftInfo", "[]"}, {"getOpenServerInfo", "[]"},
        {"getGrowTaskList", "[]"}, {"getNewActivityInfo", "[]"}, {"getCvcPartnerInfo", "[]"}, {"myCvcTeam", "[]"},
        {"getCfgDialogue", "[]"}};
    return chain;
}

// A test calls openLogin() before the other helpers that use login, because the pointer is null
// until then and enterAndPump(), enterVisible(), waitingShown() and promptText() go straight
// through it.
class LoginFixture : public ClientTestEnv {
protected:
    void SetUp() override
    {
        ClientTestEnv::SetUp();
        searchSourceResources();
        // The process id keeps test processes running side by side out of each other's directory.
        // Tests within one process get the same path, so TearDown() deletes it.
        dir_ = std::filesystem::path(::testing::TempDir()) / ("login-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::UserDefault::instance().setFilePath((dir_ / "prefs.json").string());
        // The path is set first, then any file at it is removed, and only then are the preferences
        // reloaded, so the reload finds nothing saved by an earlier test.
        std::filesystem::remove(dir_ / "prefs.json");
        engine::UserDefault::instance().reload();
        resetSdk();
        platform::clearAnalyticsEvents();
        // This is a copy by value. A test may change the settings document freely, since
        // TearDown() puts this copy back.
        settings_ = platform::Settings::instance().document();
        world = std::make_shared<localserver::World>(chainWorld());
        // Port 0 leaves the choice of a free port to the system, so the addresses are asked of the
        // server only after it has started.
        server.start(0);
        // Both handler sets hold the same world object, so they answer from one common state,
        // which a test can also reach through the world member.
        localserver::installWorldHandlers(server, world, {server.baseUrl(), "127.0.0.1:9"});
        localserver::installLoginChainHandlers(server, world);
        // The URL belongs to the class and not to one layer, so it would outlive the test;
        // TearDown() sets it again for that reason.
        LoginLayer::setServerListURL(server.serverListUrl());
    }

    void TearDown() override
    {
        // The server stops before the client's state is put back and before the directory goes.
        server.stop();
        LoginLayer::setServerListURL("");
        platform::Settings::instance().setDocument(settings_);
        resetSdk();
        ClientTestEnv::TearDown();
        // With an error code passed in, remove_all reports a failure there instead of throwing, so
        // a directory that cannot be deleted does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // It runs at both ends of a test: SetUp() clears what came before, and TearDown() clears what
    // the test itself left in these process-wide objects.
    static void resetSdk()
    {
        AggregatorSDKControl::reset();
        NormalSDKControl::reset();
        platform::sdk::AgentManager::reset();
        platform::sdk::NativeSdkPlugin::reset();
    }

    // A login scene whose server list has arrived.
    engine::Ptr<LoginLayer> openLogin()
    {
        // One frame is drawn after the scene is replaced and before the root layer is asked for.
        // The server list comes by a request, hence the pumping until hasServerList(). Each call
        // makes a new scene and points login at its layer, so a test may call it repeatedly to
        // start over.
        auto& director = engine::Director::instance();
        director.replaceScene(LoginScene::create());
        director.drawFrame();
        login = std::dynamic_pointer_cast<LoginLayer>(ZUVORootLayer());
        EXPECT_TRUE(login);
        EXPECT_TRUE(pumpUntil([&] { return login->hasServerList(); }));
        return login;
    }

    // Enter through the aggregator stand-in, then frames until pred holds.
    bool enterAndPump(const std::function<bool()>& pred, double seconds = 5)
    {
        // The result is that of pumpUntil(), so a test should assert it: false means that pred did
        // not come to hold within the given seconds.
        login->enterGame();
        return pumpUntil(pred, seconds);
    }

    // Enter, then frames until the chain has stopped with the login panel back.
    bool enterUntilStopped(double seconds = 5)
    {
        // Two waits are needed because the enter button can still be on show right after
        // enterGame(); waiting for it alone could end before the chain began. The waiting panel
        // must be seen first, then the button again. The limit applies to each wait, so the
        // default of 5 allows up to 10 seconds in all.
        login->enterGame();
        return pumpUntil([&] { return waitingShown(); }, seconds) && pumpUntil([&] { return enterVisible(); }, seconds);
    }

    bool atMainScene() const
    {
        // The cast gives null both for a scene of another type and for no running scene, so either
        // case reads as not being there yet.
        return std::dynamic_pointer_cast<MainScene>(engine::Director::instance().runningScene()) != nullptr;
    }

    // Chain requests (the server list left out), as (func, param).
    std::vector<std::pair<std::string, std::string>> chainRequests() const
    {
        // The pairs follow the server's record, repeats included, which starts anew after
        // server.clearRequests(). The param stays as text and is not parsed, so a difference in
        // spacing would count as a difference.
        std::vector<std::pair<std::string, std::string>> seen;
        for (const auto& r : server.requests())
            if (r.func != "getServerList")
                seen.emplace_back(r.func, r.field("param"));
        return seen;
    }

    bool enterVisible() const
    {
        // The button and its panel are both asked, so a button marked visible on a hidden panel
        // counts as not visible. A missing button gives false too. The tag is cast to int64_t to
        // search by number.
        auto enter = ui::findByTag(std::static_pointer_cast<engine::Node>(login->loginPanel()), int64_t{LoginLayer::LoginBtnEnterTag});
        return enter && enter->isVisible() && login->loginPanel()->isVisible();
    }

    bool waitingShown() const { return login->waitingPanel()->isVisible(); }

    // The first text of the prompt on the login layer, or "".
    std::string promptText() const
    {
        // The search goes depth first, the node itself before its children and these in their
        // order. Labels with empty text are passed over. It is a std::function because the lambda
        // has to call itself by name.
        std::function<std::string(const engine::Ptr<engine::Node>&)> firstText = [&](const engine::Ptr<engine::Node>& node) {
            if (auto label = std::dynamic_pointer_cast<engine::Label>(node); label && !label->getString().empty())
                return label->getString();
            for (const auto& child : node->children())
                if (auto text = firstText(child); !text.empty())
                    return text;
            return std::string();
        };
        auto box = login->getChildByName("PromptBoxLayer");
        return box ? firstText(box) : "";
    }

    // The alter view on the running scene (the channel's retry dialog), or none.
    engine::Ptr<AlterView> sceneDialog() const
    {
        // Only direct children of the running scene are looked at, and the first match in their
        // order is returned; a dialog placed deeper, such as on the login layer, is not found.
        for (const auto& child : engine::Director::instance().runningScene()->children())
            if (auto dialog = std::dynamic_pointer_cast<AlterView>(child))
                return dialog;
        return nullptr;
    }

    std::filesystem::path dir_;
    json settings_;
    std::shared_ptr<localserver::World> world;
    localserver::GameServer server;
    // It is set by openLogin() and replaced by each further call, so a copy kept from an earlier
    // call refers to the old layer.
    engine::Ptr<LoginLayer> login;
};

} // namespace login_test
