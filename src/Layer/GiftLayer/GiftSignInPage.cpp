/*
 * Draws the month's sign-in calendar and sends a sign-in for today or a make-up for a missed day.
 * drawPayload reads the record in slot 4 and the rewards in slot 5, lets signInDay work out today
 * and the missed days, and writes day numbers into the tags of the make-up button and the cells'
 * touch panels. Both send their tag through QiandaoFunc. Its reply marks the day in the shared
 * gift payload, and drawPayload then runs again on that payload, so the screen follows the stored
 * flags.
 */
#include "Layer/GiftLayer/GiftSignInPage.h"

#include <cmath>
#include <ctime>

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/Services/HomeService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOGift.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Guard.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using nlohmann::json;

namespace gifts {

// flags[d - 1] stands for day d of the month. With today 5 and flags 1,0,1,0,1 the result is today
// signed, two days missed and 2 as the first missed. Days past the end of flags are not counted as
// missed.
SignInDay signInDay(int64_t ts, const std::vector<std::string>& flags)
{
    SignInDay s;
    const std::tm local = ZUVOLocalTime(ts);
    s.today = local.tm_mday;
    s.month = local.tm_mon + 1;
    for (int d = 1; d <= static_cast<int>(flags.size()); ++d) {
        const bool signedIn = flags[static_cast<size_t>(d - 1)] == "1";
        if (signedIn && d == s.today)
            s.todaySigned = true;
        if (!signedIn && d < s.today) {
            ++s.missed;
            if (s.firstMissed < 0)
                s.firstMissed = d;
        }
    }
    return s;
}

} // namespace gifts

namespace {

// The record keeps the flags as comma-separated text; a value that isn't text, or one that
// ZUVOSplit gives no result for, counts as no flags.
std::vector<std::string> flagsOf(const json& des)
{
    return des.is_string() ? ZUVOSplit(des.get<std::string>(), ',').value_or(std::vector<std::string>{}) : std::vector<std::string>{};
}

// Inverse of flagsOf, needed because the payload keeps the flags as text: the flags 1, 0 and 1
// become "1,0,1".
std::string joined(const std::vector<std::string>& flags)
{
    std::string out;
    for (size_t i = 0; i < flags.size(); ++i)
        out += (i ? "," : "") + flags[i];
    return out;
}

} // namespace

engine::Ptr<ui::Widget> GiftSignInPage::makeUpButton() const
{
    return ui::findByName<ui::Widget>(ui::requireByTag<ui::Widget>(layout, kPanelTag), "Button_buqian");
}

void GiftSignInPage::drawPayload(const json& payload)
{
    auto panel = ui::requireByTag<ui::Widget>(layout, kPanelTag);
    // Each of these two choices has a temporary on one side, so record and rewards are copies that
    // live until the end of the call, not views into the payload.
    const json& record = payload.size() > 4 ? payload[4] : json();
    const json& rewards = payload.size() > 5 && payload[5].is_array() ? payload[5] : json::array();
    const auto flags = flagsOf(ZUVORecordField(record, "des"));
    const gifts::SignInDay day = gifts::signInDay(ZUVORecordWhole(record, "ts", Whole::Floor), flags);
    auto tens = ui::requireByName<ui::ImageView>(panel, "num_1");
    // Month 12 shows the pictures 1 and 2; month 9 hides the tens and shows 9.
    tens->setVisible(day.month > 9);
    tens->loadTexture("num_qiandao_" + std::to_string(day.month / 10) + ".png");
    ui::requireByName<ui::ImageView>(panel, "num_2")->loadTexture("num_qiandao_" + std::to_string(day.month % 10) + ".png");
    auto makeUp = ui::requireByName<ui::Button>(panel, "Button_buqian");
    // QiandaoFunc ignores days below 1, so the tag -1 makes the button do nothing when no day was
    // missed.
    makeUp->setTag(day.firstMissed > 0 ? day.firstMissed : -1);
    ui::requireByName<ui::Text>(makeUp, "btn_text")->setString(ZUVOGetLanguage("ID3263"));
    zuvo_ui::onRelease(makeUp, [this](ui::Widget* sender) {
        QiandaoFunc(static_cast<int>(sender->getTag()));
    }, {.feedback = false});
    // The first reward row is the general on show when its id is 0; the day rewards start at index
    // 1 either way.
    if (!rewards.empty() && ZUVORecordWhole(rewards[0], "id", Whole::Floor, -1) == 0) {
        const int64_t general = ZUVORecordWhole(rewards[0], "itemid", Whole::Floor);
        auto face = ui::requireByName<ui::Button>(panel, "hero_face");
        face->setTag(general);
        ui::requireByName<ui::Text>(face, "btn_text")->setString(ZUVOGetLanguage("ID3282"));
        zuvo_ui::onRelease(face, [general] {
            const auto* row = configures::designRow("cfg_partner", general);
            ZUVOOpenPopup("Cardface", {.data = ZUVOGetPartnerInfoByIdAndRare(general, row ? row->number("rare").value_or(1) : 1)});
        }, {.feedback = false});
        if (auto picture = ZUVOGetPicStrByIndexOrId(general))
            ui::requireByName<ui::ImageView>(panel, "hero_img")->loadTexture(*picture);
    }
    auto scroll = ui::requireByName<ui::ScrollView>(panel, "Scroll_View");
    auto tmpl = ui::requireByName<ui::Widget>(scroll, "Panel_icon");
    tmpl->setVisible(false);
    // An empty list is handled apart because size() is unsigned and 0 - 1 would wrap to a huge
    // count.
    const size_t days = rewards.size() > 0 ? rewards.size() - 1 : 0;
    while (m_qiandaos.size() < days) {
        auto cell = tmpl->clone();
        scroll->addChild(cell);
        auto key = ui::requireByName<ui::Widget>(cell, "Panel_key");
        zuvo_ui::onRelease(key, [this](ui::Widget* sender) {
            QiandaoFunc(static_cast<int>(sender->getTag()));
        }, {.feedback = false});
        m_qiandaos.push_back(cell);
    }
    const engine::Size size = tmpl->getContentSize();
    // Rounds up to rows of four: 28 days take 7 rows, 29 to 31 take 8.
    const size_t gridRows = (days + 3) / 4;
    scroll->setInnerContainerSize({scroll->getContentSize().width, size.height * static_cast<float>(gridRows)});
    // Read after the resize above, since the cells are laid out downwards from this height.
    const float top = scroll->getInnerContainer()->getContentSize().height;
    for (size_t i = 0; i < m_qiandaos.size(); ++i) {
        const auto& cell = m_qiandaos[i];
        cell->setVisible(i < days);
        if (i >= days)
            continue;
        const int d = static_cast<int>(i) + 1;
        const json& row = rewards[i + 1];
        // Day 6 has i 5, so it lands in the second column of the second row: x is one width, y is
        // top less two heights.
        cell->setPosition({size.width * static_cast<float>(i % 4), top - size.height * static_cast<float>(i / 4 + 1)});
        ui::requireByName<ui::Text>(cell, "text_day")->setString(ZUVOFormatText("第%d天", {d}));
        const int64_t item = ZUVORecordWhole(row, "itemid", Whole::Floor);
        const auto* design = configures::designRow("cfg_item", item);
        auto frame = ui::requireByName<ui::ImageView>(cell, "Image_icon");
        frame->loadTexture("table_equip_0" + std::to_string((design ? design->number("quality").value_or(0) : 0) + 1) + ".png");
        ui::requireByName<ui::Text>(frame, "text_num")->setString(ZUVORecordText(row, "quantity"));
        std::string icon = "icon_item_" + std::to_string(item) + ".png";
        // Ids above 90000 carry the id of a head picture: 90135 looks up 135 and keeps the
        // icon_item name if there is none. Equipment is matched where cfg_item has no row for the
        // id.
        if (item > 90000)
            icon = ZUVOGetHeadPicStrByIndexOrId(item - 90000).value_or(icon);
        else if (const auto* equip = configures::designRow("cfg_equip", item); equip && !design)
            icon = std::to_string(equip->number("picindex").value_or(0)) + ".png";
        else if (item == ZUVOItemId::Coin)
            icon = "icon_tongqian_BIG.png";
        else if (item == ZUVOItemId::Diamond)
            icon = "icon_yuanbao_BIG.png";
        ui::requireByName<ui::ImageView>(frame, "icon")->loadTexture(icon);
        const int64_t vip = ZUVORecordWhole(row, "needVip", Whole::Floor);
        auto badge = ui::requireByName<ui::Widget>(cell, "Image_vip1");
        badge->setVisible(vip != 0);
        if (vip != 0)
            ui::requireByName<ui::Text>(badge, "Label_vip")->setString(ZUVOFormatText("VIP%d双倍", {vip}));
        const bool signedIn = static_cast<size_t>(d) <= flags.size() && flags[static_cast<size_t>(d - 1)] == "1";
        ui::requireByName<ui::Widget>(frame, "img_state")->setVisible(signedIn);
        auto key = ui::requireByName<ui::Widget>(cell, "Panel_key");
        // The tag is today, not the cell's own day: the panel shows on today's cell until that day
        // is signed, and missed days go through the make-up button.
        key->setTag(day.today);
        const bool signable = d == day.today && !day.todaySigned;
        key->setVisible(signable);
        // Cells outlive a redraw, so the old frame sprite goes first; otherwise a second one would
        // pile up, or one would stay on a day already signed.
        cell->removeChildByName(GiftSignInPage::kTodayFrames);
        if (signable) {
            auto frames = engine::Sprite::create();
            frames->setName(GiftSignInPage::kTodayFrames);
            frames->setPosition({size.width / 2, size.height / 2});
            frames->runAction(engine::RepeatForever::create(
                engine::Animate::create(ZUVOCreateAnimationByNumAndStr(15, "effect_qiandao_kuang_%02d.png", 1.f / 12))));
            cell->addChild(frames, 5);
        }
        // Past days are covered whether signed or missed; img_state tells the two apart.
        ui::requireByName<ui::Widget>(cell, "Panel_zhezhao")->setVisible(d < day.today || (d == day.today && day.todaySigned));
    }
    ui::requireByName<ui::Text>(panel, "Label_day")->setString(ZUVOGetLanguage("ID3280") + std::to_string(day.missed));
    // With missed days the view moves to today's row, counted from 0: day 18 gives row 4. From day
    // 25 on the row is 6 or more and the list jumps to the bottom.
    const int aimed = day.missed > 0 ? (day.today - 1) / 4 : 0;
    if (aimed > 5)
        scroll->jumpToBottom();
    else {
        const float viewH = scroll->getContentSize().height;
        // viewH - top shows the first row, and a row further down adds one height, capped at 0,
        // the bottom. With a view of 300, a content height of 800 and cells 100 high, row 4 gives
        // -100.
        scroll->setInnerContainerPosition({0, std::min(0.f, viewH - top + size.height * static_cast<float>(aimed))});
    }
}

void GiftSignInPage::QiandaoFunc(int day)
{
    if (day < 1 || !owner)
        return;
    ZUVOPlaySoundId(ZUVO_Sound::GetReward);
    Activity_gift* container = owner;
    ZUVOCall("setCheckIn", json::array({day}).dump()).send(container, [this, container](const ServerResponse& reply) {
        const Reply reward = reply[2][2];
        const int64_t item = reward["itemid"].asInt();
        const int64_t quantity = reward["quantity"].asInt();
        const int64_t signedDay = reward["day"].asInt();
        json* payload = ZUVOGiftPayload();
        // Checked before the item calls below, so a missing record stops the reply before any
        // stored data changes.
        if (!payload || payload->size() < 5 || !(*payload)[4].is_object())
            throw engine::GameError("the sign-in record is missing");
        ZUVOItemDeduct(item, quantity);
        ZUVOFlyProp(1, item, quantity);
        auto flags = flagsOf(ZUVORecordField((*payload)[4], "des"));
        // The day marked is the one the reply names, not the one asked for; a day outside the
        // flags is passed over.
        if (signedDay >= 1 && signedDay <= static_cast<int64_t>(flags.size()))
            flags[static_cast<size_t>(signedDay - 1)] = "1";
        (*payload)[4]["des"] = joined(flags);
        if (json* row = ZUVOGiftRowOf(5))
            (*row)["stat"] = 0;
        ZUVOUpdateGiftReceiveNum();
        container->patchRow(5, *ZUVOGiftRowOf(5));
        // The flags have to be written back before this, as the redraw takes them from the
        // payload.
        drawPayload(*payload);
        ZUVOService<ActivityService>().refreshTopNew();
        ZUVOService<HomeService>().giftNewIcon();
    });
}
