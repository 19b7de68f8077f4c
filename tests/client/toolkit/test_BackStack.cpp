/*
 * Drives screen switches through toolRoot and checks the stack of earlier screens that the back
 * control keeps, together with the button that walks back through it. An ordinary switch puts the
 * screen being left on the stack, and a back move takes the top entry off and switches to it. That
 * second switch happens only when the director's clock advances, so a test must step time before
 * it looks at the screen shown.
 */
#include "Singleton/ZUVOBackLayerControl.h"

#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "ToolkitTestEnv.h"
#include "engine/base/EventDispatcher.h"
#include "ui/Button.h"

namespace {

using namespace ZUVO_MAINLAYER;

class BackStackTest : public ToolkitTestEnv {
protected:
    static ZUVOBackLayerControl& control() { return ZUVOBackLayerControl::getInstance(); }
    engine::Ptr<ui::Button> backButton() const
    {
        return std::dynamic_pointer_cast<ui::Button>(toolRoot->getChildByName("BackButton"));
    }
    // Sends a real touch to the button's centre in world space, so the button's own touch handling
    // is covered as well as the stack. The ASSERT leaves only this helper, not the calling test.
    void pressBack()
    {
        auto button = backButton();
        ASSERT_NE(button, nullptr);
        engine::Size size = button->getContentSize();
        engine::Vec2 centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
        auto& touches = engine::Director::instance().eventDispatcher();
        touches.dispatchTouch(engine::TouchPhase::Began, centre);
        touches.dispatchTouch(engine::TouchPhase::Ended, centre);
        // The switch is still pending after the touch ends; without this step the old screen would
        // still be shown and isBack() would stay true.
        engine::Director::instance().advance(0.05);
    }
};

TEST_F(BackStackTest, ReturnsThroughThreeSecondaryScreens)
{
    toolRoot->setLayer(INDEX_LAYER);
    toolRoot->setLayer(SHOP_LAYER);
    toolRoot->setLayer(Shop_Choose);
    toolRoot->setLayer(Shop_WuJiang);
    toolRoot->setLayer(TOWER_LAYER);
    // TOWER_LAYER is missing because the current screen is pushed only when it is left.
    EXPECT_EQ(control().indexStack(), (std::vector<int>{INDEX_LAYER, SHOP_LAYER, Shop_Choose, Shop_WuJiang}));

    for (int expected : {Shop_WuJiang, Shop_Choose, SHOP_LAYER, INDEX_LAYER}) {
        pressBack();
        EXPECT_EQ(toolRoot->shown, expected);
        EXPECT_FALSE(control().isBack());
    }
    EXPECT_TRUE(control().indexStack().empty());
    // The home layer has no back button.
    EXPECT_EQ(backButton(), nullptr);
    // The global is a weak handle, so it must yield null here.
    EXPECT_EQ(ZUVOBackBtn.lock(), nullptr);
}

TEST_F(BackStackTest, StackRules)
{
    toolRoot->setLayer(INDEX_LAYER);
    toolRoot->setLayer(TOWER_LAYER);
    EXPECT_EQ(control().indexStack(), std::vector<int>{INDEX_LAYER});
    // Leaving the tower again for another secondary screen pushes it once.
    toolRoot->setLayer(SHOP_LAYER);
    toolRoot->setLayer(TOWER_LAYER);
    toolRoot->setLayer(SMELT_LAYER);
    // Leaving TOWER pushes it, leaving SHOP pushes SHOP, and leaving TOWER for SMELT adds no
    // second TOWER.
    EXPECT_EQ(control().indexStack(), (std::vector<int>{INDEX_LAYER, TOWER_LAYER, SHOP_LAYER}));
    // Any bottom-bar screen empties it.
    toolRoot->setLayer(BACKPACK_LAYER);
    EXPECT_TRUE(control().indexStack().empty());

    // A back move's own switch pushes and clears nothing.
    toolRoot->setLayer(SHOP_LAYER);
    toolRoot->setLayer(TOWER_LAYER);
    control().backLayer();
    EXPECT_TRUE(control().isBack());
    control().setEnterIndex(FIGHT_LAYER, TOWER_LAYER);
    // The stack was BACKPACK, SHOP; the back move has taken SHOP off.
    EXPECT_EQ(control().indexStack(), std::vector<int>{BACKPACK_LAYER});
    engine::Director::instance().advance(0.05);
    EXPECT_EQ(toolRoot->shown, SHOP_LAYER);
    EXPECT_EQ(control().indexStack(), std::vector<int>{BACKPACK_LAYER});
}

TEST_F(BackStackTest, EmptyStackOnlyPrompts)
{
    toolRoot->setLayer(INDEX_LAYER);
    control().backLayer();
    ASSERT_EQ(toolRoot->prompts.size(), 1u);
    EXPECT_EQ(toolRoot->prompts[0].lines, std::vector<std::string>{ZUVOGetLanguage("ID8198")});
    // A flag left set here would make the next ordinary switch skip its push.
    EXPECT_FALSE(control().isBack());
    EXPECT_EQ(toolRoot->shown, INDEX_LAYER);
}

TEST_F(BackStackTest, ButtonSitsAtTheTopRightOfTheGameArea)
{
    EXPECT_EQ(BackStackTest::backButton(), nullptr);
    for (int id : {TOWER_LAYER, Shop_Choose}) {
        toolRoot->setLayer(id);
        auto button = backButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(ZUVOBackBtn.lock(), button);
        EXPECT_EQ(button->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
        EXPECT_EQ(button->getNormalFile(), "btn_back_01.png");
        EXPECT_EQ(button->getPressedFile(), "btn_back_01.png");
        engine::Size size = button->getContentSize();
        // Shop_Choose sits 18 lower: for a button 60 high, y is 1136 - 60 - 22 = 1054, or 1036
        // there.
        float e = id == Shop_Choose ? 18 : 0;
        EXPECT_FLOAT_EQ(button->getPositionX(), 640 - size.width / 2);
        EXPECT_FLOAT_EQ(button->getPositionY(), 1136 - size.height - 22 - e);
        // One button at a time.
        size_t buttons = 0;
        for (const auto& child : toolRoot->children())
            buttons += child->getName() == "BackButton" ? 1 : 0;
        EXPECT_EQ(buttons, 1u);
    }
}

} // namespace
