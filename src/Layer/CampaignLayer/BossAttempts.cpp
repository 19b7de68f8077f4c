/*
 * Answers per stage from a table kept per chapter: CampaignRules turns a stage into its chapter
 * and a slot, and the slot picks the counter. Every stage call goes through chapter(), which makes
 * sure the table is built before it is read or changed.
 */
#include "Layer/CampaignLayer/BossAttempts.h"

#include "Layer/Shared/CampaignRules.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"

namespace {

// Eight numbers from a packed text "a,b,c,...": a missing or unreadable
// piece keeps the default of its slot.
void unpack(const nlohmann::json& packed, std::array<int64_t, 8>& out)
{
    // "3,x,7" sets slots 1 and 3 and leaves the rest at their defaults; pieces after the eighth
    // are ignored.
    std::string text = packed.is_string() ? packed.get<std::string>() : "";
    auto pieces = ZUVOSplit(text, ',').value_or(std::vector<std::string>{});
    for (size_t i = 0; i < out.size() && i < pieces.size(); ++i)
        if (auto n = tryServerWhole(nlohmann::json(pieces[i]), Whole::Truncate))
            out[i] = *n;
}

} // namespace

int64_t chapterRecordId(const nlohmann::json& record, size_t position)
{
    if (record.is_object() && record.contains("id"))
        if (auto id = tryServerWhole(record["id"], Whole::Truncate))
            return *id;
    return static_cast<int64_t>(position);
}

const nlohmann::json* chapterRecord(const nlohmann::json& records, int64_t chapter)
{
    if (!records.is_array())
        return nullptr;
    // Returns the first match, as a pointer into the caller's list, valid only while that list is
    // unchanged.
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].is_object() && chapterRecordId(records[i], i + 1) == chapter)
            return &records[i];
    return nullptr;
}

void BossAttempts::build(const nlohmann::json& records)
{
    chapters_.clear();
    // Set even when the records are no list, so later questions use fresh chapters and do not
    // build again until drop().
    built_ = true;
    if (!records.is_array())
        return;
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        if (!record.is_object())
            continue;
        Chapter entry;
        if (record.contains("pvbfighttimes"))
            unpack(record["pvbfighttimes"], entry.left);
        if (record.contains("pvbbuytimes"))
            unpack(record["pvbbuytimes"], entry.bought);
        // Of two records with the same id the later one wins.
        chapters_[chapterRecordId(record, i + 1)] = entry;
    }
}

void BossAttempts::ensureBuilt()
{
    if (!built_)
        build(User::getInstance().mapStarData);
}

BossAttempts::Chapter& BossAttempts::chapter(int64_t chapter)
{
    // Build first: a later build would clear an entry made here. The lookup inserts a missing
    // chapter, so even a read makes hasChapter() true.
    ensureBuilt();
    return chapters_[chapter];
}

int64_t BossAttempts::left(int64_t stage)
{
    // Slots count from 1, so slot 1 is index 0; slotOf must give 1 to 8.
    return chapter(CampaignRules::chapterOf(stage)).left[static_cast<size_t>(CampaignRules::slotOf(stage) - 1)];
}

int64_t BossAttempts::bought(int64_t stage)
{
    return chapter(CampaignRules::chapterOf(stage)).bought[static_cast<size_t>(CampaignRules::slotOf(stage) - 1)];
}

void BossAttempts::addPurchase(int64_t stage)
{
    auto& entry = chapter(CampaignRules::chapterOf(stage));
    const auto slot = static_cast<size_t>(CampaignRules::slotOf(stage) - 1);
    entry.bought[slot] = ZUVOAddCounts(entry.bought[slot], 1);
    entry.left[slot] = ZUVOAddCounts(entry.left[slot], CampaignRules::kAttemptsPerPurchase);
}
