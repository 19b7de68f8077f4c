/*
 * Decides from the definitions list and the server time which events get a tab, then gives each
 * tab its order value, picture and x. listedDefinitions filters the list and asks rankRaceOpen
 * about the rank race, which has a rule of its own. The other functions work on a single tab id or
 * position. No function changes shared state, so the results depend only on the arguments and, for
 * the order, on cfg_actorder.
 */
#include "Layer/ActivityLayer/ActivityRules.h"

#include <map>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"

using nlohmann::json;

namespace activity {

namespace {

// The 0 fallback means that a definition without startts has already started and one without endts
// has no end.
int64_t field(const json& d, const char* key) { return ZUVORecordWhole(d, key, Whole::Floor, 0); }

bool neverListed(int64_t said) { return said == 15 || said == 32 || said == 36 || said == 37; }

} // namespace

int giftTypeOfTab(int giftTab)
{
    switch (giftTab) {
    case 103: return 20;
    case 102: return 4;
    case 101: return 3;
    default: return 0;
    }
}

// With both times 0 the definition passes the time test in listedDefinitions: 0 <= ts holds and an
// end of 0 means no end.
json freeFoodDefinition() { return {{"said", "99"}, {"startts", "0"}, {"endts", "0"}}; }

bool rankRaceOpen(const json& definitions, int64_t ts)
{
    if (!definitions.is_array())
        return false;
    // The first definition with said 38 decides alone; later ones are not looked at. The fallback
    // -1 keeps a row without a said from matching.
    for (const json& d : definitions)
        if (ZUVORecordWhole(d, "said", Whole::Floor, -1) == 38) {
            const int64_t end = field(d, "endts");
            return end == 0 || ts < end;
        }
    return false;
}

// Returns positions rather than copies, so the caller's list must keep its order while they are in
// use.
std::vector<size_t> listedDefinitions(const json& definitions, int64_t ts)
{
    std::vector<size_t> listed;
    if (!definitions.is_array())
        return listed;
    const bool rankOpen = rankRaceOpen(definitions, ts);
    for (size_t i = 0; i < definitions.size(); ++i) {
        const json& d = definitions[i];
        const auto said = tryRecordWhole(d, "said", Whole::Floor);
        if (!said || neverListed(*said))
            continue;
        const int64_t end = field(d, "endts");
        // The start is included and the end is not: with startts 100 and endts 200 the event runs
        // at 100 and 199, but no longer at 200.
        const bool runs = field(d, "startts") <= ts && (end == 0 || ts < end);
        // rankRaceOpen ignores startts, so a rank race gets its tab even before it starts.
        if (runs || (*said == 38 && rankOpen))
            listed.push_back(i);
    }
    return listed;
}

int tabOrder(int tabId, int tabCount)
{
    static const std::map<int, int> builtIn = {{40, 14}, {30, 15}, {39, 8},  {29, 7},  {41, 13}, {42, 17},
                                               {102, 11}, {99, 9}, {33, 1},  {35, 5},  {16, 2},  {5, 4},
                                               {10, 3},  {34, 6},  {101, 12}, {38, 16}, {103, 10}, {43, 18}};
    const configures::DesignTable& table = configures::designTable("cfg_actorder");
    // A table row without an order does not end the search; a later row of the same actid may
    // still supply it.
    for (const configures::DesignRow& row : table.rows())
        if (row.number("actid") == tabId)
            if (auto order = row.number("order"))
                return *order;
    auto it = builtIn.find(tabId);
    // An id known to neither source gets the tab count: among six tabs, id 7 gets 6, which is less
    // than the 13 of tab 41.
    return it != builtIn.end() ? it->second : tabCount;
}

std::string tabPicture(int tabId)
{
    static const std::map<int, const char*> pictures = {
        {5, "icon_libao_xianshi.png"},          {10, "icon_libao_VIP.png"},
        {16, "icon_huodong_shuangbei.png"},     {29, "icon_libao_xingyunzhuanpan.png"},
        {30, "icon_cphuodong_meigui1.png"},     {33, "icon_libao_jijin.png"},
        {34, "icon_libao_zuiqiangjiban.png"},   {35, "icon_libao_jijin_1.png"},
        {38, "icon_libao_paihang.png"},         {39, "icon_cphuodong_chongzhi1.png"},
        {40, "icon_cphuodong_denglu.png"},      {41, "icon_fenxianghaoli.png"},
        {42, "icon_hesuibaozhen.png"},          {43, "icon_haoyouyaoqing.png"},
        {99, "icon_libao_zaixian.png"},         {101, "icon_libao_chengzhang.png"},
        {102, "icon_libao_kaifu.png"},          {103, "icon_libao_chongzhi.png"}};
    auto it = pictures.find(tabId);
    return it != pictures.end() ? it->second : "table_tu_5.png";
}

// Gives the middle of the tab, with a margin of 10 on the left and gaps of 15. For w = 100,
// position 1 lies at 60 and position 2 at 175.
float tabX(int position, float w) { return (w + 15) * static_cast<float>(position - 1) + w / 2 + 10; }

} // namespace activity
