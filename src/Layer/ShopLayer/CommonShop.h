// The common shop, content layer 26: the rows of cfg_normalshop at their
// unit prices in diamonds. Its buy buttons open the quick buy of the row's
// item. Built on its first show and kept.
#pragma once

#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class ListView;
}

class CommonShop : public ContentLayer {
public:
    static constexpr int kContentId = 26;
    static engine::Ptr<CommonShop> create();
    void setLayer() override;
    engine::Ptr<ui::ListView> list() const { return list_; }

private:
    engine::Ptr<ui::ListView> list_;
};
