// The older college list ("SociatyCollegeUI_3.json") nothing opens: the
// eight guild skills at the level the player would learn next, each with
// its learn button, and a help button.
#pragma once

#include "engine/scene/Layer.h"

namespace ui {
class ListView;
}

class SociatyCollegeLayer : public engine::Layer {
public:
    static constexpr int kPanelTag = 700201, kListTag = 700208, kCloseTag = 700206, kHelpTag = 700207;

    static engine::Ptr<SociatyCollegeLayer> create();
    void initListView();
    engine::Ptr<ui::ListView> list() const { return list_; }

private:
    engine::Ptr<ui::ListView> list_;
};
