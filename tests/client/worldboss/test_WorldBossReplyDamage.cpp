// Damaged replies to the world-boss calls: the boss goes on polling.
#include "../PveDamageFixture.h"

namespace {

TEST_F(PveDamageTest, WorldBossCallsChangeNothingAndPollingGoesOn)
{
    // json::array keeps the single boss inside a list. The reply wraps this record once more, so
    // in good the first boss is at [1][1][0] and the own entry at [1][3].
    const json stored = {1, json::array({{{"bossid", "1011"}, {"temphp", 5}, {"sumhp", 10}}}), json::array(),
                         {{"ts", 0}, {"nts", at(12, 10)}, {"atk", 0}, {"myrank", 0}}};
    const json good = {1, stored};
    open();
    User::getInstance().ts = at(12, 10);
    User::getInstance().worldBossData = stored;
    server.setRule("getWorldBossInfo", ScriptedReply::withJson(good));
    main->setLayer(ZUVO_MAINLAYER::WorldBoss_LAYER);
    auto screen = std::dynamic_pointer_cast<WorldBossExLayer>(main->getLayer(ZUVO_MAINLAYER::WorldBoss_LAYER));
    ASSERT_TRUE(pumpUntil([&] { return calls("getWorldBossInfo").size() == 1; }));
    settle();
    harness.frames(2);
    // Damage inside the record: a boss without hit points, an own entry of the wrong kind.
    json noHp = good, badOwn = good, unknownBoss = good;
    noHp[1][1][0].erase("temphp");
    badOwn[1][3] = "x";
    unknownBoss[1][1][0]["bossid"] = "9999";
    auto cases = damaged(good, 2);
    cases.emplace_back("boss without hit points", noHp);
    cases.emplace_back("own entry of the wrong kind", badOwn);
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        // Counting from the calls already sent makes each case wait for exactly its own poll.
        const size_t sent = calls("getWorldBossInfo").size();
        // The damaged rule must be in place before time moves on, or the next poll would get the
        // previous case's reply.
        server.setRule("getWorldBossInfo", ScriptedReply::withJson(reply));
        User::getInstance().worldBossData = stored;
        harness.advance(5.01);
        ASSERT_TRUE(pumpUntil([&] { return calls("getWorldBossInfo").size() == sent + 1; }));
        // The failure reaches the player as a prompt. Clearing it afterwards keeps the next case
        // from passing on an old one.
        ASSERT_TRUE(pumpUntil([&] { return !prompt().empty(); })) << name;
        clearPrompt();
        EXPECT_EQ(User::getInstance().worldBossData, stored);
        // A screen that stopped polling at a bad reply would fail here, and the next case would
        // wait in vain for its call.
        EXPECT_TRUE(screen->polling());
    }
    // A boss the tables lack is drawn without a name.
    server.setRule("getWorldBossInfo", ScriptedReply::withJson(unknownBoss));
    const size_t sent = calls("getWorldBossInfo").size();
    harness.advance(5.01);
    ASSERT_TRUE(pumpUntil([&] { return calls("getWorldBossInfo").size() == sent + 1; }));
    // The record is stored whole although its boss id is unknown, so a missing table row does not
    // count as damage.
    ASSERT_TRUE(pumpUntil([&] { return User::getInstance().worldBossData == unknownBoss[1]; }));
    harness.frames(1);
    EXPECT_TRUE(screen->polling());

    // The revive purchase.
    User::getInstance().ug = 300;
    const json own = {{"ts", 0}, {"nts", at(12, 10)}, {"atk", 0}, {"myrank", 0}};
    // Here the own entry sits directly behind the inner 1, so [1][1] is the entry that loses its
    // ts.
    json missingTs = {1, {1, own}};
    missingTs[1][1].erase("ts");
    auto purchases = damaged({1, {1, own}}, 2);
    purchases.emplace_back("own entry without ts", missingTs);
    for (const auto& [name, reply] : purchases) {
        SCOPED_TRACE(name);
        server.setRule("clearWorldBossTime", ScriptedReply::withJson(reply));
        // Read anew for each case, since the stored record is now the one with the unknown boss
        // and no longer the one from the start.
        const json before = User::getInstance().worldBossData;
        auto popup = WorldBossResetLayer::create(at(12, 30), screen);
        screen->addChild(popup, 50);
        popup->RequestResetWorldBoss();
        answered("clearWorldBossTime");
        EXPECT_EQ(User::getInstance().ug, 300);
        EXPECT_EQ(User::getInstance().worldBossData, before);
        // A failed purchase leaves the popup open with the 300 ug unspent, so the test has to
        // remove it before the next case.
        EXPECT_TRUE(popup->parent());
        popup->removeFromParent();
    }
}

TEST_F(PveDamageTest, RewardCallsChangeNothing)
{
    open();
    const json list = {{{"gid", "1011"}, {"getts", "1"}}};
    User::getInstance().worldBossGiftData = list;
    // With a claimable tier stored and the flag on, a failed load that cleared either would show.
    User::getInstance().worldBossGiftHave = true;
    for (const auto& [name, reply] : damaged({1, {1, list}}, 2)) {
        SCOPED_TRACE(std::string("getWorldBossGiftInfo: ") + name);
        server.setRule("getWorldBossGiftInfo", ScriptedReply::withJson(reply));
        auto popup = WorldBossGiftLayer::create();
        main->addChild(popup, 30);
        answered("getWorldBossGiftInfo");
        EXPECT_EQ(User::getInstance().worldBossGiftData, list);
        EXPECT_TRUE(User::getInstance().worldBossGiftHave);
        popup->removeFromParent();
    }
    // The list must load properly again, because each claim below taps the button of its first
    // row.
    server.setRule("getWorldBossGiftInfo", ScriptedReply::withJson({1, {1, list}}));
    // The first pair is good and worth 500 coins, yet nothing may be booked: one bad entry rejects
    // the whole claim.
    json wrongPair = {1, {1, {{1, 500}, {"x"}}}};
    auto claims = damaged({1, {1, {{1, 500}}}}, 2);
    claims.emplace_back("an entry of one element", wrongPair);
    // Amounts no count holds.
    claims.emplace_back("coins of 2^63", json{1, {1, {{1, "9223372036854775808"}}}});
    // The string above is one more than the largest int64_t. These doubles lie far outside its
    // range too, and C++ leaves converting such a double undefined, so they must be refused before
    // any conversion.
    claims.emplace_back("coins of 1e300", json{1, {1, {{1, 1e300}}}});
    claims.emplace_back("coins of -1e300", json{1, {1, {{1, -1e300}}}});
    for (const auto& [name, reply] : claims) {
        SCOPED_TRACE(std::string("getWorldBossGift: ") + name);
        server.setRule("getWorldBossGift", ScriptedReply::withJson(reply));
        auto popup = WorldBossGiftLayer::create();
        main->addChild(popup, 30);
        // Lets the list reply arrive first, so the tap meets a finished row.
        settle();
        const int64_t coins = User::getInstance().ucoin;
        harness.tap(ui::findByName<ui::Widget>(popup->list()->getItem(0), "ButtonTake"));
        answered("getWorldBossGift");
        EXPECT_EQ(User::getInstance().ucoin, coins);
        popup->removeFromParent();
    }
}

} // namespace
