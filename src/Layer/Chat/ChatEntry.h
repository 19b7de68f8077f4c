// One chat message as the chat panel keeps it, made from a "say" frame or an
// element of an offline list, and the rules that file it into a tab and
// turn it into the markup of its line. Plain functions of the frame and the
// player's switches, so the panel and its tests share them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace chat {

enum Tab { World = 0, Guild = 1, System = 2 };

struct ChatEntry {
    std::optional<int64_t> from_uid;
    std::string from_uname;
    std::string type; // to_channel: "w", "c", "u"
    std::optional<std::string> content;
    nlohmann::json time;
    nlohmann::json to_uid;
    std::string from_utype;
    // Read only for senders other than "gm" whose frame has from_uinfo.
    std::optional<int64_t> vip, title, from_ujob;
    nlohmann::json ucid;
    // The markup the line shows and the text a tap copies; set when filed.
    std::string markup;
    std::string plain;
};

ChatEntry setInfo(const nlohmann::json& frame);

// The player's switches and guild the filing reads.
struct FilingContext {
    bool showChat = true;
    bool showSystemMessage = true;
    int64_t guildId = 0;
};

struct Filing {
    // The tab the entry goes to; none when it is dropped or not filed.
    std::optional<Tab> tab;
    // The JSON text for the top bar's broadcast.
    std::optional<std::string> broadcast;
};

// Decides where an entry goes and fills its markup and plain text.
Filing fileEntry(ChatEntry& entry, const FilingContext& context);

// System content: a JSON list of [text, size, colour] segments; the first is
// left out and the others become black font elements with their text
// escaped. Nothing when the content is not such a list. Segment texts are
// cut to kLineLength characters together.
std::optional<std::string> systemMarkup(const std::string& content);
// The segments' texts after the first, joined: what a tap copies.
std::string systemPlain(const std::string& content);

// The tab lists hold at most this many entries.
inline constexpr size_t kTabCapacity = 50;
// What the server can make a line show: a sender's name and a line's text
// (a system line's segment texts together) are cut to these many
// characters, so one huge frame cannot freeze the panel.
inline constexpr size_t kNameLength = 32;
inline constexpr size_t kLineLength = 300;

} // namespace chat
