// Markup parsing, layout, anchoring, links and escaping of the rich text.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/resource/ResourceFixture.h"
#include "tests/support/Harness.h"
#include "Layer/RichText/KQRichText.h"
#include "engine/base/EventDispatcher.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/text/Utf8.h"

namespace {

using engine::Color3B;

// Measures with a real label, so the expected sizes below follow the font instead of fixed
// numbers. The default font is the one the parser gives a run that names none.
float labelWidth(const std::string& text, float size, const std::string& font = "STXINWEI.TTF")
{
    return engine::Label::createWithTTF(text, font, size)->getContentSize().width;
}
float labelHeight(const std::string& text, float size)
{
    return engine::Label::createWithTTF(text, "STXINWEI.TTF", size)->getContentSize().height;
}

// One row of the parse table. Pictures and breaks show up in kinds alone, because contents holds
// the strings of T and L records.
struct ParsedCase {
    const char* markup;
    // One letter per record: T text, L link text, S picture, P link picture, B break.
    const char* kinds;
    std::vector<std::string> contents; // of the text records, in order
};

// The record type is used as an index into the letters, so the string must keep the order of the
// type values: link text 0, link picture 1, text 2, picture 3, break 4. Reordering the enum
// without this string makes the rows below fail or, worse, compare the wrong kinds.
std::string kindsOf(const std::vector<MarkupElement>& els)
{
    std::string out;
    for (const auto& e : els)
        out += "LPTSB"[e.type_];
    return out;
}

// Empty text records are part of the expected result. "<font>x</font></br><font>y</font>" gives
// "x", an empty run up to the break, the break, an empty run after it, then "y": TTBTT. Tags that
// follow one another with no break between them, as in the link and sprite row, leave no such
// empty run.
TEST(KQRichTextParse, PiecesOfMarkup)
{
    const ParsedCase cases[] = {
        {"", "", {}},
        {"plain", "T", {"plain"}},
        {"<font fontSize=20 color=0,255,0>14</font>", "T", {"14"}},
        {"a</br>b", "TBT", {"a", "b"}},
        {"<font color=1,2,3>x</br>y</br></font>", "TBTBT", {"x", "y", ""}},
        {"<font>x</font></br><font>y</font>", "TTBTT", {"x", "", "", "y"}},
        {"head<font>mid</font>tail", "TTT", {"head", "mid", "tail"}},
        {"<b>bold</b>", "T", {"<b>bold</b>"}},
        {"<font color=1,2,3>unclosed", "T", {"<font color=1,2,3>unclosed"}},
        {"<sprite texture=a.png", "T", {"<sprite texture=a.png"}},
        // Elements do not nest: the inner tags are text of the outer run.
        {"<font>a<font>b</font>c</font>", "TT", {"a<font>b", "c</font>"}},
        {"<font link=1>go</font><sprite texture=a.png link=1 />", "LP", {"go"}},
        {"x<sprite texture=a.png />y", "TST", {"x", "y"}},
        {"<font></font>", "T", {""}},
    };
    for (const auto& c : cases) {
        auto els = KQRichText::analyzeText(c.markup);
        // The kinds are compared apart from the strings, so a failure tells a wrong split from
        // wrong text.
        EXPECT_EQ(kindsOf(els), c.kinds) << c.markup;
        std::vector<std::string> contents;
        for (const auto& e : els)
            if (e.type_ == RICH_TEXT || e.type_ == RICH_LINK_TEXT)
                contents.push_back(e.content_);
        EXPECT_EQ(contents, c.contents) << c.markup;
    }
}

// Each row holds a single run, so its settings can be read from the first record. Where a setting
// is absent, unknown or no number, the expected values are the defaults: size 25, white,
// STXINWEI.TTF.
TEST(KQRichTextParse, Attributes)
{
    struct Case {
        const char* markup;
        float size;
        Color3B color;
        // Empty for text outside a tag, but 1 for a font run that sets no scale. The two are
        // different results.
        std::optional<float> scale;
        std::string font;
    };
    // When a setting is repeated the last one wins: color=1,2,3 then color=4,5,6 gives 4,5,6.
    // Names are case-sensitive, so fontsize=30 leaves the size at 25, and a stray "(" before the
    // first number does not spoil the colour.
    const Case cases[] = {
        {"<font fontSize=20 color=0,255,0>14</font>", 20, {0, 255, 0}, 1.f, "STXINWEI.TTF"},
        {"<font color=1,2,3 color=4,5,6>x</font>", 25, {4, 5, 6}, 1.f, "STXINWEI.TTF"},
        // A setting in the content counts; an unknown name does not.
        {"<font color=1,2,3 bogus=7>x color=9,9,9</font>", 25, {9, 9, 9}, 1.f, "STXINWEI.TTF"},
        {"<font fontsize=30 color=255,255,255> </font>", 25, {255, 255, 255}, 1.f, "STXINWEI.TTF"},
        {"<font color=(11,214,21>t</font>", 25, {11, 214, 21}, 1.f, "STXINWEI.TTF"},
        {"<font color=red fontSize=big>t</font>", 25, {255, 255, 255}, 1.f, "STXINWEI.TTF"},
        {"<font fontName=Eurostile-Reg.ttf scale=0.5>t</font>", 25, {255, 255, 255}, 0.5f, "Eurostile-Reg.ttf"},
        {"plain", 25, {255, 255, 255}, std::nullopt, "STXINWEI.TTF"},
    };
    for (const auto& c : cases) {
        auto els = KQRichText::analyzeText(c.markup);
        // Fatal, because the checks after it read the first record.
        ASSERT_EQ(els.size(), 1u) << c.markup;
        EXPECT_EQ(els[0].fontSize_, c.size) << c.markup;
        EXPECT_EQ(els[0].color_.r, c.color.r) << c.markup;
        EXPECT_EQ(els[0].color_.g, c.color.g) << c.markup;
        EXPECT_EQ(els[0].color_.b, c.color.b) << c.markup;
        // Compares two optionals, so an empty scale does not pass for 1.
        EXPECT_EQ(els[0].scale_, c.scale) << c.markup;
        EXPECT_EQ(els[0].fontName_, c.font) << c.markup;
    }

    auto pic = KQRichText::analyzeText("<sprite texture=a.png scale=0.5 addX=3 addY=-4 />");
    ASSERT_EQ(pic.size(), 1u);
    EXPECT_EQ(pic[0].texture_, "a.png");
    EXPECT_EQ(pic[0].scale_, 0.5f);
    EXPECT_EQ(pic[0].addX_, 3.f);
    EXPECT_EQ(pic[0].addY_, -4.f);
    // Written right before "/>" the value takes the "/" and is no number.
    auto glued = KQRichText::analyzeText("<sprite texture=a.png scale=0.5/>");
    ASSERT_EQ(glued.size(), 1u);
    EXPECT_EQ(glued[0].scale_, 1.f);
}

// Player text goes through escape() before it is put inside markup. The wrapper's own settings
// must survive: blue stays 90 and the size 25, where the tags inside the player text would have
// set 0 and 90.
TEST(KQRichTextParse, EscapedPlayerTextOpensNothing)
{
    const std::string hostile = "<font color=255,0,0 fontSize=90>big</font></br><sprite texture=x.png />";
    auto els = KQRichText::analyzeText("<font color=255,255,90>" + KQRichText::escape(hostile) + "</font>");
    ASSERT_EQ(els.size(), 1u);
    EXPECT_EQ(els[0].fontSize_, 25);
    EXPECT_EQ(els[0].color_.b, 90);
    // Counts characters, not bytes: escaping may change how many bytes a character takes, but the
    // player must see as many characters as were typed.
    EXPECT_EQ(engine::utf8::count(els[0].content_), engine::utf8::count(hostile));
    auto plain = KQRichText::analyzeText(KQRichText::escape("a</br>b"));
    EXPECT_EQ(kindsOf(plain), "T");
}

class KQRichTextLayout : public restest::ResourceTest {
protected:
    test_support::Harness harness;
};

// Chat-like callers may create the text empty and fill it later. Both ways must lay out the same
// children at the same heights, so updateTextData may leave nothing over from the empty text.
TEST_F(KQRichTextLayout, EmptyCreateThenUpdateMatchesDirectCreate)
{
    const std::string message = "<font color=255,255,90>名字:</font>一段比较长的聊天消息会被折成几行来显示";
    auto a = KQRichText::create("", 400.f, 22.f);
    a->updateTextData(message);
    auto b = KQRichText::create(message, 400.f, 22.f);
    // Fatal, because the loop below indexes both lists with one counter.
    ASSERT_EQ(a->children().size(), b->children().size());
    EXPECT_EQ(a->getMyContentSize().width, b->getMyContentSize().width);
    EXPECT_EQ(a->getMyContentSize().height, b->getMyContentSize().height);
    for (size_t i = 0; i < a->children().size(); ++i)
        EXPECT_EQ(a->children()[i]->getPosition().y, b->children()[i]->getPosition().y);

    auto empty = KQRichText::create("", 300.f);
    EXPECT_TRUE(empty->children().empty());
    EXPECT_EQ(empty->getMyContentSize().width, 0);
    EXPECT_EQ(empty->getMyContentSize().height, 0);
    // An empty text has no size but still counts as one line.
    EXPECT_EQ(empty->getLineCount(), 1);
}

TEST_F(KQRichTextLayout, OneRunSitsTwoPointsBelowTheLineTop)
{
    auto text = KQRichText::create("<font fontSize=20 color=0,255,0>14</font>", 400.f);
    ASSERT_EQ(text->children().size(), 1u);
    auto label = std::dynamic_pointer_cast<engine::Label>(text->children()[0]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getColor().g, 255);
    EXPECT_EQ(label->getColor().r, 0);
    const auto size = text->getMyContentSize();
    // With a single run the block is exactly as large as its label.
    EXPECT_FLOAT_EQ(size.width, label->getContentSize().width);
    EXPECT_FLOAT_EQ(size.height, label->getContentSize().height);
    // Anchor (0, 0): the top of the block lies at its height.
    EXPECT_FLOAT_EQ(label->getPositionY(), size.height - 2);
    // The node's own content size stays 0; callers that need the extent of the text must ask
    // getMyContentSize().
    EXPECT_EQ(text->getContentSize().width, 0);

    // The vertical shift depends on the font: this one sits two points above the top of the block,
    // not two below.
    auto euro = KQRichText::create("<font fontName=Eurostile-Reg.ttf>14</font>", 400.f);
    EXPECT_FLOAT_EQ(euro->children()[0]->getPositionY(), euro->getMyContentSize().height + 2);
}

// The default colour and the outline are set while the text is still empty, so they are in place
// when updateTextData builds the labels.
TEST_F(KQRichTextLayout, AccentRunsTakeTheAccentOutline)
{
    auto text = KQRichText::create("", 400.f, 20.f);
    text->setDefaultFontColor(engine::Color3B{79, 49, 9});
    text->setAccentOutline({60, 30, 0, 255}, 2);
    // Four runs: plain, red, one that names 79,49,9 and so equals the default, and plain again.
    // The outline goes by the colour's value, not by whether a tag is present, hence 0, 2, 0, 0.
    text->updateTextData("造成<font color=255,0,0>120%</font><font color=79,49,9>的</font>伤害");
    std::vector<int> widths;
    for (const auto& child : text->children())
        if (auto label = std::dynamic_pointer_cast<engine::Label>(child))
            widths.push_back(label->outlineWidth());
    // Only the red run is rimmed; runs in the default colour, named or not, are not.
    EXPECT_EQ(widths, (std::vector<int>{0, 2, 0, 0}));
    auto plain = KQRichText::create("<font color=255,0,0>120%</font>", 400.f);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Label>(plain->children()[0])->outlineWidth(), 0) << "none unless asked";
}

TEST_F(KQRichTextLayout, LinesAndBreaks)
{
    auto two = KQRichText::create("a</br>b", 300.f);
    EXPECT_EQ(two->getLineCount(), 2);
    // Once the text has a break, the block takes the full width given, although "a" and "b" are
    // far narrower.
    EXPECT_EQ(two->getMyContentSize().width, 300.f);

    const float h = labelHeight("a", 25);
    auto trailing = KQRichText::create("a</br>", 300.f);
    // A break at the end adds an empty line of 25 points, the default font size.
    EXPECT_FLOAT_EQ(trailing->getMyContentSize().height, h + 25);
    auto leading = KQRichText::create("</br>a", 300.f);
    // A break at the start does not add its 25 points to the label's height: the larger of the two
    // counts.
    EXPECT_FLOAT_EQ(leading->getMyContentSize().height, std::max(25.f, h));
}

TEST_F(KQRichTextLayout, LongRunIsCutIntoLinesAndTheNextRunFollowsTheLastPiece)
{
    const std::string longRun = "这是一段很长的文字需要折成好几行才能放下的内容";
    auto text = KQRichText::create("<font fontSize=20>" + longRun + "</font><font fontSize=20>尾</font>", 120.f);
    std::string joined;
    std::vector<const MarkupElement*> runs;
    // elements() holds the records after layout, with the breaks put in at the cuts. Joining the
    // text records and skipping those breaks shows that no character is lost or doubled.
    for (const auto& e : text->elements())
        if (e.type_ == RICH_TEXT) {
            runs.push_back(&e);
            joined += e.content_;
        }
    EXPECT_EQ(joined, longRun + "尾");
    EXPECT_GT(text->getLineCount(), 2);
    // The small allowance absorbs float rounding in position plus width.
    for (const auto& child : text->children())
        EXPECT_LE(child->getPositionX() + child->getContentSize().width, 120.f + 0.01f);
    // The last piece and the tail share a line.
    const auto& kids = text->children();
    // Guards the size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(kids.size(), 2u);
    EXPECT_EQ(kids[kids.size() - 1]->getPositionY(), kids[kids.size() - 2]->getPositionY());
    EXPECT_GT(kids[kids.size() - 1]->getPositionX(), 0);
}

TEST_F(KQRichTextLayout, RunWithNoRoomLeftStartsOnTheNextLine)
{
    const float width = labelWidth("abc", 25) + 1; // less room than a "." is wide
    auto text = KQRichText::create("abc<font>def</font>", width);
    // The parser alone would give two text runs. Layout finds one point left after "abc", leaves
    // an empty piece there, adds a break and puts "def" on the next line.
    EXPECT_EQ(kindsOf(text->elements()), "TTBT");
    EXPECT_EQ(text->elements()[1].content_, "");
    EXPECT_EQ(text->elements()[3].content_, "def");
    EXPECT_EQ(text->getLineCount(), 2);
}

TEST_F(KQRichTextLayout, CutsKeepWholeCharactersOfAnyLength)
{
    // Two- and four-byte characters as well as three-byte ones.
    const std::string mixed = "éüñ😀😀中文abc😀é";
    // Room for about two narrow characters, so cuts fall all over the string, next to characters
    // of two, three and four bytes.
    auto text = KQRichText::create(mixed, labelWidth("éü", 25) + 2);
    std::string joined;
    for (const auto& e : text->elements()) {
        size_t pos = 0;
        // next() moves pos forward and returns the replacement character for broken bytes, so a
        // cut inside a character shows up here.
        while (pos < e.content_.size())
            EXPECT_NE(engine::utf8::next(e.content_, pos), engine::utf8::kReplacement) << e.content_;
        joined += e.content_;
    }
    EXPECT_EQ(joined, mixed);
}

// Nothing fits in 5 points, yet the layout must move on: one character is placed on each line,
// giving three lines for three characters, instead of waiting for room that never comes.
TEST_F(KQRichTextLayout, CharacterWiderThanTheWholeLineGetsALineOfItsOwn)
{
    auto text = KQRichText::create("中中中", 5.f);
    EXPECT_EQ(text->getLineCount(), 3);
    EXPECT_EQ(text->children().size(), 3u);
}

TEST_F(KQRichTextLayout, Pictures)
{
    // An 80 by 30 picture; the numbers below follow from that size.
    restest::writeFile(dir / "wide.png", restest::pngHeader(80, 30));
    const float a = labelWidth("ab", 25);
    // Wider than the room left: the picture starts the next line.
    auto moved = KQRichText::create("ab<sprite texture=wide.png />", a + 40);
    // 40 points are left after "ab" and the picture needs 80.
    EXPECT_EQ(moved->getLineCount(), 2);
    EXPECT_EQ(moved->children().back()->getPositionX(), 0);
    // First on its line it stays, even when wider than the line.
    auto first = KQRichText::create("<sprite texture=wide.png />ab", 50.f);
    EXPECT_EQ(first->children().front()->getPositionX(), 0);
    EXPECT_EQ(first->getLineCount(), 2);
    // Scale multiplies the room taken; addX moves it and adds the room after it.
    auto scaled = KQRichText::create("<sprite texture=wide.png scale=0.5 addX=4 />", 400.f);
    // 80 * 0.5 + 4 = 44 wide, and 30 * 0.5 = 15 high.
    EXPECT_FLOAT_EQ(scaled->getMyContentSize().width, 44);
    EXPECT_FLOAT_EQ(scaled->getMyContentSize().height, 15);
    EXPECT_FLOAT_EQ(scaled->children().front()->getPositionX(), 4);
    // Missing pictures take no room and break nothing.
    auto missing = KQRichText::create("<sprite texture=none.png /><sprite scale=2 />x", 400.f);
    // A texture that does not exist and a sprite without a texture both add no child, which leaves
    // the label of "x".
    EXPECT_EQ(missing->children().size(), 1u);
    EXPECT_FLOAT_EQ(missing->getMyContentSize().width, labelWidth("x", 25));
    EXPECT_EQ(missing->getLineCount(), 1);
}

TEST_F(KQRichTextLayout, AnchorMovesTheBlockAndSurvivesANewText)
{
    auto text = KQRichText::create("abc", 300.f);
    const auto size = text->getMyContentSize();
    text->setMyAnchorPoint(0.5f, 0.5f);
    auto label = text->children()[0];
    // Anchor 0.5 shifts the block by half its size to the left and down; the two points below the
    // line top stay on top of that.
    EXPECT_FLOAT_EQ(label->getPositionX(), -size.width / 2);
    EXPECT_FLOAT_EQ(label->getPositionY(), size.height / 2 - 2);

    text->updateTextData("abcdef");
    const auto wider = text->getMyContentSize();
    // The anchor is kept as a fraction and applied to the new, wider size, not to the old offset.
    EXPECT_FLOAT_EQ(text->children()[0]->getPositionX(), -wider.width / 2);
    EXPECT_FLOAT_EQ(text->children()[0]->getPositionY(), wider.height / 2 - 2);

    text->setMyAnchorPoint(2.f, 1.f); // x out of range: kept
    EXPECT_FLOAT_EQ(text->children()[0]->getPositionX(), -wider.width / 2);
    // The coordinates are judged one by one: x = 2 is refused and stays 0.5, while y = 1 is taken
    // and puts the top of the block at the node's origin.
    EXPECT_FLOAT_EQ(text->children()[0]->getPositionY(), -2);
}

TEST_F(KQRichTextLayout, LinkDimsWhilePressedAndTakesTheTouch)
{
    auto scene = harness.runScene();
    // Counts the touches that get past the link to a node lying under it.
    int below = 0;
    auto under = engine::Node::create();
    scene->addChild(under);
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch&, engine::Event&) {
        ++below;
        return true;
    };
    harness.director().eventDispatcher().addTouchListener(listener, under.get());

    auto text = KQRichText::create("<font link=1>press here</font>", 400.f);
    text->setPosition(100, 500);
    scene->addChild(text, 1);
    harness.frames(1);
    // A link run is a box of its own: the label is child 0 and the underline child 1.
    auto box = text->children().at(0);
    auto label = box->children().at(0);
    const auto centre = test_support::Harness::worldCentre(*label);
    harness.touchBegan(centre);
    EXPECT_EQ(label->getOpacity(), 180);
    harness.touchEnded(centre);
    EXPECT_EQ(label->getOpacity(), 255);
    // The link claimed the touch, so the listener underneath heard nothing of it.
    EXPECT_EQ(below, 0);
    // The underline is one point high and as wide as the label.
    auto bar = box->children().at(1);
    EXPECT_FLOAT_EQ(bar->getContentSize().height, 1);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, label->getContentSize().width);

    // A touch away from the link does reach the listener, which shows that the 0 above came from
    // the link and not from a deaf listener.
    harness.touchBegan({5, 5});
    harness.touchEnded({5, 5});
    EXPECT_EQ(below, 1);
}

} // namespace
