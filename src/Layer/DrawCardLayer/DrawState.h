// The recruit tab's rules, apart from any widget: the countdowns of the two
// free draws read from the draw-state record, what the wine button, the
// divine button and the guarantee counter show for them, the checks before
// a draw, and the draw result decoded whole before anything is applied.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tavern {

inline constexpr int kWineItem = 605;
inline constexpr double kWineCooldown = 600;
inline constexpr double kDivineCooldown = 172800;
inline constexpr int64_t kDivinePrice = 300;
// DrawTenTimesPrices: the divine ten-draw, a price of its own.
inline constexpr int64_t kDrawTenTimesPrices = 2888;
inline constexpr int kWineMax = 3;

// The free draw comes due below half a second.
inline bool runOut(double countdown) { return countdown < 0.5; }

// What reFreshBody takes from getPartnerDrawData: countdown = freedrawcd +
// cd - ts, a missing field reading 0. A record without its two elements
// (the empty {} of a fresh account) leaves both draws counting from their
// cooldowns, with no free wine left and the counter at 10.
struct DrawState {
    double UGNormalTime = kWineCooldown;
    double UGOneTime = kDivineCooldown;
    int64_t normalFreeTime = 0;
    int64_t timesForChengjiang = 10;
    bool known = false; // both records were there
};
DrawState readDrawState(const nlohmann::json& record);
// Element 1 (wine) of the record, or null.
nlohmann::json wineRecord(const nlohmann::json& record);

// cfg_draw's cooldown and price of a kind, these values when its row is absent.
double drawCooldown(int kind);
int64_t drawPrice(int kind);

// "%02d:%02d:%02d" of whole seconds (below 0 reads 00:00:00).
std::string countdownText(double seconds);

struct WineButton {
    bool isNormalFree = false;
    bool freeMarks = false; // ImageMianfeiBg1, LabelMianfeiNum, ImageFree1
    bool costMark = true;   // ImageXiaohaojiu
    bool countdown = false; // PanelTime1, LabelTime1
    std::string freeText;   // "%d/3"
    std::string timeText;
};
WineButton wineButton(double countdown, int64_t freeLeft);

struct DivineButton {
    bool isOneFree = false;
    std::string timeText; // "00:00:00" when free, else "..后免费"
};
DivineButton divineButton(double countdown);

struct Guarantee {
    bool ben = false, num10 = false, zhaimai = false, num = false;
    std::string numImage; // "%d.png" while num
};
Guarantee guarantee(int64_t counter, bool divineFree);

// What a press of a draw button does, before any request.
enum class DrawCheck { FreeDraw, PaidDraw, Confirm, NoWine, NoDiamonds };
DrawCheck wineCheck(int64_t freeLeft, bool normalFreeFlag, double wineHeld);
DrawCheck divineCheck(bool isOneFree, int64_t diamonds);
DrawCheck tenCheck(int64_t diamonds);

// One drawn thing, read and checked.
struct DrawEntry {
    std::string type;     // "9" general, "6" piece, else an item id
    nlohmann::json value; // the general record, the piece record, or the count
    int64_t count = 0;    // items
};
struct DrawResult {
    int64_t coins = 0;
    std::vector<DrawEntry> entries;
    nlohmann::json raw; // the payload, handed to the reveal
};
// The payload of a granted drawPartnerNew; a GameError naming what is
// damaged when an entry cannot be applied.
DrawResult decodeDrawResult(const nlohmann::json& payload);
DrawEntry decodeDrawEntry(const nlohmann::json& entry, const std::string& where);
// Applies one entry to the shared lists (addThings).
void addThings(const DrawEntry& entry);

} // namespace tavern
