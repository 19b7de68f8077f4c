// The strengthening popup: its labels and prices, the one-level and
// one-key requests against the local server, the order of a success (the
// record in place, the coins taken, the effect, then the wearer) on the
// headless clock, and damaged replies.
#include "GrowthTestEnv.h"

#include "Layer/EquipmentLayer/EquipmentStreng.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Text.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// Drives the strengthening popup against the scripted server and checks both what it shows and
// what it sends. A test puts a piece into the held list with own, opens the popup on that piece's
// icon, gives the server a rule for one function and then calls streng or oneKey, or taps the
// button. Labels are read through the popup's panel, levels from the held record, the icon's copy
// and the popup's copy. Coins, guild and held pieces are global state, so the loops set again what
// their cases depend on. The constant here is the answer to setEquip, sent when the role wears the
// piece.
const json kRoleReply = json::array({1, json::array({1, json::object(), json::object(),
                                                     json::array({json{{"zhanli", 77}}, json::object()})})});

class StrengthenTest : public GrowthServerTest {
protected:
    // The root layer holds the popup as well as the returned pointer, so a test that opens several
    // in a loop has to remove one before the next case, or the old ones stay in the scene.
    engine::Ptr<EquipmentStreng> open(const json& piece)
    {
        auto popup = EquipmentStreng::create(iconFor(piece));
        toolRoot->addChild(popup, 13);
        return popup;
    }
    static std::string label(const engine::Ptr<EquipmentStreng>& popup, int64_t panel, int64_t tag)
    {
        auto t = std::dynamic_pointer_cast<ui::Text>(zuvo_ui::child(zuvo_ui::child(popup->panel(), panel), tag));
        return t ? t->getString() : "<none>";
    }
    // Same lookup as label, but a missing text gives a default colour and no marker.
    static engine::Color4B colour(const engine::Ptr<EquipmentStreng>& popup, int64_t panel, int64_t tag)
    {
        auto t = std::dynamic_pointer_cast<ui::Text>(zuvo_ui::child(zuvo_ui::child(popup->panel(), panel), tag));
        return t ? t->getTextColor() : engine::Color4B{};
    }
    // The effect's eight frames at 1/12 s, and a little more.
    static void effectEnds() { frames(50); }
};

TEST_F(StrengthenTest, LabelsAndPrices)
{
    // Before the discount the prices fit 550 + 150 x level: level 9 costs 550 + 1350 = 1900, and
    // 10 % off leaves 1710. Piece 3001 starts at +5 and gains 2 a level, so level 9 shows +23 and
    // +25. In the last row the next level, the attributes and the price stay at the largest
    // int64_t instead of wrapping round.
    struct Case {
        const char* what;
        int64_t ceid, uplv, coins;
        json guild;
        std::string now, next, nowAttr, nextAttr;
        int64_t price;
        // True when the coins are at or below the price. 550 coins against a price of 550 show
        // red, although that purchase still goes through in the coins test further down.
        bool red;
    } cases[] = {
        {"level 0 without discount", 3001, 0, 100000, nullptr, "0", "1", "+5", "+7", 550, false},
        {"coins equal to the price show red", 3001, 0, 550, nullptr, "0", "1", "+5", "+7", 550, true},
        {"level 9 at 10 % off", 3001, 9, 100000, json{{"cskill7", 101}}, "9", "10", "+23", "+25", 1710, false},
        // 700 x 0.7 in doubles lies just below 490.
        {"level 1 at 30 % off", 3001, 1, 100000, json{{"cskill7", 703}}, "1", "2", "+7", "+9", 490, false},
        {"a main weapon shows a range", 1101, 2, 100000, nullptr, "2", "3", "9-10", "12-13", 850, false},
        {"a level at the range's end", 3001, INT64_MAX, 100000, nullptr, "9223372036854775807", "9223372036854775807",
         "+9223372036854775807", "+9223372036854775807", INT64_MAX, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZUVO_Club_Person = c.guild;
        User::getInstance().ucoin = c.coins;
        const json piece = samplePiece(1, c.ceid, 1, {{"uplv", std::to_string(c.uplv)}});
        own({piece});
        // The labels are read with no frame drawn in between, so level, coins and guild have to be
        // in place before this call.
        auto popup = open(piece);
        EXPECT_EQ(label(popup, EquipmentStreng::EquipmentStrengPanel, EquipmentStreng::NowStreng), c.now);
        EXPECT_EQ(label(popup, EquipmentStreng::EquipmentStrengPanel, EquipmentStreng::NextStreng), c.next);
        EXPECT_EQ(label(popup, EquipmentStreng::EquipmentStrengPanel, EquipmentStreng::NowAttr), c.nowAttr);
        EXPECT_EQ(label(popup, EquipmentStreng::EquipmentStrengPanel, EquipmentStreng::NextAttr), c.nextAttr);
        EXPECT_EQ(label(popup, EquipmentStreng::StrengUsePanel, EquipmentStreng::StrengUseCoin), std::to_string(c.price));
        EXPECT_EQ(popup->coin, c.price);
        const auto shown = colour(popup, EquipmentStreng::StrengUsePanel, EquipmentStreng::StrengUseCoin);
        // Comparing the red channel is enough to tell the two colours apart: 255 for the warning,
        // 79 for the normal text.
        EXPECT_EQ(shown.r, c.red ? 255 : 79);
        // No runes held: the rune cost of 0 is red.
        EXPECT_EQ(colour(popup, EquipmentStreng::StrengUsePanel, EquipmentStreng::StrengUseUg).r, 255);
        popup->removeFromParent();
    }
}

TEST_F(StrengthenTest, OneLevelSuccessInOrder)
{
    struct Case {
        const char* what;
        // Who wears the piece: 1 is the role, 0 is nobody, and 57 is the general put on stage
        // below.
        int64_t euser;
        const char* wearerFunc; // nullptr: nobody is asked
    } cases[] = {
        {"the role's piece", 1, "setEquip"},
        {"a general's piece", 57, "setPartnerEquip"},
        {"a bag piece", 0, nullptr},
    };
    putOnStage({sampleGeneral(57, 1)});
    server.setRule("setEquip", ScriptedReply::withJson(kRoleReply));
    server.setRule("setPartnerEquip", ScriptedReply::withJson(json::array({1, json::array({1})})));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        User::getInstance().ucoin = 10000;
        const json piece = samplePiece(4, 3001, c.euser, {{"uplv", "0"}});
        // With a second piece held, the record to raise has to be found by its eid 4.
        own({piece, samplePiece(5, 3010, 0)});
        auto popup = open(piece);
        // Cleared in each round, so that front() and empty() below see this case's requests and
        // not the setEquip of an earlier one.
        server.clearRequests();
        json raised = piece;
        raised["uplv"] = 1;
        server.setRule("upEquip", ScriptedReply::withJson(json::array({1, json::array({1, raised})})));
        popup->streng();
        // Stopped at the frame of the reply, before the effect has run.
        ASSERT_TRUE(pumpUntil([&] { return ZUVORecordWhole(*pieceOf(4), "uplv", Whole::Floor) == 1; }));
        // The request names the piece and no level; the new level comes from the record in the
        // reply.
        EXPECT_EQ(sent("upEquip").front(), "[4]");
        // Before the effect ends: the record, the lists, the icon and the coins.
        EXPECT_EQ(ZUVORecordWhole(*pieceOf(4), "uplv", Whole::Floor), 1);
        EXPECT_EQ(ZUVORecordWhole(popup->sprite->Equipment, "uplv", Whole::Floor), 1);
        EXPECT_EQ(User::getInstance().ucoin, 10000 - 550);
        EXPECT_NE(popup->getChildByName(kSuccessStampName), nullptr);
        // Between the reply and the end of the effect the data and the panel differ on purpose:
        // the record already says 1 while the label still says 0. The label and the next price,
        // 700, follow when the effect is over.
        EXPECT_EQ(label(popup, EquipmentStreng::EquipmentStrengPanel, EquipmentStreng::NowStreng), "0");
        effectEnds();
        EXPECT_EQ(label(popup, EquipmentStreng::EquipmentStrengPanel, EquipmentStreng::NowStreng), "1");
        EXPECT_EQ(label(popup, EquipmentStreng::StrengUsePanel, EquipmentStreng::StrengUseCoin), "700");
        EXPECT_EQ(popup->getChildByName(kSuccessStampName), nullptr);
        if (c.wearerFunc) {
            ASSERT_TRUE(waitSent(c.wearerFunc, 1));
            // The general's request puts his id in front, [57,"0"]; the role's has no id.
            EXPECT_EQ(sent(c.wearerFunc).front(), c.euser == 1 ? R"(["0"])" : R"([57,"0"])");
        } else {
            // There is no request to wait for here, so the network gets 0.1 s in which an unwanted
            // one would turn up.
            pumpFor(0.1);
            EXPECT_TRUE(sent("setEquip").empty());
            EXPECT_TRUE(sent("setPartnerEquip").empty());
        }
        EXPECT_NE(popup->parent(), nullptr);
        popup->removeFromParent();
    }
}

// A second level bought while the first one's effect plays pays its own price.
TEST_F(StrengthenTest, LevelDuringTheEffectPaysItsPrice)
{
    User::getInstance().ucoin = 10000;
    const json piece = samplePiece(4, 3001, 0, {{"uplv", "0"}});
    own({piece});
    auto popup = open(piece);
    json one = piece, two = piece;
    one["uplv"] = 1;
    two["uplv"] = 2;
    server.setRule("upEquip", ScriptedReply::withJson(json::array({1, json::array({1, one})})));
    popup->streng();
    ASSERT_TRUE(waitSent("upEquip", 1));
    // Changed after the first request has been seen, so that the first purchase is answered with
    // level 1 and the second with level 2.
    server.setRule("upEquip", ScriptedReply::withJson(json::array({1, json::array({1, two})})));
    popup->streng();
    ASSERT_TRUE(waitSent("upEquip", 2));
    // 550 and 700 leave 8750; paying the first price twice would leave 8900. The second price
    // therefore has to come from the raised record, not from the label, which waits for the
    // effect.
    EXPECT_EQ(User::getInstance().ucoin, 10000 - 550 - 700);
}

TEST_F(StrengthenTest, OneKeyPlans)
{
    struct Case {
        const char* what;
        // From level 3 the levels cost 1000, 1150 and 1300, together 3450; the next one, 1450,
        // would make 4900, more than the 4000 held. At 10 % off the three cost 3105 and a fourth
        // would make 4410, still too much. The last row's 900 coins do not reach the first 1000.
        int64_t uplv, level, coins;
        json guild;
        int64_t shown;         // the dialog's total, -1: no dialog
        // The eid and the level to reach, joined by a dash: "4-6" takes piece 4 from level 3 to
        // level 6.
        const char* entry;     // the upAllEquip entry
        const char* promptId;  // a prompt instead
        bool coinsShort;
    } cases[] = {
        {"three levels fit, the fourth does not", 3, 10, 4000, nullptr, 3450, R"(["4-6"])", nullptr, false},
        {"10 % off shows 90 %, rounded down", 3, 10, 4000, json{{"cskill7", 101}}, 3105, R"(["4-6"])", nullptr, false},
        {"at the role's level", 10, 10, 100000, nullptr, -1, nullptr, "ID3302", false},
        {"above the role's level", 60, 40, 100000, nullptr, -1, nullptr, "ID3302", false},
        {"coins for no level", 3, 10, 900, nullptr, -1, nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZUVO_Club_Person = c.guild;
        auto& user = User::getInstance();
        user.ulv = static_cast<int>(c.level);
        user.ucoin = c.coins;
        const json piece = samplePiece(4, 3001, 0, {{"uplv", c.uplv}});
        own({piece});
        auto popup = open(piece);
        // Emptied after the popup has opened, so the counts below belong to oneKey alone.
        toolRoot->dialogs.clear();
        toolRoot->prompts.clear();
        popup->oneKey();
        if (c.shown >= 0) {
            ASSERT_EQ(toolRoot->dialogs.size(), 1u);
            EXPECT_EQ(toolRoot->dialogs[0].params.describe,
                      ZUVOFormatText(ZUVOGetLanguage("ID3300"), {static_cast<double>(c.shown)}));
            json raised = piece;
            raised["uplv"] = 6;
            server.clearRequests();
            // upAllEquip answers with a list of records, where upEquip answers with one bare
            // record.
            server.setRule("upAllEquip", ScriptedReply::withJson(json::array({1, json::array({1, json::array({raised})})})));
            toolRoot->confirm(0);
            ASSERT_TRUE(waitSent("upAllEquip", 1));
            EXPECT_EQ(sent("upAllEquip").front(), c.entry);
            // The sum taken is the one the dialog showed, discount included: 4000 - 3105 = 895 in
            // the second row.
            EXPECT_EQ(user.ucoin, c.coins - c.shown);
            EXPECT_EQ(ZUVORecordWhole(*pieceOf(4), "uplv", Whole::Floor), 6);
        } else if (c.promptId) {
            ASSERT_FALSE(toolRoot->prompts.empty());
            EXPECT_EQ(toolRoot->prompts.back().lines[0], ZUVOGetLanguage(c.promptId));
            EXPECT_FLOAT_EQ(toolRoot->prompts.back().seconds, 2.0f);
        } else {
            // The not-enough-coins advice is a dialog, and nothing is sent.
            EXPECT_EQ(toolRoot->dialogs.size(), 1u);
            EXPECT_TRUE(toolRoot->prompts.empty());
        }
        popup->removeFromParent();
    }
}

TEST_F(StrengthenTest, CoinsBelowThePriceSendNothingAndCoinsEqualToItSend)
{
    const json piece = samplePiece(4, 3001, 0);
    json raised = piece;
    raised["uplv"] = 1;
    server.setRule("upEquip", ScriptedReply::withJson(json::array({1, json::array({1, raised})})));
    // One coin short and exactly enough. The tap on the button is used instead of a direct call of
    // streng, so the button's connection is tested too.
    for (const auto& [coins, sends] : {std::pair{int64_t{549}, false}, std::pair{int64_t{550}, true}}) {
        SCOPED_TRACE(coins);
        server.clearRequests();
        toolRoot->dialogs.clear();
        User::getInstance().ucoin = coins;
        own({piece});
        auto popup = open(piece);
        GeneralsTestEnv::tap(zuvo_ui::child(popup->panel(), EquipmentStreng::ButtonStrengTag));
        pumpFor(0.1);
        if (sends) {
            ASSERT_TRUE(waitSent("upEquip", 1)) << "equal coins are enough, though the cost shows red";
            EXPECT_TRUE(toolRoot->dialogs.empty());
        } else {
            EXPECT_TRUE(sent("upEquip").empty());
            EXPECT_EQ(toolRoot->dialogs.size(), 1u);
        }
        popup->removeFromParent();
    }
}

TEST_F(StrengthenTest, CardFaceKeepsTheIcon)
{
    const json piece = samplePiece(4, 3001, 0);
    own({piece});
    auto popup = open(piece);
    // While a node with this tag is on the root, the icon keeps its old record at level 0, and the
    // held list and the popup's copy go to 1. Without it the icon is raised as well, as
    // OneLevelSuccessInOrder checks.
    toolRoot->addChild(engine::Node::create(), 11, kGeneralCardTag);
    json raised = piece;
    raised["uplv"] = 1;
    server.setRule("upEquip", ScriptedReply::withJson(json::array({1, json::array({1, raised})})));
    popup->streng();
    ASSERT_TRUE(waitSent("upEquip", 1));
    EXPECT_EQ(ZUVORecordWhole(popup->sprite->Equipment, "uplv", Whole::Floor), 0);
    EXPECT_EQ(ZUVORecordWhole(*pieceOf(4), "uplv", Whole::Floor), 1);
    EXPECT_EQ(ZUVORecordWhole(popup->Equipment, "uplv", Whole::Floor), 1);
}

TEST_F(StrengthenTest, DamagedRepliesChangeNothing)
{
    const json piece = samplePiece(4, 3001, 1);
    // A failed outer status, a failed inner one, then successes whose record is absent, a text,
    // without an eid, an empty list, or has an eid that is no number. Both functions get the whole
    // set, so each also meets the shape meant for the other.
    std::vector<json> cases = {
        json::array({0, "服务器忙"}),
        json::array({1, json::array({0, "不行"})}),
        json::array({1, json::array({1})}),
        json::array({1, json::array({1, "x"})}),
        json::array({1, json::array({1, json{{"uplv", 3}}})}),
        json::array({1, json::array({1, json::array()})}),
        json::array({1, json::array({1, json::array({json{{"eid", "x"}}})})}),
    };
    // The level 3 in these records is fine, so it is the eid that has to get them refused, as a
    // bare record and inside a list.
    for (const json& beyond : kBeyondRange) {
        cases.push_back(json::array({1, json::array({1, json{{"eid", beyond}, {"uplv", 3}}})}));
        cases.push_back(json::array({1, json::array({1, json::array({json{{"eid", beyond}, {"uplv", 3}}})})}));
    }
    for (const char* func : {"upEquip", "upAllEquip"})
        for (const auto& reply : cases) {
            SCOPED_TRACE(std::string(func) + " " + reply.dump());
            // Coins and role level are high enough for both paths to reach the server. The single
            // dialog of oneKey is then the one with the total, not the advice about missing coins.
            User::getInstance().ucoin = 100000;
            User::getInstance().ulv = 40;
            own({piece});
            const json before = ZUVO_Equipment;
            auto popup = open(piece);
            server.clearRequests();
            // The wait below ends at the first prompt, so a leftover one would end it before the
            // reply has been handled.
            toolRoot->prompts.clear();
            toolRoot->dialogs.clear();
            server.setRule(func, ScriptedReply::withJson(reply));
            if (std::string(func) == "upEquip") {
                popup->streng();
            } else {
                popup->oneKey();
                ASSERT_EQ(toolRoot->dialogs.size(), 1u);
                toolRoot->confirm(0);
            }
            ASSERT_TRUE(waitSent(func, 1));
            ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
            EXPECT_EQ(ZUVO_Equipment, before);
            EXPECT_EQ(User::getInstance().ucoin, 100000);
            EXPECT_EQ(popup->Equipment, piece);
            EXPECT_FALSE(toolRoot->loading);
            pumpFor(0.1);
            // The piece is worn by the role, the case in which a success goes on to setEquip; a
            // damaged reply must not get that far.
            EXPECT_TRUE(sent("setEquip").empty());
            popup->removeFromParent();
        }
}

// The detail popup's strengthen button reaches the popup through kind 5; a
// locked function opens nothing.
TEST_F(StrengthenTest, OpensFromTheDetailPopupInItsSlot)
{
    const json piece = samplePiece(4, 3001, 1);
    own({piece});
    auto icon = iconFor(piece);
    // The lock is looked up at the moment of opening: the same call gives null while the function
    // is listed and a popup once the list is empty.
    heroRoot->locked = {ZUVO_OpenIndex::EquipQH};
    EXPECT_EQ(ZUVOOpenPopup("showLayerWithTag", {.kind = 5, .cell = icon}), nullptr);
    heroRoot->locked.clear();
    auto popup = ZUVOOpenPopup("showLayerWithTag", {.kind = 5, .cell = icon});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 13);
    // The popup is also kept in slot 3, and removing it from the slot takes it out of the scene as
    // well.
    EXPECT_EQ(ZUVOKeptPopup(3), popup);
    ZUVORemoveKeptPopup(3);
    EXPECT_EQ(popup->parent(), nullptr);
}

} // namespace
