// The campaign hub: its four entries, their locks, the chapter-map red
// dot, where each entry leads and what the guide is told, and the "new"
// badges other screens put on its entries.
#include "CampaignTestEnv.h"

#include "Singleton/ZUVOButtons.h"

namespace {

using nlohmann::json;

// Each test gets the campaign root and services from the base fixture. Widgets must be fetched
// through hub() after openHub(), because leaving the hub empties it and a pointer kept from an
// earlier showing is no longer one of its entries.
class NewMapUITest : public CampaignScreenTest {
protected:
    void openHub()
    {
        campaignRoot->setLayer(ZUVO_MAINLAYER::ZHENG_ZHAN);
        frames(1);
    }
    // Null when no entry has the name. Callers pass the result straight to tap or findByName, so
    // the names used must be the four that the first test pins down.
    engine::Ptr<ui::Widget> entry(const std::string& name) const
    {
        for (const auto& e : hub()->entries())
            if (e->getName() == name)
                return e;
        return nullptr;
    }
    // A null widget or one that is not an ImageView yields an empty string, so a wrong kind of
    // widget fails the comparison instead of crashing the test.
    static std::string pictureOf(const engine::Ptr<ui::Widget>& w)
    {
        auto image = std::dynamic_pointer_cast<ui::ImageView>(w);
        return image ? image->getFile() : "";
    }
};

TEST_F(NewMapUITest, FourEntriesWithTheirLocks)
{
    // Set before the hub opens, since the pictures and captions checked below are those it was
    // built with. Tower locks Image_dou and trial locks shinian.
    campaignRoot->locked = {ZUVO_OpenIndex::Tower, ZUVO_OpenIndex::trial};
    openHub();
    ASSERT_TRUE(hub()->isInit());
    // Stops the test here on a wrong count, because entries 0 to 2 are indexed below.
    ASSERT_EQ(hub()->entries().size(), 4u);
    std::vector<std::string> names;
    for (const auto& e : hub()->entries())
        names.push_back(e->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"Image_map", "Image_copy", "Image_dou", "shinian"}));
    EXPECT_EQ(hub()->pu_map, hub()->entries()[0]);
    EXPECT_EQ(hub()->elitec_map, hub()->entries()[1]);
    EXPECT_EQ(hub()->tower_map, hub()->entries()[2]);

    // Image_copy is the one unlocked entry in the table, so its Image_num caption must be hidden,
    // while the two locked entries must show theirs.
    struct Case {
        const char* entry;
        const char* picture;
        float captionY;
        bool unlockCaption;
    } cases[] = {
        {"Image_copy", "icon_zhenzhan_jingying.png", 30, false},
        {"Image_dou", "icon_zhenzhan_doushenta2.png", 5, true},
        {"shinian", "icon_zhenzhan_mingjiangshilian2.png", 20, true},
    };
    for (const auto& c : cases) {
        auto e = entry(c.entry);
        EXPECT_EQ(pictureOf(e), c.picture) << c.entry;
        EXPECT_FLOAT_EQ(ui::findByName(e, "Image_text")->getPositionY(), c.captionY) << c.entry;
        EXPECT_EQ(ui::findByName(e, "Image_num")->isVisible(), c.unlockCaption) << c.entry;
    }
    // The entries touch, so a caption over its entry's lower edge would lie
    // under the next entry's picture.
    for (const auto& e : hub()->entries()) {
        // boundingBox() is in the coordinates of the caption's parent, so with the caption
        // directly inside its entry the allowed range is 0 to the entry's own height.
        const auto box = ui::findByName(e, "Image_text")->boundingBox();
        EXPECT_GE(box.minY(), 0) << e->getName();
        EXPECT_LE(box.maxY(), e->getContentSize().height) << e->getName();
    }
    EXPECT_EQ(std::static_pointer_cast<ui::ImageView>(ui::findByName(entry("shinian"), "Image_text"))->getFile(),
              "text_zhengzhan_004.png");
    EXPECT_EQ(std::static_pointer_cast<ui::ImageView>(ui::findByName(entry("shinian"), "Image_num"))->getFile(),
              "text_40kaifang.png");
    // Lock states are read silently.
    EXPECT_TRUE(root->prompts.empty());

    // A locked entry can be tapped: the function's tip, and the hub stays.
    tap(entry("Image_dou"));
    // The tap still goes through the jump, which is what refuses it: the jump is recorded and a
    // prompt appears, but the current layer does not change.
    EXPECT_EQ(campaignRoot->jumps.back(), ZUVO_OpenIndex::Tower);
    EXPECT_EQ(lastPrompt(), "locked 11");
    EXPECT_EQ(campaignRoot->current, ZUVO_MAINLAYER::ZHENG_ZHAN);
    tap(entry("shinian"));
    EXPECT_EQ(campaignRoot->jumps.back(), ZUVO_OpenIndex::trial);
    // The chapter map opens whatever the level; the elite copies by their jump.
    tap(entry("Image_copy"));
    EXPECT_EQ(campaignRoot->current, ZUVO_MAINLAYER::ELITEC_LAYER);
}

TEST_F(NewMapUITest, RedDotWhileAStarChestCanBeClaimed)
{
    // The dot needs enough stars and an unclaimed chest. Stars are summed over the chapter:
    // 3+3+3+1 = 10 reaches the first chest, 3+3+3 = 9 does not, and 8 times 3 = 24 shows no dot
    // once reward1 to reward3 are all set.
    struct Case {
        const char* name;
        json records;
        bool dot;
    } cases[] = {
        {"the sample world", sample.world->get("replies")["getPveInfo"][1], true},
        {"no chapter", json::array(), false},
        {"ten stars, chest 1 open", json::array({{{"id", 1}, {"mapstar1", 3}, {"mapstar2", 3}, {"mapstar3", 3}, {"mapstar4", 1}}}), true},
        {"nine stars", json::array({{{"id", 1}, {"mapstar1", 3}, {"mapstar2", 3}, {"mapstar3", 3}}}), false},
        {"24 stars, all claimed",
         json::array({{{"id", 1}, {"mapstar1", 3}, {"mapstar2", 3}, {"mapstar3", 3}, {"mapstar4", 3}, {"mapstar5", 3},
                       {"mapstar6", 3}, {"mapstar7", 3}, {"mapstar8", 3}, {"reward1", 1}, {"reward2", 1}, {"reward3", 1}}}),
         false},
    };
    for (const auto& c : cases) {
        // The records go in before the hub is left and shown again, so that each round's dot is
        // worked out from its own records rather than left over from the round before.
        User::getInstance().mapStarData = c.records;
        campaignRoot->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
        frames(1);
        openHub();
        EXPECT_EQ(hub()->redDot()->isVisible(), c.dot) << c.name;
        // The result is also kept on the User, and must go back to false as well as to true: the
        // cases alternate between the two.
        EXPECT_EQ(User::getInstance().canTakeStarRewards, c.dot) << c.name;
    }
}

TEST_F(NewMapUITest, TheChapterMapEntryLeadsTheGuideOn)
{
    // An empty target means that the tap must leave the guide alone: no touch rectangle and no
    // step forward.
    struct Case {
        int guide;
        std::optional<engine::Rect> target;
    } cases[] = {
        {5, engine::Rect(456, 185, 100, 100)},
        {7, engine::Rect(191, 260, 100, 100)},
        {0, std::nullopt},
    };
    for (const auto& c : cases) {
        // A new fake each round starts nextSteps at 0 and touchRect empty, so a call made in an
        // earlier round cannot satisfy this one.
        auto& guide = installFake<FakeGuide>();
        guide.openMainGuides = {c.guide};
        campaignRoot->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
        frames(1);
        openHub();
        tap(entry("Image_map"));
        // The map opens in every case, with or without a guide step waiting.
        EXPECT_EQ(campaignRoot->current, ZUVO_MAINLAYER::CHANGEMAP_LAYER) << c.guide;
        if (c.target) {
            // Asserted first because the next line dereferences the optional.
            ASSERT_TRUE(guide.touchRect) << c.guide;
            EXPECT_EQ(*guide.touchRect, *c.target) << c.guide;
            EXPECT_EQ(guide.nextSteps, 1) << c.guide;
        } else {
            EXPECT_FALSE(guide.touchRect);
            EXPECT_EQ(guide.nextSteps, 0);
        }
    }
    // The tower during special step 1002.
    auto& guide = installFake<FakeGuide>();
    // Special steps are listed apart from the main guides. The last tap left the chapter map
    // showing, so the hub has to be opened again before its tower entry can be tapped.
    guide.openSpecials = {1002};
    campaignRoot->setLayer(ZUVO_MAINLAYER::ZHENG_ZHAN);
    frames(1);
    tap(entry("Image_dou"));
    ASSERT_TRUE(guide.touchRect);
    EXPECT_EQ(*guide.touchRect, engine::Rect(270, 560, 100, 60));
    // The chapter-map entry's place, built or not.
    EXPECT_EQ(NewMapUI::getCopyBtn(), engine::Rect(22, 819, 597, 255));
}

TEST_F(NewMapUITest, LeavingEmptiesTheHubAMomentLaterAndBadgesReachItsEntries)
{
    openHub();
    // Without a second argument the call hangs a child named "new" on the entry, and with true it
    // takes that child off again.
    ZUVOisBtnNew(ZUVO_MainFunction::Elitec);
    auto badge = hub()->elitec_map->getChildByName("new");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), (engine::Vec2{190, 105}));
    ZUVOisBtnNew(ZUVO_MainFunction::Elitec, true);
    EXPECT_EQ(hub()->elitec_map->getChildByName("new"), nullptr);

    campaignRoot->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    // isInit() drops at once, whereas the widgets go only when the delayed clearing runs; the two
    // frames below give it time.
    EXPECT_FALSE(hub()->isInit());
    frames(2);
    EXPECT_TRUE(hub()->entries().empty());
    EXPECT_EQ(hub()->pu_map, nullptr);
    EXPECT_EQ(hub()->childrenCount(), 0u);
    // No hub, no badge, no failure.
    ZUVOisBtnNew(ZUVO_MainFunction::Tower);
    // Shown again before the clearing ran: built anew all the same.
    openHub();
    // No frame runs between leaving and showing again, so the clearing is still pending when the
    // hub is rebuilt. If it then ran regardless, it would empty the new hub, which the checks
    // after two more frames would catch.
    campaignRoot->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    openHub();
    frames(2);
    ASSERT_TRUE(hub()->isInit());
    EXPECT_EQ(hub()->entries().size(), 4u);
    EXPECT_NE(hub()->pu_map, nullptr);
}

} // namespace
