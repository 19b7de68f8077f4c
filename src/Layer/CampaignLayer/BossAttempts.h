// The stage-boss attempts of every campaign stage as the client mirrors
// them: per chapter, the attempts left and the purchases made on each of
// its eight stages. Built from the chapter star records (User.mapStarData)
// the first time it is asked, changed by the purchases made since, and
// rebuilt when the records are fetched again. Chapters are found by the
// record's `id` (its list position when it carries none), so a list that
// skips a chapter changes no other chapter; a chapter without a record
// has ten attempts and no purchase on each stage.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

class BossAttempts {
public:
    struct Chapter {
        std::array<int64_t, 8> left{10, 10, 10, 10, 10, 10, 10, 10};
        std::array<int64_t, 8> bought{};
    };

    bool built() const { return built_; }
    // Replaces the table by the one the records give.
    void build(const nlohmann::json& records);
    // Builds from User.mapStarData when the table does not exist.
    void ensureBuilt();
    void drop()
    {
        chapters_.clear();
        built_ = false;
    }

    // The chapter's entry, made fresh (ten attempts, no purchase) when it
    // has none; no other chapter changes.
    Chapter& chapter(int64_t chapter);
    bool hasChapter(int64_t chapter) const { return chapters_.count(chapter) != 0; }

    int64_t left(int64_t stage);
    int64_t bought(int64_t stage);
    // A purchase made: ten more attempts and one more purchase.
    void addPurchase(int64_t stage);

    const std::map<int64_t, Chapter>& chapters() const { return chapters_; }

private:
    std::map<int64_t, Chapter> chapters_;
    bool built_ = false;
};

// The chapter id of a star record: its `id`, else its 1-based position.
int64_t chapterRecordId(const nlohmann::json& record, size_t position);
// The record of that chapter in a list of star records, or null.
const nlohmann::json* chapterRecord(const nlohmann::json& records, int64_t chapter);
