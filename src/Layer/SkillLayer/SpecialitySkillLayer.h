// The rune popup ("SpecialitySkillUI_1.json") with three tabs: the draw
// (takeRune, one free single draw a day, ten draws for diamonds), the
// fusion of up to five runes of one level or the resolving of level-5
// runes into fragments (compositionRune), and the exchange of fragments
// for runes of the role's job (exchangeRune). Closing it dispatches
// "refresduihuan".
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
class ListView;
}

class SpecialitySkillLayer : public engine::Layer {
public:
    enum Tab { Draw = 1, Fusion = 2, Exchange = 3 };
    struct FusionEntry {
        int64_t id = 0;
        bool selected = true;
    };

    static engine::Ptr<SpecialitySkillLayer> create();

    void setduihuan();
    void selectTab(int tab);
    void close();
    // Draw tab.
    void tapSingle();
    void tapTen();
    void sendDraw(int kind);
    // Fusion tab.
    void fusionRefreshFunc();
    void fusionLvFunc(int level);
    void removeRune(int button);
    void fuse();
    // Exchange tab.
    void exchangeRefreshFunc();
    void exchangeListViewRefreshFunc(int level);
    void exchange(int64_t rune);

    int tab() const { return tab_; }
    int fusionRuneIndex = 1;
    int fusionRateCount = 0;
    std::vector<FusionEntry> fusionTable;
    int exchangeRuneIndex = 0;
    std::vector<int64_t> exchangeRows() const;
    engine::Ptr<ui::Widget> root() const { return root_; }
    bool presenting() const { return presenting_; }
    std::string describe() const override { return "SpecialitySkillLayer"; }

private:
    void init();
    void initRuneBuy();
    void freeMarker();
    void InitRuneFusion();
    void initExchange();
    void fusionLabel();
    void playSkill(const nlohmann::json& results);
    engine::Ptr<ui::Widget> panel(int64_t tag) const;

    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::Widget> root_;
    int tab_ = Draw;
    int drawKind_ = 0;
    bool presenting_ = false;
};
