// The forge content layer (13, "EquipmentUI_11.json"): three furnace tabs
// that melt bag equipment (delEquipnew), generals (resolvepartner) and
// runes (compositionRune) into forge points, fragments and rewards, the
// currency strip of each tab, and the ways to the forge offer, the special
// forge and the rune exchange. It keeps the last forge offer between
// openings of the offer popup; it is built at every show and unloaded on
// every leave.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class Widget;
}
class EquipmentSprite;

class SmeltLayer : public ContentLayer {
public:
    enum Tag : int64_t {
        PannelTag = 1001,
        ButtonSmeltTag = 1005,
        ButtonNTag = 1006,
        ButtonSTag = 1007,
        Button1Tag = 1008,
        LabelTag = 1014,
    };
    static constexpr int kSlots = 6;
    static constexpr int kRuneSlots = 5;
    // The chooser popups on the shell, by name.
    static constexpr const char* kGeneralsChooser = "wujiang";
    static constexpr const char* kRuneChooser = "skill";

    static engine::Ptr<SmeltLayer> create();
    ~SmeltLayer() override;

    void setLayer() override;
    void unInit() override;
    void onShow() override;

    void settype(int tab);
    void zidongChoose();
    void guideCheck();
    void addLabel();
    void makeSpecialEquipmentRedDot();
    void refresh(const nlohmann::json& list);
    void requestOffer(bool openWhenReady = false, bool atCreation = false);

    // Controls, as their taps.
    void tapSlot(int slot);
    void smelt();
    void tapForge();
    void tapSpecial();
    void tapRuneExchange();

    // Generals tab.
    bool ischuzhan(const nlohmann::json& partnerid) const;
    void GeneralsOrder();
    void setWujiang();
    void placeGenerals(const std::vector<int64_t>& partnerids);
    void autoGenerals();
    void tapGeneralSlot(int slot);
    std::string generalsPreview() const;
    const std::vector<int64_t>& placedGenerals() const { return placedGenerals_; }

    // Runes tab.
    void FunctionSelectSkill();
    void setskill(int level);
    void setMainlay(const std::vector<int64_t>& ticked);
    const std::vector<int64_t>& placedRunes() const { return placedRunes_; }

    // 1 equipment, 2 runes, 3 generals.
    int type = 1;
    nlohmann::json makeInformation;
    nlohmann::json chooseEquipments = nlohmann::json::array();
    bool resultPlaying() const { return playing_; }
    engine::Ptr<ui::Widget> panel() const { return panel_; }
    engine::Ptr<EquipmentSprite> slotSprite(int slot) const;
    std::string describe() const override { return "SmeltLayer"; }

private:
    void build();
    void setBtnState();
    void drawSlots();
    void setTypeView();
    void sendSmelt();
    void smeltEquipmentReply(const nlohmann::json& eids, const class ServerResponse& reply);
    void sendGenerals();
    void generalsReply(const std::vector<int64_t>& ids, const class ServerResponse& reply);
    void sendRunes();
    void runesReply(const std::vector<int64_t>& ids, const class ServerResponse& reply);
    void furnace(std::vector<engine::Ptr<engine::Node>> flying, engine::Vec2 target, std::function<void()> done);
    void helpButton();
    void removeChoosers();
    engine::Ptr<ui::Widget> tabPanel(const char* name) const;

    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::Widget> panel_;
    std::vector<engine::Ptr<EquipmentSprite>> sprites_;
    std::vector<int> listeners_;
    std::vector<int64_t> placedGenerals_;
    std::vector<int64_t> placedRunes_;
    std::vector<std::string> m_str;
    int lv = 1;
    bool playing_ = false;
    bool openOfferWhenReady_ = false;
};
