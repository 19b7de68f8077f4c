/*
 * Checks the lookup of texts by id and the filling of %s and %d templates, all through the one
 * shared language object. The fixture resets that object around each test, because the chosen
 * table and the record of ids already logged live in it and would otherwise carry over.
 */
#include "Singleton/ZUVOLanguage.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { ZUVOLanguage::resetInstance(); }
    void TearDown() override { ZUVOLanguage::resetInstance(); }
};

TEST_F(LanguageTest, LooksUpByIdInTheChosenTable)
{
    EXPECT_EQ(ZUVOLanguage::getInstance().languageType, 1);
    EXPECT_EQ(ZUVOGetLanguage("ID1001"), "确定");
    EXPECT_EQ(ZUVOGetLanguage("ID100102"), "弓手");
    // The type is read at each lookup, so a switch needs no reset: ID100102 gives 弓手 under type 1
    // and 獵人 under type 2.
    ZUVOLanguage::getInstance().languageType = 2;
    EXPECT_EQ(ZUVOGetLanguage("ID100102"), "獵人");
    EXPECT_EQ(ZUVOGetLanguage("ID100103"), "法師");
}

TEST_F(LanguageTest, MissingIdShowsAndIsLoggedOnce)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(ZUVOGetLanguage("ID99999"), "[ID99999]");
    EXPECT_EQ(ZUVOGetLanguage("ID99999"), "[ID99999]");
    // Type 7 has no table, so even ID1001, which type 1 knows, comes back in brackets and is
    // logged.
    ZUVOLanguage::getInstance().languageType = 7;
    EXPECT_EQ(ZUVOGetLanguage("ID1001"), "[ID1001]");
    std::string log = testing::internal::GetCapturedStdout();
    size_t first = log.find("ID99999");
    // This has to stop the test: with npos, first + 1 would wrap to 0 and the next search would
    // start over.
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("ID99999", first + 1), std::string::npos) << log;
    EXPECT_NE(log.find("ID1001"), std::string::npos);
}

TEST_F(LanguageTest, TablesHoldEveryCoreIdUnderTheSameIds)
{
    const char* ids[] = {"ID1001", "ID1002", "ID1003", "ID100101", "ID100102", "ID100103", "ID10001", "ID10003",
                         "ID10031", "ID100201", "ID100230", "ID100302", "ID100313", "ID3352", "ID3122", "ID3123",
                         "ID3126", "ID3127", "ID3144"};
    auto& lang = ZUVOLanguage::getInstance();
    for (const char* id : ids)
        EXPECT_NE(lang.simpleChinese().find(id), nullptr) << id;
    // Equal sizes, together with each simplified id being found in the other table, leave no room
    // for an extra id on either side.
    ASSERT_EQ(lang.simpleChinese().size(), lang.traditionalChinese().size());
    for (const auto& [id, text] : lang.simpleChinese().texts())
        EXPECT_NE(lang.traditionalChinese().find(id), nullptr) << id;
}

TEST_F(LanguageTest, TemplatesAreFilledInOrderAndSafely)
{
    EXPECT_EQ(ZUVOFormatText(ZUVOGetLanguage("ID10003"), {3}), "领取完第3章奖励后开启");
    struct Case {
        std::string templ;
        std::vector<FormatArg> args;
        std::string expected;
    };
    // Values are used up from left to right, and %x takes none, so its 4 goes to the %d behind it.
    // %d cuts 37.9 to 37, while %s keeps 2.5. An int64_t must not pass through a double:
    // 9007199254740993 would come out ending in 992.
    const Case cases[] = {
        {"%s得到%d个", {"阿飞", 5}, "阿飞得到5个"},
        {"%d%%", {37.9}, "37%"},
        {"%s", {2.5}, "2.5"},
        {"%d and %s", {1}, "1 and "},      // too few values
        {"%d", {1, 2, 3}, "1"},            // too many values
        {"100%", {}, "100%"},              // a lone percent sign
        {"%x %d", {4}, "%x 4"},            // not a placeholder
        {"%d", {"12"}, "12"},              // a text as it stands
        // Numbers no int64_t holds show the range's nearest end, NaN 0.
        {"%d", {1e300}, "9223372036854775807"},
        {"%d", {-1e300}, "-9223372036854775808"},
        {"%d", {9223372036854775808.0}, "9223372036854775807"},
        {"%d", {std::nan("")}, "0"},
        {"%d", {std::numeric_limits<double>::infinity()}, "9223372036854775807"},
        {"%d", {int64_t{9007199254740993}}, "9007199254740993"}, // beyond a double's precision
        {"%d", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
        {"%s", {std::nan("")}, "nan"},
    };
    for (const auto& c : cases) {
        std::string out = ZUVOFormatText(c.templ, c.args);
        EXPECT_EQ(out, c.expected) << c.templ;
    }
}

} // namespace
