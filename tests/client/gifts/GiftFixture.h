// The hub's gift tabs and the gift and fund pages against the scripted
// local game server: a level-30 player with a gift record of every kind.
#pragma once

#include "../activity/ActivityFixture.h"
#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/GiftLayer/Activity_gift.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOGift.h"
#include "Singleton/ZUVOServices.h"

class GiftTest : public ActivityTest {
protected:
    using Scripted = localserver::ScriptedReply;

    void SetUp() override
    {
        ActivityTest::SetUp();
        User::getInstance().ver = "1.0.3";
    }

    // A gift record reply: first-recharge gift, level gifts (10, 20, 30,
    // 40, 50; 10 claimed), day gifts (step 2, reached 3), sign-in and
    // recharge-total gifts.
    static json sampleReply()
    {
        json level = {{"pindex", "3"}, {"gid", "300"}, {"stat", "1"}, {"lvstep", "10"}, {"giftArray", json::array()}};
        for (int lv : {10, 20, 30, 40, 50})
            level["giftArray"].push_back(
                {{"lv", lv}, {"ug", lv * 10}, {"ucoin", lv * 1000}, {"itemid", lv == 20 ? 605 : 0}, {"itemamount", 2}});
        json days = {{"pindex", "4"}, {"gid", "400"}, {"stat", "1"}, {"gift", {{"step", "2"}}}, {"startgift", "3"},
                     {"giftArray", json::array()}};
        for (int d = 1; d <= 10; ++d)
            days["giftArray"].push_back({{"day", d}, {"item1", "2"}, {"num1", "50"}, {"item2", "605"}, {"num2", "1"},
                                         {"item3", "0"}, {"num3", "0"}});
        json pay = {{"pindex", "20"}, {"gid", "2000"}, {"stat", "0"}, {"paygiftget", "0"}, {"vippay", "600"},
                    {"giftArray", json::array({{{"pay", 500}, {"0", {{"itemid", 2}, {"count", 100}}}},
                                               {{"pay", 1000}, {"0", {{"itemid", 1}, {"count", 5000}}}}})}};
        json rows = json::array({{{"pindex", "1"}, {"gid", "100"}, {"stat", "1"}},
                                 level, days,
                                 {{"pindex", "5"}, {"gid", "500"}, {"stat", "1"}},
                                 pay});
        return {1, {1, rows, 0, json::array({"", ""}), {{"ts", kNow}, {"des", "1,0"}}, json::array(), 0,
                    json::array({"3", "1,2"}), 0, "2"},
                "extra"};
    }

    // Opens the hub at a tab; the gift record is the sample unless given.
    engine::Ptr<ActivityLayer> openHub(int tab, json definitions = json::array(), json progress = json::array(),
                                       json today = {{"todayPay", 0}})
    {
        server.setRule("getNewActivityInfo", Scripted::withJson({1, {1, definitions, progress, today}}));
        if (!main)
            open();
        // After the home page's summary, which brings its own record.
        User::getInstance().giftData = record;
        const size_t before = calls("getNewActivityInfo").size();
        ZUVOService<ActivityService>().showActivityLayer(tab);
        EXPECT_TRUE(answered("getNewActivityInfo", before));
        return hub();
    }
    engine::Ptr<ActivityLayer> hub() const
    {
        return std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
    }
    engine::Ptr<Activity_gift> gifts() const
    {
        auto h = hub();
        return h ? std::dynamic_pointer_cast<Activity_gift>(h->giftPages()) : nullptr;
    }
    void selectTab(int id)
    {
        auto h = hub();
        const auto* tab = h->tabOf(id);
        ASSERT_TRUE(tab);
        h->initlay(tab->tag, tab->isGift);
    }
    // The gift record the hub opens with.
    json record = sampleReply();

    static json def(int said, json more = json::object())
    {
        json d = {{"said", std::to_string(said)}, {"startts", "0"}, {"endts", "0"}, {"orderid", said}};
        d.update(more);
        return d;
    }
};
