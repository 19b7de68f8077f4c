// What widgets show for their state: bar fill by percent and side, button zoom
// while pressed, panel backgrounds, sizes kept when a picture changes.
#include "engine/resource/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "tests/support/Harness.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/EditBox.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LoadingBar.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Size;
using test_support::Harness;

// Each test runs with the search path narrowed to res/ui/image, so bare picture names such as
// gallery_bar.png resolve there. The paths belong to the shared FileUtils instance, so TearDown
// puts the former ones back for the tests that follow.
class WidgetLooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the replacement below; afterwards the former paths could no longer be
        // recovered.
        saved_ = engine::FileUtils::instance().searchPaths();
        engine::FileUtils::instance().setSearchPaths({"res/ui/image"});
        // Purged after the paths change, here and in TearDown, so a lookup remembered under one
        // set of paths cannot answer under the other.
        engine::FileUtils::instance().purgeCachedEntries();
    }
    void TearDown() override
    {
        engine::FileUtils::instance().setSearchPaths(saved_);
        engine::FileUtils::instance().purgeCachedEntries();
    }
    Harness harness_;
    std::vector<std::string> saved_;
};

// The fill is percent x 200: 45 gives 90 units, starting at 0 from the left and at 200 - 90 = 110
// from the right.
TEST_F(WidgetLooks, LoadingBarShowsItsPercentFromTheChosenSide)
{
    struct Case {
        ui::LoadingBarDirection direction;
        float percent;
        Rect shown; // in the bar picture's 200 x 20 box
    };
    const Case cases[] = {
        {ui::LoadingBarDirection::Left, 45, {0, 0, 90, 20}},
        {ui::LoadingBarDirection::Right, 45, {110, 0, 90, 20}},
        {ui::LoadingBarDirection::Left, 140, {0, 0, 200, 20}}, // clamped to 100
        {ui::LoadingBarDirection::Left, -5, {0, 0, 0, 20}},
    };
    for (const auto& c : cases) {
        auto bar = ui::LoadingBar::create("gallery_bar.png");
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        // The stored percent is clamped as well as the drawn fill: 140 reads back as 100 and -5 as
        // 0.
        EXPECT_EQ(bar->getPercent(), std::clamp(c.percent, 0.f, 100.f));
        // Without nine-slice the renderer is a ProgressTimer. The assertion after the cast stops
        // the test before a null pointer is used.
        auto timer = std::dynamic_pointer_cast<engine::ProgressTimer>(bar->getRenderer());
        ASSERT_TRUE(timer);
        EXPECT_EQ(timer->barRect(), c.shown) << c.percent;
    }
    // A nine-slice bar stretches its picture to the filled width instead.
    auto wide = ui::LoadingBar::create("gallery_bar.png");
    wide->setScale9Enabled(true);
    wide->setContentSize({300, 20});
    wide->setPercent(80);
    // Fetched after the switch to nine-slice, which exchanges the kind of renderer. Its width is
    // 80 percent of the bar's 300, so 240, at the full height of 20.
    auto nine = std::dynamic_pointer_cast<engine::Scale9Sprite>(wide->getRenderer());
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->getPreferredSize(), (Size{240, 20}));
}

TEST_F(WidgetLooks, ButtonZoomsWhilePressedOnlyWhenAsked)
{
    // The scene has to be running before the button is added and the touches are sent through the
    // harness.
    harness_.runScene();
    for (bool zoom : {false, true}) {
        auto b = ui::Button::create("gallery_button_normal.png");
        b->setTitleText("确定");
        b->setPosition(320, 500);
        b->setPressedActionEnabled(zoom);
        b->setZoomScale(0.1f);
        harness_.scene()->addChild(b);
        // The size is that of the picture, 120 x 50; the title set earlier does not alter it.
        EXPECT_EQ(b->getContentSize(), (Size{120, 50}));
        harness_.touchBegan({320, 500});
        float expected = zoom ? 1.1f : 1.f;
        EXPECT_FLOAT_EQ(b->getPicture(0)->getScaleX(), expected);
        EXPECT_FLOAT_EQ(b->getTitleRenderer()->getScaleX(), expected);
        harness_.touchEnded({320, 500});
        // Release brings the picture back to exactly 1 in both rounds, so no zoom is left over
        // from the press.
        EXPECT_FLOAT_EQ(b->getPicture(0)->getScaleX(), 1);
        // An empty title leaves no renderer at all, so code that asks for the title renderer must
        // expect null.
        b->setTitleText("");
        EXPECT_EQ(b->getTitleRenderer(), nullptr);
        // Both rounds share one scene and one position; a button left behind would lie under the
        // next round's touch.
        b->removeFromParent();
    }
}

// The size is set last, after both backgrounds exist, so this covers backgrounds that must follow
// a later resize and not just take the size found at creation.
TEST_F(WidgetLooks, PanelBackgroundFollowsItsSize)
{
    auto panel = ui::Layout::create();
    panel->setBackGroundColor({10, 20, 30}, 128);
    panel->setBackGroundImageScale9Enabled(true);
    panel->setBackGroundImage("gallery_panel.png");
    panel->setContentSize({300, 200});
    engine::Ptr<engine::Scale9Sprite> nine;
    engine::Ptr<engine::Node> colour;
    // The backgrounds are ordinary children of the panel. Nothing else was added here, so whatever
    // is not the nine-slice must be the colour.
    for (const auto& child : panel->children()) {
        if (auto n = std::dynamic_pointer_cast<engine::Scale9Sprite>(child))
            nine = n;
        else
            colour = child;
    }
    ASSERT_TRUE(nine && colour);
    EXPECT_EQ(nine->getPreferredSize(), (Size{300, 200}));
    EXPECT_EQ(colour->getContentSize(), (Size{300, 200}));
    EXPECT_EQ(colour->getOpacity(), 128);
    EXPECT_LT(colour->getLocalZOrder(), nine->getLocalZOrder()); // the colour lies under the picture
}

} // namespace

namespace {

// With the cascade off, opacity 0 still hides the widget's own picture while an added child stays
// at 255. With it on, both show 0.
TEST_F(WidgetLooks, OwnPicturesShowTheWidgetsOpacityWhateverItsChildrenDo)
{
    struct Case {
        bool cascade;
        bool flagFirst; // screens set the switch before or after the opacity
        uint8_t picture, child;
    };
    const Case cases[] = {{true, true, 0, 0}, {false, true, 0, 255}, {false, false, 0, 255}};
    for (const auto& c : cases) {
        auto image = ui::ImageView::create("gallery_picture.png");
        auto flame = engine::Node::create();
        image->addChild(flame);
        // The switch is set on one side of setOpacity or the other, since the result must not
        // depend on the order in which a screen makes the two calls.
        if (c.flagFirst)
            image->setCascadeOpacityEnabled(c.cascade);
        image->setOpacity(0);
        if (!c.flagFirst)
            image->setCascadeOpacityEnabled(c.cascade);
        EXPECT_EQ(image->getRenderer()->getDisplayedOpacity(), c.picture) << c.cascade << c.flagFirst;
        EXPECT_EQ(flame->getDisplayedOpacity(), c.child) << c.cascade << c.flagFirst;
        // A picture loaded later takes the same opacity.
        image->loadTexture("gallery_panel.png");
        EXPECT_EQ(image->getRenderer()->getDisplayedOpacity(), c.picture);
    }

    // An edit box at opacity 0 hides its background, not its text.
    auto box = ui::EditBox::create({410, 50}, "gallery_text_bg.png");
    box->setText("兑换码");
    box->setOpacity(0);
    // The children are told apart by type: the Label holding the text stays at 255, everything
    // else in the box counts as background and drops to 0.
    for (const auto& child : box->children()) {
        bool text = std::dynamic_pointer_cast<engine::Label>(child) != nullptr;
        EXPECT_EQ(child->getDisplayedOpacity(), text ? 255 : 0);
    }
    // A panel's background colour keeps its own opacity under the panel's.
    auto panel = ui::Layout::create();
    panel->setBackGroundColor({0, 0, 0}, 128);
    panel->setCascadeOpacityEnabled(false);
    panel->setOpacity(128);
    // The two opacities multiply: 128 x 128 / 255 is about 64. The cascade is off, yet the panel's
    // own background still takes the panel's opacity. The colour is child 0 because no background
    // image was set.
    EXPECT_EQ(panel->children()[0]->getDisplayedOpacity(), 64);
}

// A row sized 560 x 120 and then given its background (a guild-shop row, a
// leaderboard row's nine-slice) stays 560 x 120, its picture stretched; a
// picture widget nobody sized takes each new picture's size.
TEST_F(WidgetLooks, AWidgetGivenASizeKeepsItWhenItsPictureChanges)
{
    // Differs from the size of the pictures loaded below, so a widget that wrongly took its
    // picture's size would be noticed.
    const Size given{560, 120};
    auto image = [](bool scale9) {
        auto v = ui::ImageView::create();
        v->setScale9Enabled(scale9);
        v->setCapInsets({20, 20, 1, 1});
        return v;
    };
    // Making and loading are separate steps so that a size can be set in between, before the
    // widget has any picture.
    struct Case {
        const char* what;
        std::function<engine::Ptr<ui::Widget>()> make;
        std::function<void(ui::Widget&)> load; // the picture changed
    };
    // The cast is to a reference, so a load step paired with the wrong widget throws instead of
    // passing unnoticed.
    auto loadImage = [](ui::Widget& w) { dynamic_cast<ui::ImageView&>(w).loadTexture("gallery_panel.png"); };
    const Case cases[] = {
        {"plain picture", [&] { return image(false); }, loadImage},
        {"nine-slice", [&] { return image(true); }, loadImage},
        {"bar", [] { return ui::LoadingBar::create(); },
         [](ui::Widget& w) { dynamic_cast<ui::LoadingBar&>(w).loadTexture("gallery_bar.png"); }},
        {"button", [] { return ui::Button::create(); },
         [](ui::Widget& w) {
             dynamic_cast<ui::Button&>(w).loadTextures("gallery_button_normal.png", "gallery_button_pressed.png", "");
         }},
        {"check box", [] { return ui::CheckBox::create(); },
         [](ui::Widget& w) {
             dynamic_cast<ui::CheckBox&>(w).loadTextures("gallery_check_box.png", "", "gallery_check_cross.png", "",
                                                         "");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sized = c.make();
        sized->setContentSize(given);
        c.load(*sized);
        EXPECT_EQ(sized->getContentSize(), given);
        // A copy of the sized template is sized too, before and after its picture changes.
        auto copy = sized->clone();
        EXPECT_EQ(copy->getContentSize(), given);
        c.load(*copy);
        EXPECT_EQ(copy->getContentSize(), given);

        // The counterpart without setContentSize: the size must come from the picture, so it
        // differs from the given one and is not zero.
        auto natural = c.make();
        c.load(*natural);
        EXPECT_NE(natural->getContentSize(), given);
        EXPECT_GT(natural->getContentSize().width, 0);
        // Cloning must not turn the size taken from a picture into a given one; after loading the
        // same picture the copy still matches its original.
        auto naturalCopy = natural->clone();
        c.load(*naturalCopy);
        EXPECT_EQ(naturalCopy->getContentSize(), natural->getContentSize());
    }
    // The stretched picture fills the kept size.
    auto row = image(true);
    row->setContentSize(given);
    row->loadTexture("gallery_panel.png");
    EXPECT_EQ(row->getRenderer()->getContentSize(), given);
    // The first picture makes the widget 80 x 80, and the second must still bring it to 64 x 64: a
    // size taken from a picture does not count as given.
    auto plain = image(false);
    plain->loadTexture("gallery_picture.png");
    EXPECT_EQ(plain->getContentSize(), (Size{80, 80}));
    plain->loadTexture("gallery_panel.png");
    EXPECT_EQ(plain->getContentSize(), (Size{64, 64}));
}

} // namespace
