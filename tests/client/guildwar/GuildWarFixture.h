// The guild screens' scripted main screen for the guild war: a member with
// a dozen generals, the war clock read at UTC, and the team store emptied
// around every test.
#pragma once

#include "../guild/GuildFixture.h"
#include "Layer/GuildWarLayer/GuildWarClock.h"
#include "Singleton/GuildPersonInfor.h"
#include "Singleton/ZUVOGenerals.h"

class GuildWarTest : public GuildTest {
protected:
    // 2026-12-28 00:00:00 UTC.
    static constexpr int64_t kDay = 1798416000;
    static int64_t clock(int h, int m, int s) { return kDay + h * 3600 + m * 60 + s; }

    static json general(int64_t id, int64_t power, int rare = 2, int quality = 1)
    {
        return {{"partnerid", std::to_string(id)}, {"picindex", std::to_string(1000 + id % 20 + 1)},
                {"name", "武将" + std::to_string(id)}, {"rare", rare}, {"quality", quality}, {"starlv", "3"},
                {"pzhanli", std::to_string(power)}};
    }
    // Generals 101.. with powers 1000, 1100, ...
    static void ownGenerals(int n)
    {
        ZUVO_Generals = json::array();
        for (int i = 0; i < n; ++i)
            ZUVO_Generals.push_back(general(101 + i, 1000 + 100 * i));
        ZUVOClassifyGenerals();
    }
    static json team(int64_t tid, const char* place, const char* pids)
    {
        return {{"tid", std::to_string(tid)}, {"place", place}, {"pids", pids}};
    }
    static json ids(std::initializer_list<int64_t> list)
    {
        json out = json::array();
        for (auto id : list)
            out.push_back(std::to_string(id));
        return out;
    }
    static std::vector<int64_t> tids(const json& teams)
    {
        std::vector<int64_t> out;
        for (const auto& t : teams)
            out.push_back(GuildPersonInfor::tidOf(t));
        return out;
    }
    static std::vector<int64_t> pids(const json& generals)
    {
        std::vector<int64_t> out;
        for (const auto& g : generals)
            out.push_back(ZUVORecordWhole<int64_t>(g, "partnerid", Whole::Truncate));
        return out;
    }

    void SetUp() override
    {
        GuildTest::SetUp();
        guildwar::setZoneOffset(0);
        GuildPersonInfor::getInstance().reset();
        ownGenerals(12);
    }
    void TearDown() override
    {
        GuildPersonInfor::getInstance().reset();
        guildwar::setZoneOffset(std::nullopt);
        ZUVO_Generals = json::array();
        ZUVOClassifyGenerals();
        GuildTest::TearDown();
    }
    // A popup shown on the main screen (opened first when it is not).
    template <class T>
    engine::Ptr<T> show(engine::Ptr<T> popup)
    {
        if (!main)
            open();
        main->addChild(popup, 10);
        settle();
        return popup;
    }
    // The first child of that class.
    template <class T>
    static engine::Ptr<T> childOf(const engine::Ptr<engine::Node>& node)
    {
        for (const auto& c : node->children())
            if (auto p = std::dynamic_pointer_cast<T>(c))
                return p;
        return nullptr;
    }
};
