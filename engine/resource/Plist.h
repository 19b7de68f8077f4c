// Reads an XML property list into JSON: dict -> object, array -> array,
// string/date/data -> string, integer and real -> number, true/false -> bool.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// Throws std::runtime_error on text that is not a well-formed property list.
nlohmann::json parsePlist(const std::string& xml);

} // namespace engine
