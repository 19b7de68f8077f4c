// The trials: the attempts of the four kinds, the choice grid of a kind
// with its level locks, and the checks before a trial fight is queued.
#include "../PveFixture.h"

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/GeneralShiLianControl.h"
#include "Layer/FightLayer/GeneralShiLianLayer.h"
#include "Layer/FightLayer/TrialChose.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using localserver::ScriptedReply;

// A successful reply with the attempts left for kinds 1 to 4 in order: attempts(3, 0, 2, 1) gives
// kind 1 three and kind 2 none.
json attempts(int a, int b, int c, int d) { return {1, {1, {{"type1left", a}, {"type2left", b}, {"type3left", c}, {"type4left", d}}}}; }

class TrialTest : public PveTest {
protected:
    engine::Ptr<GeneralShiLianLayer> screen() const
    {
        return std::dynamic_pointer_cast<GeneralShiLianLayer>(main->getLayer(ZUVO_MAINLAYER::GeneralShiLian_LAYER));
    }
    // The rule is set before the switch because entering the screen sends the request. The main
    // screen is opened on the first call only, so a second call in a test is a revisit of the same
    // screen.
    void enter(const json& reply)
    {
        server.setRule("getTrialInfo", ScriptedReply::withJson(reply));
        if (!main)
            open();
        main->setLayer(ZUVO_MAINLAYER::GeneralShiLian_LAYER);
        settle();
    }
    // Taps the picture of the kind and returns the first TrialChose on the screen, or null if the
    // tap opened none. A popup left from an earlier call could be returned instead of the new one,
    // so callers that choose repeatedly remove theirs first.
    engine::Ptr<TrialChose> choose(int kind)
    {
        harness.tap(ui::findByTag<ui::Widget>(screen()->layout(), GeneralShiLianLayer::kKindImageTag + kind));
        for (const auto& child : screen()->children())
            if (auto popup = std::dynamic_pointer_cast<TrialChose>(child))
                return popup;
        return nullptr;
    }
    std::string label(int kind) const
    {
        return ui::findByTag<ui::Text>(screen()->layout(), GeneralShiLianLayer::kTimesLabelTag + kind)->getString();
    }
};

TEST_F(TrialTest, TheGridOfAKindWithItsLevelLocks)
{
    // Level 45 lies below the 50 of the second trial and the 60 of the third, so only the first
    // cell shows its name and the normal picture.
    User::getInstance().ulv = 45;
    enter(attempts(3, 0, 2, 1));
    EXPECT_EQ(label(1), "剩余次数:3");
    EXPECT_EQ(label(2), "剩余次数:0");
    ASSERT_EQ(calls("getTrialInfo").size(), 1u);
    EXPECT_FALSE(calls("getTrialInfo")[0].field("param").size()) << "sent without param";
    auto popup = choose(1);
    ASSERT_TRUE(popup);
    const auto& cells = popup->cells();
    ASSERT_EQ(cells.size(), 5u);
    auto button = [&](size_t i) { return ui::findByName<ui::Button>(cells[i], "Button"); };
    EXPECT_EQ(button(0)->getTitleText(), configures::needDesignRow("cfg_trial", 1).needText("name2"));
    EXPECT_EQ(button(0)->getNormalFile(), "btn_zhengzhan_jiasu.png");
    EXPECT_EQ(button(1)->getTitleText(), "50" + lang("ID8102"));
    EXPECT_EQ(button(1)->getNormalFile(), "btn_zhengzhan_jiasu_2.png");
    EXPECT_EQ(button(2)->getTitleText(), "60" + lang("ID8102"));
    // Three to a row: the fourth cell starts the second row under the first.
    EXPECT_FLOAT_EQ(cells[3]->getPositionX(), cells[0]->getPositionX());
    EXPECT_FLOAT_EQ(cells[3]->getPositionY(), cells[0]->getPositionY() - cells[0]->getContentSize().height);
    // Columns are one cell width plus 10 apart, while rows follow each other without a gap.
    EXPECT_FLOAT_EQ(cells[1]->getPositionX(), cells[0]->getPositionX() + cells[0]->getContentSize().width + 10);
    EXPECT_EQ(cells[0]->getTag(), 1);
    // The second cell's own button chooses the locked trial 2.
    harness.tap(button(1));
    EXPECT_TRUE(prompted(lang("ID3382")));
    // The popup repeats the attempts of its own kind, here the 3 of kind 1.
    EXPECT_EQ(ui::findByName<ui::Text>(popup->layout(), "Label_num")->getString(), lang("ID3283") + "：3");
}

TEST_F(TrialTest, RefusalsComeBeforeTheFightInTheirOrder)
{
    enter(attempts(3, 0, 2, 1));
    struct Case {
        const char* name;
        int kind;
        int64_t trial;
        const char* food;
        const char* refusal;
    };
    // Kind 2 has no attempts, so 500 food does not help it. Kind 1 has three but lacks food. Kind
    // 3 has two, and exactly 100 food is enough. The accepted case must stay last, because it
    // changes the queued fight type that the refused cases compare.
    const Case cases[] = {
        {"no attempts left, enough food", 2, 6, "500", "ID3383"},
        {"food 80 against 100", 1, 1, "80", "ID3348"},
        {"enough of both", 3, 11, "100", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        main->setLayer(ZUVO_MAINLAYER::GeneralShiLian_LAYER);
        settle();
        // The food count is stored as a text, as in the table.
        User::getInstance().tuntianData["foodcnt"] = c.food;
        auto popup = choose(c.kind);
        ASSERT_TRUE(popup);
        // Without this the refusal of the previous round could satisfy the check of this one.
        clearPrompt();
        harness.tap(popup->cells()[0]);
        if (c.refusal) {
            EXPECT_TRUE(prompted(lang(c.refusal))) << prompt();
            // FightTopPve is the value found while no trial has been queued.
            EXPECT_EQ(loop()->nextFightType, FightType::FightTopPve);
            EXPECT_TRUE(popup->parent());
        } else {
            EXPECT_EQ(loop()->nextFightType, FightType::FightTrial);
            EXPECT_EQ(loop()->nextFightId, c.trial);
            EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::FIGHT_LAYER);
            EXPECT_FALSE(screen()->isInit());
        }
        // A refused popup is still on the screen, and the next choose would find it first.
        popup->removeFromParent();
    }
}

TEST_F(TrialTest, WithoutTheAttemptsNoTrialIsQueued)
{
    // The overlay covers the screen until the reply; after a failed one the
    // attempts stay unknown.
    enter({1, {0, "读取失败"}});
    // The dash stands for an unknown count and differs from 0, which would mean that the attempts
    // are used up.
    EXPECT_EQ(label(1), "剩余次数:-");
    auto popup = choose(1);
    ASSERT_TRUE(popup);
    EXPECT_EQ(ui::findByName<ui::Text>(popup->layout(), "Label_num")->getString(), lang("ID3283") + "：-");
    clearPrompt();
    harness.tap(popup->cells()[0]);
    // Unknown attempts have a refusal of their own, ID3389, apart from the ID3383 given when none
    // are left.
    EXPECT_TRUE(prompted(lang("ID3389")));
    EXPECT_EQ(loop()->nextFightType, FightType::FightTopPve);
}

TEST_F(TrialTest, ARevisitAddsNoRowsAndAFailureLeavesTheLabels)
{
    enter(attempts(1, 1, 1, 1));
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    // Leaving resets the chosen kind and empties the rows. Rows that survived would be doubled by
    // the next entry, giving ten instead of the five expected below.
    EXPECT_EQ(GeneralShiLianControl::getShiLianType(), 0);
    EXPECT_TRUE(GeneralShiLianControl::kind(1).rows.empty());
    enter({0, "服务器维护"});
    EXPECT_EQ(GeneralShiLianControl::kind(1).rows.size(), 5u);
    EXPECT_TRUE(prompted("服务器维护"));
    EXPECT_FALSE(scene->getChildByTag(MainLayer::kLoadingTag));
    // The 1 from the first visit is not shown again after the failure: both the label and the
    // stored count go back to unknown.
    EXPECT_EQ(label(1), "剩余次数:-");
    EXPECT_FALSE(GeneralShiLianControl::getTimeNum(1));
}

} // namespace
