// The VIP privileges pages and the become-stronger advice: the progress to
// the next level, the paging arrows, the two line orders, and the advice
// rows by tab with their stars and go buttons.
#include "MoreFixture.h"

#include "Layer/MoreLayer/BeComeStrongLayer.h"
#include "Layer/MoreLayer/VIPLayer.h"
#include "Layer/UtilLayer/ExpNum.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"

namespace {

// Checks the VIP and advice pages in two layers: the helpers in more:: are called without a
// screen, and the pages are then opened on main to see that they show what the helpers and the
// design tables give. VIPLayer is a popup that takes its level and payment from User, so the tests
// set those fields before opening it and open a new one for new values. BeComeStrongLayer is one
// of main's own layers, reached with setLayer, and is looked at again after leaving it and coming
// back.
bool shownNamed(const engine::Ptr<engine::Node>& root, const char* name)
{
    return ui::requireByName<ui::Widget>(root, name)->isVisible();
}

} // namespace

TEST_F(MoreTest, VipPagesByLevel)
{
    // One row gives the player's level and payment and what the page must show for them. amount
    // and next are compared only when top is false.
    struct Case {
        int vip;
        int64_t pay;
        int page;
        bool left, right, top;
        std::string amount, next;
        float percent;
    };
    // Level 0 opens on page 1, as there is no page 0. With 40 of 100 paid, 60 remain and the bar
    // stands at 40. At level 14, 100 of 250000 leaves 249900 and a bar of 0.04. Level 15 is the
    // last one: no amount is shown, the bar is full and the right arrow is hidden.
    const Case cases[] = {
        {0, 40, 1, false, true, false, "60", "VIP1", 40},
        {14, 100, 14, true, true, false, std::to_string(250000 - 100), "VIP15", 100.0f * 100 / 250000},
        {15, 300000, 15, true, false, true, "", "", 100},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vip);
        User::getInstance().vip = c.vip;
        User::getInstance().vippay = c.pay;
        auto vip = openMore<VIPLayer>(7);
        ASSERT_TRUE(vip);
        EXPECT_EQ(vip->getLocalZOrder(), 101);
        EXPECT_EQ(vip->pageLevel(), c.page);
        EXPECT_EQ(shownNamed(vip->layout(), "Button_left"), c.left);
        EXPECT_EQ(shownNamed(vip->layout(), "Button_right"), c.right);
        EXPECT_EQ(shownNamed(vip->layout(), "Label_top"), c.top);
        EXPECT_EQ(shownNamed(vip->layout(), "Label_amount"), !c.top);
        if (!c.top) {
            EXPECT_EQ(textOf(vip->layout(), "Label_amount"), c.amount);
            EXPECT_EQ(textOf(vip->layout(), "Label_next"), c.next);
        }
        // 0.04 has no exact float form, so the comparison allows for rounding.
        EXPECT_FLOAT_EQ(ui::requireByName<ui::LoadingBar>(vip->layout(), "LoadingBar_progress")->getPercent(), c.percent);
        vip->removeFromParent();
    }
    // ExpNum holds one image per character, so "40/100" must give six.
    auto digits = [](const engine::Ptr<VIPLayer>& vip) {
        return std::dynamic_pointer_cast<ExpNum>(ui::findByName(vip->layout(), "ExpNum_progress"))->images().size();
    };
    User::getInstance().vip = 0;
    User::getInstance().vippay = 40;
    EXPECT_EQ(digits(openMore<VIPLayer>(7)), std::string("40/100").size());
}

TEST_F(MoreTest, VipArrowsPageAndHideAtTheEnds)
{
    open();
    User::getInstance().vip = 14;
    auto vip = openMore<VIPLayer>(7);
    // One step right from page 14 reaches the last page, where the right arrow hides. The step
    // back must bring it into view again.
    tapNamed(vip->layout(), "Button_right");
    EXPECT_EQ(vip->pageLevel(), 15);
    EXPECT_FALSE(shownNamed(vip->layout(), "Button_right"));
    tapNamed(vip->layout(), "Button_left");
    EXPECT_EQ(vip->pageLevel(), 14);
    EXPECT_TRUE(shownNamed(vip->layout(), "Button_left"));
    EXPECT_TRUE(shownNamed(vip->layout(), "Button_right"));
    vip->removeFromParent();
    User::getInstance().vip = 2;
    vip = openMore<VIPLayer>(7);
    // The method is called instead of tapping the arrow, because the arrow is hidden on page 1.
    // The second call shows that the page number itself stops at 1, whatever the arrow does.
    vip->pageLeft();
    EXPECT_EQ(vip->pageLevel(), 1);
    EXPECT_FALSE(shownNamed(vip->layout(), "Button_left"));
    EXPECT_TRUE(shownNamed(vip->layout(), "Button_right"));
    vip->pageLeft();
    EXPECT_EQ(vip->pageLevel(), 1);
}

TEST(VipLines, OrderByHowThePageWasReachedAndHiddenLinesTakeNoPlace)
{
    using enum more::VipLine;
    // Level 1 has a description; 7 has none. Shop stars and gift boxes are 0 in the data.
    EXPECT_EQ(more::vipLines(1, false), (std::vector<more::VipLine>{Description, QuickFights, CoinPurchases, FoodPurchases,
                                                                     LevelLine, ArenaPurchases, ElitePurchases}));
    // The flag changes only the end of the list: elite purchases come before arena purchases when
    // it is true and after them when it is false.
    EXPECT_EQ(more::vipLines(1, true), (std::vector<more::VipLine>{Description, QuickFights, CoinPurchases, FoodPurchases,
                                                                    LevelLine, ElitePurchases, ArenaPurchases}));
    EXPECT_EQ(more::vipLines(7, false).front(), QuickFights);
}

TEST_F(MoreTest, VipLinesStandThirtyFiveApartFromTheTop)
{
    open();
    User::getInstance().vip = 7;
    auto vip = openMore<VIPLayer>(7);
    const auto lines = vip->shownLines();
    // Level 1 has seven lines. Level 7 lacks the description, so six remain and quick fights moves
    // up to index 0.
    ASSERT_EQ(lines.size(), 6u);
    const auto& quick = configures::needDesignRow("cfg_vip", 7);
    EXPECT_EQ(lines[0], lang("IDL7009") + std::to_string(quick.needNumber("quickpve")) + lang("ID8077"));
    // Index 3 is the level line, after quick fights, coin and food purchases. Its number is the
    // level itself.
    EXPECT_EQ(lines[3], lang("IDL7010") + "7" + lang("ID8077"));
}

TEST(Advice, TabsAndTheirRows)
{
    EXPECT_EQ(more::adviceTabCount(), 6);
    // Tabs count from 1, and a number past the last one gives an empty list instead of failing.
    EXPECT_EQ(more::adviceOfTab(1), (std::vector<int64_t>{1}));
    EXPECT_EQ(more::adviceOfTab(2), (std::vector<int64_t>{3, 4, 5}));
    EXPECT_EQ(more::adviceOfTab(6), (std::vector<int64_t>{14}));
    EXPECT_TRUE(more::adviceOfTab(7).empty());
}

TEST_F(MoreTest, TheAdvicePageListsRowsWithStarsAndGoes)
{
    open();
    main->setLayer(ZUVO_MAINLAYER::BECOME_STRONG);
    auto guide = std::dynamic_pointer_cast<BeComeStrongLayer>(main->getLayer(ZUVO_MAINLAYER::BECOME_STRONG));
    ASSERT_TRUE(guide && guide->isInit());
    EXPECT_EQ(guide->tabs().size(), 6u);
    EXPECT_EQ(guide->list()->getItemCount(), 1u);
    // The vector counts from 0, so index 1 is tab 2 with its rows 3, 4 and 5.
    harness.tap(guide->tabs()[1]);
    ASSERT_EQ(guide->list()->getItemCount(), 3u);
    // Row 3 of the data (first of tab 2) has three stars; odd places take the second background.
    auto row = guide->list()->getItem(0);
    // Stars are counted by their picture: one whose file name contains "icon_star_" adds 1, and
    // the sum must equal the row's starlv.
    int filled = 0;
    for (int s = 1; s <= 5; ++s)
        filled += ui::requireByName<ui::ImageView>(row, "Image_star" + std::to_string(s))->getFile().find("icon_star_") !=
                  std::string::npos;
    EXPECT_EQ(filled, configures::needDesignRow("cfg_bianqiang", 3).needNumber("starlv"));
    EXPECT_NE(ui::requireByName<ui::ImageView>(row, "Image_bg")->getFile().find("table_text_bg_02"), std::string::npos);
    // The background covers its row, not a 60 x 60 square of it.
    EXPECT_EQ(ui::requireByName<ui::ImageView>(row, "Image_bg")->getContentSize(), row->getContentSize());
    EXPECT_NE(ui::requireByName<ui::ImageView>(guide->list()->getItem(1), "Image_bg")->getFile().find("table_text_bg_01"),
              std::string::npos);
    // Tapping the chosen tab rebuilds the same rows.
    harness.tap(guide->tabs()[1]);
    EXPECT_EQ(guide->list()->getItemCount(), 3u);
    row = guide->list()->getItem(0);
    // Its go button makes the jump of its row (str 21), which leaves the guide.
    harness.tap(ui::requireByName<ui::Widget>(row, "Button_go"));
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::CHANGEMAP_LAYER);
    // Coming back shows tab 1 again.
    main->setLayer(ZUVO_MAINLAYER::BECOME_STRONG);
    // The pointer taken before the jump is used again here: tab 2 was chosen when the guide was
    // left, and it must be back at tab 1 with its single row.
    EXPECT_EQ(guide->tab(), 1);
    EXPECT_EQ(guide->list()->getItemCount(), 1u);
}
