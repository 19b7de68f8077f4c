// The guild college and the guild shop, one popup with two faces
// ("HonorUI_1.json"): face 1 raises the college with guild funds and
// learns the next level of the eight guild skills; face 2 raises the shop
// and exchanges contribution for its six goods.
#pragma once

#include "engine/scene/Layer.h"

namespace ui {
class ListView;
class Widget;
} // namespace ui

class SociatyContributeLayer : public engine::Layer {
public:
    static constexpr int kPanelTag = 9001, kCloseTag = 9010, kDiscountTag = 9008;

    static engine::Ptr<SociatyContributeLayer> create();
    // 1 the college, 2 the shop.
    void settype(int type);
    void refill();
    void levelUp();
    void learn(int skill);
    void exchange(int index);

    int type() const { return type_; }
    int64_t nextFunds() const { return nextFunds_; }
    engine::Ptr<ui::ListView> list() const;
    engine::Ptr<engine::Node> panel() const { return panel_; }

private:
    void fillHeader();
    void fillSkills();
    void fillGoods();

    int type_ = 1;
    int64_t nextFunds_ = 0;
    engine::Ptr<engine::Node> panel_;
};
