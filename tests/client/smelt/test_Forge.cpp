// The forge and the role skills: the skill id scheme, prices and picks as
// tables, the upgrade and the equipment smelt against scripted replies
// (damaged ones book nothing), the chooser's ticks and the offer refresh.
#include "ForgeTestEnv.h"

#include "Layer/SkillLayer/SkillLayer.h"
#include "Layer/Shared/SkillRules.h"
#include "Layer/SmeltLayer/SmeltEquipmentChoose.h"
#include "Layer/SmeltLayer/SmeltEquipmentMake.h"
#include "Layer/SmeltLayer/SmeltEquipmentSpecial.h"
#include "Layer/SmeltLayer/SmeltLayer.h"
#include "Layer/SmeltLayer/SmeltRules.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Guard.h"
#include "ui/ImageView.h"
#include "ui/Find.h"
#include "ui/Text.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

TEST(ForgeRules, SkillIdsListsAndCosts)
{
    // An id is 20000 plus the job times 1000, the slot times 10 and the level, so job 3, slot 10,
    // level 5 gives 20000 + 3000 + 100 + 5 = 23105.
    EXPECT_EQ(ZUVOSkillId(1, 1, 0), 21010);
    EXPECT_EQ(ZUVOSkillId(3, 10, 5), 23105);
    EXPECT_EQ(ZUVOSkillDefaults(2), "22010,22020,22030,22040");
    // Job 7 gets job 1's list rather than ids beginning with 27.
    EXPECT_EQ(ZUVOSkillDefaults(7), "21010,21020,21030,21040");
    EXPECT_EQ(ZUVOSkillList("", 3), (std::vector<int64_t>{23010, 23020, 23030, 23040}));
    // A 0 in the stored list marks an unset slot and is replaced by that slot's level 0 skill: the
    // second place becomes 21020, the fourth 21040.
    EXPECT_EQ(ZUVOSkillList("21012,0,21031,0", 1), (std::vector<int64_t>{21012, 21020, 21031, 21040}));
    EXPECT_EQ(ZUVOSkillListFromReply("0"), "");
    struct Cost {
        int level;
        int64_t items, coins;
    };
    // The level is the one held before the upgrade, so going from 0 to 1 costs 10 items and 10000
    // coins.
    for (auto c : {Cost{0, 10, 10000}, {1, 50, 20000}, {2, 100, 40000}, {3, 400, 80000}, {4, 1000, 150000}}) {
        auto cost = ZUVOSkillUpgradeCost(c.level);
        ASSERT_TRUE(cost) << c.level;
        EXPECT_EQ(cost->items, c.items) << c.level;
        EXPECT_EQ(cost->coins, c.coins) << c.level;
    }
    // Level 5 has no further upgrade, so the result is empty and a caller has to test it before
    // reading a price.
    EXPECT_FALSE(ZUVOSkillUpgradeCost(5));
}

TEST(ForgeRules, ChooserCapacityAndPvpPositions)
{
    // The pairs sit on both sides of the steps: 14 still gives one place and 15 gives two, 34
    // gives three and 35 four. Level 3, below the first step at 5, gives all four.
    for (auto [level, capacity] : {std::pair{3, 4}, {5, 1}, {14, 1}, {15, 2}, {20, 2}, {25, 3}, {34, 3}, {35, 4}})
        EXPECT_EQ(ZUVOSkillChooserCapacity(level), capacity) << level;
    EXPECT_EQ(ZUVOPvpPositionLevel(1), 5);
    EXPECT_EQ(ZUVOPvpPositionLevel(4), 35);
}

TEST(ForgeRules, DrawPricesFollowTheRecord)
{
    // The first single draw of a day is free. The counter may arrive as a number or as text, and
    // "1" has to price like 1.
    EXPECT_EQ(ZUVORuneDrawPrice(1, json{{"todaytake", 0}}), 0);
    EXPECT_EQ(ZUVORuneDrawPrice(1, json{{"todaytake", "1"}}), 280);
    // A ten draw is never free here: 1500 while tentake is 0, 2500 once it has been used.
    EXPECT_EQ(ZUVORuneDrawPrice(10, json{{"tentake", 0}}), 1500);
    EXPECT_EQ(ZUVORuneDrawPrice(10, json{{"tentake", "2"}}), 2500);
    EXPECT_EQ(ZUVORuneKind(2), 22);
    EXPECT_EQ(ZUVORuneKind(9), 21);
    EXPECT_EQ(ZUVORuneExchangePrice(5), 2500);
}

TEST(ForgeRules, FusionPicksFiveUnitsInBagOrder)
{
    // The ids and counts mix text and numbers, and both must be read. The last digit of a rune id
    // is its level, and 18006 is no rune, so the pick passes over it.
    ZUVO_Item = json::array({json{{"itemid", "21012"}, {"count", "3"}}, json{{"itemid", 18006}, {"count", 9}},
                             json{{"itemid", "23052"}, {"count", "4"}}, json{{"itemid", "22014"}, {"count", 1}}});
    // All three of 21012 go in first, then two of the four 23052 fill the pick up to five.
    EXPECT_EQ(ZUVORuneFusionPick(2), (std::vector<int64_t>{21012, 21012, 21012, 23052, 23052}));
    // Fewer than five units give a short pick, not an empty one.
    EXPECT_EQ(ZUVORuneFusionPick(4), (std::vector<int64_t>{22014}));
    EXPECT_TRUE(ZUVORuneFusionPick(1).empty());
    EXPECT_FALSE(ZUVOIsRune(23052, 2, 4)); // slot 5 is beyond the forge's four
    // The bag is global and this test has no fixture to reset it, so it is emptied by hand for the
    // tests that follow.
    ZUVO_Item = json::array();
}

TEST(ForgeRules, GeneralsPreview)
{
    // A pexp of 36500 comes back as one of each of three books, listed after the 10 that rarity 1
    // and quality 0 yield.
    const json general = {{"name", "甲"}, {"rare", 1}, {"quality", 0}, {"pexp", 36500}};
    const auto preview = ZUVOGeneralsPreview({general});
    const std::string books = ",\n1" + ZUVOGetLanguage("ID11035") + ZUVOGetLanguage("ID11032") +
                              ZUVOGetLanguage("ID11036") + ",1" + ZUVOGetLanguage("ID11035") +
                              ZUVOGetLanguage("ID11031") + ZUVOGetLanguage("ID11036") + ",1" +
                              ZUVOGetLanguage("ID11035") + ZUVOGetLanguage("ID11030") + ZUVOGetLanguage("ID11036");
    EXPECT_EQ(preview.text, ZUVOGetLanguage("ID3199") + "\n10" + ZUVOGetLanguage("ID3316") + books);
    EXPECT_FALSE(preview.rarest);
    // Rarity 4 raises the rarest flag and adds a duplicates entry. That entry carries its own
    // trailing comma, which separates it from the 1000 in the text. With a pexp of 0 no book part
    // appears.
    const auto rare = ZUVOGeneralsPreview({json{{"name", "乙"}, {"rare", 4}, {"quality", 3}, {"pexp", 0}}});
    EXPECT_TRUE(rare.rarest);
    EXPECT_EQ(rare.duplicates, std::vector<std::string>{"乙*2,"});
    EXPECT_EQ(rare.text, ZUVOGetLanguage("ID3199") + "\n160" + ZUVOGetLanguage("ID3207") + ",乙*2,1000" +
                             ZUVOGetLanguage("ID3316"));
}

TEST(ForgeRules, SpecialRowsPerJob)
{
    for (int job : {1, 2, 3}) {
        const auto rows = ZUVOSpecialRows(job);
        ASSERT_EQ(rows.size(), 20u) << job;
        // The twenty rows form two halves of ten, and the job is checked on the first two rows of
        // each half. The message counts rows from 1.
        for (size_t i : {size_t{0}, size_t{1}, size_t{10}, size_t{11}})
            EXPECT_EQ(ZUVORecordWhole(rows[i].preview, "ejob", Whole::Truncate), job) << job << " row " << i + 1;
        EXPECT_EQ(rows[0].advid, 14);
        EXPECT_EQ(rows[0].m_shengwang, 2000);
        EXPECT_EQ(rows[10].advid, 17014);
        EXPECT_EQ(rows[10].m_shengwang, 20000);
        EXPECT_EQ(rows[10].m_num, 20000);
        // Both halves start from the same previewed piece; the second one differs in its advid and
        // its higher price.
        EXPECT_EQ(rows[0].preview["eid"], rows[10].preview["eid"]);
    }
    EXPECT_EQ(ZUVOSpecialAttributeValue(14), 400);
    EXPECT_EQ(ZUVOSpecialAttributeValue(99), 0);
}

TEST_F(ForgeTest, UpgradeChargesTheLevelBefore)
{
    auto& user = User::getInstance();
    // With nothing stored the popup shows the level 0 skill of each slot.
    user.uskill = "";
    owns({{18006, 30}});
    auto popup = SkillLayer::create();
    toolRoot->addChild(popup);
    EXPECT_EQ(popup->skills(), (std::vector<int64_t>{21010, 21020, 21030, 21040}));
    popup->selectRow(2);
    server.setRule("upskill", ScriptedReply::withJson(json::array({1, json::array({1, json::array({21010, 21021, 21030, 21040})})})));
    popup->upgrade();
    ASSERT_TRUE(settled());
    // Only the slot number goes out; the reply brings the whole new list, which replaces the
    // stored one.
    EXPECT_EQ(sent("upskill").front(), "[2]");
    EXPECT_EQ(user.uskill, "21010,21021,21030,21040");
    // The price is that of level 0: 30 - 10 = 20 items and 100000 - 10000 = 90000 coins. Priced at
    // the new level 1 it would have been 50 items, more than the bag holds.
    EXPECT_EQ(ZUVOItemCount(18006), 20);
    EXPECT_EQ(user.ucoin, 90000);
    EXPECT_EQ(popup->selectedSlot(), 2);
    // Slots count from 1 and the list from 0, so slot 2 is index 1.
    EXPECT_EQ(popup->skills()[1], 21021);
    // The upgraded row's icon keeps its picture under the effect.
    auto icon = ui::findByTag<ui::ImageView>(popup->row(2), 2);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getFile(), configures::needDesignRow("cfg_skill", "21021").needText("picindex") + ".jpg");
    ASSERT_TRUE(icon->getRenderer());
    // The renderer must still hang on the icon itself; a picture moved off it would keep the right
    // file name and yet not be drawn there.
    EXPECT_EQ(icon->getRenderer()->parent(), icon.get());
}

TEST_F(ForgeTest, DamagedUpgradeRepliesBookNothing)
{
    auto& user = User::getInstance();
    user.uskill = "21010,21020,21030,21040";
    owns({{18006, 30}});
    auto popup = SkillLayer::create();
    toolRoot->addChild(popup);
    // The skill list is the last payload element, so damaged() spoils exactly the value that would
    // be stored.
    const json good = json::array({1, json::array({1, json::array({21011, 21020, 21030, 21040})})});
    for (const auto& [what, reply] : damaged(good)) {
        server.setRule("upskill", ScriptedReply::withJson(reply));
        popup->upgrade();
        ASSERT_TRUE(settled()) << what;
        // A short extra run lets anything queued behind the reply take effect before the state is
        // checked.
        pumpFor(0.02);
        EXPECT_FALSE(toolRoot->loading) << what;
        EXPECT_EQ(user.uskill, "21010,21020,21030,21040") << what;
        EXPECT_EQ(ZUVOItemCount(18006), 30) << what;
        EXPECT_EQ(user.ucoin, 100000) << what;
    }
    user.ulv = 1;
    // The loop above has already sent requests, so the refusal at level 1 is proved by an
    // unchanged count, not by an empty list.
    const size_t before = sent("upskill").size();
    popup->upgrade();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID3303"));
    pumpFor(0.02);
    EXPECT_EQ(sent("upskill").size(), before);
}

TEST_F(ForgeTest, AutoPickLeavesGemsArtifactsAndGold)
{
    // Piece 12 carries a gem, 13 an advp and 14 four stars; just 11 and 15 are plain enough for
    // the automatic pick.
    own({samplePiece(11, 3010, 0), samplePiece(12, 3010, 0, {{"gemstr", "101,0,0,0"}}),
         samplePiece(13, 3010, 0, {{"advp", 14}}), samplePiece(14, 3010, 0, {{"star", 4}}), samplePiece(15, 3010, 0)});
    auto forge = openForge();
    std::vector<std::string> picked;
    // Unfilled places hold something other than an object and are skipped.
    for (const auto& p : forge->chooseEquipments)
        if (p.is_object())
            picked.push_back(ZUVORecordText(p, "eid"));
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<std::string>{"11", "15"}));
    EXPECT_EQ(forge->makeInformation["forgeneed"], 50);
}

TEST_F(ForgeTest, SmeltBooksAtOnceAndSurvivesLeaving)
{
    own({samplePiece(11, 3010, 0), samplePiece(15, 3010, 0)});
    auto forge = openForge();
    const json returned = samplePiece(99, 3010, 0);
    // In the payload 40 is the forge points gained, the array holds the returned pieces as pairs,
    // and the closing 300 is the coins gained.
    server.setRule("delEquipnew", ScriptedReply::withJson(json::array(
                                      {1, json::array({1, 40, json::array({json::array({0, returned})}), 0, 0, 0, 300})})));
    forge->smelt();
    ASSERT_TRUE(pumpUntil([&] { return forge->resultPlaying(); }));
    // The ids travel as one comma-joined text, here with the later piece first.
    EXPECT_EQ(sent("delEquipnew").back(), "[\"15,11\"]");
    // Booked with the reply: leaving the screen during the furnace loses nothing.
    forge->unInit();
    // The gains are added to what the user had: 100 + 40 points and 100000 + 300 coins.
    EXPECT_EQ(User::getInstance().forgepoint, 140);
    EXPECT_EQ(User::getInstance().ucoin, 100300);
    EXPECT_FALSE(pieceOf(11));
    EXPECT_FALSE(pieceOf(15));
    EXPECT_TRUE(pieceOf(99));
    EXPECT_FALSE(growthRoot->blocked);
}

TEST_F(ForgeTest, DamagedSmeltRepliesBookNothing)
{
    own({samplePiece(11, 3010, 0)});
    auto forge = openForge();
    // damaged() spoils the last element, the coins, while the 40 points before it stay valid. A
    // handler that booked element by element would fail here, so the whole reply has to be checked
    // before anything changes.
    const json good = json::array({1, json::array({1, 40, json::array(), 0, 0, 0, 300})});
    auto cases = damaged(good);
    json badPiece = good;
    badPiece[1][2] = json::array({json::array({0, "nonsense"})});
    cases.push_back({"returned piece no record", badPiece});
    for (const auto& [what, reply] : cases) {
        server.setRule("delEquipnew", ScriptedReply::withJson(reply));
        forge->smelt();
        ASSERT_TRUE(settled()) << what;
        pumpFor(0.02);
        EXPECT_FALSE(forge->resultPlaying()) << what;
        EXPECT_TRUE(pieceOf(11)) << what;
        EXPECT_EQ(User::getInstance().forgepoint, 100) << what;
        EXPECT_EQ(User::getInstance().ucoin, 100000) << what;
    }
    // Nothing placed: the prompt, no request.
    forge->refresh(json::array());
    // Taken after the loop, whose requests would otherwise hide whether this tap sent one.
    const size_t before = sent("delEquipnew").size();
    forge->smelt();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID100393"));
    EXPECT_EQ(sent("delEquipnew").size(), before);
}

TEST_F(ForgeTest, GoldPieceAsksFirst)
{
    own({samplePiece(14, 3010, 0, {{"star", 4}})});
    auto forge = openForge();
    // The automatic pick leaves a four-star piece out, so it is placed by hand.
    forge->refresh(json::array({*pieceOf(14)}));
    forge->smelt();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, ZUVOGetLanguage("ID3234"));
    pumpFor(0.02);
    EXPECT_TRUE(sent("delEquipnew").empty());
}

TEST_F(ForgeTest, ChooserTicksAndBlocks)
{
    std::vector<json> pieces;
    for (int eid = 21; eid <= 28; ++eid)
        pieces.push_back(samplePiece(eid, 3010, 0, {{"star", eid == 28 ? 4 : 1}}));
    ZUVO_Equipment = json(pieces);
    ZUVOClassify(ZUVO_Equipment);
    // Six places, three of them filled; null marks a free one.
    json have = json::array({pieces[0], pieces[1], nullptr, nullptr, pieces[4], nullptr});
    auto chooser = SmeltEquipmentChoose::create(6, 3, have);
    toolRoot->addChild(chooser);
    frames(12);
    ASSERT_EQ(chooser->rowCount(), 8u); // the gold piece is listed here
    EXPECT_EQ(chooser->chooseCount, 3);
    // The placed pieces head the list, although the third of them is fifth in the bag.
    for (size_t i : {0, 1, 2})
        EXPECT_EQ(chooser->mark(i), SmeltEquipmentChoose::Mark::Ticked);
    for (size_t i : {3, 4, 5})
        chooser->tick(i);
    EXPECT_EQ(chooser->chooseCount, 6);
    // With six of six chosen, an unticked row turns to Blocked and a tap on it changes nothing.
    // Taking any tick off frees a place and unblocks it again.
    EXPECT_EQ(chooser->mark(7), SmeltEquipmentChoose::Mark::Blocked);
    chooser->tick(7);
    EXPECT_EQ(chooser->chooseCount, 6);
    chooser->tick(0);
    EXPECT_EQ(chooser->mark(7), SmeltEquipmentChoose::Mark::Unticked);
    json got;
    int events = 0;
    // The payload is reached through a pointer, so the listener copies it during the call instead
    // of keeping the pointer.
    engine::Director::instance().eventDispatcher().addCustomListener(
        "refreshSmelt", [&](engine::EventCustom& e) {
            ++events;
            got = *e.data<json>();
        }, chooser.get());
    chooser->confirm();
    EXPECT_EQ(events, 1);
    // Six ticks less the one removed; free places are not passed on.
    EXPECT_EQ(got["equipmentTables"].size(), 5u);
}

TEST_F(ForgeTest, RefreshIsFreeThenPaid)
{
    // The offer starts with one free refresh. The reply sets resettime to 0, and from then on a
    // refresh opens the dialog before it sends.
    json offer = kOffer;
    auto popup = SmeltEquipmentMake::create(offer);
    toolRoot->addChild(popup);
    json next = kOffer;
    next["resettime"] = 0;
    server.setRule("resetForgenew", ScriptedReply::withJson(json::array({1, json::array({1, next})})));
    popup->refreshEquipment();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(toolRoot->dialogs.empty());
    EXPECT_EQ(popup->resettime, 0);
    // Now it asks; a refusal changes nothing.
    server.setRule("resetForgenew", ScriptedReply::withJson(json::array({1, json::array({0, "元宝不足"})})));
    popup->refreshEquipment();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, ZUVOGetLanguage("ID100389"));
    toolRoot->confirm(0);
    ASSERT_TRUE(settled());
    pumpFor(0.02);
    EXPECT_EQ(lastPrompt(), "元宝不足");
    EXPECT_EQ(popup->resettime, 0);
    // One free request and one paid request; opening the dialog sent nothing by itself.
    EXPECT_EQ(sent("resetForgenew").size(), 2u);
}

// The offer's score line is violet and the stage line brown, with or without
// a weapon's job line above them; an item offer shows no slot name.
TEST_F(ForgeTest, OfferLinesTakeTheirColoursAndAnItemDropsTheSlotName)
{
    for (int64_t ceid : {1101, 3010}) {
        SCOPED_TRACE(ceid);
        json offer = {{"resettime", 1}, {"forgeneed", 50}, {"type", "equip"}, {"equip", json::array({0, samplePiece(0, ceid, 0)})}};
        auto popup = SmeltEquipmentMake::create(offer);
        toolRoot->addChild(popup);
        auto lay = ui::findByName(popup, "Panel_lay");
        ASSERT_TRUE(lay);
        // Counts the lines that were found, since the loop would pass without a check if neither
        // were there.
        int checked = 0;
        for (const auto& node : lay->children()) {
            auto text = std::dynamic_pointer_cast<ui::Text>(node);
            if (!text)
                continue;
            const std::string line = text->getString();
            // rfind with position 0 tests for a prefix without searching the rest of the line.
            if (line.rfind(ZUVOGetLanguage("ID100203"), 0) == 0) {
                EXPECT_EQ(text->getColor(), ZUVO_FontZi);
                ++checked;
            } else if (line.rfind(ZUVOGetLanguage("ID8190"), 0) == 0) {
                EXPECT_EQ(text->getColor(), ZUVO_FontColoer);
                ++checked;
            }
        }
        EXPECT_EQ(checked, 2);
        auto frame = ui::findByTag(popup, 1006);
        ASSERT_TRUE(frame);
        auto slotName = ui::findByName<ui::Text>(frame, "type_name");
        ASSERT_TRUE(slotName);
        EXPECT_FALSE(slotName->getString().empty());
        const json item = {{"resettime", 0}, {"forgeneed", 50}, {"forgepoint", "100"}, {"type", "item"}, {"item", "18006"}};
        server.setRule("resetForgenew", ScriptedReply::withJson(json::array({1, json::array({1, item})})));
        popup->refreshEquipment();
        ASSERT_TRUE(settled());
        EXPECT_EQ(popup->offerType, "item");
        // This is the node found before the refresh, so the same label must have been emptied, not
        // replaced by another.
        EXPECT_EQ(slotName->getString(), "");
        popup->removeFromParent();
    }
}

TEST_F(ForgeTest, ShardConversionNeedsTen)
{
    // Nine is one short of a conversion, so the popup prompts and sends nothing.
    owns({{4, 9}});
    auto popup = SmeltEquipmentSpecial::create();
    toolRoot->addChild(popup);
    popup->convertShards();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID13010"));
    pumpFor(0.02);
    EXPECT_TRUE(sent("useItem").empty());
}

} // namespace
