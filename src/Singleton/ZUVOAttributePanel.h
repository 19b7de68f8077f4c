// The attribute detail panels of the role and of a general: every figure
// the server computed, laid out as markup lines (and one-line gaps) in the
// root layer's help dialog, ending with the bonuses of artifact pieces.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// One markup run: the text at that font size in that colour ("r,g,b").
std::string ZUVOAttributeRun(int size, const char* colour, const std::string& text);
// A cfg_name attribute at a level: its name, "+" and the value (a per cent
// for type 2); "" for an id without a row or of another type.
std::string ZUVOArtifactText(int64_t nameId, double level);
// The red artifact-bonus lines of the pieces, low id before high id.
void ZUVOAppendArtifactLines(nlohmann::json& lines, const nlohmann::json& pieces);

// The panel's entries: markup texts, and the number 1 for a gap. A and B
// are the attribute and breakdown records; pieces the wearer's equipment.
nlohmann::json ZUVOAttributeLines(int64_t level, const std::string& name, int job, const nlohmann::json& attributes,
                                  const nlohmann::json& breakdown, const nlohmann::json& pieces);
// The role's panel (nothing before a role refresh stored Role).
void ZUVOshowMore();
// A general's panel with the bonuses of the pieces given.
void ZUVOGeneralsMore(const nlohmann::json& general, const nlohmann::json& pieces);
