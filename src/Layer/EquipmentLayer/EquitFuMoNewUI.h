// The enchanting screen of one piece ("EquitFuMoUI_1.json"): a roll with an
// enchant stone brings candidate lines beside the piece's present ones (up
// to four rows locked against the roll for diamonds), which the player
// keeps (confirmfumoEquip) or rolls again (resetfumoEquip). The server
// rolls; the screen prices, books the costs and writes the piece back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class EquipmentSprite;
namespace ui {
class Widget;
}

// One row: the present line and the candidate paired with it.
struct FumoItem {
    int64_t type = 0;
    std::string name, add;
    int64_t star = 0;
    bool lock = false;
    int64_t typeNew = 0;
    std::string nameNew, addNew;
    int64_t starNew = 0;
    bool operator==(const FumoItem&) const = default;
};

class EquitFuMoNewUI : public engine::Layer {
public:
    static constexpr int64_t kTag = 1059;
    static constexpr size_t kMaxLocks = 4;
    static constexpr int64_t kRollCoins = 10000, kLockDiamonds = 5;
    static constexpr int64_t kStones[] = {601, 608, 609, 610};

    static engine::Ptr<EquitFuMoNewUI> create(const nlohmann::json& eid, const nlohmann::json& uid);

    // The working list from the two texts of a record.
    static void dealFomoInfo(std::vector<FumoItem>& items, const std::string& old, const std::string& fresh);
    // The name of an enchant line type (cfg_fumo "1" to "20"), "" when none.
    static std::string lineName(int64_t type);

    void openChooser();
    void chooseStone(int64_t item);
    // The check box of row i (0-based).
    void setLock(size_t row, bool locked);
    void roll();
    void confirm();
    // The locked positions joined by "-".
    std::string lockList() const;

    nlohmann::json equitInfo;
    int64_t equitID = 0, UserID = 0;
    std::string fuMoId;
    int64_t needCoin = 0, needUg = 0;
    std::vector<FumoItem> fumoItems;

    engine::Ptr<ui::Widget> root() const { return layout_; }
    std::string describe() const override { return "EquitFuMoNewUI"; }

private:
    bool initLayer(const nlohmann::json& eid, const nlohmann::json& uid);
    void refreshListView();
    void setFumoEnabled(bool enabled);
    void writeBack(const nlohmann::json& record);
    void rolled(const nlohmann::json& record);
    void confirmed(const nlohmann::json& record);

    engine::Ptr<ui::Widget> layout_, list_, template_, chooser_, actions_;
    engine::Ptr<EquipmentSprite> icon_;
};

// Opens the screen on the root layer at z 13 unless an enchanting screen is open.
void funcShowEquitFuMoNewUI(const nlohmann::json& eid, const nlohmann::json& uid);
// The enchant flash on a piece's icon and the success stamp, shared by both enchanting screens.
void ZUVOFumoFlash(engine::Node* icon);
void ZUVOFumoStamp(engine::Node* parent);
