// The secondary-attribute reroll: prices, the toast's lines, the booked
// currency, the wearer's refresh and damaged replies.
#include "GrowthTestEnv.h"

#include "Layer/EquipmentLayer/EquipmentSmelt.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Text.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

class RerollTest : public GrowthServerTest {
protected:
    engine::Ptr<EquipmentSmelt> open(const json& piece)
    {
        auto screen = EquipmentSmelt::create(iconFor(piece));
        toolRoot->addChild(screen, 13);
        return screen;
    }
    // Visibility of the four attribute lines, whose tags run on from EquipmentAttr1. A hidden line
    // keeps its node, so the lookup still finds it.
    static std::vector<bool> shownLines(const engine::Ptr<EquipmentSmelt>& screen)
    {
        std::vector<bool> out;
        for (int64_t tag = EquipmentSmelt::EquipmentAttr1; tag < EquipmentSmelt::EquipmentAttr1 + 4; ++tag)
            out.push_back(zuvo_ui::child(zuvo_ui::child(screen->panel(), EquipmentSmelt::EquipmentPanel), tag)->isVisible());
        return out;
    }
};

TEST_F(RerollTest, ToastLinesPairOldAndNewByPosition)
{
    // pstr lists type|value entries split by commas, and type 0 marks an empty place. Four entries
    // with one skipped give three lines, after the heading and the price: five in all.
    const json before = {{"pstr", "7|35,0|5,8|20,9|10"}};
    const json after = {{"pstr", "7|30,12|9,8|20,9|15"}};
    const auto lines = EquipmentSmelt::resultLines(before, after, "铜钱", 4000);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "<font fontSize=30 color=11,214,21>" + ZUVOGetLanguage("ID100446") + "</font>");
    EXPECT_EQ(lines[1], "<font fontSize=30 color=255,255,90>铜钱-4000</font>");
    // The new value is red when it fell (35 to 30), white when it is equal (20 to 20) and green
    // when it rose (10 to 15).
    const std::string name7 = EquipmentText::attributeName(7);
    EXPECT_EQ(lines[2], "<font fontSize=30 color=255,255,255>" + name7 +
                            " +35  --</font><font fontSize=30 color=234,18,18>  30</font>");
    // Entry 2 of the old text is a placeholder: no line, and entry 3 pairs with entry 3.
    EXPECT_NE(lines[3].find("color=255,255,255>  20<"), std::string::npos);
    EXPECT_NE(lines[4].find("color=11,214,21>  15<"), std::string::npos);
}

TEST_F(RerollTest, RerollsBookTheirPriceAndRefreshTheWearer)
{
    // The second case needs general 57 to wear its piece.
    putOnStage({sampleGeneral(57, 1)});
    server.setRule("setEquip", ScriptedReply::withJson(json::array(
                                   {1, json::array({1, json::object(), json::object(),
                                                    json::array({json{{"zhanli", 77}}, json::object()})})})));
    server.setRule("setPartnerEquip", ScriptedReply::withJson(json::array({1, json::array({1})})));
    struct Case {
        const char* what;
        bool advanced;
        int64_t euser;
        // The request that refreshes the wearer: euser 1 is the role, 57 the general, and 0 a
        // piece in the bag, where null means that none may go out.
        const char* wearerFunc;
    } cases[] = {
        {"normal, the role's piece", false, 1, "setEquip"},
        {"advanced, a general's piece", true, 57, "setPartnerEquip"},
        {"advanced, a bag piece", true, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& user = User::getInstance();
        user.ucoin = 10000;
        user.ug = 100;
        // elv 12 gives the coin price 8500, so a normal reroll leaves 10000 - 8500 = 1500 and
        // touches no ug; the advanced one takes 50 of the 100 ug and no coins.
        const json piece = samplePiece(4, 3001, c.euser, {{"elv", 12}, {"pstr", "7|35,8|20,9|10"}});
        own({piece});
        auto screen = open(piece);
        EXPECT_EQ(screen->coin, 8500);
        EXPECT_EQ(shownLines(screen), (std::vector<bool>{true, true, true, false}));
        json rolled = piece;
        rolled["pstr"] = "7|40,8|18";
        // Cleared in each round, so that the waits below count this round's requests and an
        // earlier setEquip cannot pass for a new one.
        server.clearRequests();
        server.setRule(c.advanced ? "resetEquip2" : "resetEquip",
                       ScriptedReply::withJson(json::array({1, json::array({1, rolled})})));
        screen->reroll(c.advanced);
        ASSERT_TRUE(waitSent(c.advanced ? "resetEquip2" : "resetEquip", 1));
        EXPECT_EQ(sent(c.advanced ? "resetEquip2" : "resetEquip").front(), "[4]");
        EXPECT_EQ(user.ucoin, c.advanced ? 10000 : 1500);
        EXPECT_EQ(user.ug, c.advanced ? 50 : 100);
        EXPECT_EQ((*pieceOf(4))["pstr"], "7|40,8|18");
        // The third line of the old roll is gone from the screen.
        EXPECT_EQ(shownLines(screen), (std::vector<bool>{true, true, false, false}));
        if (c.wearerFunc) {
            ASSERT_TRUE(waitSent(c.wearerFunc, 1));
        } else {
            // A request that must not come cannot be waited for, so time is given for it to turn
            // up.
            pumpFor(0.1);
            EXPECT_TRUE(sent("setEquip").empty());
            EXPECT_TRUE(sent("setPartnerEquip").empty());
        }
        screen->removeFromParent();
    }
}

TEST_F(RerollTest, DamagedRepliesChangeNothing)
{
    const json piece = samplePiece(4, 3001, 1, {{"pstr", "7|35"}});
    // The wrong shapes in turn: a failed call, a refusal, no piece at all, a number for the piece,
    // and a piece without its eid.
    std::vector<json> cases = {json::array({0, "服务器忙"}), json::array({1, json::array({0, "不行"})}),
                               json::array({1, json::array({1})}), json::array({1, json::array({1, 5})}),
                               json::array({1, json::array({1, json{{"pstr", "7|1"}}})})};
    for (const json& beyond : kBeyondRange)
        cases.push_back(json::array({1, json::array({1, json{{"eid", beyond}, {"pstr", "7|1"}}})}));
    for (const char* func : {"resetEquip", "resetEquip2"})
        for (const auto& reply : cases) {
            SCOPED_TRACE(std::string(func) + " " + reply.dump());
            User::getInstance().ucoin = 10000;
            User::getInstance().ug = 100;
            own({piece});
            const json before = ZUVO_Equipment;
            auto screen = open(piece);
            server.clearRequests();
            toolRoot->prompts.clear();
            server.setRule(func, ScriptedReply::withJson(reply));
            screen->reroll(std::string(func) == "resetEquip2");
            ASSERT_TRUE(waitSent(func, 1));
            // The prompt shows that the reply has been handled; looked at earlier, unchanged
            // values would prove nothing.
            ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
            // The reply must reach neither the owned list nor the screen's own copy of the piece.
            EXPECT_EQ(ZUVO_Equipment, before);
            EXPECT_EQ(screen->Equipment, piece);
            EXPECT_EQ(User::getInstance().ucoin, 10000);
            EXPECT_EQ(User::getInstance().ug, 100);
            // A reply that fails must also lift the loading state.
            EXPECT_FALSE(toolRoot->loading);
            screen->removeFromParent();
        }
}

} // namespace
