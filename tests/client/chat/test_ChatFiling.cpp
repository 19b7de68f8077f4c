// Where a chat message goes and what its line shows: the filing table by
// sender kind and channel, the player's switches, and the escaping that
// keeps other players' text from becoming markup.
#include <gtest/gtest.h>

#include "Layer/Chat/ChatEntry.h"
#include "Layer/RichText/KQRichText.h"
#include "engine/text/Utf8.h"

using nlohmann::json;

namespace {

// Builds a say frame as setInfo receives it. Both content and to are json so that a case can give
// them the wrong type or none: a guild number may come as 12 or as "12".
json frame(const std::string& kind, const std::string& channel, json content, json to = 0, std::string name = "甲")
{
    // The three from_uinfo values differ, so a reader that mixed up vip, title and ujob would be
    // noticed.
    json f = {{"from_uid", 7},      {"from_uname", name}, {"from_utype", kind}, {"to_channel", channel},
              {"to_uid", to},       {"time", 1},          {"from_uinfo", {{"vip", 1}, {"title", 2}, {"ujob", 3}}}};
    // Null content leaves the key out altogether, which is how the "no content" case is made.
    if (!content.is_null())
        f["content"] = content;
    return f;
}

// A list of segments, each holding text, font size and colour. The first is a heading that the tab
// leaves out, and the second holds markup that must be escaped. The raw string needs its own
// delimiter because the colours contain a closing parenthesis followed by a quote, which would end
// a plain one.
const std::string kSystem = R"seg([["公告：",22,"rgb(255,0,0)"],["<b>一</b>",20,"rgb(0,255,0)"],["二",24,"rgb(0,0,255)"]])seg";

// The plain text a block of markup draws, elements joined.
std::string drawn(const std::string& markup)
{
    // Goes through the real parser, so the tests compare what would be drawn and not how the
    // markup is spelled. A line change becomes a newline; any other element adds its content_.
    std::string out;
    for (const auto& e : KQRichText::analyzeText(markup))
        out += e.type_ == RICH_CHANGE_LINE ? "\n" : e.content_;
    return out;
}

} // namespace

TEST(ChatFiling, SenderKindsAndChannels)
{
    // An empty tab means the line is filed nowhere. broadcast says whether the line is also handed
    // on for the broadcast, which is decided separately: with system messages off, a system line
    // keeps its tab but loses its broadcast.
    struct Case {
        const char* what;
        json frame;
        chat::FilingContext context;
        std::optional<chat::Tab> tab;
        bool broadcast;
    };
    // The player's guild is 12, so lines to 12 or "12" are the player's own and a line to 13 is
    // not.
    const chat::FilingContext on{.guildId = 12};
    // Some rows show which rule wins. A robot named 系统 reaches the System tab even on channel "u",
    // where a player's line is dropped. A guild line to 0 must not match a player who has no
    // guild. The "@_" prefix drops a line whoever sent it.
    const Case cases[] = {
        {"player, world", frame("player", "w", "你好"), on, chat::World, false},
        {"gm, world", frame("gm", "w", "维护"), on, chat::World, false},
        {"player, own guild by number", frame("player", "c", "会里", 12), on, chat::Guild, false},
        {"player, own guild as text", frame("player", "c", "会里", "12"), on, chat::Guild, false},
        {"player, another guild", frame("player", "c", "别会", 13), on, std::nullopt, false},
        {"guild line without a guild", frame("player", "c", "别会", 0), chat::FilingContext{}, std::nullopt, false},
        {"private", frame("player", "u", "悄悄话", 501), on, std::nullopt, false},
        {"system", frame("system", "w", kSystem), on, chat::System, true},
        {"system, broadcast off", frame("system", "w", kSystem), {.showSystemMessage = false}, chat::System, false},
        {"system, chat off", frame("system", "w", kSystem), {.showChat = false}, std::nullopt, false},
        {"player, chat off", frame("player", "w", "你好"), {.showChat = false}, std::nullopt, false},
        {"robot named 系统", frame("robot", "u", "<font color=1,2,3>机</font>", 0, "系统"), on, chat::System, false},
        {"other robot", frame("robot", "w", "机器人"), on, chat::World, false},
        {"unknown kind", frame("alien", "x", "?"), on, chat::World, false},
        {"@_ from a player", frame("player", "w", "@_hidden"), on, std::nullopt, false},
        {"@_ from the system", frame("system", "w", "@_[]"), on, std::nullopt, false},
        {"no content", frame("player", "w", nullptr), on, std::nullopt, false},
        {"system content no list", frame("system", "w", "not json"), on, std::nullopt, false},
        {"system segment of the wrong kind", frame("system", "w", R"([["a",22,"x"],[5,22,"x"]])"), on, std::nullopt,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Filing takes two steps: setInfo reads the frame, then fileEntry picks the tab and fills
        // in or shortens the entry's texts. The entry therefore cannot be const.
        chat::ChatEntry entry = chat::setInfo(c.frame);
        const chat::Filing filing = chat::fileEntry(entry, c.context);
        EXPECT_EQ(filing.tab, c.tab);
        EXPECT_EQ(filing.broadcast.has_value(), c.broadcast);
        if (c.broadcast) {
            // The broadcast gets the whole list with its heading, unlike the tab.
            EXPECT_EQ(*filing.broadcast, kSystem);
        }
    }
}

TEST(ChatFiling, SenderInfoIsNotReadForGmLines)
{
    // The frame does carry from_uinfo, so the fields are empty because of the sender kind. They
    // are optionals, and the test is for presence, not for a value of zero.
    const chat::ChatEntry gm = chat::setInfo(frame("gm", "w", "x"));
    EXPECT_FALSE(gm.vip || gm.title || gm.from_ujob);
    json bare = frame("player", "w", "x");
    // A player's frame without the info must still be read, leaving the field empty.
    bare.erase("from_uinfo");
    EXPECT_FALSE(chat::setInfo(bare).from_ujob);
    const chat::ChatEntry player = chat::setInfo(frame("player", "w", "x"));
    EXPECT_EQ(player.vip, 1);
    EXPECT_EQ(player.title, 2);
    EXPECT_EQ(player.from_ujob, 3);
    EXPECT_EQ(player.from_uid, 7);
}

TEST(ChatFiling, OtherPlayersTextIsDrawnAsWritten)
{
    const std::string markup = "<font color=255,0,0>红字</font></br><sprite texture=icon_red.png />看我";
    // "alien" stands for any kind the client does not know; such lines are filed like a player's
    // and must be escaped like one.
    for (const char* kind : {"player", "gm", "alien"}) {
        SCOPED_TRACE(kind);
        chat::ChatEntry entry = chat::setInfo(frame(kind, "w", markup));
        chat::fileEntry(entry, {});
        // Drawn as plain text (in the full-width forms of "<" and "="): no element opens.
        EXPECT_EQ(drawn(entry.markup), KQRichText::escape(markup));
        // One element of another type would mean that a tag had been obeyed: a line change or a
        // sprite.
        for (const auto& e : KQRichText::analyzeText(entry.markup))
            EXPECT_EQ(e.type_, RICH_TEXT);
        // plain keeps the text unescaped, while markup holds the escaped form for drawing.
        EXPECT_EQ(entry.plain, markup);
    }
    // The server's own robot lines keep their markup.
    chat::ChatEntry robot = chat::setInfo(frame("robot", "w", markup, 0, "系统"));
    chat::fileEntry(robot, {});
    // Here the tags take effect: the font tag vanishes, the break becomes a newline and the sprite
    // adds no text.
    EXPECT_EQ(drawn(robot.markup), "红字\n看我");
}

TEST(ChatFiling, SystemSegmentsAfterTheFirstBecomeBlackText)
{
    // The heading is gone, the sizes 20 and 24 are kept, and the green and blue given in the
    // segments are replaced by black.
    ASSERT_EQ(*chat::systemMarkup(kSystem),
              "<font fontSize=20 color=0,0,0>" + KQRichText::escape("<b>一</b>") +
                  "</font><font fontSize=24 color=0,0,0>二</font>");
    const auto elements = KQRichText::analyzeText(*chat::systemMarkup(kSystem));
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].content_, KQRichText::escape("<b>一</b>"));
    EXPECT_EQ(elements[0].fontSize_, 20);
    EXPECT_EQ(elements[1].color_, (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(chat::systemPlain(kSystem), "<b>一</b>二");
    // A list with only a heading is valid and gives an empty string, which differs from the
    // missing result of unreadable content.
    EXPECT_EQ(*chat::systemMarkup(R"([["only",22,"x"]])"), "");
}

namespace {

// Counts characters, not bytes: "字" is one character but three bytes in UTF-8, so size() would
// give the wrong length for wide text.
size_t characters(const std::string& text)
{
    return engine::utf8::count(text);
}

} // namespace

TEST(ChatFiling, WhatAServerLineCanMakeTheLineShowIsBounded)
{
    // Both texts are far over the limit, one with 1,048,576 single-byte characters and the other
    // with 100,000 of three bytes each. A limit counted in bytes would pass the first and fail the
    // second.
    const std::string huge(1 << 20, 'x');
    const std::string hugeWide = [] {
        std::string s;
        for (int i = 0; i < 100000; ++i)
            s += "字";
        return s;
    }();
    chat::FilingContext context;
    context.guildId = 12;
    // A player's line, a robot's system line and a long name: cut to what a line shows.
    for (const std::string& text : {huge, hugeWide}) {
        chat::ChatEntry e = chat::setInfo(frame("player", "w", text, 0, hugeWide));
        ASSERT_EQ(chat::fileEntry(e, context).tab, chat::World);
        EXPECT_EQ(characters(e.plain), chat::kLineLength);
        EXPECT_EQ(characters(e.from_uname), chat::kNameLength);
        // The cut must keep the beginning of the text and end between characters.
        EXPECT_EQ(e.plain, engine::utf8::cut(text, chat::kLineLength));
        chat::ChatEntry robot = chat::setInfo(frame("robot", "w", text, 0, "系统"));
        ASSERT_EQ(chat::fileEntry(robot, context).tab, chat::System);
        // Robot markup is not escaped but is still cut. The text has no tags here, so its length
        // in characters is exactly the limit.
        EXPECT_EQ(characters(robot.markup), chat::kLineLength);
    }
    // A system line: the segments share the length, and the broadcast gets
    // the segments as far as the tab shows them.
    json segments = json::array({{"头", 22, "rgb(0,0,0)"}, {huge, 22, "rgb(0,0,0)"}, {"尾", 22, "rgb(0,0,0)"}});
    chat::ChatEntry system = chat::setInfo(frame("system", "w", segments.dump()));
    const chat::Filing filed = chat::fileEntry(system, context);
    ASSERT_EQ(filed.tab, chat::System);
    // The heading 头 uses up one character of the shared length and the huge segment gets the rest,
    // leaving nothing for 尾. The plain text omits the heading, hence one less than the limit.
    EXPECT_EQ(characters(system.plain), chat::kLineLength - 1);
    ASSERT_TRUE(filed.broadcast);
    // Parsing it back shows that the shortened broadcast is still a valid list, now of two
    // segments instead of three.
    const json broadcast = json::parse(*filed.broadcast);
    ASSERT_EQ(broadcast.size(), 2u);
    EXPECT_EQ(broadcast[0][0], "头");
    EXPECT_EQ(characters(broadcast[1][0]), chat::kLineLength - 1);
    // So many segments that the length is used up by empty ones.
    json many = json::array();
    // Empty segments add no characters, so a limit on text alone would let all 100,000 through as
    // elements to lay out. Each has to count towards the length too.
    for (int i = 0; i < 100000; ++i)
        many.push_back({"", 22, "x"});
    chat::ChatEntry empties = chat::setInfo(frame("system", "w", many.dump()));
    ASSERT_EQ(chat::fileEntry(empties, context).tab, chat::System);
    EXPECT_LE(KQRichText::analyzeText(empties.markup).size(), chat::kLineLength);
    // A line within the bounds is untouched, and so is its broadcast.
    chat::ChatEntry small = chat::setInfo(frame("system", "w", kSystem));
    // Compared as a string, so even a change in spacing would fail.
    EXPECT_EQ(*chat::fileEntry(small, context).broadcast, kSystem);
}

TEST(ChatFiling, MarkupSizesStayWithinWhatALineCanDraw)
{
    struct Case {
        std::string attributes;
        float fontSize, scale, addX;
    };
    // Finite values are clamped: the font size to 1 to 100, the scale to -10 to 10, addX to -1000
    // to 1000. 1e300 still fits a double and becomes 1000, but nan, inf and 1e400, which
    // overflows, count as not given and leave 25, 1 and 0.
    const Case cases[] = {
        {"fontSize=1000000000 scale=1e9 addX=1e300", 100, 10, 1000},
        {"fontSize=-5 scale=-1e9 addX=-1e9", 1, -10, -1000},
        {"fontSize=nan scale=inf addX=1e400", 25, 1, 0},
        {"fontSize=30 scale=0.5 addX=2", 30, 0.5f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto elements = KQRichText::analyzeText("<font " + c.attributes + ">字</font>");
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(elements[0].fontSize_, c.fontSize);
        // scale_ and addX_ are optional, so an element without them is compared as scale 1 and
        // offset 0.
        EXPECT_EQ(elements[0].scale_.value_or(1), c.scale);
        EXPECT_EQ(elements[0].addX_.value_or(0), c.addX);
    }
}
