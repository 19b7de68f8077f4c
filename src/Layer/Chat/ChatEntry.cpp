#include "Layer/Chat/ChatEntry.h"

#include "Layer/RichText/KQRichText.h"
#include "Singleton/Reply.h"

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
// a list of them.
std::optional<json> segments(const std::string& content)
{
    json list = json::parse(content, nullptr, false);
    if (!list.is_array())
        return std::nullopt;
    for (const auto& segment : list)
        if (!segment.is_array() || segment.empty() || !segment[0].is_string() ||
            (segment.size() > 1 && !tryServerNumber(segment[1])))
            return std::nullopt;
    return list;
}

} // namespace

ChatEntry setInfo(const json& frame)
{
    ChatEntry e;
    e.from_uid = whole(frame, "from_uid");
    e.from_uname = text(frame, "from_uname");
    e.type = text(frame, "to_channel");
    if (frame.is_object())
        if (auto it = frame.find("content"); it != frame.end() && !it->is_null())
            e.content = it->is_string() ? it->get<std::string>() : it->dump();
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
        auto markup = systemMarkup(content);
        if (!markup)
            return out;
        if (context.showSystemMessage)
            out.broadcast = content;
        e.markup = *markup;
        e.plain = systemPlain(content);
        out.tab = System;
        return out;
    }
    e.plain = content;
    if (e.from_utype == "robot" && e.from_uname == "系统") {
        e.markup = content;
        out.tab = System;
        return out;
    }
    e.markup = KQRichText::escape(content);
    if (e.from_utype == "gm" || e.from_utype == "player") {
        if (e.type == "w") {
            out.tab = World;
        } else if (e.type == "c") {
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
