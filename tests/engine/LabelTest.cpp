/*
 * Checks the size a label reports, which depends on the font, the wrapping box and the effects
 * applied. The expected numbers come from glyphs one em wide, so the tests run only where the
 * fallback font exists. Changing the text or an effect must be visible in the content size at
 * once, without drawing a frame.
 */
#include "engine/scene/Label.h"
#include "engine/text/Font.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also skips the test body. Without this font the widths below would be
        // measured from other glyphs.
        if (!std::filesystem::exists(FontLibrary::kDefaultFallback))
            GTEST_SKIP() << "the CJK font is not installed";
    }
    test_support::Harness h;
};

TEST_F(LabelTest, ChineseTextIsMeasuredFromTheFont)
{
    // CJK glyphs of the fallback font are one em wide.
    auto label = Label::createWithTTF("操作异常", "STXINWEI.TTF", 24);
    // Four glyphs at size 24 give 96, and the eight set later give 192. The tolerance allows for
    // rounding in the font's metrics.
    EXPECT_NEAR(label->getContentSize().width, 96, 2);
    EXPECT_GT(label->getContentSize().height, 24 * 0.9);
    const float oneLine = label->getContentSize().height;
    label->setString("操作异常操作异常");
    EXPECT_NEAR(label->getContentSize().width, 192, 4);
    EXPECT_EQ(label->getContentSize().height, oneLine);
    EXPECT_EQ(label->describe(), "Label \"操作异常操作异常\"");
}

TEST_F(LabelTest, DimensionsFixTheBoxAndWrapTheText)
{
    const std::string text = "出错啦，大爷请将手机给程序猿";
    struct Case {
        const char* what;
        Size dimensions;
        float wantWidth;
        int wantLines;
    };
    // The text has 14 full-width characters of about 22 units. A width of 120 holds five per line,
    // which makes three lines; a width of 160 holds seven, which makes two. A zero dimension
    // leaves that side free, and a wantWidth of -1 skips the width check.
    const Case cases[] = {
        {"no box", {0, 0}, -1, 1},
        {"fixed box", {120, 120}, 120, 3},
        {"fixed width, free height", {160, 0}, 160, 2},
    };
    for (const auto& c : cases) {
        auto label = Label::createWithTTF(text, "STXINWEI.TTF", 22, c.dimensions, TextHAlignment::Center,
                                          TextVAlignment::Center);
        EXPECT_EQ(static_cast<int>(label->getStringNumLines()), c.wantLines) << c.what;
        if (c.wantWidth > 0) {
            EXPECT_EQ(label->getContentSize().width, c.wantWidth) << c.what;
        }
        if (c.dimensions.height > 0) {
            EXPECT_EQ(label->getContentSize().height, c.dimensions.height) << c.what;
        } else {
            // With a free height the box takes the height of the laid-out lines.
            EXPECT_NEAR(label->getContentSize().height, label->layout().height, 1e-3) << c.what;
        }
        EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Center);
    }
}

TEST_F(LabelTest, OutlineWidensTheBoxAndShadowDoesNot)
{
    auto plain = Label::createWithTTF("战力", "STXINWEI.TTF", 30);
    auto outlined = Label::createWithTTF("战力", "STXINWEI.TTF", 30);
    outlined->enableOutline({0, 0, 0, 255}, 2);
    // An outline of 2 is added on both sides, so each dimension grows by 4.
    EXPECT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 4);
    EXPECT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 4);
    outlined->disableEffect();
    EXPECT_EQ(outlined->getContentSize(), plain->getContentSize());
    plain->enableShadow({0, 0, 0, 255}, {2, -2});
    EXPECT_TRUE(plain->shadowEnabled());
    EXPECT_EQ(plain->getContentSize(), outlined->getContentSize());
}

TEST_F(LabelTest, CharMapCellsAndMissingBitmapFont)
{
    auto vip = Label::createWithCharMap("num_VIP.png", 25, 26, '0');
    vip->setString("12");
    // The cell size alone decides the box: two characters of 25 x 26 make 50 x 26.
    EXPECT_EQ(vip->getContentSize(), Size(50, 26));
    auto missing = Label::createWithBMFont("no_such_font.fnt", "确定");
    EXPECT_EQ(missing->getString(), "确定");
    EXPECT_EQ(missing->getContentSize(), Size(0, 0)) << "a missing font takes no room instead of failing";
}

} // namespace
