// Reading the numbers of request params and records the way the game server
// does: numbers or decimal texts, fractions floored, anything else 0.
#pragma once

#include <cmath>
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

} // namespace localserver
