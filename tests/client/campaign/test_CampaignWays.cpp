// The campaign on the real main screen: the ways from the campaign tab to
// the hub, the chapter map and the elite copies and back, the fights they
// queue in the battle panel's loop, and the battle screens asking the
// chapter map for boss attempts.
#include "CampaignTestEnv.h"

#include "Layer/Shared/AlterView.h"
#include "Layer/Shared/HelpLayer.h"
#include "Layer/AlterView/LevelUpLayer.h"
#include "Layer/MainLayer/BottomLayer.h"
#include "Layer/ChapterRewardLayer/ChapterRewardLayer.h"
#include "Layer/FightLayer/FightWinLayer.h"
#include "Singleton/ZUVOBackLayerControl.h"
#include "ui/ScrollView.h"

namespace {

using nlohmann::json;

class CampaignWaysTest : public CampaignMainTest {
protected:
    void openMain()
    {
        openMainScreen();
        ASSERT_TRUE(until([&] { return sample.server.requestCount("getNews") > 0; }));
        frame();
    }
    engine::Ptr<NewMapUI> hub() const { return content<NewMapUI>(ZUVO_MAINLAYER::ZHENG_ZHAN); }
    engine::Ptr<MapCopy> map() const { return content<MapCopy>(ZUVO_MAINLAYER::CHANGEMAP_LAYER); }
    engine::Ptr<ElitecCopy> elite() const { return content<ElitecCopy>(ZUVO_MAINLAYER::ELITEC_LAYER); }
    engine::Ptr<FightTopLayer> loop() const { return content<FightLayer>(ZUVO_MAINLAYER::FIGHT_LAYER)->fightTopLayer(); }
    // A won fight's experience may raise the level: its popup covers the bar
    // until confirmed.
    void closeLevelUp()
    {
        auto popup = std::dynamic_pointer_cast<LevelUpLayer>(harness.scene()->getChildByName("LevelUpLayer"));
        if (!popup)
            return;
        ASSERT_TRUE(until([&] {
            if (popup->built())
                harness.tap(popup->confirm());
            return popup->parent() == nullptr;
        }, 10));
    }
    void closeHelpPages()
    {
        std::vector<engine::Ptr<engine::Node>> pages;
        for (const auto& child : harness.scene()->children())
            if (child->getName() == "HelpLayer")
                pages.push_back(child);
        for (const auto& page : pages)
            harness.tap(ui::findByTag(page, HelpLayer::kCloseTag));
        frame();
    }
    size_t dialogs() const
    {
        size_t n = 0;
        for (const auto& child : main->children())
            n += std::dynamic_pointer_cast<AlterView>(child) ? 1 : 0;
        return n;
    }
};

TEST_F(CampaignWaysTest, TabHubMapChallengeHubEliteAndBack)
{
    openMain();
    harness.tap(main->bottom()->button(ZUVO_MAINLAYER::ZHENG_ZHAN));
    frame();
    ASSERT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::ZHENG_ZHAN);
    ASSERT_TRUE(hub()->isInit());

    harness.tap(hub()->pu_map);
    frame();
    ASSERT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::CHANGEMAP_LAYER);
    ASSERT_TRUE(map()->isInit());
    EXPECT_EQ(map()->mapId(), 3);
    harness.frames(5);

    // Stage 17's boss: queued as type 2, the battle tab shows, the loop sends pvb.
    map()->setMapCopyId(17);
    harness.tap(ui::findByName(map()->stagePanel(), "btn_tz"));
    frame();
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::FIGHT_LAYER);
    EXPECT_EQ(loop()->nextFightType, FightType::FightTopPvb);
    EXPECT_EQ(loop()->nextFightId, 17);
    const size_t stars = sample.server.requestCount("getPveInfo");
    ASSERT_TRUE(until([&] { return sample.server.requestCount("pvb") > 0; }, 60));
    EXPECT_EQ(sample.lastParam("pvb"), "[17]");
    // The offline summary that came first was the idle stage's.
    EXPECT_EQ(sample.lastParam("pveRework"), "[19]");
    // A won boss fight fetches the stars again, silently.
    ASSERT_TRUE(until([&] { return sample.server.requestCount("getPveInfo") > stars; }, 10));
    ASSERT_TRUE(until([&] { return main->loadingCount() == 0; }));
    closeLevelUp();
    closeHelpPages();  // the offline summary came on the battle tab

    harness.tap(main->bottom()->button(ZUVO_MAINLAYER::ZHENG_ZHAN));
    frame();
    ASSERT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::ZHENG_ZHAN);
    harness.frames(1);
    harness.tap(hub()->elitec_map);
    frame();
    ASSERT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::ELITEC_LAYER);
    ASSERT_TRUE(until([&] { return sample.server.requestCount("getjingyinginfo") > 0 && elite()->buttons().at(3)->isBright(); }));

    // Copy 4: queued as type 6; the loop sends Pvjingying.
    harness.tap(elite()->buttons().at(3));
    frame();
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::FIGHT_LAYER);
    EXPECT_EQ(loop()->nextFightType, FightType::FightJingYing);
    ASSERT_TRUE(until([&] { return sample.server.requestCount("Pvjingying") > 0; }, 60));
    EXPECT_EQ(sample.lastParam("Pvjingying"), "[4]");

    // Back from the elite copies to the hub.
    harness.tap(main->bottom()->button(ZUVO_MAINLAYER::ZHENG_ZHAN));
    frame();
    harness.tap(hub()->elitec_map);
    frame();
    ASSERT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::ELITEC_LAYER);
    // The elite record's loading overlay holds the touches until its reply.
    ASSERT_TRUE(until([&] { return main->loadingCount() == 0; }));
    auto back = main->getChildByName("BackButton");
    ASSERT_NE(back, nullptr);
    harness.tap(back);
    harness.frames(3);
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::ZHENG_ZHAN);
}

TEST_F(CampaignWaysTest, BattleScreensAskTheChapterMapForAttempts)
{
    openMain();
    ASSERT_FALSE(map()->isInit());
    // Stage 19 has no attempt left: the win popup offers to buy, silently, and fights nothing.
    auto popup = FightWinLayer::create();
    const size_t before = dialogs();
    EXPECT_FALSE(popup->CheckPvb(2, 19));
    EXPECT_EQ(dialogs(), before + 1);
    EXPECT_EQ(map()->panelStage(), 19);
    EXPECT_TRUE(popup->CheckPvb(2, 18));

    // The boss button asks for the furthest stage (20, ten attempts) and queues it.
    loop()->m_Score = 1000;
    loop()->m_MapId = 20;
    content<FightLayer>(ZUVO_MAINLAYER::FIGHT_LAYER)->onBossButton();
    EXPECT_EQ(loop()->nextFightType, FightType::FightTopPvb);
    EXPECT_EQ(loop()->nextFightId, 20);

    // The home page's chapter-reward button opens the popup on the main layer.
    main->showChapterReward();
    auto reward = main->getChildByName("ChapterRewardLayer");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getLocalZOrder(), 10);
}

TEST_F(CampaignWaysTest, TheEquipmentGuideOpensItsStagesChapterUntilTheMapIsLeft)
{
    openMain();
    // Not while the map is unbuilt: the stage would outlive the entry that clears it.
    ZUVOService<ChapterMapService>().equipGuide(10);
    EXPECT_EQ(map()->equipGuideStage(), 0);

    main->setLayer(ZUVO_MAINLAYER::CHANGEMAP_LAYER);
    harness.frames(2);
    ASSERT_EQ(map()->mapId(), 3);
    map()->setMapCopyId(20);
    ASSERT_TRUE(map()->stagePanel()->isVisible());
    ZUVOService<ChapterMapService>().equipGuide(10);
    EXPECT_EQ(map()->equipGuideStage(), 10);
    EXPECT_EQ(map()->mapId(), 2);
    EXPECT_FALSE(map()->stagePanel()->isVisible());
    std::vector<int64_t> handed;
    for (const auto& node : map()->nodes())
        if (node->isVisible() && node->getChildByTag(888888))
            handed.push_back(node->getTag());
    EXPECT_EQ(handed, std::vector<int64_t>{10});

    // Leaving the map forgets the stage: the next entry opens on the idle stage's chapter.
    main->setLayer(ZUVO_MAINLAYER::ZHENG_ZHAN);
    harness.frames(1);
    main->setLayer(ZUVO_MAINLAYER::CHANGEMAP_LAYER);
    harness.frames(2);
    EXPECT_EQ(map()->equipGuideStage(), 0);
    EXPECT_EQ(map()->mapId(), 3);
}

} // namespace
