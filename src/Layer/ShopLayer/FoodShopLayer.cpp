/*
 * Sets up the shared shop page once, at creation, and fills its list with three ShopSprite cells.
 * The cells get an empty goods record, so only their number and kind tell them apart.
 */
#include "Layer/ShopLayer/FoodShopLayer.h"

#include "Layer/MainScreen.h"
#include "Layer/Shared/ShopPage.h"
#include "Layer/ShopLayer/ShopSprite.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOSound.h"
#include "ui/ListView.h"

using engine::Ptr;

Ptr<FoodShopLayer> FoodShopLayer::create()
{
    auto layer = std::make_shared<FoodShopLayer>();
    layer->build();
    return layer;
}

void FoodShopLayer::build()
{
    auto page = shop::loadShopPage(*this);
    for (const auto& w : {page.buyAll, page.refresh, page.notice, page.time, page.help, page.back})
        shop::hide(w);
    zuvo_ui::onRelease(page.back, [] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto main = ZUVOMainScreen())
            main->setLayer(ZUVO_PlaceOne);
        // Overwritten only after the switch, since setLayer needs the place remembered before.
        ZUVO_PlaceOne = ZUVO_MAINLAYER::Shop_Choose;
    });
    list_ = page.list;
    // Without a list the page stays up, just with no cells.
    if (!list_)
        return;
    for (int n = 1; n <= 3; ++n)
        list_->pushBackCustomItem(ShopSprite::create({}, n, 4));
    list_->refreshView();
}
