// The home page itself: its build and shows, the feature titles' locks, the
// buttons and where they lead, the sliding bar and the more panel.
#include "HomeTestEnv.h"

#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOGuideControl.h"
#include "ui/Find.h"

namespace {

using nlohmann::json;

// Most results are read from what the environment records: homeRoot collects jumps, opened
// functions, shown layers and prompts, while calls() gives the requests sent under a name. These
// lists grow within a test, so a later expectation names everything gathered so far and not just
// the last tap.
class IndexLayerTest : public HomeTestEnv {};

TEST_F(IndexLayerTest, FirstShowBuildsAndEveryShowRefreshes)
{
    // Built by hand and not through showHome(), so that the state between create() and setLayer()
    // can be seen.
    home = IndexLayer::create();
    homeRoot->addChild(home, 0, int64_t{0});
    EXPECT_FALSE(home->isInit());
    home->setLayer();
    EXPECT_TRUE(home->isInit());
    // Counted after the build: two further shows must refresh the nodes in place and add no second
    // set of children.
    const size_t children = home->childrenCount();
    home->onShow();
    home->onShow();
    EXPECT_EQ(home->childrenCount(), children);
    // The requests arrive asynchronously, hence the wait. The assert also guarantees that index 0
    // exists for the line below.
    ASSERT_TRUE(waitFor([&] { return calls("getHomePageInfo").size() == 2; }));
    EXPECT_EQ(calls("getHomePageInfo")[0].field("param"), "[]");
    // Hidden at build: notice, retention gift, carnival dot, guild war,
    // more dot, limited-time activity, the rank event's child and the bond.
    EXPECT_FALSE(shown(home->btnNotice));
    EXPECT_FALSE(shown(home->keeptime));
    EXPECT_FALSE(shown(home->btnOpenCrazy->getChildByTag(1)));
    EXPECT_FALSE(shown(home->btnclubIcon));
    EXPECT_FALSE(shown(home->btnMore->getChildByTag(1)));
    EXPECT_FALSE(shown(home->btnActivity));
    EXPECT_FALSE(shown(home->btnRankActivity->getChildByTag(1031)));
    EXPECT_FALSE(shown(home->btnJiban));
    EXPECT_EQ(home->btnGift->getChildByTag(1030) != nullptr, true);
    // The reward panel waits hidden at z-order 2.
    EXPECT_FALSE(home->rewardPanel->isVisible());
    EXPECT_EQ(home->rewardPanel->getLocalZOrder(), 2);
}

TEST_F(IndexLayerTest, TitlesAreGreyWithALockWhileTheirFunctionIsLocked)
{
    // Locked before the first show, so the build itself has to draw the locks on the PK and
    // battlefield titles.
    homeRoot->locked = {ZUVO_OpenIndex::PKChang, ZUVO_OpenIndex::Lingdi};
    showHome();
    struct Case {
        engine::Ptr<ui::Widget> title;
        bool locked;
    } cases[] = {{home->titlePK, true},
                 {home->titleBattlefield, true},
                 {home->titleSmelter, false},
                 {home->titleSocialty, false},
                 {home->titleShop, false}};
    for (const auto& c : cases) {
        // The child named "open" is the lock mark: it exists while the function is locked and is
        // absent once it is open.
        auto mark = c.title->getChildByName("open");
        EXPECT_EQ(mark != nullptr, c.locked) << c.title->getName();
        EXPECT_EQ(c.title->getColor(), c.locked ? engine::Color3B(100, 100, 100) : engine::Color3B(255, 255, 255));
        // Open titles have no mark to measure. The mark stands halfway along the title at y 5, so
        // a title 120 wide would have it at (60, 5).
        if (mark) {
            EXPECT_EQ(mark->getPosition(), (engine::Vec2{c.title->getContentSize().width / 2, 5}));
        }
    }
    // Unlocked later: the next show redraws.
    homeRoot->locked.clear();
    home->onShow();
    EXPECT_FALSE(home->titlePK->getChildByName("open"));
    EXPECT_EQ(homeRoot->prompts.size(), 0u); // asked silently
}

TEST_F(IndexLayerTest, ButtonsGoWhereTheyLeadLockedOnesRefuse)
{
    showHome();
    // Locked only after the page was drawn, so the refusal must come from a check made at the tap
    // and not from the state at the last show.
    homeRoot->locked = {ZUVO_OpenIndex::PKChang};
    tap(home->btnPK);
    tap(home->btnSociaty);
    tap(home->btnBattlefield);
    tap(home->btnDay);
    // A jump is recorded whether or not it is refused, while opened holds just those that passed
    // the lock. PKChang is therefore in this list and missing from the next.
    EXPECT_EQ(homeRoot->jumps, (std::vector<int>{ZUVO_OpenIndex::PKChang, ZUVO_OpenIndex::Sociaty,
                                                 ZUVO_OpenIndex::Lingdi, ZUVO_OpenIndex::Task}));
    EXPECT_EQ(homeRoot->opened, (std::vector<int>{ZUVO_OpenIndex::Sociaty, ZUVO_OpenIndex::Lingdi, ZUVO_OpenIndex::Task}));
    ASSERT_FALSE(homeRoot->prompts.empty());
    EXPECT_EQ(homeRoot->prompts.back().lines, (std::vector<std::string>{"locked 9"}));
    tap(home->btnShop);
    tap(home->buff);
    // Made visible by hand, whatever the page decided about the button, so that the tap has a
    // visible target.
    home->btnRankActivity->setVisible(true);
    tap(home->btnRankActivity);
    EXPECT_EQ(homeRoot->shown, (std::vector<int>{ZUVO_MAINLAYER::Shop_Choose, ZUVO_MAINLAYER::BECOME_STRONG,
                                                 ZUVO_MAINLAYER::GongChengZhan_LAYER}));
    // The shop asks itself and refuses when locked.
    homeRoot->locked = {ZUVO_OpenIndex::Shop_Choose};
    tap(home->btnShop);
    // Still the three layers from the taps above: the refused shop tap added none.
    EXPECT_EQ(homeRoot->shown.size(), 3u);
}

TEST_F(IndexLayerTest, ForgeDoesNothingWhileTheMainGuidesRunAndItsTitleComesBack)
{
    showHome();
    // With step 4 and main guide 5 the tap is dropped; with 9 and 10 further down the same tap
    // leads to RongLu.
    guide().guideStep = 4;
    guide().mainGuide = 5;
    tap(home->btnSmelter);
    EXPECT_TRUE(homeRoot->jumps.empty());
    // A tap without effect must still leave the title at its normal scale.
    EXPECT_FLOAT_EQ(home->titleSmelter->getScale(), 1);
    guide().guideStep = 9;
    guide().mainGuide = 10;
    tap(home->btnSmelter);
    EXPECT_EQ(homeRoot->jumps, (std::vector<int>{ZUVO_OpenIndex::RongLu}));
}

TEST_F(IndexLayerTest, ArenaButtonMovesTheArenaGuideOn)
{
    showHome();
    guide().specialOpen[1004] = 1;
    guide().showGuideLayer(1004, 2);
    // Pins the starting step, so that the 3 at the end can be credited to the tap on the arena
    // button.
    ASSERT_EQ(guide().subGuide, 2);
    guide().removeGuideLayer(); // the step stays current without an overlay on screen
    tap(home->btnPK);
    EXPECT_EQ(guide().subGuide, 3);
}

TEST_F(IndexLayerTest, BarButtonsWaitWhileTheBarSlides)
{
    showHome();
    // The resting place, kept to check that the second slide brings the bar back exactly.
    const engine::Vec2 home0 = home->movelay->getPosition();
    tap(home->movebtn);
    EXPECT_FALSE(home->barAtRest());
    EXPECT_FALSE(home->movebtn->isBright());
    // Sliding: the gift, daily and become-stronger buttons do nothing, the
    // chapter reward acts; a second tap on the arrow is not taken.
    tap(home->btnDay);
    tap(home->buff);
    tap(home->movebtn);
    EXPECT_TRUE(homeRoot->jumps.empty());
    EXPECT_TRUE(homeRoot->shown.empty());
    // The tests run 40 frames to a second, so 21 frames are just over half a second, enough for
    // the slide to end.
    frames(21);
    EXPECT_TRUE(home->barAtRest());
    // The bar slides sideways by its own width: a bar 200 wide ends at x 600, with y unchanged.
    EXPECT_EQ(home->movelay->getPosition(), (engine::Vec2{3 * home->movelay->getContentSize().width, home0.y}));
    EXPECT_TRUE(home->triangle->isVisible());
    // The arrow is mirrored through the sign of its x scale: 1 while the bar is away, -1 when it
    // is back.
    EXPECT_FLOAT_EQ(home->movebtn->getScaleX(), 1);
    tap(home->movebtn);
    frames(21);
    EXPECT_EQ(home->movelay->getPosition(), home0);
    EXPECT_TRUE(home->movebtn->isBright());
    EXPECT_FLOAT_EQ(home->movebtn->getScaleX(), -1);
    EXPECT_FALSE(home->triangle->isVisible());
    tap(home->btnDay);
    // A single entry shows that the taps made during the slide were dropped and not kept for
    // later.
    EXPECT_EQ(homeRoot->jumps, (std::vector<int>{ZUVO_OpenIndex::Task}));
}

TEST_F(IndexLayerTest, MorePanelHoldsSevenItemsOrSixWithoutTheGiftCode)
{
    struct Case {
        bool exchangeCode;
        size_t items;
        float height;
    } cases[] = {{true, 7, 278}, {false, 6, 260}};
    for (const auto& c : cases) {
        User::getInstance().isShowExchangeCode = c.exchangeCode;
        // The second round must take the first page off homeRoot before another is built; in the
        // first round there is no page yet.
        if (home)
            home->removeFromParent();
        showHome();
        EXPECT_EQ(home->btnInviteFriend->isVisible(), c.exchangeCode);
        tap(home->btnMore);
        ASSERT_TRUE(home->morePanel());
        EXPECT_EQ(home->morePanel()->getLocalZOrder(), 10);
        auto items = home->morePanelItems();
        ASSERT_EQ(items.size(), c.items);
        EXPECT_EQ(items[0]->getName(), "ShowWorship");
        EXPECT_EQ(items[1]->getName(), "ButtonGonggao");
        EXPECT_EQ(items[2]->getName(), home->btnMail->getName());
        EXPECT_EQ(items[3]->getName(), home->btnRank->getName());
        EXPECT_EQ(items.back()->getName(), "ButtonXitong");
        // Five a row, the last row at y 96, rows 105 apart.
        EXPECT_EQ(items[0]->getPosition(), (engine::Vec2{80, 201}));
        // Columns are 107 apart, so the fifth item stands at x 80 + 428 = 508 and the sixth starts
        // the second row.
        EXPECT_EQ(items[4]->getPosition(), (engine::Vec2{80 + 4 * 107, 201}));
        EXPECT_EQ(items[5]->getPosition(), (engine::Vec2{80, 96}));
        auto frame = home->moreFrame();
        // Both counts fill two rows, 5 + 2 or 5 + 1, yet the frame's height differs: 278 with
        // seven items, 260 with six.
        EXPECT_EQ(frame->getContentSize(), (engine::Size{595, c.height}));
        // With the anchor at 0.88 of a width of 595, about 524 of the frame lies left of the
        // anchor point and about 71 right of it.
        EXPECT_EQ(frame->getAnchorPoint(), (engine::Vec2{0.88f, 0}));
        EXPECT_EQ(frame->getPosition(), (home->btnMore->getPosition() + engine::Vec2{-35, 40}));
        // Its background takes every tap beside the frame: the page's
        // buttons below do not act, and the panel closes.
        tap(home->btnDay);
        EXPECT_FALSE(home->morePanel());
        EXPECT_TRUE(homeRoot->jumps.empty());
    }
}

TEST_F(IndexLayerTest, MorePanelItemsActAndClose)
{
    showHome();
    tap(home->btnMore);
    auto items = home->morePanelItems();
    ASSERT_GE(items.size(), 6u);
    // Counted from the end because the system item is last with or without the gift code.
    tap(items[items.size() - 2]); // become stronger
    EXPECT_EQ(homeRoot->shown, (std::vector<int>{ZUVO_MAINLAYER::BECOME_STRONG}));
    EXPECT_FALSE(home->morePanel());
    // The mail copy acts as the page's mail button: its dot goes.
    User::getInstance().mail = 1;
    // Setting the mail value alone draws nothing; this call brings the dots up to date.
    home->mailNewIcon();
    tap(home->btnMore);
    EXPECT_FALSE(shown(home->btnMore->getChildByTag(1)));
    // The items are fetched again because the panel was closed and reopened since the first list
    // was taken. Index 2 is the mail copy.
    tap(home->morePanelItems()[2]);
    EXPECT_FALSE(shown(home->btnMail->getChildByTag(IndexLayer::IndexImgMailTag)));
    EXPECT_FALSE(home->morePanel());
    // A tap beside the frame closes it.
    tap(home->btnMore);
    // Looked up while the panel is open, since there is no panel to search after the touch.
    auto background = ui::findByName(home->morePanel(), "PanelSetMore");
    auto& events = engine::Director::instance().eventDispatcher();
    // Raw touches at a screen point, because the target is a place beside the frame and not a
    // particular button.
    events.dispatchTouch(engine::TouchPhase::Began, {320, 1100});
    events.dispatchTouch(engine::TouchPhase::Ended, {320, 1100});
    EXPECT_FALSE(home->morePanel());
    EXPECT_TRUE(background);
}

TEST_F(IndexLayerTest, WithoutTheGiftCodeTheMailButtonMovesRight)
{
    showHome();
    // Kept as a number, since the page it was read from is replaced below.
    const float x = home->btnMail->getPositionX();
    home->removeFromParent();
    User::getInstance().isShowExchangeCode = false;
    showHome();
    EXPECT_FLOAT_EQ(home->btnMail->getPositionX(), x + 40);
}

TEST_F(IndexLayerTest, CarnivalShowsItsMessageWhenClosed)
{
    showHome();
    // Status 0 with a text: the tap shows the text as a prompt.
    User::getInstance().OpenServerData = json::array({0, "开服活动已结束"});
    home->btnOpenCrazy->setVisible(true);
    tap(home->btnOpenCrazy);
    ASSERT_FALSE(homeRoot->prompts.empty());
    EXPECT_EQ(homeRoot->prompts.back().lines, (std::vector<std::string>{"开服活动已结束"}));
    const size_t prompts = homeRoot->prompts.size();
    // Without any data the tap must add no prompt, so the count taken above stays the same.
    User::getInstance().OpenServerData = nullptr;
    tap(home->btnOpenCrazy);
    EXPECT_EQ(homeRoot->prompts.size(), prompts);
}

} // namespace
