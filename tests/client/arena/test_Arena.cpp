// The arena on the main screen: the list and its own row, the challenge
// through the battle panel, attempt packs with and without a pending
// opponent, the rank rewards and the unload a quick return keeps.
#include "ArenaFixture.h"

#include "Layer/Shared/BattleLog.h"
#include "Layer/RichText/KQRichText.h"
#include "ui/ImageView.h"

namespace {

using nlohmann::json;

TEST_F(ArenaTest, TheListShowsTheLadderAroundTheOwnRow)
{
    open();
    // The 0.2 s delay keeps the request open over the single frame below, so the header is checked
    // while no list has come yet. openArena() settles before it returns, too late to see that
    // state.
    server.setRule("getPvpNew", Reply_::withJson({1, {1, "", arenaList()}}).after(0.2));
    main->setLayer(ZUVO_MAINLAYER::MATCH_LAYER);
    harness.frames(1);
    // Hidden until a good reply.
    EXPECT_FALSE(in(arena()->layout(), "topImage")->isVisible());
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls("getPvpNew").size(), 1u);
    EXPECT_EQ(calls("getPvpNew")[0].field("param"), "[]");
    auto top = in(arena()->layout(), "topImage");
    EXPECT_TRUE(top->isVisible());
    // The rank is the index of the row whose uid is the player's: SetUp sets uid 1, and
    // arenaList() gives that uid index 6.
    EXPECT_EQ(text(in(top, "Label_paiming")), "6");
    EXPECT_EQ(text(in(top, "times_0")), "5");
    ASSERT_EQ(arena()->list()->getItemCount(), 10u);
    // The rows are also kept in this global list, which the late-reply test below watches.
    EXPECT_EQ(ZUVO_PK_User.size(), 10u);

    // The own row has no challenge button; the others have one.
    EXPECT_FALSE(in(row(5), "tiaozhan")->isVisible());
    // Rows count from 0 and ranks from 1: row(5) is rank 6, the player's own, and row(4) is rank
    // 5.
    EXPECT_TRUE(in(row(4), "tiaozhan")->isVisible());
    EXPECT_EQ(text(in(row(0), "text_lv")), "Lv33");
    EXPECT_EQ(text(in(row(0), "paiming")), "1");
    // No generals: no slot. Two: the badge only for a quality above 0.
    EXPECT_FALSE(in(row(0), "role")->isVisible());
    std::vector<engine::Ptr<engine::Node>> slots;
    // in() gives back one widget for a name, but both slots are named "role", so the cell's
    // children are walked instead.
    for (const auto& c : in(row(1), "Cell")->children())
        if (c->getName() == "role")
            slots.push_back(c);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_FLOAT_EQ(slots[1]->getPositionX() - slots[0]->getPositionX(), 100);
    // The first general has the number 0 as quality, the second the text "3". Both forms must be
    // read, and only the second is above 0.
    EXPECT_FALSE(in(slots[0], "wujiang_quality_0")->isVisible());
    EXPECT_TRUE(in(slots[1], "wujiang_quality_0")->isVisible());
    EXPECT_EQ(std::dynamic_pointer_cast<ui::ImageView>(in(slots[1], "touxiang"))->getFile(), "icon_jingliang_touxiang.png");

    // Heads open the player's details: the role, or the n-th general's page.
    auto& shown = recordDetails();
    // Brings the second row into view, wherever the list was scrolled, so that the taps land on
    // it.
    arena()->list()->jumpToTop();
    harness.tap(in(row(1), "renwu"));
    harness.tap(in(slots[1], "wujiang_tou"));
    ASSERT_EQ(shown.size(), 2u);
    // The second row's uid is 20000 + 2. Kind 0 stands for the role and kind 2 for the second
    // general, so kinds count generals from 1 though slots count from 0.
    EXPECT_EQ(shown[0], std::make_pair(int64_t{20002}, 0));
    EXPECT_EQ(shown[1], std::make_pair(int64_t{20002}, 2));
    // An error in a callback goes to the error handler instead of stopping the test, so the count
    // is checked at the end.
    EXPECT_EQ(trapped, 0);
}

TEST_F(ArenaTest, TheHeaderButtonsRowButtonsAndCaptionsDrawApart)
{
    open();
    server.setRule("getPvpNew", Reply_::withJson({1, {1, "", arenaList()}}));
    main->setLayer(ZUVO_MAINLAYER::MATCH_LAYER);
    ASSERT_TRUE(settle());
    auto top = in(arena()->layout(), "topImage");
    // picture() measures the first visible child that is no label, so the check is on what is
    // drawn and not on the buttons' own boxes.
    EXPECT_FALSE(picture(in(top, "PvpBuy")).intersects(picture(in(top, "rewardBtn"))));
    // A row's challenge button lies inside the list.
    arena()->list()->jumpToTop();
    // Runs a frame after the jump, before world positions are measured.
    harness.frames(1);
    const engine::Rect list = drawn(*arena()->list());
    // The first row belongs to another player, so its challenge button is visible; the own row's
    // is hidden.
    const engine::Rect challenge = picture(in(row(0), "tiaozhan"));
    EXPECT_GE(challenge.minX(), list.minX());
    EXPECT_LE(challenge.maxX(), list.maxX());
    // The halves of each bottom caption sit side by side on their button.
    for (const char* name : {"Match", "HonorFor", "refresh"}) {
        auto button = in(arena()->layout(), name);
        auto left = button->getChildByName("font1"), right = button->getChildByName("font2");
        // drawn() takes the nodes by reference, so a missing half has to end the test here.
        ASSERT_TRUE(left && right) << name;
        const engine::Rect l = drawn(*left), r = drawn(*right), b = drawn(*button);
        // The halves may overlap by up to half a unit, which leaves room for rounding.
        EXPECT_LE(l.maxX(), r.minX() + 0.5f) << name;
        EXPECT_GE(l.minX(), b.minX()) << name;
        EXPECT_LE(r.maxX(), b.maxX()) << name;
    }
}

TEST_F(ArenaTest, AListWithoutTheOwnRowShowsNoRank)
{
    json rows = arenaList();
    // Position 5 holds rank 6, the only row with the player's uid. Nine rows stay, and the rank
    // label falls back to a dash.
    rows.erase(5);
    auto layer = openArena(rows);
    EXPECT_EQ(text(in(in(layer->layout(), "topImage"), "Label_paiming")), "-");
    EXPECT_EQ(layer->list()->getItemCount(), 9u);
    EXPECT_EQ(trapped, 0);
}

TEST_F(ArenaTest, AChallengeWithAttemptsGoesToTheBattlePanel)
{
    auto layer = openArena();
    harness.tap(in(row(3), "tiaozhan"));
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::FIGHT_LAYER);
    EXPECT_EQ(loop()->nextFightType, FightType::FightTopPvp);
    // The fight is keyed by the opponent's uid, not by his rank: row(3) is rank 4, so 20000 + 4.
    EXPECT_EQ(loop()->nextFightId, 20004);
    EXPECT_EQ(User::getInstance().pvp, 5); // the battle panel takes the attempt
}

TEST_F(ArenaTest, PacksBuyAttemptsAndStartThePendingChallenge)
{
    User& user = User::getInstance();
    // Set before the arena opens: with no attempts left, a challenge tap has to lead to the
    // purchase dialog instead of the battle panel.
    user.pvp = 0;
    user.vip = 2; // three packs a day
    user.ug = 1000;
    openArena();

    // A challenge without attempts asks to buy; cancelling keeps the opponent.
    harness.tap(in(row(3), "tiaozhan"));
    ASSERT_TRUE(alert());
    EXPECT_TRUE(calls("buyPvpNew").empty());
    harness.tap(alert()->closeButton());
    // The flag and the uid together are the pending challenge. They outlive a cancelled dialog and
    // a refused buy, and only a pack that is really bought uses them up.
    EXPECT_TRUE(arena()->IsButtonTiaozhan);
    EXPECT_EQ(arena()->IndexNum, 20004);

    // A refused buy changes nothing.
    server.setRule("buyPvpNew", Reply_::withJson({1, {0, "元宝不足"}}));
    harness.tap(in(in(arena()->layout(), "topImage"), "PvpBuy"));
    ASSERT_TRUE(alert());
    harness.tap(alert()->confirmButton());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(prompted("元宝不足"));
    EXPECT_EQ(user.pvp, 0);
    EXPECT_EQ(user.ug, 1000);
    EXPECT_TRUE(arena()->IsButtonTiaozhan);

    // The buy button's pack starts the pending challenge.
    server.setRule("buyPvpNew", Reply_::withJson({1, {1, {{"buypvp", 2}}}}));
    // One pack is already bought, so this is the second, which costs 100 and not 50: 1000 - 100 =
    // 900. The reply's 2 becomes the new count, and the attempts go from 0 to 3.
    user.pvpBuyTimes = 1;
    harness.tap(in(in(arena()->layout(), "topImage"), "PvpBuy"));
    harness.tap(alert()->confirmButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(user.pvp, 3);
    EXPECT_EQ(user.pvpBuyTimes, 2);
    EXPECT_EQ(user.ug, 900);
    // Cleared once used, so that a later pack does not start the same fight again.
    EXPECT_FALSE(arena()->IsButtonTiaozhan);
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::FIGHT_LAYER);
    EXPECT_EQ(loop()->nextFightId, 20004);
}

TEST_F(ArenaTest, WithNoPackLeftTapsSendNothing)
{
    User& user = User::getInstance();
    user.pvp = 0;
    user.vip = 0;
    // VIP level 0 allows one pack a day, and this count says it is used up.
    user.pvpBuyTimes = 1;
    openArena();
    harness.tap(in(row(4), "tiaozhan"));
    harness.tap(in(in(arena()->layout(), "topImage"), "PvpBuy"));
    EXPECT_FALSE(alert());
    // A challenge that cannot be paid for must leave nothing pending, or the pack bought below
    // would start a fight.
    EXPECT_FALSE(arena()->IsButtonTiaozhan);
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::MATCH_LAYER);
    // Without a pending opponent a pack only adds attempts.
    user.pvpBuyTimes = 0;
    // The count comes as text here and as a number in the test above; both are accepted.
    server.setRule("buyPvpNew", Reply_::withJson({1, {1, {{"buypvp", "1"}}}}));
    harness.tap(in(in(arena()->layout(), "topImage"), "PvpBuy"));
    harness.tap(alert()->confirmButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(user.pvp, 3);
    EXPECT_EQ(text(in(in(arena()->layout(), "topImage"), "times_0")), "3");
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::MATCH_LAYER);
    // A pack adds its 3 to the attempts left: 2 left make 5.
    user.pvp = 2;
    user.pvpBuyTimes = 0;
    server.setRule("buyPvpNew", Reply_::withJson({1, {1, {{"buypvp", "2"}}}}));
    harness.tap(in(in(arena()->layout(), "topImage"), "PvpBuy"));
    ASSERT_TRUE(alert());
    harness.tap(alert()->confirmButton());
    ASSERT_TRUE(settle());
    EXPECT_EQ(user.pvp, 5);
}

TEST_F(ArenaTest, TheRewardsPopupListsTheOwnBracketAndTheTable)
{
    auto layer = openArena();
    harness.tap(zuvo_ui::child(layer->layout(), MatchLayer::kRewardsTag));
    auto popup = main->getChildByName("PvpReward");
    ASSERT_TRUE(popup);
    std::vector<std::string> lines;
    // Each line is dumped as text, so a label or picture is found however deep it is nested.
    for (const auto& c : zuvo_ui::named(popup, "Panel_lines")->children())
        lines.push_back(test_support::dumpTree(*c));
    ASSERT_EQ(lines.size(), 10u);
    // Rank 6 is in the bracket 4-10: 100 diamonds, 1000 honour, 10000 coins.
    for (const char* part : {"Label \"100\"", "Label \"1000\"", "icon_yuanbao_BIG.png", "icon_rongyuzhi.png"})
        EXPECT_NE(lines[0].find(part), std::string::npos) << part;
    // The table's eight brackets fill the last eight of the ten lines. 4-10 is the fourth of them,
    // so it stands at 2 + 3 = 5.
    EXPECT_NE(lines[5].find("4-10"), std::string::npos);
    harness.tap(zuvo_ui::named(popup, "closeOK"));
    EXPECT_FALSE(main->getChildByName("PvpReward"));
}

TEST_F(ArenaTest, AQuickReturnKeepsTheScreenAndALateReplyIsDropped)
{
    auto layer = openArena();
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    main->setLayer(ZUVO_MAINLAYER::MATCH_LAYER);
    ASSERT_TRUE(settle());
    // Lets time pass so that an unload left over from the first exit would run now; the layer must
    // still be loaded afterwards.
    harness.advance(0.1);
    EXPECT_TRUE(layer->isInit());
    EXPECT_TRUE(layer->layout());
    EXPECT_EQ(layer->list()->getItemCount(), 10u);

    // Left for good: unloaded after the delay; its slow reply keeps the list
    // and draws nothing.
    server.setRule("getPvpNew", Reply_::withJson({1, {1, "", json::array()}}).after(0.3));
    harness.tap(zuvo_ui::child(layer->layout(), MatchLayer::kRefreshTag));
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    harness.advance(0.05);
    EXPECT_FALSE(layer->isInit());
    // The global list turning empty proves that the late reply has arrived. Without this wait the
    // check on the children could pass before there was anything to draw.
    EXPECT_TRUE(pumpUntil([] { return ZUVO_PK_User.empty(); }, 10));
    EXPECT_TRUE(layer->children().empty());
    EXPECT_EQ(trapped, 0);
}

TEST_F(ArenaTest, DamagedRepliesChangeNothing)
{
    User& user = User::getInstance();
    auto layer = openArena();
    const json good = {1, {1, "", arenaList()}};
    // In order: a failed call, a refusal, no body, a body without a list, and a text in place of
    // the list. json{1} is the array [1], not the number 1.
    for (const json& reply : {json{0, "服务器繁忙"}, json{1, {0, "竞技场维护"}}, json{1}, json{1, {1, ""}},
                              json{1, {1, "", "x"}}}) {
        SCOPED_TRACE("getPvpNew " + reply.dump());
        server.setRule("getPvpNew", Reply_::withJson(reply));
        // The count runs on through all the cases, so each compares with its own start. Waiting
        // for a prompt or a new trapped error makes sure the reply was handled before the
        // unchanged state is checked.
        const int traps = trapped;
        harness.tap(zuvo_ui::child(layer->layout(), MatchLayer::kRefreshTag));
        ASSERT_TRUE(pumpUntil([&] { return !prompt().empty() || trapped > traps; }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(ZUVO_PK_User.size(), 10u);
        EXPECT_EQ(layer->list()->getItemCount(), 10u);
        // A prompt left standing would end the next case's wait before its reply came.
        clearPrompt();
    }
    user.pvp = 0;
    // Enough for the first pack's 50, so a wrong debit would show as 450.
    user.ug = 500;
    for (const json& reply : {json{0, "服务器繁忙"}, json{1, {0, "元宝不足"}}, json{1, {1}}, json{1, {1, "x"}},
                              json{1, {1, {{"buypvp", "many"}}}}}) {
        SCOPED_TRACE("buyPvpNew " + reply.dump());
        server.setRule("buyPvpNew", Reply_::withJson(reply));
        const int traps = trapped;
        harness.tap(in(row(4), "tiaozhan"));
        ASSERT_TRUE(alert());
        harness.tap(alert()->confirmButton());
        ASSERT_TRUE(pumpUntil([&] { return !prompt().empty() || trapped > traps; }));
        ASSERT_TRUE(settle());
        // Attempts, packs and diamonds are checked apart, so a pack applied only in part is
        // noticed too. The layer check shows that the pending challenge did not start.
        EXPECT_EQ(user.pvp, 0);
        EXPECT_EQ(user.pvpBuyTimes, 0);
        EXPECT_EQ(user.ug, 500);
        EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::MATCH_LAYER);
        clearPrompt();
    }
}

} // namespace
