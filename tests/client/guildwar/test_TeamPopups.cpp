// The change lock, the road rosters, the own teams and the team editor
// against the scripted server.
#include "GuildWarFixture.h"

#include "Layer/GuildWarLayer/GuildTroops.h"
#include "Layer/GuildWarLayer/MyTroops.h"
#include "Layer/GuildWarLayer/SociatyCreateTeam.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

// Runs the team popups against one shared store of teams and free generals. A test fills the store
// and sets the user's clock before opening a popup by its registered name, then calls the popup's
// own methods, and reads the outcome from both the sent parameters and the store. The clock
// matters because the change lock blocks team moves at certain times.
class TeamPopupsTest : public GuildWarTest {
protected:
    // The singleton the popups themselves use, so what a test stores here is what the editor
    // loads, and what a popup changes can be read back.
    GuildPersonInfor& store = GuildPersonInfor::getInstance();

    template <class T>
    engine::Ptr<T> openPopup(const char* name, int kind, int64_t id = 301)
    {
        // Opens the main screen once; later popups in the same test are opened on top of it.
        if (!main)
            open();
        ZUVOOpenPopup(name, {.kind = kind, .id = id});
        settle();
        return popup<T>();
    }
    // The generals sit under the keys "0", "1" and so on beside the team's own fields, with 1000
    // power each, so a team of two adds up to 2000.
    static json rosterTeam(int64_t tid, int64_t uid, int generals)
    {
        json t = {{"tid", tid}, {"uid", std::to_string(uid)}, {"uname", "玩家" + std::to_string(uid)}};
        for (int i = 0; i < generals; ++i)
            t[std::to_string(i)] = {{"picindex", "1003"}, {"pzhanli", "1000"}};
        return t;
    }
};

TEST_F(TeamPopupsTest, TheLockHoldsFromTwentyTwentyFiveToTwentyThirtySixExclusive)
{
    struct Case {
        int64_t ts;
        bool allowed;
    };
    // Both limits are still open: 20:25:00 and 20:36:00 allow changes, one second inside either
    // end doesn't.
    for (const Case c : {Case{clock(20, 25, 0), true}, Case{clock(20, 25, 1), false}, Case{clock(20, 35, 59), false},
                         Case{clock(20, 36, 0), true}}) {
        guildwar::ChangeLock lock;
        lock.start(c.ts);
        EXPECT_EQ(lock.allowed(), c.allowed) << c.ts - kDay;
    }
    // Opened at 23:59:50 it keeps that date's window after midnight.
    guildwar::ChangeLock late;
    late.start(clock(23, 59, 50));
    // 73800 ticks of one second take 23:59:50 to 20:29:50 on the next day. That hour lies within
    // the lock on the clock, but the window belongs to the day the lock was started, so changes
    // stay allowed.
    for (int i = 0; i < 20 * 3600 + 30 * 60; ++i)
        late.tick();
    EXPECT_TRUE(late.allowed());
}

TEST_F(TeamPopupsTest, RostersFillTenRowsAndHideSendWithTwoOwnTeams)
{
    struct Case {
        int teams, mine;
    };
    // No teams, two own teams among three, and a full roster. The list has ten rows each time,
    // whatever the number of teams.
    for (const Case c : {Case{0, 0}, Case{3, 2}, Case{10, 1}}) {
        SCOPED_TRACE(c.teams);
        json roster = json::array();
        for (int i = 0; i < c.teams; ++i)
            roster.push_back(rosterTeam(100 + i, i < c.mine ? kMe : 20 + i, 4));
        // The member entry with state "1000" for the player's own id is what makes president()
        // true below.
        server.setRule("getClubMember", Reply_::withJson({1, {1, json::array({{{"uid", std::to_string(kMe)}, {"state", "1000"}}})}}));
        server.setRule("clubCvcTeam", Reply_::withJson({1, {1, roster}}));
        // Set before the popup opens and well outside the lock, so the lock doesn't decide whether
        // the button shows.
        User::getInstance().ts = clock(19, 0, 0);
        auto list = openPopup<GuildTroops>("ShowGuildTroops", 2);
        ASSERT_TRUE(list);
        EXPECT_EQ(lastParam("clubCvcTeam"), "[2]");
        ASSERT_EQ(list->list()->getItems().size(), 10u);
        EXPECT_TRUE(list->president());
        // Row 9 is an empty row unless there are ten teams. With a full roster its button belongs
        // to a team, so it isn't read as a send button.
        const bool sendShown = c.teams < 10 && list->action(9)->isVisible();
        EXPECT_EQ(sendShown, c.teams < 10 && c.mine < 2);
        list->removeFromParent();
    }
}

TEST_F(TeamPopupsTest, SendingAnIdleTeamAsksForTheRoadAndRefreshesThatRoster)
{
    // Place 0 marks the team as idle, on no road yet.
    store.storeTeams(json::array({{{"tid", "12"}, {"place", "0"}, {"pids", "101,102,103,104"}}}));
    server.setRule("getClubMember", Reply_::withJson({1, {1, json::array()}}));
    server.setRule("clubCvcTeam", Reply_::withJson({1, {1, json::array()}}));
    server.setRule("sendMyCvcTeam", Reply_::withJson({1, {1}}));
    User::getInstance().ts = clock(19, 0, 0);
    // Stays open under the team list so that its refetch can be seen after the send.
    auto roster = openPopup<GuildTroops>("ShowGuildTroops", 2);
    auto mine = openPopup<MyTroops>("ShowMyTroops", 0);
    ASSERT_TRUE(mine);
    mine->send(12);
    ASSERT_TRUE(mine->chooser());
    // Counted after the chooser is up, so the roster's opening request isn't taken for the
    // refresh.
    const size_t rosterCalls = calls("clubCvcTeam").size();
    // The chooser's tag 3 stands for road 2, as the parameter [2,12] shows.
    harness.tap(ui::findByTag<ui::Widget>(mine->chooser(), 3));
    ASSERT_TRUE(sent("sendMyCvcTeam"));
    EXPECT_EQ(lastParam("sendMyCvcTeam"), "[2,12]");
    EXPECT_EQ(GuildPersonInfor::placeOf(store.teams()[0]), 2);
    EXPECT_TRUE(sent("clubCvcTeam", rosterCalls + 1)) << "the road-2 roster refetches";

    // Inside the lock nothing is sent.
    mine->removeFromParent();
    // The clock is moved and a new popup opened, since a lock works from the time it was started
    // with.
    User::getInstance().ts = clock(20, 30, 0);
    auto locked = openPopup<MyTroops>("ShowMyTroops", 0);
    clearPrompt();
    locked->recall(12, 2);
    EXPECT_TRUE(prompted(lang("ID15035")));
    EXPECT_TRUE(calls("callBackMyCvcTeam").empty());
}

TEST_F(TeamPopupsTest, ARefusedSendReloadsTheTeamsAndDamagedReloadsKeepTheStore)
{
    store.storeTeams(json::array({{{"tid", "12"}, {"place", "0"}, {"pids", "101,102,103,104"}}}));
    server.setRule("sendMyCvcTeam", Reply_::withJson({1, {0, "该路已满"}}));
    server.setRule("myCvcTeam", Reply_::withJson({1, {1, json::array({{{"tid", "12"}, {"place", "3"}, {"pids", "101,102,103,104"}}})}}));
    User::getInstance().ts = clock(19, 0, 0);
    // Opened with kind 1, the send goes out at once, without the chooser that kind 0 brings up.
    auto mine = openPopup<MyTroops>("ShowMyTroops", 1);
    mine->send(12);
    ASSERT_TRUE(sent("myCvcTeam"));
    EXPECT_TRUE(prompted("该路已满"));
    // The reload's answer wins: the store had the team idle and now has it on road 3. The damaged
    // replies below must leave that 3 in place.
    EXPECT_EQ(GuildPersonInfor::placeOf(store.teams()[0]), 3);

    // Damaged send replies change nothing: an unreadable one reaches the
    // error trap, one without its inner status reloads.
    for (const json& reply : {json{1}, json{1, "x"}, json{1, {"?"}}}) {
        SCOPED_TRACE(reply.dump());
        server.setRule("sendMyCvcTeam", Reply_::withJson(reply));
        const size_t before = calls("sendMyCvcTeam").size();
        mine->send(12);
        ASSERT_TRUE(sent("sendMyCvcTeam", before + 1));
        pumpFor(0.2);
        EXPECT_EQ(GuildPersonInfor::placeOf(store.teams()[0]), 3);
    }
    harness.clearErrors();
    // Back to the plain refusal, because that is what makes each send below ask for the teams
    // again.
    server.setRule("sendMyCvcTeam", Reply_::withJson({1, {0, "该路已满"}}));
    for (const json& reply : {json{0, "失败"}, json{1, {1}}, json{1, {1, "x"}}}) {
        SCOPED_TRACE(reply.dump());
        server.setRule("myCvcTeam", Reply_::withJson(reply));
        const size_t before = calls("myCvcTeam").size();
        mine->send(12);
        ASSERT_TRUE(sent("myCvcTeam", before + 1));
        EXPECT_EQ(GuildPersonInfor::placeOf(store.teams()[0]), 3);
    }
}

TEST_F(TeamPopupsTest, EditorFillsSwapsTakesOutPagesAndSavesWithTheReturnedId)
{
    ownGenerals(23);
    json ids = json::array();
    for (int i = 0; i < 23; ++i)
        ids.push_back(std::to_string(101 + i));
    store.storePartnerIds(ids);
    // With no team id the editor starts an empty team, and saving it creates one.
    store.setTeamId(std::nullopt);
    auto editor = openPopup<SociatyCreateTeam>("ShowSociatyCreateTeam", 0);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->pageCount(), 3);
    editor->pageDown();
    editor->pageDown();
    // One step past the last page: the page stays at 3.
    editor->pageDown();
    EXPECT_EQ(editor->page(), 3);
    editor->pageUp();
    editor->pageUp();

    // Slots 1 and 2 filled, slot 4 selected: the next general fills slot 3.
    editor->putIn();
    editor->putIn();
    editor->selectSlot(4);
    editor->putIn();
    EXPECT_EQ(pids(editor->team()), (std::vector<int64_t>{123, 122, 121}));
    editor->putIn();
    // Four in the team: putting in swaps with the selected slot 4.
    editor->putIn();
    EXPECT_EQ(pids(editor->team()), (std::vector<int64_t>{123, 122, 121, 119}));
    EXPECT_EQ(pids(editor->freeGenerals())[0], 120) << "the swapped general is back in power order";
    // Taking out slot 2 closes the gap and selects slot 1.
    editor->selectSlot(2);
    editor->takeOut();
    EXPECT_EQ(pids(editor->team()), (std::vector<int64_t>{123, 121, 119}));
    EXPECT_EQ(editor->selectedSlot(), 1);
    clearPrompt();
    // Three generals aren't enough to save; the editor answers with a prompt.
    editor->saveTeam();
    EXPECT_TRUE(prompted(lang("ID3393")));
    editor->selectSlot(4);
    // 122 was freed by the take-out and is the strongest again, so it becomes the fourth member.
    editor->putIn();

    server.setRule("createCvcTeam", Reply_::withJson({1, {1, "55"}}));
    server.setRule("eidtCvcTeam", Reply_::withJson({1, {1, "55"}}));
    editor->saveTeam();
    ASSERT_TRUE(sent("createCvcTeam"));
    // The trailing 0 stands for a team that has no id yet. The returned "55" is stored, and the
    // next save therefore edits team 55 instead of creating another.
    EXPECT_EQ(lastParam("createCvcTeam"), "[\"123,121,119,122\",0]");
    ASSERT_EQ(store.teams().size(), 1u);
    EXPECT_EQ(GuildPersonInfor::tidOf(store.teams()[0]), 55);
    // 23 owned less the four in the team.
    EXPECT_EQ(store.getMyGeneral().size(), 19u);
    editor->saveTeam();
    ASSERT_TRUE(sent("eidtCvcTeam"));
    EXPECT_EQ(lastParam("eidtCvcTeam"), "[\"123,121,119,122\",55]");

    // A refresh of the free generals never gives back the slotted ones.
    store.SaveMyGeneral(json::array({general(123, 99999), general(101, 1000)}));
    store.RefreshGenerel();
    EXPECT_EQ(pids(editor->freeGenerals()), (std::vector<int64_t>{101}));
}

TEST_F(TeamPopupsTest, EditingATeamOnRoadTwoKeepsItThere)
{
    store.storeTeams(json::array({{{"tid", "8"}, {"place", "2"}, {"pids", "101,102,103,104"}}}));
    store.storePartnerIds(json::array({"105"}));
    store.setTeamId(8);
    auto editor = openPopup<SociatyCreateTeam>("ShowSociatyCreateTeam", 0);
    ASSERT_EQ(pids(editor->team()), (std::vector<int64_t>{101, 102, 103, 104}));
    editor->selectSlot(1);
    // The team is full, so this exchanges 101 in slot 1 for 105, the only free general.
    editor->putIn();
    server.setRule("eidtCvcTeam", Reply_::withJson({1, {1, 8}}));
    editor->saveTeam();
    ASSERT_TRUE(sent("eidtCvcTeam"));
    // The reply holds only the id, so the road has to be carried over from the stored team.
    EXPECT_EQ(GuildPersonInfor::placeOf(store.teams()[0]), 2);
    EXPECT_EQ(store.teams()[0]["pids"][0], 105);
    EXPECT_EQ(pids(store.getMyGeneral()), (std::vector<int64_t>{101}));
}

TEST_F(TeamPopupsTest, ATakenOutGeneralStaysFreeAcrossARefreshAndNoQualityShowsNoBox)
{
    // The last argument leaves this general without a quality, and its power of 500 puts it at the
    // end of the free list.
    ZUVO_Generals.push_back(general(130, 500, 2, 0));
    ZUVOClassifyGenerals();
    store.storeTeams(json::array({{{"tid", "8"}, {"place", "0"}, {"pids", "101,102,103,104"}}}));
    store.storePartnerIds(json::array({"105", "130"}));
    store.setTeamId(8);
    auto editor = openPopup<SociatyCreateTeam>("ShowSociatyCreateTeam", 0);
    ASSERT_EQ(pids(editor->team()), (std::vector<int64_t>{101, 102, 103, 104}));
    editor->selectSlot(1);
    editor->takeOut();
    EXPECT_EQ(pids(editor->freeGenerals()), (std::vector<int64_t>{105, 101, 130}));
    // Nothing was saved, so the stored team still lists 101. The refresh has to go by the editor's
    // slots, or 101 would vanish from the free list.
    store.RefreshGenerel();
    EXPECT_EQ(pids(editor->freeGenerals()), (std::vector<int64_t>{105, 101, 130}));
    EXPECT_EQ(pids(editor->team()), (std::vector<int64_t>{102, 103, 104}));

    // The quality box goes with its badge for a general without a quality.
    auto box = ui::findByName<ui::Widget>(editor, "img_rare");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    // Cells count from 1: the third free general is 130, the first is 105. Going back to 105 shows
    // that the box is set again on each selection and not just hidden for good.
    editor->selectCell(3);
    EXPECT_FALSE(box->isVisible());
    editor->selectCell(1);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(TeamPopupsTest, DamagedRostersKeepTheRowsAndUnknownGeneralsStillShow)
{
    json unknown = rosterTeam(7, 30, 2);
    // A picture index outside the tables; the team's row must still appear, and its power must
    // still count both generals.
    unknown["0"]["picindex"] = "987654";
    server.setRule("getClubMember", Reply_::withJson({1, {0, "失败"}}));
    server.setRule("clubCvcTeam", Reply_::withJson({1, {1, json::array({unknown, rosterTeam(8, 31, 4)})}}));
    User::getInstance().ts = clock(19, 0, 0);
    auto list = openPopup<GuildTroops>("ShowGuildTroops", 1);
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->president()) << "a refused member list gives no recall buttons";
    ASSERT_TRUE(pumpUntil([&] { return list->list()->getItems().size() == 10u; }));
    EXPECT_FALSE(list->action(0)->isVisible());
    EXPECT_EQ(ui::findByName<ui::Text>(list->row(0), "TeamFighting")->getString(), "战力：2000");
    // Kept to compare the row object itself: the same pointer after a damaged refresh means the
    // rows weren't rebuilt.
    const auto first = list->row(0);
    for (const json& reply : {json{0, "失败"}, json{1, {0, "没有数据"}}, json{1, {1}}, json{1, {1, 5}}, json{1, "x"}}) {
        SCOPED_TRACE(reply.dump());
        server.setRule("clubCvcTeam", Reply_::withJson(reply));
        const size_t before = calls("clubCvcTeam").size();
        // Makes the open roster fetch again, now with the damaged reply.
        ZUVODispatchEvent(ZUVOEvent::UpdateGuildTroops);
        ASSERT_TRUE(sent("clubCvcTeam", before + 1));
        EXPECT_EQ(list->list()->getItems().size(), 10u);
        EXPECT_EQ(list->row(0), first);
    }
    harness.clearErrors();
}

TEST_F(TeamPopupsTest, AnOpposingRosterWithoutAGuildIdIsRefused)
{
    open();
    clearPrompt();
    // An opposing roster needs the other guild's id, so 0 is turned down with a prompt before a
    // popup appears.
    ZUVOOpenPopup("ShowGuildTroops", {.kind = 5, .id = 0});
    EXPECT_FALSE(popup<GuildTroops>());
    EXPECT_TRUE(prompted(lang("ID15036")));
    server.setRule("EnemyClubCvcTeam", Reply_::withJson({1, {1, json::array({rosterTeam(9, 40, 4)})}}));
    auto enemy = openPopup<GuildTroops>("ShowGuildTroops", 5, 302);
    ASSERT_TRUE(enemy);
    // Kind 5 asks for road 2 of the opposing guild, with that guild's id as the second value.
    EXPECT_EQ(lastParam("EnemyClubCvcTeam"), "[2,302]");
    EXPECT_TRUE(calls("getClubMember").empty());
    // Row 0 holds a team and row 5 is empty, and neither offers a button on an opponent's roster.
    EXPECT_FALSE(enemy->action(0)->isVisible());
    EXPECT_FALSE(enemy->action(5)->isVisible());
}

} // namespace
