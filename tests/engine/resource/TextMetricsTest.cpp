/*
 * Checks text measuring and line breaking through the one FontLibrary instance, glyph-table fonts
 * through BMFont, and cell-based sizes through measureCharMap. The TextMetricsTest cases share the
 * library's state, so SetUp purges it and skips the case when the fallback font file is missing.
 * Many of their expectations are relative: a width measured first becomes the yardstick or the
 * wrap limit of a later layout, so no glyph size has to be pinned. The BMFont and character-map
 * cases carry their own data and compare exact numbers, without an installed font.
 */
#include "ResourceFixture.h"

#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

using namespace restest;
using engine::FontLibrary;

namespace {

const char* kFont = "STXINWEI.TTF"; // named by the data, absent here: falls back

bool haveCjkFont()
{
    return fs::exists(FontLibrary::kDefaultFallback);
}

// Adds no separator, so the result equals the source text just when wrapping kept all its bytes.
// Text that loses a space or newline at a break has to be compared line by line instead.
std::string joinLines(const engine::TextLayout& layout)
{
    std::string all;
    for (const auto& l : layout.lines)
        all += l.text;
    return all;
}

} // namespace

class TextMetricsTest : public ResourceTest {
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        // GTEST_SKIP returns from SetUp, and GoogleTest then leaves out the test body, so no width
        // is compared without the font.
        if (!haveCjkFont())
            GTEST_SKIP() << "fonts-wqy-microhei is not installed";
        FontLibrary::instance().purge();
    }
};

TEST_F(TextMetricsTest, ChineseWidthGrowsPerCharacter)
{
    auto& fonts = FontLibrary::instance();
    EXPECT_EQ(fonts.resolveFont(kFont), FontLibrary::kDefaultFallback);
    float one = fonts.measureWidth(kFont, 24, "战");
    // A full-width glyph advances by about one em, so at size 24 the width must lie near 24.
    EXPECT_GT(one, 18.0f);
    EXPECT_LE(one, 26.0f);
    float previous = one;
    std::string text = "战";
    // The text grows by one character a round, so the difference to the previous width is that
    // character's own advance.
    for (const char* more : {"斗", "力", "提", "升"}) {
        text += more;
        float w = fonts.measureWidth(kFont, 24, text);
        EXPECT_NEAR(w - previous, one, 0.5f) << text; // CJK glyphs share one advance
        previous = w;
    }
    EXPECT_LT(fonts.measureWidth(kFont, 24, "ab"), fonts.measureWidth(kFont, 24, "中文"));
    EXPECT_GT(fonts.measureWidth(kFont, 36, "战斗"), fonts.measureWidth(kFont, 24, "战斗"));

    auto layout = fonts.layout(kFont, 24, "战斗力");
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_GE(layout.lineHeight, 24.0f);
    EXPECT_FLOAT_EQ(layout.height, layout.lineHeight);
}

TEST_F(TextMetricsTest, ChineseWrapsAtMaxWidthWithoutSplittingCharacters)
{
    auto& fonts = FontLibrary::instance();
    const std::string text = "恭喜您获得了传说中的神兵利器，快去装备吧！";
    float one = fonts.measureWidth(kFont, 20, "恭");
    // Six characters fit into 6.5 advances and a seventh does not, hence the 6 expected of the
    // first line. The half advance keeps rounding away from the limit.
    float maxWidth = one * 6.5f;
    auto layout = fonts.layout(kFont, 20, text, maxWidth, 4);

    ASSERT_GE(layout.lines.size(), 3u);
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, maxWidth + 0.01f) << line.text;
        // decode turns a damaged byte into kReplacement, so a break inside a three-byte character
        // would show up here.
        for (char32_t cp : engine::utf8::decode(line.text))
            EXPECT_NE(cp, engine::utf8::kReplacement) << "a line ends inside a character";
    }
    EXPECT_EQ(joinLines(layout), text) << "wrapping drops or splits nothing";
    EXPECT_EQ(engine::utf8::count(layout.lines[0].text), 6u) << "lines fill up to the width";
    size_t n = layout.lines.size();
    // The 4 passed to layout is a gap between lines, not after the last: four lines would take 4
    // line heights plus 3 x 4.
    EXPECT_FLOAT_EQ(layout.height, n * layout.lineHeight + (n - 1) * 4);
}

TEST_F(TextMetricsTest, LatinWrapsBetweenWordsAndBreaksOnlyOverlongWords)
{
    auto& fonts = FontLibrary::instance();
    // The limit is exactly the first two words' width, so the line fits just if the space after
    // "level" is not counted.
    float maxWidth = fonts.measureWidth(kFont, 20, "strength level");
    auto layout = fonts.layout(kFont, 20, "strength level up now", maxWidth);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].text, "strength level");
    EXPECT_EQ(layout.lines[1].text, "up now");
    EXPECT_FLOAT_EQ(layout.lines[0].width, maxWidth) << "the space at the break takes no room";

    // The word has no space to break at, so it must be split by letters: ten of them, about four
    // to a line.
    float narrow = fonts.measureWidth(kFont, 20, "abcd");
    auto broken = fonts.layout(kFont, 20, "abcdefghij", narrow);
    EXPECT_GE(broken.lines.size(), 3u);
    EXPECT_EQ(joinLines(broken), "abcdefghij");

    // Mixed text: a Latin word stays whole next to CJK characters.
    auto mixed = fonts.layout(kFont, 20, "获得VIP特权", fonts.measureWidth(kFont, 20, "获得VI"));
    // The limit has room for "获得VI" but not for the P. The whole word moves down instead of
    // leaving "VI" behind.
    ASSERT_GE(mixed.lines.size(), 2u);
    EXPECT_EQ(mixed.lines[0].text, "获得");
    // rfind with position 0 can match at the start alone, which makes this a starts-with test.
    EXPECT_EQ(mixed.lines[1].text.rfind("VIP", 0), 0u) << mixed.lines[1].text;
    EXPECT_EQ(joinLines(mixed), "获得VIP特权");
}

TEST_F(TextMetricsTest, NewlinesAndNoWrap)
{
    auto& fonts = FontLibrary::instance();
    // Width 0 means no limit, so the long third line stays whole and just the newlines break the
    // text.
    auto layout = fonts.layout(kFont, 22, "第一行\n\n第三行很长很长很长", 0);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[1].text, "");
    EXPECT_FLOAT_EQ(layout.lines[1].width, 0);
    EXPECT_FLOAT_EQ(layout.width, layout.lines[2].width);
    // Empty text gives no line at all, unlike the blank line between two newlines above, which
    // counts as one.
    auto empty = fonts.layout(kFont, 22, "");
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_FLOAT_EQ(empty.width, 0);
    EXPECT_FLOAT_EQ(empty.height, 0);
}

TEST_F(TextMetricsTest, FontFileFoundOnTheSearchPathIsUsedElseFallback)
{
    auto& fonts = FontLibrary::instance();
    // A present but unreadable font file also falls back, with the same metrics.
    writeFile(dir / "res/fonts/broken.ttf", "not a font");
    engine::FileUtils::instance().addSearchPath("res/fonts");
    // Purged again after the search path changed, so that no earlier lookup answers for the new
    // file.
    fonts.purge();
    // Resolving a name just finds the file; that its content is no font matters when measuring,
    // where the fallback's metrics appear.
    EXPECT_EQ(fonts.resolveFont("broken.ttf"), (dir / "res/fonts/broken.ttf").string());
    EXPECT_FLOAT_EQ(fonts.measureWidth("broken.ttf", 24, "三国"), fonts.measureWidth(FontLibrary::kDefaultFallback, 24, "三国"));
    EXPECT_FLOAT_EQ(fonts.measureWidth("", 24, "三国"), fonts.measureWidth(kFont, 24, "三国"));
}

TEST(BMFontTest, ParsesGlyphsKerningAndPages)
{
    const char* fnt =
        "info face=\"language3\" size=-32 bold=0\n"
        "common lineHeight=40 base=31 scaleW=256 scaleH=256 pages=1\n"
        "page id=0 file=\"language3.png\"\n"
        "chars count=3\n"
        "char id=65 x=1 y=2 width=20 height=30 xoffset=1 yoffset=3 xadvance=22 page=0\n"
        "char id=86 x=30 y=2 width=20 height=30 xoffset=0 yoffset=3 xadvance=21 page=0\n"
        "char id=20013 x=60 y=2 width=30 height=30 xoffset=0 yoffset=1 xadvance=32 page=0\n"
        "kernings count=1\n"
        "kerning first=65 second=86 amount=-3\n";
    // The second argument is the font's own path; the page name "language3.png" is taken relative
    // to its directory.
    auto font = engine::BMFont::parse(fnt, "/fonts/language3.fnt");
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(font->lineHeight(), 40);
    // The data says size=-32; the sign is dropped.
    EXPECT_FLOAT_EQ(font->size(), 32);
    ASSERT_EQ(font->pages().size(), 1u);
    EXPECT_EQ(font->pages()[0], "/fonts/language3.png");
    ASSERT_TRUE(font->glyph('A'));
    EXPECT_EQ(font->glyph('A')->rect, engine::Rect(1, 2, 20, 30));

    struct Case {
        const char* text;
        float width;
    };
    // Widths are sums of xadvance plus the kerning of the ordered pair: "AV" is 22 + 21 - 3 = 40,
    // while "VA" has no pair and stays 43. The '?' has no glyph and adds nothing.
    const Case cases[] = {{"A", 22}, {"AV", 22 + 21 - 3}, {"VA", 21 + 22}, {"A中", 22 + 32}, {"A?", 22}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(font->layout(c.text).width, c.width) << c.text;
    auto two = font->layout("A\nAV", 0, 2);
    // Two lines of 40 and one gap of 2.
    EXPECT_FLOAT_EQ(two.height, 82);

    EXPECT_FALSE(engine::BMFont::parse("char id=65 xadvance=3\n"));
    EXPECT_FALSE(engine::BMFont::parse("not a font at all"));
}

TEST(CharMapTest, CellsTimesCharacters)
{
    engine::CharMapMetrics vip{25, 26, '0'};
    EXPECT_EQ(engine::measureCharMap(vip, "12"), engine::Size(50, 26));
    // The widest row counts: 4 cells x 25 = 100 wide, 2 rows x 26 = 52 high. Empty text has no
    // row, so its height is 0, not 26.
    EXPECT_EQ(engine::measureCharMap(vip, "1234\n5"), engine::Size(100, 52));
    EXPECT_EQ(engine::measureCharMap(vip, ""), engine::Size(0, 0));
}

using BMFontFileTest = ResourceTest;

TEST_F(BMFontFileTest, LoadedThroughTheSearchPathOnceOrNullWhenMissing)
{
    writeFile(dir / "res/ui/language1.fnt", "common lineHeight=30 base=24\nchar id=49 xadvance=15\n");
    engine::FileUtils::instance().addSearchPath("res/ui");
    auto& fonts = FontLibrary::instance();
    fonts.purge();
    auto font = fonts.bmFont("language1.fnt");
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(font->layout("11").width, 30);
    // The same pointer comes back, so the second request shares the loaded font instead of parsing
    // the file again.
    EXPECT_EQ(fonts.bmFont("language1.fnt"), font);
    EXPECT_EQ(fonts.bmFont("language9.fnt"), nullptr);
}
