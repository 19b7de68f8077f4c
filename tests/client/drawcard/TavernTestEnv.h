// The tavern tests' world: the generals tests' root layer and local game
// server, a player with wine and diamonds, and the tavern built on it.
#pragma once

#include "../generals/GeneralsTestEnv.h"
#include "Layer/DrawCardLayer/DrawCardAction.h"
#include "Layer/DrawCardLayer/DrawCardLayer.h"
#include "Singleton/ZUVOItems.h"
#include "engine/base/Guard.h"
#include "ui/Text.h"

// A draw-state record: wine countdown, wine draws left, divine countdown, divine draws made.
inline nlohmann::json drawRecord(double wine, int64_t left, double divine, int64_t all)
{
    // Works back from the wanted countdown to the timestamp: wine 5 gives ts 1595, and 1000 + 600
    // - 1595 is 5 again. The divine ts is cut to a whole number, so a countdown of 0.5 reads back
    // as 1. The divine times are strings, the wine ones numbers.
    return nlohmann::json::array({{{"freedrawcd", 1000}, {"ts", 1600 - wine}, {"lasttimes", left}},
                                  {{"freedrawcd", "1000"}, {"ts", std::to_string(static_cast<int64_t>(172800 + 1000 - divine))},
                                   {"alltimes", all}}});
}

inline std::string textOf(const engine::Ptr<engine::Node>& node)
{
    // A null node and a node that is no text both give the empty string.
    auto text = std::dynamic_pointer_cast<ui::Text>(node);
    return text ? text->getString() : "";
}

inline nlohmann::json generalEntry(int64_t id, int rare)
{
    return {{"type", "9"}, {"value", nlohmann::json::array({sampleGeneral(id, 4, 100, {{"rare", std::to_string(rare)}})})}};
}

inline nlohmann::json itemEntry(int64_t id, int64_t count)
{
    return {{"type", std::to_string(id)}, {"value", std::to_string(count)}};
}

class TavernTestEnv : public GeneralsServerTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first; the purse and the error handler are then laid over it.
        GeneralsServerTest::SetUp();
        User::getInstance().ug = 5000;
        setWine(5);
        engine::setErrorHandler([this](const std::string& m, const std::string& t) {
            // Errors are counted for the tests and still passed on to the usual trap.
            ++trapped;
            globalErrorTrap(m, t);
        });
    }
    void TearDown() override
    {
        // A test that never opened the tavern leaves the pointer null. Otherwise its clocks stop
        // before the base world is torn down.
        if (tavern)
            tavern->stopClocks();
        tavern.reset();
        GeneralsServerTest::TearDown();
    }
    static void setWine(int64_t n)
    {
        // Replaces the whole item list, so any other item a test added is gone.
        ZUVO_Item = nlohmann::json::array({{{"uid", "0"}, {"itemid", "605"}, {"count", std::to_string(n)}}});
    }
    static int64_t wine() { return static_cast<int64_t>(ZUVOItemCount(605)); }
    // The tavern built and its first draw-state reply taken in.
    void openTavern(const nlohmann::json& record)
    {
        // The rule must stand before setLayer, after which the request is awaited. A failed wait
        // ends this helper, not the calling test.
        server.setRule("getPartnerDraw", localserver::ScriptedReply::withJson(ok(nlohmann::json::array({1, record}))));
        User::getInstance().getPartnerDrawData = record;
        tavern = DrawCardLayer::create();
        toolRoot->addChild(tavern);
        tavern->setLayer();
        ASSERT_TRUE(waitSent("getPartnerDraw", 1));
    }
    std::vector<engine::Ptr<DrawCardAction>> reveals() const
    {
        std::vector<engine::Ptr<DrawCardAction>> out;
        // Looks at direct children only, in their order under the root.
        for (const auto& c : toolRoot->children())
            if (auto r = std::dynamic_pointer_cast<DrawCardAction>(c))
                out.push_back(r);
        return out;
    }
    static void step(double seconds) { engine::Director::instance().advance(seconds); }
    std::string lastPrompt() const { return toolRoot->prompts.empty() ? "" : toolRoot->prompts.back().lines.at(0); }
    static nlohmann::json result(int64_t coins, nlohmann::json entries)
    {
        return nlohmann::json::array({1, coins, std::move(entries)});
    }
    void scriptDraw(const nlohmann::json& payload)
    {
        // Answers drawPartnerNew only; the older panels send drawPartner and need their own rule.
        server.setRule("drawPartnerNew", localserver::ScriptedReply::withJson(ok(payload)));
    }

    engine::Ptr<DrawCardLayer> tavern;
    int trapped = 0;
};
