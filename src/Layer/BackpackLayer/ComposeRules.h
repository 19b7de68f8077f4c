// The compose recipes of cfg_compose and the order in which a compose
// popup tests what the player lacks: each popup names its own order, and
// the first shortage found ends the touch without a request.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct ComposeRecipe {
    int64_t source = 0, product = 0, neednum = 0, fuid = 606, needfu = 0, needcoin = 0;
};

enum class ComposeNeed { Coins, Charms, Sources };

// The recipe keyed by the source item; none without a row.
std::optional<ComposeRecipe> ZUVOComposeRecipe(int64_t source);

// The first need of the order that n composes lack (held counts and coins
// read now), none when all are met.
std::optional<ComposeNeed> ZUVOComposeShortage(const ComposeRecipe& recipe, int64_t n,
                                               const std::vector<ComposeNeed>& order);
