// The forge tests' world: the growth fixture with the forge's own openers,
// the error trap counted, and the bag and offer helpers.
#pragma once

#include "../growth/GrowthTestEnv.h"
#include "Layer/SmeltLayer/SmeltLayer.h"
#include "engine/base/Guard.h"

void registerSmeltFamily(ScreenRegistry& registry);
void registerSkillFamily(ScreenRegistry& registry);

// The damaged forms of a granted reply: a failed status, a refused payload,
// no payload, the payload's last element missing, of the wrong kind or a
// number beyond the range.
inline std::vector<std::pair<std::string, nlohmann::json>> damaged(const nlohmann::json& good)
{
    nlohmann::json missing = good, wrong = good;
    missing[1].erase(missing[1].size() - 1);
    wrong[1][wrong[1].size() - 1] = "nonsense";
    std::vector<std::pair<std::string, nlohmann::json>> forms = {
        {"failed status", {0, "服务器繁忙"}}, {"refused payload", {1, {0, "不可以"}}}, {"no payload", {1}},
        {"missing element", missing},      {"wrong type", wrong},
        {"refused payload longer than any prompt", {1, {0, kLongServerText}}}};
    for (const nlohmann::json& beyond : kBeyondRange) {
        nlohmann::json range = good;
        range[1][range[1].size() - 1] = beyond;
        forms.push_back({"beyond the range " + beyond.dump(), range});
    }
    return forms;
}

class ForgeTest : public GrowthServerTest {
protected:
    void SetUp() override
    {
        GrowthServerTest::SetUp();
        registerSkillFamily(ZUVOScreens());
        engine::setErrorHandler([this](const std::string&, const std::string&) { ++trapped; });
        registerSmeltFamily(ZUVOScreens());
        User::getInstance().forgepoint = 100;
    }
    void TearDown() override
    {
        engine::setErrorHandler(nullptr);
        GrowthServerTest::TearDown();
    }
    static void owns(std::initializer_list<std::pair<int64_t, int64_t>> items)
    {
        ZUVO_Item = nlohmann::json::array();
        for (auto [id, n] : items)
            ZUVO_Item.push_back({{"itemid", std::to_string(id)}, {"count", std::to_string(n)}});
    }
    engine::Ptr<SmeltLayer> openForge()
    {
        server.setRule("getForgeInfonew", localserver::ScriptedReply::withJson(nlohmann::json::array({1, nlohmann::json::array({1, kOffer})})));
        auto forge = SmeltLayer::create();
        toolRoot->addChild(forge);
        forge->setLayer();
        forge->onShow();
        pumpFor(0.05);
        return forge;
    }
    bool settled()
    {
        return pumpUntil([&] { return !toolRoot->loading; });
    }
    static inline const nlohmann::json kOffer = {{"resettime", 1}, {"forgeneed", 50}, {"forgepoint", "100"}, {"type", "item"},
                                       {"item", "18006"}};
    int trapped = 0;
};


