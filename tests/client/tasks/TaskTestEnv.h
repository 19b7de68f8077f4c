// The task screen's tests: the screen on the home page's recording root
// (jumps, shown layers, prompts, a counting top bar), a scripted local game
// server answering the build chain, and replies built from a few rows.
#pragma once

#include "../home/HomeTestEnv.h"
#include "Layer/IndexLayer/EverydayTastTestUI.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ScrollView.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

class TaskTestEnv : public HomeTestEnv {
protected:
    using json = nlohmann::json;
    using ScriptedReply = localserver::ScriptedReply;

    void SetUp() override
    {
        HomeTestEnv::SetUp();
        now = static_cast<int64_t>(std::time(nullptr));
        ZUVO_HUOYUEDU = 0;
        server.setRule("getTaskList", ok(daily(json::array(), json::object())));
        server.setRule("getGrowTaskList", ok({1, json::array()}));
        server.setRule("getMainTaskGiftInfo", ok({1, "5,0,4"}));
    }
    void TearDown() override
    {
        screen.reset();
        ZUVO_HUOYUEDU = 0;
        HomeTestEnv::TearDown();
    }
    static ScriptedReply ok(json payload) { return ScriptedReply::withJson({1, std::move(payload), {0, 0, 0, 0, "", 0}, 0}); }
    // A task row as getTaskList lists it, from cfg_task's numbers.
    static json task(int id, int liveness, int times)
    {
        return {{"taskId", id}, {"taskTitle", "任务" + std::to_string(id)}, {"taskDetail", "完成N次"},
                {"liveness", liveness}, {"times", times}};
    }
    // The thirteen tasks of cfg_task.
    static json allTasks()
    {
        json rows = json::array();
        const int table[][3] = {{8, 5, 3},  {27, 10, 5}, {19, 10, 3}, {11, 10, 3}, {9, 10, 5}, {20, 10, 5}, {22, 10, 3},
                                {23, 15, 1}, {14, 10, 3}, {24, 10, 1}, {3, 5, 1},  {2, 5, 1},  {25, 5, 1}};
        for (const auto& t : table)
            rows.push_back(task(t[0], t[1], t[2]));
        return rows;
    }
    json done(int tid, int process, int64_t at) const { return {{"tid", tid}, {"process", process}, {"ts", at}}; }
    json daily(json progress, json liveness, json tasks = allTasks()) const
    {
        return {1, std::move(tasks), std::move(liveness), std::move(progress), now};
    }
    // The screen built and its build chain answered.
    void showTasks()
    {
        screen = EverydayTastTestUI::create();
        homeRoot->addChild(screen, 0, int64_t{ZUVO_MAINLAYER::Every_Tast});
        screen->setLayer();
        ASSERT_TRUE(waitFor([&] { return !screen->buildChainRunning() || !homeRoot->prompts.empty(); }));
        ASSERT_TRUE(waitFor([&] { return !homeRoot->loading; }));
        frames(2);
    }
    std::string rowText(size_t i, const char* name) const
    {
        return ui::requireByName<ui::Text>(screen->dailyRows.at(i), name)->getString();
    }
    std::vector<std::string> promptTexts() const
    {
        std::vector<std::string> out;
        for (const auto& p : homeRoot->prompts)
            for (const auto& l : p.lines)
                out.push_back(l);
        return out;
    }

    engine::Ptr<EverydayTastTestUI> screen;
    int64_t now = 0;
};
