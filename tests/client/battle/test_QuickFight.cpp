/*
 * Checks the quick fight from its price to its rewards. A tap ends in a prompt or a dialog,
 * confirming the dialog leads to a request or to the food purchase, and only a granted reply with
 * its summary changes the user, the items and the equipment. The price depends on pvequick, the
 * fights already made, which is why the tests set that count and the diamonds (ug) together.
 */
#include "BattleTestEnv.h"

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/QuickFight.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/EventDispatcher.h"

using nlohmann::json;

// Sets up a user who passes each check exactly: level 30, no quick fight made yet and precisely
// the food one costs. A test then changes just the value it is about.
class QuickFightTest : public BattleTestEnv {
protected:
    void SetUp() override
    {
        BattleTestEnv::SetUp();
        auto& user = User::getInstance();
        user.vip = 0;
        user.ulv = 30;
        user.pvequick = 0;
        user.tuntianData["isguaji"] = "0";
        user.tuntianData["foodcnt"] = std::to_string(QuickFight::foodNeeded());
        build();
    }
};

TEST_F(QuickFightTest, PriceRisesWithTheFightsOfTheDay)
{
    // Both ends of each price step are listed: 50 for the first fight, 60 after 1 or 2 made, 80
    // after 3 to 5, 100 after 6 to 9, 120 after 10 to 14 and 150 from 15 on.
    const std::pair<int, int> table[] = {{0, 50}, {1, 60}, {2, 60}, {3, 80}, {5, 80}, {6, 100}, {9, 100}, {10, 120}, {14, 120}, {15, 150}, {39, 150}};
    for (auto [made, price] : table)
        EXPECT_EQ(QuickFight::quickDiamond(made), price) << made;
}

TEST_F(QuickFightTest, ChecksBeforeTheConfirmation)
{
    auto& user = User::getInstance();
    // Each row sets either prompt or dialogText, never both, and the loop also checks that the
    // other kind did not appear.
    struct Case {
        const char* name;
        int ulv, made;
        // Added to foodNeeded(), so the rows hold whatever a quick fight costs: -1 is one short, 0
        // is exactly enough.
        int64_t foodOffset;
        const char* prompt; // the first line of the prompt, or none
        const char* dialogText;
    };
    const Case cases[] = {
        {"locked", QuickFight::unlockLevel() - 1, 0, 0, "ID8160", nullptr},
        {"limit reached", 30, 2, 0, "ID3085", nullptr},
        {"one food short", 30, 0, -1, nullptr, "ID8177"},
        {"exactly the food", 30, 0, 0, nullptr, "ID3086"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user.ulv = c.ulv;
        user.pvequick = c.made;
        user.tuntianData["foodcnt"] = std::to_string(QuickFight::foodNeeded() + c.foodOffset);
        root->prompts.clear();
        root->dialogs.clear();
        QuickFight::onTap(panel.get());
        if (c.prompt) {
            ASSERT_EQ(root->prompts.size(), 1u);
            // substr counts bytes: 6 of them are two Chinese characters in UTF-8. The rest of the
            // text is not compared.
            EXPECT_EQ(root->prompts[0].lines[0].substr(0, 6), ZUVOGetLanguage(c.prompt).substr(0, 6));
            EXPECT_TRUE(root->dialogs.empty());
        } else {
            ASSERT_EQ(root->dialogs.size(), 1u);
            EXPECT_EQ(root->dialogs[0].params.describe.substr(0, 6), ZUVOGetLanguage(c.dialogText).substr(0, 6));
        }
    }
    // Even the row that passes every check only opens the dialog; no request goes out before it is
    // confirmed.
    EXPECT_EQ(requestCount(), 0u);
}

TEST_F(QuickFightTest, FoodDialogAsksTheCampToSellFood)
{
    auto& camp = installFake<FakeCamp>();
    User::getInstance().tuntianData["foodcnt"] = std::to_string(QuickFight::foodNeeded() - 1);
    root->dialogs.clear();
    QuickFight::onTap(panel.get());
    ASSERT_EQ(root->dialogs.size(), 1u);
    EXPECT_EQ(root->dialogs[0].params.titleImage.value_or(""), ZUVOGetLanguage("ID8069"));
    // Confirming the dialog that reports missing food buys food from the camp and does not start
    // the quick fight.
    root->confirm(0);
    EXPECT_EQ(camp.foodPurchases, 1);
    EXPECT_EQ(requestCount(), 0u);
}

TEST_F(QuickFightTest, ConfirmedQuickFightAppliesTheSummaryOnce)
{
    auto& user = User::getInstance();
    // With one fight made the price is 60, so the user can just pay. A price taken at the raised
    // count would be 60 as well, since the step runs from 1 to 2.
    user.ug = 60;
    user.pvequick = 1;
    ZUVO_Item = json::array({{{"itemid", "22"}, {"count", "2"}}});
    ZUVO_Equipment = json::array();
    // The summary mixes the cases to be told apart: one opened chest that pays 5 diamonds, three
    // shut ones of two kinds, and a 0 among the dropped equipment that is no item.
    json summary = {{"costfood", 0},
                    {"stat", {33, 0, 0, 0, 0}},
                    {"boxs", json::array({{{"box", 32}, {"boxitem", 2}, {"boxcount", 5}},
                                          {{"box", 31}, {"boxitem", 0}, {"boxcount", 0}},
                                          {{"box", 33}, {"boxitem", 0}, {"boxcount", 0}},
                                          {{"box", 31}, {"boxitem", 0}, {"boxcount", 0}}})},
                    {"log", {{"win", 7}, {"battletime", 10}, {"mapid", 1}, {"addexp", 400}, {"addcoin", "900"}, {"oldlv", 20}, {"newlv", 21},
                             {"sellequip", json::array()}, {"dropequip", json::array({0, {{"eid", 1101}, {"star", 1}}, {{"eid", 1102}, {"star", 1}}})},
                             {"additem", json::array({{{"itemid", 3}, {"count", 2}}})}}}};
    // The inner array starts with 1 for a granted fight and the summary follows; a refusal has 0
    // and a message in the same places.
    server.script("pvequick", localserver::ScriptedReply::withJson(json::array({1, json::array({1, summary}), json::object(), 1})));
    int subFood = 0;
    engine::Director::instance().eventDispatcher().addCustomListener("subFood", [&](engine::EventCustom&) { ++subFood; }, 0);
    int64_t coin = user.ucoin, exp = user.uexp;

    QuickFight::onTap(panel.get());
    ASSERT_EQ(root->dialogs.size(), 1u);
    root->confirm(0);
    // The request count rises before the reply has been handled, so the end of loading is awaited
    // too.
    ASSERT_TRUE(until([&] { return requestCount() == 1 && !root->loading; }, 3));
    EXPECT_EQ(server.requests()[0].field("param"), "[1]");
    EXPECT_EQ(user.pvequick, 2);
    EXPECT_EQ(user.ug, 60 - 60 + 5); // the price at the old count, then the chest's diamonds
    EXPECT_EQ(user.ucoin - coin, 900);
    EXPECT_EQ(user.uexp - exp, 400);
    // Three entries in dropequip, but the leading 0 adds nothing.
    EXPECT_EQ(ZUVO_Equipment.size(), 2u);
    EXPECT_EQ(ZUVOItemCount(22), 1); // one key of the opened chest
    EXPECT_EQ(ZUVOItemCount(3), 2);
    EXPECT_EQ(subFood, 0);
    // The first number of stat becomes the score, both on the panel and in the loop.
    EXPECT_EQ(panel->fightScore(), 33);
    EXPECT_EQ(top->m_Score, 33);

    auto lines = QuickFight::showQuickFight(summary);
    // Counts the lines that contain the text, so comparing with 1 also rules out a line shown
    // twice.
    auto has = [&](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_EQ(lines[2], ZUVOGetLanguage("ID3079") + "：<font color=11,214,21>7" + ZUVOGetLanguage("ID3081") + "</font>");
    EXPECT_EQ(lines[3], ZUVOGetLanguage("ID3080") + "：<font color=11,214,21>3" + ZUVOGetLanguage("ID3081") + "</font>");
    EXPECT_EQ(lines[4], ZUVOGetLanguage("ID8159") + "：<font color=11,214,21>0</font>");
    EXPECT_EQ(has(ZUVOFormatText(ZUVOGetLanguage("ID3082"), {20, 21})), 1);
    EXPECT_EQ(has(ZUVOGetLanguage("ID3039") + "*2"), 1); // two green pieces
    // Shut chests: kind 33 before kind 31, one line each.
    auto shut33 = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.find(ZUVOGetLanguage("ID3060")) != std::string::npos; });
    auto shut31 = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.find(ZUVOGetLanguage("ID3058")) != std::string::npos; });
    // Both lines must exist before their order is compared and shut31 is dereferenced.
    ASSERT_NE(shut33, lines.end());
    ASSERT_NE(shut31, lines.end());
    EXPECT_LT(shut33, shut31);
    // The two shut chests of kind 31 are joined into one line with the count 2.
    EXPECT_NE(shut31->find(ZUVOGetLanguage("ID3053") + "2" + ZUVOGetLanguage("ID2038")), std::string::npos);
}

TEST_F(QuickFightTest, RefusalsChargeNothing)
{
    auto& user = User::getInstance();
    // No fight has been made, so the price is 50. With 49 the send stops before any request.
    user.ug = 49; // one short of the price
    QuickFight::send(panel.get());
    EXPECT_EQ(requestCount(), 0u);
    user.ug = 50;
    server.script("pvequick", localserver::ScriptedReply::withJson(json::array({1, json::array({0, "今日次数已满"}), json::object(), 1})));
    QuickFight::send(panel.get());
    ASSERT_TRUE(until([&] { return requestCount() == 1 && !root->loading; }, 3));
    EXPECT_EQ(root->prompts.back().lines[0], "今日次数已满");
    // 50 is exactly one price, so a wrong charge would leave 0 here.
    EXPECT_EQ(user.ug, 50);
    EXPECT_EQ(user.pvequick, 0);
}

TEST_F(QuickFightTest, DamagedRepliesChargeNothingAndAreReported)
{
    auto& user = User::getInstance();
    user.ug = 50;
    // No payload at all is a refusal of no form; a granted payload without
    // its summary is reported.
    const std::pair<json, std::string> cases[] = {{json::array({1}), ZUVORequest::kBadReplyText},
                                                  {json::array({1, json::array({1}), json::object(), 1}), "操作异常"}};
    for (const auto& [reply, shown] : cases) {
        SCOPED_TRACE(reply.dump());
        root->prompts.clear();
        server.script("pvequick", localserver::ScriptedReply::withJson(reply));
        // Requests add up over the rows, so each row is measured from its own starting count.
        size_t before = requestCount();
        QuickFight::send(panel.get());
        ASSERT_TRUE(until([&] { return requestCount() == before + 1 && !root->prompts.empty(); }, 3));
        EXPECT_EQ(root->prompts.back().lines[0], shown);
        EXPECT_FALSE(root->loading);
        EXPECT_EQ(user.ug, 50);
        EXPECT_EQ(user.pvequick, 0);
    }
}
