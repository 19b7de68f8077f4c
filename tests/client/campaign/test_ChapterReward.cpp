// The chapter boss reward popup: the chapter and boss it opens on, its
// rows by the claim state, a claim booking its rewards and replacing the
// two claim elements of the gift state alone, and the challenge.
#include "CampaignTestEnv.h"

#include <filesystem>
#include <fstream>

#include "Configures/DesignTables.h"
#include "Layer/ChapterRewardLayer/ChapterRewardLayer.h"
#include "Singleton/ZUVOItems.h"
#include "ui/ListView.h"

namespace {

using nlohmann::json;

std::string ids(int from, int to, const std::string& more = "")
{
    std::string out;
    for (int i = from; i <= to; ++i)
        out += (out.empty() ? "" : ",") + std::to_string(i);
    return more.empty() ? out : out + "," + more;
}

class ChapterRewardTest : public CampaignScreenTest {
protected:
    void TearDown() override
    {
        configures::setDesignDataRoot({});
        CampaignScreenTest::TearDown();
    }
    void holdRecord(const std::string& last, const std::string& claimed)
    {
        User::getInstance().giftData = json::array({1, json::array({1, {"gift rows"}, {}, {}, 0, 0, 0, json::array({last, claimed})})});
    }
    engine::Ptr<ChapterRewardLayer> open()
    {
        auto popup = ChapterRewardLayer::create();
        root->addChild(popup, ChapterRewardLayer::kZOrder);
        frames(1);
        return popup;
    }
    static engine::Ptr<ui::Widget> row(const engine::Ptr<ChapterRewardLayer>& p, int64_t boss)
    {
        for (const auto& item : p->list()->getItems())
            if (item->getTag() == boss)
                return item;
        return nullptr;
    }
    static engine::Ptr<ui::Button> stateButton(const engine::Ptr<ChapterRewardLayer>& p, int64_t boss)
    {
        return ui::findByName<ui::Button>(row(p, boss), "Button_state");
    }
    static std::string chapterName(int64_t c) { return configures::needDesignRow("cfg_zhangjie", c).needText("name"); }
};

TEST_F(ChapterRewardTest, ChapterAndFocusByTheClaimRecord)
{
    struct Case {
        const char* name;
        std::string last, claimed;
        int64_t umid, chapter, focus;
        bool nextChapter;
    } cases[] = {
        {"nothing yet: chapter 1 at the top", "", ids(1, 3), 20, 1, 0, true},
        {"chapter 1 claimed", "10", ids(1, 8), 11, 2, 9, true},
        {"boss 8 left", "10", ids(1, 7, "9"), 11, 1, 8, true},
        {"all claimed: the boss to challenge", "8", ids(1, 8), 9, 2, 9, true},
        {"past the last chapter", "40", ids(1, 40), 41, 5, 41, false},
        {"chapters past the last", "60", ids(1, 48), 61, 5, 49, false},
    };
    for (const auto& c : cases) {
        holdRecord(c.last, c.claimed);
        User::getInstance().umid = c.umid;
        auto popup = open();
        EXPECT_EQ(popup->chapter(), c.chapter) << c.name;
        EXPECT_EQ(popup->list()->getItemCount(), 8u) << c.name;
        EXPECT_EQ(row(popup, 8 * (c.chapter - 1) + 1) != nullptr, true) << c.name;
        // Every row names a boss of the tables: its name and its picture.
        for (const auto& item : popup->list()->getItems()) {
            EXPECT_NE(ui::findByName<ui::Text>(item, "Label_name")->getString(), "") << c.name << " boss " << item->getTag();
            EXPECT_NE(ui::findByName<ui::ImageView>(item, "Image_boss")->getFile(), ".png") << c.name << " boss " << item->getTag();
        }
        const auto inner = popup->list()->getInnerContainerSize().height, view = popup->list()->getContentSize().height;
        EXPECT_EQ(popup->listPercent(), CampaignRules::rewardRowPercent(c.focus, inner, view)) << c.name;
        EXPECT_EQ(popup->focus(), 0) << c.name;
        auto panel = ui::findByTag(popup, ChapterRewardLayer::ChildPanelTag);
        auto chapterLabel = ui::findByTag<ui::Text>(ui::findByTag(panel, ChapterRewardLayer::Panel_1Tag), 2001);
        EXPECT_EQ(chapterLabel->getString(), chapterName(c.chapter)) << c.name;
        auto next = ui::findByTag(panel, ChapterRewardLayer::Panel_2Tag);
        EXPECT_EQ(ui::findByTag(next, 2001)->isVisible(), c.nextChapter) << c.name;
        EXPECT_EQ(ui::findByTag<ui::Text>(next, 2002)->getString(), ZUVOFormatText(lang("ID10003"), {c.chapter})) << c.name;
        popup->removeFromParent();
    }
}

TEST_F(ChapterRewardTest, RowsByClaimState)
{
    holdRecord("10", ids(1, 8, "10"));
    User::getInstance().umid = 11;
    auto popup = open();
    ASSERT_EQ(popup->chapter(), 2);
    EXPECT_EQ(stateButton(popup, 9)->getTitleText(), lang("ID2077"));
    EXPECT_EQ(stateButton(popup, 9)->getNormalFile(), "btn_diamond_01.png");
    // Claimed and beaten: the two stamps and no button.
    EXPECT_FALSE(stateButton(popup, 10)->isVisible());
    EXPECT_TRUE(ui::findByName(row(popup, 10), "Image_yilingqu")->isVisible());
    EXPECT_TRUE(ui::findByName(row(popup, 10), "Image_yijisha")->isVisible());
    EXPECT_EQ(stateButton(popup, 11)->getTitleText(), lang("ID10004"));
    EXPECT_TRUE(stateButton(popup, 11)->isEnabled());
    for (int64_t boss = 12; boss <= 16; ++boss) {
        EXPECT_FALSE(stateButton(popup, boss)->isEnabled()) << boss;
        EXPECT_EQ(stateButton(popup, boss)->getNormalFile(), "btn_tiaozhan_02.png") << boss;
    }
    EXPECT_EQ(ui::findByName<ui::Text>(row(popup, 9), "Label_name")->getString(),
              configures::needDesignRow("cfg_boss", 9).needText("name"));
    // Slot 1 always the diamonds; boss 9 gives item 513 besides, boss 10 nothing more.
    EXPECT_TRUE(ui::findByName(row(popup, 9), "Image_prop_2")->isVisible());
    EXPECT_FALSE(ui::findByName(row(popup, 10), "Image_prop_2")->isVisible());
    EXPECT_TRUE(ui::findByName(row(popup, 10), "Image_prop_1")->isVisible());
    // Food names no picture of its own in the item table: its reward shows the food picture.
    auto food = ui::findByName<ui::ImageView>(ui::findByName(row(popup, 12), "Image_prop_2"), "IconImage");
    ASSERT_TRUE(food);
    EXPECT_EQ(food->getFile(), "icon_liangcao.png");

    // The enabled challenge: the battle tab, then the popup goes.
    tap(stateButton(popup, 11));
    EXPECT_EQ(campaignRoot->shown.back(), ZUVO_MAINLAYER::FIGHT_LAYER);
    frames(2);
    EXPECT_EQ(popup->parent(), nullptr);
}

TEST_F(ChapterRewardTest, TheSecondItemShowsOnlyWithTheFirst)
{
    // A boss whose first item is none and second is one shows the diamonds alone.
    const auto folder = std::filesystem::path(::testing::TempDir()) / "campaign_tables";
    std::filesystem::remove_all(folder);
    std::filesystem::copy(std::string(engine::sourceRoot()) + "/res/config", folder);
    json gifts = json::parse(std::ifstream(folder / "cfg_giftboss.json"));
    gifts["9"]["itemId1"] = 0;
    gifts["9"]["itemId2"] = 514;
    gifts["9"]["itemAmount2"] = 1;
    std::ofstream(folder / "cfg_giftboss.json") << gifts.dump();
    configures::setDesignDataRoot(folder);
    holdRecord("10", ids(1, 8));
    auto popup = open();
    EXPECT_TRUE(ui::findByName(row(popup, 9), "Image_prop_1")->isVisible());
    EXPECT_FALSE(ui::findByName(row(popup, 9), "Image_prop_2")->isVisible());
    EXPECT_FALSE(ui::findByName(row(popup, 9), "Image_prop_3")->isVisible());
}

TEST_F(ChapterRewardTest, AClaimBooksTheRewardsAndReplacesTheTwoClaimElementsOnly)
{
    auto& home = installFake<FakeHome>();
    const int& icons = home.chapterRewardIcons;
    auto& user = User::getInstance();
    user.giftData = json::array({1, json::array({1, {"gift rows"}, {}, {}, 0, 0, 0, json::array({"19", ids(1, 8), "kept"})})});
    const int64_t diamonds = user.ug;
    auto popup = open();
    ASSERT_EQ(popup->chapter(), 2);
    tap(stateButton(popup, 9));
    ASSERT_TRUE(until([&] { return icons == 1; }));
    EXPECT_EQ(sample.lastParam("getGiftNew"), "[20009]");
    EXPECT_EQ(user.ug, diamonds + 10);
    EXPECT_EQ(ZUVOItemCount(513), 2);
    const json& held = user.giftData[1];
    EXPECT_EQ(held[7], json::array({"19", ids(1, 9), "kept"}));
    EXPECT_EQ(held[1], json({"gift rows"}));  // the server's refreshed payload did not replace it
    // The list is drawn again from the new record: boss 9 claimed, 10 next.
    EXPECT_FALSE(stateButton(popup, 9)->isVisible());
    EXPECT_EQ(stateButton(popup, 10)->getTitleText(), lang("ID2077"));

    // Equipment flies in under its design id with the count 1.
    json piece = {{"eid", "900321"}, {"ceid", "1101"}, {"ename", "新兵之剑"}, {"etype", 1}, {"star", 0}, {"lv", 1}, {"euser", 0}};
    json payload = json::array({1, 0, 0, 0, 0, 0, 0, json::array({"19", ids(1, 10)})});
    sample.script("getGiftNew", CampaignWorld::reply({1, json::array({{{"itemid", 6}, {"count", piece}}, {{"itemid", 0}, {"count", 9}}}), payload}));
    const size_t pieces = ZUVO_Equipment.size();
    popup->claim(10);  // the fly-in holds the touches a while
    ASSERT_TRUE(until([&] { return icons == 2; }));
    ASSERT_EQ(ZUVO_Equipment.size(), pieces + 1);
    EXPECT_EQ(ZUVO_Equipment.back(), piece);
    EXPECT_NE(test_support::dumpTree(*engine::Director::instance().runningScene()).find("新兵之剑*1"), std::string::npos);
    EXPECT_EQ(user.giftData[1][7], json::array({"19", ids(1, 10), "kept"}));

    // Refused: the message, the record as it was, the red dot asked all the same.
    sample.script("getGiftNew", CampaignWorld::reply({0, "奖励已领取"}));
    popup->claim(11);
    ASSERT_TRUE(until([&] { return icons == 3; }));
    EXPECT_EQ(lastPrompt(), "奖励已领取");
    EXPECT_EQ(user.giftData[1][7], json::array({"19", ids(1, 10), "kept"}));
}

TEST_F(ChapterRewardTest, GuideSixPointsAtTheFirstRowThenAtTheCampaignTab)
{
    auto& guide = installFake<FakeGuide>();
    guide.openMainGuides = {6};
    auto popup = open();
    // The finger points at the first row's claim button where the list
    // lays it out.
    EXPECT_EQ(guide.touchTarget, stateButton(popup, 9).get());
    EXPECT_FALSE(guide.touchRect);
    EXPECT_EQ(guide.nextSteps, 1);
    tap(stateButton(popup, 9));
    ASSERT_TRUE(until([&] { return popup->parent() == nullptr; }));
    EXPECT_FALSE(guide.layerVisible);
    EXPECT_EQ(guide.covers.size(), 1u);
}

} // namespace
