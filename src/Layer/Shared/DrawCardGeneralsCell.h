// One row of the tavern's generals roster ("GeneralsCell.json"): head,
// rarity frame, quality, level and name, stars, job, power, the on-stage or
// garrison mark, the hint of bonds a deploy would complete, the stage
// control (setPartner), an expand panel leading into the detail screen's
// tabs and, in choose mode, a check box. The roster's recycling list makes
// rows and refills them through init.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Layer/Shared/GeneralsRules.h"
#include "Layer/RichText/ListViewLayer.h"

namespace ui {
class CheckBox;
class Widget;
}

class DrawCardGeneralsCell : public ListViewCell {
public:
    using CheckCallback = std::function<void(const std::string& partnerid, int64_t rare, bool selected)>;
    using ResizeCallback = std::function<void(int index, bool expanded)>;

    static engine::Ptr<DrawCardGeneralsCell> create(const nlohmann::json& partner, int index, bool chooseMode,
                                                    bool isFarm, CheckCallback onCheck, ResizeCallback onResize);
    void init(const nlohmann::json& partner, int index, bool chooseMode, bool isFarm, CheckCallback onCheck,
              ResizeCallback onResize);

    bool isChecked() const;
    const std::string& getPartnerid() const { return partnerid; }
    int64_t getPartnerRare() const { return rare; }
    void setCheckedStatus(bool selected);
    // The stage control's tap and the expand buttons' taps.
    void stageControl();
    void setExpanded(bool expanded);

    std::string partnerid;
    int64_t rare = 0;
    bool isChuZhan = false;
    bool _isTunTian = false;
    bool _isFarm = false;
    bool drop = false;
    std::string describe() const override { return "DrawCardGeneralsCell"; }

private:
    void build();
    static void showBondMessages(const std::vector<BondMessage>& messages, const std::string& ending);

    engine::Ptr<ui::Widget> layout_;
    nlohmann::json record_;
    int index_ = 0;
    CheckCallback onCheck_;
    ResizeCallback onResize_;
    engine::Ptr<ui::CheckBox> checkBox;
};
