// The scripted main screen of the PvE tests for the guild screens: the
// player leads a level-3 guild unless a test says otherwise.
#pragma once

#include "../PveFixture.h"
#include "Layer/Shared/AlterView.h"
#include "Layer/Sociaty/SociatyLayer.h"
#include "Singleton/Reply.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "ui/Find.h"

// Prepares a player who is already in a guild and gives the guild tests their data builders,
// request waits and popup lookups. The same member and guild records go into the scripted reply
// and the club globals, so a screen sees the same guild before and after its load. Tests override
// single fields, open the main screen, call showGuild(), act, and then wait with sent() before
// reading results.
class GuildTest : public PveTest {
protected:
    static constexpr int64_t kMe = 10007;

    // Numbers are strings here. Entries in more replace or extend the defaults key by key, so
    // person({{"cits", "4999"}}) changes that field alone.
    static json person(json more = json::object())
    {
        json p = {{"cid", "301"}, {"state", "1000"}, {"score", "500"}, {"totalscore", "900"}, {"clbmoney", "0"},
                  {"cits", "0"}, {"nowts", "1000"}, {"guildt1", "0"}, {"guildt2", "0"}, {"guildt3", "0"},
                  {"cskill1", "0"}, {"cskill2", "0"}, {"cskill3", "0"}, {"cskill4", "0"}, {"cskill5", "0"},
                  {"cskill6", "0"}, {"cskill7", "0"}, {"cskill8", "0"}};
        for (auto& [k, v] : more.items())
            p[k] = v;
        return p;
    }
    static json club(json more = json::object())
    {
        // The experience is just short of a level: a gain of 20 makes 25010, which the sign-in
        // test expects as level 4 with 10 left.
        json c = {{"cid", "301"}, {"cname", "赤壁盟"}, {"clv", "3"}, {"exp", "24990"}, {"count", "5"}, {"note", ""},
                  {"zhanli", "3000"}, {"cmoney", "2600"}, {"schoollv", "2"}, {"shoplv", "0"}, {"bossleft", "0"}};
        for (auto& [k, v] : more.items())
            c[k] = v;
        return c;
    }
    static json guilds(int n)
    {
        json list = json::array();
        // Ids start at 401, so the second row is guild 402; n = 0 gives an empty array.
        for (int i = 1; i <= n; ++i)
            list.push_back({{"cid", std::to_string(400 + i)}, {"cname", "公会" + std::to_string(i)}, {"clv", "2"},
                            {"count", "3"}, {"maxcount", "22"}});
        return list;
    }

    void SetUp() override
    {
        PveTest::SetUp();
        server.setRule("getMyClub", Reply_::withJson({1, {1, person(), club()}}));
        User& user = User::getInstance();
        user.uid = kMe;
        user.ug = 1000;
        user.ucoin = 100000;
        // Sign-in tests depend on this clock: a cits of 4999 leaves the button open, while 5100
        // closes it.
        user.ts = 5000;
        user.joinClub = true;
        ZUVO_Club_Person = person();
        ZUVO_Club_Total = club();
    }

    engine::Ptr<SociatyLayer> showGuild()
    {
        main->setLayer(ZUVO_MAINLAYER::SOCIATY_LAYER);
        // Lets the page's own load be answered before the layer is handed out.
        settle();
        return std::dynamic_pointer_cast<SociatyLayer>(main->getLayer(ZUVO_MAINLAYER::SOCIATY_LAYER));
    }
    std::string lastParam(const std::string& func) const
    {
        auto seen = calls(func);
        return seen.empty() ? "" : seen.back().field("param");
    }
    // Frames until the request has been answered.
    bool sent(const std::string& func, size_t count = 1)
    {
        // The count covers every recorded call of the function, so waiting for a second request
        // needs 2; with 1 the earlier call satisfies it at once.
        return pumpUntil([&] { return calls(func).size() >= count; }) && settle();
    }

    engine::Ptr<AlterView> alert() const
    {
        for (const auto& child : main->children())
            if (auto view = std::dynamic_pointer_cast<AlterView>(child))
                return view;
        return nullptr;
    }
    void confirmAlert()
    {
        auto a = alert();
        // A failed assert leaves only this helper; the calling test carries on.
        ASSERT_TRUE(a);
        harness.tap(a->confirmButton());
    }
    // Looks at direct children of the main screen only and returns the first match, or null.
    template <class T>
    engine::Ptr<T> popup() const
    {
        for (const auto& child : main->children())
            if (auto p = std::dynamic_pointer_cast<T>(child))
                return p;
        return nullptr;
    }

    static size_t listeners(const char* name)
    {
        return engine::Director::instance().eventDispatcher().customListenerCount(name);
    }
};
