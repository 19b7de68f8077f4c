// What the equipment, secret and generals shops share: the page of
// "ShopLayerUI_1.json", listeners removed by unInit, the 1-second
// countdown to the server's renewal that reloads at 0 and is lowered by
// the time spent in the background, the confirm dialogs, and the markup
// line and fly-out of a bulk purchase.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/MainLayer/ContentLayer.h"
#include "Layer/ShopLayer/ShopPage.h"
#include "Layer/ShopLayer/ShopRules.h"

class SlotShopBase : public ContentLayer {
public:
    ~SlotShopBase() override;
    void unInit() override;
    double countdown() const { return countdown_; }
    const shop::ShopPage& page() const { return page_; }
    // The goods request of the shop.
    virtual void load() = 0;

protected:
    void listen(const std::string& event, std::function<void()> action);
    void listenDiffTime();
    void startClock();
    void stopClock();
    void removeListeners();
    static void confirm(const std::string& text, std::function<void()> action);
    // "ID2037" count "ID2038" name "ID2039" in the bulk purchase's colours.
    static std::string boughtLine(int64_t item, int64_t count);
    // After a bulk purchase: each unsold good into the bag, its line in a
    // toast and its item flown in.
    static void bookBulk(const std::vector<shop::ShopGoodsRecord>& goods);

    shop::ShopPage page_;
    double countdown_ = 200;
    std::vector<int> listeners_;
    int clock_ = 0;
};
