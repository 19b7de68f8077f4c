// The four growth tabs of the general detail screen. Each is bound to its
// panel of "GeneralDetailUI.json", built with the screen's first record and
// refilled at every re-read; each sends its own request and, on success,
// marks the screen changed and has it read the record again.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Layer/Shared/GeneralsRules.h"
#include "engine/base/Types.h"

class GeneralDetailLayer;
namespace engine {
class Node;
}
namespace ui {
class Widget;
}

// Experience books 513, 514, 515 held down or in one go.
class GeneralLevelTab {
public:
    explicit GeneralLevelTab(GeneralDetailLayer& screen) : screen_(screen) {}
    void build();
    void refresh();
    // Touch events of the book buttons (book 513-515) and the one-key button (0).
    void bookTouch(int64_t book, int phase); // 0 began, 1 ended, 2 cancelled
    void oneKey();
    void refreshBookCounts();

    BookCounts bookCounts;
    std::optional<int64_t> zhiqianLevel;
    // The preview of a hold; the record itself is never written.
    int64_t previewLevel = 0, previewExp = 0;
    bool holding = false;

private:
    void tick();
    void release();
    void cancel();
    void send();
    void showNumbers();
    void showRemaining(int64_t book, int64_t remaining);
    int64_t& counted(int64_t book);
    int64_t held(int64_t book) const;
    static int64_t bookExp(int64_t book);
    static std::string bookName(int64_t book);

    GeneralDetailLayer& screen_;
    int64_t book_ = 0;
    int64_t levelBefore_ = 0, expBefore_ = 0;
    bool firstTick_ = false;
    bool emptyTouch_ = false;
};

// Ten slots, one-key wear, take off all and one-key strengthen.
class GeneralEquipmentTab {
public:
    explicit GeneralEquipmentTab(GeneralDetailLayer& screen) : screen_(screen) {}
    void build();
    void wear(bool takeOffAll);
    void strengthen();

    bool really = false;
    nlohmann::json wearChoice = nlohmann::json::array();

private:
    GeneralDetailLayer& screen_;
    bool wired_ = false;
};

// Star books held down, the mixture popup and the one-key request.
class GeneralStarTab {
public:
    explicit GeneralStarTab(GeneralDetailLayer& screen) : screen_(screen) {}
    void build();
    void refresh();
    void fillSlots();
    void slotTouch(int slot, int phase); // 0 began, 1 ended, 2 cancelled
    void oneKey();
    void readCounts();

    int64_t _itemCount[5] = {};
    int64_t _useItemId = 0, _useItemCout = 0;
    bool holding = false;

private:
    void tick();
    void sendHold();
    // A call spending star books; a refusal shows the slots as they are.
    void starCall(const std::string& func, const nlohmann::json& param);
    void starReply(bool granted, const nlohmann::json& items);
    void fillBonuses();

    GeneralDetailLayer& screen_;
};

// One quality step: costs, preview and the success popup.
class GeneralQualityTab {
public:
    explicit GeneralQualityTab(GeneralDetailLayer& screen) : screen_(screen) {}
    void fill(bool firstBuild);
    void press();

private:
    GeneralDetailLayer& screen_;
    bool highestViewShown_ = false;
    bool wired_ = false;
};
