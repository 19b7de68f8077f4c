// The arena tests' world: the main screen of a level-40 player against a
// scripted local game server, an arena list with the player's own row
// sixth, and helpers to find the arena's rows and popups.
#pragma once

#include <algorithm>
#include <cmath>
#include <fstream>

#include "../PveFixture.h"
#include "Layer/Shared/AlterView.h"
#include "Layer/MatchLayer/MatchLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "engine/base/Guard.h"
#include "ui/ListView.h"
#include "ui/Text.h"

inline nlohmann::json arenaRow(int64_t uid, int64_t index, nlohmann::json partner = nlohmann::json::array())
{
    return {{"uid", uid}, {"index", std::to_string(index)}, {"ujob", 2}, {"ulv", "33"}, {"uname", "对手"},
            {"zhanli", 1234}, {"partner", std::move(partner)}};
}

// Ten rows, the player's own (uid 1) sixth.
inline nlohmann::json arenaList()
{
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 1; i <= 10; ++i)
        rows.push_back(arenaRow(i == 6 ? 1 : 20000 + i, i,
                                i == 2 ? nlohmann::json::array({{{"quality", 0}, {"rare", 4}, {"picindex", 10001}},
                                                                {{"quality", "3"}, {"rare", "2"}, {"picindex", "10004"}}})
                                       : nlohmann::json::array()));
    return rows;
}

// A fight of res/server/fights.json.
inline nlohmann::json recordedFight(const std::string& func, size_t n)
{
    std::ifstream in(std::string(engine::sourceRoot()) + "/res/server/fights.json");
    return nlohmann::json::parse(in).at(func).at(n);
}

// Where a node draws, in world space.
inline engine::Rect drawn(const engine::Node& node)
{
    const engine::Size size = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace({0, 0}), b = node.convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The picture a button shows.
inline engine::Rect picture(const engine::Ptr<engine::Node>& button)
{
    for (const auto& c : button->children())
        if (c->isVisible() && !std::dynamic_pointer_cast<engine::Label>(c))
            return drawn(*c);
    return drawn(*button);
}

class ArenaTest : public PveTest {
protected:
    void SetUp() override
    {
        PveTest::SetUp();
        User::getInstance().uid = 1;
        // Failed callbacks are counted as well as reported.
        engine::setErrorHandler([this](const std::string& m, const std::string& t) { ++trapped, globalErrorTrap(m, t); });
    }
    engine::Ptr<MatchLayer> arena() const
    {
        return std::dynamic_pointer_cast<MatchLayer>(main->getLayer(ZUVO_MAINLAYER::MATCH_LAYER));
    }
    engine::Ptr<MatchLayer> openArena(const nlohmann::json& rows = arenaList())
    {
        server.setRule("getPvpNew", Reply_::withJson({1, {1, "", rows}}));
        if (!main)
            open();
        main->setLayer(ZUVO_MAINLAYER::MATCH_LAYER);
        EXPECT_TRUE(settle());
        return arena();
    }
    engine::Ptr<ui::Widget> row(size_t i) const { return arena()->list()->getItem(i); }
    static engine::Ptr<ui::Widget> in(const engine::Ptr<engine::Node>& node, const char* name)
    {
        return zuvo_ui::named(node, name);
    }
    static std::string text(const engine::Ptr<engine::Node>& node)
    {
        auto label = std::dynamic_pointer_cast<ui::Text>(node);
        return label ? label->getString() : "";
    }
    engine::Ptr<AlterView> alert() const
    {
        for (const auto& child : main->children())
            if (auto view = std::dynamic_pointer_cast<AlterView>(child))
                return view;
        return nullptr;
    }
    // Records the showInformationLayer calls: (uid, kind).
    std::vector<std::pair<int64_t, int>>& recordDetails()
    {
        ZUVOScreens().popup("showInformationLayer", PopupEntry::kAnyKind,
                            [this](RootLayer&, const PopupArgs& args) -> engine::Ptr<engine::Node> {
                                details.emplace_back(args.id.get<int64_t>(), args.kind);
                                return nullptr;
                            });
        return details;
    }
    // The clock in frames, so that sequences step as they do on screen.
    void wait(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            harness.advance(1.0 / 60);
    }
    std::vector<std::pair<int64_t, int>> details;
    int trapped = 0;
};
