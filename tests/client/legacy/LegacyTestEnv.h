// The legacy screens' tests' world: the hero family's server fixture with
// the legacy openers registered, a root layer that also records the
// stacked stat toasts, a role-attribute reply builder and the three
// legacy generals.
#pragma once

#include "../equipment/HeroTestEnv.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "engine/base/Guard.h"

void registerLegacyFamily(ScreenRegistry& registry);

class LegacyRootLayer : public HeroRootLayer {
public:
    static engine::Ptr<LegacyRootLayer> create()
    {
        auto layer = std::make_shared<LegacyRootLayer>();
        layer->hasBottomBar = true;
        return layer;
    }
    void addOthePromptBox(const std::vector<std::string>& lines, float) override { toasts.push_back(lines); }
    std::vector<std::vector<std::string>> toasts;
};

// A role-attribute reply (getUinfo, setEquip) with these attributes.
inline nlohmann::json roleReply(nlohmann::json attributes, nlohmann::json breakdown = nlohmann::json::object())
{
    return nlohmann::json::array(
        {1, nlohmann::json::array({1, nlohmann::json::object(), {{"ulv", 40}, {"uname", "主公"}},
                                   nlohmann::json::array({std::move(attributes), std::move(breakdown)})})});
}

// A legacy general: number n (1 to 3) is of job n and picture 10000 + n.
inline nlohmann::json legacyGeneral(int n, nlohmann::json extra = {})
{
    nlohmann::json g = {{"partnerid", std::to_string(100 + n)}, {"picindex", std::to_string(10000 + n)},
                        {"name", "武将" + std::to_string(n)}, {"mainp", n}, {"starlv", 3}, {"guanghuanid", 0},
                        {"partnerbase", "9|1,9|2,1|30,2|20,3|10,4|25"}, {"oldep", ""}};
    if (extra.is_object())
        g.update(extra);
    return g;
}

class LegacyServerTest : public HeroServerTest {
protected:
    void SetUp() override
    {
        HeroServerTest::SetUp();
        toolRoot->removeFromParent();
        legacyRoot = LegacyRootLayer::create();
        heroRoot = legacyRoot;
        toolRoot = legacyRoot;
        scene->addChild(toolRoot, 0, int64_t{RootLayer::kTag});
        registerLegacyFamily(ZUVOScreens());
        // The shell's equipment openers by kind, as this root records them; the kinds other
        // families register on their own are recorded too.
        for (int kind : {int{PopupEntry::kAnyKind}, 13, 14})
            ZUVOScreens().popup("showLayerWithTag", kind,
                                [weak = engine::WeakPtr<LegacyRootLayer>(legacyRoot)](RootLayer&, const PopupArgs& args) {
                                    if (auto r = weak.lock())
                                        r->details.push_back({args.kind, args.cell});
                                    return engine::Ptr<engine::Node>();
                                });
        engine::setErrorHandler([this](const std::string& m, const std::string&) { errors.push_back(m); });
        ZUVO_Generals = nlohmann::json::array({legacyGeneral(1), legacyGeneral(2), legacyGeneral(3)});
    }
    void TearDown() override
    {
        legacyRoot.reset();
        HeroServerTest::TearDown();
    }
    static bool granted(const nlohmann::json& reply)
    {
        return reply.size() > 1 && reply[1].is_array() && !reply[1].empty() && reply[1][0] == 1;
    }
    // The prompts' first lines in order.
    std::vector<std::string> promptTexts() const
    {
        std::vector<std::string> out;
        for (const auto& p : toolRoot->prompts)
            out.push_back(p.lines.empty() ? "" : p.lines[0]);
        return out;
    }
    // The damaged replies every handler is fed: failed status, refusal,
    // missing payload elements, payload elements of the wrong kind.
    static std::vector<nlohmann::json> damagedReplies()
    {
        using nlohmann::json;
        return {json::array({0, "服务器忙"}), json::array({1, json::array({0, "不行"})}), json::array({1}),
                json::array({1, json::array({1})}), json::array({1, json::array({1, json::object()})}),
                json::array({1, "x"})};
    }

    engine::Ptr<LegacyRootLayer> legacyRoot;
    // What reached the error trap: a granted reply the handler cannot read.
    std::vector<std::string> errors;
};
