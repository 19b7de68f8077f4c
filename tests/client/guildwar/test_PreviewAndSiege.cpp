// The reward preview's cells from cfg_guildwar and the siege tab's one
// panel.
#include "GuildWarFixture.h"

#include <filesystem>
#include <fstream>

#include "Configures/DesignTables.h"
#include "engine/base/SourceRoot.h"
#include "Layer/GuildWarLayer/CvcReward.h"
#include "Layer/GuildWarLayer/GongChengLayer.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

// Reads the reward preview's cells widget by widget, by name, and checks that the siege tab builds
// and drops its panel. The preview is created without opening the main screen, since it takes its
// contents from the design tables; one test points those tables at an edited copy.
class PreviewTest : public GuildWarTest {
protected:
    void TearDown() override
    {
        // Undoes the table folder a test may have set, so later tests don't read the edited copy.
        // Being in TearDown, it also runs after a fatal assertion.
        configures::setDesignDataRoot({});
        GuildWarTest::TearDown();
    }
    static engine::Ptr<ui::Widget> cellOf(const engine::Ptr<CvcReward>& popup, const char* panel, const char* cell)
    {
        // Both panels use the same cell names, so the panel has to be found first and the cell
        // searched for inside it.
        return ui::findByName<ui::Widget>(ui::findByName<ui::Widget>(popup, panel), cell);
    }
    static bool shown(const engine::Ptr<ui::Widget>& cell, const std::string& name)
    {
        auto w = ui::findByName<ui::Widget>(cell, name);
        return w && w->isVisible();
    }
    static std::string count(const engine::Ptr<ui::Widget>& cell, int n)
    {
        return ui::findByName<ui::Text>(cell, "LabelNum" + std::to_string(n))->getString();
    }
};

TEST_F(PreviewTest, WinnersShowRowsTwoAndOneLosersRowsFourAndThree)
{
    auto popup = CvcReward::create();
    struct Case {
        const char *panel, *cell, *diamonds, *coins, *item;
    };
    // The winner cells take table rows 2 and 1, the loser cells rows 4 and 3, each from left to
    // right in this list.
    for (const Case c : {Case{"ImageBgWin", "ImageCell1", "150", "60000", "4"}, Case{"ImageBgWin", "ImageCell2", "100", "30000", "2"},
                         Case{"ImageBgLost", "ImageCell1", "50", "15000", "1"}, Case{"ImageBgLost", "ImageCell2", "20", "6000", "1"}}) {
        SCOPED_TRACE(std::string(c.panel) + c.cell);
        auto cell = cellOf(popup, c.panel, c.cell);
        EXPECT_EQ(count(cell, 1), c.diamonds);
        EXPECT_EQ(count(cell, 2), c.coins);
        EXPECT_EQ(count(cell, 3), c.item);
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(shown(cell, "ImageIcon" + std::to_string(n)) && shown(cell, "LabelNumX" + std::to_string(n)));
        // The height on screen is the content height times the scale, so pictures of different
        // sizes must all come out at 30.
        EXPECT_FLOAT_EQ(ui::findByName<ui::Widget>(cell, "ImageIcon1")->getContentSize().height *
                            ui::findByName<ui::Widget>(cell, "ImageIcon1")->getScaleY(),
                        30.f);
    }
}

TEST_F(PreviewTest, AnEmptySlotEndsTheCellAndEquipmentShowsNoCount)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "guildwar_tables";
    // A folder left by an earlier run has to go first: copying onto existing files throws when no
    // overwrite option is given.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(std::string(engine::sourceRoot()) + "/res/config", folder);
    json rows = json::parse(std::ifstream(folder / "cfg_guildwar.json"));
    json equips = json::parse(std::ifstream(folder / "cfg_equip.json"));
    // The first key of the equipment table is an id sure to count as equipment, whatever the table
    // holds.
    const std::string equip = equips.begin().key();
    // Row 2 loses its first slot and should show nothing. Row 1 loses its second and should keep
    // only the first. Row 4 gets a piece of equipment with a number of 5, which must stay hidden.
    rows["2"]["item1"] = 0;
    rows["1"]["item2"] = 0;
    rows["4"]["item1"] = std::stoll(equip);
    rows["4"]["num1"] = 5;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tables are read from the new folder.
    std::ofstream(folder / "cfg_guildwar.json") << rows.dump();
    configures::setDesignDataRoot(folder);
    auto popup = CvcReward::create();
    auto none = cellOf(popup, "ImageBgWin", "ImageCell1");
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(shown(none, "ImageIcon" + std::to_string(n)));
    auto one = cellOf(popup, "ImageBgWin", "ImageCell2");
    EXPECT_TRUE(shown(one, "ImageIcon1"));
    EXPECT_FALSE(shown(one, "ImageIcon2"));
    EXPECT_FALSE(shown(one, "ImageIcon3")) << "slot 3 holds an id but follows an empty slot";
    auto armour = cellOf(popup, "ImageBgLost", "ImageCell1");
    EXPECT_TRUE(shown(armour, "ImageIcon1"));
    EXPECT_FALSE(shown(armour, "LabelNum1"));
    EXPECT_FALSE(shown(armour, "LabelNumX1"));
}

TEST_F(PreviewTest, ItemPicturesByRule)
{
    // Starts as true so that the false expected below proves the call wrote to it.
    bool equipment = true;
    EXPECT_EQ(CvcReward::rewardPicture(2, equipment), "icon_yuanbao_BIG.png");
    EXPECT_FALSE(equipment);
    EXPECT_FALSE(CvcReward::rewardPicture(424242, equipment)) << "an id no table knows has no icon";
}

TEST_F(PreviewTest, TheSiegeTabHoldsOneCopyOfItsPanelAndSendsNothing)
{
    open();
    // Repeated visits show that the panel doesn't pile up: one child after each entry, none after
    // each exit.
    for (int visit = 0; visit < 3; ++visit) {
        const size_t before = server.requests().size();
        main->setLayer(ZUVO_MAINLAYER::GongChengZhan_LAYER);
        settle();
        EXPECT_EQ(server.requests().size(), before);
        auto tab = std::dynamic_pointer_cast<GongChengLayer>(main->getLayer(ZUVO_MAINLAYER::GongChengZhan_LAYER));
        ASSERT_TRUE(tab);
        EXPECT_EQ(tab->children().size(), 1u);
        EXPECT_TRUE(tab->childPanel());
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        settle();
        EXPECT_TRUE(tab->children().empty());
    }
}

} // namespace
