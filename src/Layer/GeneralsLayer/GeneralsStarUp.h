// The earlier star-up panel: star books 502 to 505 are put into five slots,
// one by one or all at once, within the day's allowance of the VIP level;
// the panel previews the star experience they reach and the bonuses of the
// current and the next star, and the server applies them. Ten rows of the
// star table per general: key (picindex mod 10000 - 1) x 10 + starlv.
// Built from "GeneralUI_9.json".
#pragma once

#include <array>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}
class KQRichText;

// The star table's key of a general's current star.
int64_t ZUVOLegacyStarKey(const nlohmann::json& general);
// The bar of an experience within a star row: text and per cent.
std::pair<std::string, float> ZUVOLegacyStarBar(const nlohmann::json& general, double experience);

class GeneralsStarUp : public engine::Layer {
public:
    static engine::Ptr<GeneralsStarUp> create(const nlohmann::json& record);
    void tapBook(int entry); // 1 to 4
    void tapSlot(int slot);  // 1 to 5
    void inertOnce(bool opening = false);
    void confirm();
    void close();
    void openMixture();
    void openHelp();

    const std::array<int, 5>& slots() const { return midTable; }
    int count(int entry) const { return bottomTable[static_cast<size_t>(entry - 1)]; }
    int usedTimes() const { return usedTimes_; }
    int remaining() const;
    double preview() const { return expShow; }
    const nlohmann::json& general() const { return data; }
    bool built() const { return panel_ != nullptr; }
    std::string bonusLine(const std::string& field) const;
    engine::Ptr<ui::Widget> widget(int64_t tag) const;
    std::string describe() const override { return "GeneralsStarUp"; }

private:
    void getFBInfo();
    void build();
    void initHeadAndName();
    void initButton();
    void refreshAttubutes();
    void refreshBar(double experience);
    void refreshBottomFrame(int mode);
    void refreshMidFrame();
    void refreshusedTimesLabel();
    void addStar();
    int stars() const;

    nlohmann::json data;
    double expShow = 0;
    std::array<int, 5> midTable{0, 0, 0, 0, 0};
    std::array<int, 4> bottomTable{0, 0, 0, 0};
    int usedTimes_ = 0;
    int totalUseTimes = 0;
    int64_t starID = 0;
    bool _isUpdate = false;
    std::map<std::string, engine::Ptr<KQRichText>> bonusLines_;
    std::map<std::string, std::string> bonusText_;
    engine::Ptr<ui::Widget> layout_, panel_;
};
