#include "Singleton/ZUVORewards.h"

#include "Layer/BackpackLayer/ItemShow.h"
#include "ToolkitTestEnv.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "ui/ImageView.h"

namespace {

using nlohmann::json;

class RewardPresentationTest : public ToolkitTestEnv {
protected:
    void SetUp() override
    {
        ToolkitTestEnv::SetUp();
        // Taps that get past the presentation reach the screen below.
        auto below = engine::EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](engine::Touch&, engine::Event&) {
            ++tapsBelow;
            return true;
        };
        engine::Director::instance().eventDispatcher().addTouchListenerWithFixedPriority(below, 1);
        guide = &installFake<FakeGuide>();
        guide->openMainGuides = {6};
    }
    engine::Ptr<engine::Node> presentation() const
    {
        for (const auto& child : scene->children())
            if (child->getLocalZOrder() == kRewardPresentationZOrder)
                return child;
        return nullptr;
    }
    bool touchLayerShown() const
    {
        for (const auto& child : scene->children())
            if (child->getLocalZOrder() == kRewardTouchLayerZOrder)
                return true;
        return false;
    }
    // The rows, in list order (the backdrop comes first).
    std::vector<engine::Ptr<engine::Node>> rows() const
    {
        std::vector<engine::Ptr<engine::Node>> out;
        auto pres = presentation();
        for (const auto& child : pres->children())
            if (child->getChildByName("kuang"))
                out.push_back(child);
        return out;
    }
    static std::string rowText(const engine::Ptr<engine::Node>& row)
    {
        return row->getChildByName("kuang")->getChildByName<engine::Label>("text")->getString();
    }
    void tap()
    {
        auto& touches = engine::Director::instance().eventDispatcher();
        touches.dispatchTouch(engine::TouchPhase::Began, {320, 568});
        touches.dispatchTouch(engine::TouchPhase::Ended, {320, 568});
    }
    void advance(double s) { engine::Director::instance().advance(s); }

    int tapsBelow = 0;
    FakeGuide* guide = nullptr;
};

TEST_F(RewardPresentationTest, SlotsSitAroundTheCentre)
{
    for (int n : {3, 4}) {
        json ids = json::array(), counts = json::array();
        for (int i = 0; i < n; ++i) {
            ids.push_back(513);
            counts.push_back(i + 1);
        }
        ZUVOFlyProp(0, ids, counts);
        tap(); // every row to its slot at once
        auto list = rows();
        ASSERT_EQ(list.size(), static_cast<size_t>(n));
        float h = list[0]->getChildByName("kuang")->getContentSize().height + 5;
        for (int k = 0; k < n; ++k) {
            EXPECT_TRUE(list[k]->isVisible());
            EXPECT_FLOAT_EQ(list[k]->getPositionY(), h * (n / 2.f - k)) << n << " rows, row " << k + 1;
        }
        EXPECT_EQ(rowText(list[1]), "初级经验书*2");
        advance(0.5 * n + 1.5 + 0.1);
        EXPECT_EQ(presentation(), nullptr);
    }
}

// A whole set of eight pieces, as the retention gift hands out: each row's
// frame, fill and text stay on its own bar, the bars apart and in the window.
TEST_F(RewardPresentationTest, EightRowsStandApartInsideTheWindow)
{
    searchSourceResources(); // the shipped bars and frames
    json ids = json::array(), counts = json::array();
    for (int i = 0; i < 8; ++i) {
        ids.push_back(1101);
        counts.push_back(1);
    }
    ZUVOFlyProp(0, ids, counts);
    tap();
    advance(0.5); // the bars have grown and filled
    auto list = rows();
    ASSERT_EQ(list.size(), 8u);
    auto box = [](const engine::Ptr<engine::Node>& node) {
        const auto size = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace({0, 0}), b = node->convertToWorldSpace({size.width, size.height});
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    };
    const auto win = engine::Director::instance().winSize();
    float below = win.height;
    for (const auto& row : list) {
        auto bar = row->getChildByName("kuang");
        const engine::Rect outer = box(bar);
        EXPECT_GE(outer.minX(), 0);
        EXPECT_LE(outer.maxX(), win.width);
        EXPECT_GE(outer.minY(), 0);
        EXPECT_LE(outer.maxY(), below) << "a bar over the one above it";
        below = outer.minY();
        for (const auto& part : bar->children()) {
            const engine::Rect inner = box(part);
            EXPECT_GE(inner.minX(), outer.minX() - 0.5f);
            EXPECT_LE(inner.maxX(), outer.maxX() + 0.5f);
            EXPECT_GE(inner.minY(), outer.minY() - 0.5f);
            EXPECT_LE(inner.maxY(), outer.maxY() + 0.5f);
        }
    }
}

TEST_F(RewardPresentationTest, ListLeavesByItselfAndGoes)
{
    ZUVOFlyProp(0, json::array({513, "1101"}), json::array({"3", 7}));
    auto pres = presentation();
    ASSERT_NE(pres, nullptr);
    EXPECT_TRUE(touchLayerShown());
    auto list = rows();
    EXPECT_FALSE(list[1]->isVisible());
    EXPECT_EQ(rowText(list[1]), "新兵之剑*1"); // an equipment piece, whatever its count
    advance(0.3);
    EXPECT_TRUE(list[1]->isVisible()); // both have arrived one after the other
    advance(0.675);
    EXPECT_EQ(rows().size(), 2u);
    advance(0.05); // the leave step at 1.0 s
    EXPECT_EQ(rows().size(), 0u);
    EXPECT_EQ(guide->nextSteps, 1);
    advance(1.45);
    EXPECT_FALSE(touchLayerShown());
    ASSERT_NE(presentation(), nullptr);
    advance(0.1); // gone 2.5 s after the call
    EXPECT_EQ(presentation(), nullptr);
    EXPECT_EQ(guide->nextSteps, 1); // every removal finishes, the guide moves once
}

TEST_F(RewardPresentationTest, TapsSnapThenSendOffThenPassThrough)
{
    ZUVOFlyProp(0, json::array({513, 514, 515}), json::array({1, 2}));
    tap();
    EXPECT_EQ(tapsBelow, 0);
    for (const auto& row : rows())
        EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(rowText(rows()[2]), "高级经验书*1"); // no count: one
    tap();
    EXPECT_EQ(rows().size(), 0u);
    EXPECT_EQ(tapsBelow, 0);
    advance(0.05);
    tap();
    EXPECT_EQ(tapsBelow, 1);
    EXPECT_EQ(guide->nextSteps, 1);
}

TEST_F(RewardPresentationTest, SingleRewardIgnoresTaps)
{
    ZUVOFlyProp(1, 513, 5);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->getPosition(), (engine::Vec2{0, 0}));
    auto bar = rows()[0]->getChildByName("kuang");
    EXPECT_FLOAT_EQ(bar->getScaleY(), 0.1f);
    advance(0.5);
    EXPECT_FLOAT_EQ(bar->getScaleY(), 1);
    for (int i = 0; i < 3; ++i)
        tap();
    EXPECT_EQ(tapsBelow, 0);
    advance(1.25 - 0.5 + 0.1);
    ASSERT_NE(presentation(), nullptr);
    advance(0.4);
    EXPECT_EQ(presentation(), nullptr);
    EXPECT_EQ(guide->nextSteps, 1);
}

TEST_F(RewardPresentationTest, RewardsTheTablesLackAreLeftOutAndTheRestEnds)
{
    // Ids no table knows, or that are no number, drop out before anything is
    // drawn; the known ones are presented and everything ends on its timer.
    ZUVOFlyProp(0, json::array({999999, 513, "abc", json::object(), "1e300"}), json::array({1, 2, 3, 4, 5}));
    auto list = rows();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(rowText(list[0]), "初级经验书*2");
    advance(0.5 + 1.5 + 0.1);
    EXPECT_EQ(presentation(), nullptr);
    EXPECT_FALSE(touchLayerShown());
    tap();
    EXPECT_EQ(tapsBelow, 1) << "nothing is left to swallow taps";

    // With nothing known nothing is shown at all, in either mode.
    tapsBelow = 0;
    ZUVOFlyProp(1, 999999, 1);
    ZUVOFlyProp(0, json::array({"x", 888888}), json::array());
    EXPECT_EQ(presentation(), nullptr);
    EXPECT_FALSE(touchLayerShown());
    tap();
    EXPECT_EQ(tapsBelow, 1);
}

TEST_F(RewardPresentationTest, ItemViewOnALayoutImageStaysSeen)
{
    // A layout's image fades its children with itself; the view put on it
    // must not fade with the placeholder's own picture.
    auto placeholder = ui::ImageView::create("table_equip_01.png");
    toolRoot->addChild(placeholder);
    ZUVOCreateProp(placeholder.get(), 513, 4);
    auto view = placeholder->getChildByName("item_icon");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getDisplayedOpacity(), 255);
    EXPECT_EQ(placeholder->getRenderer()->getDisplayedOpacity(), 0);
}

TEST_F(RewardPresentationTest, FloatingIconAndPlaceholderView)
{
    ZUVOFlyprop(513, 1205);
    auto icon = std::dynamic_pointer_cast<engine::Sprite>(toolRoot->children().back());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->fileName(), "icon_item_513.png");
    EXPECT_EQ(icon->getLocalZOrder(), 99);
    std::vector<std::string> digits;
    for (const auto& d : icon->children())
        digits.push_back(std::dynamic_pointer_cast<engine::Sprite>(d)->fileName());
    EXPECT_EQ(digits, (std::vector<std::string>{"1.png", "2.png", "0.png", "5.png"}));
    EXPECT_EQ(icon->children()[0]->getColor(), (engine::Color3B{124, 252, 0}));
    advance(1.7);
    EXPECT_EQ(icon->parent(), nullptr);

    auto placeholder = engine::Sprite::create("table_equip_01.png");
    placeholder->setScale(0.5f, 0.8f);
    ZUVOCreateProp(placeholder.get(), "513", 4);
    ZUVOCreateProp(placeholder.get(), 513, 4);
    ASSERT_EQ(placeholder->childrenCount(), 1u);
    auto view = placeholder->getChildByName("item_icon");
    auto show = std::dynamic_pointer_cast<ItemShow>(view);
    ASSERT_TRUE(show);
    EXPECT_EQ(show->id(), 513);
    EXPECT_EQ(show->badgeText(), "4");
    EXPECT_EQ(view->getLocalZOrder(), 99);
    EXPECT_FLOAT_EQ(view->getScaleY(), 0.8f);
    EXPECT_EQ(placeholder->getOpacity(), 0);
    EXPECT_EQ(view->getPosition(),
              (engine::Vec2{placeholder->getContentSize().width / 2, placeholder->getContentSize().height / 2}));
}

} // namespace
