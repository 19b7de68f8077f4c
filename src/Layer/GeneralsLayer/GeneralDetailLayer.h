// The popup where the player looks at one owned general and grows it: a
// top panel (name, power, level digits, stars, lock), five tabs (detail,
// equipment, star, quality, level) over "GeneralDetailUI.json", and the
// record read from the server when it opens and after every change. Every
// change marks the screen changed; from then on each re-read stores the
// record in ZUVO_Generals and ZUVO_CardArray, and closing tells the roster
// and the hero screen. The main layer opens it with tag 88888 at z 11.
#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "Layer/UtilLayer/WidgetHelpers.h"
#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}
class GeneralLevelTab;
class GeneralEquipmentTab;
class GeneralStarTab;
class GeneralQualityTab;

class GeneralDetailLayer : public engine::Layer {
public:
    static constexpr int kTabDetail = 1, kTabEquipment = 2, kTabStar = 3, kTabQuality = 4, kTabLevel = 5;

    static engine::Ptr<GeneralDetailLayer> create();
    ~GeneralDetailLayer() override;

    // Reads the general's record; tab (1-5) opens after the first build.
    void setid(int64_t partnerid, std::optional<int> tab = std::nullopt, std::optional<bool> finger = std::nullopt);
    // Opens a tab as a tap would, without its gate.
    void showIndex(int tab);
    void showCenterLayer(int tab);
    // Tells the hero screen which stage position changed.
    void refreshGeneralInfor();
    // The close button's work.
    void close();
    // The star-up celebration over the screen: a darkening, the star burst
    // and fireworks, about 2.4 s; the overlay stays hidden afterwards and
    // a later call plays it again.
    void playStarCelebration();

    int64_t m_id = 0;
    nlohmann::json m_data;
    int64_t m_PartnerId = 0;
    bool _isInit = true;
    bool _isUpdate = false;
    bool upfinger = false;
    bool isJinjie = false;
    nlohmann::json oldDatas;

    engine::Ptr<ui::Widget> layout() const { return layout_; }
    engine::Ptr<ui::Widget> panel(int tag) const;
    int shownTab() const { return shownTab_; }
    GeneralLevelTab& levelTab() { return *level_; }
    GeneralStarTab& starTab() { return *star_; }
    GeneralQualityTab& qualityTab() { return *quality_; }
    GeneralEquipmentTab& equipmentTab() { return *equipment_; }

    // Fills a general's card (the detail tab's and the quality tab's).
    void fillCard(const engine::Ptr<ui::Widget>& card, bool firstBuild);
    // Fills the three level digit images under the node.
    static void fillLevelDigits(const engine::Ptr<engine::Node>& holder, int64_t level);
    void fillTop();
    std::string describe() const override { return "GeneralDetailLayer"; }

private:
    void init();
    void tabTouched(int tab, bool ended);
    void recordRead(const nlohmann::json& record, std::optional<int> tab);
    void buildDetailList();
    void fillDetailList();
    void toggleLock();
    engine::Ptr<ui::Widget> section(int tag) const;

    engine::Ptr<ui::Widget> layout_;
    std::unique_ptr<GeneralLevelTab> level_;
    std::unique_ptr<GeneralEquipmentTab> equipment_;
    std::unique_ptr<GeneralStarTab> star_;
    std::unique_ptr<GeneralQualityTab> quality_;
    int shownTab_ = 1;
    bool hasBonds_ = false;
};

// The generals screens' name of the shared widget helpers.
namespace generals_ui = zuvo_ui;
