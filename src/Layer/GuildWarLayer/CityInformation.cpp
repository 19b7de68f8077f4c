/*
 * Fills a popup's labels with constants and language texts once, at creation, and wires its one
 * working button to remove it.
 */
#include "Layer/GuildWarLayer/CityInformation.h"

#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

engine::Ptr<CityInformation> CityInformation::create()
{
    auto layer = std::make_shared<CityInformation>();
    layer->createLayer();
    return layer;
}

void CityInformation::createLayer()
{
    auto root = ui::loadLayout("CityInformation.json");
    addChild(root, kZOrder);
    // Each number is a widget tag in the layout, so renumbering the layout means changing this
    // table too. The ID entries are looked up anew for each popup, the rest are literal.
    const std::pair<int, std::string> texts[] = {
        {157, "无名城主大人"}, {154, "无名公会之盟"}, {163, ZUVOGetLanguage("ID14001")}, {164, ZUVOGetLanguage("ID14002")},
        {165, ZUVOGetLanguage("ID14003")}, {159, ZUVOGetLanguage("ID14004")}, {176, "10"}, {177, "250"},
        {178, "10"}, {172, "25300000"}};
    for (const auto& [tag, text] : texts)
        ui::requireByTag<ui::Text>(root, tag)->setString(text);
    // The other buttons (141, 147, 149) answer nothing.
    zuvo_ui::onRelease(ui::requireByTag<ui::Button>(root, 140), zuvo_ui::removing(*this), {.feedback = false});
}
