// The activity fixture's main screen for the first-recharge and diamond
// offers: hub pages opened at their tab, popups on the root layer, and the
// server's call for one tap answered.
#pragma once

#include "../activity/ActivityFixture.h"
#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"
#include "ui/Find.h"
#include "ui/Text.h"

class FirstPayTest : public ActivityTest {
protected:
    using Scripted = localserver::ScriptedReply;

    // The hub opened at the tab of `said`, listing these definitions.
    template <class Page>
    engine::Ptr<Page> openTab(int said, const json& definitions, const json& progress = json::array())
    {
        server.setRule("getNewActivityInfo", Scripted::withJson({1, {1, definitions, progress}}));
        if (!main)
            open();
        const size_t before = calls("getNewActivityInfo").size();
        ZUVOService<ActivityService>().showActivityLayer(said);
        EXPECT_TRUE(answered("getNewActivityInfo", before));
        auto hub = std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
        return hub ? std::dynamic_pointer_cast<Page>(hub->page()) : nullptr;
    }
    // Runs the action and waits for `func` to be answered once more.
    bool send(const std::string& func, const std::function<void()>& action)
    {
        const size_t before = calls(func).size();
        action();
        return answered(func, before);
    }
    static std::string textOf(const engine::Ptr<engine::Node>& root, int64_t tag)
    {
        auto label = ui::findByTag<ui::Text>(root, tag);
        return label ? label->getString() : "<none>";
    }
    // A granted reply around a payload.
    static json granted(json payload) { return json::array({1, std::move(payload)}); }
};
