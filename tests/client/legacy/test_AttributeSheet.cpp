// The attribute sheet and the stat-difference toast: the sheet's values as
// the server sent them at the role's level, the artifact lines, and the
// toast's rounding down and order.
#include "LegacyTestEnv.h"

#include "Singleton/ZUVOAttributeSheet.h"
#include "Singleton/ZUVOLanguage.h"

namespace {

using nlohmann::json;

// The sheet's artifact lines open with this size 22 tag; the toast helpers below use size 30, so
// the two are not interchangeable.
const std::string kRedRun = "<font fontSize=22 color=234,18,18>";

// The plus sign is added here, so a rise is passed as the bare number, "12".
std::string green(const std::string& label, const std::string& d)
{
    return "<font fontSize=30 color=11,214,21>" + ZUVOGetLanguage(label) + " +" + d + "</font>";
}
// No sign is added here, so a fall must bring its own minus, as in "-1".
std::string red(const std::string& label, const std::string& d)
{
    return "<font fontSize=30 color=234,18,18>" + ZUVOGetLanguage(label) + " " + d + "</font>";
}

class AttributeSheetTest : public LegacyServerTest {};

TEST_F(AttributeSheetTest, SheetShowsValuesAsSentAtTheRoleLevel)
{
    // The heading's "Lv.30" comes from this field; neither record below carries a level.
    User::getInstance().ulv = 30;
    // Numbers and numeric text are mixed on purpose: "99.9" must print just as 12.2 does,
    // unrounded.
    const json a = {{"zhanli", 1234.5}, {"liliang", 12.2}, {"hp", "99.9"}};
    const json b = {{"baoji", {{"ptgj", 15}, {"sh", "150"}}}, {"hujia", {{"jssh", 2.5}}}};
    const json lines = ZUVOAttributeSheetLines(a, b, "武将<1>", 1, json::array());
    ASSERT_EQ(lines.size(), 24u) << "an empty list of pieces ends with the heading";
    const std::string first = lines[0];
    // rfind with start 0 can match only at position 0, so this is a starts-with check.
    EXPECT_EQ(first.rfind("<font fontSize=22 color=16,134,181>Lv.30 ", 0), 0u) << first;
    EXPECT_EQ(first.find("<1>"), std::string::npos) << "the name is text, never markup";
    EXPECT_NE(first.find("武将"), std::string::npos);
    EXPECT_NE(lines[1].get<std::string>().find(":1234.5"), std::string::npos);
    EXPECT_NE(lines[5].get<std::string>().find(">12.2</font>"), std::string::npos);
    EXPECT_NE(lines[9].get<std::string>().find(">99.9</font>"), std::string::npos);
    // A gap is the number 1 in the array, not a string, so reading it as text would throw.
    for (int gap : {3, 11, 22})
        EXPECT_EQ(lines[gap], 1) << gap;
    // The 15% and 150% are sent values, while 7.5% stands in neither record and is worked out by
    // the sheet. The leading ">" and the closing tag keep 15 from matching inside 150.
    const std::string crit = lines[18];
    EXPECT_NE(crit.find(">15%</font>"), std::string::npos) << crit;
    EXPECT_NE(crit.find(">7.5%</font>"), std::string::npos) << crit;
    EXPECT_NE(crit.find(">150%</font>"), std::string::npos) << crit;
    EXPECT_NE(lines[12].get<std::string>().find(">30</font>"), std::string::npos);
    // Hit, dodge and toughness carry their notes only.
    EXPECT_NE(lines[19].get<std::string>().find(ZUVOGetLanguage("ID100371")), std::string::npos);
    EXPECT_NE(lines[21].get<std::string>().find(ZUVOGetLanguage("ID100373")), std::string::npos);
    EXPECT_EQ(lines[23].get<std::string>().find(ZUVOGetLanguage("ID100361")) != std::string::npos, true);
}

TEST_F(AttributeSheetTest, ArtifactLinesLowIdFirst)
{
    // The number advp packs two ids, thousands and remainder: 14016 is 14 and 16, and the
    // remainder's line comes first. 46000 has remainder 0, so it gives one line.
    struct {
        const char* what;
        json pieces;
        std::vector<std::string> lines;
    } cases[] = {
        {"two ids", json::array({{{"advp", 14016}, {"advlv", 3}}}), {"无视护甲+9%", "伤害+12%"}},
        {"high id only, flat", json::array({{{"advp", 46000}, {"advlv", 3}}}), {"物穿+24"}},
        {"no artifact", json::array({{{"advp", 0}, {"advlv", 3}}}), {}},
        {"an id the table lacks", json::array({{{"advp", 999}, {"advlv", 3}}}), {}},
        {"damaged fields", json::array({{{"advp", "x"}}, json("piece")}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const json lines = ZUVOAttributeSheetLines(json::object(), json::object(), "", 1, c.pieces);
        // The 24 fixed lines come even with empty records, so artifact lines start at index 24;
        // the loop below relies on this size.
        ASSERT_EQ(lines.size(), 24 + c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines[24 + i], kRedRun + c.lines[i] + "</font>");
    }
}

TEST_F(AttributeSheetTest, ToastRoundsDifferencesDown)
{
    // Differences are floored, not cut: 12.7 gives +12, 0.4 gives 0 and no line, -0.4 gives -1.
    // The json objects keep their keys sorted, liliang before zhanli, so power coming first shows
    // that the toast has its own order.
    struct {
        const char* what;
        json before, after;
        std::vector<std::string> lines;
    } cases[] = {
        {"rise of 12.7", {{"liliang", 10}}, {{"liliang", 22.7}}, {green("ID10014", "12")}},
        {"rise of 0.4", {{"liliang", 10}}, {{"liliang", "10.4"}}, {}},
        {"fall of 0.4", {{"liliang", 10}}, {{"liliang", 9.6}}, {red("ID10014", "-1")}},
        {"power before strength", {{"zhanli", 100}, {"liliang", 10}}, {{"zhanli", 99.6}, {"liliang", 22.7}},
         {red("ID1003", "-1"), green("ID10014", "12")}},
        {"resistance, equal armour", {{"hujia", 5}, {"wukang", 1}}, {{"hujia", 5}, {"wukang", 3}}, {green("ID10030", "2")}},
        {"equal records", {{"hp", 5}}, {{"hp", 5}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZUVOStatDifferenceLines(c.before, c.after), c.lines);
    }
}

TEST_F(AttributeSheetTest, NoLineGivesThePromptOnlyWhereAsked)
{
    // With no line to show, true gives the prompt and no toast, while false still sends one toast
    // without lines.
    ZUVOShowStatDifference({{"hp", 1}}, {{"hp", 1}}, true);
    EXPECT_TRUE(legacyRoot->toasts.empty());
    ASSERT_EQ(promptTexts(), std::vector<std::string>{ZUVOGetLanguage("IDL7008")});
    ZUVOShowStatDifference({{"hp", 1}}, {{"hp", 1}}, false);
    ASSERT_EQ(legacyRoot->toasts.size(), 1u);
    EXPECT_TRUE(legacyRoot->toasts[0].empty()) << "the empty toast";
}

} // namespace
