// The numbers of range cases and the long texts of the reply-damage tables.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// Numbers no count holds, as numbers and as decimal texts: the forms each
// table gives an element the handlers read as a number.
inline const nlohmann::json kBeyondRange =
    nlohmann::json::array({1e300, -1e300, "9223372036854775808", "-9223372036854775809", "1e300"});
// The ends of int64_t: read whole, and what is made of them must still hold.
// -2^63-1 written as a number reads as a double at the lower end.
inline const nlohmann::json kRangeEnds = nlohmann::json::array({INT64_MAX, INT64_MIN, nlohmann::json::parse("-9223372036854775809")});
// Both.
inline const nlohmann::json kRangeNumbers = [] {
    nlohmann::json all = kBeyondRange;
    for (const auto& end : kRangeEnds)
        all.push_back(end);
    return all;
}();

// A server's text far longer than any prompt or label shows.
inline const std::string kLongServerText(100000, 'x');
