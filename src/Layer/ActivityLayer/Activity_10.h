// The soul-gift shop (said 6): one offer for the player's job at 1888
// diamonds and four bundles of 1500 divine-beast fragments at 588, each
// bundle with the remaining count the server keeps on the definition.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class Text;
class Widget;
}

class Activity_10 : public ActivityPage {
public:
    static constexpr int kJobPrice = 1888, kBundlePrice = 588, kBundleCount = 1500;
    // Layout tags: the offer buttons are 1 (job) and 2 to 5 (bundles), the
    // remaining counts 41 to 44.
    static constexpr int64_t kJobPicture = 10, kJobName = 11, kJobPriceLabel = 12, kBundleName = 20,
                             kBundlePriceLabel = 30, kLeft = 40, kClose = 99;

    static engine::Ptr<Activity_10> create(const nlohmann::json& definition);
    // "zhan", "gong" or "fa" by job (1 for anything else).
    static std::string jobWord(int job);

    void buy(int requestIndex);
    const nlohmann::json& definition() const { return data; }
    int touched() const { return touchId; }
    std::string describe() const override { return "Activity_10"; }

private:
    void build();
    void drawCounts();

    nlohmann::json data;
    int touchId = 0;
    engine::Ptr<ui::Widget> root_;
};
