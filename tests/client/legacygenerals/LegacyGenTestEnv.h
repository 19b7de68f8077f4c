// The earlier generals screens' tests' world: the legacy screens' server
// fixture with this family registered, the roster of three legacy generals
// with figures, and the readers of the widgets the tests look at.
#pragma once

#include "../legacy/LegacyTestEnv.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Text.h"
#include "ui/Widget.h"

void registerLegacyGeneralsFamily(ScreenRegistry& registry);

// Legacy general n with an attribute block of that power.
inline nlohmann::json rosterGeneral(int n, double power = 100, nlohmann::json extra = {})
{
    nlohmann::json g = legacyGeneral(n, sampleGeneral(100 + n, n, power));
    g["picindex"] = std::to_string(10000 + n);
    g["mainp"] = n;
    g["partnerid"] = std::to_string(100 + n);
    g["name"] = "武将" + std::to_string(n);
    if (extra.is_object())
        g.update(extra);
    return g;
}

// The legacy root that also records the swallow layer.
class LegacyGenRootLayer : public LegacyRootLayer {
public:
    static engine::Ptr<LegacyGenRootLayer> create()
    {
        auto layer = std::make_shared<LegacyGenRootLayer>();
        layer->hasBottomBar = true;
        return layer;
    }
    void createSwallowLayer() override { swallowed = true; }
    void removeSwallowLayer() override { swallowed = false; }
    bool swallowed = false;
};

class LegacyGenTest : public LegacyServerTest {
protected:
    void SetUp() override
    {
        LegacyServerTest::SetUp();
        toolRoot->removeFromParent();
        genRoot = LegacyGenRootLayer::create();
        legacyRoot = genRoot;
        heroRoot = genRoot;
        toolRoot = genRoot;
        scene->addChild(toolRoot, 0, int64_t{RootLayer::kTag});
        registerLegacyGeneralsFamily(ZUVOScreens());
        ZUVO_Generals = nlohmann::json::array({rosterGeneral(1), rosterGeneral(2), rosterGeneral(3)});
        User::getInstance().partnerid = 0;
    }
    static std::string textOf(const engine::Ptr<engine::Node>& node)
    {
        auto t = std::dynamic_pointer_cast<ui::Text>(node);
        return t ? t->getString() : "";
    }
    static engine::Color4B colour(const engine::Ptr<engine::Node>& node)
    {
        auto t = std::dynamic_pointer_cast<ui::Text>(node);
        return t ? t->getTextColor() : engine::Color4B{};
    }
    static std::string L(const char* id) { return ZUVOGetLanguage(id); }
    // Dispatches a custom event with these fields (none for a bare one).
    static void dispatch(const char* name, nlohmann::json fields = nullptr)
    {
        auto& events = engine::Director::instance().eventDispatcher();
        if (fields.is_null())
            events.dispatchCustomEvent(name);
        else
            events.dispatchCustomEvent(name, fields);
    }
    // Every payload of that event from now on (null for a bare one).
    std::vector<nlohmann::json>& record(const char* name)
    {
        auto& list = recorded[name];
        engine::Director::instance().eventDispatcher().addCustomListener(
            name,
            [&list](engine::EventCustom& e) {
                const auto* j = e.data<nlohmann::json>();
                list.push_back(j ? *j : nlohmann::json());
            },
            1);
        return list;
    }
    void TearDown() override
    {
        genRoot.reset();
        LegacyServerTest::TearDown();
    }
    std::map<std::string, std::vector<nlohmann::json>> recorded;
    engine::Ptr<LegacyGenRootLayer> genRoot;
};
