// The level-up popup: nothing before its texture, the functions a rise
// opens (none, five candidates, a jump over levels), the row layout, the
// end of the animation, the manor's special guide armed on crossing 10,
// rows untappable during the main guides, and a late texture after the
// popup was replaced.
#include "TaskTestEnv.h"

#include "Layer/AlterView/LevelUpLayer.h"
#include "Layer/ScreenRegistry.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"

namespace {

class LevelUpTest : public TaskTestEnv {
protected:
    void TearDown() override
    {
        scene->removeChildByName("LevelUpLayer");
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(LevelUpLayer::kFrames);
        engine::TextureCache::instance().removeTextureForKey(LevelUpLayer::kTexture);
        TaskTestEnv::TearDown();
    }
    // The popup as showLevelUp opens it, once its texture has loaded.
    engine::Ptr<LevelUpLayer> open(int from, int to)
    {
        ZUVOOpenPopup("showLevelUp", {.data = {from, to}});
        auto popup = std::dynamic_pointer_cast<LevelUpLayer>(scene->getChildByName("LevelUpLayer"));
        EXPECT_TRUE(popup);
        if (popup) {
            EXPECT_TRUE(waitFor([&] { return popup->built(); }));
        }
        return popup;
    }
    // Past the animation's end step (13/12 s).
    void afterAnimation() { frames(60); }
};

TEST_F(LevelUpTest, FunctionsOfARise)
{
    // cfg_function type 1, visiable 1: 43 opens at 9; 24, 41, 50 and 65 at
    // 10; 25 at 11; 22 at 7.
    const struct {
        int from, to;
        std::vector<int> rows;
    } cases[] = {
        {12, 13, {}},              // none
        {9, 10, {24, 41, 50, 65}}, // exactly four at 10
        {8, 11, {24, 25, 41, 43}}, // six candidates: the four lowest keys
        {10, 11, {25}},            // a row at the old level is not listed
        {6, 7, {22}},              // one at the new level is
        {10, 10, {}},
        {11, 9, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelUpLayer::selectFunctions(c.from, c.to), c.rows) << c.from << " to " << c.to;
}

TEST_F(LevelUpTest, NothingBeforeTheTextureThenRowsStack115Apart)
{
    ZUVOOpenPopup("showLevelUp", {.data = {9, 10}});
    auto popup = std::dynamic_pointer_cast<LevelUpLayer>(scene->getChildByName("LevelUpLayer"));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getLocalZOrder(), GUIDE_ZORDER - 2);
    EXPECT_FALSE(popup->built());
    EXPECT_TRUE(popup->children().empty());
    ASSERT_TRUE(waitFor([&] { return popup->built(); }));
    EXPECT_EQ(ui::requireByName<ui::Text>(ui::requireByName<ui::Widget>(popup->layout(), "Image_oldlv"), "Label_lv")->getString(), "9");
    EXPECT_EQ(ui::requireByName<ui::Text>(ui::requireByName<ui::Widget>(popup->layout(), "Image_nextlv"), "Label_lv")->getString(), "10");
    EXPECT_FALSE(popup->openPanel()->isVisible());
    ASSERT_EQ(popup->rowButtons().size(), 4u);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_FLOAT_EQ(popup->rowButtons()[i]->getPositionY() - popup->rowButtons()[i - 1]->getPositionY(), 115);
    EXPECT_EQ(popup->rowButtons()[0]->getTag(), 37); // the manor
    afterAnimation();
    EXPECT_TRUE(popup->openPanel()->isVisible());
    EXPECT_TRUE(popup->rowPanel()->isVisible());
    // Crossing 10 arms the manor's special guide.
    EXPECT_EQ(guide().specialOpen[1005], 1);
}

TEST_F(LevelUpTest, RowCountMovesThePanelAndTheConfirmButton)
{
    auto one = open(10, 11);
    ASSERT_TRUE(one);
    const float oneY = one->confirm()->getPositionY(), onePanel = one->rowPanel()->getPositionY();
    auto four = open(9, 10);
    ASSERT_TRUE(four);
    EXPECT_FALSE(one->parent()); // the newer popup replaced it
    EXPECT_FLOAT_EQ(four->confirm()->getPositionY(), oneY - 3 * 115);
    EXPECT_FLOAT_EQ(four->rowPanel()->getPositionY(), onePanel - 3 * 115);
    auto none = open(12, 13);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->rowButtons().empty());
    EXPECT_FLOAT_EQ(none->confirm()->getPositionY(), oneY + 115);
    afterAnimation();
    EXPECT_FALSE(none->rowPanel()->isVisible());
    EXPECT_TRUE(none->confirm()->isVisible());
    EXPECT_EQ(guide().specialOpen[1005], 0);
}

// The popup's plate holds its levels, its rows and its button however many
// rows a rise opens, so nothing of it stands on the screen beneath.
TEST_F(LevelUpTest, ThePlateHoldsTheLevelsRowsAndButton)
{
    auto box = [](const engine::Node& n) {
        const auto a = n.convertToWorldSpace({0, 0});
        const auto b = n.convertToWorldSpace({n.getContentSize().width, n.getContentSize().height});
        return engine::Rect{a, {b.x - a.x, b.y - a.y}};
    };
    for (const auto& [from, to] : {std::pair{12, 13}, std::pair{10, 11}, std::pair{9, 10}}) {
        auto popup = open(from, to);
        ASSERT_TRUE(popup);
        afterAnimation();
        const auto plate = box(*ui::requireByName<ui::Widget>(popup->layout(), "Image_frame"));
        std::vector<engine::Ptr<engine::Node>> parts = {popup->confirm(),
                                                        ui::requireByName<ui::Widget>(popup->layout(), "Image_oldlv"),
                                                        ui::requireByName<ui::Widget>(popup->layout(), "Image_nextlv")};
        for (const auto& row : popup->rowButtons())
            parts.push_back(row);
        for (const auto& part : parts) {
            const auto b = box(*part);
            EXPECT_TRUE(plate.contains(b.origin) && plate.contains({b.maxX(), b.maxY()}))
                << from << " to " << to << ": " << part->getName() << " at " << b.origin.y << " outside the plate from "
                << plate.origin.y << " to " << plate.maxY();
        }
    }
}

TEST_F(LevelUpTest, RowsJumpOnlyOnceTheMainGuidesAreDone)
{
    guide().guideStep = 8;
    auto early = open(9, 10);
    ASSERT_TRUE(early);
    EXPECT_FALSE(early->rowButtons()[0]->isVisible());
    guide().guideStep = 9;
    auto later = open(9, 10);
    ASSERT_TRUE(later);
    afterAnimation();
    ASSERT_TRUE(later->rowButtons()[0]->isVisible());
    tap(later->rowButtons()[0]);
    EXPECT_EQ(homeRoot->jumps, (std::vector<int>{37}));
    // The confirm button removes the popup.
    auto last = open(12, 13);
    afterAnimation();
    tap(last->confirm());
    EXPECT_FALSE(last->parent());
}

TEST_F(LevelUpTest, ALateTextureLeavesARemovedPopupAlone)
{
    engine::TextureCache::instance().removeTextureForKey(LevelUpLayer::kTexture);
    ZUVOOpenPopup("showLevelUp", {.data = {3, 4}});
    auto first = std::dynamic_pointer_cast<LevelUpLayer>(scene->getChildByName("LevelUpLayer"));
    ASSERT_TRUE(first);
    first->removeFromParent();
    frames(10);
    EXPECT_FALSE(first->built());
    EXPECT_TRUE(promptTexts().empty());
}

} // namespace
