// The battle text log under the panel: where its lines stand, what it drops
// once they overflow, and its row of buttons that never shows.
#include "BattleTestEnv.h"

#include "Layer/FightLayer/FightBottomLayer.h"
#include "Layer/FightLayer/FightDescribeLayer.h"
#include "Layer/FightLayer/FightRewardLines.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/RichText/TextScrollView.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Button.h"
#include "ui/Find.h"

class TextLogTest : public BattleTestEnv {
protected:
    void SetUp() override
    {
        BattleTestEnv::SetUp();
        build();
        log = panel->fightBottomLayer()->fightDescribeLayer();
        view = log->textScrollView();
    }
    const std::vector<TextScrollView::Entry>& entries() const { return view->entries(); }
    static float bottom(const TextScrollView::Entry& e) { return e.block->getPositionY(); }
    static float height(const TextScrollView::Entry& e) { return e.block->getMyContentSize().height; }

    engine::Ptr<FightDescribeLayer> log;
    engine::Ptr<TextScrollView> view;
};

TEST_F(TextLogTest, StartsWithTheWaitingLineAndPlacesTextsFromTheTop)
{
    ASSERT_EQ(panel->textLines().size(), 1u);
    EXPECT_EQ(panel->textLines()[0].text, ZUVOGetLanguage("ID3087"));
    EXPECT_EQ(view->getContentSize(), engine::Size(540, 330));
    EXPECT_EQ(view->getPosition(), engine::Vec2(52, 770));
    EXPECT_FALSE(view->isTouchEnabled());
    // Above the screen with the panel's strip: never over the camp panel,
    // a popup or the guide.
    const auto low = view->convertToWorldSpace({0, 0}), high = view->convertToWorldSpace({540, 330});
    EXPECT_GE(low.y, 1136);
    EXPECT_GE(low.x, 0);
    EXPECT_LE(high.x, 640);

    panel->refreshText();
    panel->refreshText(); // empty: nothing to do
    EXPECT_TRUE(entries().empty());
    panel->addFightText("甲", 0);
    ASSERT_EQ(entries().size(), 1u);
    const float h = height(entries()[0]); // one line of the default 25-point font
    ASSERT_GT(h, 0);
    EXPECT_FLOAT_EQ(bottom(entries()[0]), 330 - 10 - h);

    for (int gap : {0, 1}) {
        SCOPED_TRACE(gap);
        panel->refreshText();
        panel->addFightText("旧", 0);
        panel->addFightText("新", gap);
        const auto& newer = entries()[0];
        const auto& older = entries()[1];
        EXPECT_FLOAT_EQ(bottom(older) - (bottom(newer) + h), 25.f * gap);
        EXPECT_FLOAT_EQ(bottom(older) + h, 320);
    }
    const auto lines = panel->textLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "旧");
    EXPECT_EQ(lines[1].text, "新");
    EXPECT_EQ(lines[1].gap, 1);
}

TEST_F(TextLogTest, OverflowKeepsTheNewestAtTheBottomAndDropsOneOldLinePerText)
{
    panel->refreshText();
    panel->addFightText("行", 0);
    const float h = height(entries()[0]);
    // While the column fits it hangs 10 below the top; then the newest sits
    // at the bottom edge and the oldest goes once it starts above 330.
    size_t most = 0;
    for (int i = 2; i <= 30; ++i) {
        SCOPED_TRACE(i);
        const size_t before = entries().size();
        panel->addFightText("行" + std::to_string(i), 0);
        const float column = static_cast<float>(entries().size()) * h;
        if (column <= 320) {
            EXPECT_FLOAT_EQ(bottom(entries().back()) + h, 320);
        } else {
            EXPECT_FLOAT_EQ(bottom(entries().front()), 0);
        }
        EXPECT_LE(bottom(entries().back()), 330);
        EXPECT_GE(entries().size(), before);
        most = std::max(most, entries().size());
    }
    EXPECT_EQ(most, static_cast<size_t>(330 / h) + 1);
    EXPECT_EQ(entries().size(), most);

    // A gap pushes two old lines above the view: only one goes per text.
    panel->addFightText("隔", 1);
    EXPECT_EQ(entries().size(), most);
    EXPECT_GT(bottom(entries().back()), 330);
    EXPECT_EQ(panel->textLines().back().text, "隔");
    EXPECT_EQ(view->getChildren().size(), entries().size());

    panel->refreshText();
    EXPECT_TRUE(panel->textLines().empty());
    panel->addFightText("新一场", 0);
    EXPECT_FLOAT_EQ(bottom(entries()[0]) + height(entries()[0]), 320);
}

TEST_F(TextLogTest, ButtonsOfTheLogNeverShowWithOrWithoutAChatServer)
{
    for (const char* chatIP : {"", "127.0.0.1"}) {
        SCOPED_TRACE(chatIP);
        User::getInstance().chatIP = chatIP;
        auto layer = FightDescribeLayer::create();
        for (int tag : {FightDescribeLayer::FightBtnChangeMapTag, FightDescribeLayer::FightBtnSetTag,
                        FightDescribeLayer::FightBtnDoushenTag, FightDescribeLayer::FightBtnChatTag}) {
            auto button = layer->button(tag);
            ASSERT_TRUE(button) << tag;
            EXPECT_FALSE(button->isVisible()) << tag;
        }
        EXPECT_FALSE(layer->button(FightDescribeLayer::FightBtnFastTag));
    }
    EXPECT_EQ(log->button(FightDescribeLayer::FightBtnChangeMapTag)->getTitleText(), ZUVOGetLanguage("ID8044"));
}

TEST_F(TextLogTest, StripBringsTheLogToItsPlaceOnceWhileStill)
{
    auto strip = ui::findByTag<ui::Widget>(panel, FightLayer::FightBgImageTag);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->getPosition(), engine::Vec2(320, 1424));
    log->setPosition({0, 0});
    auto bottomLayer = panel->fightBottomLayer();
    bottomLayer->onStripTouchEnded(strip.get());
    bottomLayer->onStripTouchEnded(strip.get()); // still moving: ignored
    advance(0.5);
    EXPECT_EQ(strip->getPosition(), engine::Vec2(320, 1924));
    EXPECT_EQ(log->getPosition(), FightBottomLayer::kLogLayerAt);
}

// Texts from the server or other players (combatants' names, the server's
// messages, counts and equipment names) are drawn as written: none of them
// opens a markup element or sets a size.
TEST(TextLogMarkupTest, ServerTextsCannotSetTheLogsMarkup)
{
    const std::string hostile = "<font fontSize=100000 color=1,2,3>甲</font><sprite texture=x.png />";
    auto harmless = [&](const std::string& line) {
        for (const auto& e : KQRichText::analyzeText(line)) {
            EXPECT_NE(e.type_, RICH_SPRITE) << line;
            EXPECT_LT(e.fontSize_, 100) << line;
        }
    };
    harmless(FightRewardLines::equipmentLine({{"ename", hostile}, {"lv", 5}, {"star", 1}}));
}
