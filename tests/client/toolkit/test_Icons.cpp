/*
 * Checks the rules that turn ids, stars, picture indexes and cup counts into picture names, scales
 * and colours. The functions are called without a fixture, each with a value and the exact file
 * name it must give. Many rows cover the fallbacks: sums past the last frame, rows without a
 * picture of their own, unknown generals and cup counts outside the ranges.
 */
#include "Singleton/ZUVOIcons.h"

#include <gtest/gtest.h>

#include "EquipmentFixtures.h"

namespace {

using nlohmann::json;

TEST(IconRuleTest, ItemFramesAndIcons)
{
    // Each id goes through two separate rules: one takes the frame from the item's quality, the
    // other from the digits of the id, so the same item can get two different frames. Ids may be
    // numbers or text.
    struct Case {
        json id;
        std::string bg, fromDigits;
    } cases[] = {
        {513, "table_equip_03.png", "table_equip_04.png"},   // quality 2; 501-599: d + 1
        {"14", "table_equip_04.png", "table_equip_06.png"},  // quality 3; ids up to 601: the top frame
        {90001, "table_wuhun_cheng.png", "table_equip_02.png"},
        {1, "table_equip_02.png", "table_equip_06.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZUVOGetItemBgStr(c.id), c.bg) << c.id;
        EXPECT_EQ(ReturnQuility(c.id), c.fromDigits) << c.id;
    }
    // The last digit picks the frame, with an offset that depends on the range: 512 gives 2 + 1 =
    // 3, 80002 also 2 + 1 = 3, but 18001 gives 1 + 2 = 3. The result stops at 6, so 21015 with 5 +
    // 2 = 7 still gets frame 06. Ids 101, 600, 601 and 606 get the top frame as well.
    struct Digits {
        int64_t id;
        std::string frame;
    } digits[] = {
        {505, "table_equip_06.png"},   {512, "table_equip_03.png"},   {101, "table_equip_06.png"},
        {600, "table_equip_06.png"},   {601, "table_equip_06.png"},   {606, "table_equip_06.png"},
        {18001, "table_equip_03.png"}, {18003, "table_equip_05.png"}, {21013, "table_equip_05.png"},
        {21015, "table_equip_06.png"}, {80005, "table_equip_06.png"}, {80002, "table_equip_03.png"},
        // Sums past 6 name no picture: the top frame stands in.
        {509, "table_equip_06.png"},   {21018, "table_equip_06.png"}, {80009, "table_equip_06.png"},
    };
    for (const auto& d : digits)
        EXPECT_EQ(ReturnQuility(d.id), d.frame) << d.id;

    EXPECT_EQ(ZUVOGetItemIconStr(1), "icon_tongqian_BIG.png");
    EXPECT_EQ(ZUVOGetItemIconStr(2), "icon_yuanbao_BIG.png");
    // With an equipment design as second argument, the picture is that of the design.
    EXPECT_EQ(ZUVOGetItemIconStr(6, 1101), "1101.png");
    EXPECT_EQ(ZUVOGetItemIconStr("513"), "icon_item_513.png");
    EXPECT_EQ(ZUVOGetItemIconPngStr(100), "icon_ronglianzhi.png");
    EXPECT_EQ(ZUVOGetItemIconPngStr(2), "icon_yuanbao_BIG.png");
    // The strengthening charm keeps its own picture in both variants.
    EXPECT_EQ(ZUVOGetItemIconPngStr(3), "icon_item_3.png");
    EXPECT_EQ(ZUVOGetItemIconStr(3), "icon_item_3.png");
    // The two currency pictures, ids 1 and 2, are shrunk to 0.7; item 3 keeps its full size.
    EXPECT_FLOAT_EQ(ZUVOGetItemIconScale("2"), 0.7f);
    EXPECT_FLOAT_EQ(ZUVOGetItemIconScale(1), 0.7f);
    EXPECT_FLOAT_EQ(ZUVOGetItemIconScale(3), 1.f);
}

TEST(IconRuleTest, ItemPictureRule)
{
    // An item with its own picture uses it, and an equipment design gives its own number. For a
    // fragment the part above 90000 names the general's head: 90105 gives 105.
    EXPECT_EQ(ZUVOGetItemPicture(513), "icon_item_513.png");
    EXPECT_EQ(ZUVOGetItemPicture(80005), "icon_liangcao.png"); // picindex 0
    EXPECT_EQ(ZUVOGetItemPicture(90001), "role_head_001.png");
    EXPECT_EQ(ZUVOGetItemPicture(1101), "1101.png");           // an equipment design
    // A fragment shows its general, also past design id 99.
    EXPECT_EQ(ZUVOGetItemPicture(90105), "role_head_105.png");
    EXPECT_EQ(ZUVOGetItemPicture(90167), "role_head_167.png");
    // Rows without a picture of their own never give the empty name ".png".
    for (int id : {90001, 90167, 80005}) {
        // Both icon variants must fall back to the same picture as the general rule for these ids.
        EXPECT_EQ(ZUVOGetItemIconStr(id), ZUVOGetItemPicture(id)) << id;
        EXPECT_EQ(ZUVOGetItemIconPngStr(id), ZUVOGetItemPicture(id)) << id;
    }
}

TEST(IconRuleTest, EquipmentFramesAndNameColours)
{
    const char* frames[] = {"table_equip_02.png", "table_equip_03.png", "table_equip_04.png", "table_equip_05.png",
                            "table_equip_06.png", "table_equip_06.png"};
    // Stars 0 to 4 map to frames 02 to 06. Star 5 has no frame of its own and shares 06 with star
    // 4.
    for (int star = 0; star <= 5; ++star)
        EXPECT_EQ(ZUVOGetEquipmentBgStr(Piece{1, 3001, 3, 0, star}.json()), frames[star]) << star;
    EXPECT_EQ(ZUVOGetEquipmentNameColor(0), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(ZUVOGetEquipmentNameColor(1), (engine::Color3B{0, 144, 54}));
    EXPECT_EQ(ZUVOGetEquipmentNameColor(2), (engine::Color3B{3, 111, 187}));
    EXPECT_EQ(ZUVOGetEquipmentNameColor(3), (engine::Color3B{166, 2, 191}));
    EXPECT_EQ(ZUVOGetEquipmentNameColor(4), (engine::Color3B{255, 242, 0}));
}

TEST(IconRuleTest, GeneralPictures)
{
    EXPECT_EQ(ZUVOGetHeadPicStrByIndexOrId(10023), std::optional<std::string>("role_head_023.png"));
    // A picture index is the id plus 10000, and both forms lead to the same head. The number in
    // the file name is padded to three digits. An unknown id gives no value, not a made-up name.
    EXPECT_EQ(ZUVOGetHeadPicStrByIndexOrId(23), ZUVOGetHeadPicStrByIndexOrId(10023));
    EXPECT_EQ(ZUVOGetPicStrByIndexOrId(23), std::optional<std::string>("role_wujiang023.png"));
    EXPECT_EQ(ZUVOGetHeadPicStrByIndexOrId(999), std::nullopt);
}

TEST(IconRuleTest, MilitaryRankFromCups)
{
    // Rank 1 ends at 199 cups and rank 2 starts at 200. Counts alone reach at most rank 13, and a
    // negative count gives rank 1. A given rank replaces the count, which is how 14 and 15 appear
    // here with 0 cups. Rank 16 is passed through but has no cup picture, so its name is empty.
    // Ranks 1, 14, 15 and 16 carry no flag.
    struct Case {
        double cups;
        std::optional<int> given;
        int index;
        std::string cup;
        std::optional<std::string> flag;
    } cases[] = {
        {0, {}, 1, "icon_cup_00.png", {}},
        {199, {}, 1, "icon_cup_00.png", {}},
        {200, {}, 2, "icon_cup_01.png", "icon_flag_lv_3.png"},
        {5600, {}, 13, "icon_cup_04.png", "icon_flag_lv_1.png"},
        {100000, {}, 13, "icon_cup_04.png", "icon_flag_lv_1.png"},
        // Above the top range is the top rank, not the lowest.
        {100001, {}, 13, "icon_cup_04.png", "icon_flag_lv_1.png"},
        {-5, {}, 1, "icon_cup_00.png", {}},
        {0, 15, 15, "icon_cup_06.png", {}},
        {0, 14, 14, "icon_cup_05.png", {}},
        {0, 7, 7, "icon_cup_02.png", "icon_flag_lv_1.png"},
        {0, 16, 16, "", {}},
    };
    for (const auto& c : cases) {
        auto r = ZUVOGetRankIconAndNumByCupNum(c.cups, c.given);
        EXPECT_EQ(r.index, c.index) << c.cups;
        EXPECT_EQ(r.cup, c.cup) << c.cups;
        EXPECT_EQ(r.flag, c.flag) << c.cups;
    }
}

} // namespace
