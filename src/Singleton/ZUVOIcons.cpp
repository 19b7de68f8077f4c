/*
 * Turns item ids, equipment records, generals and cup counts into resource file names, scales and
 * colours. Item lookups read the id as a whole number, answer a few fixed ids directly and
 * otherwise go to the cfg_item or cfg_equip row. A row without a picture falls through to
 * ZUVOGetItemPicture, which may in turn ask for a general's head. Frame names come from a quality,
 * a star or the digits of the id. Nothing is kept between calls, so they can be made in any order.
 */
#include "Singleton/ZUVOIcons.h"

#include <cstdio>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOEquipment.h"

namespace {

int64_t idNumber(const nlohmann::json& id)
{
    return serverWhole(id, Whole::Truncate, "item id");
}

// A picindex field as a file base name ("" when it is 0 or missing).
std::string pictureOf(const configures::DesignRow& row)
{
    // The field may be stored as text or as a number, so text is tried first. Both "0" and 0 mean
    // no picture and give an empty name, which callers test before adding ".png".
    if (auto text = row.text("picindex"))
        return *text == "0" ? "" : *text;
    if (auto n = row.number("picindex"))
        return *n == 0 ? "" : std::to_string(*n);
    return "";
}

std::string rowPicture(const char* table, int64_t id)
{
    const auto& row = configures::needDesignRow(table, id);
    return pictureOf(row) + ".png";
}

// An item row without a picture of its own (the general fragments, food)
// shows what the item picture rule gives, never the empty name ".png".
std::string itemRowPicture(int64_t id)
{
    const auto& row = configures::needDesignRow("cfg_item", id);
    if (pictureOf(row).empty())
        return ZUVOGetItemPicture(id);
    return pictureOf(row) + ".png";
}

// The digit is appended after a fixed 0, so the clamp also keeps the name to two digits: frame(4)
// gives table_equip_04.png, and frame(10) gives table_equip_06.png.
std::string frame(int n)
{
    // Frames run from 01 to 06; larger sums name no picture.
    if (n > 6)
        n = 6;
    if (n < 1)
        n = 1;
    return "table_equip_0" + std::to_string(n) + ".png";
}

// Pads to at least three digits: 7 becomes "007", while 1234 stays "1234". The buffer holds the
// longest 64-bit value with its sign and terminator.
std::string threeDigits(int64_t n)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%03lld", static_cast<long long>(n));
    return buf;
}

} // namespace

std::string ZUVOGetItemIconStr(const nlohmann::json& itemId, const nlohmann::json& equipId)
{
    int64_t id = idNumber(itemId);
    if (id == 1)
        return "icon_tongqian_BIG.png";
    if (id == 2)
        return "icon_yuanbao_BIG.png";
    // Id 6 stands for equipment in general, so the picture comes from the cfg_equip row named by
    // equipId; for other ids equipId is not read.
    if (id == 6)
        return rowPicture("cfg_equip", idNumber(equipId));
    return itemRowPicture(id);
}

// Differs from ZUVOGetItemIconStr in two ids: 100 has a fixed picture here, and 6 is treated as an
// ordinary cfg_item row because there is no equipment id to follow.
std::string ZUVOGetItemIconPngStr(const nlohmann::json& itemId)
{
    int64_t id = idNumber(itemId);
    if (id == 1)
        return "icon_tongqian_BIG.png";
    // Item 3 (the strengthening charm) shows its own picture, not diamonds.
    if (id == 2)
        return "icon_yuanbao_BIG.png";
    if (id == 100)
        return "icon_ronglianzhi.png";
    return itemRowPicture(id);
}

std::string ZUVOGetItemBgStr(const nlohmann::json& itemId)
{
    int64_t id = idNumber(itemId);
    // The row is looked up before the range test, so fragments take their quality from cfg_item
    // too. A missing quality counts as 0 and gives the lowest frame.
    int q = configures::needDesignRow("cfg_item", id).number("quality").value_or(0);
    if (id >= 90001 && id <= 99999) {
        switch (q) {
        case 3: return "table_wuhun_lan.png";
        case 4: return "table_wuhun_zi.png";
        case 5: return "table_wuhun_cheng.png";
        default: return "table_wuhun_lv.png";
        }
    }
    return frame(q + 1);
}

std::string ReturnQuility(const nlohmann::json& itemId)
{
    int64_t id = idNumber(itemId);
    // Last decimal digit, kept within 0 to 9 for negative ids as well: -3 gives -3, then 7.
    int d = static_cast<int>(((id % 10) + 10) % 10);
    // This range must be tested before the id <= 601 case below, which would otherwise swallow it.
    // Id 503 has digit 3 and gets frame 4.
    if (id >= 501 && id <= 599)
        return frame(d + 1);
    if (id <= 601)
        return "table_equip_06.png";
    if (id >= 18001 && id <= 18004)
        return frame(d + 2);
    if (id == 606)
        return "table_equip_06.png";
    // Both bounds are exclusive, so 20000 and 29999 use the last rule. Id 20003 gets frame 5, one
    // higher than the last rule would give.
    if (id > 20000 && id < 29999)
        return d == 5 ? "table_equip_06.png" : frame(d + 2);
    return frame(d + 1);
}

float ZUVOGetItemIconScale(const nlohmann::json& itemId)
{
    // The same two ids that get the _BIG pictures are drawn smaller; other items keep full size.
    int64_t id = idNumber(itemId);
    return id == 1 || id == 2 ? 0.7f : 1.f;
}

std::string ZUVOGetEquipmentBgStr(const nlohmann::json& equipment)
{
    // A missing or unreadable star counts as 0 and gives frame 02, so frame 01 is not used for
    // equipment. Stars outside 0 to 3 get frame 06.
    switch (tryRecordWhole<int>(equipment, "star", Whole::Truncate).value_or(0)) {
    case 0: return "table_equip_02.png";
    case 1: return "table_equip_03.png";
    case 2: return "table_equip_04.png";
    case 3: return "table_equip_05.png";
    default: return "table_equip_06.png";
    }
}

engine::Color3B ZUVOGetEquipmentNameColor(int quality)
{
    switch (quality) {
    case 0: return {255, 255, 255};
    case 1: return {0, 144, 54};
    case 2: return {3, 111, 187};
    case 3: return {166, 2, 191};
    default: return {255, 242, 0};
    }
}

namespace {

// Only the last three digits of the reference select the cfg_partner row, so 90012 and 12 name the
// same general. The picture number is picuse, again cut to three digits; a row without it gives 0.
std::optional<int64_t> generalPicture(int64_t ref)
{
    const auto* row = configures::designRow("cfg_partner", ref % 1000);
    if (!row)
        return std::nullopt;
    return static_cast<int64_t>(row->number("picuse").value_or(0)) % 1000;
}

} // namespace

std::optional<std::string> ZUVOGetPicStrByIndexOrId(int64_t generalRef)
{
    auto p = generalPicture(generalRef);
    if (!p)
        return std::nullopt;
    return "role_wujiang" + threeDigits(*p) + ".png";
}

std::optional<std::string> ZUVOGetHeadPicStrByIndexOrId(int64_t generalRef)
{
    auto p = generalPicture(generalRef);
    if (!p)
        return std::nullopt;
    return "role_head_" + threeDigits(*p) + ".png";
}

MilitaryRankIcon ZUVOGetRankIconAndNumByCupNum(double cupnums, std::optional<int> rankIndex)
{
    MilitaryRankIcon out;
    if (rankIndex) {
        out.index = *rankIndex;
    } else {
        const auto& table = configures::designTable("cfg_giftcup");
        out.index = 1;
        bool matched = false;
        int top = 0;
        double topEnd = -1;
        // Ranges include both ends and the first match wins, so a count on a shared border gets
        // the lower index. The loop goes on after a match because topEnd must be the highest end
        // over the rows present, whatever their order. A count below or between the ranges keeps
        // index 1.
        for (int i = 1; i <= 15; ++i) {
            const auto* row = table.row(static_cast<int64_t>(i));
            if (!row)
                continue;
            double begin = row->number("cupbegin").value_or(0), end = row->number("cupend").value_or(0);
            if (!matched && begin <= cupnums && cupnums <= end) {
                out.index = i;
                matched = true;
            }
            if (end > topEnd) {
                topEnd = end;
                top = i;
            }
        }
        // More cups than the top range holds is the top rank, not the lowest.
        if (!matched && top > 0 && cupnums > topEnd)
            out.index = top;
    }
    static const char* flags[] = {"icon_flag_lv_3.png", "icon_flag_lv_2.png", "icon_flag_lv_1.png"};
    int i = out.index;
    if (i == 1) {
        out.cup = "icon_cup_00.png";
    } else if (i >= 2 && i <= 13) {
        // Ranks 2 to 13 form four cups of three flags each. Rank 2 gives cup 01 with flag lv_3,
        // rank 4 gives cup 01 with lv_1, and rank 5 starts cup 02 with lv_3 again.
        out.cup = "icon_cup_0" + std::to_string((i - 2) / 3 + 1) + ".png";
        out.flag = flags[(i - 2) % 3];
    } else if (i == 14) {
        out.cup = "icon_cup_05.png";
    } else if (i == 15) {
        out.cup = "icon_cup_06.png";
    }
    return out;
}

std::string ZUVOGetItemPicture(const nlohmann::json& itemId)
{
    int64_t id = idNumber(itemId);
    if (const auto* item = configures::designRow("cfg_item", id)) {
        std::string pic = pictureOf(*item);
        if (!pic.empty())
            return pic + ".png";
        // A row without an itemid column is judged by the id it was looked up with.
        int64_t itemid = item->number("itemid").value_or(static_cast<int32_t>(id));
        // For the default case, 90012 gives 12 and the head picture of that general. If
        // cfg_partner has no row 12, the number itself forms the name, role_head_012.png.
        switch (itemid) {
        case 1: return "icon_1.png";
        case 2: return "icon_2.png";
        case 5: return "icon_exp.png";
        case 7: return "icon_rongyuzhi.png";
        case 80005: return "icon_liangcao.png";
        // A general's fragment (90000 + the general's design id) shows its general.
        default: return ZUVOGetHeadPicStrByIndexOrId(itemid % 1000).value_or("role_head_" + threeDigits(itemid % 1000) + ".png");
        }
    }
    return rowPicture("cfg_equip", id);
}
