// The shops' arithmetic and decoding, free of widgets: unit prices of the
// common shop, the honour goods, the hub's tiles, the goods cell's looks,
// the equipment shop's packed codes, the slot strings of the secret and
// generals shops with their renewal notices, and the coin-buying tiers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Reply;

namespace shop {

// ---- common shop and quick buy ----
inline constexpr int kMaxCount = 100;
// price × sale / 10000, rounded down.
int64_t unitPrice(int64_t price, int64_t sale);
struct NormalGood {
    int64_t itemid = 0;
    int64_t itemnum = 0;
    int64_t unit = 0;
};
// Rows "1", "2", ... of cfg_normalshop up to the first missing one.
std::vector<NormalGood> normalGoods();
std::optional<NormalGood> normalGoodFor(int64_t itemid);
// The four level-6 gems of the quick buy opened without an item.
inline constexpr std::array<int64_t, 4> kGemItems{106, 206, 306, 406};

// ---- honour shop ----
struct HonourGood {
    int64_t item;
    int64_t count;
    int64_t price;
};
inline constexpr std::array<HonourGood, 6> kHonourGoods{
    {{4, 1, 1500}, {12, 1, 250}, {13, 1, 800}, {41, 1, 50}, {42, 1, 150}, {43, 1, 450}}};
inline constexpr int64_t kHonourItem = 7;
// The rotating honour goods: code N gives the item N / 100000, the count
// from its ten-thousands digit (0: 10) and the rate from its hundreds digit.
struct HonourCode {
    int64_t code = 0;
    int64_t item = 0;
    int64_t count = 0;
    int rate = 0;
    int64_t price = 0; // base × count × (10 − rate) / 10, rounded down
};
HonourCode decodeHonourCode(int64_t code);
int64_t honourBasePrice(int64_t item);
// 10, then 30 (1-2 made), 80 (3-5), 150 (6 on).
int64_t honourRefreshCost(int64_t reset);

// ---- hub ----
// The tiles in build order; `open` is the silent unlock test of a function id.
std::vector<int> hubTiles(const std::function<bool(int)>& open, bool inGuild);
// Tile picture and function jump of a shop number.
std::string tilePicture(int shop);
int tileFunction(int shop);

// ---- goods cell ----
struct ShopGoodsRecord {
    std::optional<int64_t> eId;
    int64_t lv = 0;
    int64_t etype = 0;
    std::optional<int64_t> itemID;
    std::optional<int64_t> partnerId;
    int64_t itemCount = 0;
    int64_t price = 0;
    int buyType = 0;
    int64_t buyID = 0;
    std::optional<int> blackItem;
    std::string isBuy = "0";
    bool wujiang = false;
    double rate = 0;
    int star = 0;
    int index = 0;
    bool isSell = false;
    std::function<void(int64_t)> callfunc;
    // The id of the good, for the buy button's tag and the fly-out.
    int64_t goodId() const { return eId ? *eId : itemID ? *itemID : partnerId ? *partnerId : 0; }
};
// 0 below VIP 3, 1 for 3-5, 2 for 6-8, 3 from 9.
int vipTier(int vip);
enum class CellLook { Goods, Vip, Food };
// Kind none is the equipment shop's.
CellLook cellLook(std::optional<int> kind, int index, int vip);
// The discount flag's picture, empty when no flag shows.
std::string rateFlag(double rate);
std::string starFrame(int star);
// VipLevel and OpenLabel2 of the VIP row.
std::pair<std::string, std::string> vipRowTexts(int vip);

// ---- equipment shop ----
struct EquipCode {
    int star = 0;
    int pay = 0;
    int discount = 0;
    int64_t rest = 0;
    bool isEquipment() const { return rest > 1000; }
    int64_t item() const { return rest / 10; }
    int64_t count() const { return rest % 10 == 0 ? 10 : rest % 10; }
};
EquipCode decodeEquipCode(int64_t code);
// Equipment price for the piece's level; item packs by item and count.
int64_t equipPiecePrice(const EquipCode& c, int64_t lv);
std::optional<int64_t> equipPackPrice(const EquipCode& c);
int64_t equipRefreshCost(int64_t reset);
int64_t equipLuck(int64_t n);
// Sold when listed in `buys` or 10 or less.
bool equipCodeSold(int64_t code, const std::vector<int64_t>& buys);
// The codes of a goods record's `goods` text (joined by ","; a `goods` that
// is no text or a code that is no whole number is a damaged reply,
// engine::GameError) and of its `buys` text (unreadable ones left out).
struct GoodsCodes {
    std::vector<int64_t> goods, buys;
};
GoodsCodes readGoodsCodes(const Reply& record);

// ---- secret and generals shops ----
int64_t secretRollCost(int64_t refreshcount);
int64_t generalsRenewCost(int64_t refreshcount);
int64_t generalsPrice(int64_t base, double rate);
int generalsStar(int64_t id);
struct Notice {
    const char* textId;
    int hour;
};
Notice secretNotice(int hour);
Notice generalsNotice(int hour);
// The hour of day of a server time in the device's time zone.
int localHour(int64_t t);
// The slot strings of item0..item9 that are not "0", each with "|" and
// its slot number appended.
std::vector<std::string> collectSlots(const nlohmann::json& record);

// ---- coin buying ----
struct CoinTier {
    int64_t price = 0;
    int64_t coin = 0;
};
CoinTier coinTier(int64_t n);
// The caption kind of a multiplier list, 1 to 4.
int checkCritical(const nlohmann::json& multipliers);

} // namespace shop

namespace shop {
// The numbers of a slot string's first `fields` fields; a slot with fewer
// fields or one that is no number is a damaged reply (engine::GameError).
std::vector<double> slotNumbers(const std::string& slot, size_t fields);
} // namespace shop
