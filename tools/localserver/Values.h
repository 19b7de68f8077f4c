// Reading the numbers of request params and records the way the game server
// does: numbers or decimal texts, fractions floored, anything else 0.
#pragma once

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/localserver/GameServer.h"
#include "tools/localserver/HandlerBasics.h"

namespace localserver {

inline int64_t number(const nlohmann::json& v)
{
    if (v.is_number_integer())
        return v.get<int64_t>();
    if (v.is_number()) {
        const double d = std::floor(v.get<double>());
        return std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<int64_t>(d) : 0;
    }
    if (v.is_string()) {
        try {
            return std::stoll(v.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

// A value as text: a text as it stands, "" for null, any other value as JSON.
inline std::string textOf(const nlohmann::json& v)
{
    if (v.is_string())
        return v.get<std::string>();
    return v.is_null() ? std::string() : v.dump();
}

// A member of a record as a number, 0 when absent.
inline int64_t field(const nlohmann::json& record, const char* key)
{
    return record.is_object() && record.contains(key) ? number(record[key]) : 0;
}

// The count of an item in a list of item records.
inline int64_t itemCount(const nlohmann::json& items, int64_t item)
{
    for (const auto& i : items)
        if (field(i, "itemid") == item)
            return field(i, "count");
    return 0;
}

// Changes an item's count: a record that falls to 0 goes, a gain without a
// record adds one (the fields as decimal texts).
inline void addItem(nlohmann::json& items, int64_t item, int64_t change)
{
    for (auto it = items.begin(); it != items.end(); ++it)
        if (field(*it, "itemid") == item) {
            const int64_t left = field(*it, "count") + change;
            if (left <= 0)
                items.erase(it);
            else
                (*it)["count"] = std::to_string(left);
            return;
        }
    if (change > 0)
        items.push_back({{"uid", "0"}, {"itemid", std::to_string(item)}, {"count", std::to_string(change)}});
}

// A new piece of a cfg_equip design, unworn and unimproved; a design the
// table lacks gives a plain piece of that id.
inline nlohmann::json designPiece(int64_t eid, int64_t ceid, const nlohmann::json& table, int64_t advp = 0)
{
    const auto it = table.find(std::to_string(ceid));
    const nlohmann::json row = it == table.end() ? nlohmann::json::object() : *it;
    const int64_t picture = field(row, "picindex");
    return {{"eid", std::to_string(eid)}, {"uid", "0"}, {"ceid", ceid}, {"ename", row.value("ename", nlohmann::json("装备"))},
            {"etype", field(row, "etype")}, {"ejob", field(row, "ejob")}, {"euser", "0"}, {"star", field(row, "star")},
            {"lv", std::max<int64_t>(1, field(row, "lv"))}, {"uplv", "0"}, {"fumoid", 0}, {"p1", field(row, "p1")},
            {"p2", field(row, "p2")}, {"pstr", ""}, {"sock", 0}, {"gemstr", "0,0,0,0"}, {"advp", advp},
            {"advlv", advp > 0 ? 1 : 0}, {"advexp", 0}, {"picindex", picture > 0 ? picture : ceid}};
}

// The request's param as a list; a failure ("参数错误") when it is absent or
// no list.
inline nlohmann::json paramArray(const RecordedRequest& request)
{
    nlohmann::json p = nlohmann::json::parse(request.field("param"), nullptr, false);
    if (!p.is_array())
        throw std::runtime_error("参数错误");
    return p;
}

// The parts of a text between separators; none for "".
inline std::vector<std::string> pieces(const std::string& list, char separator)
{
    std::vector<std::string> out;
    for (size_t start = 0; start < list.size();) {
        const size_t end = std::min(list.find(separator, start), list.size());
        out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The request's param as a list; an empty one when it is absent or no list.
inline nlohmann::json paramList(const RecordedRequest& request)
{
    nlohmann::json p = nlohmann::json::parse(request.field("param"), nullptr, false);
    return p.is_array() ? p : nlohmann::json::array();
}

// A reward list ([id, count] pairs or {itemid, count} records) as the
// records World::grantAll books, the role's experience (id 5) added to
// experience apart; a piece (id 6) is booked only with its record.
inline nlohmann::json rewardRecords(const nlohmann::json& rewards, int64_t& experience)
{
    nlohmann::json records = nlohmann::json::array();
    if (!rewards.is_array())
        return records;
    for (const auto& r : rewards) {
        nlohmann::json id, count;
        if (r.is_array() && r.size() >= 2)
            id = r[0], count = r[1];
        else if (r.is_object())
            id = r.value("itemid", nlohmann::json()), count = r.value("count", nlohmann::json());
        if (number(id) == 5)
            experience += std::max<int64_t>(0, number(count));
        else if (number(id) != 6 || count.is_object())
            records.push_back({{"itemid", number(id)}, {"count", count}});
    }
    return records;
}

} // namespace localserver
