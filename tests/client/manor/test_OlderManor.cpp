// The earlier eight-building manor: its buildings, prices, refusals,
// upgrade reply and the app's time away.
#include "../camp/CampTestEnv.h"

#include "Layer/PlunderLayer/ManorLayer.h"
#include "Layer/PlunderLayer/ManorRules.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOButtons.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/check/ScreenContrast.h"

namespace {

using nlohmann::json;

// Runs the layer on a record with one running upgrade and some farm buildings unbuilt. Type
// numbers differ from the newer manor's: 2 is the forge here, 4 the food building, 5 rice and 6
// vegetables.
class OlderManorTest : public CampTestEnv {
protected:
    void SetUp() override
    {
        CampTestEnv::SetUp();
        showRoot(true);
        // High enough for the upgrades tried here; a case lowers it when it wants the level
        // refusal.
        User::getInstance().ulv = 30;
        User::getInstance().Manordata = sample();
    }
    void TearDown() override
    {
        if (screen)
            screen->removeFromParent();
        screen = nullptr;
        CampTestEnv::TearDown();
    }
    // City 3, forge 1 upgrading 100 s more, rice 2, vegetables 0.
    static json sample()
    {
        return {{"nowts", std::to_string(kNow)}, {"citylv", "3"}, {"citytime", "0"}, {"forgelv", "1"},
                {"forgetime", std::to_string(kNow + 100)}, {"shoplv", "0"}, {"foodlv", "2"}, {"ricelv", "2"},
                {"vegetablelv", "0"}, {"meatlv", "0"}, {"winelv", "0"}};
    }
    void open()
    {
        // Same order as in the newer screen: on the root first, then setLayer() fills the panels.
        screen = ManorLayer::create();
        root->addChild(screen, 1);
        screen->setLayer();
    }
    std::string idleText(int type, int n) const
    {
        // Panel_type3 is the box a building shows when no upgrade runs. The texts are looked up
        // inside it, by number.
        auto box = ui::requireByName<ui::Widget>(engine::Ptr<engine::Node>(screen->panel(type)), "Panel_type3");
        return textOf(ui::requireByName<ui::Widget>(engine::Ptr<engine::Node>(box), "text" + std::to_string(n)));
    }
    engine::Ptr<ManorLayer> screen;
};

TEST_F(OlderManorTest, EightBuildingsWithTheirBonusesAndPrices)
{
    open();
    EXPECT_EQ(screen->buildingCount(), 8);
    // The argument is the present level: at 3 the text names 4.
    EXPECT_EQ(ManorLayer::description(1, 3), "提升其他建筑物等级上限到4级");
    EXPECT_EQ(ManorLayer::description(2, 1), "熔炼值产出提升2%\n打造消耗降低1%");
    // The food building's next level is paid in diamonds: its coin price is 0.
    auto idle = ui::requireByName<ui::Widget>(engine::Ptr<engine::Node>(screen->panel(4)), "Panel_type3");
    auto icon = ui::requireByName<ui::ImageView>(engine::Ptr<engine::Node>(idle), "Image_icon");
    EXPECT_EQ(icon->getFile(), "icon_yuanbao_BIG.png");
    EXPECT_EQ(idleText(4, 3), "30");
    EXPECT_EQ(idleText(6, 4), lang("ID8173")) << "a farm building not built shows its lock";

    // Forty diamonds for each started hour, at least 40: 3601 s starts a second hour and costs 80.
    // The newer manor counts in periods of 600 s, so the two prices must not be shared.
    struct Price {
        int64_t left, diamonds;
    } prices[] = {{0, 40}, {1, 40}, {3600, 40}, {3601, 80}};
    for (const auto& p : prices)
        EXPECT_EQ(ManorLayer::speedUpPrice(p.left), p.diamonds) << p.left;
}

TEST_F(OlderManorTest, UpgradeRefusalsAndTheCoinTotalOfTheReply)
{
    open();
    // Vegetables are at level 0, so the lock stops the call before anything is sent.
    screen->upgrade(6);
    EXPECT_EQ(lastPrompt(), lang("ID8173"));
    EXPECT_EQ(server.requestCount("uplingdi"), 0u);

    User::getInstance().ulv = 10;
    // The role level is changed behind the layer's back; setBtnState() makes it work out the
    // buttons again before the next try.
    screen->setBtnState();
    screen->upgrade(5); // rice level 3 needs role level 15
    EXPECT_EQ(lastPrompt(), lang("ID100477") + "15");
    User::getInstance().ulv = 30;
    screen->setBtnState();
    screen->upgrade(4); // the test root keeps every function locked
    // The role level is no longer in the way, so the refusal comes from the function lock, and
    // still no request goes out.
    EXPECT_EQ(lastPrompt(), ZUVOOpenTips(ZUVO_OpenIndex::LiangUpLv));
    EXPECT_EQ(server.requestCount("uplingdi"), 0u);

    json after = sample();
    after["ricelv"] = "3";
    // The last number is the coin total after payment. It replaces the player's coins and is not
    // taken off them, unlike the spent amount in the newer manor's reply.
    script("uplingdi", okReply({1, after, 777}));
    User::getInstance().ulv = 30;
    screen->setBtnState();
    screen->upgrade(5);
    settle();
    EXPECT_EQ(lastParam("uplingdi"), "[5]");
    EXPECT_EQ(User::getInstance().ucoin, 777);
    // The price kept while the request ran is cleared once the reply is in.
    EXPECT_EQ(screen->pendingPrice(), 0);
}

TEST_F(OlderManorTest, TimeAwayComesOffRunningUpgrades)
{
    open();
    // Opening has already turned the end time of kNow + 100 into 100 s left.
    EXPECT_EQ(manor::number(User::getInstance().Manordata, "forgetime"), 100);
    // Thirty seconds away leave 70 of the forge's 100. The city has no upgrade running, and its 0
    // must stay 0 and not become -30.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(APP_DIFFTIME, int64_t{30});
    EXPECT_EQ(manor::number(User::getInstance().Manordata, "forgetime"), 70);
    EXPECT_EQ(manor::number(User::getInstance().Manordata, "citytime"), 0);
}

// Nothing opens this older screen, so the every-screen test never reaches
// it: the screen check runs here, on its fixture.
TEST_F(OlderManorTest, KeepsTheScreenRules)
{
    open();
    // Lets the opening settle before positions are checked.
    advance(0.5);
    for (const auto& f : screen_check::checkScreen(screen, {0, 0, 640, 1136}, "ManorLayer", {}))
        ADD_FAILURE() << screen_check::describe(f);
}
} // namespace
