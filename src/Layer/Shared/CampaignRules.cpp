/*
 * Computes the campaign screens' positions, states, prices and choices from plain values, so the
 * same arguments and design tables give the same answer. Stage numbering in eights underlies the
 * chapter, slot and reward rules, and elite copies are numbered in nines per page. For an elite
 * page, the last cleared copy is first read from the record text and then handed to the walk over
 * its slots. Out-of-range input is mostly clamped or given a default rather than reported.
 */
#include "Layer/Shared/CampaignRules.h"

#include <algorithm>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOFormat.h"

namespace CampaignRules {

// Adding 7 before dividing rounds up: stage 8 is chapter 1 and stage 9 chapter 2. The first test
// keeps zero and negative stages out of the division.
int64_t chapterOf(int64_t stage) { return stage <= 1 ? 1 : (stage + 7) / 8; }

int slotOf(int64_t stage) { return stage <= 1 ? 1 : static_cast<int>((stage - 1) % 8) + 1; }

int starCount(double stars)
{
    auto n = tryWholeNumber(stars, Whole::Truncate);
    return n && *n >= 0 && *n <= 3 ? static_cast<int>(*n) : 0;
}

int64_t firstStageOf(int64_t chapter) { return 8 * (std::max<int64_t>(chapter, 1) - 1) + 1; }

std::string nodePicture(int64_t stage, int64_t umid, bool lastOfChapter)
{
    // Compares with the furthest stage: those before it get 3, the stage itself 1, and those after
    // it 2.
    const char* state = stage < umid ? "3" : stage == umid ? "1" : "2";
    return std::string("icon_fight_") + (lastOfChapter ? "2_" : "1_") + state + ".png";
}

std::array<bool, 8> attemptLabels(const std::optional<std::array<int, 8>>& stars)
{
    std::array<bool, 8> labels{};
    // Only the first stage without stars gets a label: stars 3, 2, 0, 0 label the first three
    // nodes and leave the fourth plain.
    bool firstStarless = true;
    for (size_t i = 0; i < labels.size(); ++i) {
        int s = stars ? (*stars)[i] : 0;
        if (s > 0) {
            labels[i] = true;
        } else if (firstStarless) {
            labels[i] = true;
            firstStarless = false;
        }
    }
    return labels;
}

int focusScrollPercent(double backgroundHeight, double windowHeight, std::optional<double> focusY)
{
    const double range = backgroundHeight - windowHeight;
    // This also keeps the division below from a zero range.
    if (!focusY || range <= 0)
        return 0;
    // A larger y gives a smaller percent. With a background of 2000, a window of 1000 and the
    // focus at 1250, this is (1000 - 750) / 1000, so 25. Focus points near an edge go past 0 or
    // 100 and are clamped.
    double p = std::floor((range - (*focusY - windowHeight / 2)) / range * 100);
    return static_cast<int>(std::clamp(p, 0.0, 100.0));
}

int chestState(std::optional<double> totalStar, std::optional<double> claimed, int n)
{
    if (!totalStar || n < 1 || n > 3)
        return 0;
    // A claimed chest stays claimed whatever the star total says; a missing flag counts as not
    // claimed.
    if (claimed.value_or(0) != 0)
        return 2;
    return *totalStar >= kChestStars[n - 1] ? 1 : 0;
}

bool sweepUsable(int stars, int vip, int level) { return stars == 3 && (vip >= 1 || level >= 30); }

bool oneKeySweepUsable(int stars, int vip) { return stars == 3 && vip >= 5; }

int64_t oneKeySweepCount(int64_t attempts, int64_t food, int64_t needfood)
{
    if (attempts <= 0)
        return 0;
    // Must come before the division. With 10 attempts, 47 food and a cost of 6, the result is 7;
    // negative food counts as 0.
    if (needfood <= 0)
        return attempts;
    return std::min(attempts, std::max<int64_t>(food, 0) / needfood);
}

FoodOffer foodShortageOffer(int64_t actionPoints, bool robbingOpen, int64_t granaryFood)
{
    if (actionPoints > 0 && robbingOpen)
        return FoodOffer::Robbery;
    if (granaryFood != 0)
        return FoodOffer::Granary;
    return FoodOffer::Purchase;
}

int eliteCopyCount()
{
    const auto& table = configures::designTable("cfg_jyboss");
    int n = 0;
    // Stops at the first missing row, so rows after a gap are not counted.
    while (table.row(int64_t{n + 1}))
        ++n;
    return n;
}

int elitePrice(int64_t ordinal)
{
    static const int prices[] = {50, 100, 100, 200, 200, 200, 300, 300, 300, 300, 400, 400};
    constexpr int64_t count = sizeof(prices) / sizeof(prices[0]);
    if (ordinal > count)
        return 400;
    // Ordinals below 1 take the first price, and those past the list were already given 400 above.
    return prices[std::max<int64_t>(ordinal, 1) - 1];
}

std::optional<int64_t> eliteLastCleared(const std::string& curcopyid, int64_t fubenLv)
{
    std::optional<int64_t> last;
    for (const auto& entry : ZUVOSplit(curcopyid, ',').value_or(std::vector<std::string>{})) {
        auto parts = ZUVOSplit(entry, '|');
        if (!parts || parts->size() < 2)
            continue;
        auto lv = tryServerWhole(nlohmann::json((*parts)[0]), Whole::Truncate);
        auto id = tryServerWhole(nlohmann::json((*parts)[1]), Whole::Truncate);
        // For level 10, the text "10|3,20|12,10|5" gives 5.
        if (lv && id && *lv == fubenLv)
            last = *id;
    }
    return last;
}

ElitePage eliteWalk(int page, int64_t fubenLv, int64_t umid, std::optional<int64_t> lastCleared)
{
    ElitePage walk;
    int lastOpen = 0;
    if (!lastCleared) {
        // Compares eights, not the stages themselves: with fubenLv 24, a umid of 23 gives 2
        // against 3 and locks the page, while 24 opens its first slot.
        if (umid / 8 < fubenLv / 8) {
            walk.locked = true;
            return walk;
        }
        walk.open[0] = true;
        lastOpen = 1;
    } else {
        for (int s = 1; s <= kEliteSlots; ++s) {
            int64_t copy = eliteCopyId(page, s);
            // Copies rise with the slot, so the first one out of reach ends the walk. On page 2
            // with 12 cleared, slots 1 to 3 are cleared, slot 4 (copy 13) is open, and the rest
            // stay closed.
            if (copy > *lastCleared + 1)
                break;
            walk.open[s - 1] = true;
            walk.cleared[s - 1] = copy <= *lastCleared;
            lastOpen = s;
        }
    }
    // A fully open page, or one with nothing open, starts at the top. Otherwise the last open slot
    // leads the list, held at 6 for slots 7 and 8.
    walk.scrollSlot = lastOpen >= kEliteSlots || lastOpen < 1 ? 1 : std::min(lastOpen, 6);
    return walk;
}

EliteFocus eliteFocus(int64_t copyId, int pages)
{
    EliteFocus focus;
    const int64_t page = copyId <= 0 ? 1 : (copyId + kEliteSlots - 1) / kEliteSlots;
    if (page <= pages) {
        focus.page = static_cast<int>(page);
        // The left tab stops at pages - 3, and at 1 for short strips. Copy 20 with 5 pages gives
        // page 3, left tab 2 and slot 2.
        focus.leftTab = static_cast<int>(std::max<int64_t>(std::min<int64_t>(page, pages - 3), 1));
    }
    const int64_t rest = copyId % kEliteSlots;
    // The last copy of a page leaves remainder 0 and belongs to slot 9; a negative remainder is
    // lifted into range.
    focus.slot = rest == 0 ? kEliteSlots : static_cast<int>(rest < 0 ? rest + kEliteSlots : rest);
    focus.scrollSlot = std::min(focus.slot, 6);
    return focus;
}

ChapterChoice chooseRewardChapter(const std::string& lastBoss, const std::vector<int64_t>& claimed, int64_t umid,
                                  bool (*chapterExists)(int64_t chapter))
{
    ChapterChoice choice;
    auto last = lastBoss.empty() ? std::nullopt : tryServerWhole(nlohmann::json(lastBoss), Whole::Truncate);
    if (last) {
        const int64_t top = *last;
        std::optional<int64_t> unclaimed;
        // Looks for the lowest unclaimed boss, not the newest: with last boss 10 and 1 to 8
        // claimed, boss 9 is the focus and chapter 2 opens. With an empty or unreadable text, the
        // defaults stay: chapter 1 and no focus.
        for (int64_t i = 1; i <= top && !unclaimed; ++i)
            if (std::find(claimed.begin(), claimed.end(), i) == claimed.end())
                unclaimed = i;
        if (unclaimed) {
            choice.chapter = chapterOf(*unclaimed);
            choice.focus = *unclaimed;
        } else {
            choice.chapter = chapterOf(top + 1);
            choice.focus = umid;
        }
    }
    // Past the table: its last chapter (the chapters run from 1 without a gap),
    // so every row shown names a boss the tables hold.
    if (chapterExists && choice.chapter > 1 && !chapterExists(choice.chapter)) {
        // Searches for the highest existing chapter by halving, taking chapter 1 as present. The
        // middle is rounded up because with two candidates left a lower middle would equal lo and
        // never move it.
        int64_t lo = 1, hi = choice.chapter - 1;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo + 1) / 2;
            if (chapterExists(mid))
                lo = mid;
            else
                hi = mid - 1;
        }
        choice.chapter = lo;
    }
    return choice;
}

int rewardRowPercent(int64_t bossId, double innerHeight, double viewHeight)
{
    const int slot = bossId <= 0 ? 0 : static_cast<int>((bossId - 1) % 8);
    const double range = innerHeight - viewHeight;
    if (range <= 0)
        return 0;
    // Takes the row's top edge as a share of the scrollable height: boss 12 is row index 3, so
    // with heights 800 and 400 it is 300 / 400, or 75. Lower rows can pass 100 and are clamped.
    double p = std::floor(innerHeight / 8 * slot / range * 100);
    return static_cast<int>(std::clamp(p, 0.0, 100.0));
}

int stageSwitchPrice(int64_t bought)
{
    // The bounds count purchases already made: the first costs 50, the next two 100, the next
    // three 200, the next four 400, and later ones 800.
    if (bought <= 0)
        return 50;
    if (bought <= 2)
        return 100;
    if (bought <= 5)
        return 200;
    if (bought <= 9)
        return 400;
    return 800;
}

} // namespace CampaignRules
