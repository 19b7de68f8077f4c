// What the invitation page and the inviter id popup share: the rewards of
// a cfg_giftinvite row on their pictures, and a paid reward list credited
// and flown.
#pragma once

#include <functional>

#include "engine/base/Types.h"

class Reply;
namespace engine {
class Node;
}

namespace invite {

// A reward list read whole: [item id, count] pairs, or {itemid, count}
// records, so a damaged entry credits nothing.
void creditAndFly(const Reply& rewards, bool records);

// Rewards 1 to 3 of a cfg_giftinvite row on their pictures; item 0 hides one.
void showRewards(int row, const std::function<engine::Ptr<engine::Node>(int k)>& place);

} // namespace invite
