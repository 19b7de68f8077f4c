// The hub's rules of which events get a tab, in which order, with which
// picture: plain functions of the definitions list and the server time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace activity {

// The gift tabs, in the order they are made, with the gift type whose first
// record lights their mark.
inline constexpr int kGiftTabs[3] = {103, 102, 101};
int giftTypeOfTab(int giftTab);

// The free-food definition the hub appends to the list.
nlohmann::json freeFoodDefinition();

// The rank race counts as open while the first type-38 definition has no
// end or ends after ts.
bool rankRaceOpen(const nlohmann::json& definitions, int64_t ts);

// The positions (from 0) of the definitions that get a tab, in list order.
std::vector<size_t> listedDefinitions(const nlohmann::json& definitions, int64_t ts);

// A tab's order value: its cfg_actorder row, else the built-in order, else
// the number of tabs on the strip.
int tabOrder(int tabId, int tabCount);

// The tab picture of an event type or a gift tab.
std::string tabPicture(int tabId);

// The x of the tab at strip position (from 1) for a tab of width w.
float tabX(int position, float w);

} // namespace activity
