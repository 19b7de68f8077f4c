/*
 * Shows one road's teams as a fixed set of rows. The build step asks for the roster, and each
 * reply goes to fill, which throws the rows away and clones new ones from a hidden template. What
 * a row's button does depends on whose roster it is, on who owns the team and on IsPresident,
 * which a separate member request sets. A recall changes nothing locally: it dispatches
 * UpdateGuildTroops, the event this popup listens to, and so the roster is asked for again.
 */
#include "Layer/GuildWarLayer/GuildTroops.h"

#include "Layer/ScreenRegistry.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/GuildPersonInfor.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using sociaty::lang;

engine::Ptr<GuildTroops> GuildTroops::create(int type, int64_t guildId)
{
    auto popup = std::make_shared<GuildTroops>();
    popup->_type = type;
    popup->_tid = guildId;
    popup->setName("GuildTroops");
    popup->build();
    return popup;
}

engine::Ptr<ui::Widget> GuildTroops::row(size_t index) const
{
    return index < list_->getItems().size() ? list_->getItem(index) : nullptr;
}

engine::Ptr<ui::Widget> GuildTroops::action(size_t index) const
{
    auto r = row(index);
    return r ? ui::findByName<ui::Widget>(r, "Button_244") : nullptr;
}

void GuildTroops::build()
{
    auto root = ui::loadLayout("GuildTroops.json");
    addChild(root);
    sociaty::setLabel(ui::requireByName<ui::Widget>(root, "Image_3_0"), "BitmapLabel_18_0", roadName(road()));
    list_ = ui::requireByName<ui::ListView>(root, "ListView_254");
    template_ = ui::requireByName<ui::Widget>(root, "Panel_223");
    // The template stays in the layout as the pattern for the clones, so it is hidden here and
    // addRow has to show each copy.
    template_->setVisible(false);
    if (own()) {
        startLock(true);
        requstgetClubMember();
    }
    // The handlers hold the popup weakly: a strong pointer stored in its own button would keep it
    // alive after closing.
    auto weak = weakSelf<GuildTroops>();
    zuvo_ui::onRelease(ui::findByName<ui::Widget>(root, "Close"), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    requst();
    listen(ZUVOEvent::UpdateGuildTroops, [weak] {
        if (auto self = weak.lock())
            self->requst();
    });
}

void GuildTroops::requstgetClubMember()
{
    ZUVOCall("getClubMember", json::array({_tid}).dump()).send(this, [this](const ServerResponse& r) {
        const json members = listOf(r);
        const int64_t me = User::getInstance().uid;
        // Being president takes one record with both state 1000 and the player's own uid; another
        // member's 1000 doesn't count.
        for (const auto& m : members)
            if (ZUVORecordWhole<int64_t>(m, "state", Whole::Truncate) == 1000 &&
                ZUVORecordWhole<int64_t>(m, "uid", Whole::Truncate, -1) == me)
                IsPresident = true;
    });
}

void GuildTroops::requst()
{
    // Type 2 asks clubCvcTeam with [2]; type 5 is road 5 - 3 = 2 of the other guild and sends [2,
    // guildId] to EnemyClubCvcTeam.
    const json param = own() ? json::array({road()}) : json::array({road(), _tid});
    ZUVOCall(own() ? "clubCvcTeam" : "EnemyClubCvcTeam", param.dump()).send(this, [this](const ServerResponse& r) {
        fill(listOf(r));
    });
}

void GuildTroops::fill(const json& roster)
{
    data = json::array();
    for (const auto& team : roster)
        if (team.is_object())
            data.push_back(team);
    list_->removeAllItems();
    const int64_t me = User::getInstance().uid;
    // Counted over the whole roster before any row is drawn, because the blank rows at the end
    // need the total.
    int mine = 0;
    for (const auto& team : data)
        if (ZUVORecordWhole<int64_t>(team, "uid", Whole::Truncate, -1) == me)
            ++mine;
    auto weak = weakSelf<GuildTroops>();
    auto openMine = [weak] {
        if (auto self = weak.lock())
            ZUVOOpenPopup("ShowMyTroops", {.kind = self->road()});
    };
    // n counts from 1 while the tag counts from 0. The slot's name comes from the key 13 + n:
    // ID15014 for the first row, ID15023 for the tenth.
    auto addRow = [&](size_t n) {
        auto r = template_->clone();
        r->setVisible(true);
        r->setTag(static_cast<int64_t>(n - 1));
        sociaty::setLabel(r, "TeamNumLabel",
                          sociaty::format(lang("ID15013"), {lang(("ID150" + std::to_string(13 + n)).c_str())}));
        list_->pushBackCustomItem(r);
        return r;
    };
    size_t n = 0;
    for (const auto& team : data) {
        if (n == kRows)
            break;
        auto r = addRow(++n);
        const bool isMine = ZUVORecordWhole<int64_t>(team, "uid", Whole::Truncate, -1) == me;
        double power = 0;
        for (int slot = 1; slot <= 4; ++slot)
            power += showGeneral(r, slot, ZUVORecordField(team, std::to_string(slot - 1).c_str()));
        sociaty::setLabel(r, "TeamFighting", powerText(power));
        auto button = ui::findByName<ui::Widget>(r, "Button_244");
        // The player's own team can't be recalled from here; its button opens the own-teams popup
        // for this road, also when the player is president, since this case comes first.
        if (own() && isMine) {
            sociaty::setLabel(r, "TeamLocation", lang("ID15030"));
            sociaty::setLabel(button, "Label_39", lang("ID3232"));
            if (auto b = std::dynamic_pointer_cast<ui::Button>(button))
                b->setTitleText(lang("ID15038"));
            zuvo_ui::onRelease(button, openMine, {.sound = ZUVO_Sound::faceclose});
            continue;
        }
        sociaty::setLabel(r, "TeamLocation", ZUVORecordText(team, "uname") + lang("ID15026"));
        if (own() && IsPresident) {
            sociaty::setLabel(button, "Label_39", lang("ID15039"));
            const int64_t tid = GuildPersonInfor::tidOf(team);
            button->setName(std::to_string(tid) + "," + std::to_string(road()));
            zuvo_ui::onRelease(button, [weak, tid] {
                if (auto self = weak.lock())
                    self->recall(tid);
            }, {.sound = ZUVO_Sound::faceclose});
        } else if (button) {
            button->setVisible(false);
        }
    }
    // Fills up to kRows: three teams leave seven blank rows, and a full roster leaves none.
    while (n < kRows) {
        auto r = addRow(++n);
        sociaty::setLabel(r, "TeamLocation", lang("ID15011"));
        if (auto power = ui::findByName<ui::Widget>(r, "TeamFighting"))
            power->setVisible(false);
        auto button = ui::findByName<ui::Widget>(r, "Button_244");
        if (!own()) {
            if (button)
                button->setVisible(false);
            continue;
        }
        sociaty::setLabel(button, "Label_39", lang("ID15012"));
        // With two own teams on this road the button disappears, but the four general pictures
        // below still open the own teams.
        if (button)
            button->setVisible(mine < 2);
        zuvo_ui::onRelease(button, openMine, {.sound = ZUVO_Sound::faceclose});
        for (int slot = 1; slot <= 4; ++slot)
            zuvo_ui::onRelease(ui::findByName<ui::Widget>(r, "ButtonImage" + std::to_string(slot)), openMine, {.sound = ZUVO_Sound::faceclose});
    }
    list_->refreshView();
}

void GuildTroops::recall(int64_t tid)
{
    // Checked at the tap, not when the row is drawn, since the lock can begin or end while the
    // popup is open.
    if (!changesAllowed()) {
        ZUVOPromptBox(lang("ID15035"));
        return;
    }
    ZUVOCall("callBackCvcTeam", json::array({tid, road()}).dump()).send(this, [](const ServerResponse&) {
        ZUVOPromptBox(lang("ID15040"));
        ZUVODispatchEvent(ZUVOEvent::UpdateGuildTroops);
    });
}
