/*
 * Builds a popup with one row per guild buff and runs a countdown in seconds for each buff that
 * still has time left. create() fills left_ from the end times in AltarGuildTime or the player's
 * guild record, then showRow() gives each row its running or idle look. While a buff runs, tick()
 * only lowers the number shown; the end of the frame animation is what calls expire(). A purchase
 * moves the end time on, recomputes left_ and goes through showRow() again. Buff numbers k run
 * from 1 to kBuffs, while the arrays are indexed by k - 1.
 */
#include "Layer/Sociaty/AltarGuild.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOGuildData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOItems.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;
using sociaty::field;
using sociaty::lang;

namespace {

constexpr int kFrameTag = 6006;
// Indexed by k - 1, so raising kBuffs needs another entry here.
const char* const kIcons[] = {"icon_gonghuijineng_01.jpg", "icon_gonghuijineng_02.jpg", "icon_gonghuijineng_03.jpg"};

int64_t buffField(int k, const char* name)
{
    const auto* row = configures::designRow("cfg_guildbuff", k);
    return row ? row->number(name).value_or(0) : 0;
}
std::string buffText(int k, const char* name)
{
    const auto* row = configures::designRow("cfg_guildbuff", k);
    return row ? row->text(name).value_or("") : "";
}

// Hours are neither padded nor wrapped at a day: 5025 s gives "1:23:45".
std::string clock(int64_t s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
    return text;
}

// A text widget is coloured through its text colour at full alpha, other nodes through the node
// colour; a null node is ignored.
void tint(const Ptr<engine::Node>& node, engine::Color3B c)
{
    if (auto t = std::dynamic_pointer_cast<ui::Text>(node))
        t->setTextColor({c.r, c.g, c.b, 255});
    else if (node)
        node->setColor(c);
}

} // namespace

Ptr<AltarGuild> AltarGuild::create()
{
    auto popup = std::make_shared<AltarGuild>();
    popup->setName("AltarGuild");
    popup->layout_ = ui::loadLayout("AltarGuild.json");
    auto list = ui::requireByName<ui::ListView>(popup->layout_, "ListView_254_0_0");
    // Looked up before the list is emptied, while it can still be found under the layout.
    auto templ = ui::requireByName<ui::Widget>(popup->layout_, "Panel_69");
    // The template leaves the list; its clones are the rows.
    list->removeAllItems();
    popup->requestRank();
    const int64_t now = User::getInstance().ts;
    // The popup owns the widgets that keep these handlers, so a shared pointer in them would form
    // a cycle and keep the popup alive.
    std::weak_ptr<AltarGuild> weak = popup;
    for (int k = 1; k <= kBuffs; ++k) {
        auto row = templ->clone();
        row->setVisible(true);
        popup->rows_[static_cast<size_t>(k - 1)] = row;
        sociaty::setLabel(row, "Label_75_0", buffText(k, "name1"));
        // Whole division drops the rest: an effect of 1550 shows as 15%.
        sociaty::setLabel(row, "Label_75", buffText(k, "name2") + ":" + std::to_string(buffField(k, "effect") / 100) + "%");
        sociaty::setLabel(row, "Label_75_1", buffText(k, "name3") + ":" + std::to_string(buffField(k, "time") / 60) + "min");
        sociaty::setLabel(row, "Label_97", std::to_string(buffField(k, "contribute")));
        if (auto icon = ui::findByName<ui::ImageView>(row, "Image_71"))
            icon->loadTexture(kIcons[k - 1]);
        auto& seen = AltarGuildTime[static_cast<size_t>(k - 1)];
        const int64_t server = field(ZUVO_Club_Person, ("guildt" + std::to_string(k)).c_str());
        // A remembered end that is still ahead wins over the record. Otherwise a later end from
        // the record is used and copied into AltarGuildTime through the reference, so that buy()
        // prolongs from it. With now 1000 and the record at 1600, left_ becomes 600. If both have
        // passed, left_ keeps its initial 0.
        if (seen > now)
            popup->left_[static_cast<size_t>(k - 1)] = ZUVOSubCounts(seen, now);
        else if (server > now) {
            popup->left_[static_cast<size_t>(k - 1)] = ZUVOSubCounts(server, now);
            seen = server;
        }
        zuvo_ui::onRelease(ui::findByName<ui::Widget>(row, "Button_85"), [weak, k] {
            if (auto s = weak.lock())
                s->buy(k);
        }, {.sound = ZUVO_Sound::faceclose});
        list->pushBackCustomItem(row);
    }
    for (int k = 1; k <= kBuffs; ++k)
        popup->showRow(k);
    list->refreshView();
    zuvo_ui::onRelease(ui::findByName<ui::Widget>(popup->layout_, "Close_0_0"), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    popup->addChild(popup->layout_);
    return popup;
}

void AltarGuild::onExit()
{
    for (int k = 1; k <= kBuffs; ++k)
        unschedule("count" + std::to_string(k));
    // Stopping the frame also drops the call at the end of its sequence, so expire() does not run
    // for a popup that has left the scene.
    for (auto& row : rows_)
        if (row)
            if (auto frame = row->getChildByTag(kFrameTag))
                frame->stopAllActions();
    engine::Layer::onExit();
}

void AltarGuild::requestRank()
{
    // Only the rank comes from the reply. The score is read from ZUVO_Club_Person when the reply
    // arrives, so after a purchase it is the reduced one.
    ZUVOCall("getDonateLeft").send(this, [this](const ServerResponse& r) {
        const std::string rank = serverText(r[2][3]["rank"].json());
        sociaty::setLabel(layout_, "Label_81_0", lang("ID15044") + rank);
        sociaty::setLabel(layout_, "Label_81",
                          lang("ID2131") + ":" + std::string(10, ' ') + ZUVORecordText(ZUVO_Club_Person, "score", "0"));
    });
}

void AltarGuild::showRow(int k)
{
    auto row = rows_[static_cast<size_t>(k - 1)];
    auto icon = ui::findByName(row, "Image_71");
    auto time = ui::findByName(row, "Label_75_2");
    const std::string key = "count" + std::to_string(k);
    // The old timer and frame go before the branch, because the buff may already be running. An
    // older frame left in place would finish first and call expire() on the prolonged buff.
    unschedule(key);
    row->removeChildByTag(kFrameTag);
    const int64_t left = left_[static_cast<size_t>(k - 1)];
    if (left <= 0) {
        tint(icon, {100, 100, 100});
        tint(time, {255, 255, 255});
        sociaty::setLabel(row, "Label_75_2", "(" + lang("ID100456") + ")");
        return;
    }
    tint(icon, {255, 255, 255});
    tint(time, {255, 242, 0});
    // Blank until the first tick() fills it a second later.
    sociaty::setLabel(row, "Label_75_2", "");
    auto frame = engine::Sprite::create("effect_kuang_lv_01.png");
    frame->setTag(kFrameTag);
    frame->setScale(1.1f);
    if (icon)
        frame->setPosition(icon->getPosition() + engine::Vec2{1, 2});
    row->addChild(frame, 6);
    // The frame plays while the buff runs; a count of cycles holds at most INT_MAX.
    const int cycles = static_cast<int>(std::min<int64_t>(ZUVOMulCounts(left, 60) / 50, INT_MAX));
    auto weak = weakSelf<AltarGuild>();
    frame->runAction(engine::Sequence::create(
        {engine::Repeat::create(engine::Animate::create(ZUVOCreateAnimationByNumAndStr(20, "effect_kuang_lv_%02d.png")),
                                static_cast<unsigned>(std::max(cycles, 0))),
         engine::CallFunc::create([weak, k] {
             if (auto s = weak.lock())
                 s->expire(k);
         })}));
    schedule([weak, k](float) {
        if (auto s = weak.lock())
            s->tick(k);
    }, 1.0f, key);
}

// Stops at zero but leaves the timer and the colours alone; the label stays at 0:00:00 until
// expire() runs.
void AltarGuild::tick(int k)
{
    auto& left = left_[static_cast<size_t>(k - 1)];
    if (left > 0)
        --left;
    sociaty::setLabel(rows_[static_cast<size_t>(k - 1)], "Label_75_2", lang("ID15045") + clock(left));
}

void AltarGuild::expire(int k)
{
    // Set outright, since the timer and the animation run apart and the counter may not have
    // reached zero yet.
    left_[static_cast<size_t>(k - 1)] = 0;
    auto row = rows_[static_cast<size_t>(k - 1)];
    unschedule("count" + std::to_string(k));
    row->removeChildByTag(kFrameTag);
    tint(ui::findByName(row, "Image_71"), {100, 100, 100});
    tint(ui::findByName(row, "Label_75_2"), {100, 100, 100});
    sociaty::setLabel(row, "Label_75_2", "(" + lang("ID100456") + ")");
}

void AltarGuild::buy(int k)
{
    const int64_t price = buffField(k, "contribute");
    if (field(ZUVO_Club_Person, "score") < price) {
        ZUVOPromptBox(lang("ID15043"));
        return;
    }
    ZUVOCall("getGuildBuff", json::array({k}).dump()).send(this, [this, k, price](const ServerResponse&) {
        // Writing by key would turn a null value into an object and throw on other types, hence
        // the test.
        if (ZUVO_Club_Person.is_object())
            ZUVO_Club_Person["score"] = field(ZUVO_Club_Person, "score") - price;
        const int64_t now = User::getInstance().ts;
        auto& end = AltarGuildTime[static_cast<size_t>(k - 1)];
        // A running buff is prolonged from its end, a finished one starts from now. With now 1000,
        // an end of 1600 becomes 3400 and leaves 2400 s; an end of 400 becomes 2800 and leaves
        // 1800 s.
        end = ZUVOAddCounts(std::max(end, now), kBuyTime);
        left_[static_cast<size_t>(k - 1)] = ZUVOSubCounts(end, now);
        showRow(k);
        // Comes after the deduction, so that the score is redrawn with the new value along with
        // the rank.
        requestRank();
    });
}
