// The older reveal of drawn generals only, from before draws brought
// pieces and items: one general, or ten whose rare ones are revealed one
// after another; it draws again with the older drawPartner and leads back
// to the tavern or its generals tab. Nothing opens it.
// Built from "DrawCard_OneAn.json".
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class DrawCardOneAct : public engine::Layer {
public:
    // list: general records; kind 1 wine, 2 divine single, 3 divine ten, 4
    // compose; freeSeconds below 0 reads 99999.
    static engine::Ptr<DrawCardOneAct> create(const nlohmann::json& list, int kind, double freeSeconds);
    ~DrawCardOneAct() override;

    void pressAgain();
    void pressBack();
    void pressGotoGenerals();
    bool buttonsShown() const;
    engine::Ptr<ui::Widget> widget(int tag) const;
    std::string describe() const override { return "DrawCardOneAct"; }

    int type = 1;
    nlohmann::json zhaomuTabel = nlohmann::json::array();
    nlohmann::json tenAnimaTabel = nlohmann::json::array();
    int isOneFree = 0;
    double UGOneTime = 0;

private:
    void init(const nlohmann::json& list, int kind, double freeSeconds);
    void initUI();
    void initBtn();
    void InitschedulerTime();
    void tick();
    void runAnimatonShowCard();
    void selectAnimation();
    void oneAnimation();
    void runTenIcon();
    void tenAnimation(size_t k);
    void tenFinished();
    void setBGanimationVisible(bool shown);
    void takeAgain(const nlohmann::json& generals, int free);

    engine::Ptr<ui::Widget> layout_, titlePanel_, titleImage_, nameImage_, buttonPanel_;
    engine::Ptr<engine::Node> nodeAni, banner_, stillAperture_, turningAperture_;
    std::vector<engine::Ptr<engine::Node>> background_, cards_;
    engine::Vec2 nameBase_;
    int schedulerTime = 0;
    bool left_ = false;
};
