// Damaged replies to the tower, world-boss and trial calls: a failed
// status, a refused payload, a missing element, one of the wrong kind and
// numbers beyond the range. Each gives a prompt, lifts the overlay and
// leaves the state as it was.
#pragma once

#include "PveFixture.h"

#include "Layer/Shared/AlterView.h"
#include "Layer/FightLayer/GeneralShiLianControl.h"
#include "Layer/TowerLayer/TowerLayer.h"
#include "Layer/WorldBossLayer/WorldBossCountLayer.h"
#include "Layer/WorldBossLayer/WorldBossExLayer.h"
#include "Layer/WorldBossLayer/WorldBossGiftLayer.h"
#include "Layer/WorldBossLayer/WorldBossResetLayer.h"
#include "Scene/StartUp.h"
#include "Singleton/ZUVOItems.h"
#include "engine/base/Guard.h"
#include "ui/Find.h"
#include "ui/ListView.h"
#include "ui/ScrollView.h"

using nlohmann::json;
using localserver::ScriptedReply;

const json kTower = {{"tids", "1010,2000,3000"}, {"maxtid1", 1030}, {"maxtid2", 2000}, {"maxtid3", 3000}, {"pvttime1", 1},
                     {"pvttime2", 0}, {"pvttime3", 0}, {"rewardids", "1005"}};

inline int64_t at(int h, int m) { return 1735689600 - 28800 + h * 3600 + m * 60; }

// The damaged forms of a reply whose payload is granted as good: element
// `element` of the payload (counted from 1) missing or of the wrong kind.
inline std::vector<std::pair<std::string, json>> damaged(const json& good, size_t element = 0)
{
    json missing = good, wrong = good;
    const size_t at = element ? element - 1 : good[1].size() - 1;
    missing[1].erase(at);
    wrong[1][at] = "nonsense";
    std::vector<std::pair<std::string, json>> forms = {{"failed status", {0, "服务器繁忙"}},
                                                       {"refused payload", {1, {0, "不可以"}}},
                                                       {"refused with a text longer than any prompt", {1, {0, kLongServerText}}},
                                                       {"no payload", {1}},
                                                       {"missing element", missing},
                                                       {"wrong type", wrong}};
    for (const json& beyond : kBeyondRange) {
        json range = good;
        range[1][at] = beyond;
        forms.push_back({"beyond the range " + beyond.dump(), range});
    }
    return forms;
}

class PveDamageTest : public PveTest {
protected:
    void SetUp() override
    {
        PveTest::SetUp();
        engine::setErrorHandler([this](const std::string& m, const std::string& t) {
            ++trapped;
            globalErrorTrap(m, t);
        });
    }
    // After the call: no overlay and a prompt; then the prompt goes.
    void answered(const std::string& what)
    {
        ASSERT_TRUE(settle()) << what;
        ASSERT_TRUE(pumpUntil([&] { return !prompt().empty(); })) << what;
        EXPECT_FALSE(scene->getChildByTag(MainLayer::kLoadingTag)) << what;
        clearPrompt();
    }
    engine::Ptr<TowerLayer> openTower()
    {
        server.setRule("getMyPvtInfo", ScriptedReply::withJson({1, {1, kTower, json::array()}}));
        open();
        main->setLayer(ZUVO_MAINLAYER::TOWER_LAYER);
        settle();
        return std::dynamic_pointer_cast<TowerLayer>(main->getLayer(ZUVO_MAINLAYER::TOWER_LAYER));
    }
    int trapped = 0;
};
