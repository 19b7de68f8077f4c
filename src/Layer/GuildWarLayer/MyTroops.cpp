/*
 * Lists the player's teams from the GuildPersonInfor store and carries out what their buttons ask.
 * Sending and recalling both note the team and road in pendingTid_, recalling_ and index, then
 * meet in afterMove, which reads them to update the store and rebuild the rows. A refused move
 * fetches the teams again, and the UpdateMyTroops event brings that result back here. tellRoster
 * passes a change on to a road roster open under the same parent.
 */
#include "Layer/GuildWarLayer/MyTroops.h"

#include "Layer/GuildWarLayer/GuildTroops.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/GuildPersonInfor.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGenerals.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"

using nlohmann::json;
using sociaty::lang;

engine::Ptr<MyTroops> MyTroops::create(int road)
{
    auto popup = std::make_shared<MyTroops>();
    popup->_type = road;
    popup->setName("MyTroops");
    popup->build();
    return popup;
}

engine::Ptr<ui::Widget> MyTroops::row(size_t i) const
{
    return i < list_->getItems().size() ? list_->getItem(i) : nullptr;
}

void MyTroops::build()
{
    auto root = ui::loadLayout("MyTroops.json");
    addChild(root);
    sociaty::setLabel(ui::requireByName<ui::Widget>(root, "Image_3_0_0"), "BitmapLabel_18_0", lang("ID15024"));
    list_ = ui::requireByName<ui::ListView>(root, "ListView_254_0");
    template_ = ui::requireByName<ui::Widget>(root, "Panel_223_0");
    template_->setVisible(false);
    auto weak = weakSelf<MyTroops>();
    auto tap = [&](const char* name, void (MyTroops::*fn)()) {
        zuvo_ui::onRelease(ui::findByName<ui::Widget>(root, name), [weak, fn] {
            if (auto self = weak.lock())
                ((*self).*fn)();
        }, {.sound = ZUVO_Sound::faceclose});
    };
    tap("Disband", &MyTroops::disband);
    tap("CreateTeam", &MyTroops::createTeam);
    zuvo_ui::onRelease(ui::findByName<ui::Widget>(root, "Close_0"), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    startLock(false);
    listen(ZUVOEvent::UpdateMyTroops, [weak] {
        if (auto self = weak.lock()) {
            self->initListView();
            self->tellRoster();
        }
    });
    initListView();
}

// Gives a copy, or JSON null for an unknown id; changes to it count only once SaveMyTeam stores
// them.
json MyTroops::getTeamById(int64_t tid) const
{
    for (const auto& team : MyTroops_)
        if (GuildPersonInfor::tidOf(team) == tid)
            return team;
    return nullptr;
}

void MyTroops::initListView()
{
    MyTroops_ = GuildPersonInfor::getInstance().GetMyTeam();
    // The check boxes belong to the old rows, so this list has to be emptied with them; ticks are
    // lost at a rebuild.
    DissoltionTroops.clear();
    list_->removeAllItems();
    auto weak = weakSelf<MyTroops>();
    for (const auto& team : MyTroops_) {
        auto r = template_->clone();
        r->setVisible(true);
        r->setTag(static_cast<int64_t>(list_->getItems().size()));
        const int64_t tid = GuildPersonInfor::tidOf(team);
        const int place = GuildPersonInfor::placeOf(team);
        sociaty::setLabel(r, "TeamLocation", place == 0 ? lang("ID15005") : roadName(place));
        double power = 0;
        const json& pids = ZUVORecordField(team, "pids");
        // A team with two ids fills slots 1 and 2 and stops at 3. An id that can't be read leaves
        // its slot alone and adds no power.
        for (int slot = 1; slot <= 4; ++slot) {
            if (!pids.is_array() || pids.size() < static_cast<size_t>(slot))
                break;
            auto id = tryServerWhole<int64_t>(pids[slot - 1], Whole::Truncate);
            if (id)
                power += showGeneral(r, slot, ZUVOGeneralsClassify(*id));
        }
        sociaty::setLabel(r, "TeamFighting", powerText(power));
        auto move = std::dynamic_pointer_cast<ui::Button>(ui::findByName<ui::Widget>(r, "Button_244"));
        if (move)
            move->setTitleText(lang(place == 0 ? "ID15006" : "ID15007"));
        // The button keeps the place read while building: 0 sends the team out, a road calls it
        // back. After a move the rows must therefore be rebuilt.
        zuvo_ui::onRelease(move, [weak, tid, place] {
            if (auto self = weak.lock())
                place == 0 ? self->send(tid) : self->recall(tid, place);
        }, {.sound = ZUVO_Sound::faceclose});
        auto edit = std::dynamic_pointer_cast<ui::Button>(ui::findByName<ui::Widget>(r, "Button_88"));
        if (edit)
            edit->setTitleText(lang("ID15008"));
        zuvo_ui::onRelease(edit, [weak, tid, place] {
            if (auto self = weak.lock())
                self->edit(tid, place);
        }, {.sound = ZUVO_Sound::faceclose});
        if (auto box = ui::findByName<ui::CheckBox>(r, "CheckBox_9_7")) {
            box->setTag(tid);
            box->setSelected(false);
            DissoltionTroops.emplace_back(box, tid);
        }
        list_->pushBackCustomItem(r);
    }
    list_->refreshView();
}

void MyTroops::send(int64_t tid)
{
    if (!changesAllowed())
        return ZUVOPromptBox(lang("ID15035"));
    pendingTid_ = tid;
    recalling_ = false;
    // Opened without a road, the popup asks for one first; otherwise the team goes straight to the
    // road it was opened for.
    if (_type == 0)
        return showChooser();
    sendTo(_type);
}

void MyTroops::showChooser()
{
    if (chooser_)
        chooser_->removeFromParent();
    chooser_ = ui::loadLayout("ChoseRoad.json");
    addChild(chooser_, kChooserZ);
    auto weak = weakSelf<MyTroops>();
    // Tags 2, 3 and 4 are roads 1, 2 and 3, so tag 4 calls sendTo(3). Tag 5 closes the chooser and
    // sends nothing.
    for (int tag = 2; tag <= 5; ++tag)
        zuvo_ui::onRelease(ui::findByTag<ui::Widget>(chooser_, tag), [weak, tag] {
            auto self = weak.lock();
            if (!self)
                return;
            if (self->chooser_)
                self->chooser_->removeFromParent();
            self->chooser_ = nullptr;
            if (tag == 5)
                self->index = 0;
            else
                self->sendTo(tag - 1);
        }, {.sound = ZUVO_Sound::faceclose});
}

void MyTroops::sendTo(int road)
{
    // Set before the request because afterMove writes it as the team's place and tellRoster
    // compares it.
    index = road;
    ZUVOCall("sendMyCvcTeam", json::array({road, pendingTid_}).dump()).anyPayload().send(this, [this](const ServerResponse& r) {
        afterMove(r);
    });
}

void MyTroops::recall(int64_t tid, int road)
{
    if (!changesAllowed())
        return ZUVOPromptBox(lang("ID15035"));
    pendingTid_ = tid;
    recalling_ = true;
    index = road;
    ZUVOCall("callBackMyCvcTeam", json::array({tid, road, 0}).dump()).anyPayload().send(this, [this](const ServerResponse& r) {
        afterMove(r);
    });
}

void MyTroops::afterMove(const ServerResponse& r)
{
    // The move counts as done only if the result entry is 1; a reply lacking that entry is passed
    // on as JSON null.
    if (tryServerWhole<int>(r[2].has(1) ? r[2][1].json() : json(), Whole::Truncate) != 1) {
        ZUVOPromptBox(ZUVOPayloadMessage(r[2]));
        // index is kept on this path, so that the event after the reload can still refresh the
        // roster of that road.
        return reload();
    }
    json team = getTeamById(pendingTid_);
    if (!team.is_null()) {
        ZUVOPromptBox(lang(recalling_ ? "ID15027" : "ID15028"));
        // Places are stored as text: "2" after sending to road 2, "0" after a recall.
        team["place"] = recalling_ ? "0" : std::to_string(index);
        GuildPersonInfor::getInstance().SaveMyTeam(team);
    }
    initListView();
    tellRoster();
    // Cleared last, since tellRoster above still needs the road.
    index = 0;
}

void MyTroops::reload()
{
    ZUVOCall("myCvcTeam", "[]").send(this, [this](const ServerResponse& r) {
        GuildPersonInfor::getInstance().storeTeams(listOf(r));
        ZUVODispatchEvent(ZUVOEvent::UpdateMyTroops);
    });
}

void MyTroops::tellRoster() const
{
    auto parent = this->parent();
    auto roster = parent ? std::dynamic_pointer_cast<GuildTroops>(parent->getChildByName("GuildTroops")) : nullptr;
    // index holds a plain road number, so this matches the own rosters 1 to 3; an opposing roster,
    // type 4 to 6, isn't refreshed.
    if (roster && roster->rosterType() == index)
        ZUVODispatchEvent(ZUVOEvent::UpdateGuildTroops);
}

void MyTroops::edit(int64_t tid, int road)
{
    if (!changesAllowed())
        return ZUVOPromptBox(lang("ID15035"));
    // Remembered so that a later UpdateMyTroops event refreshes the roster of this team's road.
    index = road;
    GuildPersonInfor::getInstance().setTeamId(tid);
    ZUVOOpenPopup("ShowSociatyCreateTeam", {});
}

void MyTroops::createTeam()
{
    if (!changesAllowed())
        return ZUVOPromptBox(lang("ID15035"));
    // Clears the id an earlier edit may have left.
    GuildPersonInfor::getInstance().setTeamId(std::nullopt);
    ZUVOOpenPopup("ShowSociatyCreateTeam", {});
}

void MyTroops::disband()
{
    if (!changesAllowed())
        return ZUVOPromptBox(lang("ID15035"));
    std::vector<int64_t> tids;
    std::string joined;
    // Teams 12 and 15 go out as one string, ["12,15"], while tids keeps the numbers for the store.
    for (const auto& [box, tid] : DissoltionTroops)
        if (box->isSelected()) {
            tids.push_back(tid);
            joined += (joined.empty() ? "" : ",") + std::to_string(tid);
        }
    if (tids.empty())
        return ZUVOPromptBox(lang("ID15010"));
    // Stored teams are deleted only in the reply; tids is captured by copy because this function
    // may have returned by then.
    ZUVOCall("breakMyCvcTeam", json::array({joined}).dump()).send(this, [this, tids](const ServerResponse&) {
        GuildPersonInfor::getInstance().DeleteMyTeam(tids);
        initListView();
        ZUVOPromptBox(lang("ID15029"));
        auto parent = this->parent();
        if (_type != 0 && parent && parent->getChildByName("GuildTroops"))
            for (size_t i = 0; i < tids.size(); ++i)
                ZUVODispatchEvent(ZUVOEvent::UpdateGuildTroops);
    });
}
