#include "Layer/GuildWarLayer/CityInformation.h"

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
    const std::pair<int, std::string> texts[] = {
        {157, "无名城主大人"}, {154, "无名公会之盟"}, {163, ZUVOGetLanguage("ID14001")}, {164, ZUVOGetLanguage("ID14002")},
        {165, ZUVOGetLanguage("ID14003")}, {159, ZUVOGetLanguage("ID14004")}, {176, "10"}, {177, "250"},
        {178, "10"}, {172, "25300000"}};
    for (const auto& [tag, text] : texts)
        ui::requireByTag<ui::Text>(root, tag)->setString(text);
    std::weak_ptr<CityInformation> weak = std::static_pointer_cast<CityInformation>(shared_from_this());
    for (int tag : {140, 141, 147, 149})
        ui::requireByTag<ui::Button>(root, tag)->addTouchEventListener([weak, tag](ui::Widget*, ui::TouchEventType type) {
            if (tag != 140 || type != ui::TouchEventType::Ended)
                return;
            if (auto self = weak.lock())
                self->removeFromParent();
        });
}
