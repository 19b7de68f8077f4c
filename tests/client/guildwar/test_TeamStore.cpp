// The war team store: road order with idle teams last, ids compared as
// numbers, generals freed by a disband, teams dropped for a lost general.
#include "GuildWarFixture.h"

#include "Singleton/ZUVOEventNames.h"

namespace {

class TeamStoreTest : public GuildWarTest {
protected:
    // The store is one object shared by the whole process, so each test loads the teams or free
    // generals it relies on before it checks anything.
    GuildPersonInfor& store = GuildPersonInfor::getInstance();
};

TEST_F(TeamStoreTest, ReloadsSplitTheIdsAndSortByRoadWithIdleLast)
{
    // Ids and roads arrive as text in some teams and as numbers in others, and the entry that is
    // no object is skipped without losing the teams around it.
    store.storeTeams(json::array({team(1, "0", "101,102,103,104"), {{"tid", 2}, {"place", 3}, {"pids", "105,106,107,108"}},
                                  team(3, "1", "109,110,111,112"), "not a team", team(4, "2", "")}));
    // Roads 1, 2 and 3 belong to teams 3, 4 and 2; team 1 has road 0, which means idle and sorts
    // last although it is the smallest number.
    EXPECT_EQ(tids(store.teams()), (std::vector<int64_t>{3, 4, 2, 1}));
    EXPECT_EQ(store.teams()[3]["pids"], ids({101, 102, 103, 104}));
    EXPECT_TRUE(store.teams()[1]["pids"].empty());

    // 999 is no general of the player; the rest come strongest first.
    store.storePartnerIds(json::array({"101", 105, "999", "103", "bad"}));
    EXPECT_EQ(pids(store.getMyGeneral()), (std::vector<int64_t>{105, 103, 101}));
}

TEST_F(TeamStoreTest, SaveAddsNewTeamsIdleAndKeepsOrMovesKnownOnes)
{
    store.storeTeams(json::array({team(7, "2", "101,102,103,104"), team(8, "0", "105,106,107,108")}));
    // A new team: idle, after the teams on roads.
    store.SaveMyTeam({{"tid", 9}, {"pids", ids({109, 110, 111, 112})}});
    EXPECT_EQ(tids(store.teams()), (std::vector<int64_t>{7, 8, 9}));
    EXPECT_EQ(store.teams()[2]["place"], "0");
    // Known by its numeric id, without a place: it keeps road 2.
    store.SaveMyTeam({{"tid", "7"}, {"pids", ids({101, 102, 103, 112})}});
    EXPECT_EQ(GuildPersonInfor::placeOf(store.teams()[0]), 2);
    // A save replaces the whole line-up: 104 in the fourth slot gives way to 112.
    EXPECT_EQ(store.teams()[0]["pids"][3], "112");
    // With a place it moves, and the order follows.
    store.SaveMyTeam({{"tid", 9}, {"place", "1"}, {"pids", ids({109, 110, 111, 112})}});
    EXPECT_EQ(tids(store.teams()), (std::vector<int64_t>{9, 7, 8}));
    // Saving null is a no-op, so the three teams stay.
    store.SaveMyTeam(nullptr);
    EXPECT_EQ(store.teams().size(), 3u);
}

TEST_F(TeamStoreTest, DisbandFreesTheGeneralsThatStillExistInPowerOrder)
{
    store.storeTeams(json::array({team(1, "1", "101,102,103,104"), team(2, "0", "105,106,107,999")}));
    store.storePartnerIds(json::array({"110", "109"}));
    // Seven of the eight named generals exist, since 999 is not one of the player's. They merge
    // with the two already free, and the nine are sorted together, whatever the order of the team
    // ids.
    store.DeleteMyTeam({2, 1});
    EXPECT_TRUE(store.teams().empty());
    EXPECT_EQ(pids(store.getMyGeneral()), (std::vector<int64_t>{110, 109, 107, 106, 105, 104, 103, 102, 101}));
}

TEST_F(TeamStoreTest, ATeamNamingALostGeneralIsDroppedAndItsOthersAreInNeitherList)
{
    store.storeTeams(json::array({team(1, "1", "101,102,103,104"), team(2, "0", "105,106,107,108")}));
    // Unlike a disband, a lost general takes team 2 away without returning 105, 107 and 108 to the
    // free list.
    ZUVODeleteGeneralsInfo(106);
    const json teams = store.GetMyTeam();
    EXPECT_EQ(tids(teams), (std::vector<int64_t>{1}));
    EXPECT_TRUE(store.getMyGeneral().empty());
    // The copy is the caller's own.
    json copy = store.GetMyTeam();
    copy[0]["place"] = "3";
    EXPECT_EQ(store.teams()[0]["place"], "1");
}

TEST_F(TeamStoreTest, TeamIdLooksUpTheTeamAndItsGeneralsInSlotOrder)
{
    store.storeTeams(json::array({team(5, "2", "104,101,999,103")}));
    EXPECT_TRUE(store.getMyTeamId().is_null());
    EXPECT_TRUE(store.getMyTeamById().is_null());
    // An id that no team has answers null, just as an unset id does.
    store.setTeamId(6);
    EXPECT_TRUE(store.getMyTeamId().is_null());
    store.setTeamId(5);
    EXPECT_EQ(GuildPersonInfor::tidOf(store.getMyTeamId()), 5);
    // The unknown 999 is skipped and the slot order stays; by power 103 would come before 101.
    EXPECT_EQ(pids(store.getMyTeamById()), (std::vector<int64_t>{104, 101, 103}));
}

TEST_F(TeamStoreTest, RefreshRereadsTheFreeGeneralsAndTellsTheEditor)
{
    store.storePartnerIds(json::array({"101", "102", "103"}));
    ZUVODeleteGeneralsInfo(102);
    json stronger = general(101, 9000);
    ZUVOUpdateGeneralsInfo(stronger);
    int heard = 0;
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // returns.
    auto id = engine::Director::instance().eventDispatcher().addCustomListener(
        ZUVOEvent::RefreshMyGenerel, [&](engine::EventCustom&) { ++heard; }, 1);
    store.RefreshGenerel();
    engine::Director::instance().eventDispatcher().removeListener(id);
    EXPECT_EQ(heard, 1);
    // 102 is gone, and 101 now leads 103 because its new power is read instead of the one it was
    // stored with.
    EXPECT_EQ(pids(store.getMyGeneral()), (std::vector<int64_t>{101, 103}));
    EXPECT_EQ(store.getMyGeneral()[0]["pzhanli"], "9000");
}

} // namespace
