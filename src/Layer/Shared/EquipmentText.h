// The lines the equipment rows, lists and popups write for a piece: the
// main attribute line, the secondary attribute lines of pstr, the artifact
// level and property lines of advp, and the slot family's attribute names.
// Numbers are written in their shortest decimal form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace EquipmentText {

// The cfg_name name of an attribute id ("" for an id the table lacks).
std::string attributeName(int64_t id);
std::string number(double value);
// The attribute id p1 or p2 of the record, else of its design row.
int64_t attributeOf(const nlohmann::json& record, const char* field);

// A main weapon: "ID10033" first-second; any other slot: name of p1 " +" first.
std::string mainLine(const nlohmann::json& record);
// Name " +" value of every pstr entry whose id is above 0, in text order.
std::vector<std::string> secondaryLines(const nlohmann::json& record);
// advlv followed by "ID100204".
std::string artifactLevelLine(const nlohmann::json& record);
// Name "+" value at artifact level advlv: ntype 1 nvalue x advlv, ntype 2
// nvalue / 100 x advlv and "%", any other ntype the name alone.
std::string artifactPropertyLine(int64_t id, int64_t advlv);
// The value alone: nvalue x advlv, or nvalue / 100 x advlv and "%"; "" for
// any other ntype.
std::string artifactValue(int64_t id, int64_t advlv);
// For advp above 0: the level line, then the line of each property present.
std::vector<std::string> artifactLines(const nlohmann::json& record);

} // namespace EquipmentText
