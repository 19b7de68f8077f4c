// The one way the campaign screens ask the game server: a function with
// its arguments written as a JSON array on the common channel, under the
// loading overlay. When the reply comes the overlay goes; a refused call
// (reply element 1 not 1) shows the reply's element 2, a refused payload
// (its element 1 not 1, or no payload list) the payload's element 2, each
// in a prompt for the given seconds. A granted payload goes to the
// handler, which reads all it needs before it changes anything: a reply it
// cannot read (a missing element or one of the wrong kind) is reported by
// the error trap, whose prompt also takes the overlay away, and changes
// nothing. `always` runs after any reply, granted or not.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Singleton/Reply.h"

void campaignRequest(const std::string& func, const nlohmann::json& param, float promptSeconds,
                     std::function<void(const Reply& payload)> granted, std::function<void()> always = nullptr);

// The text a prompt shows for a value of a reply: texts and numbers as
// they stand, anything else nothing.
std::string campaignMessage(const nlohmann::json& value);
