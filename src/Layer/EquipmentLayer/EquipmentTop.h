// The earlier equipment screen's panels, on "NewEquipmentUi_1.json": the slot
// panel (tag 1) and, once getUinfo has answered, the attribute panel (tag 2)
// with name, level, power, HP and MP, eleven attributes, the four
// divine-beast levels, the attribute sheet and the way to the beasts.
#pragma once

#include <vector>

#include "Layer/Shared/LegacyListeners.h"
#include "Layer/MainLayer/ContentLayer.h"
#include "engine/base/Types.h"

class KQRichText;
namespace ui {
class Text;
class TextAtlas;
class Widget;
} // namespace ui

class EquipmentTop : public engine::Layer {
public:
    static constexpr int64_t kTag = 2;
    // Role must hold a role-attribute reply.
    static engine::Ptr<EquipmentTop> create();
    void refresh();
    void showMore();
    void openShenshou();
    std::string describe() const override { return "EquipmentTop"; }

    // The eleven texts in grid order (strength, damage, agility, armour,
    // crit, intelligence, magic resistance, dodge, endurance, hit, toughness).
    const std::vector<std::string>& cells() const { return cellMarkup_; }
    const std::string& nameLine() const { return nameMarkup_; }
    engine::Ptr<ui::Text> powerLine() const { return power_; }
    engine::Ptr<ui::TextAtlas> hpDigits() const { return hp_; }
    engine::Ptr<ui::TextAtlas> mpDigits() const { return mp_; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void init();
    void initRoleAttribute();
    void setTexts();
    void setBeasts();

    engine::Ptr<ui::Widget> layout_;
    std::vector<engine::Ptr<KQRichText>> texts_;
    engine::Ptr<KQRichText> name_;
    std::vector<std::string> cellMarkup_;
    std::string nameMarkup_;
    engine::Ptr<ui::Text> power_;
    engine::Ptr<ui::TextAtlas> hp_, mp_;
    LegacyListeners listeners_{*this};
};
