/*
 * Turns a cfg_compose row into a recipe, with a default for each absent column, and tests n
 * composes of it against the player's coins and item counts.
 */
#include "Layer/BackpackLayer/ComposeRules.h"

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOItems.h"

std::optional<ComposeRecipe> ZUVOComposeRecipe(int64_t source)
{
    const auto* row = configures::designRow("cfg_compose", source);
    if (!row)
        return std::nullopt;
    ComposeRecipe r;
    r.source = source;
    // Without getitem the product is the next id: source 101 gives 102.
    r.product = row->number("getitem").value_or(static_cast<int32_t>(source + 1));
    r.neednum = row->number("neednum").value_or(0);
    r.fuid = row->number("fuid").value_or(606);
    r.needfu = row->number("needfu").value_or(0);
    r.needcoin = row->number("needcoin").value_or(0);
    return r;
}

std::optional<ComposeNeed> ZUVOComposeShortage(const ComposeRecipe& r, int64_t n, const std::vector<ComposeNeed>& order)
{
    auto held = [](int64_t id) { return wholeNumber(ZUVOItemCount(id), Whole::Floor); };
    for (ComposeNeed need : order) {
        // Holding exactly the demand is enough: neednum 3 with n 2 asks for 6, and 6 held is no
        // shortage.
        const bool lacks = need == ComposeNeed::Coins    ? r.needcoin * n > User::getInstance().ucoin
                           : need == ComposeNeed::Charms ? r.needfu * n > held(r.fuid)
                                                         : r.neednum * n > held(r.source);
        if (lacks)
            return need;
    }
    return std::nullopt;
}
