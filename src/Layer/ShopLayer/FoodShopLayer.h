// The food shop page: three food packs of cfg_foodshop as goods cells of
// kind 4 on "ShopLayerUI_1.json", everything but the list hidden. It
// builds itself when made; no screen creates it.
#pragma once

#include "engine/scene/Layer.h"

namespace ui {
class ListView;
}

class FoodShopLayer : public engine::Layer {
public:
    static engine::Ptr<FoodShopLayer> create();
    bool isInit() const { return true; }
    engine::Ptr<ui::ListView> list() const { return list_; }

private:
    void build();
    engine::Ptr<ui::ListView> list_;
};
