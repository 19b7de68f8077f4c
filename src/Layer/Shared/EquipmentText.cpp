/*
 * Turns a piece record into the text lines shown for it, joining names from the design tables with
 * values from the record. The main, secondary and artifact lines share the same name lookup and
 * number format, so a value reads alike in each of them. Missing rows or fields give empty names
 * or zeros instead of stopping the line.
 */
#include "Layer/Shared/EquipmentText.h"

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOLanguage.h"

using nlohmann::json;

namespace EquipmentText {

// A row without a name gives the same empty string as a missing row.
std::string attributeName(int64_t id)
{
    const auto* row = configures::designRow("cfg_name", id);
    return row ? row->text("name").value_or("") : "";
}

std::string number(double value) { return serverText(json(value)); }

// A field present in the record wins even when it is 0; the design row is asked only when the
// field is absent. An unreadable ceid looks up row 0.
int64_t attributeOf(const json& record, const char* field)
{
    if (record.is_object() && record.contains(field))
        return ZUVORecordWhole(record, field, Whole::Truncate);
    const auto* row = record.is_object() && record.contains("ceid")
        ? configures::designRow("cfg_equip", tryServerWhole(record["ceid"], Whole::Truncate).value_or(0))
        : nullptr;
    return row ? row->number(field).value_or(0) : 0;
}

std::string mainLine(const json& record)
{
    // Both strength values matter for a main weapon, which shows a range; other slots use the
    // first and drop the second.
    auto [first, second] = ZUVOGetEquipStrength(record);
    if (ZUVORecordWhole(record, "etype", Whole::Truncate) == EquipmentType::mainWeaponType)
        return ZUVOGetLanguage("ID10033") + " " + number(first) + "-" + number(second);
    return attributeName(attributeOf(record, "p1")) + " +" + number(first);
}

std::vector<std::string> secondaryLines(const json& record)
{
    std::vector<std::string> out;
    for (const auto& entry : ZUVOPackedAttributes(record))
        if (entry.id > 0)
            out.push_back(attributeName(entry.id) + " +" + entry.text);
    return out;
}

std::string artifactLevelLine(const json& record)
{
    return std::to_string(ZUVORecordWhole(record, "advlv", Whole::Truncate)) + ZUVOGetLanguage("ID100204");
}

std::string artifactValue(int64_t id, int64_t advlv)
{
    const auto* row = configures::designRow("cfg_name", id);
    // With nvalue 150 at artifact level 3, ntype 1 gives "450" and ntype 2 gives 1.5 x 3, "4.5%".
    // A missing row leaves ntype 0 and so an empty text.
    const int ntype = row ? row->number("ntype").value_or(0) : 0;
    const double nvalue = row ? row->number("nvalue").value_or(0) : 0;
    if (ntype == 1)
        return number(nvalue * static_cast<double>(advlv));
    if (ntype == 2)
        return number(nvalue / 100 * static_cast<double>(advlv)) + "%";
    return "";
}

std::string artifactPropertyLine(int64_t id, int64_t advlv)
{
    const std::string value = artifactValue(id, advlv);
    // The plus sign goes with the value, so an attribute without one shows its bare name.
    return attributeName(id) + (value.empty() ? "" : "+" + value);
}

std::vector<std::string> artifactLines(const json& record)
{
    std::vector<std::string> out;
    const auto props = ZUVOArtifactProperties(record);
    // advp of 0 or less means no artifact lines, not even the level line.
    if (ZUVORecordWhole(record, "advp", Whole::Truncate) <= 0)
        return out;
    const int64_t advlv = ZUVORecordWhole(record, "advlv", Whole::Truncate);
    out.push_back(artifactLevelLine(record));
    if (props.first > 0)
        out.push_back(artifactPropertyLine(props.first, advlv));
    if (props.second > 0)
        out.push_back(artifactPropertyLine(props.second, advlv));
    return out;
}

} // namespace EquipmentText
