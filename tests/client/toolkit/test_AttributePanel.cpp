/*
 * Feeds role and general records to the attribute panel and checks the marked-up lines it
 * produces, either directly from ZUVOAttributeLines or from the help page kept by the recording
 * root. The list has 24 fixed entries, the last of them the heading for artifact bonuses, and the
 * bonus lines follow it. An entry can be a number instead of text, so code that walks the list
 * must check the type.
 */
#include "Singleton/ZUVOAttributePanel.h"

#include "EquipmentFixtures.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "ToolkitTestEnv.h"

namespace {

using nlohmann::json;

std::string red(const std::string& text)
{
    return "<font fontSize=22 color=234,18,18>" + text + "</font>";
}

// Piece has no field for the artifact level, so advlv is added to its JSON, as text like the other
// numbers there.
json artifact(int64_t advp, int level)
{
    json p = Piece{1, 3001, 3, 1, 4, advp}.json();
    p["advlv"] = std::to_string(level);
    return p;
}

class AttributePanelTest : public ToolkitTestEnv {};

TEST_F(AttributePanelTest, RolePanelNeedsARoleRefreshFirst)
{
    // Role has not been filled yet at this point, and the call must open no page.
    ZUVOshowMore();
    EXPECT_TRUE(toolRoot->helpPages.empty());

    User::getInstance().ulv = 42;
    User::getInstance().uname = "曹操";
    User::getInstance().ujob = 3;
    // The two attribute objects sit in the fourth place of Role's second element. Values come as
    // text or numbers, and the fraction is cut: "123.9" shows as 123 and 20.7 as 20.
    Role = json::array({1, json::array({1, 0, 0, json::array({{{"zhanli", "123.9"}, {"liliang", 20.7}},
                                                             {{"baoji", {{"ptgj", 5}, {"sh", "150"}}}}})})});
    // The first piece alone gives both bonus lines, +12% and +21% at level 3. advp 0 gives none,
    // hence 24 + 2 = 26 lines.
    ZUVO_Role_Equipment = json::array({artifact(13014, 3), artifact(0, 5)});
    ZUVOshowMore();
    ASSERT_EQ(toolRoot->helpPages.size(), 1u);
    const auto& [title, lines] = toolRoot->helpPages[0];
    EXPECT_EQ(title, ZUVOGetLanguage("ID8071"));
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "<font fontSize=22 color=16,134,181>Lv.42 曹操[" + ZUVOGetLanguage("ID100103") + "]</font>");
    EXPECT_EQ(lines[1], "<font fontSize=22 color=255,255,90>" + ZUVOGetLanguage("ID1003") + ":123</font>");
    EXPECT_EQ(lines[3], 1);
    EXPECT_NE(lines[5].get<std::string>().find("<font fontSize=22 color=11,214,21>20</font>"), std::string::npos);
    // Critical strike: the share as sent, and half of it.
    std::string crit = lines[18];
    EXPECT_NE(crit.find(">5%</font>"), std::string::npos) << crit;
    EXPECT_NE(crit.find(">2.5%</font>"), std::string::npos) << crit;
    EXPECT_NE(crit.find(">150%</font>"), std::string::npos) << crit;
    EXPECT_NE(lines[12].get<std::string>().find(">42</font>"), std::string::npos);
    EXPECT_EQ(lines[24], red("伤害+12%"));
    EXPECT_EQ(lines[25], red("暴击伤害+21%"));
}

TEST_F(AttributePanelTest, NamesAndValuesAsSentAreDrawnAsWritten)
{
    const std::string hostile = "<font fontSize=100000>x</font>";
    json b = {{"mz", {{"mzl", hostile}}}, {"baoji", {{"ptgj", 5}, {"sh", hostile}}}};
    json lines = ZUVOAttributeLines(1, hostile, 1, json::object(), b, json::array());
    for (const auto& line : lines) {
        if (!line.is_string())
            continue;
        // The check is on the parsed elements: unescaped, the name would become an element of size
        // 100000, while the panel's own sizes are 22 and 24.
        for (const auto& e : KQRichText::analyzeText(line.get<std::string>()))
            EXPECT_LT(e.fontSize_, 100) << line;
    }
    EXPECT_NE(lines[0].get<std::string>().find(KQRichText::escape(hostile)), std::string::npos) << lines[0];
}

TEST_F(AttributePanelTest, ArtifactBonusLines)
{
    struct Case {
        std::vector<json> pieces;
        std::vector<std::string> bonuses;
    } cases[] = {
        {{artifact(46, 2)}, {"物穿+16"}},
        {{artifact(25, 3)}, {"生命回复+0.6%"}},
        {{artifact(0, 3)}, {}},
        {{artifact(46, 1), artifact(25, 1)}, {"物穿+8", "生命回复+0.2%"}},
    };
    // Bonuses grow with the level and keep the order of the pieces: advp 46 adds 8 a level, so 16
    // at level 2, and advp 25 adds 0.2%, so 0.6% at level 3.
    for (const auto& c : cases) {
        json lines = ZUVOAttributeLines(1, "关羽", 1, json::object(), json::object(), json(c.pieces));
        ASSERT_EQ(lines.size(), 24 + c.bonuses.size());
        EXPECT_EQ(lines[23], "<font fontSize=24 color=255,255,90>" + ZUVOGetLanguage("ID100361") + "：</font>");
        for (size_t i = 0; i < c.bonuses.size(); ++i)
            EXPECT_EQ(lines[24 + i], red(c.bonuses[i]));
    }
    // A general brings its own level, name and job in the record: mainp "1" picks ID100101, and
    // ppppp holds the same pair of attribute objects as Role.
    ZUVOGeneralsMore({{"plv", "7"}, {"name", "关羽"}, {"mainp", "1"}, {"ppppp", json::array({{{"zhanli", 9}}, json::object()})}},
                     json::array({artifact(46, 2)}));
    ASSERT_EQ(toolRoot->helpPages.size(), 1u);
    EXPECT_EQ(toolRoot->helpPages[0].second[0],
              "<font fontSize=22 color=16,134,181>Lv.7 关羽[" + ZUVOGetLanguage("ID100101") + "]</font>");
    EXPECT_EQ(toolRoot->helpPages[0].second.back(), red("物穿+16"));
}

} // namespace
