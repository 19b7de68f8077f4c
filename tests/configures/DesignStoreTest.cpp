// The design-table store on small fixture files: lazy loading, lookups by text
// and number, value conversions, walk order, list rows and the failure rules.
#include "Configures/DesignTables.h"

#include "engine/base/Guard.h"
#include "engine/resource/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using configures::DesignTable;
using configures::DesignValue;

// The fixture gives each test a folder of its own as the store's data root, so a test sees just
// the tables it writes. Several tests write the same table name with different rows, cfg_help and
// cfg_tips for instance, so no content may carry over from one test to the next.
class DesignStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so two tests of this fixture never share a folder.
        root_ = std::filesystem::temp_directory_path() /
                ("design_store_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_);
        configures::setDesignDataRoot(root_);
    }

    void TearDown() override
    {
        // The store is taken off the folder before the folder is deleted, so it is not left
        // pointing at a path that is gone.
        configures::setDesignDataRoot({});
        std::filesystem::remove_all(root_);
    }

    void write(const std::string& table, const std::string& json)
    {
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the store can read the complete file straight afterwards. Opening it truncates, so a
        // second write of the same table replaces the first.
        std::ofstream(root_ / (table + ".json")) << json;
    }

    std::filesystem::path root_;
};

TEST_F(DesignStoreTest, LoadsATableOnFirstUseAndKeepsIt)
{
    write("cfg_vip", R"({"0":{"vip":0,"pay":0},"1":{"vip":1,"pay":100}})");
    write("cfg_monster", R"({"1":{"mid":1}})");

    EXPECT_FALSE(configures::isDesignTableLoaded("cfg_vip"));
    const DesignTable& vip = configures::designTable("cfg_vip");
    EXPECT_TRUE(configures::isDesignTableLoaded("cfg_vip"));
    EXPECT_FALSE(configures::isDesignTableLoaded("cfg_monster"));
    // Comparing addresses rather than rows shows that both calls hand back one and the same
    // object, so callers may keep the reference.
    EXPECT_EQ(&vip, &configures::designTable("cfg_vip"));

    // Once loaded, a changed file is not read again.
    write("cfg_vip", R"({"0":{"vip":0,"pay":999}})");
    // Two rows mean the first content is still served, as the rewritten file holds just one.
    EXPECT_EQ(configures::designTable("cfg_vip").rowCount(), 2u);
}

TEST_F(DesignStoreTest, WithoutAFolderOfItsOwnFindsTablesThroughTheSearchPath)
{
    // FileUtils is shared by the whole process, so its root is remembered here and put back at the
    // end; otherwise later tests would look for resources in a folder that TearDown deletes.
    auto& files = engine::FileUtils::instance();
    const std::string previousRoot = files.defaultResourceRoot();
    std::filesystem::create_directories(root_ / "res" / "config");
    std::ofstream(root_ / "res" / "config" / "cfg_tips.json") << R"({"1":{"id":1,"content":"提示"}})";
    files.setDefaultResourceRoot(root_.string());
    files.purgeCachedEntries();
    // This undoes the folder chosen by SetUp. With an empty root the store has to find
    // res/config/cfg_tips.json below the default resource root.
    configures::setDesignDataRoot({});

    EXPECT_EQ(configures::designTable("cfg_tips").rowCount(), 1u);
    // Paths are compared element by element and a trailing slash counts as an empty last element,
    // so "res/config" without the slash would not be equal.
    EXPECT_EQ(configures::designDataRoot(), root_ / "res/config/");

    // The checks above are EXPECT and not ASSERT, so a wrong value there does not skip this
    // restoring.
    files.setDefaultResourceRoot(previousRoot);
    files.purgeCachedEntries();
    configures::setDesignDataRoot({});
}

TEST_F(DesignStoreTest, KeysAreTextsAndNumbersFindTheirDecimalDigits)
{
    write("cfg_equip", R"({"0":{"eid":0},"1101":{"eid":1101,"ename":"新兵之剑"},"90001":{"eid":90001}})");
    const DesignTable& equip = configures::designTable("cfg_equip");

    // ASSERT stops the test here if the row is absent, because the last check dereferences the
    // same lookup.
    ASSERT_NE(equip.row("1101"), nullptr);
    EXPECT_EQ(equip.row(1101), equip.row("1101"));
    EXPECT_EQ(equip.row(std::int64_t{90001}), equip.row("90001"));
    EXPECT_NE(equip.row("0"), nullptr) << "key 0 is an ordinary key";
    EXPECT_EQ(equip.row(0), equip.row("0"));
    // A text key has to match character for character: no trimming, no sign, no leading zero, no
    // prefix match. "01101" is the number 1101 to a parser but a different key here.
    for (const char* absent : {"01101", " 1101", "1101 ", "+1101", "1101.0", "", "11010"})
        EXPECT_EQ(equip.row(absent), nullptr) << absent;
    // A negative number keeps its sign in the lookup, so -1101 does not fall back to row "1101".
    EXPECT_EQ(equip.row(-1101), nullptr);
    EXPECT_EQ(equip.rowCount(), 3u);
    EXPECT_EQ(equip.row("1101")->key(), "1101");
}

TEST_F(DesignStoreTest, ValuesConvertBetweenNumbersAndDigitTexts)
{
    // An empty number means the value can't be read as a whole 32-bit number; its text must still
    // come back unchanged.
    struct Case {
        DesignValue value;
        std::optional<std::int32_t> number;
        std::string text;
    };
    // The smallest value is spelled -2147483647 - 1 because the literal 2147483648 does not fit an
    // int. One past the largest, "2147483648", must give no number instead of wrapping round to a
    // negative one, and "6,1109" must not be read as 6 by stopping at the comma.
    const std::vector<Case> cases = {
        {DesignValue(150), 150, "150"},
        {DesignValue(std::string("150")), 150, "150"},
        {DesignValue(std::string("-5")), -5, "-5"},
        {DesignValue(-2147483647 - 1), -2147483647 - 1, "-2147483648"},
        {DesignValue(std::string("2147483647")), 2147483647, "2147483647"},
        {DesignValue(std::string("2147483648")), std::nullopt, "2147483648"},
        {DesignValue(std::string("12a")), std::nullopt, "12a"},
        {DesignValue(std::string("")), std::nullopt, ""},
        {DesignValue(std::string("-")), std::nullopt, "-"},
        {DesignValue(std::string(" 7")), std::nullopt, " 7"},
        {DesignValue(std::string("6,1109")), std::nullopt, "6,1109"},
        {DesignValue(std::string("icon_item_3")), std::nullopt, "icon_item_3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.number(), c.number) << c.text;
        EXPECT_EQ(c.value.text(), c.text);
    }
    EXPECT_EQ(DesignValue(150).number(), DesignValue(std::string("150")).number());
    EXPECT_THROW(DesignValue(std::string("abc")).needNumber("x"), engine::GameError);

    // The number 0 in a text field means none; any text, "0" included, is a text.
    EXPECT_EQ(DesignValue(0).textOrNone(), std::nullopt);
    EXPECT_EQ(DesignValue(std::string("0")).textOrNone(), "0");
    EXPECT_EQ(DesignValue(std::string("icon_exp")).textOrNone(), "icon_exp");
}

TEST_F(DesignStoreTest, RowsReadFieldsAndReportWhatIsMissing)
{
    // The row mixes the forms a reader meets: a plain number, a text, a 0 in a text field and a
    // number written as the text "1".
    write("cfg_item", R"({"5":{"itemid":5,"name":"经验值","trace":0,"quality":"1"}})");
    const auto& row = configures::needDesignRow("cfg_item", 5);

    EXPECT_EQ(row.number("itemid"), 5);
    EXPECT_EQ(row.number("quality"), 1);
    EXPECT_EQ(row.text("itemid"), "5");
    // number() is empty both for a field that is absent and for one whose text is no number;
    // field() tells the two apart, since it is null only for the absent one.
    EXPECT_EQ(row.number("name"), std::nullopt);
    EXPECT_EQ(row.field("trace")->textOrNone(), std::nullopt);
    EXPECT_EQ(row.field("picindex"), nullptr);
    EXPECT_EQ(row.text("picindex"), std::nullopt);
    EXPECT_EQ(row.needText("name"), "经验值");

    struct Need {
        const char* what;
        std::function<void()> read;
    };
    const std::vector<Need> needs = {
        {"missing row", [] { configures::needDesignRow("cfg_item", 6); }},
        {"missing field", [&] { row.needNumber("picindex"); }},
        {"text that is no number", [&] { row.needNumber("name"); }},
        {"missing text field", [&] { row.needText("tips"); }},
    };
    for (const Need& need : needs)
        EXPECT_THROW(need.read(), engine::GameError) << need.what;

    // No failure is needed after the call, as the "missing row" case above already proves that it
    // throws. What counts here is that the message names the table and the quoted key, so that a
    // data fault can be located.
    try {
        configures::needDesignRow("cfg_item", 6);
    } catch (const engine::GameError& e) {
        EXPECT_NE(std::string(e.what()).find("cfg_item"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("\"6\""), std::string::npos);
    }
    EXPECT_EQ(configures::designRow("cfg_item", 6), nullptr);
}

TEST_F(DesignStoreTest, AReaderThatNeedsAMissingRowFailsIntoTheErrorHandler)
{
    write("cfg_boss", R"({"1":{"name":"宋宪"}})");
    std::string reported;
    // The handler writes to a local variable by reference, so it has to be unset before this test
    // returns.
    engine::setErrorHandler([&](const std::string& message, const std::string&) { reported = message; });

    bool finished = false;
    bool ok = engine::guardedCall([&] {
        // The exception leaves the lambda at this line, so finished stays false and guardedCall
        // turns the failure into a false result and a report.
        const auto& boss = configures::needDesignRow("cfg_boss", 2);
        (void)boss;
        finished = true;
    });
    engine::setErrorHandler(nullptr);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(finished);
    EXPECT_NE(reported.find("cfg_boss"), std::string::npos);
    EXPECT_NE(configures::designRow("cfg_boss", 1), nullptr) << "the table is unchanged and still usable";
}

TEST_F(DesignStoreTest, WalksVisitEveryRowInNaturalKeyOrder)
{
    // The rows are written out of order on purpose. Runs of digits compare by value, so 2 comes
    // before 10 and HID2 before HID10, where a plain text comparison would put "10" and "HID10"
    // first; the word "max" follows the numbers.
    write("cfg_map", R"({"max":{"mid":3},"10":{"mid":10},"2":{"mid":2},"1":{"mid":1}})");
    write("cfg_help", R"({"HID10":["a"],"HID2":["b"],"HID1":["c"]})");

    auto keys = [](const DesignTable& t) {
        std::vector<std::string> out;
        t.forEachRow([&](const std::string& key, const auto&) { out.push_back(key); });
        return out;
    };
    EXPECT_EQ(keys(configures::designTable("cfg_map")), (std::vector<std::string>{"1", "2", "10", "max"}));
    EXPECT_EQ(keys(configures::designTable("cfg_help")), (std::vector<std::string>{"HID1", "HID2", "HID10"}));
}

TEST_F(DesignStoreTest, ListRowsReadByPosition)
{
    write("cfg_help", R"({"HID13":["<font fontSize=30>宝石</font>","●第一行","●第二行"]})");
    const auto& help = configures::needDesignRow("cfg_help", "HID13");

    ASSERT_TRUE(help.isList());
    EXPECT_EQ(help.length(), 3u);
    EXPECT_EQ(*help.line(1), "<font fontSize=30>宝石</font>");
    EXPECT_EQ(*help.line(3), "●第二行");
    // Positions count from 1 to length(), so both 0 and 4 lie outside a list of three and give
    // null. A list row has no named fields either, not even "1".
    EXPECT_EQ(help.line(0), nullptr);
    EXPECT_EQ(help.line(4), nullptr);
    EXPECT_EQ(help.field("1"), nullptr);
}

TEST_F(DesignStoreTest, AKeyWrittenTwiceKeepsTheLastRow)
{
    // The last row replaces the earlier ones whole and is not merged with them: it has no dayug,
    // so neither 500 nor 300 may show through.
    write("cfg_pvpaward", R"({"0":{"aindex":1,"dayug":500},"0":{"aindex":2,"dayug":300},"0":{"aindex":3}})");
    const DesignTable& awards = configures::designTable("cfg_pvpaward");

    EXPECT_EQ(awards.rowCount(), 1u);
    EXPECT_EQ(awards.needRow("0").number("aindex"), 3);
    EXPECT_EQ(awards.needRow("0").field("dayug"), nullptr) << "nothing of the earlier rows survives";
}

TEST_F(DesignStoreTest, DamagedOrUnknownTablesAreFaultsOfTheDataSet)
{
    // A value may be a text or a whole number that fits 32 bits, a row an object or a list of
    // texts, and the top level an object. 4294967296 is 2 to the power of 32 and would become 0 if
    // it were cut to 32 bits.
    const std::vector<std::pair<const char*, const char*>> damaged = {
        {"fraction", R"({"1":{"rate":0.5}})"},
        {"truth value", R"({"1":{"open":true}})"},
        {"null", R"({"1":{"open":null}})"},
        {"nested object", R"({"1":{"p":{"x":1}}})"},
        {"list of numbers", R"({"HID1":[1,2]})"},
        {"row that is a number", R"({"1":5})"},
        {"top level list", R"([{"id":1}])"},
        {"out of 32-bit range", R"({"1":{"hp":4294967296}})"},
        {"broken syntax", R"({"1":{"id":1})"},
        {"empty file", ""},
    };
    for (const auto& [what, json] : damaged) {
        write("cfg_tips", json);
        // The root is set again in each round, so every damaged text is tried from a fresh start.
        configures::setDesignDataRoot(root_);
        EXPECT_THROW(configures::designTable("cfg_tips"), engine::GameError) << what;
        // A failed load must leave nothing behind that later passes for a loaded table.
        EXPECT_FALSE(configures::isDesignTableLoaded("cfg_tips")) << what;
    }
    EXPECT_THROW(configures::designTable("cfg_nonesuch"), engine::GameError);
    // cfg_music is a real table with rows in the shipped data, but this test's folder has no file
    // for it.
    EXPECT_THROW(configures::designTable("cfg_music"), engine::GameError) << "no file";
}

TEST(DesignTableNames, AreSortedUniqueAndOfTheDocumentedForm)
{
    auto names = configures::designTableNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Looking at neighbours is enough to find duplicates because the list is sorted.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (std::string_view name : names) {
        EXPECT_TRUE(name.starts_with("cfg_")) << name;
        EXPECT_TRUE(configures::isDesignTableName(name));
    }
    // The prefix alone is not a name, and neither is a table's name without it.
    EXPECT_FALSE(configures::isDesignTableName("cfg_"));
    EXPECT_FALSE(configures::isDesignTableName("item"));
}

} // namespace
