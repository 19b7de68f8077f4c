// The bag family's tests' world: the hero family's server fixture with the
// bag family registered, items and pieces put in the mirror the way the
// server sends them (numbers as text), and the bag screen on the root.
#pragma once

#include "../equipment/HeroTestEnv.h"
#include "Layer/BackpackLayer/BackpackLayer.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "tests/support/Harness.h"

void registerBackpackFamily(ScreenRegistry& registry);

#include "Singleton/Services/ShopService.h"

// The quick-buy popup, recording the items it is asked for.
struct QuickBuy : Fake<ShopService> {
    std::vector<nlohmann::json> asked;
    engine::Ptr<engine::Node> fastBuy(const nlohmann::json& itemId, const nlohmann::json&) override
    {
        asked.push_back(itemId);
        return nullptr;
    }
};

class BagServerTest : public HeroServerTest {
protected:
    using json = nlohmann::json;
    using ScriptedReply = localserver::ScriptedReply;

    void SetUp() override
    {
        HeroServerTest::SetUp();
        registerBackpackFamily(ZUVOScreens());
        auto& user = User::getInstance();
        user.uid = 7;
        user.bag = 50;
        user.ug = 10000;
        user.isMaxBag = false;
        user.isTenPrize = false;
        ZUVO_Item = json::array();
        ZUVOTastGuideData = {};
    }
    void TearDown() override
    {
        bag.reset();
        ZUVO_Bag_Sprite.clear();
        HeroServerTest::TearDown();
    }
    // The items held, {id, count} pairs, as item records.
    static void hold(std::initializer_list<std::pair<int64_t, int64_t>> items)
    {
        ZUVO_Item = json::array();
        for (const auto& [id, count] : items)
            ZUVO_Item.push_back({{"uid", "7"}, {"itemid", std::to_string(id)}, {"count", std::to_string(count)}});
    }
    static int64_t count(int64_t id) { return wholeNumber(ZUVOItemCount(id), Whole::Floor); }
    // The bag screen built on the root, as the current layer.
    void openBag()
    {
        bag = BackpackLayer::create();
        toolRoot->addChild(bag, 0, int64_t{ZUVO_MAINLAYER::BACKPACK_LAYER});
        toolRoot->shown = ZUVO_MAINLAYER::BACKPACK_LAYER;
        bag->isInit();
        bag->setLayer();
    }
    // The buy-slots button of the counter panel, tapped where the player taps it.
    void tapBuy()
    {
        auto buy = test_support::findByPath(bag->layout(), "4016/4008");
        ASSERT_TRUE(buy);
        tap(buy);
    }
    // The item ids of the item grid, row by row.
    std::vector<int64_t> listedItems() const;
    // A granted reply {1, {1, elements...}}.
    static ScriptedReply granted(json elements)
    {
        json payload = json::array({1});
        for (auto& e : elements)
            payload.push_back(e);
        return ScriptedReply::withJson(json::array({1, payload}));
    }

    engine::Ptr<BackpackLayer> bag;
};

#include "Layer/Shared/ItemSprite.h"
#include "ui/ListView.h"

inline std::vector<int64_t> BagServerTest::listedItems() const
{
    std::vector<int64_t> ids;
    for (const auto& row : bag->itemList()->getItems())
        for (const auto& cell : row->children())
            if (auto item = std::dynamic_pointer_cast<ItemSprite>(cell))
                ids.push_back(item->itemId());
    return ids;
}
