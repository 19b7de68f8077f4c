// Rows of the shipped data set on which client behaviour rests, read the way
// the screens read them: by key, by number, by probing and by counting.
#include "Configures/DesignTables.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using configures::designRow;
using configures::designTable;
using configures::needDesignRow;

// Nothing in these tests sets a data root, so they read from whatever folder the store uses when
// they start. They pin values of the data itself: an edit of the tables can fail them with no
// change in code.
TEST(SampleData, KeyZeroIsAnOrdinaryKey)
{
    ASSERT_NE(designRow("cfg_vip", "0"), nullptr);
    EXPECT_EQ(needDesignRow("cfg_vip", 0).number("quickpve"), 2);
    EXPECT_EQ(needDesignRow("cfg_vip", 0).number("soulptyj"), 3);
    ASSERT_NE(designRow("cfg_uprate", 0), nullptr);
    EXPECT_EQ(needDesignRow("cfg_uprate", "0").number("newlv"), 1);
    EXPECT_EQ(designTable("cfg_vip").rowCount(), 16u);
    // With key 0 in use, sixteen rows end at key 15, so the row count is not itself a key. Code
    // that loops over this table must run from 0 to count - 1.
    EXPECT_EQ(designRow("cfg_vip", 16), nullptr);
}

TEST(SampleData, NumberAndTextKeysFindTheSameEquipmentRow)
{
    const auto& equip = designTable("cfg_equip");
    ASSERT_NE(equip.row(1101), nullptr);
    EXPECT_EQ(equip.row(1101), equip.row("1101"));
    // The exact match of text keys holds for the shipped table too: a padded number finds nothing.
    EXPECT_EQ(equip.row("01101"), nullptr);
    EXPECT_EQ(equip.row(1103)->needText("ename"), "黎明之剑");
    EXPECT_EQ(equip.row(1105)->needText("ename"), "信仰之剑");
    // A fresh 1103 at strengthening level 10: (7 + 10 x 3, 8 + 10 x 3).
    const auto& piece = equip.needRow(1103);
    // The sum is 7 + 10 x 3 = 37 for the first value and 8 + 10 x 3 = 38 for the second.
    // needNumber throws when a field is missing, so a lost column can't pass as 0.
    EXPECT_EQ(piece.needNumber("p1min") + 10 * piece.needNumber("enhance1"), 37);
    EXPECT_EQ(piece.needNumber("p2min") + 10 * piece.needNumber("enhance2"), 38);
    EXPECT_EQ(equip.needRow(13025).number("etype"), 14) << "line 130 is the ring";
}

TEST(SampleData, RowCountsAndProbes)
{
    EXPECT_EQ(designTable("cfg_giftcup").rowCount(), 15u);
    // Here the row count serves as the key of the last row, 15. That works because this table's
    // keys begin at 1 and have no gaps, unlike cfg_vip, which begins at 0.
    EXPECT_EQ(needDesignRow("cfg_giftcup", designTable("cfg_giftcup").rowCount()).needText("name"), "乱世帝王");

    // Probing goes past the end on purpose: keys 1 to 14 must all be there and 15 to 20 must not,
    // so a reader that probes until a miss sees the whole run.
    std::vector<int> found;
    for (int key = 1; key <= 20; ++key) {
        if (designRow("cfg_fumo", key))
            found.push_back(key);
    }
    std::vector<int> expected(14);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(found, expected);

    // The enchant line of attribute 7 is row "6", of attribute 6 row "10".
    auto lineOf = [](int attribute) {
        for (int key = 1; key <= 20; ++key) {
            if (auto row = designRow("cfg_fumo", key); row && row->number("type") == attribute)
                return key;
        }
        return 0;
    };
    // Key and attribute differ, so a reader has to search by type and must not use the attribute
    // as the key.
    EXPECT_EQ(lineOf(7), 6);
    EXPECT_EQ(lineOf(6), 10);

    // These counts are exact, so adding or removing a row in one of these tables means changing
    // its number here as well.
    const std::vector<std::pair<const char*, std::size_t>> counts = {
        {"cfg_name", 50}, {"cfg_proname", 50}, {"cfg_gem", 40}, {"cfg_soul", 80}, {"cfg_buff", 20},
        {"cfg_worldboss", 5}, {"cfg_worldbossgift", 15}, {"cfg_pvpreward", 8}, {"cfg_normalshop", 9},
        {"cfg_compose", 11}, {"cfg_task", 13}, {"cfg_taskreward", 4}, {"cfg_actorder", 18}, {"cfg_openserver", 29},
        {"cfg_new_year_change", 14}, {"cfg_wheel", 8}, {"cfg_like", 7}, {"cfg_clublv", 10}, {"cfg_guildbuff", 3},
        {"cfg_guildfood", 120}, {"cfg_guildwar", 4}, {"cfg_draw", 2}, {"cfg_chenghao", 11}, {"cfg_tips", 13},
        {"cfg_mail", 11}, {"cfg_music", 50}, {"cfg_autopre", 78}, {"cfg_userlv", 160}, {"cfg_allprize", 11},
        {"cfg_giftrankup", 16}, {"cfg_giftinvite", 7}, {"cfg_giftreturn", 2}, {"cfg_giftcharge", 6},
        {"cfg_uprate", 30}, {"cfg_upcost", 60}, {"cfg_pvpaward", 8}, {"cfg_chat_ban_ip", 17},
        {"cfg_chat_ban_uid", 7}, {"cfg_tutorial", 31}, {"cfg_qiandao", 31}, {"cfg_giftlogin", 35},
        {"cfg_chargegift", 8}, {"cfg_secretshop", 24}, {"cfg_timescost", 12}, {"cfg_danchou", 36},
        {"cfg_shilianchou", 12}, {"cfg_guanghuan", 9}, {"cfg_jjzs", 5}, {"cfg_foodshop", 3}, {"cfg_vipfuli", 15},
    };
    for (const auto& [table, count] : counts)
        EXPECT_EQ(designTable(table).rowCount(), count) << table;
    // These two tables are only held to a lower bound, so they may grow without touching the test.
    EXPECT_GE(designTable("cfg_autoname").rowCount(), 1000u);
    EXPECT_GT(designTable("cfg_function").rowCount(), 58u);
}

TEST(SampleData, TextFieldsThatHoldZeroMeanNone)
{
    const auto& exp = needDesignRow("cfg_item", 5);
    // Item 5 stores the number 0 in trace and so has no text, while item 3 stores a real one. A
    // reader that used text() would get "0" for item 5 and could show it.
    EXPECT_EQ(exp.field("trace")->textOrNone(), std::nullopt);
    EXPECT_NE(needDesignRow("cfg_item", 3).field("trace")->textOrNone(), std::nullopt);
    EXPECT_TRUE(needDesignRow("cfg_item", 3).needText("trace").starts_with("<font color=0,114,54>获取途径：</font>"));
    EXPECT_EQ(needDesignRow("cfg_item", 6).field("picindex")->textOrNone(), std::nullopt);
    // Zero means none only when read through textOrNone; in a number field such as type it is an
    // ordinary value.
    EXPECT_EQ(needDesignRow("cfg_item", 9).number("type"), 0);
    EXPECT_EQ(needDesignRow("cfg_vip", 7).field("vipdesc")->textOrNone(), std::nullopt);
    EXPECT_EQ(needDesignRow("cfg_vip", 1).needText("vipdesc"), "立即开启普通地图扫荡特权");
}

TEST(SampleData, EachBeastPieceItemNamesTheBeastItRaises)
{
    // Items 98, 99, 97, 96 count the pieces of beasts 1 to 4.
    const std::vector<std::pair<int, std::string>> pieces = {
        {98, "朱雀"}, {99, "玄武"}, {97, "白虎"}, {96, "青龙"}};
    for (const auto& [item, beast] : pieces) {
        const auto& row = needDesignRow("cfg_item", item);
        EXPECT_EQ(row.needText("name"), beast + "碎片") << item;
        EXPECT_EQ(row.needText("desc"), "用于升级神兽" + beast) << item;
        EXPECT_EQ(row.needText("tips"), "用于升级神兽" + beast) << item;
    }
}

TEST(SampleData, NumbersWrittenAsDigitTextsReadAsNumbers)
{
    // cfg_random writes some weights as texts; both forms read the same.
    const auto& box = needDesignRow("cfg_random", 40001);
    // The two checks on the stored form come first, because number() alone would not show that
    // rate1 is a number and rate2 a text.
    EXPECT_TRUE(box.field("rate1")->isNumber());
    EXPECT_TRUE(box.field("rate2")->isText());
    EXPECT_EQ(box.number("rate1"), 500);
    EXPECT_EQ(box.number("rate2"), 250);
    // The same column holds "3,4,5" in row 2, which gives no number at all. Readers that want both
    // forms should take it as text, where the number 14 becomes "14".
    EXPECT_EQ(needDesignRow("cfg_bianqiang1", 6).number("huafen"), 14) << "a single row written as a number";
    EXPECT_EQ(needDesignRow("cfg_bianqiang1", 2).needText("huafen"), "3,4,5");
}

TEST(SampleData, FixedValuesReadersRelyOn)
{
    // One expected field, addressed by table, text key and field name.
    struct Expect {
        const char* table;
        const char* key;
        const char* field;
        std::int32_t value;
    };
    // Some entries depend on each other: level 1 has maxexp 44 and level 2 has allexp 44, so
    // changing one without the other also breaks the band check further down.
    const std::vector<Expect> values = {
        {"cfg_gem", "401", "value", 1},          {"cfg_gem", "101", "value", 2},
        {"cfg_gem", "110", "needid", 0},         {"cfg_guildfood", "10", "food", 86},
        {"cfg_guildfood", "20", "food", 115},    {"cfg_guildfood", "50", "food", 201},
        {"cfg_guildfood", "100", "food", 345},   {"cfg_guildfood", "120", "food", 401},
        {"cfg_userlv", "1", "maxexp", 44},       {"cfg_userlv", "2", "allexp", 44},
        {"cfg_userlv", "2", "maxpexp", 700},     {"cfg_userlv", "10", "allexp", 524},
        {"cfg_userlv", "10", "maxexp", 605},     {"cfg_userlv", "10", "pexp", 7800},
        {"cfg_userlv", "10", "maxpexp", 9700},   {"cfg_userlv", "17", "allexp", 1222},
        {"cfg_userlv", "17", "maxexp", 1352},    {"cfg_userlv", "17", "pexp", 36400},
        {"cfg_userlv", "17", "maxpexp", 47100},  {"cfg_soul", "20", "coin", 1300000},
        {"cfg_soul", "20", "soulcnt", 13000},    {"cfg_lingdi", "106", "protect1", 3023},
        {"cfg_lingdi", "106", "protect3", 3024}, {"cfg_barracks", "1", "needzj", 16},
        {"cfg_barracks", "20", "partner", 21},   {"cfg_clublv", "10", "maxexp", 0},
        {"cfg_function", "11", "fid", 38},       {"cfg_function", "11", "active_count", 45},
        {"cfg_draw", "2", "cd", 172800},         {"cfg_partnerlv", "6", "zhiciZuidaJingyan", 0},
        {"cfg_equipexp", "43", "maxexp", 2096},  {"cfg_map", "1", "appear", 0},
        {"cfg_boss", "1", "needfood", 50},       {"cfg_boss", "5", "lvneed", 1},
        {"cfg_pvpaward", "8", "aindex", 8},
    };
    // A missing row throws and ends the test at once, whereas a missing field gives an empty
    // number that fails just this comparison, and the loop goes on.
    for (const Expect& e : values)
        EXPECT_EQ(needDesignRow(e.table, e.key).number(e.field), e.value) << e.table << "[" << e.key << "]." << e.field;

    // These fields pack several values into one text with separators of their own, so the store
    // hands them over unsplit and the exact punctuation matters to whoever splits them.
    EXPECT_EQ(needDesignRow("cfg_soul", 7).needText("ep"), "10|220,11|440,16|500");
    EXPECT_EQ(needDesignRow("cfg_music", 40).needText("music"), "uiopen.mp3");
    EXPECT_EQ(needDesignRow("cfg_music", 1).number("type"), 1);
    EXPECT_EQ(needDesignRow("cfg_mail", 10).needText("sender"), "蔡文姬");
    EXPECT_EQ(needDesignRow("cfg_partner", 1).needText("pSkil3"), "2016");
    EXPECT_EQ(needDesignRow("cfg_map", 9).needText("dequip"), "7009-514-0-0");
    EXPECT_EQ(needDesignRow("cfg_zhangjie", 1).needText("mapid"), "1-2-3-4-5-6-7-8");

    // Every level's experience band begins where the one before ends.
    const auto& levels = designTable("cfg_userlv");
    // The loop stops at 159 because each step also reads level lv + 1, and 160 is the last row.
    // For level 1 it compares its maxexp 44 with the allexp 44 of level 2.
    for (int lv = 1; lv < 160; ++lv) {
        EXPECT_EQ(levels.needRow(lv).number("maxexp"), levels.needRow(lv + 1).number("allexp")) << lv;
        EXPECT_EQ(levels.needRow(lv).number("maxpexp"), levels.needRow(lv + 1).number("pexp")) << lv;
    }
    // The compositions stop at the top grades; every other source makes key + 1.
    for (int top : {18004, 505, 510})
        EXPECT_EQ(designRow("cfg_compose", top), nullptr) << top;
    // The weights of box 1001 add up to 10000.
    int weights = 0;
    // The fields are rate1 to rate10. A missing one throws instead of counting as 0, so the sum
    // covers all ten.
    for (int i = 1; i <= 10; ++i)
        weights += needDesignRow("cfg_randombox", 1001).needNumber("rate" + std::to_string(i));
    EXPECT_EQ(weights, 10000);
}

TEST(SampleData, HelpPagesAreListsOfLines)
{
    const auto& help = needDesignRow("cfg_help", "HID13");
    // Everything below reads by position, which only list rows support, so the test stops here if
    // the row is of the other kind.
    ASSERT_TRUE(help.isList());
    EXPECT_GE(help.length(), 2u);
    EXPECT_NE(help.line(1)->find("fontSize=3"), std::string::npos) << "a heading line comes first";
    EXPECT_NE(help.line(2)->find("●"), std::string::npos);
    // The last line sits at length(), since positions begin at 1, and the next one is null. A
    // reader can therefore walk from 1 until it meets null.
    EXPECT_EQ(help.line(help.length() + 1), nullptr);
    // The page key is "HID" followed by 34 plus the building number, which gives HID37 for
    // building 3.
    EXPECT_NE(designRow("cfg_help", "HID" + std::to_string(34 + 3)), nullptr) << "manor building 3";
}

} // namespace
