/*
 * Runs one compose popup for two item families, told apart by family_. create() fixes the family,
 * its list of targets and the first target; build() wires the widgets, and show() redraws for
 * whichever target is chosen. target_ is the state they share, and the recipe is always looked up
 * by target_ - 1, the grade below. compose() checks the needs, sends the family's request and
 * books the reply into the global bag and coin records before redrawing.
 */
#include "Layer/BackpackLayer/NewUpLevel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Configures/DesignTables.h"
#include "Layer/BackpackLayer/ComposeRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

using nlohmann::json;
using engine::Ptr;

namespace {

const configures::DesignRow* itemRow(int64_t id) { return configures::designRow("cfg_item", id); }
std::string itemName(int64_t id) { return itemRow(id) ? itemRow(id)->text("name").value_or("") : ""; }
std::string itemIcon(int64_t id) { return (itemRow(id) ? itemRow(id)->text("picindex").value_or("") : "") + ".png"; }
int64_t held(int64_t id) { return wholeNumber(ZUVOItemCount(id), Whole::Floor); }

// Lets callers fill a label without knowing its kind: a plain text is tried first, then a bitmap
// font. A null root or an unknown name is ignored, and the colour applies to plain texts only.
void setText(const Ptr<engine::Node>& root, const char* name, const std::string& text,
             std::optional<engine::Color3B> colour = std::nullopt)
{
    if (!root)
        return;
    if (auto label = ui::findByName<ui::Text>(root, name)) {
        label->setString(text);
        if (colour)
            label->setColor(*colour);
    } else if (auto font = ui::findByName<ui::TextBMFont>(root, name)) {
        font->setString(text);
    }
}

// A cell's frame, icon and name for an item.
void fillCell(const Ptr<engine::Node>& cell, int64_t item, float iconScale = 1)
{
    if (!cell)
        return;
    // The frame is changed only when the cell itself is an image and the item has a row; otherwise
    // the layout's own frame stays.
    if (auto frame = std::dynamic_pointer_cast<ui::ImageView>(cell); frame && itemRow(item))
        frame->loadTexture(ZUVOGetItemBgStr(item));
    if (auto icon = ui::findByName<ui::ImageView>(cell, "icon")) {
        // Item 1, used by show() for the coin cell, takes its picture from the icon helper instead
        // of the table's picindex.
        icon->loadTexture(item == 1 ? ZUVOGetItemIconStr(1) : itemIcon(item));
        icon->setScale(iconScale);
    }
    setText(cell, "name", itemName(item));
}

} // namespace

Ptr<NewUpLevel> NewUpLevel::create(int64_t itemId, int family)
{
    auto popup = std::make_shared<NewUpLevel>();
    popup->setName("NewUpLevel");
    // Any value other than Souls is treated as star books, so family_ is one of the two from here
    // on.
    popup->family_ = family == Souls ? Souls : StarBooks;
    popup->targets_ = popup->family_ == Souls ? std::vector<int64_t>{18002, 18003, 18004}
                                               : std::vector<int64_t>{502, 503, 504, 505};
    const auto recipe = ZUVOComposeRecipe(itemId);
    const int64_t product = recipe ? recipe->product : 0;
    const auto& t = popup->targets_;
    // Opens on what the given item is made into: if the recipe of 502 yields 503, the popup starts
    // at 503. With no recipe the product is 0, which is in neither list, so the first target is
    // used.
    popup->target_ = std::find(t.begin(), t.end(), product) != t.end() ? product : t.front();
    popup->build();
    return popup;
}

// Runs once, after family_, targets_ and target_ are set: the titles, the visible cells and the
// first drawing depend on them.
void NewUpLevel::build()
{
    layout_ = ui::loadLayout("GeneralUI_.json");
    addChild(layout_);
    auto panel = ui::findByName(layout_, "Panel_1");
    if (auto title = ui::findByName(layout_, "Image_3"))
        setText(title, "BitmapLabel_19", ZUVOGetLanguage(family_ == Souls ? "ID3362" : "ID3363"));
    setText(layout_, "Label_tips", ZUVOGetLanguage(family_ == Souls ? "ID3360" : "ID3298"));
    auto weak = weakSelf<NewUpLevel>();
    auto onEnd = [&](const Ptr<ui::Widget>& w, bool feedback, int sound, std::function<void(NewUpLevel&)> action) {
        // The action gets the popup as its argument, so the handlers need no captured pointer to
        // it.
        zuvo_ui::onRelease(w, *this, std::move(action), {.feedback = feedback, .sound = sound});
    };
    onEnd(ui::findByName<ui::Widget>(layout_, "Button_close"), false, ZUVO_Sound::faceclose,
          [](NewUpLevel& p) { p.removeFromParent(); });
    for (size_t i = 0; i < 4; ++i) {
        auto top = ui::findByName<ui::Widget>(layout_, "top_" + std::to_string(i + 1));
        if (!top)
            continue;
        // The layout has four top cells but there are only three souls, so the fourth is hidden
        // for that family.
        if (i >= targets_.size()) {
            top->setVisible(false);
            continue;
        }
        // Copied per cell, so each handler keeps its own target after the loop has moved on.
        const int64_t target = targets_[i];
        onEnd(top, true, ZUVO_Sound::faceopen, [target](NewUpLevel& p) { p.show(target); });
    }
    for (auto [name, n, text] : {std::tuple{"Button_1", 1, "ID8061"}, std::tuple{"Button_2", 10, "ID8060"}}) {
        auto button = ui::findByName<ui::Widget>(layout_, name);
        if (!button)
            continue;
        const auto size = button->getContentSize();
        // Places the two parts of the caption 40 to either side of the middle: on a button 200
        // wide they sit at 60 and 140.
        ZUVOButtonAddText(ZUVOGetLanguage(text), button.get(), engine::Vec2{size.width / 2 - 40, size.height / 2},
                          engine::Vec2{size.width / 2 + 40, size.height / 2});
        const int64_t times = n;
        onEnd(button, true, ZUVO_Sound::faceopen, [times](NewUpLevel& p) { p.compose(times); });
    }
    // Redraws with the target selected at that moment, not the one the popup opened with.
    engine::Director::instance().eventDispatcher().addCustomListener(
        "refreshBook",
        [weak](engine::EventCustom&) {
            if (auto self = weak.lock())
                self->show(self->target_);
        },
        this);
    (void)panel;
    show(target_);
}

// Stores the target and redraws everything from it, so it serves both for choosing and for
// refreshing. The target is not checked against targets_; one outside the list would leave the
// selection frame where it was.
void NewUpLevel::show(int64_t target)
{
    target_ = target;
    for (size_t i = 0; i < targets_.size(); ++i) {
        auto top = ui::findByName(layout_, "top_" + std::to_string(i + 1));
        if (!top)
            continue;
        fillCell(top, targets_[i]);
        setText(top, "num", std::to_string(held(targets_[i])));
        // The selection frame is a single image moved onto the chosen cell.
        if (targets_[i] == target)
            if (auto frame = ui::findByName(layout_, "Img_kuang"))
                frame->setPosition(top->getPosition());
    }
    // Without a recipe the cells are still drawn, with the grade below as source and zero amounts,
    // so nothing shows red.
    const auto recipe = ZUVOComposeRecipe(target - 1).value_or(ComposeRecipe{target - 1, target, 0, 606, 0, 0});
    fillCell(ui::findByName(layout_, "prop_xu"), target);
    auto charm = ui::findByName(layout_, "prop_xu_1");
    fillCell(charm, recipe.fuid);
    const int64_t charms = held(recipe.fuid), sources = held(recipe.source);
    // Held charms go red when they do not cover one compose; the need for ten is only tested in
    // compose().
    setText(charm, "num_1", std::to_string(charms), charms < recipe.needfu ? ZUVO_FontRed : ZUVO_FontColoer);
    setText(charm, "num_2", "/" + std::to_string(recipe.needfu));
    auto source = ui::findByName(layout_, "prop_xu_2");
    fillCell(source, recipe.source);
    setText(source, "num_1", std::to_string(sources), sources < recipe.neednum ? ZUVO_FontRed : ZUVO_FontColoer);
    setText(source, "num_2", "/" + std::to_string(recipe.neednum));
    auto coins = ui::findByName(layout_, "prop_xu_3");
    fillCell(coins, 1, 0.6f);
    // Unlike the two cells above, this one shows the price and not the amount held; it turns red
    // when the price exceeds the user's coins.
    setText(coins, "num_1", ZUVOGetUserCoin(static_cast<double>(recipe.needcoin)),
            recipe.needcoin > User::getInstance().ucoin ? ZUVO_FontRed : ZUVO_FontColoer);
    setText(coins, "num_2", "/");
}

// Sends the request only when the recipe exists and nothing is short. Nothing is booked until the
// server has answered.
void NewUpLevel::compose(int64_t n)
{
    const auto recipe = ZUVOComposeRecipe(target_ - 1);
    if (!recipe)
        return;
    // The first shortage in this order is the one handled: lacking both charms and coins, the
    // player is offered charms.
    if (const auto lacks =
            ZUVOComposeShortage(*recipe, n, {ComposeNeed::Charms, ComposeNeed::Sources, ComposeNeed::Coins})) {
        if (*lacks == ComposeNeed::Charms)
            ZUVOBuyGoods(recipe->fuid);
        else if (*lacks == ComposeNeed::Sources)
            ZUVOPromptBox(itemName(recipe->source) + ZUVOGetLanguage("ID100221"));
        else
            ZUVOcheck_TQ_LD_XDL(shared_from_this());
        return;
    }
    auto weak = weakSelf<NewUpLevel>();
    ZUVOCall call(family_ == Souls ? "upPartnerSoul" : "compositionadvanceBook", json::array({recipe->source, n}).dump());
    // The generals' book popup names the book made; this call names the
    // recipe's source, and says so.
    if (family_ != Souls)
        call.with("recipe", "compose");
    // Worked out before sending and captured by value, since the target may change or the popup
    // close before the reply.
    const int64_t price = recipe->needcoin * n;
    // Without owner: a granted compose is booked even if the popup has gone.
    call.send([weak, price](const ServerResponse& reply) {
        const Reply payload = reply[2];
        // Each position is checked before it is read; an absent one becomes a null value, which
        // the test below catches as not an array or not a number.
        const json items = payload.has(2) ? payload[2].json() : json();
        const json total = payload.has(3) ? payload[3].json() : json();
        // Only tests whether the total can be read as a whole number; the raw value is what gets
        // passed on.
        const bool totalRead = tryServerWhole(total, Whole::Truncate).has_value();
        // One unreadable part is enough to come here. If only the list is bad, the server's total
        // is still used; if the total is bad, the price is deducted locally.
        if (!items.is_array() || !totalRead) {
            // Granted, but not in a form read here: the bag is asked for
            // again and the coins take the recipe's price, so that nothing
            // stays behind the server's records; the reply is still reported.
            if (totalRead)
                ZUVOsetUserCoin(total);
            else
                ZUVOItemSpend(ZUVOItemId::Coin, price);
            ZUVOReloadBag([weak] {
                if (auto self = weak.lock())
                    self->show(self->target_);
            });
            // Thrown last, after the coins are booked and the reload is asked for. It also keeps
            // the code below from storing an unreadable list as the bag.
            throw engine::GameError("compose: no item list and coin total at " + payload.path());
        }
        ZUVOPromptBox(ZUVOGetLanguage("ID3364"));
        // Bag and coins are both stored before the refresh and the redraw, so that neither pairs
        // the new items with the old coins.
        ZUVO_Item = items;
        ZUVOsetUserCoin(total);
        ZUVORefreshItem();
        if (auto self = weak.lock())
            self->show(self->target_);
    });
}
