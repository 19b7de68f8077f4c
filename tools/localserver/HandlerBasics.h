// What every handler file needs beside its own readers of values: the wall
// clock and the design tables read from their files.
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace localserver {

// The wall clock in whole seconds since the epoch.
inline int64_t now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A design table file as an object; an empty one when it is missing or damaged.
inline nlohmann::json readTableFile(const std::string& path)
{
    std::ifstream in(path);
    nlohmann::json table = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
    return table.is_object() ? table : nlohmann::json::object();
}

// A design table the handlers cannot do without: a missing or damaged file
// throws.
inline nlohmann::json requireTableFile(const std::string& path)
{
    std::ifstream in(path);
    nlohmann::json table = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!table.is_object())
        throw std::runtime_error("cannot read the design table " + path);
    return table;
}

} // namespace localserver
