#include "Layer/ShopLayer/HonorConvertLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/ShopLayer/ShopPage.h"
#include "Layer/ShopLayer/ShopRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "ui/ListView.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

Ptr<HonorConvertLayer> HonorConvertLayer::create() { return std::make_shared<HonorConvertLayer>(); }

void HonorConvertLayer::setLayer()
{
    auto page = shop::loadShopPage(*this);
    for (const auto& w : {page.buyAll, page.help, page.refresh, page.luck, page.back})
        shop::hide(w);
    label_ = page.label;
    if (label_)
        label_->setAnchorPoint({0.5f, 0.5f});
    list_ = page.list;
    showHonour();
    if (page.time) {
        page.time->setVisible(true);
        setText(page.time, ZUVOGetLanguage("ID8084"));
        onRelease(page.time, [] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(ZUVO_OpenIndex::PKChang);
        });
    }
    fillList();
    built_ = true;
}

void HonorConvertLayer::unInit()
{
    list_ = nullptr;
    label_ = nullptr;
    ContentLayer::unInit();
}

void HonorConvertLayer::showHonour()
{
    setText(label_, ZUVOGetLanguage("ID3010") +
                        std::to_string(static_cast<int64_t>(ZUVOItemCount(shop::kHonourItem))));
}

void HonorConvertLayer::fillList()
{
    if (!list_)
        return;
    list_->removeAllItems();
    for (size_t i = 0; i < shop::kHonourGoods.size(); ++i) {
        const auto& good = shop::kHonourGoods[i];
        auto cell = shop::plainCell(shop::itemRow(good.item, good.count, "icon_rongyuzhi.png", 0.9f, good.price));
        auto button = named(cell, "BuyButton");
        if (button) {
            button->setTag(static_cast<int>(i));
            engine::WeakPtr<HonorConvertLayer> weak = std::static_pointer_cast<HonorConvertLayer>(shared_from_this());
            const int index = static_cast<int>(i);
            onRelease(button, [weak, index, raw = button.get()] {
                ZUVOPlaySoundId(ZUVO_Sound::faceclose);
                ZUVOTastGuideData.isTastGuide = false;
                raw->removeChildByTag(888888);
                if (auto self = weak.lock())
                    self->buy(index);
            });
            if (ZUVOTastGuideData.isTastGuide && i == 3)
                ZUVOTastGuideControlFinger(button.get());
        }
        cell->setName("row_" + std::to_string(i + 1));
        list_->pushBackCustomItem(cell);
    }
    list_->refreshView();
}

void HonorConvertLayer::buy(int index)
{
    ZUVOCall("buyHonorShopItem", json::array({index}).dump()).send(this, [this](const ServerResponse& reply) {
        const Reply bought = reply[2][2];
        const json item = bought[1].json();
        serverWhole(item, Whole::Truncate, "item id");
        const int64_t count = bought[2].asInt();
        const int64_t spent = bought[3].asInt();
        ZUVOItemDeduct(item, count);
        ZUVOItemDeduct(shop::kHonourItem, -spent);
        ZUVOFlyProp(1, item, count);
        if (!built_)
            return;
        showHonour();
        fillList();
    });
}
