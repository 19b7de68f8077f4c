// Booking a main-task reward from a claim reply, the one accounting of the
// home page's banner and the task screen: the payload's reward lists (its
// elements after the first and before the last), each a list of [item id,
// count] entries ending at the first entry whose id is not a number; the
// payload's element 3 lists the new equipment pieces, each entry's element
// 2 the record, in the order of the equipment entries. Then every reward
// is presented at once.
#pragma once

#include <nlohmann/json.hpp>

// Applies the rewards and shows them (ZUVOFlyProp, list mode). A payload
// without the records its entries need throws engine::GameError after the
// entries before it were booked.
void ZUVOGetRewardMainData(const nlohmann::json& payload);
// The same for one reward list without equipment records (a growth task's
// claim): an entry with id 6 is booked as an item.
void ZUVOGetRewardData(const nlohmann::json& rewards);
