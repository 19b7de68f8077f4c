/*
 * Sells five offers for diamonds: offer 0 is an item for the player's job, offers 1 to 4 are
 * bundles with a count from the event definition. build fills the labels and ties each button to
 * buy, which sends the offer and books the reply. A bundle's reply also brings a new definition,
 * which replaces data and the shared row before the counts are drawn again. touchId carries the
 * chosen offer from the request to the reply.
 */
#include "Layer/ActivityLayer/Activity_10.h"

#include "Layer/ActivityLayer/GiftShopLines.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

// The said under which the shared definition row is replaced after a bundle is bought.
constexpr int kSaid = 6;

// A label missing from the layout is skipped without an error.
void setText(const Ptr<ui::Widget>& root, int64_t tag, const std::string& text)
{
    if (auto label = ui::findByTag<ui::Text>(root, tag))
        label->setString(text);
}

} // namespace

Ptr<Activity_10> Activity_10::create(const json& definition)
{
    auto page = std::make_shared<Activity_10>();
    page->data = definition;
    page->build();
    return page;
}

// The word is the middle of a picture name: job 2 gives icon_gong_4.png. Any number other than 2
// or 3 gives zhan.
std::string Activity_10::jobWord(int job)
{
    switch (job) {
    case 2: return "gong";
    case 3: return "fa";
    default: return "zhan";
    }
}

void Activity_10::build()
{
    auto layout = ui::loadLayout("ActivityUI_10.json");
    addChild(layout);
    root_ = layout;
    const std::string price = ZUVOGetLanguage("ID2045");
    if (auto picture = ui::findByTag<ui::ImageView>(root_, kJobPicture))
        picture->loadTexture("icon_" + jobWord(User::getInstance().ujob) + "_4.png");
    setText(root_, kJobName, ZUVOGetLanguage("ID2276") + "4" + ZUVOGetLanguage("ID2024") + ZUVOGetLanguage("ID2278"));
    setText(root_, kJobPriceLabel, price + std::to_string(kJobPrice) + ZUVOGetLanguage("ID2016"));
    // The labels of bundle k have the tag base + k, so the layout must keep each group of four
    // tags consecutive.
    for (int k = 1; k <= 4; ++k) {
        setText(root_, kBundleName + k, ZUVOGetLanguage("ID2277") + "*" + std::to_string(kBundleCount));
        setText(root_, kBundlePriceLabel + k, price + std::to_string(kBundlePrice) + ZUVOGetLanguage("ID2016"));
    }
    drawCounts();
    auto weak = weakSelf<Activity_10>();
    // Button tags run from 1 to 5 and offers from 0 to 4, hence offer + 1. A missing button is
    // passed over.
    for (int offer = 0; offer <= 4; ++offer)
        if (auto button = ui::findByTag<ui::Widget>(root_, offer + 1))
            zuvo_ui::onRelease(button, [weak, offer] {
                ZUVOPlaySoundId(ZUVO_Sound::faceclose);
                if (auto self = weak.lock())
                    self->buy(offer);
            });
    if (auto close = ui::findByTag<ui::Widget>(root_, kClose))
        zuvo_ui::onRelease(close, [weak] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                self->removeFromParent();
        });
}

void Activity_10::drawCounts()
{
    // The counts are the fields actvalue1 to actvalue4 of data and are shown as the server's text,
    // without arithmetic.
    for (int k = 1; k <= 4; ++k) {
        const std::string field = "actvalue" + std::to_string(k);
        setText(root_, kLeft + k, ZUVOGetLanguage("ID2246") + "：" + ZUVORecordText(data, field.c_str()));
    }
}

void Activity_10::buy(int requestIndex)
{
    // One higher than the offer, so 1 means the job item and 2 to 5 the bundles. Offer 3 sends [3]
    // and sets touchId to 4.
    touchId = requestIndex + 1;
    ZUVOCall("buySoulGift", json::array({requestIndex}).dump()).send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        std::string line;
        if (touchId == 1) {
            // The item is read from the reply before the price is taken.
            const int64_t item = serverWhole(payload[4].json(), Whole::Truncate, "buySoulGift item");
            ZUVOItemSpend(ZUVOItemId::Diamond, kJobPrice);
            ZUVOItemDeduct(item, 1);
            line = ZUVOGotLine("1", giftItemName(item));
        } else {
            const Reply definition = payload[2], soul = payload[5];
            // Both records are checked before anything is booked, so a damaged reply costs no
            // diamonds and leaves the old counts standing.
            if (!definition.isObject() || !soul.isObject())
                throw engine::GameError("buySoulGift: the definition or the divine-beast record is no record");
            ZUVOItemSpend(ZUVOItemId::Diamond, kBundlePrice);
            data = definition.json();
            // The shared row too, so the tab built again shows the counts bought.
            ZUVOKeepActivityDefinition(kSaid, data);
            // Must follow the assignment to data, since drawCounts reads the counts from there.
            drawCounts();
            // The server's record replaces the kept one whole; the bundle is not added up locally.
            User::getInstance().usoul = soul.json();
            // The name's text id follows touchId: offer 3 has touchId 4 and so uses ID100471.
            line = ZUVOGotLine(std::to_string(kBundleCount), ZUVOGetLanguage("ID" + std::to_string(100467 + touchId)));
        }
        // Without a root layer only the message is dropped; the purchase is already booked.
        if (auto root = ZUVORootLayer())
            root->addPromptBox(line);
    });
}
