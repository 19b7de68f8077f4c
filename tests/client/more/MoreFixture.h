// The more menu's screens on the main screen of a sample player against a
// scripted local game server; popups are opened as the game opens them.
#pragma once

#include "../PveFixture.h"
#include "Configures/DesignTables.h"
#include "Layer/ScreenRegistry.h"
#include "engine/base/EventDispatcher.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/Text.h"

class MoreTest : public PveTest {
protected:
    void SetUp() override
    {
        PveTest::SetUp();
        server.setRule("getUserSig", Reply_::withJson({1, {1, "旧签名"}}));
        server.setRule("setUserSig", Reply_::withJson({1, {1}}));
        server.setRule("setChenghao", Reply_::withJson({1, {1}}));
        server.setRule("getAllChenghao", Reply_::withJson({1, {1, owned({2, 5, 7})}}));
    }
    static json owned(std::initializer_list<int> ids)
    {
        json list = json::array();
        for (int id : ids)
            list.push_back({{"chid", std::to_string(id)}, {"uid", 501}});
        return list;
    }
    template <class T>
    engine::Ptr<T> openMore(int kind)
    {
        return std::dynamic_pointer_cast<T>(ZUVOOpenPopup("showMoreLayerWithTag", {.kind = kind}));
    }
    static std::string textOf(const engine::Ptr<engine::Node>& root, const char* name)
    {
        return ui::requireByName<ui::Text>(root, name)->getString();
    }
    void tapNamed(const engine::Ptr<engine::Node>& root, const char* name)
    {
        harness.tap(ui::requireByName<ui::Widget>(root, name));
    }
    // The params the server received for a function, in order.
    std::vector<std::string> params(const std::string& func) const
    {
        std::vector<std::string> out;
        for (const auto& r : calls(func))
            out.push_back(r.field("param"));
        return out;
    }
};
