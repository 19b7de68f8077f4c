// The socket screen and the gem picker: socket states and their dialogs,
// opening with coins and hammers, setting and taking out gems through the
// picker's "getItemid", the one-key inlay with its queued wearer refresh,
// the touch block of the animations on the headless clock, damaged replies.
#include "GrowthTestEnv.h"

#include "Layer/EquipmentLayer/DiamondsChoose.h"
#include "Layer/EquipmentLayer/EquipmentInlay.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// A good answer to setEquip, the request that refreshes the role wearing a piece. SetUp installs
// it for each test, since setting or taking out gems on a worn piece sends one.
const json kRoleReply = json::array({1, json::array({1, json::object(), json::object(),
                                                     json::array({json{{"zhanli", 77}}, json::object()})})});

class SocketsTest : public GrowthServerTest {
protected:
    void SetUp() override
    {
        GrowthServerTest::SetUp();
        server.setRule("setEquip", ScriptedReply::withJson(kRoleReply));
    }
    // The piece is owned before the screen is made, because the tests follow it in two places: the
    // owned list through pieceOf() and the screen's own copy.
    engine::Ptr<EquipmentInlay> open(const json& piece)
    {
        own({piece});
        auto screen = EquipmentInlay::create(iconFor(piece));
        toolRoot->addChild(screen, 13);
        return screen;
    }
    // Replaces the bag. Ids and counts are written as text here, while GrowthRulesTest writes them
    // as numbers.
    static void owns(std::initializer_list<std::pair<int64_t, int64_t>> items)
    {
        ZUVO_Item = json::array();
        for (auto [id, n] : items)
            ZUVO_Item.push_back({{"itemid", std::to_string(id)}, {"count", std::to_string(n)}});
    }
    engine::Ptr<DiamondsChoose> picker() const
    {
        return std::dynamic_pointer_cast<DiamondsChoose>(popupNamed("DiamondsChoose"));
    }
    // eid 4 is fixed, so the same helper makes both the owned piece and the replies that replace
    // it; euser 1 puts it on the role.
    static json piece(const char* sock, const char* gems, int64_t euser = 1)
    {
        return samplePiece(4, 3010, euser, {{"sock", sock}, {"gemstr", gems}});
    }
    // Function names in the order the server got them, for checks across functions that sent(),
    // which looks up one name, cannot make.
    std::vector<std::string> order() const
    {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            out.push_back(r.func);
        return out;
    }
};

TEST_F(SocketsTest, ClosedSocketDialogs)
{
    auto screen = open(piece("0", "0,0,0,0"));
    screen->tapSocket(1);
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs[0].params.describe,
              ZUVOGetLanguage("ID100219") + "10000" + ZUVOGetLanguage("ID100220"));
    // No socket is open yet, so each later one names socket 1 as the one to open first, and its
    // dialog has a single button.
    for (int later : {2, 3, 4}) {
        screen->tapSocket(later);
        EXPECT_EQ(toolRoot->dialogs.back().params.describe,
                  ZUVOGetLanguage("ID100223") + "1" + ZUVOGetLanguage("ID100224"));
        EXPECT_EQ(toolRoot->dialogs.back().params.buttonCount, 1);
    }
    // Coins short for socket 1: the prompt, and nothing is sent.
    User::getInstance().ucoin = 9999;
    // Index 0 is still the coin dialog of socket 1, since dialogs are kept in the order they came.
    // 9999 is one coin below its price.
    toolRoot->confirm(0);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID100220") + ZUVOGetLanguage("ID100221"));
    pumpFor(0.05);
    EXPECT_TRUE(sent("openSock").empty());
}

TEST_F(SocketsTest, OpeningWithCoinsThenHammers)
{
    owns({{41, 1}});
    auto screen = open(piece("0", "0,0,0,0"));
    // The cost list carries changes, not totals: item 1 stands for coins, so -10000 takes 100000
    // down to 90000. A hammer is booked the same way further down, item 41 by -1.
    server.setRule("openSock", ScriptedReply::withJson(json::array(
                                   {1, json::array({1, "", json::array({json{{"itemid", 1}, {"count", -10000}}})})})));
    screen->tapSocket(1);
    toolRoot->confirm(0);
    // The touch block comes with the opening effect, after the reply, so it has to be waited for.
    ASSERT_TRUE(pumpUntil([&] { return growthRoot->blocked; }));
    EXPECT_EQ(sent("openSock").front(), "[4]");
    // Booked when the opening effect ends (seven frames at 1/12 s).
    EXPECT_EQ(User::getInstance().ucoin, 100000);
    frames(40);
    EXPECT_FALSE(growthRoot->blocked);
    EXPECT_EQ(User::getInstance().ucoin, 90000);
    EXPECT_EQ((*pieceOf(4))["sock"], "1");
    EXPECT_EQ(ZUVOSocketState(screen->Equipment, 1), SocketState::Open);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID100448"));
    EXPECT_TRUE(sent("setEquip").empty()); // opening changes no stats

    server.setRule("openSock", ScriptedReply::withJson(json::array(
                                   {1, json::array({1, "", json::array({json{{"itemid", "41"}, {"count", -1}}})})})));
    screen->tapSocket(2);
    // The answered dialog of socket 1 stays in the list, so the new one is the last.
    toolRoot->confirm(toolRoot->dialogs.size() - 1);
    ASSERT_TRUE(pumpUntil([&] { return growthRoot->blocked; }));
    frames(40);
    EXPECT_EQ(ZUVOItemCount(41), 0);
    EXPECT_EQ(User::getInstance().ucoin, 90000);
    EXPECT_EQ(ZUVOSocketState(screen->Equipment, 2), SocketState::Open);
}

TEST_F(SocketsTest, MissingHammerLeadsToTheHonourShop)
{
    auto screen = open(piece("1", "0,0,0,0"));
    // Socket 2 needs hammer 41, which this test does not put in the bag, so confirming the first
    // dialog brings a second one and no openSock. Confirming that one closes the screen and jumps
    // to the shop.
    screen->tapSocket(2);
    toolRoot->confirm(0);
    ASSERT_EQ(toolRoot->dialogs.size(), 2u);
    toolRoot->confirm(1);
    EXPECT_EQ(heroRoot->gotos, std::vector<int>{ZUVO_OpenIndex::PkShop});
    EXPECT_EQ(screen->parent(), nullptr);
    pumpFor(0.05);
    EXPECT_TRUE(sent("openSock").empty());
}

TEST_F(SocketsTest, PickerListsOneGemPerColour)
{
    owns({{103, 1}, {105, 2}, {201, 1}, {302, 1}});
    const json holding = piece("2", "101,0,0,0");
    auto forOpen = DiamondsChoose::create(holding, json::object());
    // For an open socket the colours already set are left out: 101 is in socket 1, so 103 and 105
    // do not appear.
    EXPECT_EQ(forOpen->listedGems(), (std::vector<int64_t>{201, 302}));
    EXPECT_FALSE(forOpen->marked());
    auto forHeld = DiamondsChoose::create(holding, json{{"selectItemId", 101}});
    // For a held gem its own colour comes first, best gem at the front, with the held 101 among
    // them though it is not in the bag.
    EXPECT_EQ(forHeld->listedGems(), (std::vector<int64_t>{105, 103, 101, 201, 302}));
    EXPECT_TRUE(forHeld->marked());
    EXPECT_EQ(forHeld->markedGem(), 101);
    forHeld->tapGem(105);
    EXPECT_EQ(forHeld->itemId, 105);
    // A second tap on the same gem sets itemId back to 0. For a held gem, confirming that state
    // takes it out.
    forHeld->tapGem(105);
    EXPECT_EQ(forHeld->itemId, 0);
    EXPECT_FALSE(forHeld->marked());
}

TEST_F(SocketsTest, GemSetAndTakenOutThroughThePicker)
{
    owns({{203, 1}});
    auto screen = open(piece("2", "101,0,0,0"));
    // Socket 2 is open: the chosen gem goes in with its animation.
    screen->tapSocket(2);
    auto pick = picker();
    ASSERT_NE(pick, nullptr);
    // The gem is chosen by a tap on its icon in the picker's row.
    std::function<engine::Ptr<engine::Node>(const engine::Ptr<engine::Node>&)> iconOf =
        [&](const engine::Ptr<engine::Node>& node) -> engine::Ptr<engine::Node> {
        // The search goes depth first through the picker's nodes. An icon is known by the name
        // item and by its gem id as the tag.
        if (node->getName() == "item" && node->getTag() == 203)
            return node;
        for (const auto& child : node->children())
            if (auto found = iconOf(child))
                return found;
        return nullptr;
    };
    auto gem = iconOf(pick);
    ASSERT_NE(gem, nullptr);
    tap(gem);
    EXPECT_EQ(pick->itemId, 203);
    json set = piece("2", "101,203,0,0");
    server.setRule("onGem", ScriptedReply::withJson(json::array({1, json::array({1, set})})));
    pick->confirm();
    // Here the block is up as soon as the choice is confirmed, before the reply is waited for,
    // unlike in the opening of a socket.
    EXPECT_TRUE(growthRoot->blocked);
    ASSERT_TRUE(waitSent("onGem", 1));
    // The piece, the gem and 1 for setting; taking out sends 0 for both, as in [4,0,0] below.
    EXPECT_EQ(sent("onGem").front(), "[4,203,1]");
    EXPECT_EQ(ZUVOItemCount(203), 0);
    EXPECT_EQ((*pieceOf(4))["gemstr"], "101,203,0,0");
    frames(60);
    EXPECT_FALSE(growthRoot->blocked);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID100447"));
    ASSERT_TRUE(waitSent("setEquip", 1));

    // Socket 1 holds 101: unmarked and confirmed, it comes out.
    screen->tapSocket(1);
    pick = picker();
    ASSERT_NE(pick, nullptr);
    // 101 is marked when the picker opens on its socket, so this one tap unmarks it.
    pick->tapGem(101);
    server.setRule("onGem", ScriptedReply::withJson(json::array({1, json::array({1, piece("2", "0,203,0,0")})})));
    pick->confirm();
    ASSERT_TRUE(waitSent("onGem", 2));
    EXPECT_EQ(sent("onGem").back(), "[4,0,0]");
    EXPECT_EQ(ZUVOItemCount(101), 1);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID8079"));
    EXPECT_FALSE(growthRoot->blocked);

    // An open socket confirmed without a choice asks for nothing.
    screen->tapSocket(1);
    ASSERT_NE(picker(), nullptr);
    picker()->confirm();
    pumpFor(0.05);
    EXPECT_EQ(sent("onGem").size(), 2u);
}

TEST_F(SocketsTest, TakingEveryGemOut)
{
    auto screen = open(piece("2", "101,203,0,0"));
    // The reply brings just the emptied piece, so the gems that return to the bag, 101 and 203,
    // have to come from the old gemstr.
    server.setRule("offGem", ScriptedReply::withJson(json::array({1, json::array({1, piece("2", "0,0,0,0")})})));
    screen->down();
    ASSERT_TRUE(waitSent("offGem", 1));
    EXPECT_EQ(ZUVOItemCount(101), 1);
    EXPECT_EQ(ZUVOItemCount(203), 1);
    ASSERT_TRUE(waitSent("setEquip", 1));
    // A piece with an empty gemstr is refused with a prompt.
    auto empty = open(samplePiece(5, 3010, 0, {{"gemstr", ""}}));
    empty->down();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID100226"));
}

TEST_F(SocketsTest, OneKeyOpensThenSetsAndRefreshesBehind)
{
    // No hammer is owned, so one socket is within reach and one gem is set: 105, the best of
    // colour 1. 103 stays in the bag.
    owns({{105, 1}, {103, 1}, {201, 1}});
    auto screen = open(piece("0", "0,0,0,0"));
    server.setRule("openSockByCost", ScriptedReply::withJson(json::array(
                                         {1, json::array({1, "", json::array({json{{"itemid", "1"}, {"count", -10000}}})})})));
    server.setRule("onGemAll", ScriptedReply::withJson(json::array({1, json::array({1, piece("1", "105,0,0,0")})})));
    screen->oneKey();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, ZUVOFormatText(ZUVOGetLanguage("ID3369"), {10000.0}));
    toolRoot->confirm(0);
    ASSERT_TRUE(waitSent("setEquip", 1));
    EXPECT_EQ(sent("openSockByCost").front(), "[4,1]");
    EXPECT_EQ(sent("onGemAll").front(), R"([4,"105|0"])");
    // The opening's refresh waits behind onGemAll; the setting sends its own.
    ASSERT_TRUE(waitSent("setEquip", 2));
    // Were the opening's refresh sent at once, a setEquip would stand between the first two names.
    EXPECT_EQ(order(), (std::vector<std::string>{"openSockByCost", "onGemAll", "setEquip", "setEquip"}));
    EXPECT_EQ(User::getInstance().ucoin, 90000);
    EXPECT_EQ(ZUVOItemCount(105), 0);
    EXPECT_EQ(ZUVOItemCount(103), 1);
    EXPECT_EQ((*pieceOf(4))["gemstr"], "105,0,0,0");
}

// The sockets paid for stay open on screen when the setting is refused.
TEST_F(SocketsTest, RefusedSettingKeepsThePaidSockets)
{
    owns({{105, 1}});
    auto screen = open(piece("0", "0,0,0,0"));
    server.setRule("openSockByCost", ScriptedReply::withJson(json::array(
                                         {1, json::array({1, "", json::array({json{{"itemid", "1"}, {"count", -10000}}})})})));
    // The opening has its own good reply above; here the inner 0 refuses the setting alone. The
    // opening's setEquip still goes out afterwards.
    server.setRule("onGemAll", ScriptedReply::withJson(json::array({1, json::array({0, "不行"})})));
    screen->oneKey();
    toolRoot->confirm(0);
    ASSERT_TRUE(waitSent("setEquip", 1));
    EXPECT_EQ(lastPrompt(), "不行");
    EXPECT_EQ(ZUVOSocketState(screen->Equipment, 1), SocketState::Open);
    EXPECT_EQ((*pieceOf(4))["sock"], "1");
}

TEST_F(SocketsTest, OneKeyRefusals)
{
    // The rows lead to the plan steps AllColours, NoGem and NoSocket of ZUVOOneKeyInlay, and each
    // step has its own prompt.
    struct {
        const char* sock;
        const char* gems;
        std::initializer_list<std::pair<int64_t, int64_t>> items;
        const char* promptId;
    } cases[] = {
        {"4", "101,201,301,401", {{105, 1}}, "ID3367"},
        {"4", "101,0,0,0", {{105, 1}}, "ID3366"},
        {"2", "101,201,0,0", {{305, 1}}, "ID8236"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gems);
        owns(c.items);
        auto screen = open(piece(c.sock, c.gems));
        screen->oneKey();
        EXPECT_EQ(lastPrompt(), ZUVOGetLanguage(c.promptId));
        screen->removeFromParent();
    }
    pumpFor(0.05);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SocketsTest, DamagedRepliesChangeNothing)
{
    // failed has the outer status 0, refused the inner one. mistyped puts a number where
    // openSock's reply carries the cost list, and text where onGem's carries the piece.
    const json failed = json::array({0, "服务器忙"}), refused = json::array({1, json::array({0, "不行"})}),
               empty = json::array({1, json::array({1})}), mistyped = json::array({1, json::array({1, "x", 5})});
    struct Case {
        const char* func;
        json reply;
    };
    std::vector<Case> cases = {
        {"openSock", failed},     {"openSock", refused},     {"openSock", empty},
        {"openSock", mistyped},   {"onGem", failed},         {"onGem", refused},
        {"onGem", empty},         {"onGem", mistyped},       {"offGem", failed},
        {"offGem", empty},        {"offGem", mistyped},      {"openSockByCost", failed},
        {"openSockByCost", empty}, {"openSockByCost", mistyped},
    };
    // Costs, items and pieces no count holds.
    for (const json& beyond : kBeyondRange) {
        const json cost = json::array({json{{"itemid", 41}, {"count", beyond}}});
        const json item = json::array({json{{"itemid", beyond}, {"count", 1}}});
        const json piece = json::array({1, json::array({1, json{{"eid", beyond}, {"gemstr", "0,0,0,0"}}})});
        cases.push_back({"openSock", json::array({1, json::array({1, "", cost})})});
        cases.push_back({"openSock", json::array({1, json::array({1, "", item})})});
        cases.push_back({"onGem", piece});
        cases.push_back({"offGem", piece});
        cases.push_back({"openSockByCost", json::array({1, json::array({1, "", cost})})});
        cases.push_back({"openSockByCost", json::array({1, json::array({1, "", item})})});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.func) + " " + c.reply.dump());
        owns({{105, 1}, {41, 1}});
        auto screen = open(piece("1", "0,0,0,0"));
        // Taken after open(), as that replaces the owned list.
        const json before = ZUVO_Equipment, items = ZUVO_Item;
        // Cleared so that the waits see this case alone and confirm(0) means its first dialog.
        server.clearRequests();
        toolRoot->prompts.clear();
        toolRoot->dialogs.clear();
        server.setRule(c.func, ScriptedReply::withJson(c.reply));
        // Held as a std::string so that == compares the text, not the pointers.
        const std::string f = c.func;
        if (f == "openSock") {
            // Socket 2 takes the hammer 41 that owns() put in the bag; without it the dialog would
            // lead to the shop and nothing would be sent.
            screen->tapSocket(2);
            toolRoot->confirm(0);
        } else if (f == "onGem") {
            screen->tapSocket(1);
            picker()->tapGem(105);
            picker()->confirm();
            frames(20);
        } else if (f == "offGem") {
            // A gemstr of four zeros still sends offGem, unlike the empty one in
            // TakingEveryGemOut.
            screen->down();
        } else {
            // Socket 1 is already open, so a second colour and hammer 41 are needed for the plan
            // to open socket 2 first. With 105 alone the open socket would be enough and
            // openSockByCost would not be sent.
            owns({{105, 1}, {201, 1}, {41, 1}});
            screen->oneKey();
        }
        ASSERT_TRUE(waitSent(c.func, 1));
        ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
        // Gives a started animation time to end, so that a block left up shows in the checks
        // below.
        frames(40);
        EXPECT_EQ(ZUVO_Equipment, before);
        EXPECT_FALSE(toolRoot->loading);
        EXPECT_FALSE(growthRoot->blocked);
        // A failed opening must not go on to the setting.
        EXPECT_EQ(sent("onGemAll").size(), 0u);
        screen->removeFromParent();
    }
}

} // namespace
