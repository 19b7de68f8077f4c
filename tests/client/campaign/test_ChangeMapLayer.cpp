// The stage-switch panel that nothing opens: its rows, one per frame, the
// idle chapter's marker, the attempt purchase and the map it adds.
#include "CampaignTestEnv.h"

#include "Configures/DesignTables.h"
#include "Layer/CampaignLayer/ChangeMapLayer.h"
#include "Layer/RichText/KQRichText.h"
#include "ui/ListView.h"

namespace {

using nlohmann::json;

class ChangeMapLayerTest : public CampaignScreenTest {
protected:
    engine::Ptr<ChangeMapLayer> open()
    {
        auto panel = ChangeMapLayer::create();
        root->addChild(panel, 1);
        panel->setLayer();
        return panel;
    }
};

TEST_F(ChangeMapLayerTest, RowsComeOnePerFrameWithTheIdleChapterMarked)
{
    auto& user = User::getInstance();
    user.umid = 20;
    user.nowmid = 12;
    auto panel = open();
    EXPECT_EQ(panel->list()->getItemCount(), 0u);
    EXPECT_EQ(panel->rowsPending(), 4);  // chapters 1 to 3 and the closing row
    frames(1);
    EXPECT_EQ(panel->list()->getItemCount(), 1u);
    frames(5);
    ASSERT_EQ(panel->list()->getItemCount(), 4u);
    EXPECT_EQ(panel->rowsPending(), 0);
    for (int k = 1; k <= 3; ++k) {
        auto row = panel->list()->getItem(static_cast<size_t>(k - 1));
        EXPECT_EQ(ui::findByTag(row, ChangeMapLayer::HangUpTag)->isVisible(), k == 2) << k;
        EXPECT_EQ(textOf(row, "Label_name"), configures::needDesignRow("cfg_zhangjie", k).needText("name")) << k;
    }
    EXPECT_EQ(std::static_pointer_cast<ui::Button>(ui::findByName(panel->list()->getItem(0), "Button_map"))->getNormalFile(),
              "bg_map_02.png");
    EXPECT_EQ(std::static_pointer_cast<ui::Button>(ui::findByName(panel->list()->getItem(2), "Button_map"))->getNormalFile(),
              "bg_map_04.png");
    EXPECT_EQ(textOf(panel->list()->getItem(3), "Label_end"),
              lang("ID3069") + configures::needDesignRow("cfg_map", 20).needText("mname") + lang("ID3070"));
    // The header: the furthest stage in green, what is left of 80 in blue.
    auto header = std::static_pointer_cast<KQRichText>(panel->header());
    ASSERT_GE(header->elements().size(), 4u);
    EXPECT_EQ(header->elements()[1].content_, "20");
    EXPECT_EQ(header->elements()[1].color_, (engine::Color3B{11, 214, 21}));
    EXPECT_EQ(header->elements()[3].content_, "60");

    // A chapter row adds an empty chapter map.
    panel->list()->jumpToTop();
    frames(1);
    tap(ui::findByName(panel->list()->getItem(0), "Button_map"));
    EXPECT_NE(panel->getChildByName("MapCopy"), nullptr);
    panel->removeMap();
    EXPECT_EQ(panel->getChildByName("MapCopy"), nullptr);
}

TEST_F(ChangeMapLayerTest, OneAttemptAtAPriceByThePurchasesMade)
{
    auto& user = User::getInstance();
    user.vip = 1;  // one purchase
    user.pvbbuy = 0;
    user.pvb = 0;
    auto panel = open();
    tap(ui::findByTag(panel, ChangeMapLayer::BuyButtonTag));
    ASSERT_EQ(root->dialogs.size(), 1u);
    EXPECT_EQ(root->dialogs[0].params.describe, ZUVOFormatText(lang("ID3074"), {1, 50, 1, 1}));
    const int64_t diamonds = user.ug;
    sample.script("buyPvb", CampaignWorld::reply({1}));  // the world's player is VIP 0
    confirm(0);
    ASSERT_TRUE(until([&] { return user.pvb == 1; }));
    EXPECT_EQ(sample.lastParam("buyPvb"), "[]");
    EXPECT_EQ(user.ug, diamonds - 50);
    EXPECT_EQ(user.pvbbuy, 1);
    EXPECT_EQ(ui::findByTag<ui::Text>(panel, ChangeMapLayer::AttemptsTag)->getString(), "1");
    EXPECT_EQ(lastPrompt(), lang("ID3072"));
    // The limit is reached: its prompt, no dialog.
    tap(ui::findByTag(panel, ChangeMapLayer::BuyButtonTag));
    EXPECT_EQ(root->dialogs.size(), 1u);
    EXPECT_EQ(lastPrompt(), lang("ID3073"));
    // Attempts never go below none; an unbuilt panel changes nothing.
    panel->setBossTimes(-5);
    EXPECT_EQ(user.pvb, 0);
    ChangeMapLayer::create()->setBossTimes(3);
    EXPECT_EQ(user.pvb, 0);
}

} // namespace
