// The earlier list of all the player's generals, four cards a row, with its
// own copy of the roster: browse (a card opens the general's detail),
// dismiss several at once for rewards, choose the two generals on stage,
// filter and sort through the filter popup, and buy ten more slots. The
// list rebuilds from its copy when the filter popup announces a choice.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/Shared/LegacyListeners.h"
#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

// The cards' generals in display order for a loaded list, the stage
// records, the job filter (0 all) and the order (3001 to 3008).
nlohmann::json ZUVOLegacyDeployOrder(const nlohmann::json& loaded, const nlohmann::json& stage, int job, int order);
// A granted dismissal: the rewards ([item id, count] entries, payload
// element 2) credited, the generals gone from the shared roster and their
// pieces back in the bag.
void ZUVOLegacyApplyDismissal(const nlohmann::json& rewards, const nlohmann::json& ids);
// The confirmation text of a dismissal of so many generals of rarity 1 to 4.
std::string ZUVOLegacyDismissText(const int (&counts)[4]);

class GeneralsDeploy : public engine::Layer {
public:
    static engine::Ptr<GeneralsDeploy> create();
    void PartnerFunc();
    void tapCard(int64_t partnerid);
    void enterMode(int mode);
    void back();      // the selection bar's back
    void confirm();   // the selection bar's OK
    void buySlots();
    void openFilter();
    int mode() const { return m_type; }
    int staged() const { return m_GeneralsNumber; }
    // The cards in display order: partnerid, label, markers.
    struct Card {
        int64_t id;
        std::string label;
        bool chosen, onStage, locked;
    };
    std::vector<Card> cards() const;
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    std::string describe() const override { return "GeneralsDeploy"; }

private:
    void init();
    void load();
    void setData();
    void setlay(const engine::Ptr<ui::Widget>& card, const nlohmann::json& general);
    void clearCards();
    void drawCount();
    void endChoosing();
    engine::Ptr<ui::Widget> cardOf(int64_t id) const;

    nlohmann::json m_maindata = nlohmann::json::array();
    nlohmann::json m_data = nlohmann::json::array();
    std::vector<engine::Ptr<ui::Widget>> m_lays;
    engine::Ptr<ui::Widget> layout_, m_lay, m_scroll, m_template;
    int m_type = 0;
    int m_GeneralsNumber = 0;
    int m_strType = 3;
    LegacyListeners listeners_{*this};
};
