/*
 * Builds the text lines of the attribute panel, for the player or for one general, and hands them
 * to the main screen's help layer. Both entry points take a two-part block, the attributes and
 * then their breakdown, and feed it to one line builder, which wraps its texts in coloured font
 * runs and ends with the artifact lines of the given pieces. No result is kept between calls: the
 * list is built anew from the records and from User.
 */
#include "Singleton/ZUVOAttributePanel.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOLanguage.h"

namespace {

const char* kBlue = "16,134,181";
const char* kYellow = "255,255,90";
const char* kWhite = "255,255,255";
const char* kGreen = "11,214,21";
const char* kRed = "234,18,18";

std::string seg(int size, const char* colour, const std::string& text)
{
    return ZUVOAttributeRun(size, colour, text);
}

std::string L(const char* id)
{
    return ZUVOGetLanguage(id);
}

std::string numberText(double v)
{
    return serverText(nlohmann::json(v));
}

std::string whole(const nlohmann::json& record, const char* name)
{
    return numberText(std::floor(ZUVORecordNumber(record, name)));
}

// A value shown as the server sent it; drawn as written, never as markup.
std::string sent(const nlohmann::json& record, const char* name)
{
    const auto& v = ZUVORecordField(record, name);
    return v.is_null() ? "0" : KQRichText::escape(serverText(v));
}

// "label：value" in white and green.
std::string labelled(const char* id, const nlohmann::json& a, const char* name)
{
    return seg(22, kWhite, L(id) + "：") + seg(22, kGreen, whole(a, name));
}

} // namespace

// The text goes in as it is, markup included, so text from the server or a player has to pass
// KQRichText::escape first.
std::string ZUVOAttributeRun(int size, const char* colour, const std::string& text)
{
    return "<font fontSize=" + std::to_string(size) + " color=" + colour + ">" + text + "</font>";
}

// An unknown id, or a type other than 1 and 2, gives an empty text, which ZUVOAppendArtifactLines
// takes as no line.
std::string ZUVOArtifactText(int64_t nameId, double level)
{
    const auto* row = configures::designRow("cfg_name", nameId);
    if (!row)
        return "";
    int type = row->number("ntype").value_or(0);
    double value = row->number("nvalue").value_or(0);
    std::string name = row->text("name").value_or("");
    if (type == 1)
        return name + "+" + numberText(value * level);
    // Type 2 is a percentage held in hundredths: value 150 at level 4 gives 1.5 * 4, so 6 percent.
    // As value is a double, the division keeps the half.
    if (type == 2)
        return name + "+" + numberText(value / 100 * level) + "%";
    return "";
}

void ZUVOAppendArtifactLines(nlohmann::json& lines, const nlohmann::json& pieces)
{
    if (!pieces.is_array())
        return;
    for (const auto& piece : pieces) {
        int64_t advp = tryRecordWhole(piece, "advp", Whole::Truncate).value_or(0);
        if (advp <= 0)
            continue;
        double advlv = ZUVORecordNumber(piece, "advlv");
        // advp packs two name ids, the lower three digits and the rest: 12034 gives 34 and then
        // 12, while 34 gives 34 and 0, and the 0 is skipped. Both lines use the piece's one advlv.
        for (int64_t id : {advp % 1000, advp / 1000}) {
            if (id <= 0)
                continue;
            std::string line = ZUVOArtifactText(id, advlv);
            if (!line.empty())
                lines.push_back(seg(22, kRed, line));
        }
    }
}

// Here a holds the attribute totals and b the breakdown by attribute; a line can join runs from
// both. The result mixes texts with the number 1, which stands between sections, so whoever reads
// the list must accept both kinds.
nlohmann::json ZUVOAttributeLines(int64_t level, const std::string& name, int job, const nlohmann::json& a,
                                  const nlohmann::json& b, const nlohmann::json& pieces)
{
    const nlohmann::json& strength = ZUVORecordField(b, "liliang");
    const nlohmann::json& agility = ZUVORecordField(b, "mingjie");
    const nlohmann::json& intellect = ZUVORecordField(b, "zhili");
    const nlohmann::json& stamina = ZUVORecordField(b, "naili");
    // The job's digit ends the language key: job 2 reads ID100102, and a general without mainp,
    // passed as 0, reads ID100100.
    std::string jobName = ZUVOGetLanguage("ID10010" + std::to_string(job));

    nlohmann::json lines = nlohmann::json::array();
    lines.push_back(seg(22, kBlue, "Lv." + std::to_string(level) + " " + KQRichText::escape(name) + "[" + jobName + "]"));
    lines.push_back(seg(22, kYellow, L("ID1003") + ":" + whole(a, "zhanli")));
    lines.push_back(seg(22, kWhite, L("ID100358")));
    lines.push_back(1);
    lines.push_back(seg(24, kYellow, L("ID100359")));
    lines.push_back(labelled("ID10014", a, "liliang") + seg(22, kWhite, " [" + L("ID10030")) +
                    seg(22, kGreen, "+" + whole(strength, "wukang")) + seg(22, kWhite, " " + L("ID10021")) +
                    seg(22, kGreen, "+" + whole(strength, "mingzhong")) + seg(22, kWhite, "]"));
    lines.push_back(labelled("ID10015", a, "minjie") + seg(22, kWhite, " [" + L("ID10022")) +
                    seg(22, kGreen, "+" + whole(agility, "baoji")) + seg(22, kWhite, " " + L("ID10023")) +
                    seg(22, kGreen, "+" + whole(agility, "shanbi")) + seg(22, kWhite, "]"));
    lines.push_back(labelled("ID10016", a, "zhili") + seg(22, kWhite, " [" + L("ID10020")) +
                    seg(22, kGreen, "+" + whole(intellect, "mokang")) + seg(22, kWhite, " " + L("ID100362")) +
                    seg(22, kGreen, "+" + whole(intellect, "mhhmfhf")) + seg(22, kWhite, "]"));
    lines.push_back(labelled("ID10017", a, "naili") + seg(22, kWhite, " [HP") + seg(22, kGreen, "+" + whole(stamina, "hp")) +
                    seg(22, kWhite, " " + L("ID10024")) + seg(22, kGreen, "+" + whole(stamina, "renxing")) +
                    seg(22, kWhite, "]"));
    lines.push_back(labelled("ID10034", a, "hp"));
    lines.push_back(labelled("ID10035", a, "mp"));
    lines.push_back(1);
    // This level is the player's own even when the lines describe a general, whose level stands in
    // the first line.
    lines.push_back(seg(24, kYellow, L("ID100360") + "：") + seg(22, kWhite, "[" + L("ID100363")) +
                    seg(22, kGreen, std::to_string(User::getInstance().ulv)) + seg(22, kWhite, L("ID100364") + "]"));
    lines.push_back(labelled("ID10026", a, "zxsh"));
    lines.push_back(labelled("ID10027", a, "zdsh"));
    // attr names the total in a, while sub and part lead to the percentage in b. That percentage
    // is shown as sent, whereas the total is rounded down.
    auto reduced = [&](const char* label, const char* attr, const char* sub, const char* part, const char* tail) {
        return labelled(label, a, attr) + seg(22, kWhite, " [" + L("ID100369")) +
               seg(22, kGreen, sent(ZUVORecordField(b, sub), part) + "%") + seg(22, kWhite, L(tail) + "]");
    };
    lines.push_back(reduced("ID10019", "hujia", "hujia", "jssh", "ID100365"));
    lines.push_back(reduced("ID10036", "wukang", "wukang", "jswlsh", "ID100366"));
    lines.push_back(reduced("ID10020", "mokang", "mokang", "jsmfsh", "ID100367"));
    const nlohmann::json& crit = ZUVORecordField(b, "baoji");
    // Read as a number as well as a text, since the second percentage is half of it: 12.5 gives
    // 6.25.
    double ptgj = ZUVORecordNumber(crit, "ptgj");
    lines.push_back(labelled("ID10022", a, "baoji") + seg(22, kWhite, " [" + L("ID100370")) +
                    seg(22, kGreen, sent(crit, "ptgj") + "%") + seg(22, kWhite, "/" + L("ID100368")) +
                    seg(22, kGreen, numberText(ptgj * 0.5) + "%") + seg(22, kWhite, " " + L("ID100374")) +
                    seg(22, kGreen, sent(crit, "sh") + "%") + seg(22, kWhite, L("ID10018") + "]"));
    auto rate = [&](const char* label, const char* attr, const char* before, const char* sub, const char* part,
                    const char* after) {
        return labelled(label, a, attr) + seg(22, kWhite, " [") + seg(22, kWhite, L(before)) +
               seg(22, kGreen, sent(ZUVORecordField(b, sub), part) + "%") + seg(22, kWhite, L(after)) + seg(22, kWhite, "]");
    };
    lines.push_back(rate("ID10021", "mingzhong", "ID10040", "mz", "mzl", "ID10041"));
    lines.push_back(rate("ID10023", "shanbi", "ID10042", "sb", "sbl", "ID10043"));
    lines.push_back(rate("ID10024", "renxing", "ID10044", "rx", "rxl", "ID10045"));
    lines.push_back(1);
    lines.push_back(seg(24, kYellow, L("ID100361") + "："));

    // Comes last so that the lines fall under the heading just added; the heading stays even when
    // no piece adds a line.
    ZUVOAppendArtifactLines(lines, pieces);
    return lines;
}

void ZUVOshowMore()
{
    // Role counts from 0 here, so [2][4][1] in the terms of User.h is Role[1][3][0]. Sizes are
    // tested before the indexes because Role is not const: indexing past the end of a mutable json
    // array would grow it with nulls. Before the first role refresh Role is empty and no panel
    // opens.
    if (!Role.is_array() || Role.size() < 2 || !Role[1].is_array() || Role[1].size() < 4 || !Role[1][3].is_array() ||
        Role[1][3].empty())
        return;
    const nlohmann::json& block = Role[1][3];
    const User& user = User::getInstance();
    nlohmann::json lines = ZUVOAttributeLines(user.ulv, user.uname, user.ujob, block[0],
                                              block.size() > 1 ? block[1] : nlohmann::json(), ZUVO_Role_Equipment);
    if (auto main = ZUVOMainScreen())
        main->showHelpLayer(ZUVOGetLanguage("ID8071"), lines);
}

// Unlike ZUVOshowMore, this still opens the panel for a general without the block, with null
// records in place of the attributes and the breakdown.
void ZUVOGeneralsMore(const nlohmann::json& general, const nlohmann::json& pieces)
{
    const nlohmann::json& block = ZUVORecordField(general, "ppppp");
    // The block is const here, and indexing a const json array past its end is undefined, so the
    // size is tested first.
    nlohmann::json a = block.is_array() && !block.empty() ? block[0] : nlohmann::json();
    nlohmann::json b = block.is_array() && block.size() > 1 ? block[1] : nlohmann::json();
    std::string name = ZUVORecordField(general, "name").is_string() ? ZUVORecordField(general, "name").get<std::string>() : "";
    nlohmann::json lines = ZUVOAttributeLines(tryRecordWhole(general, "plv", Whole::Truncate).value_or(0), name,
                                              tryRecordWhole<int>(general, "mainp", Whole::Truncate).value_or(0), a, b, pieces);
    if (auto main = ZUVOMainScreen())
        main->showHelpLayer(ZUVOGetLanguage("ID8071"), lines);
}
