/*
 * Turns a legacy general's record into the things a training popup needs: four attribute values,
 * the set to start from, the event payload and the information lines. The functions keep no state
 * of their own, but the payload reads the global roster and the lines read the player's level from
 * Role or User. Text sets are split at commas into entries, and the panel functions end in one
 * routine that replaces a panel's lines.
 */
#include "Layer/GeneralsLayer/LegacyTrainingParts.h"

#include "Layer/RichText/KQRichText.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;

std::vector<std::string> entries(const std::string& set)
{
    return ZUVOSplit(set, ',').value_or(std::vector<std::string>{});
}

std::string joined(const std::vector<std::string>& parts, size_t from, size_t count)
{
    std::string out;
    // Stops at whichever comes first, the end of the parts or count entries, so short sets give
    // short texts without padding.
    for (size_t i = from; i < parts.size() && i < from + count; ++i)
        out += (out.empty() ? "" : ",") + parts[i];
    return out;
}

int job(const json& general)
{
    return ZUVORecordWhole<int>(general, "mainp", Whole::Truncate);
}

} // namespace

std::vector<double> ZUVOLegacyAttributeValues(const std::string& set)
{
    std::vector<double> values;
    for (const auto& entry : entries(set)) {
        const auto parts = ZUVOSplit(entry, '|').value_or(std::vector<std::string>{});
        // "7|12" yields 12, while a bare "7" yields 0 and still holds its position.
        values.push_back(parts.size() > 1 ? ZUVONumberOr(json(parts[1])) : 0);
    }
    // Callers can count on four values: a set of two gets two zeros, and a fifth value is dropped.
    values.resize(4, 0);
    return values;
}

std::string ZUVOLegacyStartSet(const json& general)
{
    const std::string trained = ZUVORecordText(general, "oldep");
    if (!trained.empty() && trained != "0")
        return joined(entries(trained), 0, 4);
    // Skips the first two entries: of a,b,c,d,e,f the result is "c,d,e,f".
    return joined(entries(ZUVORecordText(general, "partnerbase")), 2, 4);
}

json ZUVOLegacySavedEvent(const json& general)
{
    // The roster does not always hold the general at his job's position:
    // he is found by his id.
    const auto id = tryRecordWhole(general, "partnerid", Whole::Truncate);
    int index = 0;
    json entry;
    if (id && ZUVO_Generals.is_array())
        for (size_t i = 0; i < ZUVO_Generals.size() && index == 0; ++i)
            if (tryRecordWhole(ZUVO_Generals[i], "partnerid", Whole::Truncate) == id) {
                index = static_cast<int>(i) + 1;
                entry = ZUVO_Generals[i];
            }
    // For a general who is not in the roster, index is 0 and generalTable is null, so a receiver
    // has to test one of them first.
    return {{"index", index}, {"generalTable", entry}};
}

std::vector<std::string> ZUVOLegacyInfoTexts(const json& general)
{
    // The level stands in Role's user record; before a role reply, in User.
    std::string level = std::to_string(User::getInstance().ulv);
    // These checks keep the read of Role[1][2] inside the array when the reply has not come or is
    // shorter.
    if (Role.is_array() && Role.size() > 1 && Role[1].is_array() && Role[1].size() > 2)
        if (auto lv = tryRecordWhole(Role[1][2], "ulv", Whole::Floor))
            level = std::to_string(*lv);
    const std::string j = std::to_string(job(general));
    // Just the name line needs escaping, since it carries free text; the other two are built from
    // language entries.
    return {KQRichText::escape("Lv." + level + " " + ZUVORecordText(general, "name")),
            ZUVOGetLanguage("ID100305") + "：" + ZUVOGetLanguage("ID10010" + j),
            ZUVOGetLanguage("ID100214") + "：" + ZUVOGetLanguage("ID1001" + std::to_string(job(general) + 3))};
}

void ZUVOLegacyStackLines(const engine::Ptr<ui::Widget>& panel, const std::vector<std::string>& lines, float gap)
{
    if (!panel)
        return;
    // The lines go; the panel's own background stays.
    std::vector<engine::Ptr<engine::Node>> old;
    for (const auto& c : panel->children())
        if (std::dynamic_pointer_cast<KQRichText>(c))
            old.push_back(c);
    // Done in a second pass, as removal changes the list the first pass walks.
    for (const auto& c : old)
        c->removeFromParent();
    const float top = panel->getContentSize().height;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto text = KQRichText::create("", 500.f);
        text->setDefaultFontColor(ZUVO_FontColoer);
        text->updateTextData(lines[i]);
        text->setMyAnchorPoint(0, 1);
        text->setPosition({10, top - 6 - gap * static_cast<float>(i)});
        panel->addChild(text);
    }
}

void ZUVOLegacyInfoLines(const engine::Ptr<engine::Node>& panel, const json& general)
{
    ZUVOLegacyStackLines(std::dynamic_pointer_cast<ui::Widget>(panel), ZUVOLegacyInfoTexts(general));
}
