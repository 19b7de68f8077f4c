/*
 * Opens the victory popup with made-up battle results and checks what it shows, which buttons it
 * offers and where they lead. A test fills a FightWinData, open() hands it to the popup, and the
 * fight type in it picks the button layout, the reward screen and the checks behind the buttons.
 * Time moves only through advance(), so the star and bar animations can be looked at between two
 * steps. Screens the popup asks for end up in a recording root, and the chapter map, arena and
 * guide are replaced by fakes where a test needs them.
 */
#include "Battle2TestEnv.h"
#include "Layer/AlterView/LevelUpLayer.h"
#include "Layer/FightLayer/FightWinLayer.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "tests/support/Harness.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

// Notes the screen index it is asked to open and opens nothing, so a test can compare the list
// afterwards.
class RecordingRoot : public TestRootLayer {
public:
    void gotoIndex(int fid, const json&) override { opened.push_back(fid); }
    std::vector<int> opened;
};

// Swaps the environment's root for the recording one and sets a low-level player with enough food
// as the starting point.
class FightWinLayerTest : public Battle2TestEnv {
protected:
    void SetUp() override
    {
        Battle2TestEnv::SetUp();
        auto recording = std::make_shared<RecordingRoot>();
        scene->removeChild(root);
        // Takes the old root's tag, so a lookup by RootLayer::kTag finds the recorder.
        scene->addChild(recording, 0, int64_t{RootLayer::kTag});
        // The layer has to leave its old parent before it can be added to the new one.
        layer->removeFromParent();
        recording->addChild(layer, 1);
        // Both names now mean the same object: `root` for the prompts, `recorder` for the opened
        // screens.
        root = recording;
        recorder = recording.get();
        auto& user = User::getInstance();
        user.ulv = 1;
        user.uexp = 0;
        user.tuntianData = {{"foodcnt", "500"}};
    }
    // The popup is in the scene before it gets its data, and setWinData does the filling at once,
    // so fakes and User values must be in place before this call.
    engine::Ptr<FightWinLayer> open(const FightWinData& data)
    {
        auto popup = FightWinLayer::create();
        layer->addChild(popup, FightWinLayer::kZOrder);
        popup->setWinData(data);
        return popup;
    }
    // The fixed numbers (4 fights, 120 coins, 30 experience) are the ones the row and coin checks
    // expect.
    static FightWinData win(int type, int64_t id, int64_t star = 3)
    {
        FightWinData d;
        d.fightType = type;
        d.fightId = id;
        d.fightNum = 4;
        d.coin = 120;
        d.exp = 30;
        d.star = star;
        return d;
    }
    // A finger on the popup's named button: down, and up unless told not to.
    void touch(const engine::Ptr<FightWinLayer>& p, const std::string& name, engine::TouchPhase phase) const
    {
        // Goes through the event dispatcher at the button's centre on screen and not straight to a
        // handler, so position and stacking count as they do for a finger.
        engine::Director::instance().eventDispatcher().dispatchTouch(phase, test_support::Harness::worldCentre(*find(p, name)));
    }
    void tap(const engine::Ptr<FightWinLayer>& p, const std::string& name) const
    {
        touch(p, name, engine::TouchPhase::Began);
        touch(p, name, engine::TouchPhase::Ended);
    }
    engine::Ptr<engine::Node> find(const engine::Ptr<FightWinLayer>& p, const std::string& name) const
    {
        return ui::findByName(p->layout(), name);
    }
    std::string text(const engine::Ptr<FightWinLayer>& p, const std::string& name) const
    {
        return ui::findByName<ui::Text>(p->layout(), name)->getString();
    }
    // Reward cells are direct children of PanelInfo, tagged from 1.
    engine::Ptr<engine::Node> cell(const engine::Ptr<FightWinLayer>& p, int tag) const
    {
        return ui::findByName(p->layout(), "PanelInfo")->getChildByTag(tag);
    }
    RecordingRoot* recorder = nullptr;
};

TEST_F(FightWinLayerTest, StageBossWithTwoStarsShowsItsRowsAndStars)
{
    auto& user = User::getInstance();
    user.uexp = 22;  // level 1 spans 44
    auto popup = open(win(2, 3, 2));
    EXPECT_EQ(text(popup, "LabelFightTimes"), "4");
    EXPECT_EQ(text(popup, "LabelNumCoin"), "120");
    EXPECT_EQ(text(popup, "LabelNumExp"), "30");
    EXPECT_EQ(text(popup, "Label_Lv"), "Lv1");
    EXPECT_EQ(text(popup, "Label_110"), "22/44");
    // 22 of 44 experience gives a target of 49; the last check of the test sees the bar arrive
    // there.
    EXPECT_EQ(popup->barTarget(), 49);
    for (const char* button : {"ButtonLeft", "ButtonCenter", "ButtonRight"})
        EXPECT_TRUE(find(popup, button)->isVisible()) << button;

    auto stars = find(popup, "ImageAnimate");
    // The stars come one after another: at 0.175 none is out, at 0.225 the first is, at 0.425 the
    // second.
    advance(0.175);
    EXPECT_FALSE(stars->getChildByTag(1)->isVisible());
    advance(0.05);
    EXPECT_TRUE(stars->getChildByTag(1)->isVisible());
    EXPECT_FALSE(stars->getChildByTag(2)->isVisible());
    advance(0.2);
    EXPECT_TRUE(stars->getChildByTag(2)->isVisible());
    // By 1.425 the animation has had time for a third star, which stays hidden because the win had
    // two.
    advance(1.0);
    EXPECT_FALSE(stars->getChildByTag(3)->isVisible());
    EXPECT_NEAR(stars->getChildByTag(1)->getScale(), 0.63f, 1e-4);
    EXPECT_FLOAT_EQ(ui::findByName<ui::LoadingBar>(popup->layout(), "ProgressBar")->getPercent(), 49);
}

TEST_F(FightWinLayerTest, NoProgressLeavesTheBarAlone)
{
    auto popup = open(win(2, 3));
    EXPECT_EQ(text(popup, "Label_110"), "0/44");
    // Longer than the whole run of the test above, so a bar that was going to move would have done
    // so.
    advance(1.5);
    EXPECT_FLOAT_EQ(ui::findByName<ui::LoadingBar>(popup->layout(), "ProgressBar")->getPercent(), 0);
}

// Types 5 and 6 lose the left button and spread the other two; type 8 keeps the right one alone,
// in the middle at 320. Its centreX is not compared, as that button is hidden.
TEST_F(FightWinLayerTest, ButtonsByFightType)
{
    struct Case {
        int type;
        bool left, centre;
        float centreX, rightX;
    } cases[] = {{5, false, true, 230, 415}, {6, false, true, 230, 415}, {8, false, false, 320, 320}};
    for (const auto& c : cases) {
        // Earlier popups stay open underneath. That does no harm here, since find() searches one
        // popup's own layout.
        auto popup = open(win(c.type, 1001));
        EXPECT_EQ(find(popup, "ButtonLeft")->isVisible(), c.left) << c.type;
        EXPECT_EQ(find(popup, "ButtonCenter")->isVisible(), c.centre) << c.type;
        if (c.centre) {
            EXPECT_FLOAT_EQ(find(popup, "ButtonCenter")->getPositionX(), c.centreX);
        }
        EXPECT_FLOAT_EQ(find(popup, "ButtonRight")->getPositionX(), c.rightX) << c.type;
        EXPECT_EQ(popup->btnRight, find(popup, "ButtonRight"));
    }
}

// The button acts when the finger lifts, not when it lands.
TEST_F(FightWinLayerTest, TowerCentreAndTrialCloseOpenTheirScreens)
{
    auto tower = open(win(5, 1001));
    touch(tower, "ButtonCenter", engine::TouchPhase::Began);
    EXPECT_TRUE(attached(tower));
    touch(tower, "ButtonCenter", engine::TouchPhase::Ended);
    EXPECT_FALSE(attached(tower));
    auto trial = open(win(8, 1));
    tap(trial, "ButtonRight");
    EXPECT_FALSE(attached(trial));
    // In order of the taps: 11 from the tower's centre button, 73 from closing the trial.
    EXPECT_EQ(recorder->opened, (std::vector<int>{11, 73}));
}

TEST_F(FightWinLayerTest, RewardCellsEquipmentFirstCoinsCountedAlways)
{
    auto data = win(2, 3);
    // The list starts with a number, and the three pieces after it fill cells 1 to 3.
    data.equips = json::array({1, {{"ceid", 1101}, {"etype", 1}}, {{"ceid", 1101}, {"etype", 1}}, {{"ceid", 1101}, {"etype", 1}}});
    // Item 1 is coins and takes no cell: 120 from the win plus 30 and 50 makes 200. Item 21 gets
    // the fourth and last cell, and item 22 finds none left.
    data.boxs = json::array({{{"itemid", 1}, {"count", 30}}, {{"itemid", 21}, {"count", 2}}, {{"itemid", 22}, {"count", 5}},
                             {{"itemid", 1}, {"count", 50}}});
    auto popup = open(data);
    for (int tag = 1; tag <= 3; ++tag) {
        EXPECT_TRUE(cell(popup, tag)->isVisible());
        EXPECT_EQ(cell(popup, tag)->getOpacity(), 0);  // the equipment icon stands in front
    }
    auto fourth = cell(popup, 4);
    EXPECT_TRUE(fourth->isVisible());
    EXPECT_EQ(ui::findByName<ui::Text>(fourth, "LabelName")->getString(), "铜钥匙");
    EXPECT_EQ(ui::findByName<ui::Text>(fourth, "LabelNum")->getString(), "2");
    EXPECT_EQ(ui::findByName<ui::Text>(fourth, "LabelName")->getColor().g, 214);  // quality 2: green
    EXPECT_EQ(std::static_pointer_cast<ui::ImageView>(fourth)->getFile(), "table_equip_03.png");
    EXPECT_EQ(ui::findByName<ui::ImageView>(fourth, "ImageReward")->getFile(), "icon_item_21.png");
    // Both coin entries add up, the one after the cells ran out too.
    EXPECT_EQ(popup->shownCoins(), 200);
    EXPECT_EQ(text(popup, "LabelNumCoin"), "200");
    EXPECT_EQ(popup->cellsTaken(), 4);
    // The four cells and the pieces' icons on them lie inside the information panel.
    auto box = [](const engine::Node& n) {
        // Both corners go to world space because the cells, the icons and the panel do not share
        // one parent.
        const auto a = n.convertToWorldSpace({0, 0});
        const auto b = n.convertToWorldSpace({n.getContentSize().width, n.getContentSize().height});
        return engine::Rect(a, {b.x - a.x, b.y - a.y});
    };
    const auto panel = box(*find(popup, "PanelInfo"));
    std::vector<engine::Ptr<engine::Node>> shown;
    for (int tag = 1; tag <= 4; ++tag)
        shown.push_back(cell(popup, tag));
    for (const auto& child : find(popup, "PanelInfo")->children())
        if (child->getName() == "equipIcon")
            shown.push_back(child);
    // Four cells and three equipment icons.
    EXPECT_EQ(shown.size(), 7u);
    for (const auto& n : shown) {
        const auto r = box(*n);
        // Two opposite corners inside the panel mean the whole rectangle is inside.
        EXPECT_TRUE(panel.contains(r.origin) && panel.contains({r.maxX(), r.maxY()})) << n->describe();
    }

    // Coins at the range's end are held there.
    data.boxs = json::array({{{"itemid", 1}, {"count", INT64_MAX}}, {{"itemid", 1}, {"count", "9223372036854775807"}}});
    auto far = open(data);
    // The win's 120 coins plus INT64_MAX would already overflow, so the sum stops at the maximum.
    // The second count arrives as a string and is held the same way.
    EXPECT_EQ(far->shownCoins(), INT64_MAX);
    EXPECT_EQ(text(far, "LabelNumCoin"), "9223372036854775807");
}

// Each refusal is set up so that one condition fails at a time; the level, food and counts are
// raised again before the next.
TEST_F(FightWinLayerTest, ChecksRefuseWithTheirPromptsAndKeepThePopup)
{
    auto& user = User::getInstance();
    user.ulv = 5;
    auto boss = open(win(2, 7));  // the next stage's boss needs level 6
    tap(boss, "ButtonCenter");
    ASSERT_FALSE(root->prompts.empty());
    EXPECT_EQ(root->prompts.back().lines[0], ZUVOFormatText(ZUVOGetLanguage("ID3274"), {6}));
    EXPECT_FLOAT_EQ(root->prompts.back().seconds, 2);
    EXPECT_TRUE(attached(boss));

    // Level 30 takes the level check out of the way, leaving 10 food as the reason to refuse.
    user.ulv = 30;
    user.tuntianData = {{"foodcnt", "10"}};
    tap(boss, "ButtonLeft");
    EXPECT_EQ(root->prompts.back().lines[0], ZUVOGetLanguage("ID8196"));
    EXPECT_TRUE(attached(boss));

    auto& chapterMap = installFake<FakeChapterMap>();
    // With no attempts left, CheckPvb returns false and makes one offer, for the stage it was
    // asked about.
    chapterMap.attempts = 0;
    EXPECT_FALSE(boss->CheckPvb(2, 7));
    EXPECT_EQ(chapterMap.offers, std::vector<int64_t>{7});
    EXPECT_EQ(chapterMap.silentOffers, std::vector<bool>{true});  // the popup stays as it is
    EXPECT_TRUE(boss->CheckPvb(5, 7));  // other types pass

    user.numberJinying = 0;
    // Food is back at 500, so the refusal below comes from numberJinying being 0.
    user.tuntianData = {{"foodcnt", "500"}};
    auto elite = open(win(6, 1));
    tap(elite, "ButtonCenter");
    EXPECT_EQ(root->prompts.back().lines[0], ZUVOGetLanguage("ID3371"));
    EXPECT_TRUE(attached(elite));
    // The count is still 0, yet the prompt is ID3372 and not ID3371: the id is looked at before
    // the count.
    EXPECT_FALSE(elite->CheckJinying(6, 999999));
    EXPECT_EQ(root->prompts.back().lines[0], ZUVOGetLanguage("ID3372"));
    user.numberJinying = 2;
    EXPECT_TRUE(elite->CheckJinying(6, 2));
    // Unlike CheckPvb, which lets a type it does not handle pass, CheckJinying turns type 2 down.
    EXPECT_FALSE(elite->CheckJinying(2, 2));

    auto last = open(win(2, 40));  // no stage after the last one
    EXPECT_FALSE(find(last, "ButtonCenter")->isVisible());
}

// For type 3 the popup hides its own layout and hands the data to the arena, whose MatchWinLayer
// hangs below it as a child.
TEST_F(FightWinLayerTest, ArenaWinIsHandedToTheArenaPopup)
{
    // Installed before open(), because the hand-over happens while the data is being set.
    auto& arena = installFake<FakeArena>();
    auto data = win(3, 77);
    data.rankNum = 12;
    auto popup = open(data);
    EXPECT_FALSE(popup->layout()->isVisible());
    EXPECT_TRUE(popup->getChildByName("MatchWinLayer"));
    ASSERT_EQ(arena.wins.size(), 1u);
    EXPECT_EQ(arena.wins[0].rankNum, 12);
    // A stage win shows its first star well before 0.5.
    advance(0.5);
    EXPECT_FALSE(find(popup, "ImageAnimate")->isVisible());  // no star animation
}

// In guides 5 and 7 the close button opens the level-up popup for the whole
// rise the boss brought (a first boss's experience can pass two levels).
TEST_F(FightWinLayerTest, TheGuidesLevelUpShowsTheWholeRise)
{
    installFake<FakeGuide>().openMainGuides = {7};
    auto& user = User::getInstance();
    user.ulv = 4;
    const struct {
        int before, from;
    } cases[] = {{2, 2}, {3, 3}, {0, 3}, {4, 3}};
    // The new level is 4 throughout. A level before of 2 or 3 is used as given; 0, or 4 itself, is
    // no rise to show, so the popup starts from 4 - 1 = 3.
    for (const auto& c : cases) {
        auto data = win(2, 2);
        data.levelBefore = c.before;
        auto popup = open(data);
        tap(popup, "ButtonRight");
        // Looked up on the scene and not on the win popup. It has to be removed at the end of the
        // round, or the next lookup by name could return the old one.
        auto up = std::dynamic_pointer_cast<LevelUpLayer>(scene->getChildByName("LevelUpLayer"));
        ASSERT_TRUE(up) << c.before;
        EXPECT_EQ(up->oldLevel(), c.from) << c.before;
        EXPECT_EQ(up->newLevel(), 4) << c.before;
        up->removeFromParent();
    }
}

} // namespace
