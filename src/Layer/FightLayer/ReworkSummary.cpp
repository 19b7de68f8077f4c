/*
 * Walks one reply once, booking its gains into the shared player state and writing the markup
 * lines in the same pass. applyAndDescribe serves both summaries, with Kind choosing the heading,
 * the place of the unit and whether the food is taken off here; setReworkData adds the help page
 * for the offline one. Each call books again, so a reply must be passed in just once.
 */
#include "Layer/FightLayer/ReworkSummary.h"

#include <array>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightRewardLines.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

using nlohmann::json;
using namespace FightRewardLines;

namespace {

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

struct Quality {
    const char* nameId;
    const char* colour;
};
// By equipment star 0-4, or item quality 1-5.
constexpr std::array<Quality, 5> kQualities{{{"ID3038", "255,255,255"},
                                             {"ID3039", "11,214,21"},
                                             {"ID3040", "16,134,181"},
                                             {"ID3041", "147,92,222"},
                                             {"ID3042", "239,179,50"}}};

std::string countLine(const std::string& colour, const std::string& name, int64_t count)
{
    return ZUVOFormatText("%s：<font color=%s>%s*%d</font>", {lang("ID3052"), colour, name, static_cast<long long>(count)});
}

bool hasElements(const json& v) { return v.is_array() && !v.empty(); }

} // namespace

namespace ReworkSummary {

// Each unit is what the larger ones leave: 93784 s is 1 day, 2 hours, 3 minutes and 4 seconds.
// Units at 0 are left out, so 3600 s names the hour alone, and 0 or less leaves the green run
// empty.
std::string timeAwayLine(int64_t seconds)
{
    seconds = std::max<int64_t>(0, seconds);
    std::string parts;
    const std::pair<int64_t, const char*> units[] = {{seconds / 86400, "ID3117"},
                                                     {seconds % 86400 / 3600, "ID3108"},
                                                     {seconds % 3600 / 60, "ID3118"},
                                                     {seconds % 60, "ID3119"}};
    for (const auto& [amount, unit] : units)
        if (amount > 0)
            parts += std::to_string(amount) + lang(unit);
    return lang("ID3116") + greenRun(parts) + lang("ID3120");
}

std::vector<std::string> applyAndDescribe(const json& rework, Kind form)
{
    std::vector<std::string> lines;
    const json& log = ZUVORecordField(rework, "log");
    int64_t fights = tryRecordWhole(log, "battletime", Whole::Floor).value_or(0), won = tryRecordWhole(log, "win", Whole::Floor).value_or(0);
    lines.push_back(form == Kind::Quick ? lang("ID3077") : timeAwayLine(tryRecordWhole(log, "offlinetime", Whole::Floor).value_or(0)));
    std::string stage;
    // A stage not in cfg_map leaves the name empty; the line is still written.
    if (const auto* row = configures::designRow("cfg_map", ZUVORecordText(log, "mapid")))
        stage = row->text("mname").value_or("");
    lines.push_back(ZUVOFormatText(lang("ID3078"), {stage, static_cast<long long>(fights)}));
    auto fightsRun = [&](int64_t n) {
        return form == Kind::Quick ? greenRun(std::to_string(n) + lang("ID3081")) : greenRun(std::to_string(n)) + lang("ID3081");
    };
    lines.push_back(lang("ID3079") + "：" + fightsRun(won));
    // The lost fights are not read from the log but worked out from the fights and the won ones.
    lines.push_back(lang("ID3080") + "：" + fightsRun(ZUVOSubCounts(fights, won)));
    int64_t food = tryRecordWhole(rework, "costfood", Whole::Floor).value_or(0);
    // The fight loop takes the offline fights' food off when their reply comes.
    if (form == Kind::Quick && food > 0)
        engine::Director::instance().eventDispatcher().dispatchCustomEvent("subFood", json{{"_food", food}});
    lines.push_back(lang("ID8159") + "：" + greenRun(std::to_string(food)));

    int64_t exp = tryRecordWhole(log, "addexp", Whole::Floor).value_or(0), coins = tryRecordWhole(log, "addcoin", Whole::Floor).value_or(0);
    lines.push_back(lang("ID3046") + lang("ID100307") + "：" + greenRun(std::to_string(exp)));
    // A positive amount is a gain here, whatever the name suggests; the used chest keys further
    // down go in as -1.
    ZUVOItemDeduct(ZUVOItemId::Experience, exp);
    lines.push_back(lang("ID3046") + lang("ID3047") + "：" + greenRun(std::to_string(coins)));
    ZUVOItemDeduct(ZUVOItemId::Coin, coins);

    int64_t oldLv = tryRecordWhole(log, "oldlv", Whole::Floor).value_or(0), newLv = tryRecordWhole(log, "newlv", Whole::Floor).value_or(0);
    // Only reports the rise; the level itself is not set here.
    if (newLv > oldLv)
        lines.push_back(ZUVOFormatText(lang("ID3082"), {static_cast<long long>(oldLv), static_cast<long long>(newLv)}));
    if (hasElements(ZUVORecordField(log, "sellequip")))
        lines.push_back(whiteRun(lang("ID3376")));

    const json& dropped = ZUVORecordField(log, "dropequip");
    if (dropped.is_array()) {
        std::array<int64_t, 5> byStar{};
        // Element 0 is passed over, so an array of one element brings no equipment.
        for (size_t i = 1; i < dropped.size(); ++i) {
            ZUVO_Equipment.push_back(dropped[i]);
            // Stars outside 0 to 4 are counted at the nearer end, which keeps the index inside the
            // array.
            byStar[std::clamp<int64_t>(tryRecordWhole(dropped[i], "star", Whole::Floor).value_or(0), 0, 4)] += 1;
        }
        for (size_t star = 0; star < byStar.size(); ++star)
            if (byStar[star] > 0)
                lines.push_back(countLine(kQualities[star].colour, lang(kQualities[star].nameId), byStar[star]));
        // Classifying and refreshing run once, after the last piece is in the list.
        if (dropped.size() > 1) {
            ZUVOClassify(ZUVO_Equipment);
            ZUVORefreshEquipment();
        }
    }

    const json& items = ZUVORecordField(log, "additem");
    if (items.is_array()) {
        for (const auto& entry : items) {
            const auto* row = configures::designRow("cfg_item", ZUVORecordText(entry, "itemid"));
            // Quality counts from 1 and the table from 0: quality 3 takes entry 2, the colour
            // 16,134,181.
            int64_t quality = row ? row->number("quality").value_or(0) : 0;
            // An item of no known quality is written in white.
            const char* colour = quality >= 1 && quality <= 5 ? kQualities[quality - 1].colour : "255,255,255";
            lines.push_back(countLine(colour, itemName(tryRecordWhole(entry, "itemid", Whole::Floor).value_or(0)), tryRecordWhole(entry, "count", Whole::Floor).value_or(0)));
        }
        // Booked as a whole after the lines; the loop itself changes no counts.
        ZUVOItemDeductTable(items);
    }

    const json& chests = ZUVORecordField(rework, "boxs");
    if (hasElements(chests)) {
        json list = json::array();
        std::array<int64_t, 3> closed{};  // kinds 31, 32, 33
        // A chest with an item was opened: the find and the use of one key go towards the booking
        // list, and the chest gets a line of its own. Without an item it is only counted. For an
        // unknown kind, a find is still handled but brings neither line nor key.
        for (const auto& chest : chests) {
            const ChestKind* kind = chestKind(tryRecordWhole(chest, "box", Whole::Floor).value_or(0));
            int64_t item = tryRecordWhole(chest, "boxitem", Whole::Floor).value_or(0), count = tryRecordWhole(chest, "boxcount", Whole::Floor).value_or(0);
            if (item > 0) {
                if (json entry = bookChestFind(item, count); !entry.is_null())
                    list.push_back(entry);
                if (kind) {
                    lines.push_back(whiteRun(lang("ID3052") + "：") + yellowRun(lang(kind->nameId) + "1" + lang("ID2038") + " ") +
                                    whiteRun(lang("ID3056") + " ") + yellowRun(itemName(item) + "*" + std::to_string(count)));
                    list.push_back({{"itemid", kind->keyItem}, {"count", -1}});
                }
            } else if (kind) {
                // The offset fits kinds 31 to 33, so a further kind needs a larger array and an
                // entry in the loop below.
                closed[kind->kind - 31] += 1;
            }
        }
        ZUVOItemDeductTable(list);
        // Closed chests are summed up per kind, highest kind first: two of 31 and one of 33 give
        // {2, 0, 1}, and the line for 33 comes before that for 31.
        for (int k : {33, 32, 31}) {
            const ChestKind* kind = chestKind(k);
            if (int64_t n = closed[k - 31]; n > 0)
                lines.push_back(whiteRun(lang("ID3052") + "：") + redRun(lang(kind->nameId) + std::to_string(n) + lang("ID2038") + " ") +
                                whiteRun(lang("ID3057") + " ") + redRun(lang(kind->closedId) + " ") + whiteRun(lang("ID3061")));
        }
    }
    return lines;
}

// The gains are booked before the screen is looked up, so without a main screen only the page is
// lost.
void setReworkData(const json& rework)
{
    auto lines = applyAndDescribe(rework);
    if (auto main = ZUVOMainScreen())
        main->showHelpLayer(lang("ID8073"), json(lines));
}

} // namespace ReworkSummary
