// The numbers and choices of the campaign screens, apart from their
// widgets: where a stage lies, which picture and label a stage node shows,
// where the map scrolls, chest states, the sweep gates and counts, the
// prices of boss attempts, food and elite attempts, the food-shortage
// offer, which elite copies of a page are open, where the elite screen
// scrolls to show one copy, and which chapter the boss-reward popup opens
// on. Pure: each reads its arguments (and, where named, the design tables)
// and returns.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CampaignRules {

// Stage N lies in chapter ceil(N / 8), slot ((N - 1) mod 8) + 1. Stages
// below 1 count as stage 1.
int64_t chapterOf(int64_t stage);
int slotOf(int64_t stage);
// A stage's stars as its star record holds them: anything but 0 to 3 is none.
int starCount(double stars);
// The first stage of a chapter.
int64_t firstStageOf(int64_t chapter);

// A stage node's picture against the furthest stage: cleared, furthest or
// locked, with the chapter's last stage drawn apart.
std::string nodePicture(int64_t stage, int64_t umid, bool lastOfChapter);

// Which of a chapter's eight nodes carry the attempt label instead of the
// plain name: every stage with a star and the first starless one. Without
// a summary only the first does.
std::array<bool, 8> attemptLabels(const std::optional<std::array<int, 8>>& stars);

// The vertical scroll percent (0 top, 100 bottom) that centres the focus
// node placed at y on a background of height H in a window of height V;
// 0 without a focus node or a background no taller than the window.
int focusScrollPercent(double backgroundHeight, double windowHeight, std::optional<double> focusY);

// Chest n (1-3) of a chapter: 0 not reached, 1 claimable, 2 claimed.
// Thresholds 10, 18 and 24 stars; none for another n or no summary.
inline constexpr int kChestStars[3] = {10, 18, 24};
int chestState(std::optional<double> totalStar, std::optional<double> claimed, int n);

// The sweep needs three stars and VIP 1 or level 30; the one-key sweep
// three stars and VIP 5.
bool sweepUsable(int stars, int vip, int level);
bool oneKeySweepUsable(int stars, int vip);
// Sweeps of a one-key sweep: as many as attempts and food allow; a stage
// whose fights cost no food is swept once per attempt.
int64_t oneKeySweepCount(int64_t attempts, int64_t food, int64_t needfood);

// One food or diamond amount against a cost: enough when it reaches it.
inline bool canAfford(int64_t have, int64_t cost) { return have >= cost; }
// The stage boss's food and diamonds against a cost: enough only above it,
// so an amount equal to the cost counts as short.
inline bool bossAffords(int64_t have, int64_t cost) { return have > cost; }

// The diamonds of the next boss-attempt purchase on a stage with `made`
// purchases: 20, 40, 60 ...; each buys ten attempts.
inline int64_t attemptPrice(int64_t made) { return 20 * (made + 1); }
inline constexpr int kAttemptsPerStage = 10;
inline constexpr int kAttemptsPerPurchase = 10;
inline constexpr int kFoodPerPurchase = 500;

// What a food shortage offers, in order: robbing (action points and a
// barrack), the manor's granary (food ready there), else buying food.
enum class FoodOffer { Robbery, Granary, Purchase };
FoodOffer foodShortageOffer(int64_t actionPoints, bool robbingOpen, int64_t granaryFood);

// Elite copies: the number of consecutive cfg_jyboss rows from 1, and the
// diamonds of purchase number `ordinal` (1 the first).
int eliteCopyCount();
int elitePrice(int64_t ordinal);
inline constexpr int kEliteSlots = 9;
// Copy id of slot s (1-9) of page p (1 on).
inline int64_t eliteCopyId(int page, int slot) { return int64_t{kEliteSlots} * (page - 1) + slot; }

// The last cleared copy of the page named by its fubenLv in a curcopyid
// text ("lv|last,lv|last"): the later of two entries counts; none without
// an entry or with unreadable entries only.
std::optional<int64_t> eliteLastCleared(const std::string& curcopyid, int64_t fubenLv);

// The walk over one page's nine slots.
struct ElitePage {
    bool locked = false;                  // the chapter requirement is not met
    std::array<bool, kEliteSlots> open{}; // bright with the challenge or sweep caption
    std::array<bool, kEliteSlots> cleared{};
    int scrollSlot = 1;                   // the slot at the top of the list (1-6)
};
// fubenLv of the page's first copy, the furthest stage and the page's entry.
ElitePage eliteWalk(int page, int64_t fubenLv, int64_t umid, std::optional<int64_t> lastCleared);

// What gotoCopy shows: the page (none beyond the last), the tab at the
// strip's left edge, the slot and the slot at the top of the list.
struct EliteFocus {
    std::optional<int> page;
    int leftTab = 1;
    int slot = 1;
    int scrollSlot = 1;
};
EliteFocus eliteFocus(int64_t copyId, int pages);

// The boss-reward popup's chapter and focus boss from the chapter-boss
// record (last boss id text, claimed ids), the furthest stage and whether
// a chapter has a design row.
struct ChapterChoice {
    int64_t chapter = 1;
    std::optional<int64_t> focus; // none: left as it was
};
ChapterChoice chooseRewardChapter(const std::string& lastBoss, const std::vector<int64_t>& claimed, int64_t umid,
                                  bool (*chapterExists)(int64_t chapter));
// The percent a list of eight equal rows jumps to so that the boss's row
// comes into view.
int rewardRowPercent(int64_t bossId, double innerHeight, double viewHeight);

// The stage-switch panel's price of one attempt by the purchases made.
int stageSwitchPrice(int64_t bought);

} // namespace CampaignRules
