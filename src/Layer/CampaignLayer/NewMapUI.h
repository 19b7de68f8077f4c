// The campaign hub, content layer 4 (ZHENG_ZHAN), built from
// "NewMapUI.json": four entries one below the other, the chapter map, the
// elite copies, the tower and the trials, with the lock pictures of the
// last three and a red dot on the chapter map while a star chest can be
// claimed. Emptied whenever another content layer is shown, so each visit
// draws fresh lock states and red dot.
#pragma once

#include <vector>

#include "Layer/MainLayer/ContentLayer.h"
#include "engine/base/Types.h"

namespace ui {
class Widget;
}

class NewMapUI : public ContentLayer {
public:
    static constexpr int kContentId = 4;
    static engine::Ptr<NewMapUI> create();

    bool isInit() override { return isInitReady; }
    void setLayer() override;
    void unInit() override;

    // The chapter-map entry's place on the screen, built or not: the guide
    // lets the player touch it during main guides 5 and 7.
    static engine::Rect getCopyBtn() { return engine::Rect(22, 819, 597, 255); }

    // The entries while built (none otherwise): chapter map, elite, tower,
    // and all four in list order.
    engine::Ptr<ui::Widget> pu_map, elitec_map, tower_map;
    const std::vector<engine::Ptr<ui::Widget>>& entries() const { return map_data; }
    engine::Ptr<ui::Widget> redDot() const { return imgMapNew; }

private:
    void setBtnState();
    void onEntry(ui::Widget* entry);

    engine::Ptr<ui::Widget> panel, imgMapNew;
    std::vector<engine::Ptr<ui::Widget>> map_data;
    bool isInitReady = false;
};
