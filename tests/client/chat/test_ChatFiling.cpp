// Where a chat message goes and what its line shows: the filing table by
// sender kind and channel, the player's switches, and the escaping that
// keeps other players' text from becoming markup.
#include <gtest/gtest.h>

#include "Layer/Chat/ChatEntry.h"
#include "Layer/RichText/KQRichText.h"

using nlohmann::json;

namespace {

json frame(const std::string& kind, const std::string& channel, json content, json to = 0, std::string name = "甲")
{
    json f = {{"from_uid", 7},      {"from_uname", name}, {"from_utype", kind}, {"to_channel", channel},
              {"to_uid", to},       {"time", 1},          {"from_uinfo", {{"vip", 1}, {"title", 2}, {"ujob", 3}}}};
    if (!content.is_null())
        f["content"] = content;
    return f;
}

const std::string kSystem = R"seg([["公告：",22,"rgb(255,0,0)"],["<b>一</b>",20,"rgb(0,255,0)"],["二",24,"rgb(0,0,255)"]])seg";

// The plain text a block of markup draws, elements joined.
std::string drawn(const std::string& markup)
{
    std::string out;
    for (const auto& e : KQRichText::analyzeText(markup))
        out += e.type_ == RICH_CHANGE_LINE ? "\n" : e.content_;
    return out;
}

} // namespace

TEST(ChatFiling, SenderKindsAndChannels)
{
    struct Case {
        const char* what;
        json frame;
        chat::FilingContext context;
        std::optional<chat::Tab> tab;
        bool broadcast;
    };
    const chat::FilingContext on{.guildId = 12};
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
        chat::ChatEntry entry = chat::setInfo(c.frame);
        const chat::Filing filing = chat::fileEntry(entry, c.context);
        EXPECT_EQ(filing.tab, c.tab);
        EXPECT_EQ(filing.broadcast.has_value(), c.broadcast);
        if (c.broadcast) {
            EXPECT_EQ(*filing.broadcast, kSystem);
        }
    }
}

TEST(ChatFiling, SenderInfoIsNotReadForGmLines)
{
    const chat::ChatEntry gm = chat::setInfo(frame("gm", "w", "x"));
    EXPECT_FALSE(gm.vip || gm.title || gm.from_ujob);
    json bare = frame("player", "w", "x");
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
    for (const char* kind : {"player", "gm", "alien"}) {
        SCOPED_TRACE(kind);
        chat::ChatEntry entry = chat::setInfo(frame(kind, "w", markup));
        chat::fileEntry(entry, {});
        // Drawn as plain text (in the full-width forms of "<" and "="): no element opens.
        EXPECT_EQ(drawn(entry.markup), KQRichText::escape(markup));
        for (const auto& e : KQRichText::analyzeText(entry.markup))
            EXPECT_EQ(e.type_, RICH_TEXT);
        EXPECT_EQ(entry.plain, markup);
    }
    // The server's own robot lines keep their markup.
    chat::ChatEntry robot = chat::setInfo(frame("robot", "w", markup, 0, "系统"));
    chat::fileEntry(robot, {});
    EXPECT_EQ(drawn(robot.markup), "红字\n看我");
}

TEST(ChatFiling, SystemSegmentsAfterTheFirstBecomeBlackText)
{
    ASSERT_EQ(*chat::systemMarkup(kSystem),
              "<font fontSize=20 color=0,0,0>" + KQRichText::escape("<b>一</b>") +
                  "</font><font fontSize=24 color=0,0,0>二</font>");
    const auto elements = KQRichText::analyzeText(*chat::systemMarkup(kSystem));
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].content_, KQRichText::escape("<b>一</b>"));
    EXPECT_EQ(elements[0].fontSize_, 20);
    EXPECT_EQ(elements[1].color_, (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(chat::systemPlain(kSystem), "<b>一</b>二");
    EXPECT_EQ(*chat::systemMarkup(R"([["only",22,"x"]])"), "");
}
