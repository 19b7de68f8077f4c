// The divine-beast popup ("EquipmentUI_33.json"): the level tab raises the
// chosen one of the four beasts with its pieces and coins (upSoul), the
// blessing tab wins pieces freely a few times a day (ptyjSoul) or for
// diamonds at a price rising with each use (gjyjSoul). Every reply brings
// the whole beast record, which replaces usoul of User.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class EquipmentShenshou : public engine::Layer {
public:
    enum Tag : int64_t {
        PannelTag = 1001,
        ButtonExitTag = 1002,
        ButtonHunjiTag = 1003,
        ButtonQifuTag = 1004,
        ImageBgTag = 1005,
        ButtonShengji = 1006,
        ButtonPutongTag = 1007,
        ButtonGaojiTag = 1008,
    };
    static constexpr int kBeasts = 4, kMaxLevel = 20;
    static constexpr int64_t kTopLevelCoins = 1000;

    static engine::Ptr<EquipmentShenshou> create();

    void setqifu();
    void sethunji();
    // A tap on beast b (1 to 4).
    void chooseBeast(int beast);
    void shengji();
    void putongqifu();
    void gaojiqifu();

    // The level tab's markup lines for beast b at level L.
    static std::vector<std::string> levelLines(int beast, int64_t level);
    // The toast lines of a diamond blessing's gains.
    static std::vector<std::string> blessingLines(const nlohmann::json& gains, bool bonus);
    // Level and pieces of beast b in a record (0 for what it lacks).
    static int64_t levelOf(const nlohmann::json& record, int beast);
    static int64_t piecesOf(const nlohmann::json& record, int beast);

    int indexShenshou = 1;
    int indexBg = 1;
    int64_t coin = 0;
    int64_t diamond = 0;
    std::function<void()> btnfunc;

    engine::Ptr<ui::Widget> panel() const { return panel_; }
    // The markup lines the level tab shows now.
    const std::vector<std::string>& shownLines() const { return shown_; }
    std::string describe() const override { return "EquipmentShenshou"; }

private:
    bool init();
    void setTabs();
    void setShenshou();
    void shengshouhunji();
    void shengshouqifu();
    void labelWithString(const std::string& markup, float y, float width, const engine::Ptr<ui::Widget>& page);
    void setCounter(const std::string& picture, const std::string& number, const std::string& name);

    engine::Ptr<ui::Widget> layout_, panel_, levelPage_, blessPage_;
    std::vector<std::string> shown_;
    bool blessLinesMade_ = false;
    float levelTabY_ = 0, blessTabY_ = 0; // the tabs' rest heights
};
