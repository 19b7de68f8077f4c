// The server-open discount bags (said 5, the older page): a lucky bag whose
// one reward the reply names and four fixed bags, each with a remaining
// count on the definition, and a countdown to the end on the device clock.
// Only an activity row would open it; it hands each new definition to it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class Text;
class Widget;
}

struct DiscountBag {
    const char* normal;
    const char* selected;
    const char* title;
    int listPrice, price;
    float lineScale;
    std::vector<std::pair<int, int>> contents; // item id and count; count 0 is a piece of equipment
    const char* note;
};

class Activity_3 : public ActivityPage {
public:
    // Layout tags: bag buttons 1 to 5, reward panel, remaining counts 31 to
    // 35, the selected bag's title, remaining count, list price, its line,
    // price and note, the bottom note, the two price captions, the
    // countdown, the buy and left buttons.
    static constexpr int64_t kPanel = 20, kLeft = 30, kTitle = 40, kSelectedLeft = 41, kListPrice = 42, kLine = 43,
                             kPrice = 44, kNote = 45, kBottomNote = 46, kPriceCaption = 47, kDiscountCaption = 48,
                             kCountdown = 49, kBuy = 50, kBack = 51;

    static const DiscountBag& bag(int number);

    static engine::Ptr<Activity_3> create(const nlohmann::json& definition,
                                          std::function<void(const nlohmann::json&)> handOn = nullptr);
    void select(int number);
    void buy();
    int selected() const { return nowClickBtnTag; }
    const nlohmann::json& definition() const { return data; }
    engine::Ptr<ui::Widget> panel() const { return panel_; }
    std::string describe() const override { return "Activity_3"; }

private:
    void build();
    void showBag(bool withNote);
    void drawCounts();
    void tick();
    void getBag();
    int64_t left(int number) const;

    nlohmann::json data;
    std::function<void(const nlohmann::json&)> handOn_;
    int nowClickBtnTag = 1;
    engine::Ptr<ui::Widget> root_, panel_;
};
