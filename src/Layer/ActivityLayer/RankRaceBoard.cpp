/*
 * Runs the four-tab rank race on a layout that its host passes to initUI. initUI wires the tabs,
 * selects the first and calls getData, whose reply is stored in User's RankActivityInfo and drawn
 * by initPanelWithInfo. That shows the tabs open on the current day and gives each to
 * initSubPanel, which fills the countdown, reward tiers, ranking and own standing. A countdown
 * that runs out calls getData again, which closes the loop. Timers hold a plain pointer to the
 * board, so UninitListener has to run before it goes away.
 */
#include "Layer/ActivityLayer/RankRaceBoard.h"

#include <cmath>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

using nlohmann::json;
using engine::Ptr;

namespace rankrace {

namespace {
// Both arrays are indexed by tab - 1, so their order must follow the tab numbers. kWords is
// matched against the type column of cfg_giftrankup, and kStems starts the names of the tab
// pictures.
const char* kWords[4] = {"level", "zhanli", "cup", "pvp"};
const char* kStems[4] = {"text_jingyanchongci", "text_zhanlichongci", "text_junxianchongci", "text_jingjichongci"};
} // namespace

// Tab 1 is open on each day, while days 1 to 3, 4 to 5 and 6 to 7 belong to tabs 2, 4 and 3. These
// spans must not overlap, because the three tabs share one list in the server's record.
bool tabShown(int tab, int64_t day)
{
    switch (tab) {
    case 1: return true;
    case 2: return day >= 1 && day <= 3;
    case 3: return day == 6 || day == 7;
    case 4: return day == 4 || day == 5;
    default: return false;
    }
}

// Seconds to the midnight, at UTC+8, that ends the tab's last day; for tab 1 it is the next
// midnight. On day 2 at 01:00, tab 2 gives (4 - 2) * 86400 - 3600 = 169200. On a day when the tab
// is open the result is at least 1.
int64_t secondsLeft(int tab, int64_t day, int64_t ts)
{
    // Floored, so a time before the epoch still counts from its own midnight.
    const int64_t s = (ZUVOAddCounts(ts, 28800) % 86400 + 86400) % 86400;
    switch (tab) {
    case 2: return (4 - day) * 86400 - s;
    case 3: return (8 - day) * 86400 - s;
    case 4: return (6 - day) * 86400 - s;
    default: return 86400 - s;
    }
}

std::string clockText(int64_t seconds) { return ZUVOReturnTimeStr(seconds, true); }

// From 10000 on, the count is cut to whole ten-thousands: 9999 gives "*9999", 19999 gives "*1w".
std::string countText(int64_t count)
{
    return count < 10000 ? "*" + std::to_string(count) : "*" + std::to_string(count / 10000) + "w";
}

} // namespace rankrace

namespace {

// The same name may be a plain label or an atlas label, depending on the layout. If neither is
// found, nothing happens.
void setText(const Ptr<engine::Node>& root, const std::string& name, const std::string& text)
{
    if (auto label = ui::findByName<ui::Text>(root, name))
        label->setString(text);
    else if (auto atlas = ui::findByName<ui::TextAtlas>(root, name))
        atlas->setString(text);
}

// Tabs 2 and 4 both show zhanli; a missing field reads "0".
std::string rowValue(int tab, const json& row)
{
    const char* field = tab == 1 ? "ulv" : tab == 3 ? "cupnums" : "zhanli";
    return ZUVORecordText(row, field, "0");
}

} // namespace

// The timer callbacks capture this, so none may outlive the board.
RankRaceBoard::~RankRaceBoard() { UninitListener(); }

Ptr<ui::Widget> RankRaceBoard::tabPanel(int tab) const { return root_ ? ui::findByTag<ui::Widget>(root_, tab) : nullptr; }

// Buttons carry ten times the tag of their panel: tab 3 has panel 3 and button 30.
Ptr<ui::Widget> RankRaceBoard::tabButton(int tab) const
{
    return root_ ? ui::findByTag<ui::Widget>(root_, tab * 10) : nullptr;
}

// Clearing the ids makes a second call harmless, which matters because both a host's teardown and
// the destructor may call it.
void RankRaceBoard::UninitListener()
{
    auto& scheduler = engine::Director::instance().scheduler();
    for (int& id : timers_) {
        if (id != 0)
            scheduler.unscheduleGlobal(id);
        id = 0;
    }
}

void RankRaceBoard::initUI(const Ptr<ui::Widget>& root, int tierRows, engine::Node* owner)
{
    root_ = root;
    owner_ = owner;
    tierRows_ = tierRows;
    // 0 means no tab yet, so the first setRankSelect skips the step that resets the former tab;
    // kStems has no entry for it.
    selected_ = 0;
    for (int tab = 1; tab <= 4; ++tab) {
        auto button = tabButton(tab);
        if (!button)
            continue;
        button->setTouchEnabled(true);
        zuvo_ui::onRelease(button, [this, tab] {
            if (tab != selected_)
                setRankSelect(tab);
        }, {.sound = ZUVO_Sound::faceclose});
        if (auto panel = tabPanel(tab))
            panel->setVisible(false);
    }
    setRankSelect(1);
    getData();
}

// Puts the former tab back to its resting look before showing the new one. The picture ending in
// _01 marks the selected tab, _02 the others. Nothing is fetched, since initPanelWithInfo fills
// the panels of the open tabs in advance.
void RankRaceBoard::setRankSelect(int tab)
{
    if (selected_ != 0) {
        if (auto panel = tabPanel(selected_))
            panel->setVisible(false);
        if (auto button = tabButton(selected_)) {
            button->setBright(true);
            if (auto text = ui::findByName<ui::ImageView>(button, "ImageText"))
                text->loadTexture(std::string(rankrace::kStems[selected_ - 1]) + "_02.png");
        }
    }
    if (auto panel = tabPanel(tab))
        panel->setVisible(true);
    if (auto button = tabButton(tab)) {
        button->setBright(false);
        if (auto text = ui::findByName<ui::ImageView>(button, "ImageText"))
            text->loadTexture(std::string(rankrace::kStems[tab - 1]) + "_01.png");
    }
    selected_ = tab;
}

void RankRaceBoard::getData()
{
    ZUVOCall("getRankRaceInfo").send(owner_, [this](const ServerResponse& reply) {
        const Reply info = reply[2][2];
        if (!info.isObject())
            info["day"].asInt(); // names the damaged record in the error
        // Read whole before anything changes.
        info["day"].asNumber();
        // Either list may be absent, and its board then stays empty; one that is present is read
        // as a list here, before the stored record is replaced.
        for (const char* list : {"lvrank", "rank"})
            if (info.has(list))
                info[list].list();
        User::getInstance().RankActivityInfo = info.json();
        initPanelWithInfo();
    });
}

void RankRaceBoard::initPanelWithInfo()
{
    const json& info = User::getInstance().RankActivityInfo;
    const int64_t day = ZUVORecordWhole(info, "day", Whole::Floor);
    const int64_t ts = User::getInstance().ts;
    // Hides the four buttons first, so a tab that closed since the last reply does not linger
    // after a refresh.
    for (int tab = 1; tab <= 4; ++tab)
        if (auto button = tabButton(tab))
            button->setVisible(false);
    for (int tab = 1; tab <= 4; ++tab) {
        if (!rankrace::tabShown(tab, day))
            continue;
        if (auto button = tabButton(tab))
            button->setVisible(true);
        const bool level = tab == 1;
        // Tab 1 has its own list and standing. The other tabs read the shared rank and urank,
        // which hold whichever race is running that day.
        initSubPanel(tab, rankrace::secondsLeft(tab, day, ts), ZUVORecordField(info, level ? "lvrank" : "rank"),
                     ZUVORecordField(info, level ? "ulvRank" : "urank"));
    }
}

// Fills one tab's panel and restarts its countdown. It runs again on each refresh, so earlier
// timers, tier cells and list rows are cleared before new ones are added.
void RankRaceBoard::initSubPanel(int tab, int64_t seconds, const json& list, const json& own)
{
    auto panel = tabPanel(tab);
    if (!panel)
        return;
    auto gift = ui::findByName<ui::Widget>(panel, "ImageGiftInfo");
    setText(gift, "LabelTime", rankrace::clockText(seconds));
    auto& scheduler = engine::Director::instance().scheduler();
    const size_t slot = static_cast<size_t>(tab - 1);
    // Without this, a refresh would leave two timers lowering the same left_ slot, and the clock
    // would run at double speed.
    if (timers_[slot] != 0)
        scheduler.unscheduleGlobal(timers_[slot]);
    left_[slot] = seconds;
    // The callback holds gift strongly, so the label's parent lives until the timer is
    // unscheduled.
    timers_[slot] = scheduler.scheduleGlobal(
        [this, slot, gift](float) {
            --left_[slot];
            setText(gift, "LabelTime", rankrace::clockText(left_[slot]));
            // The race's day has ended. The slot is cleared before asking the server again, and
            // the reply starts a new countdown if the tab is still open.
            if (left_[slot] <= 0) {
                engine::Director::instance().scheduler().unscheduleGlobal(timers_[slot]);
                timers_[slot] = 0;
                getData();
            }
        },
        1.0f, false);

    // Reward tiers, two to a line.
    auto des = ui::findByName<ui::Widget>(gift, "PanelDes3");
    auto cell = des ? ui::findByName<ui::Widget>(des, "PanelGiftCell") : nullptr;
    if (cell) {
        cell->setVisible(false);
        // Earlier copies bear the template's name, so they are told apart by pointer. The loop
        // runs over a copy of the child list, because removeFromParent changes the original.
        for (auto& child : std::vector<Ptr<engine::Node>>(des->children()))
            if (child != cell && child->getName() == "PanelGiftCell")
                child->removeFromParent();
        const engine::Size size = cell->getContentSize();
        int n = 0;
        for (int id = 1; id <= tierRows_; ++id) {
            // Ids without a row and tiers of other tabs are passed over without advancing n, so
            // the visible cells leave no holes.
            const auto* row = configures::designRow("cfg_giftrankup", id);
            if (!row || row->text("type").value_or("") != rankrace::kWords[tab - 1])
                continue;
            auto copy = cell->clone();
            copy->setVisible(true);
            copy->setPosition({(n % 2) * size.width, des->getContentSize().height - size.height * static_cast<float>(n / 2 + 1)});
            // Equal ranks use the text for a single place, different ones the text for a range.
            const int r1 = row->number("rank1").value_or(0), r2 = row->number("rank2").value_or(0);
            const std::string desc = r1 == r2 ? ZUVOFormatText(ZUVOGetLanguage("ID2311"), {r1})
                                              : ZUVOFormatText(ZUVOGetLanguage("ID2312"), {r1, r2});
            auto label = ui::findByName<ui::Text>(copy, "LabelDesRank");
            if (label)
                label->setString(desc);
            // Placed after the text is set, because the label's width depends on it.
            if (auto items = ui::findByName<ui::Widget>(copy, "PanelItem"); items && label)
                items->setPositionX(label->getContentSize().width);
            for (int k = 1; k <= 2; ++k) {
                const int item = row->number("item" + std::to_string(k)).value_or(0);
                auto icon = ui::findByName<ui::ImageView>(copy, "ImageItem" + std::to_string(k));
                auto num = ui::findByName<ui::Text>(copy, "LabelItemNum" + std::to_string(k));
                if (icon)
                    icon->setVisible(item != 0);
                if (num)
                    num->setVisible(item != 0);
                if (item == 0)
                    continue;
                const auto* itemRow = configures::designRow("cfg_item", item);
                if (icon && itemRow) {
                    icon->loadTexture(itemRow->text("picindex").value_or("") + ".png");
                    const float w = icon->getContentSize().width;
                    // Scales the icon to a width of 26: a picture 52 wide gets 0.5. The test keeps
                    // an empty picture from dividing by zero.
                    if (w > 0)
                        icon->setScale(26 / w);
                }
                if (num)
                    num->setString(rankrace::countText(row->number("num" + std::to_string(k)).value_or(0)));
            }
            des->addChild(copy);
            ++n;
        }
    }

    // The board.
    auto listView = ui::findByName<ui::ListView>(panel, "List_View");
    auto templ = ui::findByName<ui::Widget>(panel, "PanelCell");
    if (listView && templ) {
        templ->setVisible(false);
        listView->removeAllItems();
        int place = 0;
        if (list.is_array())
            for (const json& entry : list) {
                // The place comes from the order of the list, not from a field, so the list has to
                // arrive sorted.
                ++place;
                auto row = templ->clone();
                row->setVisible(true);
                setText(row, "LabelName", ZUVORecordText(entry, "uname"));
                setText(row, "LabelDengji", rowValue(tab, entry));
                const std::string guild = ZUVORecordText(entry, "cname");
                setText(row, "LabelSName", guild.empty() ? ZUVOGetLanguage("ID8222") : guild);
                auto info = ui::findByName<ui::Widget>(row, "ImageInfo");
                setText(info, "text_lv", "Lv." + ZUVORecordText(entry, "ulv", "0"));
                // Held to 1 to 3, since it indexes jobs and names the portrait: a ujob of 5 is
                // drawn as 3, a missing one as 1.
                const int64_t job = std::clamp<int64_t>(ZUVORecordWhole(entry, "ujob", Whole::Floor, 1), 1, 3);
                static const char* jobs[3] = {"icon_zhiye_jian.png", "icon_zhiye_gong.png", "icon_zhiye_fa.png"};
                if (auto image = ui::findByName<ui::ImageView>(info, "img_ejob"))
                    image->loadTexture(jobs[job - 1]);
                if (auto image = ui::findByName<ui::ImageView>(row, "ImageRole"))
                    image->loadTexture("role_tou_" + std::to_string(job) + ".png");
                const int64_t vip = std::clamp<int64_t>(ZUVORecordWhole(entry, "vip", Whole::Floor), 0, 15);
                if (auto image = ui::findByName<ui::ImageView>(row, "ImageVIP"))
                    image->loadTexture(ZUVOFormatFrameName("text_vipLv_%02d.png", vip));
                if (auto badge = ui::findByName<ui::ImageView>(row, "ImageRankBg")) {
                    // Places 1 to 3 have badges of their own and show no number. From 4 on the
                    // badge is Thebadge_04.png with the place written on it, so place 9 shows a 9.
                    badge->loadTexture(ZUVOFormatFrameName("Thebadge_%02d.png", std::min(place, 4)));
                    if (auto number = ui::findByName(badge, "AtlasLabelNum")) {
                        number->setVisible(place >= 4);
                        setText(badge, "AtlasLabelNum", std::to_string(place));
                    }
                }
                const bool odd = place % 2 == 1;
                for (const char* cloud : {"ImageYun1", "ImageYun2"})
                    if (auto image = ui::findByName(row, cloud))
                        image->setColor(odd ? engine::Color3B{139, 101, 63} : engine::Color3B{191, 128, 12});
                if (auto image = ui::findByName<ui::ImageView>(row, "ImageBg"))
                    image->loadTexture(odd ? "table_text_bg_01.png" : "table_text_bg_02.png");
                listView->pushBackCustomItem(row);
            }
        listView->refreshView();
    }

    // Own standing.
    auto mine = ui::findByName<ui::Widget>(panel, "ImageMyRank");
    // Own values come from the player's record, with "0" where a field is missing, so a player
    // without a standing still gets a filled line.
    const std::string value = tab == 1   ? "Lv." + ZUVORecordText(own, "ulv", "0")
                              : tab == 3 ? ZUVORecordText(own, "cupnums", "0")
                              : tab == 4 ? ZUVORecordText(own, "index", "0")
                                         : ZUVORecordText(own, "zhanli", "0");
    setText(mine, "LabelLevel", value);
    setText(mine, "LabelRank", ZUVORecordText(own, "rankNo", "0"));
}
