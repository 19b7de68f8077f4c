// Reading the numbers of request params and records the way the game server
// does: numbers or decimal texts, fractions floored, anything else 0.
#pragma once

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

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

// A request's param text as a JSON array (empty when it is none).
inline nlohmann::json paramArray(const std::string& text)
{
    nlohmann::json p = nlohmann::json::parse(text, nullptr, false);
    return p.is_array() ? p : nlohmann::json::array();
}

// A design table file as an object of rows (empty when unreadable).
inline nlohmann::json readDesignTable(const std::string& path)
{
    std::ifstream in(path);
    nlohmann::json table = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
    return table.is_object() ? table : nlohmann::json::object();
}

} // namespace localserver
