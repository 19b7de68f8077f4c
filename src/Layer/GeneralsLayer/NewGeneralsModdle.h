// The newer generals middle panel: the first two generals of the line-up
// on two tabs, the chosen one's picture, stars, power and four worn pieces
// with their better-piece marks, a one-key wear for VIP 4 and up, and the
// way to the deploy list, the forge, the help page and the general's
// detail. It keeps itself current on new line-ups, changed generals and
// changed equipment. Built from "NewGeneralUI_7.json".
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/Shared/LegacyListeners.h"
#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

// The one-key wear's picks for a general, in slot order (main weapon,
// secondary weapon, breastplate, leggings): the best-scoring piece of each
// that the general can use, in the bag or on the general itself, of a level
// (rounded down to 5) within role level + 10.
nlohmann::json ZUVOLegacyNewPicks(const nlohmann::json& general);

class NewGeneralsModdle : public engine::Layer {
public:
    static engine::Ptr<NewGeneralsModdle> create();
    bool isInit() const { return isInitReady; }
    void setLayer() { isInitReady = true; }

    void selectTab(int n);
    void oneKeyWear();
    void openDeploy();
    void openForge();
    void openHelp();
    void openFace();
    void refushData();
    void responseDataMore();
    void refushGenerals(int n);
    void refreshTip();
    void refreshInformation();

    int selected() const { return index; }
    const nlohmann::json& stored(int n) const { return n == 1 ? generals1More : generals2More; }
    nlohmann::json shownPiece(int slot) const; // slot 1 to 4
    bool marked(int slot) const;
    engine::Ptr<ui::Widget> widget(int64_t tag) const;
    std::string describe() const override { return "NewGeneralsModdle"; }

private:
    void init();
    void fetch(int n, bool thenFirst);
    std::vector<std::string> lineUp() const;

    std::vector<std::string> generalsTabel;
    int index = 1;
    nlohmann::json generals1More = nlohmann::json::object(), generals2More = nlohmann::json::object();
    nlohmann::json equipmentTable1 = nlohmann::json::array(), equipmentTable2 = nlohmann::json::array();
    nlohmann::json equipmentA = nlohmann::json::array();
    bool isInitReady = false;
    engine::Ptr<ui::Widget> layout_;
    LegacyListeners listeners_{*this};
};
