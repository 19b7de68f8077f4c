// The shops' tests' world: the main screen of a level-46 player against a
// scripted local game server, with helpers to open a shop, find its rows,
// the dialogs and the swallow layer, and count what the error trap caught.
#pragma once

#include "../PveFixture.h"
#include "Layer/Shared/AlterView.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/ListView.h"
#include "ui/Text.h"

// Puts a known player into the shared User before each shop test and drives real layers against
// the scripted server. A typical test scripts an answer with reply(), opens a layer with show(),
// taps through row() or tapRow(), then reads the outcome from the player, held(), the prompt or
// the widgets. The answer has to be scripted before the tap that asks for it, and the test settles
// before it reads the outcome.
class ShopTest : public PveTest {
protected:
    void SetUp() override
    {
        PveTest::SetUp();
        auto& user = User::getInstance();
        user.uid = 1;
        user.ulv = 46;
        user.ug = 1000;
        user.ucoin = 50000;
        ZUVO_Item = json::array();
        // Counts each error before passing it to globalErrorTrap, so a test can read trapped while
        // the usual handling still runs.
        engine::setErrorHandler([this](const std::string& m, const std::string& t) { ++trapped, globalErrorTrap(m, t); });
    }
    template <class T>
    engine::Ptr<T> show(int id)
    {
        if (!main)
            open();
        main->setLayer(id);
        settle();
        // Null when the layer at this id is of another type, so callers assert on the result
        // first.
        return std::dynamic_pointer_cast<T>(main->getLayer(id));
    }
    static engine::Ptr<ui::Widget> in(const engine::Ptr<engine::Node>& node, const std::string& name)
    {
        return zuvo_ui::named(node, name);
    }
    static std::string text(const engine::Ptr<engine::Node>& node)
    {
        if (auto label = std::dynamic_pointer_cast<ui::Text>(node))
            return label->getString();
        if (auto button = std::dynamic_pointer_cast<ui::Button>(node))
            return button->getTitleText();
        return "";
    }
    engine::Ptr<AlterView> alert() const
    {
        for (const auto& child : main->children())
            if (auto view = std::dynamic_pointer_cast<AlterView>(child))
                return view;
        return nullptr;
    }
    // The dialog's text, its markup lines joined.
    std::string alertText() const
    {
        std::string dump = alert() ? test_support::dumpTree(*alert()) : "";
        std::erase(dump, '|');
        return dump;
    }
    bool alertSays(const std::string& words) const { return alertText().find(words) != std::string::npos; }
    bool swallowing() const
    {
        for (const auto& child : main->children())
            if (child->getLocalZOrder() == MainLayer::kSwallowZOrder)
                return true;
        return false;
    }
    // The row's widget, scrolled into view.
    engine::Ptr<ui::Widget> row(const engine::Ptr<ui::ListView>& list, size_t i, const std::string& name)
    {
        // The frame has to follow the jump: a tap lands at the widget's place on screen, so the
        // list must have moved first.
        list->jumpToItem(i);
        harness.frames(1);
        return in(list->getItem(i), name);
    }
    void tapRow(const engine::Ptr<ui::ListView>& list, size_t i, const std::string& name = "BuyButton")
    {
        harness.tap(row(list, i, name));
    }
    // Wraps a payload in the outer success status: a payload of [0, "no"] goes out as [1, [0,
    // "no"]], an answered request with an inner refusal. A failing outer status needs
    // server.setRule directly.
    static json ok(json payload) { return json::array({1, std::move(payload)}); }
    void reply(const std::string& func, json payload) { server.setRule(func, Reply_::withJson(ok(std::move(payload)))); }
    static int64_t held(int64_t item) { return static_cast<int64_t>(ZUVOItemCount(item)); }
    int trapped = 0;
};
