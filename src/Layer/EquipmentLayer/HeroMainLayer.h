// The hero screen, content layer 2 ("HeroFaceUI_1.json"): the role or one
// of the up to three generals on stage at a time, chosen by the tab row or
// by swiping the portrait, with the owner's ten equipment slots, portrait,
// job, name, power and bond row, the entries to the divine beasts, skills,
// deploy, attributes and bonds, and the two bulk actions one-key wear and
// one-key strengthen. Rebuilt on every show, emptied when another content
// layer is shown; while built it listens to "refreshRole",
// "newGeneralsData" and "refreshGeneralInfor", one listener each.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/EquipmentLayer/HeroRules.h"
#include "Layer/MainLayer/ContentLayer.h"
#include "Singleton/ZUVOEquipmentGrowth.h"

namespace ui {
class Widget;
}

class HeroMainLayer : public ContentLayer {
public:
    static engine::Ptr<HeroMainLayer> create();

    bool isInit() override { return isInitReady; }
    void setLayer() override;
    void unInit() override;
    // The shell's show hooks, after every setLayer.
    void onShow() override;
    void playmove();
    void setPanl() { setBtnstae(); }
    void setBtnstae();
    void setImgNew();
    engine::Ptr<engine::Node> getMainEquipBtn() const;
    // getUinfo: the whole reply becomes Role; a failed or refused reply
    // leaves Role as it was.
    static void getRoleInforamtion();

    // A tap (touch ended) on the tab with that tag: 0 the role, 1-3 the
    // general tabs.
    void tabTapped(int tag);
    // The portrait's drag, in screen x.
    void portraitBegan(float x);
    void portraitMoved(float x);
    void portraitEnded(float x);

    // One-key wear and strengthen of the shown owner.
    void oneKeyWear();
    void oneKeyStrengthen();
    // What one-key wear would put on the shown owner, slot by slot.
    nlohmann::json wearChoice() const;

    void setHeroFace();
    void SetGeneralsFace();
    void initface();

    // The highlighted tab (0-3), -1 when none.
    int highlightedTab() const;
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    engine::Ptr<ui::Widget> tab(int tag) const;
    engine::Ptr<ui::Widget> slotWidget(bool general, int slotNumber) const;
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    std::string describe() const override { return "HeroMainLayer"; }

    bool isInitReady = false;
    int m_type = 0;
    int64_t m_id = 0;
    nlohmann::json m_data;
    int topimg_index = 1;
    std::array<int, 3> max_lv = hero::kTabLevels;
    std::array<int, 3> max_vip = hero::kTabVips;
    nlohmann::json hero_equip = nlohmann::json::array();
    nlohmann::json Generals_equip = nlohmann::json::array();
    nlohmann::json m_Equipdata = nlohmann::json::array();
    std::array<int64_t, 4> hero_combine{997, 998, 999, 1000};
    int maxstar = 6;
    int isfinger = 0;
    bool upfinger = false;
    bool upfinger1 = false;
    // The plan of the open strengthen confirmation and its price.
    StrengthenPlan Qh_lv;
    int64_t max_Gold = 0;

private:
    void resetFields();
    void listen();
    void wireControls();
    void startDecoration();
    void installPortraitListener();
    void highlight(int tag);
    void fillSlots(bool general, int64_t wearer, const nlohmann::json& pieces, int job);
    void slotFingers(bool general);
    void bondRow();
    void generalButtons();
    void qualityDecoration(int quality);
    void hideLevelMarks();
    void checkGuideShow();
    void hopSparkle(int index);
    void facefunc();
    int64_t ownerNumber() const;
    int ownerJob() const;
    const nlohmann::json& ownerPieces() const;

    engine::Ptr<ui::Widget> layout_, portrait_;
    std::vector<int> listeners_;
    int portraitListener_ = 0;
    float restX_ = 0, startFingerX_ = 0, startPanelX_ = 0;
    std::array<float, 6> sparkleX_{};
    std::array<engine::Vec2, 10> slotHome_{};
    bool portraitMoving_ = false;
};
