/*
 * Checks the account state kept in User and in the shared ZUVO lists: how a login record fills it,
 * what Logout() and ZUVOResetSharedData() clear, and how the settings go through the preferences
 * file. User is a singleton and the lists are globals, so each test starts and ends with both
 * reset. The settings tests also put a PreferencesFile in place before they save.
 */
#include "Singleton/User.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Singleton/ZUVOData.h"
#include "engine/base/Guard.h"
#include "engine/resource/UserDefault.h"
#include "tests/support/PreferencesFile.h"

namespace {

using nlohmann::json;

class UserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two separate resets: one replaces the User, the other empties the shared lists. Running
        // them before a test as well guards it against what another suite in the same program left
        // behind.
        User::resetInstance();
        ZUVOResetSharedData();
    }
    void TearDown() override
    {
        User::resetInstance();
        ZUVOResetSharedData();
    }
};

TEST_F(UserTest, LoginRecordIsCopiedWithNumbersFromTexts)
{
    User& u = User::getInstance();
    u.initUserData(json::parse(R"({"uid": "1001", "uname": "阿飞", "ulv": "37", "ucoin": 1200000,
        "zhanli": "5321.5", "partnerbag": 70, "buypvp": "2", "winrate": 9, "sig": 12, "ts": "1500000000",
        "usoul": {"soul1lv": 3}, "unknownfield": 1})"));
    // Numbers arrive as texts or as numbers and are converted to the type of the field, in both
    // directions: "1001" becomes 1001 here, and 12 becomes the text "12" in sig below. The unknown
    // field in the record is passed over without an error.
    EXPECT_EQ(u.uid, 1001);
    EXPECT_EQ(u.uname, "阿飞");
    EXPECT_EQ(u.ulv, 37);
    EXPECT_EQ(u.ucoin, 1200000);
    EXPECT_DOUBLE_EQ(u.zhanli, 5321.5);
    // Some record keys differ from the member names: partnerbag fills PartnerBagNum and buypvp
    // fills pvpBuyTimes. The single key winrate fills both winRate and winrate.
    EXPECT_EQ(u.PartnerBagNum, 70);
    EXPECT_EQ(u.pvpBuyTimes, 2);
    EXPECT_EQ(u.winRate, 9);
    EXPECT_EQ(u.winrate, 9);
    EXPECT_EQ(u.sig, "12");
    EXPECT_EQ(u.ts, 1500000000);
    EXPECT_EQ(u.usoul["soul1lv"], 3);
    // Fields the record lacks keep their default.
    EXPECT_EQ(u.pvp, 5);
    EXPECT_EQ(u.bag, 50);
    EXPECT_EQ(u.ver, "2.0.2");
}

TEST_F(UserTest, MistypedLoginFieldFails)
{
    User& u = User::getInstance();
    // A text is accepted for a number only if it reads as one: "37" passes in the test above,
    // "high" throws.
    EXPECT_THROW(u.initUserData(json::parse(R"({"ulv": "high"})")), engine::GameError);
    // The record itself must be an object; even an empty list is refused.
    EXPECT_THROW(u.initUserData(json::array()), engine::GameError);
}

TEST_F(UserTest, LogoutLeavesNothingOfTheAccount)
{
    User& u = User::getInstance();
    u.initUserData(json::parse(R"({"uid": 77, "uname": "x", "ulv": 40, "mail": 1})"));
    u.uidkey = "key";
    u.day = 3;
    u.tuntianData = json::object({{"food", 10}});
    u.worldBossData = json::object({{"hp", 1}});
    u.isZhaoMuFree = true;
    u.isNewGenerals = {5};
    u.ActivityHongdian["39"] = true;
    u.isPlayMusic = false;
    u.serverLogined = {3, 4, 0, 0};
    u.serverState = 2;
    // Role is a global beside User, and Logout() has to clear it too.
    Role = json::array({1, json::array({1, 2})});

    u.Logout();

    // Logout() is not the same as a new User: the version here differs from the 2.0.2 that a fresh
    // instance shows after login.
    EXPECT_EQ(u.ver, "2.0.10");
    EXPECT_EQ(u.uname, "Zuvo");
    EXPECT_EQ(u.uid, 1);
    EXPECT_EQ(u.uidkey, "");
    EXPECT_EQ(u.day, 0);
    EXPECT_EQ(u.mail, 0);
    // Null, not an empty object, so code that reads these after a logout must allow for null.
    EXPECT_TRUE(u.tuntianData.is_null());
    EXPECT_TRUE(u.worldBossData.is_null());
    EXPECT_FALSE(u.isZhaoMuFree);
    EXPECT_TRUE(u.isNewGenerals.empty());
    EXPECT_TRUE(u.ActivityHongdian.empty());
    EXPECT_TRUE(u.isPlayMusic);
    EXPECT_EQ(u.buildingParnters.size(), 4u);
    EXPECT_TRUE(Role.empty());
    // What belongs to the device stays.
    EXPECT_EQ(u.serverLogined, (std::vector<int64_t>{3, 4, 0, 0}));
    EXPECT_EQ(u.serverState, 2);
}

TEST_F(UserTest, SharedListsResetForTheNextAccount)
{
    ZUVO_Item.push_back(json::object({{"itemid", 1}}));
    ZUVO_Club_Person = json::object({{"cid", "12"}});
    ZUVOHaveMailNum = 3;
    ZUVO_HUOYUEDU = 120;
    ZUVOTastGuideData.isTastGuide = true;
    // The guild id is read out of ZUVO_Club_Person, here from the text "12", so clearing that
    // record brings the id back to 0.
    EXPECT_EQ(ZUVOGuildId(), 12);

    ZUVOResetSharedData();

    EXPECT_TRUE(ZUVO_Item.empty());
    EXPECT_EQ(ZUVOGuildId(), 0);
    EXPECT_EQ(ZUVOHaveMailNum, 0);
    EXPECT_EQ(ZUVO_HUOYUEDU, 0);
    EXPECT_FALSE(ZUVOTastGuideData.isTastGuide);
    EXPECT_EQ(ZUVO_PlaceOne, ZUVO_MAINLAYER::Shop_Choose);
}

TEST_F(UserTest, GeneralEquipmentListsAreTheBagList)
{
    ZUVO_Bag_Equipment = json::array({json::object({{"eid", 1}})});
    // The equipment names share one list with the bag, so an entry pushed through one shows up
    // under the others: 1 + 1 = 2. The address check below proves it is the same object and not an
    // equal copy.
    ZUVO_Generals_Equipment_2.push_back(json::object({{"eid", 2}}));
    EXPECT_EQ(ZUVO_Bag_Equipment.size(), 2u);
    EXPECT_EQ(ZUVO_Generals_Equipment_1, ZUVO_Bag_Equipment);
    EXPECT_EQ(&ZUVO_Generals_Equipment_3, &ZUVO_Bag_Equipment);
}

TEST_F(UserTest, GuildIdFromTextOrNumber)
{
    // A null record, a record without cid and a cid that is no number give 0, the same as a stored
    // 0. Unlike the login fields, a bad text does not throw.
    const std::pair<json, int64_t> cases[] = {
        {json(), 0}, {json::object(), 0}, {json::object({{"cid", 0}}), 0},
        {json::object({{"cid", "31"}}), 31}, {json::object({{"cid", 8}}), 8}, {json::object({{"cid", "none"}}), 0},
    };
    for (const auto& [record, id] : cases) {
        ZUVO_Club_Person = record;
        EXPECT_EQ(ZUVOGuildId(), id) << record.dump();
    }
}

TEST_F(UserTest, SettingsSurviveInThePreferences)
{
    auto& prefs = engine::UserDefault::instance();
    const test_support::PreferencesFile file("user-settings");
    const std::string path = file.path().string();
    User& u = User::getInstance();
    u.isPlayMusic = false;
    u.isShowSystemMessage = false;
    u.saveSettings();

    // Reading the file again and replacing the User drop the values held in memory, so what
    // loadSettings() finds must have been written by saveSettings().
    prefs.reload();
    User::resetInstance();
    User& next = User::getInstance();
    next.loadSettings();
    EXPECT_FALSE(next.isPlayMusic);
    EXPECT_TRUE(next.isPlaySound);
    EXPECT_TRUE(next.isShowChat);
    EXPECT_FALSE(next.isShowSystemMessage);
    // The fallback is true, so false can only come from a stored key.
    EXPECT_FALSE(prefs.getBoolForKey("music", true));
}

// A save writes what differs from the preferences: the music another client
// turned off since this one loaded stays off.
TEST_F(UserTest, ASaveKeepsWhatAnotherClientSaved)
{
    auto& prefs = engine::UserDefault::instance();
    const test_support::PreferencesFile file("user-settings-two");
    const std::string path = file.path().string();
    User& u = User::getInstance();
    u.loadSettings();
    // The temporary stream closes at the end of this statement, so the other client's file is
    // complete before saveSettings() runs. This User still holds music as on, which it must not
    // write back.
    std::ofstream(path) << R"({"music": false})";
    u.isPlaySound = false;
    u.saveSettings();
    prefs.reload();
    EXPECT_FALSE(prefs.getBoolForKey("music", true)) << "the other client's music was written over";
    // This client's own change is saved beside the other's.
    EXPECT_FALSE(prefs.getBoolForKey("sound", true));
    EXPECT_TRUE(prefs.getBoolForKey("chat", true));
}

} // namespace
