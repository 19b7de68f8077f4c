/*
 * Turns attribute records into coloured markup: a long sheet for the help page and short toast
 * lines for what changed. A general's record is split into its attribute and breakdown halves,
 * which ZUVOAttributeSheetLines lays out line by line through the small helpers above it before
 * the main screen shows the result. The toast half walks a fixed table of fields, compares two
 * records and passes the lines that remain to the main screen. The level shown is read from the
 * User singleton, so the sheet carries the role's level even for a general.
 */
#include "Singleton/ZUVOAttributeSheet.h"

#include <cmath>

#include "Layer/RichText/KQRichText.h"
#include "Layer/RootLayer.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOAttributePanel.h"
#include "Singleton/ZUVOLanguage.h"

namespace {

using nlohmann::json;

// Colours go into the markup as text, so they must stay in the "r,g,b" form. Headings are yellow,
// labels white and values green.
const char* kBlue = "16,134,181";
const char* kYellow = "255,255,90";
const char* kWhite = "255,255,255";
const char* kGreen = "11,214,21";

std::string L(const std::string& id)
{
    return ZUVOGetLanguage(id);
}

// Size comes last here so that ordinary lines can leave it out; section headings pass 24 instead
// of the default 22.
std::string run(const char* colour, const std::string& text, int size = 22)
{
    return ZUVOAttributeRun(size, colour, text);
}

// A value as the server sent it, drawn as text, never as markup.
std::string sent(const json& record, const char* name)
{
    // A null field is drawn as "0", so a line keeps its shape when a figure is absent. Other
    // values are escaped, since markup characters in them would otherwise be read as tags.
    const auto& v = ZUVORecordField(record, name);
    return v.is_null() ? "0" : KQRichText::escape(serverText(v));
}

std::string labelled(const char* id, const json& a, const char* name)
{
    return run(kWhite, L(id) + "：") + run(kGreen, sent(a, name));
}

// "label：value [first +x second +y]" of a main attribute and its breakdown.
std::string mainLine(const char* id, const json& a, const char* name, const char* firstLabel, const json& source,
                     const char* first, const char* secondLabel, const char* second)
{
    // firstLabel is finished text while secondLabel is still a language id, which lets the stamina
    // line pass a plain "HP" as its first label.
    return labelled(id, a, name) + run(kWhite, std::string(" [") + firstLabel) + run(kGreen, "+" + sent(source, first)) +
           run(kWhite, " " + L(secondLabel)) + run(kGreen, "+" + sent(source, second)) + run(kWhite, "]");
}

std::string reducedLine(const char* id, const json& a, const char* name, const json& source, const char* part,
                        const char* tail)
{
    return labelled(id, a, name) + run(kWhite, " [" + L("ID100369")) + run(kGreen, sent(source, part) + "%") +
           run(kWhite, L(tail) + "]");
}

std::string rateLine(const char* id, const json& a, const char* name, const char* note)
{
    return labelled(id, a, name) + run(kWhite, " [" + L(note) + "]");
}

std::string numberText(double v)
{
    return serverText(json(v));
}

// One compared attribute: its key in both records and the language id of its label.
struct ToastRow {
    const char* field;
    const char* label;
};
// The order of these rows is the order of the toast's lines.
constexpr ToastRow kToastRows[] = {
    {"zhanli", "ID1003"},   {"liliang", "ID10014"}, {"minjie", "ID10015"}, {"zhili", "ID10016"},
    {"naili", "ID10017"},   {"hp", "ID10034"},      {"mp", "ID10035"},     {"zxsh", "ID10026"},
    {"zdsh", "ID10027"},    {"hujia", "ID10019"},   {"wukang", "ID10030"}, {"mokang", "ID10020"},
    {"baoji", "ID10022"},   {"mingzhong", "ID10021"}, {"shanbi", "ID10023"}, {"renxing", "ID10024"},
};

} // namespace

// Values come from a and the bracketed parts from b. A null record still yields the full set of
// lines, with "0" where a figure is missing.
json ZUVOAttributeSheetLines(const json& a, const json& b, const std::string& name, int job, const json& pieces)
{
    const json& strength = ZUVORecordField(b, "liliang");
    const json& agility = ZUVORecordField(b, "mingjie");
    const json& intellect = ZUVORecordField(b, "zhili");
    const json& stamina = ZUVORecordField(b, "naili");
    const std::string level = std::to_string(User::getInstance().ulv);

    json lines = json::array();
    // The name is escaped because it is free text inside markup. The job number is glued to the id
    // as digits, so job 2 looks up "ID100102".
    lines.push_back(run(kBlue, "Lv." + level + " " + KQRichText::escape(name) + "[" + L("ID10010" + std::to_string(job)) + "]"));
    lines.push_back(run(kYellow, L("ID1003") + ":" + sent(a, "zhanli")));
    lines.push_back(run(kWhite, L("ID100358")));
    lines.push_back(1);
    lines.push_back(run(kYellow, L("ID100359"), 24));
    // The c_str() of the temporary label stays valid until the whole statement ends, and mainLine
    // copies it into its own string before that.
    lines.push_back(mainLine("ID10014", a, "liliang", L("ID10030").c_str(), strength, "wukang", "ID10021", "mingzhong"));
    lines.push_back(mainLine("ID10015", a, "minjie", L("ID10022").c_str(), agility, "baoji", "ID10023", "shanbi"));
    lines.push_back(mainLine("ID10016", a, "zhili", L("ID10020").c_str(), intellect, "mokang", "ID100362", "mhhmfhf"));
    lines.push_back(mainLine("ID10017", a, "naili", "HP", stamina, "hp", "ID10024", "renxing"));
    lines.push_back(labelled("ID10034", a, "hp"));
    lines.push_back(labelled("ID10035", a, "mp"));
    lines.push_back(1);
    lines.push_back(run(kYellow, L("ID100360") + "：", 24) + run(kWhite, "[" + L("ID100363")) + run(kGreen, level) +
                    run(kWhite, L("ID100364") + "]"));
    lines.push_back(labelled("ID10026", a, "zxsh"));
    lines.push_back(labelled("ID10027", a, "zdsh"));
    lines.push_back(reducedLine("ID10019", a, "hujia", ZUVORecordField(b, "hujia"), "jssh", "ID100365"));
    lines.push_back(reducedLine("ID10036", a, "wukang", ZUVORecordField(b, "wukang"), "jswlsh", "ID100366"));
    lines.push_back(reducedLine("ID10020", a, "mokang", ZUVORecordField(b, "mokang"), "jsmfsh", "ID100367"));
    const json& crit = ZUVORecordField(b, "baoji");
    // The second percentage is computed, not sent: a ptgj of 30 is followed by its half, 15. That
    // is why it's read as a number while its neighbours go through sent.
    lines.push_back(labelled("ID10022", a, "baoji") + run(kWhite, " [" + L("ID100370")) + run(kGreen, sent(crit, "ptgj") + "%") +
                    run(kWhite, "/" + L("ID100368")) + run(kGreen, numberText(ZUVORecordNumber(crit, "ptgj") / 2) + "%") +
                    run(kWhite, " " + L("ID100374")) + run(kGreen, sent(crit, "sh") + "%") + run(kWhite, L("ID10018") + "]"));
    lines.push_back(rateLine("ID10021", a, "mingzhong", "ID100371"));
    lines.push_back(rateLine("ID10023", a, "shanbi", "ID100372"));
    lines.push_back(rateLine("ID10024", a, "renxing", "ID100373"));
    lines.push_back(1);
    // This heading is added whether or not the pieces bring any line; the artifact lines are then
    // appended to the same array.
    lines.push_back(run(kYellow, L("ID100361") + "：", 24));
    ZUVOAppendArtifactLines(lines, pieces);
    return lines;
}

// Without a main screen nothing is built or shown.
void ZUVOShowAttributeSheet(const json& attributes, const json& breakdown, const std::string& name, int job,
                            const json& pieces)
{
    if (auto main = ZUVOMainScreen())
        main->showHelpLayer(L("ID8071"), ZUVOAttributeSheetLines(attributes, breakdown, name, job, pieces));
}

void ZUVOShowGeneralAttributeSheet(const json& general, const json& pieces)
{
    const json& block = ZUVORecordField(general, "ppppp");
    // Element 0 holds the attributes and element 1 the breakdown. Each is checked by itself, so a
    // block with one element still shows its values, with a null breakdown.
    const json a = block.is_array() && !block.empty() ? block[0] : json();
    const json b = block.is_array() && block.size() > 1 ? block[1] : json();
    ZUVOShowAttributeSheet(a, b, ZUVORecordText(general, "name"),
                           ZUVORecordWhole<int>(general, "mainp", Whole::Truncate), pieces);
}

std::vector<std::string> ZUVOStatDifferenceLines(const json& oldRecord, const json& newRecord)
{
    std::vector<std::string> lines;
    for (const auto& row : kToastRows) {
        // The difference is floored, not rounded: 100 to 100.5 gives 0 and no line, while 100.5 to
        // 100 gives -1 and a red line.
        const double d = std::floor(ZUVORecordNumber(newRecord, row.field) - ZUVORecordNumber(oldRecord, row.field));
        // Only a rise needs its sign added, as the text of a negative number brings its own minus.
        if (d > 0)
            lines.push_back(ZUVOAttributeRun(30, kGreen, L(row.label) + " +" + numberText(d)));
        else if (d < 0)
            lines.push_back(ZUVOAttributeRun(30, "234,18,18", L(row.label) + " " + numberText(d)));
    }
    return lines;
}

void ZUVOShowStatLines(const std::vector<std::string>& lines)
{
    if (auto main = ZUVOMainScreen())
        main->addOthePromptBox(lines);
}

void ZUVOShowStatDifference(const json& oldRecord, const json& newRecord, bool promptWhenNone)
{
    const auto lines = ZUVOStatDifferenceLines(oldRecord, newRecord);
    // The prompt goes through the root layer and ends the call. When no prompt is asked for, the
    // empty list still goes on to the main screen.
    if (lines.empty() && promptWhenNone) {
        if (auto root = ZUVORootLayer())
            root->addPromptBox(std::vector<std::string>{L("IDL7008")});
        return;
    }
    ZUVOShowStatLines(lines);
}

const json* ZUVORoleAttributeRecord(const json& reply)
{
    // Each size is checked before its index is used, because reading past the end of a const json
    // array is undefined.
    if (!reply.is_array() || reply.size() < 2 || !reply[1].is_array() || reply[1].size() < 4)
        return nullptr;
    const json& block = reply[1][3];
    if (!block.is_array() || block.empty() || !block[0].is_object())
        return nullptr;
    // Points into the reply itself, so it must not be used after the reply is changed or
    // destroyed.
    return &block[0];
}
