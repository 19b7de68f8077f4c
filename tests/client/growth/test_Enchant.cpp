// The enchanting screen: pairing rolled lines with present ones, the locks
// and their price, the stone chooser, the roll's local refusals and
// bookings, the confirm, and damaged replies of both functions.
#include "GrowthTestEnv.h"

#include "Layer/EquipmentLayer/EquitFuMoNewUI.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Widget.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// The visible part of a FumoItem, without its lock. The defaulted comparison lets whole tables be
// checked in one expectation.
struct Row {
    std::string name, add;
    std::string nameNew, addNew;
    bool operator==(const Row&) const = default;
};
// Lets GoogleTest print the differing rows as text when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Row& r)
{
    return os << "{" << r.name << " " << r.add << " | " << r.nameNew << " " << r.addNew << "}";
}

// Drops the locks, which is why the tests check those separately.
std::vector<Row> rows(const std::vector<FumoItem>& items)
{
    std::vector<Row> out;
    for (const auto& i : items)
        out.push_back({i.name, i.add, i.nameNew, i.addNew});
    return out;
}

class EnchantTest : public GrowthServerTest {
protected:
    // Puts piece 5 in the bag with its present lines in old and its pending roll in fresh, then
    // opens the screen the way the game does. The screen is found again by its tag, so an earlier
    // one has to be removed before the next call.
    engine::Ptr<EquitFuMoNewUI> open(const std::string& old, const std::string& fresh, int64_t euser = 1)
    {
        own({samplePiece(5, 3003, euser, {{"uplv", 60}, {"resetpstrold", old}, {"resetpstrnew", fresh}})});
        funcShowEquitFuMoNewUI("5", "7");
        return std::dynamic_pointer_cast<EquitFuMoNewUI>(toolRoot->getChildByTag(EquitFuMoNewUI::kTag));
    }
    // Replaces the whole item list, so an empty list means no stones at all. Ids and counts are
    // stored as text: {608, 2} becomes "608" and "2".
    static void hold(std::initializer_list<std::pair<int64_t, int64_t>> items)
    {
        ZUVO_Item = json::array();
        for (auto [id, n] : items)
            ZUVO_Item.push_back({{"uid", "0"}, {"itemid", std::to_string(id)}, {"count", std::to_string(n)}});
    }
    // Tells whether a pending roll can be kept, read from the button's state.
    static bool fumoEnabled(const engine::Ptr<EquitFuMoNewUI>& screen)
    {
        return zuvo_ui::named(zuvo_ui::named(screen->root(), "ImageBotton"), "ButtonFumo")->isEnabled();
    }
};

// Commas part the lines and bars the fields; the first field picks the name and the second is the
// value. Rows pair by position and not by attribute: the second present line "2|12|2" stands
// beside the second candidate "9|15|3", giving 敏捷 12 and 韧性 15. The longer list leaves blanks on
// the other side. Entries starting with 0 are dropped before pairing, so 46 and 47 meet in the
// first row.
TEST_F(EnchantTest, CandidatesPairWithPresentLinesByPosition)
{
    struct Case {
        const char* what;
        std::string old, fresh;
        std::vector<Row> rows;
    } cases[] = {
        {"the worked example", "1|18|3,2|12|2", "1|24|4,9|15|3,31|9|2",
         {{"力量", "18", "力量", "24"}, {"敏捷", "12", "韧性", "15"}, {"", "", "物抗", "9"}}},
        {"never enchanted", "", "", {}},
        {"a first roll", "", "3|5|1", {{"", "", "智力", "5"}}},
        {"four present, three rolled", "1|1|1,2|2|1,3|3|1,4|4|1", "5|5|1,7|7|1,9|9|1",
         {{"力量", "1", "护甲", "5"}, {"敏捷", "2", "命中", "7"}, {"智力", "3", "韧性", "9"}, {"耐力", "4", "", ""}}},
        {"placeholders are no lines", "0|0|0,46|3|2", "0|1|1,47|4|2", {{"物穿", "3", "法穿", "4"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case, because dealFomoInfo carries locks over from the list it is
        // given.
        std::vector<FumoItem> items;
        EquitFuMoNewUI::dealFomoInfo(items, c.old, c.fresh);
        EXPECT_EQ(rows(items), c.rows);
    }
    // A second roll keeps the locks; the confirmed lines come back without candidates.
    std::vector<FumoItem> items;
    EquitFuMoNewUI::dealFomoInfo(items, "1|18|3,2|12|2,3|7|1", "1|24|4");
    items[1].lock = true;
    // Four candidates against three present lines add a fourth row with an empty left side. The
    // lock set on the second row has to survive the rebuild.
    EquitFuMoNewUI::dealFomoInfo(items, "1|18|3,2|12|2,3|7|1", "4|9|2,5|3|1,6|2|1,7|1|1");
    EXPECT_TRUE(items[1].lock);
    EXPECT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3].name, "");
    EXPECT_EQ(items[3].nameNew, "命中");
    // With two present lines and no candidates the list shrinks from four rows to two.
    EquitFuMoNewUI::dealFomoInfo(items, "4|9|2,5|3|1", "");
    EXPECT_EQ(rows(items), (std::vector<Row>{{"耐力", "9", "", ""}, {"护甲", "3", "", ""}}));
    EXPECT_FALSE(items[0].lock);
}

TEST_F(EnchantTest, LocksArePricedAndStopAtFour)
{
    auto screen = open("1|1|1,2|2|1,3|3|1,4|4|1,5|5|1", "");
    ASSERT_TRUE(screen);
    // Each lock costs 5 diamonds, so four make 20.
    for (size_t i = 0; i < 4; ++i)
        screen->setLock(i, true);
    EXPECT_EQ(screen->needUg, 20);
    // The fifth lock is refused with a prompt; both the row and the price stay as they were.
    screen->setLock(4, true);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("IDL7024"));
    EXPECT_FALSE(screen->fumoItems[4].lock);
    EXPECT_EQ(screen->needUg, 20);
    screen->setLock(1, false);
    EXPECT_EQ(screen->needUg, 15);
    // Positions count from zero and run upwards, joined by dashes. Row 1 was released, hence the
    // gap.
    EXPECT_EQ(screen->lockList(), "0-2-3");
    // Opening with a pending roll enables keeping it.
    EXPECT_FALSE(fumoEnabled(screen));
    // Both screens would carry the same tag, and open could then return this one.
    screen->removeFromParent();
    EXPECT_TRUE(fumoEnabled(open("1|1|1", "2|2|2")));
}

// Walks through the refusals one at a time: no stone, then too few diamonds, then too few coins.
// The amounts are one short of the price, so a comparison that is off by one would let a roll
// through.
TEST_F(EnchantTest, RollRefusalsSendNothing)
{
    hold({});
    auto screen = open("1|18|3", "");
    screen->openChooser();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID100486"));
    // Without a chosen stone the roll ends in a prompt, before any price is looked at.
    screen->roll();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("IDL7025"));
    hold({{608, 2}});
    screen->openChooser();
    screen->chooseStone(608);
    EXPECT_EQ(screen->needCoin, 10000);
    auto& user = User::getInstance();
    // One lock costs 5, so 4 is just too little.
    user.ug = 4;
    screen->setLock(0, true);
    screen->roll();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, ZUVOGetLanguage("ID11037"));
    user.ug = 5;
    // Diamonds now suffice exactly, which lets the check reach the coins: 9999 against 10000.
    user.ucoin = 9999;
    screen->roll();
    ASSERT_EQ(toolRoot->dialogs.size(), 2u);
    EXPECT_EQ(toolRoot->dialogs[1].params.describe, ZUVOGetLanguage("ID11048"));
    // Leaves time for a stray request to arrive before the list is checked.
    pumpFor(0.1);
    EXPECT_TRUE(server.requests().empty());
}

// The purse holds exactly the price: 10000 coins for the stone and 2 x 5 diamonds for the locks. A
// roll must be allowed at equality and leave both at 0.
TEST_F(EnchantTest, RollBooksItsCostsAndTheLastStoneClearsTheChoice)
{
    hold({{608, 1}});
    auto& user = User::getInstance();
    user.ucoin = 10000;
    user.ug = 10;
    auto screen = open("1|18|3,2|12|2,3|7|1", "");
    screen->chooseStone(608);
    screen->setLock(0, true);
    screen->setLock(2, true);
    // A copy, so that editing the reply doesn't change the stored piece before the reply comes in.
    json rolled = *pieceOf(5);
    rolled["resetpstrnew"] = "1|24|4,9|15|3";
    server.setRule("resetfumoEquip", ScriptedReply::withJson(json::array({1, json::array({1, rolled})})));
    screen->roll();
    ASSERT_TRUE(waitSent("resetfumoEquip", 1));
    // Piece and stone go out as numbers, the locked positions as one string.
    EXPECT_EQ(sent("resetfumoEquip").front(), "[5,608,\"0-2\"]");
    // The reply carries just the piece, so coins, diamonds and the stone are booked on the client.
    EXPECT_EQ(user.ucoin, 0);
    EXPECT_EQ(user.ug, 0);
    EXPECT_EQ(ZUVOItemCount(608), 0);
    // The last stone is used up, so the choice and its coin price are cleared. The locks stay and
    // with them their price of 10.
    EXPECT_EQ(screen->fuMoId, "");
    EXPECT_EQ(screen->needCoin, 0);
    EXPECT_EQ(screen->needUg, 10);
    EXPECT_TRUE(screen->fumoItems[0].lock);
    EXPECT_EQ(screen->fumoItems[1].nameNew, "韧性");
    EXPECT_EQ((*pieceOf(5))["resetpstrnew"], "1|24|4,9|15|3");
    EXPECT_TRUE(fumoEnabled(screen));
    // Rolling again needs a new choice first; the cleared stone leads back to the prompt.
    screen->roll();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("IDL7025"));
}

TEST_F(EnchantTest, ConfirmKeepsTheLinesAndRefreshesTheWearer)
{
    // Confirming new lines on a worn piece is followed by setEquip, which needs its answer ready.
    server.setRule("setEquip", ScriptedReply::withJson(json::array(
                                   {1, json::array({1, json::object(), json::object(),
                                                    json::array({json{{"zhanli", 77}}, json::object()})})})));
    auto screen = open("1|18|3,2|12|2", "1|24|4");
    screen->setLock(1, true);
    json kept = *pieceOf(5);
    // The roll covers the first line alone, so the second present line is kept as it was.
    kept["resetpstrold"] = "1|24|4,2|12|2";
    kept["resetpstrnew"] = "";
    server.setRule("confirmfumoEquip", ScriptedReply::withJson(json::array({1, json::array({1, kept})})));
    screen->confirm();
    // Stopped at the frame of the reply: the stamp is up.
    ASSERT_TRUE(pumpUntil([&] { return (*pieceOf(5))["resetpstrnew"] == ""; }));
    // Checked before the wait for setEquip, since running more frames would use up the stamp's
    // time.
    EXPECT_TRUE(screen->root()->getChildByName(kSuccessStampName));
    EXPECT_EQ(sent("confirmfumoEquip").front(), "[5]");
    ASSERT_TRUE(waitSent("setEquip", 1));
    // The rows are rebuilt from the confirmed piece: the candidates are gone, and the lock and its
    // price with them.
    EXPECT_EQ(rows(screen->fumoItems), (std::vector<Row>{{"力量", "24", "", ""}, {"敏捷", "12", "", ""}}));
    EXPECT_FALSE(screen->fumoItems[1].lock);
    EXPECT_EQ(screen->needUg, 0);
    // Without a pending roll there is nothing left to keep.
    EXPECT_FALSE(fumoEnabled(screen));
    EXPECT_EQ((*pieceOf(5))["resetpstrold"], "1|24|4,2|12|2");
    // The stamp leaves after two thirds of a second.
    pumpFor(0.8);
    EXPECT_FALSE(screen->root()->getChildByName(kSuccessStampName));
}

TEST_F(EnchantTest, DamagedRepliesChangeNothing)
{
    // Besides the refusals there are a reply without the piece, one with text in its place, and
    // one whose piece has no eid. The last looks usable but can't be matched to a piece.
    std::vector<json> cases = {json::array({0, "服务器忙"}), json::array({1, json::array({0, "不行"})}),
                               json::array({1, json::array({1})}), json::array({1, json::array({1, "装备"})}),
                               json::array({1, json::array({1, json{{"resetpstrnew", "1|1|1"}}})})};
    // The same holds for an eid outside the range.
    for (const json& beyond : kBeyondRange)
        cases.push_back(json::array({1, json::array({1, json{{"eid", beyond}, {"resetpstrnew", "1|1|1"}}})}));
    for (const char* func : {"resetfumoEquip", "confirmfumoEquip"})
        for (const auto& reply : cases) {
            SCOPED_TRACE(std::string(func) + " " + reply.dump());
            hold({{601, 3}});
            User::getInstance().ucoin = 20000;
            User::getInstance().ug = 100;
            auto screen = open("1|18|3", "2|5|1");
            // Taken after opening, because open itself puts the piece into the list.
            const json before = ZUVO_Equipment;
            const auto items = screen->fumoItems;
            screen->chooseStone(601);
            // The wait below must end on the prompt for this reply, so earlier ones are removed.
            toolRoot->prompts.clear();
            server.clearRequests();
            server.setRule(func, ScriptedReply::withJson(reply));
            // The conversion makes this a comparison of text; two char pointers would be compared
            // by address.
            if (std::string(func) == "resetfumoEquip")
                screen->roll();
            else
                screen->confirm();
            ASSERT_TRUE(waitSent(func, 1));
            ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
            EXPECT_EQ(ZUVO_Equipment, before);
            EXPECT_EQ(screen->fumoItems, items);
            // Stones and coins are booked with a good reply and not on sending, so the three
            // stones and 20000 coins must still be there.
            EXPECT_EQ(ZUVOItemCount(601), 3);
            EXPECT_EQ(User::getInstance().ucoin, 20000);
            EXPECT_FALSE(toolRoot->loading);
            // Makes room for the next round, whose open looks the screen up by the same tag.
            screen->removeFromParent();
        }
}

} // namespace
