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
#include "Singleton/Reply.h"
#include "Layer/Shared/ShopPage.h"
#include "Layer/ShopLayer/ShopRules.h"

class SlotShopBase : public ContentLayer {
public:
    ~SlotShopBase() override;
    void unInit() override;
    double countdown() const { return countdown_; }
    const shop::ShopPage& page() const { return page_; }
    // The goods request of the shop.
    virtual void load() = 0;
    // After a bulk purchase was booked.
    virtual void afterBulk() {}

protected:
    // The page with its button titles, the time, help and back buttons and
    // the spare label hidden.
    void preparePage();
    // Reads a slot record whole, each slot with that many fields, before
    // anything is kept: its renewal count, and the countdown set from it.
    struct SlotRecord {
        int64_t refreshcount = 0;
        std::vector<std::string> slots;
    };
    SlotRecord readSlots(const Reply& record, size_t fields);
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
    // Buy every unsold good: refused locally only for the diamonds; the
    // confirmed request takes both totals, books the goods and reloads.
    void offerBuyAll(const char* func, const std::string& text, int64_t diamonds, int64_t otherItem, int64_t other);
    // A paid roll: asked first unless free; its diamonds taken, then a reload.
    void offerRoll(const char* func, int64_t cost, bool askWhenFree);

    std::vector<shop::ShopGoodsRecord> goods_;
    shop::ShopPage page_;
    double countdown_ = 200;
    std::vector<int> listeners_;
    int clock_ = 0;
};
