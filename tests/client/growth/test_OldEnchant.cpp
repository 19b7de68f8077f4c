// The older enchanting screen on a fixture menu (the shipped cfg_fumo rows
// carry no menu): prices by quality, the current enchant's tiers, the
// local refusals, fumoEquip and damaged replies; on the shipped data an
// empty menu.
#include "GrowthTestEnv.h"

#include <filesystem>
#include <fstream>

#include "Layer/Shared/EquipmentText.h"
#include "Layer/EquipmentLayer/EquitFuMoUI.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/SourceRoot.h"
#include "ui/Text.h"
#include "ui/check/ScreenContrast.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

class OldEnchantTest : public GrowthServerTest {
protected:
    // The base set-up comes first, then the design tables are copied, given the menu rows and made
    // the data root, all before a test opens the screen.
    void SetUp() override
    {
        GrowthServerTest::SetUp();
        // Helmets (slot 3): group g, tier t is option 300gt; 250 is 2.5 %.
        // One folder a test, since the cases run side by side.
        const auto folder = std::filesystem::path(::testing::TempDir()) /
                            (std::string("fumo_tables_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run has to go, since copy() without options fails on a file
        // that already exists. Without options it also takes just the files directly in
        // res/config, not those in subfolders.
        std::filesystem::remove_all(folder);
        std::filesystem::copy(std::string(engine::sourceRoot()) + "/res/config", folder);
        json fumo = json::parse(std::ifstream(folder / "cfg_fumo.json"));
        for (int g = 1; g <= 3; ++g)
            for (int t = 1; t <= 4; ++t) {
                // Group 2, tier 3 becomes 30023: attribute 12, 750 for 7.5 %, cost1 300 and cost2
                // 2. Tier 1 costs no dust, while tier 4 jumps to 9, more than the 5 that hold(5)
                // puts in the bag.
                const int id = 30000 + g * 10 + t;
                fumo[std::to_string(id)] = {{"id", id}, {"buwei", 3},        {"type1", g == 1 ? 10 : g == 2 ? 12 : 14},
                                            {"jiacheng", 250 * t}, {"cost1", 100 * t}, {"cost2", t == 4 ? 9 : t - 1}};
            }
        std::ofstream(folder / "cfg_fumo.json") << fumo.dump();
        configures::setDesignDataRoot(folder);
        hold(5);
    }
    void TearDown() override
    {
        // The data root outlives the test object, so it goes back to the default before the base
        // tears down.
        configures::setDesignDataRoot({});
        GrowthServerTest::TearDown();
    }
    // Replaces the whole bag with one stack of item 601, its id and count written as text.
    static void hold(int64_t dust)
    {
        ZUVO_Item = json::array({json{{"uid", "0"}, {"itemid", "601"}, {"count", std::to_string(dust)}}});
    }
    // The piece, eid 5 worn by the role, is owned before funcShowEquitFuMoUI names it by eid 5 and
    // uid 7.
    engine::Ptr<EquitFuMoUI> open(json extra = json::object(), int64_t ceid = 3003)
    {
        own({samplePiece(5, ceid, 1, extra)});
        funcShowEquitFuMoUI(5, 7);
        return EquitFuMoUI::open();
    }
};

TEST_F(OldEnchantTest, PricesFollowTheQuality)
{
    for (auto [ceid, level] : {std::pair{3003, 1}, {3025, 15}}) {
        auto screen = open({}, ceid);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->EquitLv, level);
        // Image_2 is the row of tier 2, whose cost1 of 200 is multiplied by the level: 200 at
        // level 1, 3000 at level 15.
        auto price = std::dynamic_pointer_cast<ui::Text>(
            zuvo_ui::named(zuvo_ui::named(zuvo_ui::named(screen->root(), "Image_Top4"), "Image_2"), "Label_H"));
        EXPECT_EQ(price->getString(), std::to_string(200 * level));
        EXPECT_EQ(EquitFuMoUI::optionText(screen->fuMoIdTable[0]), EquipmentText::attributeName(10) + "+2.5%");
        screen->removeFromParent();
    }
}

TEST_F(OldEnchantTest, TheCurrentEnchantLocksItsTiers)
{
    auto screen = open({{"fumoid", "30023"}});
    // The screen opens on group 1, where an enchant of group 2 locks nothing, so tier 1 is
    // preselected. In group 2 the piece already has tier 3, so tiers 1 to 3 are locked and the
    // next one, 4, is chosen.
    EXPECT_TRUE(screen->rowSelected(1));
    screen->showGroup(2);
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(screen->rowTappable(k)) << k;
    EXPECT_TRUE(screen->rowSelected(4));
    EXPECT_TRUE(zuvo_ui::child(zuvo_ui::named(zuvo_ui::named(screen->root(), "Image_Top4"), "Image_3"), 2)->isVisible());
    // A tap on a locked row keeps the choice, and a tap on the chosen row clears it.
    screen->tapRow(2);
    EXPECT_EQ(screen->selected()->id, 30024);
    screen->tapRow(4);
    EXPECT_EQ(screen->selected(), nullptr);
    screen->removeFromParent();
    // At the last tier nothing is preselected, and enchanting asks for a choice.
    auto top = open({{"fumoid", 30014}});
    EXPECT_EQ(top->selected(), nullptr);
    top->enchant();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("IDQXZFMLX"));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(OldEnchantTest, DustShortIsRedAndRefused)
{
    // One short of the 9 that tier 4 costs, and set before the screen is built, so that its label
    // can show the shortage.
    hold(8);
    auto screen = open();
    auto dust = zuvo_ui::child(
        zuvo_ui::named(zuvo_ui::named(zuvo_ui::named(screen->root(), "Image_Top4"), "Image_4"), "Label_H"), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Text>(dust)->getTextColor().r, 255);
    screen->tapRow(4);
    screen->enchant();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("IDFMZCBZ"));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(OldEnchantTest, EnchantingBooksDustAndCoins)
{
    server.setRule("setEquip", ScriptedReply::withJson(json::array(
                                   {1, json::array({1, json::object(), json::object(),
                                                    json::array({json{{"zhanli", 77}}, json::object()})})})));
    auto screen = open();
    screen->tapRow(2);
    // The reply is built from the owned piece, so open() has to run first.
    json done = *pieceOf(5);
    done["fumoid"] = 30012;
    // The last value is the new coin total, not a change: the coins become 77000. Dust falls by
    // tier 2's cost2, from 5 to 4.
    server.setRule("fumoEquip", ScriptedReply::withJson(
                                    json::array({1, json::array({1, "", json::array({done}), 0, 0, "77000"})})));
    screen->enchant();
    ASSERT_TRUE(waitSent("fumoEquip", 1));
    EXPECT_EQ(sent("fumoEquip").front(), "[30012,5]");
    ASSERT_TRUE(waitSent("setEquip", 1));
    EXPECT_EQ(ZUVORecordWhole(*pieceOf(5), "fumoid", Whole::Floor), 30012);
    EXPECT_EQ(ZUVOItemCount(601), 4);
    EXPECT_EQ(User::getInstance().ucoin, 77000);
    EXPECT_EQ(screen->selected(), nullptr);
    EXPECT_EQ(screen->curfuMoId, 30012);
}

TEST_F(OldEnchantTest, DamagedRepliesChangeNothing)
{
    std::vector<json> cases = {json::array({0, "服务器忙"}), json::array({1, json::array({0, "不行"})}),
                               json::array({1, json::array({1})}), json::array({1, json::array({1, "", "list", 0, 0, 5})}),
                               // A list without the piece.
                               json::array({1, json::array({1, "", json::array({json{{"eid", 99}, {"uid", 7}}}), 0, 0, 5})})};
    // A piece or a coin total no count holds.
    for (const json& beyond : kBeyondRange) {
        cases.push_back(json::array({1, json::array({1, "", json::array({json{{"eid", beyond}, {"uid", 7}}}), 0, 0, 5})}));
        // A usable piece beside a bad coin total must not be booked by half.
        cases.push_back(json::array({1, json::array({1, "", json::array({json{{"eid", 5}, {"uid", 7}}}), 0, 0, beyond})}));
    }
    for (const auto& reply : cases) {
        SCOPED_TRACE(reply.dump());
        hold(5);
        User::getInstance().ucoin = 100000;
        auto screen = open();
        // Taken after open(), which puts the piece into ZUVO_Equipment. Clearing the prompts next
        // lets the wait below see this reply's own prompt.
        const json before = ZUVO_Equipment;
        toolRoot->prompts.clear();
        server.clearRequests();
        server.setRule("fumoEquip", ScriptedReply::withJson(reply));
        // No tap is needed, as tier 1 is preselected and costs no dust.
        screen->enchant();
        ASSERT_TRUE(waitSent("fumoEquip", 1));
        ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
        EXPECT_EQ(ZUVO_Equipment, before);
        EXPECT_EQ(ZUVOItemCount(601), 5);
        EXPECT_EQ(User::getInstance().ucoin, 100000);
        screen->removeFromParent();
    }
}

TEST_F(OldEnchantTest, TheShippedDataGivesAnEmptyMenu)
{
    // Undoes the fixture root that SetUp chose, before the screen is built from the tables.
    configures::setDesignDataRoot({});
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->FuMoInfo.empty());
    screen->enchant();
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("IDQXZFMLX"));
}

// Nothing opens this older screen, so the every-screen test never reaches
// it: the screen check runs here, on its fixture.
TEST_F(OldEnchantTest, KeepsTheScreenRules)
{
    auto screen = open();
    ASSERT_TRUE(screen);
    frames(12);
    // ADD_FAILURE does not stop the test, so the loop reports each finding.
    for (const auto& f : screen_check::checkScreen(screen, {0, 0, 640, 1136}, "EquitFuMoUI", {}))
        ADD_FAILURE() << screen_check::describe(f);
}

} // namespace
