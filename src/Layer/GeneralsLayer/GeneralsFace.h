// The earlier card face of one general: portrait, rarity, job, stars,
// quality and five figures; ten equipment slots with a one-key wear; the
// skills its quality has opened; the bonds lit by its partners on stage;
// its introduction; a lock, the attribute sheet, quality-up and star-up.
// A second entry shows a design record without equipment or actions.
// Built from "GeneralsFace.json".
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/Shared/LegacyListeners.h"
#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

// The one-key wear's picks for a general of that id and job, in slot-icon
// order: per slot the best-scoring piece of its type and job, in the bag or
// on this general, of a level (rounded down to 5) within role level + 10.
nlohmann::json ZUVOLegacyFacePicks(int64_t id, int job);
// Whether bond `combine` is lit for a general of that design id, by the
// design ids of ZUVO_CardArray.
bool ZUVOLegacyBondActive(int64_t designId, int64_t combine);

class GeneralsFace : public engine::Layer {
public:
    static engine::Ptr<GeneralsFace> create();
    void setid(int64_t id);
    void showGeneralsSoul(const nlohmann::json& design);
    void refreshGeneralInfor();
    void getBag(const nlohmann::json& pieces);
    void showMore();
    void showTip(const nlohmann::json& old, const nlohmann::json& fresh);
    void oneKeyWear();
    void toggleLock();
    void close();
    void dismiss();
    void openQualityUp();
    void openStarUp();

    const nlohmann::json& shown() const { return m_data; }
    const nlohmann::json& worn() const { return m_Equipdata; }
    bool updated() const { return _isUpdate; }
    engine::Ptr<ui::Widget> widget(int64_t tag) const;
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    std::string describe() const override { return "GeneralsFace"; }

private:
    void init();
    void setlayface();
    void setTopLayFace();
    void setEquipLay();
    void setSkill();
    void setjiban();
    void shrink(int64_t section, int count, std::initializer_list<int64_t> above);
    void checkDownButton();

    int64_t m_id = 0;
    nlohmann::json m_data;
    int64_t m_PartnerId = 0;
    nlohmann::json m_Equipdata = nlohmann::json::array();
    bool m_ispos = true;
    bool _isfirtInit = true;
    bool _isUpdate = false;
    engine::Ptr<ui::Widget> layout_, panl;
    LegacyListeners listeners_{*this};
};
