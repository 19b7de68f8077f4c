/*
 * Runs the worship screen and its rewards popup on one server reply. init() asks for it, and
 * take() checks it and keeps two entry lists and the player's counters in info_; until then the
 * buttons bound through act() do nothing. type_ picks the list and index_ the entry, and
 * chooseTab(), page() and showEntry() redraw from them without a new request. worship() and
 * claim() write their results back into the same records, so the screen and the popup, which holds
 * a pointer to the counters, stay in step.
 */
#include "Layer/MoreLayer/Worship.h"

#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/MoreLayer/MoreButtons.h"
#include "Layer/MoreLayer/RewardWorship.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Layer/ScreenRegistry.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;

namespace more {

int tierState(int bag, double count, double threshold)
{
    // Only a bag of 0 is judged by the count: with a threshold of 10, a count of 10 gives 1 and a
    // count of 9 gives 0. A stored 2 stays 2 whatever the count.
    if (bag == 0)
        return count >= threshold ? 1 : 0;
    return bag;
}

// Type 1 uses rows 2, 3 and 4, any other type rows 5, 6 and 7; tier must be 1 to 3.
int tierRow(int type, int tier) { return (type == 1 ? 1 : 4) + tier; }

} // namespace more

namespace {

// The language text under id is the format and must take exactly one int. A result longer than 199
// bytes is cut.
std::string format(const char* id, int a)
{
    char text[200];
    std::snprintf(text, sizeof text, ZUVOGetLanguage(id).c_str(), a);
    return text;
}

engine::Ptr<ui::Widget> named(const engine::Ptr<ui::Widget>& root, const char* name)
{
    return ui::requireByName<ui::Widget>(root, name);
}

void setString(const engine::Ptr<ui::Widget>& root, const char* name, const std::string& text)
{
    ui::requireByName<ui::Text>(root, name)->setString(text);
}

void setPicture(const engine::Ptr<ui::Widget>& root, const char* name, const std::string& file)
{
    ui::requireByName<ui::ImageView>(root, name)->loadTexture(file);
}

// An entry's player record (its member "0").
const json& player(const json& entry)
{
    // Static, because the function returns a reference that must outlive the call. An entry
    // without a record thus reads as an empty object.
    static const json none = json::object();
    return entry.is_object() && entry.contains("0") && entry["0"].is_object() ? entry["0"] : none;
}

// Indexed by job - 1, so the order must follow the job numbers 1 to 3.
const char* const kJobIcons[] = {"icon_zhiye_jian.png", "icon_zhiye_gong.png", "icon_zhiye_fa.png"};
// Indexed by place in the list; showEntry() gives the third picture to every later place too.
const char* const kLeaderRanks[] = {"text_mobai_diyi.png", "text_mobai_dier.png", "text_mobai_disan.png"};
// What the empty state hides, beside the arrows.
const char* const kEntryWidgets[] = {"Button_worship", "Button_info", "Image_job", "Label_remain", "Label_name",
                                     "Image_role", "Label_power", "Button_detail", "Image_stage"};

} // namespace

// ---- the worship screen ----

engine::Ptr<Worship> Worship::create(int type)
{
    auto layer = std::make_shared<Worship>();
    layer->type_ = type;
    layer->init();
    return layer;
}

std::string Worship::text(const char* name) const { return ui::requireByName<ui::Text>(root_, name)->getString(); }

void Worship::init()
{
    root_ = ui::loadLayout("WorShip.json");
    addChild(root_);
    auto weak = weakSelf<Worship>();
    auto act = [&](const char* name, std::function<void(Worship&)> fn) {
        zuvo_ui::onClose(ui::requireByName<ui::Widget>(root_, name), [weak, fn] {
            // info_ is null until take() has stored a reply, and the handlers index into it, so an
            // early press is dropped. The close button is bound outside act() and works at once.
            if (auto self = weak.lock(); self && !self->info_.is_null())
                fn(*self);
        });
    };
    more::closes(root_, std::string("Button_close"), *this);
    act("Button_tab1", [](Worship& w) { w.chooseTab(1); });
    act("Button_tab2", [](Worship& w) { w.chooseTab(2); });
    act("Button_left", [](Worship& w) { w.page(-1); });
    act("Button_right", [](Worship& w) { w.page(1); });
    act("Button_worship", [](Worship& w) { w.worship(); });
    act("Button_info", [](Worship& w) {
        // index_ counts from 1 and the json array from 0. The list must not be empty here, since
        // the non-const operator[] would add a null entry; the button is therefore hidden while
        // there are no entries.
        ZUVOOpenPopup("showInformationLayer", {.id = ZUVORecordField(player(w.list()[w.index_ - 1]), "uid")});
    });
    act("Button_help", [](Worship&) {
        const auto* help = configures::designRow("cfg_help", "HID43");
        if (auto main = ZUVOMainScreen(); main && help)
            main->showHelpLayer(ZUVOGetLanguage("ID8070"), json(help->lines()));
    });
    act("Button_detail", [](Worship& w) {
        const json& shown = player(w.list()[w.index_ - 1]);
        // Compared by uid, as the player can appear among the entries himself. Only then does the
        // popup get the counters and with them the tier states.
        const bool own = ZUVORecordWhole<int64_t>(shown, "uid", Whole::Truncate) == User::getInstance().uid;
        // The popup receives a raw pointer into this screen's data, so a claim is written straight
        // back here. The counters must therefore stay in place for as long as the popup is open.
        w.addChild(RewardWorship::create(own, own ? &w.counters() : nullptr, w.type_), 5, std::string("RewardWorship"));
    });
    // Sent after the layout is loaded and the buttons are bound, because take() draws into root_.
    ZUVOCall("getLangyaInfo").send(this, [this](const ServerResponse& reply) { take(reply[2]); });
}

void Worship::take(const Reply& payload)
{
    // Read whole before anything is kept, so a damaged reply changes nothing.
    for (int element : {2, 3})
        payload[element].list();
    for (int element : {2, 3})
        for (const auto& entry : payload[element].json())
            if (!entry.is_object())
                throw engine::GameError(payload[element].path() + ": an entry that is no record");
    if (!payload[4].isObject())
        throw engine::GameError(payload[4].path() + ": not the worship counters");
    // Elements 2, 3 and 4 of the reply become info_[0], info_[1] and info_[2]: the list of type 1,
    // the list of type 2 and the counters. This must precede chooseTab(), which reads them, and it
    // also brings the act() buttons to life.
    info_ = json::array({payload[2].json(), payload[3].json(), payload[4].json()});
    type_ = 1;
    index_ = 1;
    chooseTab(1);
}

json& Worship::list() { return info_[type_ == 1 ? 0 : 1]; }

void Worship::chooseTab(int type)
{
    for (int t = 1; t <= 2; ++t) {
        auto tab = ui::requireByName<ui::Button>(root_, "Button_tab" + std::to_string(t));
        tab->loadTextures(t == type ? "btn_items__01.png" : "btn_items__02.png", "", "");
        named(root_, ("Label_tab" + std::to_string(t)).c_str())->setScale(t == type ? 1.0f : 0.8f);
    }
    if (type == 1) {
        type_ = 1;
        index_ = 1;
        // showEntry() needs at least one entry, so an empty list goes to the empty state instead.
        if (info_[0].empty()) {
            showEmpty();
            return;
        }
        setEntryShown(true);
        named(root_, "Button_detail")->setVisible(true);
        showEntry();
        return;
    }
    auto main = ZUVOMainScreen();
    // The second tab needs both the opened function and a joined club; otherwise type_ and index_
    // keep their values and a prompt appears.
    if (!(main && main->isOpenfunction(29, true)) || !User::getInstance().joinClub) {
        ZUVOPromptBox(ZUVOGetLanguage("ID15050"));
        return;
    }
    type_ = 2;
    index_ = 1;
    setEntryShown(true);
    // Has to follow setEntryShown(true), which makes this button visible along with the other
    // entry widgets.
    named(root_, "Button_detail")->setVisible(false);
    if (list().empty()) {
        // Without entries there is nothing to page through, worship or look up, and these buttons
        // would act on an entry that does not exist.
        for (const char* name : {"Button_left", "Button_right", "Button_worship", "Button_info"})
            named(root_, name)->setVisible(false);
        return;
    }
    showEntry();
}

void Worship::setEntryShown(bool shown)
{
    for (const char* name : kEntryWidgets)
        named(root_, name)->setVisible(shown);
    // Only clears the mark; showEmpty() sets it after calling this with false.
    if (shown)
        empty_ = false;
}

void Worship::showEmpty()
{
    setEntryShown(false);
    empty_ = true;
    // The arrows are not among kEntryWidgets, because showEntry() decides on them by the length of
    // the list.
    named(root_, "Button_left")->setVisible(false);
    named(root_, "Button_right")->setVisible(false);
    named(root_, "Image_redPacket")->setVisible(false);
    setPicture(root_, "Image_rank", "text_mobai_diwang.png");
    ZUVOPromptBox(ZUVOGetLanguage("ID15057"));
}

void Worship::showEntry()
{
    // Needs a list with entries and index_ between 1 and its size; chooseTab() and page() see to
    // both.
    const json& entry = list()[index_ - 1];
    const json& who = player(entry);
    if (type_ == 1)
        setPicture(root_, "Image_rank", index_ == 1 ? "text_mobai_diwang.png" : "text_mobai_dudu.png");
    else
        setPicture(root_, "Image_rank", kLeaderRanks[std::min(index_, 3) - 1]);
    named(root_, "Image_redPacket")->setVisible(ZUVORecordNumber(entry, "type") != 0);
    if (type_ == 2)
        setString(root_, "Label_title", ZUVORecordText(who, "cname"));
    const int job = ZUVORecordWhole<int>(who, "ujob", Whole::Truncate);
    // Checked before job is used as an index, since the number comes from the server.
    const bool knownJob = job >= 1 && job <= 3;
    named(root_, "Image_job")->setVisible(knownJob);
    if (knownJob) {
        setPicture(root_, "Image_job", kJobIcons[job - 1]);
        setPicture(root_, "Image_role", "role_job_" + std::to_string(job) + ".png");
    }
    setString(root_, "Label_name", "Lv." + ZUVORecordText(who, "ulv") + "    " + ZUVORecordText(who, "uname"));
    setString(root_, "Label_power", ZUVOGetLanguage("ID1003") + ":" + ZUVORecordText(who, "zhanli"));
    // A single entry would only page back to itself, so the arrows need two or more.
    const bool several = list().size() > 1;
    named(root_, "Button_left")->setVisible(several);
    named(root_, "Button_right")->setVisible(several);
    writeCounts();
}

void Worship::writeCounts()
{
    // The allowance is per type, not per entry: paging leaves the remaining number alone, while
    // the button title follows the entry shown. worship() calls this again after each success.
    const int limit = type_ == 1 ? more::kKingWorships : more::kLeaderWorships;
    const int done = ZUVORecordWhole<int>(counters(), type_ == 1 ? "type1" : "type2", Whole::Truncate);
    setString(root_, "Label_remain", format("ID15054", limit - done));
    if (!list().empty())
        ui::requireByName<ui::Button>(root_, "Button_worship")
            ->setTitleText(format("ID15055", ZUVORecordWhole<int>(list()[index_ - 1], "count", Whole::Truncate)));
}

void Worship::page(int step)
{
    const int n = static_cast<int>(list().size());
    if (n == 0)
        return;
    // Wraps round at both ends: with 4 entries, a step of 1 from 4 gives 5 and then 1, and a step
    // of -1 from 1 gives 0 and then 4.
    index_ += step;
    if (index_ < 1)
        index_ = n;
    if (index_ > n)
        index_ = 1;
    showEntry();
}

void Worship::worship()
{
    if (list().empty())
        return;
    const char* key = type_ == 1 ? "type1" : "type2";
    // A used-up allowance is answered here from the local counters, with a separate prompt for
    // each type, and no request goes out.
    const int done = ZUVORecordWhole<int>(counters(), key, Whole::Truncate);
    if (type_ == 1 && done >= more::kKingWorships) {
        ZUVOPromptBox(ZUVOGetLanguage("ID15051"));
        return;
    }
    if (type_ == 2 && done >= more::kLeaderWorships) {
        ZUVOPromptBox(ZUVOGetLanguage("ID15052"));
        return;
    }
    // The type, place and uid are fixed now because the player may page or change tabs before the
    // reply comes; type_ and index_ could then mean another entry.
    const int type = type_;
    const size_t at = static_cast<size_t>(index_ - 1);
    const int64_t uid = ZUVORecordWhole<int64_t>(player(list()[at]), "uid", Whole::Truncate);
    ZUVOCall("getUworshipReward", json::array({uid, type}).dump()).send(this, [this, type, at, uid](const ServerResponse& reply) {
        const Reply result = reply[2][2];
        const int64_t item = result["itemid"].asInt(), itemCount = result["itemnum"].asInt();
        const int64_t coin = result["coin"].asInt(), diamonds = result["ug"].asInt(), count = result["count"].asInt();
        ZUVOItemDeduct(item, itemCount);
        if (auto top = ZUVOTopLayer()) {
            top->setUserCoin(coin);
            if (diamonds != 0)
                top->setDiamondNum(diamonds);
        }
        // ids and counts are parallel arrays, so whatever is added to one must be added to the
        // other. Diamonds join only when there are some, which avoids showing a gain of 0.
        json ids = json::array({"1", item}), counts = json::array({coin, itemCount});
        if (diamonds != 0) {
            ids.push_back("2");
            counts.push_back(diamonds);
        }
        ZUVOFlyProp(0, ids, counts);
        json& entries = info_[type == 1 ? 0 : 1];
        if (at < entries.size())
            entries[at]["count"] = count;
        // When the player worshipped his own entry, his record takes the new count as well, since
        // the rewards popup measures its tiers against count1 or count2.
        if (uid == User::getInstance().uid)
            counters()[type == 1 ? "count1" : "count2"] = count;
        const char* key = type == 1 ? "type1" : "type2";
        // Counted up locally, for instance from 2 to 3, so the limit check and the remaining
        // number are right without fetching the list again.
        counters()[key] = ZUVORecordWhole<int>(counters(), key, Whole::Truncate) + 1;
        // After a change of tab the data is still updated but the labels belong to the other type.
        // Paging within the tab does no harm, as writeCounts() reads the entry now shown.
        if (type == type_)
            writeCounts();
    });
}

// ---- the rewards popup ----

engine::Ptr<RewardWorship> RewardWorship::create(bool own, json* counters, int type)
{
    auto layer = std::make_shared<RewardWorship>();
    // The three fields are set before init(), which reads them while building the rows.
    layer->own_ = own;
    layer->counters_ = counters;
    layer->type_ = type;
    layer->init();
    return layer;
}

void RewardWorship::init()
{
    root_ = ui::loadLayout("RewardWorship.json");
    addChild(root_);
    auto weak = weakSelf<RewardWorship>();
    for (int tier = 1; tier <= 3; ++tier) {
        auto row = named(root_, ("Panel_tier" + std::to_string(tier)).c_str());
        const auto& cfg = configures::needDesignRow("cfg_like", more::tierRow(type_, tier));
        const int threshold = cfg.number("time").value_or(0);
        for (int k = 1; k <= 4; ++k) {
            auto slot = named(row, ("Image_item" + std::to_string(k)).c_str());
            const int item = cfg.number("item" + std::to_string(k)).value_or(0);
            // The first empty item ends the list: with items 5, 0, 7, 0 only the first slot shows,
            // and the 7 stays hidden behind the gap.
            bool listed = item != 0;
            for (int before = 1; before < k && listed; ++before)
                listed = cfg.number("item" + std::to_string(before)).value_or(0) != 0;
            slot->setVisible(listed);
            if (listed)
                ZUVOCreateProp(slot.get(), item, cfg.number("num" + std::to_string(k)).value_or(0));
        }
        auto button = ui::requireByName<ui::Button>(row, "Button_claim");
        more::caption(ZUVOGetLanguage("ID2077"), button.get());
        auto received = named(row, "Image_received");
        received->setVisible(false);
        if (own_ && counters_) {
            char caption[200];
            const int count = ZUVORecordWhole<int>(*counters_, type_ == 1 ? "count1" : "count2", Whole::Truncate);
            // The language text must take three ints in this order: the threshold, the count and
            // the threshold again.
            std::snprintf(caption, sizeof caption, ZUVOGetLanguage("ID15049").c_str(), threshold, count, threshold);
            setString(row, "Label_caption", caption);
            const int state = more::tierState(ZUVORecordWhole<int>(*counters_, ("bag" + std::to_string(tier)).c_str(),
                                                                   Whole::Truncate),
                                              count, threshold);
            // State 0 leaves the button visible but dimmed, 1 makes it usable, and 2 replaces it
            // with the received mark. claim() does not look at the state itself and relies on
            // this.
            button->setEnabled(state == 1);
            button->setBright(state == 1);
            button->setVisible(state != 2);
            received->setVisible(state == 2);
        } else {
            // For another player's entry only the requirement is given, as there are no counters
            // to measure against.
            setString(row, "Label_caption", format("ID15053", threshold));
            button->setEnabled(false);
            button->setBright(false);
        }
        // tier is captured by value, so each button keeps its own number after the loop has moved
        // on.
        zuvo_ui::onClose(button, [weak, tier] {
            if (auto self = weak.lock())
                self->claim(tier);
        });
    }
    auto packet = ui::requireByName<ui::Widget>(root_, "Button_redPacket");
    zuvo_ui::onClose(packet, [] { ZUVOPromptBox(ZUVOGetLanguage("ID15056")); });
    packet->setTouchEnabled(own_);
    more::closes(root_, std::string("Button_close"), *this);
}

void RewardWorship::claim(int tier)
{
    ZUVOCall("getLangyaReward", json::array({tier, type_}).dump()).send(this, [this, tier](const ServerResponse& reply) {
        const Reply rewards = reply[2][2].list();
        json changes = json::array(), ids = json::array(), counts = json::array();
        // A Reply counts its elements from 1, so the loop runs up to and including the size.
        for (size_t i = 1; i <= rewards.size(); ++i) {
            const Reply r = rewards[static_cast<int>(i)];
            const int64_t item = r["itemid"].asInt(), count = r["itemnum"].asInt();
            changes.push_back({{"itemid", item}, {"count", count}});
            ids.push_back(item);
            counts.push_back(count);
        }
        auto row = named(root_, ("Panel_tier" + std::to_string(tier)).c_str());
        auto button = ui::requireByName<ui::Button>(row, "Button_claim");
        // The row switches to received only once the reply is here, so a request still under way
        // leaves it as it was.
        button->setEnabled(false);
        button->setVisible(false);
        named(row, "Image_received")->setVisible(true);
        ZUVOItemDeductTable(changes);
        ZUVOFlyProp(0, ids, counts);
        // Stores the claimed state in the screen's counters, so a popup opened later gets 2 from
        // tierState() and shows the tier as received.
        if (counters_)
            (*counters_)["bag" + std::to_string(tier)] = 2;
    });
}
