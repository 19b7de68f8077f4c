// The attribute detail panels of the role and of a general: every figure
// the server computed, laid out as markup lines (and one-line gaps) in the
// root layer's help dialog, ending with the bonuses of artifact pieces.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The panel's entries: markup texts, and the number 1 for a gap. A and B
// are the attribute and breakdown records; pieces the wearer's equipment.
nlohmann::json ZUVOAttributeLines(int64_t level, const std::string& name, int job, const nlohmann::json& attributes,
                                  const nlohmann::json& breakdown, const nlohmann::json& pieces);
// The role's panel (nothing before a role refresh stored Role).
void ZUVOshowMore();
// A general's panel with the bonuses of the pieces given.
void ZUVOGeneralsMore(const nlohmann::json& general, const nlohmann::json& pieces);
