// The earlier generals list's filter popup: it writes the job filter and the
// order (ZUVO_CardType, ZUVO_CardRare) and announces them.
#pragma once

#include "Layer/Shared/LegacyListeners.h"
#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class GeneralsSelect : public engine::Layer {
public:
    static engine::Ptr<GeneralsSelect> create();
    void tapJob(int tag);
    void tapSort(int tag);
    void ok();
    void close();
    // The chosen job button (2001 to 2004) and sort button, 0 for none.
    int chosenJob() const;
    int chosenSort() const;
    std::string describe() const override { return "GeneralsSelect"; }

private:
    void initPanl();
    void setPanl();
    engine::Ptr<ui::Widget> layout_, buttons_;
};
