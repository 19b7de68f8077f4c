// The halo panel of the earlier generals screen: the three halos of one
// legacy general (ids (n - 1) × 3 + k of cfg_guanghuan, n the general's
// number from its picindex), the effect and conditions of the selected
// one, marks on the active ones, and the activation for coins after a
// confirmation. Built from "GeneralUI_8.json".
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class KQRichText;
namespace ui {
class Widget;
}

class GeneralsHalo : public engine::Layer {
public:
    static constexpr int kHaloButtons[] = {7013, 7010, 7016};
    static engine::Ptr<GeneralsHalo> create(const nlohmann::json& record);
    void select(int halo);
    // Opens the confirmation; its confirm sends the activation.
    void activate();
    void sendActivation();
    std::string describe() const override { return "GeneralsHalo"; }

    int selected() const { return btnStatus; }
    int64_t haloIdOf() const { return haloId; }
    int64_t cost() const { return costCoin; }
    // The number of halo buttons carrying the active animation.
    int animations() const;
    // Which of the activate button (7024), the not-activated (7025) and
    // the activated image (7026) shows.
    int64_t stateShown() const;
    std::string effectText() const;
    engine::Ptr<ui::Widget> panel() const { return panel_; }
    const nlohmann::json& record() const { return data; }

private:
    void init();
    void refreshEffectAndCondition();
    void refreshBottomBtn();
    int number() const;

    nlohmann::json data;
    int btnStatus = 1;
    int64_t haloId = 0;
    int64_t costCoin = 0;
    engine::Ptr<ui::Widget> layout_, panel_;
    engine::Ptr<KQRichText> effect_;
    std::string effectText_;
};
