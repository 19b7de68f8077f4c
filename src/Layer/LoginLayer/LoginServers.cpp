// The login screen's server list: the list's request and reply, the
// panel of servers and the chosen one's button.
#include "Layer/LoginLayer/LoginLayer.h"

#include "Layer/Shared/AlterView.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace {

// Serves the recent buttons, the cloned list buttons and the current-server widget alike, which is
// why it finds its parts by name and skips missing ones. State 1 shows the new badge, state 2 the
// hot badge, and other values hide both.
void initServerButton(const engine::Ptr<engine::Node>& button, const std::string& text, int state)
{
    if (auto label = ui::findByName<ui::Text>(button, "LabelText"))
        label->setString(text);
    auto isNew = ui::findByName(button, "ImageNew");
    auto isHot = ui::findByName(button, "ImageHot");
    if (isNew)
        isNew->setVisible(state == 1);
    if (isHot)
        isHot->setVisible(state == 2);
}

// A missing or unreadable state becomes 0, which shows no badge.
int entryState(const nlohmann::json& entry)
{
    return tryRecordWhole<int>(entry, "state", Whole::Truncate).value_or(0);
}

// A record with a numeric id, a name to show, and the url and chat address
// as texts where they are given.
bool usableServerEntry(const nlohmann::json& entry)
{
    // Entries without a readable id are dropped here, so entryId does not have to fall back to 0
    // for anything kept in serverData. That matters because 0 marks an empty slot in
    // serverLogined.
    if (!entry.is_object() || !tryRecordWhole(entry, "id", Whole::Truncate))
        return false;
    auto text = [&](const char* key, bool required) {
        auto it = entry.find(key);
        if (it == entry.end() || it->is_null())
            return !required;
        // A number is accepted for the name alone; a numeric url or chat address rejects the
        // entry.
        return it->is_string() || (it->is_number() && std::string(key) == "name");
    };
    return text("name", true) && text("url", false) && text("chatserver", false);
}

int64_t entryId(const nlohmann::json& entry)
{
    return tryRecordWhole(entry, "id", Whole::Truncate).value_or(0);
}

} // namespace

void LoginLayer::showCurrentServer(const std::string& name, int state)
{
    if (currentServer_)
        initServerButton(currentServer_, name, state);
}

void LoginLayer::getServerFunc()
{
    // The payload is the list itself, with no status of its own.
    ZUVOCall("getServerList")
        .beforeLogin()
        .withoutParam()
        .with("platform", "vemo")
        .anyPayload()
        .onFailure([this](const ServerResponse&, const std::string& text) { serverListFailed(text); })
        .send(this, [this](const ServerResponse& r) { getServerCallbackFunc(r); });
}

// The prompt carries the text of this failure, while the dialog always shows the same message. Its
// one button sends the request again, so a lasting failure leads to a new dialog after each
// attempt.
void LoginLayer::serverListFailed(const std::string& text)
{
    addPromptBox(std::vector<std::string>{text});
    AlertParams params;
    params.buttonCount = 1;
    params.rightButton = "确定";
    params.titleImage = "提示";
    params.describe = ZUVOGetLanguage("ID3146");
    auto weak = weakSelf<LoginLayer>();
    params.rightButtonCallBack = [weak] {
        if (auto self = weak.lock())
            self->getServerFunc();
    };
    addChild(createAlterView(params), kToastZ);
}

// Replaces the whole list, then matches the recent servers against it, settles serveIndex, copies
// the choice into User and rebuilds the panel. The order matters, because serveIndex and the
// buttons' user data are positions in the new list.
void LoginLayer::getServerCallbackFunc(const ServerResponse& r)
{
    if (!r.has(2) || !r[2].isArray())
        return serverListFailed(ZUVOGetLanguage("ID3146"));
    nlohmann::json list = nlohmann::json::array();
    // Taken by value because the url is rewritten before the entry is stored.
    for (auto entry : r[2].json()) {
        // An entry that cannot be shown or chosen is left out, so the others
        // stay within reach.
        if (!usableServerEntry(entry))
            continue;
        // The file name is joined on directly, so any separator has to come with the url. An
        // absent url leaves the bare file name.
        entry["url"] = serverText(entry.value("url", nlohmann::json("")), "url") + "json-gateway.php";
        list.push_back(std::move(entry));
    }
    serverData = std::move(list);

    User& user = User::getInstance();
    // Counts the recent servers found and is also the next free button, so the buttons fill
    // without gaps. With recent ids 7, 0, 9, 3 and a list that holds 7 and 3, buttons 0 and 1 are
    // filled and the slot of 9 is cleared.
    int k = 0;
    for (auto& button : ButtonLogined)
        if (button)
            button->setVisible(false);
    for (size_t i = 0; i < 4; ++i) {
        const int64_t id = user.serverLogined[i];
        if (id == 0)
            continue;
        int found = 0;
        for (size_t e = 0; e < serverData.size(); ++e)
            if (entryId(serverData[e]) == id) {
                // Positions are 1-based, which leaves 0 free to mean not found, here as in
                // serveIndex.
                found = static_cast<int>(e) + 1;
                break;
            }
        if (found == 0) {
            user.serverLogined[i] = 0;
            continue;
        }
        const auto& entry = serverData[static_cast<size_t>(found - 1)];
        if (auto& button = ButtonLogined[static_cast<size_t>(k)]) {
            initServerButton(button, serverText(entry.value("name", nlohmann::json("")), "name"), entryState(entry));
            button->setVisible(true);
            // Stored as an int because the tap handler and the fallback below read it with
            // any_cast<int>, which throws on another type.
            button->setUserData(found);
        }
        ++k;
        if (id == user.serverId)
            serveIndex = found;
    }
    // Recent servers found but not the current one: the most recent becomes
    // current, so the commit always has an entry.
    if (serveIndex == 0 && k > 0 && ButtonLogined[0])
        serveIndex = std::any_cast<int>(ButtonLogined[0]->userData());
    // With no recent server left, the first entry of the list is the default.
    if (k == 0)
        serveIndex = 1;
    // Checked after the default above, since an empty list has no entry 1 and the lookup below
    // would run past its end.
    if (serverData.empty()) {
        serveIndex = 0;
    } else {
        const auto& entry = serverData[static_cast<size_t>(serveIndex - 1)];
        user.serverId = entryId(entry);
        user.serverState = entryState(entry);
        showCurrentServer(serverText(entry.value("name", nlohmann::json("")), "name"), user.serverState);
    }
    refreshListvieFunc();
}

void LoginLayer::initServerPanel()
{
    serverPanel_ = ui::loadLayout("LoginUI_2.json");
    serverPanel_->setName("ServerPanel");
    serverPanel_->setVisible(false);
    // The panel takes touches itself, so a tap beside the buttons closes it without a choice.
    serverPanel_->setTouchEnabled(true);
    addChild(serverPanel_, kPanelZ);
    auto weak = weakSelf<LoginLayer>();
    zuvo_ui::onRelease(serverPanel_, [weak] {
        if (auto self = weak.lock())
            self->showServerPanel(false);
    }, {.feedback = false});
    for (size_t i = 0; i < 4; ++i) {
        // Widget tags 1 to 4 fill array places 0 to 3. A button missing from the layout stays
        // null, and later code checks for that.
        auto button = ui::findByTag<ui::Button>(serverPanel_, static_cast<int64_t>(i + 1));
        ButtonLogined[i] = button;
        if (!button)
            continue;
        button->setVisible(false);
        zuvo_ui::onRelease(button, [weak](ui::Widget* sender) {
            auto self = weak.lock();
            // A button that has not been given a server holds no user data, and any_cast on an
            // empty value would throw.
            if (self && sender->userData().has_value())
                self->chooseServer(std::any_cast<int>(sender->userData()));
        }, {.feedback = false});
    }
}

// Uses the first recent button as the template for the list's entries; without it the list stays
// as it was.
void LoginLayer::refreshListvieFunc()
{
    auto list = ui::findByTag<ui::ListView>(serverPanel_, LoginListViewTag);
    if (!list || !ButtonLogined[0])
        return;
    list->removeAllItems();
    auto weak = weakSelf<LoginLayer>();
    engine::Ptr<ui::Layout> row;
    for (size_t e = 0; e < serverData.size(); ++e) {
        // Two servers share a row, so five of them give three rows, the last with one button at
        // the left.
        if (e % 2 == 0) {
            row = ui::Layout::create();
            row->setContentSize({330, 64});
            list->pushBackCustomItem(row);
        }
        auto button = ButtonLogined[0]->clone();
        // The template may be hidden, for instance when there are no recent servers, so the clone
        // is shown explicitly. Its user data and tap action are set anew below, as those of the
        // template belong to a recent server.
        button->setVisible(true);
        initServerButton(button, serverText(serverData[e].value("name", nlohmann::json("")), "name"), entryState(serverData[e]));
        button->setPosition(e % 2 == 0 ? engine::Vec2{33, 32} : engine::Vec2{295, 32});
        const int index = static_cast<int>(e) + 1;
        button->setUserData(index);
        zuvo_ui::onRelease(button, [weak, index] {
            if (auto self = weak.lock())
                self->chooseServer(index);
        }, {.feedback = false});
        row->addChild(button);
    }
    list->refreshView();
}

// The server panel and the login panel swap places, and the current-server widget goes with the
// login panel. Both panels must have been created, as they are used unchecked.
void LoginLayer::showServerPanel(bool show)
{
    serverPanel_->setVisible(show);
    loginPanel_->setVisible(!show);
    if (currentServer_)
        currentServer_->setVisible(!show);
}

void LoginLayer::chooseServer(int index)
{
    // An index outside 1 to the list's size changes nothing and leaves the panel open.
    if (index < 1 || index > static_cast<int>(serverData.size()))
        return;
    showServerPanel(false);
    serveIndex = index;
    const auto& entry = serverData[static_cast<size_t>(index - 1)];
    User& user = User::getInstance();
    // User has to follow serveIndex here just as after a server-list reply, or the two would name
    // different servers.
    user.serverId = entryId(entry);
    user.serverState = entryState(entry);
    showCurrentServer(serverText(entry.value("name", nlohmann::json("")), "name"), user.serverState);
}
