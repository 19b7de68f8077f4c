// The full-screen reveal of a draw, over the content layers: one general,
// piece or item after a single draw, or ten results dealt into a grid
// where each general of rarity 3 or more halts the dealing for a reveal of
// its own until the player taps. When the reveal has played its buttons
// draw again (kind 1 wine, 2 divine single, 3 divine ten; kind 4, generals
// composed from fragments, only closes), go back to the tavern or to its
// generals tab. Its free-draw countdowns are its own.
// Built from "DrawCard_OneAn.json".
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}
namespace tavern {
struct DrawResult;
struct DrawEntry;
} // namespace tavern

class DrawCardAction : public engine::Layer {
public:
    // data: the DrawResult payload (kinds 1 to 3) or a list of general
    // records (kind 4); freeSeconds below 0 reads 99999.
    static engine::Ptr<DrawCardAction> create(const nlohmann::json& data, int kind, double freeSeconds);
    ~DrawCardAction() override;

    // The again button (2101) and the wine buttons share this press.
    enum class Again { Button, Wine1, Wine10 };
    void pressAgain(Again which);
    void pressBack();
    void pressGotoGenerals();
    // A tap on the full reveal of a ten-draw.
    void tapReveal();

    bool buttonsShown() const;
    bool revealHeld() const { return catcher_ != nullptr; }
    engine::Ptr<ui::Widget> widget(int tag) const;
    engine::Ptr<ui::Widget> widget(const std::string& name) const;
    engine::Ptr<engine::Node> cards() const { return nodeAni; }
    std::string describe() const override { return "DrawCardAction"; }

    int type = 1;
    nlohmann::json zhaomuNewDate;
    nlohmann::json zhaomuTabel = nlohmann::json::array();
    int index = 0;
    bool isShow = false;
    int isOneFree = 0;
    int isUserFree = 0;
    bool isUserMeijiu10 = false;
    double UGOneTime = 0, UGNormalTime = 0;
    static constexpr int DrawTenTimesPrice = 2888;

private:
    void init(const nlohmann::json& data, int kind, double freeSeconds);
    void initUI();
    void initBtn();
    void InitschedulerTime();
    void tick();
    void runAnimatonShowCard();
    void selectAnimation();
    void revealEntry(const nlohmann::json& entry);
    void oneAnimation();
    void oneEquipAnimation(const nlohmann::json& record);
    void oneItemAnimation(const nlohmann::json& entry);
    void runTenIcon();
    void oneCardAnimation();
    void tenAnimation(const nlohmann::json& general);
    engine::Ptr<engine::Node> createImageCell(const nlohmann::json& entry);
    engine::Ptr<engine::Node> itemCell(const nlohmann::json& entry);
    void setButtonPanel(bool shown);
    void setBGanimationVisibletrue();
    void setBGanimationVisibleFalse();
    void applyRarity(const nlohmann::json& general);
    void makeBanner(const nlohmann::json& general);
    void sendAgain(const std::string& param, int free, bool tenWine);
    void takeAgain(const tavern::DrawResult& result);
    void showButtonsLater(float seconds);
    bool isTenReply() const;
    const nlohmann::json& entries() const;
    void stopTick();
    void leave();

    engine::Ptr<ui::Widget> layout_, titlePanel_, titleImage_, nameImage_, buttonPanel_;
    engine::Ptr<engine::Node> nodeAni, spriteBegane, banner_, badge_, catcher_;
    engine::Ptr<engine::Node> aperture_, ring_, ground_, star_;
    std::vector<engine::Ptr<engine::Node>> background_;
    engine::Vec2 nameBase_;
    std::vector<engine::Ptr<engine::Node>> dealt_;
    int schedulerTime = 0;
    bool left_ = false;
};
