// The stage-boss attempts the chapter map keeps for every screen: entries
// by chapter id, fresh entries for chapters the server never sent, and the
// entry points the battle panel calls while the map is not built.
#include <gtest/gtest.h>

#include "Layer/CampaignLayer/BossAttempts.h"
#include "Layer/CampaignLayer/MapCopy.h"
#include "Singleton/User.h"

namespace {

using nlohmann::json;

json chapter(json id, const char* left, const char* bought)
{
    json record = {{"pvbfighttimes", left}, {"pvbbuytimes", bought}};
    if (!id.is_null())
        record["id"] = id;
    return record;
}

class BossAttemptsTest : public ::testing::Test {
protected:
    void SetUp() override { User::resetInstance(); }
    void TearDown() override { User::resetInstance(); }
};

TEST_F(BossAttemptsTest, EntriesByChapterId)
{
    struct Case {
        const char* name;
        json records;
        int64_t stage, left, bought;
    } cases[] = {
        {"nothing sent: ten and none", json::array(), 5, 10, 0},
        {"the chapter's own slot", json::array({chapter(1, "1,2,3,4,5,6,7,8", "0,0,0,0,1,0,0,0")}), 5, 5, 1},
        // A list that skips chapter 2: chapter 3's record is chapter 3's.
        {"a gap: chapter 3", json::array({chapter(1, "1,1,1,1,1,1,1,1", "0,0,0,0,0,0,0,0"),
                                          chapter("3", "3,3,3,3,3,3,3,3", "2,2,2,2,2,2,2,2")}),
         17, 3, 2},
        {"a gap: chapter 2 never sent", json::array({chapter(1, "1,1,1,1,1,1,1,1", "0,0,0,0,0,0,0,0"),
                                                     chapter(3, "3,3,3,3,3,3,3,3", "2,2,2,2,2,2,2,2")}),
         12, 10, 0},
        {"no id: its position", json::array({chapter(nullptr, "4,4,4,4,4,4,4,4", "1,1,1,1,1,1,1,1")}), 3, 4, 1},
        {"short and unreadable pieces keep the default", json::array({chapter(1, "2,x", "")}), 2, 10, 0},
        {"missing packed texts", json::array({json{{"id", 1}}}), 1, 10, 0},
        {"a record that is no object", json::array({5, chapter(2, "6,6,6,6,6,6,6,6", "0,0,0,0,0,0,0,0")}), 9, 6, 0},
    };
    for (const auto& c : cases) {
        BossAttempts table;
        table.build(c.records);
        EXPECT_EQ(table.left(c.stage), c.left) << c.name;
        EXPECT_EQ(table.bought(c.stage), c.bought) << c.name;
    }
}

TEST_F(BossAttemptsTest, AskingForAChapterNeverSentChangesNoOther)
{
    BossAttempts table;
    table.build(json::array({chapter(1, "1,2,3,4,5,6,7,8", "1,1,1,1,1,1,1,1")}));
    const auto before = table.chapters().at(1);
    EXPECT_FALSE(table.hasChapter(4));
    EXPECT_EQ(table.left(30), 10);
    EXPECT_TRUE(table.hasChapter(4));
    EXPECT_EQ(table.chapters().size(), 2u);
    EXPECT_EQ(table.chapters().at(1).left, before.left);
    EXPECT_EQ(table.chapters().at(1).bought, before.bought);

    table.addPurchase(30);
    EXPECT_EQ(table.left(30), 20);
    EXPECT_EQ(table.bought(30), 1);
    EXPECT_EQ(table.left(6), 6);
}

TEST_F(BossAttemptsTest, TheMapAnswersWhileNotBuilt)
{
    auto& user = User::getInstance();
    user.mapStarData = json::array({chapter(1, "10,10,0,10,10,10,10,10", "0,0,1,0,0,0,0,0")});
    auto map = MapCopy::create();
    EXPECT_FALSE(map->isInit());
    EXPECT_EQ(map->getBossTimesByMapId(3), 0);
    EXPECT_EQ(map->getBossTimesByMapId(4), 10);
    EXPECT_EQ(map->getBuyPrice(3), 40);
    // A chapter the server never sent.
    EXPECT_EQ(map->getBossTimesByMapId(20), 10);
    EXPECT_EQ(map->getBossTimesByMapId(3), 0);

    // setBossTimes drops what the table held and reads the records again.
    map->attempts().addPurchase(3);
    EXPECT_EQ(map->getBossTimesByMapId(3), 10);
    user.mapStarData = json::array({chapter(1, "10,10,7,10,10,10,10,10", "0,0,1,0,0,0,0,0")});
    map->setBossTimes(3, true);
    EXPECT_EQ(map->getBossTimesByMapId(3), 7);
    EXPECT_FALSE(map->isInit());

    // The first chapter of the table with attempts left, in it the last such slot.
    user.mapStarData = json::array({chapter(1, "0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0"),
                                    chapter(2, "0,4,0,2,0,0,0,0", "0,0,0,0,0,0,0,0")});
    map->setBossTimes(std::nullopt, true);
    ASSERT_TRUE(map->getMindex().has_value());
    EXPECT_EQ(*map->getMindex(), std::make_pair(int64_t{2}, 4));
}

} // namespace
