// The log-out reset and the shared purchase and advice prompts: the food
// price, the advice when coins run short, the quick-buy popup and the
// notice when diamonds run short.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

// Clears everything of the signed-in player: the shared lists and account
// globals, the role speech, User (and Role), the share figures and the red
// dots, so the next account starts from a fresh record.
void Logout();

// Diamonds for the next food purchase today: 50, 100, then 200.
int ZUVOGetFoodPirce();
// Robbery is open once a barrack of the camp record (the player's unless
// given) has been built.
bool ZUVOPlunderOpen();
bool ZUVOPlunderOpen(const nlohmann::json& camp);
// Points the player to a source of coins (robbery, the manor, buying);
// the popup given is closed when the player follows the advice.
void ZUVOcheck_TQ_LD_XDL(const engine::Ptr<engine::Node>& popup = nullptr);
// The common shop's quick-buy popup on the root layer (z-order 30).
void ZUVOBuyGoods(const nlohmann::json& itemId = nullptr, const nlohmann::json& extra = nullptr);
void ZUVOYuanbaoBuzu();
