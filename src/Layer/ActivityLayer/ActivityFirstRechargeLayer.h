// The first-recharge gift's content layer (28): the first gift row with its
// five prizes, claimed once.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"
#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class Button;
class Widget;
}

class ActivityFirstRechargeLayer : public ContentLayer {
public:
    // Layout tags: the panel, the claim button, the prize icons 11 to 15
    // (each with its picture 1 and caption 2).
    static constexpr int64_t kPanel = 10, kClaim = 20, kIcon = 10, kPicture = 1, kCaption = 2;

    static engine::Ptr<ActivityFirstRechargeLayer> create();

    void setLayer() override;
    void unInit() override;

    void draw(const nlohmann::json& record);
    void claim();
    const nlohmann::json& record() const { return data_; }
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "ActivityFirstRechargeLayer"; }

private:
    void prizeIcon(int slot, const nlohmann::json& item, const nlohmann::json& equipId, const char* caption);

    nlohmann::json data_;
    engine::Ptr<ui::Widget> root_;
};
