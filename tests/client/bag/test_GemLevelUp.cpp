// The gem level-up popup: its cost cells (the guild discount, the red
// counts), the product, the luck bar, success and failure with their
// booking, and damaged replies.
#include "BagTestEnv.h"

#include "Layer/BackpackLayer/StoneLevelUp.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Find.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

class GemLevelUpTest : public BagServerTest {
protected:
    // Luck 4 and 200000 coins are the starting point the expected values build on. The guild data
    // is global and one test gives it a skill, so it is emptied here; a leftover would lower the
    // prices.
    void SetUp() override
    {
        BagServerTest::SetUp();
        User::getInstance().uluck = 4;
        User::getInstance().ucoin = 200000;
        ZUVO_Club_Person = json::object();
    }
    engine::Ptr<StoneLevelUp> open(int64_t gem)
    {
        auto popup = StoneLevelUp::create(gem);
        toolRoot->addChild(popup);
        return popup;
    }
    // Walks down from the lay to the cell and then to its number, because "num" alone could match
    // another cell's text.
    static engine::Ptr<ui::Text> cellNum(const engine::Ptr<StoneLevelUp>& p, const char* lay, int k)
    {
        return ui::findByName<ui::Text>(ui::findByName(ui::findByName(p->layout(), lay), "icon_img_" + std::to_string(k)), "num");
    }
    static std::string luck(const engine::Ptr<StoneLevelUp>& p)
    {
        return ui::findByTag<ui::Text>(p->layout(), 4021)->getString();
    }
    // Builds a bag list in the server's form, with ids and counts as text.
    static json items(std::initializer_list<std::pair<int, int>> list)
    {
        json out = json::array();
        for (auto [id, n] : list)
            out.push_back({{"uid", "7"}, {"itemid", std::to_string(id)}, {"count", std::to_string(n)}});
        return out;
    }
};

TEST_F(GemLevelUpTest, CostCellsProductAndLuck)
{
    hold({{101, 1}});
    auto popup = open(101);
    // This cell reads 1 with one gem held and also with two, as gem 109 shows below. Just the
    // colour tells whether the bag has enough.
    EXPECT_EQ(cellNum(popup, "lay_3", 3)->getString(), "1");
    EXPECT_EQ(cellNum(popup, "lay_3", 3)->getColor(), ZUVO_FontRed);
    EXPECT_EQ(cellNum(popup, "lay_3", 2)->getString(), "2000");
    EXPECT_EQ(luck(popup), "4/10");
    // 4 of 10 luck fills 40 percent of the bar.
    EXPECT_FLOAT_EQ(ui::findByTag<ui::LoadingBar>(popup->layout(), 4019)->getPercent(), 40);
    popup->removeFromParent();

    // Guild skill row 101 (svalue 1000) takes a tenth off.
    ZUVO_Club_Person = {{"cskill3", 101}};
    // 2000 less a tenth is 1800, so an svalue of 1000 stands for ten percent.
    EXPECT_DOUBLE_EQ(ZUVOGemLevelUpCost(101), 1800);
    // Cleared again, so that gem 109 below shows its full price of 100000.
    ZUVO_Club_Person = json::object();

    hold({{109, 2}});
    popup = open(109);
    EXPECT_EQ(cellNum(popup, "lay_3", 2)->getString(), "100000");
    EXPECT_EQ(cellNum(popup, "lay_3", 3)->getString(), "1");
    EXPECT_EQ(cellNum(popup, "lay_3", 3)->getColor(), ZUVO_FontColoer);
    const auto* next = configures::designRow("cfg_gem", 110);
    ASSERT_TRUE(next);
    EXPECT_EQ(ui::findByName<ui::Text>(ui::findByName(popup->layout(), "icon_img_4"), "name")->getString(),
              next->text("name").value_or(""));
    // Nothing is tested before sending.
    User::getInstance().ucoin = 0;
    server.setRule("upGemnew", ScriptedReply::withJson(json::array({1, json::array({0, "铜钱不足"})})));
    popup->levelUp();
    ASSERT_TRUE(waitSent("upGemnew", 1));
    EXPECT_EQ(sent("upGemnew")[0], "[109]");
}

TEST_F(GemLevelUpTest, SuccessAndFailureAreBookedAtOnce)
{
    hold({{101, 4}});
    auto popup = open(101);
    // A leading 2 is a failed attempt: the luck follows as text, then the bag list. The luck rises
    // from 4 to 7 and two of the four gems are gone. No coin total comes with it, and no coin
    // change is shown.
    server.setRule("upGemnew", granted({2, "7", items({{101, 2}})}));
    popup->levelUp();
    ASSERT_TRUE(waitSent("upGemnew", 1));
    ASSERT_TRUE(pumpUntil([&] { return User::getInstance().uluck == 7; }));
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID2048"));
    EXPECT_EQ(count(101), 2);
    EXPECT_EQ(luck(popup), "7/10");
    EXPECT_TRUE(toolRoot->topBar.coinChanges.empty());

    // A leading 1 is success, and its last value is the coin total: 200000 less the price of 2000.
    // The luck goes back to 0.
    server.setRule("upGemnew", granted({1, 0, 0, items({{102, 1}}), "198000"}));
    popup->levelUp();
    // The requests were not cleared in between, so the second attempt is number two.
    ASSERT_TRUE(waitSent("upGemnew", 2));
    ASSERT_TRUE(pumpUntil([&] { return count(102) == 1; }));
    EXPECT_EQ(User::getInstance().uluck, 0);
    EXPECT_EQ(luck(popup), "0/10");
    // The coins are booked with the reply, not when the effect ends.
    EXPECT_EQ(User::getInstance().ucoin, 198000);
    // Closes the popup right after the booking and lets a second pass: neither the closing nor the
    // end of the effect may change the coins again.
    popup->removeFromParent();
    pumpFor(1);
    EXPECT_EQ(User::getInstance().ucoin, 198000);
}

TEST_F(GemLevelUpTest, DamagedRepliesBookNothing)
{
    // A reply is booked whole or not at all. [1,2,5] has a readable luck but no list, and the luck
    // must stay 4; the last reply has a readable total of 100 beside a broken list, and the coins
    // must stay at 200000.
    const json cases[] = {
        json::array({0, "服务器忙"}),
        json::array({1, json::array({0, "宝石不足"})}),
        json::array({1, json::array({1})}),
        json::array({1, json::array({1, 2, "x", json::array()})}),
        json::array({1, json::array({1, 2, 5})}),
        json::array({1, json::array({1, 1, 0, 0, json::array()})}),
        json::array({1, json::array({1, 1, 0, 0, "x", 100})}),
    };
    for (const auto& reply : cases) {
        SCOPED_TRACE(reply.dump());
        hold({{101, 4}});
        User::getInstance().uluck = 4;
        const json before = ZUVO_Item;
        auto popup = open(101);
        server.clearRequests();
        toolRoot->prompts.clear();
        server.setRule("upGemnew", ScriptedReply::withJson(reply));
        popup->levelUp();
        ASSERT_TRUE(waitSent("upGemnew", 1));
        // Waits until the reply has been reported; before that the unchanged values below would
        // prove nothing.
        ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
        EXPECT_EQ(ZUVO_Item, before);
        EXPECT_EQ(User::getInstance().uluck, 4);
        EXPECT_EQ(User::getInstance().ucoin, 200000);
        EXPECT_FALSE(toolRoot->loading);
        popup->removeFromParent();
    }
}

} // namespace
