/*
 * Turns a server chat frame into a ChatEntry and decides where it goes. setInfo reads the frame,
 * leaving missing fields empty; fileEntry then picks the tab, fills markup and plain, and may hand
 * back a broadcast. System lines go through segments, the one parser behind systemMarkup and
 * systemPlain, so both see the same cut texts. Nothing is kept between calls, but setInfo has to
 * run before fileEntry, which reads the content and sender fields.
 */
#include "Layer/Chat/ChatEntry.h"

#include <algorithm>

#include "Layer/RichText/KQRichText.h"
#include "Singleton/Reply.h"
#include "engine/text/Utf8.h"

using nlohmann::json;

namespace chat {

namespace {

std::optional<int64_t> whole(const json& record, const char* key)
{
    if (!record.is_object())
        return std::nullopt;
    auto it = record.find(key);
    if (it == record.end())
        return std::nullopt;
    return tryServerWhole<int64_t>(*it, Whole::Truncate);
}

// Absent and null both give an empty string; any other non-string value gives its JSON text, so a
// numeric 5 comes back as "5".
std::string text(const json& record, const char* key)
{
    if (!record.is_object())
        return "";
    auto it = record.find(key);
    if (it == record.end() || it->is_null())
        return "";
    if (it->is_string())
        return it->get<std::string>();
    return it->dump();
}

// Each segment as [text, size, colour], or nothing when the content is not
// a list of them. The texts share kLineLength characters: a text is cut to
// what is left of them, and the segments after the one that used them up
// are left out; cut tells whether anything was.
std::optional<json> segments(const std::string& content, bool* cut = nullptr)
{
    // With exceptions turned off, malformed text parses to a discarded value, which is no array
    // and leaves by the same return.
    json list = json::parse(content, nullptr, false);
    if (!list.is_array())
        return std::nullopt;
    for (const auto& segment : list)
        if (!segment.is_array() || segment.empty() || !segment[0].is_string() ||
            (segment.size() > 1 && !tryServerNumber(segment[1])))
            return std::nullopt;
    // The first segment draws on the 300 characters too, although the callers skip it. With texts
    // of 200, 150 and 10 characters the first stays whole, the second is cut to 100 and the third
    // is dropped.
    size_t left = kLineLength;
    size_t kept = 0;
    for (; kept < list.size() && left > 0; ++kept) {
        auto& text = list[kept][0].get_ref<std::string&>();
        const size_t end = engine::utf8::byteOffset(text, left);
        // An empty text still costs one character, so a list of countless empty segments ends
        // after 300 of them.
        left -= std::min(left, std::max<size_t>(1, engine::utf8::count(std::string_view(text).substr(0, end))));
        if (cut && end < text.size())
            *cut = true;
        text.resize(end);
    }
    if (cut && kept < list.size())
        *cut = true;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    return list;
}

} // namespace

ChatEntry setInfo(const json& frame)
{
    ChatEntry e;
    e.from_uid = whole(frame, "from_uid");
    e.from_uname = engine::utf8::cut(text(frame, "from_uname"), kNameLength);
    e.type = text(frame, "to_channel");
    if (frame.is_object())
        if (auto it = frame.find("content"); it != frame.end() && !it->is_null())
            e.content = it->is_string() ? it->get<std::string>() : it->dump();
    // json::value throws on anything but an object, hence the check; a missing key leaves null.
    e.time = frame.is_object() ? frame.value("time", json()) : json();
    e.to_uid = frame.is_object() ? frame.value("to_uid", json()) : json();
    e.from_utype = text(frame, "from_utype");
    if (e.from_utype != "gm" && frame.is_object()) {
        if (auto info = frame.find("from_uinfo"); info != frame.end() && info->is_object()) {
            e.vip = whole(*info, "vip");
            e.title = whole(*info, "title");
            e.ucid = info->value("ucid", json());
            e.from_ujob = whole(*info, "ujob");
        }
    }
    return e;
}

std::optional<std::string> systemMarkup(const std::string& content)
{
    auto list = segments(content);
    if (!list)
        return std::nullopt;
    std::string out;
    for (size_t i = 1; i < list->size(); ++i) {
        const json& segment = (*list)[i];
        // A missing size, or one that yields no whole number, falls back to 22; the segment's own
        // colour is not read.
        const int64_t size = segment.size() > 1 ? tryServerWhole<int64_t>(segment[1], Whole::Truncate).value_or(22) : 22;
        out += "<font fontSize=" + std::to_string(size) + " color=0,0,0>" +
               KQRichText::escape(segment[0].get<std::string>()) + "</font>";
    }
    return out;
}

std::string systemPlain(const std::string& content)
{
    std::string out;
    if (auto list = segments(content))
        for (size_t i = 1; i < list->size(); ++i)
            out += (*list)[i][0].get<std::string>();
    return out;
}

Filing fileEntry(ChatEntry& e, const FilingContext& context)
{
    Filing out;
    if (!e.content)
        return out;
    const std::string& content = *e.content;
    if (content.rfind("@_", 0) == 0 || !context.showChat)
        return out;
    if (e.from_utype == "system") {
        // A system line that is no segment list can be neither shown nor
        // broadcast.
        bool cut = false;
        auto list = segments(content, &cut);
        if (!list)
            return out;
        // The broadcast shows the line as it came, as far as the tab shows it.
        const std::string shown = cut ? list->dump(-1, ' ', false, json::error_handler_t::replace) : content;
        // showSystemMessage governs the broadcast alone; the line is filed under System either
        // way.
        if (context.showSystemMessage)
            out.broadcast = shown;
        e.markup = *systemMarkup(shown);
        e.plain = systemPlain(shown);
        out.tab = System;
        return out;
    }
    e.plain = engine::utf8::cut(content, kLineLength);
    if (e.from_utype == "robot" && e.from_uname == "系统") {
        e.markup = e.plain;
        out.tab = System;
        return out;
    }
    // Escaping comes after the cut, so the limit counts characters as written and cannot split an
    // escape sequence.
    e.markup = KQRichText::escape(e.plain);
    if (e.from_utype == "gm" || e.from_utype == "player") {
        if (e.type == "w") {
            out.tab = World;
        } else if (e.type == "c") {
            // With guildId 7, to_uid 7 goes to Guild and to_uid 8 to no tab. Requiring an id above
            // 0 keeps a guildId of 0 from matching a to_uid of 0.
            const auto to = tryServerWhole<int64_t>(e.to_uid, Whole::Truncate);
            if (context.guildId > 0 && to && *to == context.guildId)
                out.tab = Guild;
        }
        return out;
    }
    out.tab = World;
    return out;
}

} // namespace chat
