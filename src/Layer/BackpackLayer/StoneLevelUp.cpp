/*
 * Shows what raising a gem by one level costs and carries the attempt out. display() reads the
 * gem's table row, the bag and the user's coins and luck, and redraws the whole popup. levelUp()
 * asks the server, which may answer success or failure; either way luck and bag are booked first,
 * then the popup is redrawn and playEffect() runs. ZUVOGemLevelUpCost() supplies the price shown,
 * including the club discount.
 */
#include "Layer/BackpackLayer/StoneLevelUp.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "Configures/DesignTables.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

const configures::DesignRow* gemRow(int64_t id) { return configures::designRow("cfg_gem", id); }
int64_t held(int64_t id) { return wholeNumber(ZUVOItemCount(id), Whole::Floor); }
std::string gemName(int64_t id) { return gemRow(id) ? gemRow(id)->text("name").value_or("") : ""; }

// A null root or a name with no text widget is ignored, so callers need not check optional parts
// of the layout.
void setText(const Ptr<engine::Node>& root, const std::string& name, const std::string& text,
             std::optional<engine::Color3B> colour = std::nullopt)
{
    if (auto label = root ? ui::findByName<ui::Text>(root, name) : nullptr) {
        label->setString(text);
        if (colour)
            label->setColor(*colour);
    }
}

void setImage(const Ptr<engine::Node>& root, const std::string& name, const std::string& file)
{
    if (auto image = root ? ui::findByName<ui::ImageView>(root, name) : nullptr)
        image->loadTexture(file);
}

std::string gemIcon(int64_t id) { return "icon_item_" + std::to_string(id) + ".png"; }

} // namespace

// Gives the coin price after the club skill's discount, which is in ten-thousandths: 2000 coins
// with an svalue of 500 become 2000 * (1 - 0.05) = 1900. A gem without a row costs 0. The result
// may have a fraction, hence the double.
double ZUVOGemLevelUpCost(int64_t gemId)
{
    const auto* row = gemRow(gemId);
    const double coin = row ? row->number("coin").value_or(0) : 0;
    const int64_t skill = ZUVORecordWhole(ZUVO_Club_Person, "cskill3", Whole::Truncate);
    // No skill means the full price; so does a skill level that has no row in the table.
    if (skill == 0)
        return coin;
    const auto* discount = configures::designRow("cfg_club_skill", skill);
    return discount ? coin * (1 - discount->number("svalue").value_or(0) / 10000.0) : coin;
}

// Both conditions count: the row must name a needed gem, and the following id must exist, since
// the next level is always the id plus one.
bool ZUVOGemHasNextLevel(int64_t gemId)
{
    const auto* row = gemRow(gemId);
    return row && row->number("needid").value_or(0) != 0 && gemRow(gemId + 1);
}

Ptr<StoneLevelUp> StoneLevelUp::create(int64_t gemId)
{
    auto popup = std::make_shared<StoneLevelUp>();
    popup->setName("StoneLevelUp");
    // Must be set before build(), which ends by drawing this gem.
    popup->gem_ = gemId;
    popup->build();
    return popup;
}

// Wires the buttons and the fixed captions once; whatever changes with an attempt is left to
// display().
void StoneLevelUp::build()
{
    layout_ = ui::loadLayout("StoneLevelUpUI_1.json");
    addChild(layout_);
    auto panel = ui::findByTag(layout_, 1000);
    auto onEnd = [&](int64_t tag, std::function<void(StoneLevelUp&)> action) {
        zuvo_ui::onRelease(panel ? ui::findByTag<ui::Widget>(panel, tag) : nullptr, *this, std::move(action),
                  {.feedback = false, .sound = ZUVO_Sound::faceclose});
    };
    onEnd(4004, [](StoneLevelUp& p) { p.removeFromParent(); });
    onEnd(4005, [](StoneLevelUp&) { ZUVOShowGrowthHelp("HID13"); });
    onEnd(4008, [](StoneLevelUp& p) { p.levelUp(); });
    if (auto button = panel ? ui::findByTag(panel, 4008) : nullptr)
        ZUVOGrowthButtonText(ZUVOGetLanguage("ID8061"), button.get());
    if (auto label = panel ? ui::findByTag<ui::Text>(panel, 4014) : nullptr)
        label->setString(ZUVOGetLanguage("ID2023"));
    display();
}

// Redraws from the current records each time and keeps no copies, so it must be called after a
// reply has been booked.
void StoneLevelUp::display()
{
    const int64_t g = gem_;
    const auto* row = gemRow(g);
    // Zero means that no further gem is needed. It decides below whether the third stock entry
    // shows and which cost layout is used.
    const int64_t needid = row ? row->number("needid").value_or(0) : 0;
    const int64_t count = row ? row->number("count").value_or(0) : 0;
    const int64_t maxluck = row ? row->number("maxluck").value_or(0) : 0;
    const User& user = User::getInstance();
    setText(layout_, "name_1", ZUVOGetLanguage("ID100220"));
    setImage(layout_, "icon_1", "icon_tongqian_BIG.png");
    setText(layout_, "num_1", ZUVOGetUserCoin());
    setText(layout_, "name_2", gemName(g));
    setImage(layout_, "icon_2", gemIcon(g));
    setText(layout_, "num_2", std::to_string(held(g)));
    for (const char* name : {"name_3", "icon_3", "num_3"})
        if (auto w = ui::findByName(layout_, name))
            w->setVisible(needid != 0);
    if (needid != 0) {
        setText(layout_, "name_3", gemName(needid));
        setImage(layout_, "icon_3", gemIcon(needid));
        setText(layout_, "num_3", std::to_string(held(needid)));
    }
    // Exactly one of the two cost layouts is meant to show: "lay_3" when a further gem is needed,
    // "lay_2" when only the gem and coins are.
    auto three = ui::findByName(layout_, "lay_3"), two = ui::findByName(layout_, "lay_2");
    if (three)
        three->setVisible(needid != 0);
    if (two)
        two->setVisible(needid == 0);
    auto costs = needid != 0 ? three : two;
    // Searches inside the chosen layout only, so the hidden one is never filled by mistake.
    auto cell = [&](int k) { return costs ? ui::findByName(costs, "icon_img_" + std::to_string(k)) : nullptr; };
    auto fill = [&](const Ptr<engine::Node>& c, int64_t item, const std::string& icon, const std::string& name,
                    const std::string& number, std::optional<engine::Color3B> colour = std::nullopt) {
        if (!c)
            return;
        // The frame follows the item's quality, and only when the cell is itself an image.
        if (auto frame = std::dynamic_pointer_cast<ui::ImageView>(c))
            frame->loadTexture(ReturnQuility(item));
        setImage(c, "img", icon);
        setText(c, "name", name);
        setText(c, "num", number, colour);
    };
    fill(cell(1), g, gemIcon(g), gemName(g), "1");
    const double cost = ZUVOGemLevelUpCost(g);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", cost);
    // Compared as doubles because the discounted price may have a fraction; whole coins are not
    // rounded against it.
    fill(cell(2), 1, "icon_tongqian_BIG.png", ZUVOGetLanguage("ID100220"), shown,
         static_cast<double>(user.ucoin) < cost ? ZUVO_FontRed : ZUVO_FontColoer);
    if (needid != 0)
        fill(cell(3), needid, gemIcon(needid), gemName(needid), std::to_string(count - 1),
             held(needid) < count ? ZUVO_FontRed : ZUVO_FontColoer);
    auto product = ui::findByName(layout_, "icon_img_4");
    // The product is the next id. If the table has none, the cell keeps what the layout put there.
    if (product && gemRow(g + 1))
        fill(product, g + 1, gemIcon(g + 1), gemName(g + 1), "");
    // Large enough for two 64-bit numbers of up to 20 characters each, the slash and the end mark.
    char luck[48];
    std::snprintf(luck, sizeof luck, "%lld/%lld", static_cast<long long>(user.uluck), static_cast<long long>(maxluck));
    if (auto text = ui::findByTag<ui::Text>(layout_, 4021))
        text->setString(luck);
    // Luck 30 of 120 fills 25 percent. The bar stops at 100 when luck exceeds the maximum, and a
    // maximum of 0 gives an empty bar instead of a division by zero.
    if (auto bar = ui::findByTag<ui::LoadingBar>(layout_, 4019))
        bar->setPercent(maxluck > 0 ? std::min(100.0, 100.0 * static_cast<double>(user.uluck) / static_cast<double>(maxluck)) : 0);
}

// Sends the gem without checking the needs locally; the server's result decides what happens.
void StoneLevelUp::levelUp()
{
    auto weak = weakSelf<StoneLevelUp>();
    // Without owner: a level-up the server made is booked even if the popup has gone.
    ZUVOCall("upGemnew", json::array({gem_}).dump()).send([weak](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const int64_t result = payload[2].asInt();
        // 1 is success and 2 a failed attempt that still changes luck and bag. Any other result
        // leaves all records untouched.
        if (result != 1 && result != 2)
            return;
        const bool success = result == 1;
        // The two answers are laid out differently: success has the items at 5 and the coin total
        // at 6, failure has the luck at 3 and the items at 4.
        const Reply items = (success ? payload[5] : payload[4]).list();
        const json total = success ? payload[6].json() : json();
        const int64_t luck = success ? 0 : payload[3].asInt();
        // The total is checked before any record is changed. The number itself is dropped, as
        // ZUVOsetUserCoin() takes the raw value.
        if (success)
            (void)serverWhole(total, Whole::Truncate, payload[6].path());
        User& user = User::getInstance();
        if (!success)
            ZUVOPromptBox(ZUVOGetLanguage("ID2048"));
        // Success starts luck again from 0; a failure takes the value the server sent.
        user.uluck = luck;
        ZUVO_Item = items.json();
        // Booked now: the effect below only shows it.
        if (success)
            ZUVOsetUserCoin(total);
        ZUVORefreshItem();
        if (auto self = weak.lock()) {
            // Redrawn before the effect, so the new counts are already visible while it plays.
            self->display();
            self->playEffect(success);
        }
    });
}

// Plays over the product cell after both outcomes; only a success adds the stamp at the end.
// Without that cell nothing is shown, which loses no data because levelUp() has booked everything.
void StoneLevelUp::playEffect(bool success)
{
    auto product = ui::findByName(layout_, "icon_img_4");
    if (!product)
        return;
    auto effect = engine::Sprite::create("effect_fumo_01.png");
    const auto size = product->getContentSize();
    effect->setPosition(size.width / 2, size.height / 2);
    product->addChild(effect, 10);
    // The running action sits on a sprite below this popup, so holding the popup strongly from it
    // would keep the popup alive.
    auto weak = weakSelf<StoneLevelUp>();
    // The steps run in turn: the animation, then the stamp, then the sprite's removal, so that
    // repeated attempts do not pile up sprites on the cell.
    effect->runAction(engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(8, "effect_fumo_%02d.png", 0.1f, 1)),
         engine::CallFunc::create([weak, success] {
             auto self = weak.lock();
             if (!self || !success)
                 return;
             if (auto stamp = ZUVOCommonSuccessAction(self.get(), "text_hecheng_chenggong.png"))
                 stamp->runAction(engine::Sequence::create({engine::DelayTime::create(1), engine::RemoveSelf::create()}));
         }),
         engine::RemoveSelf::create()}));
}
