// The shop hub: tiles by unlock and guild, taps through the function jump,
// the guild tile's prompt, and a show within the delayed unload.
#include "ShopFixture.h"
#include "Layer/ShopLayer/CommonShop.h"
#include "Layer/ShopLayer/ShopChoose.h"

using namespace ZUVO_MAINLAYER;

TEST_F(ShopTest, HubListsTheOpenShopsInItsOrder)
{
    struct Case {
        int level;
        bool guild;
        std::vector<int> tiles;
    } cases[] = {{20, false, {7, 5}}, {30, true, {7, 3, 5}}, {46, false, {7, 3, 2, 5}}, {46, true, {7, 3, 2, 5, 6}}};
    open();
    for (const auto& c : cases) {
        User::getInstance().ulv = c.level;
        User::getInstance().joinClub = c.guild;
        main->setLayer(INDEX_LAYER);
        harness.advance(0.05);
        auto hub = show<ShopChoose>(Shop_Choose);
        ASSERT_TRUE(hub);
        EXPECT_EQ(hub->tiles(), c.tiles) << c.level << " " << c.guild;
        // Building the hub prompts nothing for the locked shops.
        EXPECT_EQ(prompt(), "");
    }
}

TEST_F(ShopTest, HubTilesJumpAndTheGuildTileAsksForAGuild)
{
    User::getInstance().joinClub = true;
    auto hub = show<ShopChoose>(Shop_Choose);
    ASSERT_TRUE(hub);
    ASSERT_EQ(hub->tiles().back(), 6);
    // Membership ended while the hub is shown.
    User::getInstance().joinClub = false;
    tapRow(hub->list(), hub->tiles().size() - 1, "img");
    EXPECT_TRUE(prompted(lang("ID8026")));
    EXPECT_EQ(main->getLayerIndex(), Shop_Choose);
    tapRow(hub->list(), 0, "img");
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::CommonShop);
    EXPECT_TRUE(std::dynamic_pointer_cast<::CommonShop>(main->getLayer(ZUVO_MAINLAYER::CommonShop)));
}

TEST_F(ShopTest, HubShownAgainWithinItsDelayedUnloadKeepsItsTiles)
{
    auto hub = show<ShopChoose>(Shop_Choose);
    ASSERT_TRUE(hub);
    const auto tiles = hub->tiles();
    main->setLayer(INDEX_LAYER);
    main->setLayer(Shop_Choose);
    harness.advance(0.1);
    EXPECT_TRUE(hub->isInit());
    EXPECT_EQ(hub->tiles(), tiles);
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(hub->children().size(), 1u);
    // Left for good, the old tiles go.
    main->setLayer(INDEX_LAYER);
    harness.advance(0.1);
    EXPECT_TRUE(hub->children().empty());
}
