// Parsing of layout texts into widget descriptions, and the places named in problems.
#include "ui/LayoutDescription.h"

#include <gtest/gtest.h>

namespace {

using ui::IssueList;
using ui::parseLayout;

// Reads one nested widget that sets most of the common keys, then checks each parsed field,
// including one key that belongs to its class alone.
TEST(LayoutDescription, ReadsCommonPropertiesAndChildren)
{
    IssueList issues("a.json");
    auto layout = parseLayout(R"({"version": 1, "root": {"class": "Layout", "name": "root", "size": [640, 1136],
        "children": [{"class": "Button", "name": "ok", "tag": 3215855408, "position": [10, 20], "scale": 0.5,
                      "visible": false, "opacity": 128, "color": [1, 2, 3], "margin": {"left": 38, "top": 7},
                      "title": "确定"}]}})",
                              issues);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(issues.empty()) << issues.all().front().text();
    ASSERT_TRUE(layout.hasRoot);
    ASSERT_EQ(layout.root.children.size(), 1u);
    const auto& ok = layout.root.children[0];
    EXPECT_EQ(ok.className, "Button");
    // This tag is above 2147483647, the largest signed 32-bit number, so it must stay 64 bits wide
    // all the way.
    EXPECT_EQ(ok.tag, 3215855408LL);
    EXPECT_EQ(*ok.position, (engine::Vec2{10, 20}));
    // A single number for the scale fills both axes.
    EXPECT_EQ(*ok.scale, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(*ok.visible);
    EXPECT_EQ(*ok.opacity, 128);
    EXPECT_EQ(*ok.color, (engine::Color3B{1, 2, 3}));
    EXPECT_EQ(ok.margin->left, 38);
    EXPECT_EQ(ok.margin->top, 7);
    // Keys that only some classes have are kept as JSON in props.
    EXPECT_EQ(ok.props["title"], "确定");
}

// Each bad text names the place of its fault; the rest of the file is still read.
TEST(LayoutDescription, NamesThePlaceOfEachFault)
{
    // The place must match exactly, while the message need only occur somewhere in the reported
    // one.
    struct Case {
        const char* text;
        const char* place;
        const char* message;
    };
    const Case cases[] = {
        {"{\n  \"root\": {\"class\": \"Layout\",,}\n}", "line 2, column 30", "syntax error"},
        {"", "line 1, column 1", "syntax error"},
        {R"({"root": {"class": "Layout", "children": [{"class": "Text", "size": [1]}]}})", "root/children[0]/size",
         "expected [width, height]"},
        {R"({"root": {"class": "Slider"}})", "root/class", "unknown class \"Slider\""},
        {R"({"root": {"class": "Text", "fontsize": 20}})", "root/fontsize", "unknown key"},
        {R"({"root": {"class": "Text", "opacity": 300}})", "root/opacity", "expected 0-255"},
        {R"({"root": {"name": "x"}})", "root/class", "missing"},
        {R"({"root": {"class": "Layout"}, "animations": [{"name": "A", "tracks": [{"target": "x",
            "property": "position", "keys": [{"frame": 4, "value": [0, 0]}, {"frame": 2, "value": [1, 1]}]}]}]})",
         "animations[0]/tracks[0]/keys[1]/frame", "must rise"},
        {R"({"root": {"class": "Layout"}, "animations": [{"name": "A", "tracks": [{"target": "x",
            "property": "opacity", "keys": [{"frame": 0, "value": [0, 0]}]}]}]})",
         "animations[0]/tracks[0]/keys[0]/value", "expected a number"},
        {R"({"animations": []})", "root", "missing"},
    };
    for (const auto& c : cases) {
        // A fresh list for each text, so the first issue cannot come from the text before.
        IssueList issues("bad.json");
        parseLayout(c.text, issues);
        ASSERT_FALSE(issues.empty()) << c.text;
        // Only the first issue is compared; a text may lead to more.
        const auto& first = issues.all().front();
        EXPECT_EQ(first.place, c.place) << c.text;
        EXPECT_NE(first.message.find(c.message), std::string::npos) << first.message;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // text begins with the file's name.
        EXPECT_EQ(first.text().rfind("layout \"bad.json\": ", 0), 0u) << first.text();
    }
}

TEST(LayoutDescription, BadValueIsSkippedAndSiblingsKept)
{
    IssueList issues("b.json");
    auto layout = parseLayout(R"({"root": {"class": "Layout", "children": [
        {"class": "Text", "name": "a", "position": "left"}, {"class": "Nope", "name": "b",
         "children": [{"class": "Text", "name": "c"}]}]}})",
                              issues);
    ASSERT_EQ(layout.root.children.size(), 2u);
    EXPECT_EQ(layout.root.children[0].name, "a");
    // A bad value leaves the field unset and not zero, so it can be told apart from a position of
    // [0, 0].
    EXPECT_FALSE(layout.root.children[0].position);
    // An unknown class falls back to a plain Widget, and its own children are still read.
    EXPECT_EQ(layout.root.children[1].className, "Widget");
    ASSERT_EQ(layout.root.children[1].children.size(), 1u);
    // One issue for the position "left" and one for the class "Nope"; the fallback adds no others.
    EXPECT_EQ(issues.all().size(), 2u);
}

TEST(LayoutDescription, TimelineLengthDefaultsToLastKey)
{
    IssueList issues("t.json");
    auto layout = parseLayout(R"({"root": {"class": "Layout"}, "animations": [
        {"name": "Animation0", "loop": true, "tracks": [
            {"target": 7, "property": "visible", "keys": [{"frame": 0, "value": true}, {"frame": 30, "value": false}]},
            {"target": "p", "property": "color", "keys": [{"frame": 12, "value": [255, 0, 0]}]}]},
        {"name": "Animation2", "frames": 96, "tracks": []}]})",
                              issues);
    ASSERT_TRUE(issues.empty()) << issues.all().front().text();
    ASSERT_EQ(layout.timelines.size(), 2u);
    // No length is given, so the latest key of all tracks decides: 30 in the first track against
    // 12 in the second.
    EXPECT_EQ(layout.timelines[0].frames, 30);
    EXPECT_TRUE(layout.timelines[0].loop);
    // A number as target is taken as a tag and a text as a name.
    EXPECT_EQ(*layout.timelines[0].tracks[0].targetTag, 7);
    EXPECT_EQ(layout.timelines[0].tracks[1].targetName, "p");
    // A length that is written is kept, even with no tracks to fill it.
    EXPECT_EQ(layout.timelines[1].frames, 96);
}

} // namespace
