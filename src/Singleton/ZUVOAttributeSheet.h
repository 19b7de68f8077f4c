// The attribute sheet of the earlier generals and equipment screens (every
// figure of a general or of the role as the server sent it, with the role's
// level and the artifact bonuses of a list of pieces) and the stat
// difference toast between two attribute records. Both are plain functions
// of their inputs ending in one call of the main screen.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The sheet's entries: markup lines, and the number 1 for a gap.
nlohmann::json ZUVOAttributeSheetLines(const nlohmann::json& attributes, const nlohmann::json& breakdown,
                                       const std::string& name, int job, const nlohmann::json& pieces);
// Opens the sheet as a help page.
void ZUVOShowAttributeSheet(const nlohmann::json& attributes, const nlohmann::json& breakdown, const std::string& name,
                            int job, const nlohmann::json& pieces);
// The sheet of a general: its ppppp block, name and job.
void ZUVOShowGeneralAttributeSheet(const nlohmann::json& general, const nlohmann::json& pieces);

// One line per changed attribute, in the toast's order: green "+d" for a
// rise, red "-d" for a fall, d = floor(new - old).
std::vector<std::string> ZUVOStatDifferenceLines(const nlohmann::json& oldRecord, const nlohmann::json& newRecord);
// Shows the lines stacked; with no line, the "IDL7008" prompt when asked,
// else the empty toast.
void ZUVOShowStatDifference(const nlohmann::json& oldRecord, const nlohmann::json& newRecord, bool promptWhenNone);
void ZUVOShowStatLines(const std::vector<std::string>& lines);

// The attribute record of a role-attribute reply (element 1 of element 4
// of its payload), or null.
const nlohmann::json* ZUVORoleAttributeRecord(const nlohmann::json& reply);
