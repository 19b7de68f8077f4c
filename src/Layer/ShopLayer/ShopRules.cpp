/*
 * Holds the shops' tables and arithmetic: which tiles show, what goods and refreshes cost, and how
 * the server's packed codes and slot texts are taken apart. The functions share no state and work
 * from their arguments and the design tables. For the equipment shop a code is decoded first, and
 * the price functions then work on the decoded parts. Slot text with missing or unreadable fields
 * throws, while an item without a price rule gives an empty result that the caller has to check.
 */
#include "Layer/ShopLayer/ShopRules.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/ZUVOFormat.h"

namespace shop {

int64_t unitPrice(int64_t price, int64_t sale)
{
    // The sale is in ten-thousandths and the result is rounded down: 15 at 8500 gives 12. Plain
    // division would round a negative product towards 0, hence the second branch, where -15 gives
    // -13.
    const int64_t n = price * sale;
    return n >= 0 ? n / 10000 : -((-n + 9999) / 10000);
}

std::vector<NormalGood> normalGoods()
{
    std::vector<NormalGood> goods;
    // Rows are numbered from 1 without gaps; the first missing number ends the list and hides any
    // row after it. A row without a sale value keeps its full price.
    for (int64_t k = 1;; ++k) {
        const auto* row = configures::designRow("cfg_normalshop", k);
        if (!row)
            break;
        goods.push_back({row->number("itemid").value_or(0), row->number("itemnum").value_or(0),
                         unitPrice(row->number("price").value_or(0), row->number("sale").value_or(10000))});
    }
    return goods;
}

std::optional<NormalGood> normalGoodFor(int64_t itemid)
{
    // Reads the table anew on each call, and the first of several rows with the same item wins.
    for (const auto& good : normalGoods())
        if (good.itemid == itemid)
            return good;
    return std::nullopt;
}

std::vector<int> hubTiles(const std::function<bool(int)>& open, bool inGuild)
{
    std::vector<int> tiles;
    // This order is the order of the tiles in the hub. Shop 4 is never listed, though it has a
    // picture and a function id.
    for (int shopNumber : {7, 3, 2, 4, 5, 6}) {
        bool listed = false;
        switch (shopNumber) {
        case 7: listed = true; break;
        case 3: listed = open(41); break;
        case 2: listed = open(38); break;
        case 4: listed = false; break;
        case 5: listed = open(25); break;
        case 6: listed = open(30) && inGuild; break;
        }
        if (listed)
            tiles.push_back(shopNumber);
    }
    return tiles;
}

std::string tilePicture(int shopNumber)
{
    static const char* names[] = {"",
                                  "bg_zhuangbeishangdian",
                                  "bg_heishishangdian",
                                  "bg_wujiangshangdian",
                                  "bg_liangcaoshangdian",
                                  "bg_jingjishangdian",
                                  "bg_gonghuishangdian",
                                  "bg_putongshangdian"};
    return shopNumber >= 1 && shopNumber <= 7 ? std::string(names[shopNumber]) + ".jpg" : "";
}

int tileFunction(int shopNumber)
{
    // Indexed by shop number. The ids for shops 2, 3, 5 and 6 are the ones hubTiles asks about, so
    // a change has to be made in both places.
    static const int fids[] = {0, 4, 38, 41, 59, 25, 30, 64};
    return shopNumber >= 1 && shopNumber <= 7 ? fids[shopNumber] : 0;
}

int vipTier(int vip)
{
    if (vip >= 9)
        return 3;
    if (vip >= 6)
        return 2;
    if (vip >= 3)
        return 1;
    return 0;
}

CellLook cellLook(std::optional<int> kind, int index, int vip)
{
    // Tested first, so food keeps its look at any VIP level. The VIP look is left for a row
    // without a kind, at index 1 or below, for a player under VIP 9.
    if (kind == 4)
        return CellLook::Food;
    if (vip >= 9 || index > 1 || kind == 3 || kind == 5)
        return CellLook::Goods;
    return kind ? CellLook::Goods : CellLook::Vip;
}

std::string rateFlag(double rate)
{
    // Written as a negation so that NaN gets no flag either. The bounds belong to the upper step:
    // 8 gives 05, 5 gives 06 and 4.9 gives 04.
    if (!(rate > 0 && rate < 10))
        return "";
    if (rate >= 8)
        return "icon_flag_05.png";
    if (rate >= 5)
        return "icon_flag_06.png";
    return "icon_flag_04.png";
}

std::string starFrame(int star)
{
    switch (star) {
    case 1: return "table_equip_03.png";
    case 2: return "table_equip_04.png";
    case 3: return "table_equip_05.png";
    case 4: return "table_equip_06.png";
    default: return "table_equip_02.png";
    }
}

// Uses the bounds 3 and 6 of vipTier, so the two have to change together.
std::pair<std::string, std::string> vipRowTexts(int vip)
{
    if (vip < 3)
        return {"2", "VIP3"};
    if (vip < 6)
        return {"1", "VIP6"};
    return {"0", "VIP9"};
}

int64_t honourBasePrice(int64_t item)
{
    switch (item) {
    case 4: return 200;
    case 11: return 300;
    case 12: return 30;
    case 13: return 300;
    case 41: return 50;
    case 42: return 150;
    default: return 400;
    }
}

HonourCode decodeHonourCode(int64_t code)
{
    HonourCode c;
    c.code = code;
    // 1120300 splits into item 11, count 2 and rate 3, which costs 300 * 2 * 7 / 10 = 420. The
    // thousands digit and the last two are not read, and a count digit of 0 means 10.
    c.rate = static_cast<int>(code / 100 % 10);
    const int64_t count = code / 10000 % 10;
    c.count = count == 0 ? 10 : count;
    c.item = code / 100000;
    c.price = honourBasePrice(c.item) * c.count * (10 - c.rate) / 10;
    return c;
}

int64_t honourRefreshCost(int64_t reset)
{
    if (reset <= 0)
        return 10;
    if (reset <= 2)
        return 30;
    return reset <= 5 ? 80 : 150;
}

EquipCode decodeEquipCode(int64_t code)
{
    EquipCode c;
    // 11010213 gives star 3, pay 1, discount 2 and rest 1101; the thousands digit is not read
    // here.
    c.star = static_cast<int>(code % 10);
    c.pay = static_cast<int>(code / 10 % 10);
    c.discount = static_cast<int>(code / 100 % 10);
    c.rest = code / 10000;
    return c;
}

int64_t equipPiecePrice(const EquipCode& c, int64_t lv)
{
    const int64_t f = 10 - c.discount;
    // With pay 1 the level sets the price: level 10 at discount 2 costs 10 * 4000 * 8 / 10 =
    // 32000. Otherwise the star alone does, so star 3 at the same discount costs 320.
    if (c.pay == 1)
        return lv * 4000 * f / 10;
    int64_t base = 240;
    switch (c.star) {
    case 0: base = 40; break;
    case 1: base = 60; break;
    case 2: base = 200; break;
    case 3: base = 400; break;
    case 4: base = 1200; break;
    }
    return base * f / 10;
}

std::optional<int64_t> equipPackPrice(const EquipCode& c)
{
    const int64_t f = 10 - c.discount;
    struct Row {
        int64_t item, one, three, ten, other;
        bool otherDiscounted;
    };
    static const Row rows[] = {
        {23, 110, 330, 1100, 1100, true}, {22, 60, 180, 600, 600, false},
        {21, 30, 90, 300, 300, false},    {4, 240, 700, 2200, 2200, false}};
    // Three of item 4 at discount 1 cost 700 * 9 / 10 = 630. Counts other than 1, 3 and 10 take
    // the last price, which is discounted for item 23 only: at discount 2 five of it cost 880,
    // five of item 22 the full 600.
    for (const auto& row : rows) {
        if (row.item != c.item())
            continue;
        switch (c.count()) {
        case 1: return row.one * f / 10;
        case 3: return row.three * f / 10;
        case 10: return row.ten * f / 10;
        default: return row.otherDiscounted ? row.other * f / 10 : row.other;
        }
    }
    return std::nullopt;
}

int64_t equipRefreshCost(int64_t reset)
{
    static const int64_t costs[] = {0, 20, 50, 100, 200, 300};
    // The range is checked before the table is read; a negative count costs 500, like one of 6 or
    // more.
    return reset >= 0 && reset < 6 ? costs[reset] : 500;
}

int64_t equipLuck(int64_t n)
{
    // A count below 0 is none; the luck rises from 100 towards 500.
    const double buys = static_cast<double>(std::max<int64_t>(n, 0));
    // 5 gives 180 and 20 gives 300. With the count held at 0 or above, the divisor is at least 20.
    return static_cast<int64_t>(std::floor(100.0 + 400.0 * buys / (buys + 20.0)));
}

bool equipCodeSold(int64_t code, const std::vector<int64_t>& buys)
{
    if (code <= 10)
        return true;
    // Goods are matched by their code alone, so two equal codes in one list both turn sold once
    // one is bought.
    for (int64_t b : buys)
        if (b == code)
            return true;
    return false;
}

GoodsCodes readGoodsCodes(const Reply& record)
{
    GoodsCodes codes;
    const auto goods = ZUVOSplit(record["goods"].asText(), ',');
    const auto buys = ZUVOSplit(ZUVORecordText(record.json(), "buys"), ',');
    // A missing list counts as empty. Goods go through the strict reader, while a buy that cannot
    // be read is dropped and marks nothing as sold.
    for (const auto& code : goods.value_or(std::vector<std::string>{}))
        codes.goods.push_back(serverWhole(nlohmann::json(code), Whole::Floor, "goods code"));
    for (const auto& code : buys.value_or(std::vector<std::string>{}))
        if (auto n = tryServerWhole(nlohmann::json(code), Whole::Floor))
            codes.buys.push_back(*n);
    return codes;
}

int64_t secretRollCost(int64_t n)
{
    // The upper bounds are inclusive: 3 costs 30 and 4 costs 40. A negative count costs the same
    // as 0.
    if (n <= 0)
        return 20;
    if (n <= 3)
        return 30;
    if (n <= 5)
        return 40;
    if (n <= 7)
        return 50;
    if (n <= 9)
        return 60;
    if (n <= 11)
        return 80;
    return 120;
}

int64_t generalsRenewCost(int64_t n)
{
    if (n <= 0)
        return 0;
    if (n == 1)
        return 20;
    if (n == 2)
        return 25;
    return 30;
}

int64_t generalsPrice(int64_t base, double rate)
{
    // The rate is in tenths, rounded down: 300 at 8.5 gives 255. A rate of 0 or less, or of 10 and
    // more, leaves the base price.
    if (rate > 0 && rate < 10)
        return static_cast<int64_t>(std::floor(static_cast<double>(base) * rate / 10.0));
    return base;
}

int generalsStar(int64_t id) { return id >= 501 && id <= 505 ? static_cast<int>(id - 500) : 4; }

// Hour 9 gives 12 and hour 13 gives 18. From 18 on the hour is 12 again, already past that day, so
// the other text id goes with it.
Notice secretNotice(int h) { return {h >= 18 ? "ID8014" : "IDL5006", h >= 12 && h < 18 ? 18 : 12}; }

Notice generalsNotice(int h)
{
    // Stays 9 before nine and again from 21 on, where the text id tells the two apart.
    int shown = 9;
    if (h >= 9 && h <= 11)
        shown = 12;
    else if (h >= 12 && h <= 17)
        shown = 18;
    else if (h >= 18 && h <= 20)
        shown = 21;
    return {h >= 21 ? "ID8014" : "IDL5006", shown};
}

int localHour(int64_t t) { return ZUVOLocalTime(t).tm_hour; }

std::vector<std::string> collectSlots(const nlohmann::json& record)
{
    std::vector<std::string> slots;
    for (int i = 0; i <= 9; ++i) {
        const auto& value = ZUVORecordField(record, ("item" + std::to_string(i)).c_str());
        std::string text;
        if (value.is_string())
            text = value.get<std::string>();
        else if (value.is_number_integer())
            text = std::to_string(value.get<int64_t>());
        else
            continue;
        if (text.empty() || text == "0")
            continue;
        // The field's number is appended because skipped fields would otherwise lose the position.
        // "5|0|20|3000|0" in item2 becomes "5|0|20|3000|0|2".
        slots.push_back(text + "|" + std::to_string(i));
    }
    return slots;
}

CoinTier coinTier(int64_t n)
{
    static const int64_t prices[15] = {20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 50};
    for (int tier = 1; tier <= 15; ++tier) {
        // Each tier covers five values of n, counted from 0: 0 to 4 cost 20, 5 to 9 cost 22. A
        // negative n or one above 74 fits no tier and gets a default CoinTier.
        const int64_t min = 5 * (tier - 1) + 1, max = 5 * tier;
        if (min - 1 <= n && n <= max - 1)
            return {prices[tier - 1], 20000};
    }
    return {};
}

int checkCritical(const nlohmann::json& list)
{
    if (!list.is_array() || list.empty())
        return 1;
    auto text = [](const nlohmann::json& v) {
        if (v.is_string())
            return v.get<std::string>();
        if (v.is_number_integer())
            return std::to_string(v.get<int64_t>());
        return std::string();
    };
    // Several entries give one joint answer, 4 if a 2 or 3 is among them, while a single entry
    // gives its own value: ["1","3"] gives 4 and ["3"] gives 3. Numbers and text count alike.
    if (list.size() > 1) {
        for (const auto& v : list)
            if (text(v) == "2" || text(v) == "3")
                return 4;
        return 1;
    }
    const auto one = text(list[0]);
    return one == "2" ? 2 : one == "3" ? 3 : 1;
}

} // namespace shop

#include "Singleton/ZUVOFormat.h"
#include "engine/base/Guard.h"
#include "engine/text/Utf8.h"

namespace shop {

std::vector<double> slotNumbers(const std::string& slot, size_t fields)
{
    const auto parts = ZUVOSplit(slot, '|');
    // The size is checked before the loop indexes the parts. Parts beyond the asked number are
    // allowed and ignored.
    if (!parts || parts->size() < fields)
        throw engine::GameError("shop slot \"" + engine::utf8::excerpt(slot) + "\" has too few fields");
    std::vector<double> numbers;
    for (size_t i = 0; i < fields; ++i) {
        const auto n = tryServerNumber(nlohmann::json((*parts)[i]));
        if (!n)
            throw engine::GameError("shop slot \"" + slot + "\" field " + std::to_string(i + 1) + " is no number");
        numbers.push_back(*n);
    }
    return numbers;
}

} // namespace shop
