// The tavern's rules of GeneralsRules.h: the roster's places and order,
// the fragments' order and names.
#include "Layer/Shared/GeneralsRules.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"

using nlohmann::json;

namespace {

int64_t power(const json& record) { return ZUVOGeneralAttribute(record, "zhanli"); }

// Drops the last n code points of a UTF-8 text.
std::string dropCodePoints(const std::string& text, int n)
{
    // Steps back over whole UTF-8 characters: bytes of the form 10xxxxxx are continuation bytes,
    // so the inner loop runs on to the lead byte. Cutting by bytes instead could leave half a
    // character at the end. A text with fewer than n characters becomes empty.
    size_t end = text.size();
    while (n-- > 0 && end > 0) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
    }
    return text.substr(0, end);
}

} // namespace

int64_t ZUVORosterPlacePrice(int64_t bagNum)
{
    // One entry per step of ten places, starting at 50. The division rounds down: 50 to 59 gives
    // index 0 (300), 70 gives index 2 (600), and from 190 on the index is held at 14 (4200), which
    // keeps it inside the table.
    static const int64_t prices[] = {300, 300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000, 3300, 3600, 3900, 4200};
    int64_t index = bagNum < 50 ? 0 : (bagNum - 50) / 10;
    index = std::min<int64_t>(index, 14);
    return prices[index];
}

json ZUVORosterRecords(int filter, bool dismissMode)
{
    // Both lists are fetched once before the loop and compared as text, so an id must be spelled
    // exactly as the lists hold it.
    auto stage = ZUVOStagePieces();
    auto camp = ZUVOGarrisonPieces();
    auto in = [](const std::vector<std::string>& list, const std::string& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    struct Row {
        json record;
        bool onStage, garrisoned;
        int64_t power, rare, locked;
    };
    std::vector<Row> rows;
    for (const auto& g : ZUVO_Generals) {
        const std::string id = ZUVOGeneralIdText(g);
        Row r{g, in(stage, id), in(camp, id), power(g), tryRecordWhole(g, "rare", Whole::Floor).value_or(0), tryRecordWhole(g, "islock", Whole::Floor).value_or(0)};
        // A general in both lists passes filter 1 as well as filter 2. A filter value outside 0 to
        // 3 keeps nobody, and the result is an empty array.
        const bool keep = filter == 0 || (filter == 1 && r.onStage) || (filter == 2 && r.garrisoned) ||
                          (filter == 3 && !r.onStage && !r.garrisoned);
        if (keep)
            rows.push_back(std::move(r));
    }
    // Stage generals come first, then garrisoned ones, both strongest first, then the rest. The
    // sort is stable, so full ties keep the order of ZUVO_Generals.
    std::stable_sort(rows.begin(), rows.end(), [dismissMode](const Row& a, const Row& b) {
        if (a.onStage != b.onStage)
            return a.onStage;
        if (a.onStage)
            return a.power > b.power;
        if (a.garrisoned != b.garrisoned)
            return a.garrisoned;
        if (a.garrisoned)
            return a.power > b.power;
        // For dismissing, the rest runs from the weakest up, with locked generals behind all
        // unlocked ones. Two locked generals compare as equal, so they stay in list order.
        if (dismissMode) {
            const bool ua = a.locked != 1, ub = b.locked != 1;
            if (ua != ub)
                return ua;
            return ua && a.power < b.power;
        }
        if (a.rare != b.rare)
            return a.rare > b.rare;
        return a.power > b.power;
    });
    json out = json::array();
    for (auto& r : rows)
        out.push_back(std::move(r.record));
    return out;
}

std::vector<FragmentEntry> ZUVOFragmentOrder(const std::string& pinnedName, bool guideUnfinished)
{
    struct Row {
        FragmentEntry entry;
        int64_t quality;
        bool pinned;
    };
    std::vector<Row> rows;
    for (const auto& item : ZUVO_Item) {
        if (!item.is_object() || !item.contains("itemid"))
            continue;
        // An unreadable itemid becomes 0 and drops out at the range check with everything else
        // that is no fragment.
        const int64_t id = tryServerWhole(item["itemid"], Whole::Truncate).value_or(0);
        if (id < 90001 || id > 99999)
            continue;
        const int64_t count = tryRecordWhole(item, "count", Whole::Floor).value_or(0);
        if (count <= 0)
            continue;
        const auto* fragment = configures::designRow("cfg_fragment", id);
        const auto* design = configures::designRow("cfg_item", id);
        const int64_t amount = fragment ? fragment->number("amount").value_or(0) : 0;
        // A fragment without a cfg_fragment row, or with an amount of 0, stays listed but never
        // counts as composable. With an amount of 30, a count of 29 is not composable and 30 is.
        Row r{{id, count, fragment && amount > 0 && count >= amount},
              design ? design->number("quality").value_or(0) : 0,
              guideUnfinished && design && design->text("name").value_or("") == pinnedName};
        rows.push_back(r);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.entry.composable != b.entry.composable)
            return a.entry.composable;
        // The pinned fragment leads only the group that cannot be composed yet; once composable it
        // is ordered by quality and count like the others.
        if (!a.entry.composable && a.pinned != b.pinned)
            return a.pinned;
        if (a.quality != b.quality)
            return a.quality > b.quality;
        return a.entry.count > b.entry.count;
    });
    std::vector<FragmentEntry> out;
    for (auto& r : rows)
        out.push_back(r.entry);
    return out;
}

std::string ZUVOFragmentShortName(const std::string& itemName) { return dropCodePoints(itemName, 2); }
