// What the training popups of the earlier generals screen share, for one of
// the three legacy generals (entry k of ZUVO_Generals is the general of job
// k): the attribute sets, the event after a save and the information panel.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Node;
}
namespace ui {
class Widget;
}

// The values of an attribute set text ("id|value,..."), by position.
std::vector<double> ZUVOLegacyAttributeValues(const std::string& set);
// The set a legacy popup starts from: the first four entries of oldep when
// it has any, else entries 3 to 6 of partnerbase.
std::string ZUVOLegacyStartSet(const nlohmann::json& general);
// The payload of "refreshGeneralInfor" after a save: the general's roster
// entry as it is now (found by partnerid) and its position, 0 when the
// roster lacks him.
nlohmann::json ZUVOLegacySavedEvent(const nlohmann::json& general);
// The three lines of a legacy information panel: level and name, job,
// main attribute; and the panel filled with them.
std::vector<std::string> ZUVOLegacyInfoTexts(const nlohmann::json& general);
// Markup lines stacked from the top of a panel; runs without a colour of
// their own are dark, for the parchment.
void ZUVOLegacyStackLines(const engine::Ptr<ui::Widget>& panel, const std::vector<std::string>& lines, float gap = 34);
void ZUVOLegacyInfoLines(const engine::Ptr<engine::Node>& panel, const nlohmann::json& general);
