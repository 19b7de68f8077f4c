/*
 * Runs a popup that turns quality stones into the next grade. product_ is the shared state:
 * create() and select() set it, display() redraws from it, and compose() spends for it. The recipe
 * is looked up by the stone below the product, so both display() and compose() ask for product_ -
 * 1. After a granted compose the global item record is replaced first and the popup, if it still
 * lives, is redrawn from it.
 */
#include "Layer/BackpackLayer/LevelPinJIeShi.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Configures/DesignTables.h"
#include "Layer/BackpackLayer/ComposeRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

std::string itemName(int64_t id)
{
    // An id without a row, or a row without a name, gives an empty string, so labels go blank
    // instead of failing.
    const auto* row = configures::designRow("cfg_item", id);
    return row ? row->text("name").value_or("") : "";
}

int quality(int64_t id)
{
    // 0 stands for both a missing row and a missing quality; display() turns it into the lowest
    // frame.
    const auto* row = configures::designRow("cfg_item", id);
    return row ? row->number("quality").value_or(0) : 0;
}

int64_t held(int64_t id) { return wholeNumber(ZUVOItemCount(id), Whole::Floor); }

} // namespace

Ptr<LevelPinJIeShi> LevelPinJIeShi::create(int64_t stoneId)
{
    auto popup = std::make_shared<LevelPinJIeShi>();
    popup->setName("LevelPinJIeShi");
    // The popup opens on the stone's product, kept within the four it can make: 506 gives 507, 509
    // gives 510, and 510 would give 511 but is held at 510.
    popup->product_ = std::clamp<int64_t>(stoneId + 1, 507, 510);
    // product_ has to be set by now, since build() ends by drawing it.
    popup->build();
    return popup;
}

// Wires the buttons once, then draws. It needs the popup to be owned by a shared pointer already,
// as the weak pointer taken here refers to it.
void LevelPinJIeShi::build()
{
    layout_ = ui::loadLayout("LevelPinJIeShi.json");
    addChild(layout_);
    auto panel = ui::findByTag(layout_, 1000);
    auto weak = weakSelf<LevelPinJIeShi>();
    // Handlers receive the popup as an argument, so the actions passed in capture no pointer to
    // it. The lambda itself captures by reference and is used only during build().
    auto onEnd = [&](int64_t tag, std::function<void(LevelPinJIeShi&)> action) {
        zuvo_ui::onRelease(panel ? ui::findByTag<ui::Widget>(panel, tag) : nullptr, *this, std::move(action));
    };
    onEnd(7005, [](LevelPinJIeShi& p) { p.removeFromParent(); });
    // The tag of a product's button is its id plus 300, so 507 sits on 807 and 510 on 810;
    // display() relies on the same sum to place the marker.
    for (int64_t product = 507; product <= 510; ++product)
        onEnd(product + 300, [product](LevelPinJIeShi& p) { p.select(product); });
    onEnd(7023, [](LevelPinJIeShi& p) { p.compose(1); });
    onEnd(7022, [](LevelPinJIeShi& p) { p.compose(10); });
    if (auto ten = panel ? ui::findByTag(panel, 7022) : nullptr)
        ZUVOButtonAddText(ZUVOGetLanguage("ID8060"), ten.get(), engine::Vec2{ten->getContentSize().width / 2 - 40, ten->getContentSize().height / 2},
                          engine::Vec2{ten->getContentSize().width / 2 + 40, ten->getContentSize().height / 2});
    if (auto one = panel ? ui::findByTag(panel, 7023) : nullptr)
        ZUVOButtonAddText(ZUVOGetLanguage("ID8061"), one.get(), engine::Vec2{one->getContentSize().width / 2 - 40, one->getContentSize().height / 2},
                          engine::Vec2{one->getContentSize().width / 2 + 40, one->getContentSize().height / 2});
    // Redraws the popup when "refreshBook" is sent while it is open. The weak pointer keeps the
    // listener from holding the popup alive.
    engine::Director::instance().eventDispatcher().addCustomListener(
        "refreshBook",
        [weak](engine::EventCustom&) {
            if (auto self = weak.lock())
                self->display();
        },
        this);
    display();
}

// Takes the product as given, without the clamp of create(); callers pass 507 to 510.
void LevelPinJIeShi::select(int64_t product)
{
    product_ = product;
    display();
}

// Can be called again at any time: it rebuilds every text and picture from product_ and the
// current counts, and does nothing without the panel.
void LevelPinJIeShi::display()
{
    auto panel = ui::findByTag(layout_, 1000);
    if (!panel)
        return;
    auto text = [&](int64_t tag, const std::string& value, std::optional<engine::Color3B> colour = std::nullopt) {
        if (auto label = ui::findByTag<ui::Text>(panel, tag)) {
            label->setString(value);
            if (colour)
                label->setColor(*colour);
        }
    };
    // The count labels carry the stone id itself as their tag.
    for (int64_t stone = 507; stone <= 510; ++stone)
        text(stone, std::to_string(held(stone)));
    // Without a recipe the popup still draws, showing the stone below as source and zero amounts;
    // compose() has no such fallback and returns instead.
    const auto recipe = ZUVOComposeRecipe(product_ - 1).value_or(ComposeRecipe{product_ - 1, product_, 0, 606, 0, 0});
    text(201, itemName(product_));
    text(202, itemName(recipe.fuid));
    text(203, "/" + std::to_string(recipe.needfu));
    text(204, std::to_string(recipe.needcoin));
    text(205, itemName(recipe.source));
    text(206, "/" + std::to_string(recipe.neednum));
    const int64_t stones = held(recipe.source), charms = held(recipe.fuid);
    // Red is judged against the need of a single compose. With a need of 5 and 12 held the number
    // is not red, although ten composes would ask for 50.
    text(112, std::to_string(stones), stones < recipe.neednum ? ZUVO_FontRed : ZUVO_FontColoer);
    text(111, std::to_string(charms), charms < recipe.needfu ? ZUVO_FontRed : ZUVO_FontColoer);
    auto picture = [&](int64_t iconTag, int64_t frameTag, int64_t item) {
        const auto* row = configures::designRow("cfg_item", item);
        if (auto icon = ui::findByTag<ui::ImageView>(panel, iconTag); icon && row)
            icon->loadTexture(row->text("picindex").value_or("") + ".png");
        // Frames are numbered from 01 to 06, one above the quality: quality 0 loads 01, quality 3
        // loads 04, and anything from 5 up loads 06.
        if (auto frame = ui::findByTag<ui::ImageView>(panel, frameTag))
            frame->loadTexture("table_equip_0" + std::to_string(std::clamp(quality(item) + 1, 1, 6)) + ".png");
    };
    picture(1001, 1002, product_);
    picture(1005, 1006, recipe.source);
    // Moves the selection marker onto the button of the current product.
    if (auto marker = ui::findByTag(panel, 9))
        if (auto button = ui::findByTag(panel, product_ + 300))
            marker->setPosition(button->getPosition());
}

// Checks the needs locally first, so that a known shortage leads to a prompt or a purchase and no
// request is sent.
void LevelPinJIeShi::compose(int64_t n)
{
    const auto recipe = ZUVOComposeRecipe(product_ - 1);
    if (!recipe)
        return;
    // The single compose tests stones before charms, the ten-compose charms first.
    const std::vector<ComposeNeed> order = n == 1
                                               ? std::vector<ComposeNeed>{ComposeNeed::Coins, ComposeNeed::Sources, ComposeNeed::Charms}
                                               : std::vector<ComposeNeed>{ComposeNeed::Coins, ComposeNeed::Charms, ComposeNeed::Sources};
    // The order decides which shortage is reported when several apply: lacking both stones and
    // charms, a single compose shows the stone message while ten composes offer the charms.
    if (const auto lacks = ZUVOComposeShortage(*recipe, n, order)) {
        if (*lacks == ComposeNeed::Coins)
            ZUVOcheck_TQ_LD_XDL(shared_from_this());
        else if (*lacks == ComposeNeed::Sources)
            ZUVOPromptBox(ZUVOGetLanguage("ID8197"));
        else
            ZUVOBuyGoods(recipe->fuid);
        return;
    }
    // Fixed before the request goes out, because another product may be selected before the reply
    // arrives. A recipe of 200 coins made ten times keeps 2000.
    keptCost_ = recipe->needcoin * n;
    const int64_t cost = keptCost_;
    auto weak = weakSelf<LevelPinJIeShi>();
    // Without owner: a granted compose is booked even if the popup has gone.
    ZUVOCall("upQualityStone", json::array({recipe->source, n}).dump()).send([weak, cost](const ServerResponse& reply) {
        const Reply items = reply[2][2].list();
        // The answer is the full bag, so it replaces the record and is not merged; this comes
        // before the refresh so that the redraw follows the new list.
        ZUVO_Item = items.json();
        ZUVORefreshItem();
        // Only the item list is taken from this reply, so the coins are booked from the cost
        // captured at sending.
        ZUVOItemSpend(ZUVOItemId::Coin, cost);
        if (auto self = weak.lock()) {
            self->display();
            // The stamp is put on the popup, hence only inside the check that it still exists; it
            // removes itself after one second.
            auto stamp = ZUVOCommonSuccessAction(self.get(), "text_hecheng_chenggong.png");
            if (stamp)
                stamp->runAction(engine::Sequence::create({engine::DelayTime::create(1), engine::RemoveSelf::create()}));
        }
    });
}
