/*
 * Lists the role's skills by slot, keeps one row selected and upgrades the skill of that row.
 * freshListView reads User's uskill into skills_ and builds the rows; selectRow moves the frame
 * and calls setskillindex, which fills in the price and the button. upgrade sends the selected
 * slot, and its reply handler updates User, takes the cost and remembers the new id in newSkill_.
 * The rebuild that follows finds that id and plays its effect once. Slots count from 1 throughout,
 * the vectors from 0.
 */
#include "engine/base/Guard.h"
#include "Layer/SkillLayer/SkillLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/Shared/SkillRules.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/HeroService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

// Widget tags in the layout file; they have to match it, because child() finds the widgets by
// them.
constexpr int64_t kList = 5010, kRunes = 5006, kItemIcon = 2000048571, kCoinIcon = 2000048570;
constexpr int64_t kRowTag = 1, kIconTag = 2;
constexpr const char* kFrameName = "selectFrame";
// Rims that keep the red figures and the red level lock readable on the rows.
constexpr engine::Color4B kDarkRim{60, 30, 0, 255}, kCreamRim{255, 236, 190, 255};

// A missing row and a missing field both give an empty text, so callers need no null check of
// their own.
std::string text(const configures::DesignRow* row, const char* field)
{
    return row ? row->text(field).value_or("") : "";
}

Ptr<ui::Text> label(const std::string& s, float size, engine::Color3B colour)
{
    auto t = ui::Text::create(s, ZUVOLanguage::SimpleChineseTTF, size);
    t->setColor(colour);
    return t;
}

// The pattern takes the frame number, starting at 1, and the first frame also serves as the
// sprite's picture. The action repeats until the sprite is removed.
Ptr<engine::Sprite> loopFrames(const std::string& pattern, int count)
{
    auto sprite = engine::Sprite::create(ZUVOFormatFrameName(pattern, 1));
    sprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(count, pattern, 1.f / 24))));
    return sprite;
}

} // namespace

Ptr<SkillLayer> SkillLayer::create()
{
    auto layer = std::make_shared<SkillLayer>();
    layer->init();
    return layer;
}

// Gives null for a slot out of range and also before the first build, when rows_ is still empty.
// selectRow relies on that.
Ptr<engine::Node> SkillLayer::row(int slot) const
{
    return slot >= 1 && static_cast<size_t>(slot) <= rows_.size() ? rows_[slot - 1] : nullptr;
}

void SkillLayer::init()
{
    layout_ = ui::loadLayout("SkillUI_1.json");
    addChild(layout_);
    list_ = std::dynamic_pointer_cast<ui::ListView>(child(layout_, kList));
    // The panel starts hidden, though its text is set already.
    if (auto panel = named(layout_, "UpSkill_lay")) {
        panel->setVisible(false);
        setText(named(panel, "Label_text"), ZUVOGetLanguage("ID3256"));
    }
    const zuvo_ui::Tap sound{.feedback = false, .sound = ZUVO_Sound::faceclose};
    zuvo_ui::onRelease<SkillLayer>(named(layout_, "Button_UpLv"), *this, [](SkillLayer& s) { s.upgrade(); }, sound);
    zuvo_ui::onRelease<SkillLayer>(named(layout_, "Button_help"), *this, [](SkillLayer&) {
        std::vector<std::string> lines;
        if (const auto* help = configures::designRow("cfg_help", "HID10"))
            lines = help->lines();
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(ZUVOGetLanguage("ID8070"), lines);
    }, sound);
    zuvo_ui::onRelease<SkillLayer>(named(layout_, "Button_close"), *this, [](SkillLayer& s) {
        ZUVOService<HeroService>().setBtnstae();
        s.removeFromParent();
    }, sound);
    auto runes = child(layout_, kRunes);
    zuvo_ui::onRelease<SkillLayer>(runes, *this, [](SkillLayer&) {
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(ZUVO_OpenIndex::Skillzhuan);
    }, sound);
    // Without a main screen to ask, the rune function counts as open. When closed, the button gets
    // the grey picture in all three states, and ZUVOisBtnSuo is told the same result. The tap
    // handler stays attached in both cases.
    if (runes) {
        auto main = ZUVOMainScreen();
        const bool open = !main || main->isOpenfunction(ZUVO_OpenIndex::Skillzhuan, true);
        if (!open)
            if (auto button = std::dynamic_pointer_cast<ui::Button>(runes))
                button->loadTextures("btn_hui_01.png", "btn_hui_01.png", "btn_hui_01.png");
        ZUVOisBtnSuo(open, runes.get());
    }
    // The two price icons open an explain box. The loop works on copies of the tuples, which is
    // why icon can be filled in below.
    for (auto [tag, item, icon] : {std::tuple{kItemIcon, std::string("18006"), std::string()},
                                   std::tuple{kCoinIcon, std::string("1"), std::string("icon_tongqian_BIG.png")}}) {
        auto widget = child(layout_, tag);
        if (!widget)
            continue;
        // The pair without a picture name takes the picture of the upgrade item from the design
        // table. This must come before the listener, which captures the name by value.
        if (icon.empty())
            icon = text(configures::designRow("cfg_item", kSkillUpgradeItem), "picindex") + ".png";
        widget->setTouchEnabled(true);
        widget->addTouchEventListener([item, icon](ui::Widget* w, ui::TouchEventType) { ExplainBoxButton(w, item, icon); });
    }
    auto upgradeButton = named(layout_, "Button_UpLv");
    // The guide's finger is put on the button only while a guide of this type is running;
    // otherwise one left from before is taken off. A successful upgrade ends the guide and removes
    // it too.
    if (upgradeButton) {
        if (ZUVOTastGuideData.isTastGuide && ZUVOTastGuideData.tastType == 1019)
            ZUVOTastGuideControlFinger(upgradeButton.get());
        else
            upgradeButton->removeChildByTag(kTaskFingerTag);
    }
    // The build comes first because it fills skills_; setskillindex returns without doing anything
    // while that is empty.
    freshListView();
    setskillindex(1);
    auto weak = weakSelf<SkillLayer>();
    // Lets other code ask for a rebuild by event. The handler holds the layer weakly, so an event
    // that arrives after the layer is gone does nothing.
    engine::Director::instance().eventDispatcher().addCustomListener(
        ZUVOEvent::refreshSkillView,
        [weak](engine::EventCustom&) {
            if (auto s = weak.lock())
                s->freshListView();
        },
        this);
}

// Rebuilds the rows from User and puts the selection back. It is used for the first build, after
// an upgrade and on the refresh event, so what must survive a rebuild, such as selected_ and
// newSkill_, lives in the layer and not in the rows.
void SkillLayer::freshListView()
{
    // The frame hangs on a row that is about to go. Dropping it here keeps selectRow at the end
    // from working on a node of the old list.
    if (frame_)
        frame_->removeFromParent();
    frame_.reset();
    rows_.clear();
    // Allows one prompt per rebuild.
    promptShown_ = false;
    if (list_)
        list_->removeAllItems();
    const User& user = User::getInstance();
    // The loop below indexes this list for each slot up to ZUVOMAX_skillnum, so it has to hold at
    // least that many ids.
    skills_ = ZUVOSkillList(user.uskill, user.ujob);
    const int job = ZUVOSkillJob(user.ujob);
    for (int slot = 1; slot <= ZUVOMAX_skillnum; ++slot) {
        const int64_t id = skills_[slot - 1];
        const auto* row = configures::designRow("cfg_skill", id);
        auto item = ui::Layout::create();
        item->setContentSize({560, 140});
        auto cell = ui::Layout::create();
        cell->setContentSize({560, 130});
        cell->setPosition(0, 5);
        cell->setTag(slot);
        item->addChild(cell, 0, kRowTag);
        auto bg = ui::ImageView::create(slot % 2 ? "table_text_bg_01.png" : "table_text_bg_02.png");
        bg->setContentSize({560, 130});
        bg->setPosition(280, 65);
        cell->addChild(bg);
        auto frame = ui::ImageView::create("table_jnkuang.png");
        frame->setPosition(70, 65);
        cell->addChild(frame);
        auto icon = ui::ImageView::create(text(row, "picindex") + ".jpg");
        icon->setScale(0.8f);
        icon->setPosition(70, 65);
        cell->addChild(icon, 1, kIconTag);
        auto strip = ui::ImageView::create("table_text_bg_05.png");
        strip->setScale9Enabled(true);
        strip->setContentSize({220, 34});
        strip->setPosition(250, 106);
        cell->addChild(strip);
        auto name = label(text(row, "sname"), 22, ZUVO_FontColoer);
        name->setPosition(250, 106);
        cell->addChild(name, 1, std::string("name"));
        auto box = ui::ImageView::create("table_text_bg_04.png");
        box->setScale9Enabled(true);
        box->setContentSize({420, 70});
        box->setPosition(345, 46);
        cell->addChild(box);
        auto tips = KQRichText::create("", 410.f, 19.f);
        tips->setDefaultFontColor(ZUVO_FontColoer);
        tips->setAccentOutline(kDarkRim, 2);
        tips->updateTextData(text(row, "tips"));
        tips->setMyAnchorPoint(0, 1);
        tips->setPosition(142, 76);
        cell->addChild(tips, 1);
        // A skill without a design row needs level 0 and shows no lock.
        const int64_t needLevel = row ? row->number("slv").value_or(0) : 0;
        if (needLevel > user.ulv) {
            // Tells a locked base skill from a locked later one by comparing the id with the
            // slot's base id. The base skill gets the lock picture over its icon as well; any
            // other shows just the level text, in a different wording.
            const bool base = id == ZUVOSkillId(job, slot, 0);
            auto lock = label(std::to_string(needLevel) + ZUVOGetLanguage(base ? "ID3258" : "ID3304"), 20, {182, 0, 0});
            lock->setAnchorPoint({0, 0.5f});
            lock->setPosition(370, 106);
            lock->enableOutline(kCreamRim, 2);
            cell->addChild(lock, 1, std::string("lockLabel"));
            if (base) {
                auto pic = ui::ImageView::create("table_lock.png");
                pic->setScale(0.95f);
                pic->setPosition(70, 65);
                cell->addChild(pic, 2, std::string("lockPicture"));
            }
        }
        auto weak = weakSelf<SkillLayer>();
        cell->setTouchEnabled(true);
        zuvo_ui::onClose(cell, [weak, slot] {
            if (auto s = weak.lock())
                s->selectRow(slot);
        });
        if (list_)
            list_->pushBackCustomItem(item);
        rows_.push_back(cell);
        // Cleared before the effect starts, so one upgrade animates one icon and later rebuilds
        // stay still. Zero means that no new skill is waiting.
        if (newSkill_ != 0 && id == newSkill_) {
            newSkill_ = 0;
            NewSkillAnimate(icon);
        }
    }
    if (list_)
        list_->refreshView();
    // Runs after the loop because it needs the finished rows_. It also refreshes the price, which
    // may have changed with the skill's level.
    selectRow(selected_);
}

// Makes a slot the current one for upgrade. A slot without a row leaves the old selection, frame
// and price as they are.
void SkillLayer::selectRow(int slot)
{
    auto cell = row(slot);
    if (!cell)
        return;
    selected_ = slot;
    setskillindex(slot);
    if (frame_)
        frame_->removeFromParent();
    // The frame is made anew for each selection instead of being moved between rows. Its second
    // loop is a child centred on it, so removing the frame removes both.
    frame_ = loopFrames("effect_jineng_kuang_%02d.png", 13);
    auto line = loopFrames("effect_jineng_kuang_xian_%02d.png", 14);
    line->setPosition(frame_->getContentSize().width / 2, frame_->getContentSize().height / 2);
    frame_->addChild(line);
    frame_->setName(kFrameName);
    frame_->setPosition(280, 65);
    cell->addChild(frame_, 5);
}

// Shows what the next upgrade of this slot costs, next to what the player holds. It reads skills_,
// the item count and the coins on each call, so it must run after any of them changes.
void SkillLayer::setskillindex(int slot)
{
    if (slot < 1 || static_cast<size_t>(slot) > skills_.size())
        return;
    const int level = ZUVOSkillLevel(skills_[slot - 1]);
    // No cost means there is no further upgrade to buy; the second branch below shows that state.
    const auto cost = ZUVOSkillUpgradeCost(level);
    auto items = named(layout_, "text_1"), coins = named(layout_, "text_2");
    const int64_t held = wholeNumber(ZUVOItemCount(kSkillUpgradeItem), Whole::Truncate);
    auto button = std::dynamic_pointer_cast<ui::Button>(named(layout_, "Button_UpLv"));
    auto colour = [](const Ptr<engine::Node>& n, bool red) {
        const engine::Color3B c = red ? ZUVO_ColoeRRed : ZUVO_FontColoer;
        setTextColour(n, c.r, c.g, c.b);
    };
    if (cost) {
        // Shown as held/needed, for example "3/5" in red. The comparison is strict, so "5/5" keeps
        // the normal colour. A shortage changes just the colours: the button stays enabled.
        setText(items, std::to_string(held) + "/" + std::to_string(cost->items));
        colour(items, cost->items > held);
        setText(coins, std::to_string(cost->coins));
        colour(coins, cost->coins > User::getInstance().ucoin);
        if (button) {
            // Pictures, touch and title are all set again here, because the other branch may have
            // changed them for a slot selected earlier.
            button->loadTextures("btn_diamond_01.png", "btn_diamond_02.png", "btn_diamond_02.png");
            button->setTouchEnabled(true);
            ZUVOGrowthButtonText(ZUVOGetLanguage("ID3246"), button.get());
        }
    } else {
        // At the top level the held count stands alone, the coin price is 0 and the button takes
        // no touches.
        setText(items, std::to_string(held));
        colour(items, false);
        setText(coins, "0");
        colour(coins, false);
        if (button) {
            button->loadTextures("text_manji.png", "text_manji.png", "text_manji.png");
            button->setTouchEnabled(false);
            ZUVOGrowthButtonText(ZUVOGetLanguage("ID3297"), button.get());
        }
    }
}

// Asks the server to raise the selected skill by one step. The role level is checked here first;
// item and coin counts are not compared before the request goes out.
void SkillLayer::upgrade()
{
    if (selected_ < 1 || static_cast<size_t>(selected_) > skills_.size())
        return;
    const int64_t id = skills_[selected_ - 1];
    const auto* row = configures::designRow("cfg_skill", id);
    // A skill without a design row has no level to compare, so its request is sent.
    if (row && User::getInstance().ulv < row->number("slv").value_or(0)) {
        prompt(ZUVOGetLanguage("ID3303"));
        return;
    }
    // Slot and cost are fixed before the request. The player may select another row before the
    // reply, and by then the skill's level has changed and would give the price of the next step.
    const int slot = selected_;
    const auto cost = ZUVOSkillUpgradeCost(ZUVOSkillLevel(id));
    ZUVOCall("upskill", json::array({slot}).dump()).send(this, [this, slot, cost](const ServerResponse& reply) {
        // The reply carries the ids of all slots, indexed from 1. They are read and checked before
        // anything is stored, so a reply that can't be used changes neither User nor the counts.
        const Reply list = reply[2][2];
        std::vector<int64_t> ids;
        std::string joined;
        for (size_t i = 1; i <= list.size(); ++i) {
            ids.push_back(serverWhole(list[static_cast<int>(i)].json(), Whole::Truncate, "skill"));
            joined += (i > 1 ? "," : "") + std::to_string(ids.back());
        }
        // The new id is read at slot - 1 further down; for slot 3 the reply must therefore hold at
        // least three ids.
        if (ids.size() < static_cast<size_t>(slot))
            throw engine::GameError("upskill: no skill at slot " + std::to_string(slot));
        ZUVOTastGuideData.isTastGuide = false;
        if (auto button = named(layout_, "Button_UpLv"))
            button->removeChildByTag(kTaskFingerTag);
        // Both lines must come before the rebuild: it reads uskill again, and it looks for
        // newSkill_ among the rows to start the effect.
        User::getInstance().uskill = joined;
        newSkill_ = ids[slot - 1];
        // The price is taken from the local counts before the rebuild, so the figures show what is
        // left.
        if (cost) {
            ZUVOItemSpend(kSkillUpgradeItem, cost->items);
            // The top layer takes the coins as a negative change. Without one the count in User is
            // lowered directly and stops at 0: 100 coins less a price of 150 leaves 0, not -50.
            if (auto top = ZUVOTopLayer())
                top->setUserCoin(-cost->coins);
            else
                User::getInstance().ucoin = std::max<int64_t>(0, User::getInstance().ucoin - cost->coins);
        }
        freshListView();
        setskillindex(slot);
    });
}

// Plays the change of a skill on its icon: a quick fade-in, a shrink, then a burst of frames over
// it. It first clears whatever an earlier run left on the icon.
void SkillLayer::NewSkillAnimate(const Ptr<engine::Node>& icon)
{
    if (!icon)
        return;
    icon->stopAllActions();
    // An earlier effect goes; the icon's own picture stays.
    auto image = std::dynamic_pointer_cast<ui::ImageView>(icon);
    // The image view's renderer can be among its children; removing it would leave the icon blank.
    const Ptr<engine::Node> picture = image ? image->getRenderer() : nullptr;
    // Walks a copy of the child list, because removeChild changes the original during the loop.
    for (const auto& child : std::vector<Ptr<engine::Node>>(icon->children()))
        if (child != picture)
            icon->removeChild(child);
    // Starting invisible and enlarged gives the two steps below something to undo: 0.1 s to fade
    // in, then 0.1 s to shrink from 1.2 to 1.
    icon->setOpacity(0);
    icon->setScale(1.2f);
    // The action belongs to the icon, so its callback holds the icon weakly and not in a circle.
    engine::WeakPtr<engine::Node> weak = icon;
    icon->runAction(engine::Sequence::create(
        {engine::FadeIn::create(0.1f), engine::ScaleTo::create(0.1f, 1), engine::CallFunc::create([weak] {
             auto node = weak.lock();
             if (!node)
                 return;
             auto effect = engine::Sprite::create("effect_genghuajineng_01.png");
             effect->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
             node->addChild(effect, 5);
             // Ten frames at 0.08 s run for 0.8 s; then the sprite removes itself, so no effect
             // nodes pile up on the icon.
             effect->runAction(engine::Sequence::create(
                 {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(10, "effect_genghuajineng_%02d.png", 0.08f)),
                  engine::RemoveSelf::create()}));
         })}));
    if (!promptShown_) {
        promptShown_ = true;
        // The delay runs on the layer and not on the icon, so the prompt still appears if the rows
        // are rebuilt within that half second.
        runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::CallFunc::create([] {
                                                prompt(ZUVOGetLanguage("ID3029"));
                                            })}));
    }
}
