/*
 * Builds the guild's member popup, fills it from a server list and sends the taps on its buttons
 * back as calls. ZUVO_Club_Member is the state it shares with the member popup: a record's index
 * there is also its row's index in the list and, in the normal view, its place in give_ and
 * collect_. load() stores the list, then buildRows() collects the buttons and workOutRice() opens
 * or closes them, so that order matters. Replies to the rice and flag calls update the local data,
 * while changes made in the member popup return through the updateMember event, which rebuilds the
 * rows.
 */
#include "Layer/Sociaty/SociatyMemberLayer.h"

#include "Layer/RootLayer.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/Sociaty/SociatyManageLayer.h"
#include "Layer/Sociaty/SociatyOperateLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/GuildPersonInfor.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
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

// The first colour marks the player's own row, the second the rows of everyone else.
constexpr engine::Color3B kOwnColour{237, 28, 36};
constexpr engine::Color3B kRowColour{61, 27, 4};

// The colour replaces the layout's tint, which would darken a glyph colour;
// the player's red takes a dark rim to read on the light row.
void colourText(const Ptr<ui::Widget>& row, std::initializer_list<int> tags, bool own)
{
    for (int tag : tags)
        if (auto t = row->getChildByTag<ui::Text>(tag)) {
            // The glyphs are made white so that the tint alone decides the colour: a white channel
            // of 255 tinted by 28 shows as 28, while a darker glyph would come out darker than the
            // tint.
            t->setTextColor({255, 255, 255, 255});
            t->setColor(own ? kOwnColour : kRowColour);
            if (own)
                t->enableOutline({60, 8, 8, 255}, 2);
        }
}

// Children of a row by tag: the row's own tag is its index, so only its
// direct children count.
template <class T = ui::Widget>
Ptr<T> cellOf(const Ptr<ui::Widget>& row, int64_t tag)
{
    // A missing row gives null, as does a missing child, so callers test only the result.
    return row ? row->getChildByTag<T>(tag) : nullptr;
}

// The click area is looked up by name first; a row without that name falls back to its child with
// tag 1.
Ptr<ui::Widget> background(const Ptr<ui::Widget>& row)
{
    if (auto bg = row->getChildByName<ui::Widget>("bg_click"))
        return bg;
    return cellOf(row, 1);
}

// Odd rows and even rows alternate their backgrounds, at the row's own size.
void paintRow(const Ptr<ui::Widget>& bg, size_t index)
{
    // A background that is not an image keeps the look the layout gave it.
    auto image = std::dynamic_pointer_cast<ui::ImageView>(bg);
    if (!image)
        return;
    // The size is read before the texture changes and put back afterwards, so the new image cannot
    // resize the row. Index 0 gets table_gonghui_02_1.png, index 1 table_gonghui_03_1.png, index 2
    // the first again.
    const auto size = image->getContentSize();
    image->loadTexture(index % 2 == 0 ? "table_gonghui_02_1.png" : "table_gonghui_03_1.png");
    image->setContentSize(size);
}

// The war flag: image 1 down, image 2 up.
void showFlag(const Ptr<engine::Node>& flag, bool on)
{
    // Exactly one of the two images should show, so both are set from the same value; a flag that
    // lacks one of them is still handled. The flag itself must not be null.
    if (auto off = flag->getChildByTag(1))
        off->setVisible(!on);
    if (auto up = flag->getChildByTag(2))
        up->setVisible(on);
}

// Any state other than leader or vice leader reads as the ordinary position, ID2082.
std::string positionText(int64_t state)
{
    return state == sociaty::kLeader ? lang("ID2083") : state == sociaty::kViceLeader ? lang("ID2084") : lang("ID2082");
}

} // namespace

// The setup is done here and not in a constructor because weak references to the popup work only
// once a shared_ptr owns it. load() comes last, when the panel, the list and both templates are in
// place.
Ptr<SociatyMemberLayer> SociatyMemberLayer::create(int64_t cid)
{
    auto popup = std::make_shared<SociatyMemberLayer>();
    popup->setName("SociatyMemberLayer");
    popup->cid_ = cid;
    auto layout = ui::loadLayout("SociatyMemberUI_4.json");
    popup->addChild(layout);
    popup->panel_ = ui::requireByTag<ui::Widget>(layout, kPanelTag);
    popup->list_ = ui::requireByTag<ui::ListView>(popup->panel_, kListTag);
    // The templates are the list's own items; their children use the same tags.
    for (const auto& item : popup->list_->getItems()) {
        // The two members keep the templates alive once removeAllItems() has emptied the list, so
        // they must be picked out before that call.
        if (item->getTag() == kNormalRowTag)
            popup->normalTemplate_ = item;
        else if (item->getTag() == kWarRowTag)
            popup->warTemplate_ = item;
    }
    // pushRow() clones a template without testing it, so a layout that lacks one is refused here
    // and not at the first row.
    if (!popup->normalTemplate_ || !popup->warTemplate_)
        throw engine::GameError("SociatyMemberUI_4.json: the row templates 1 and 2 are missing");
    popup->list_->removeAllItems();
    if (auto t = ui::findByTag(popup->panel_, kWarTitleTag))
        t->setVisible(false);
    if (auto t = ui::findByTag(popup->panel_, kNormalTitleTag))
        t->setVisible(true);

    // The callbacks are stored in widgets that the popup itself holds. A strong pointer in them
    // would form a cycle and the popup would never be freed.
    std::weak_ptr<SociatyMemberLayer> weak = popup;
    auto wire = [&](int64_t tag, void (SociatyMemberLayer::*fn)()) {
        zuvo_ui::onRelease(popup->bottomButton(tag), [weak, fn] {
            if (auto self = weak.lock())
                ((*self).*fn)();
        }, {.sound = ZUVO_Sound::faceclose});
    };
    zuvo_ui::onRelease(ui::findByTag<ui::Widget>(popup->panel_, kCloseTag), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    for (int64_t tag : {kLeaveTag, kManageTag})
        if (auto b = popup->bottomButton(tag))
            b->setScale(0.9f);
    // A greyed button's caption keeps a dark rim, so it still reads.
    for (int64_t tag : {kGiveAllTag, kCollectAllTag})
        if (auto b = std::dynamic_pointer_cast<ui::Button>(popup->bottomButton(tag)))
            b->getTitleRenderer()->enableOutline({20, 14, 8, 255}, 2);
    wire(kLeaveTag, &SociatyMemberLayer::leave);
    wire(kManageTag, &SociatyMemberLayer::manage);
    wire(kWarTag, &SociatyMemberLayer::toggleWarView);
    wire(kGiveAllTag, &SociatyMemberLayer::giveAll);
    wire(kCollectAllTag, &SociatyMemberLayer::collectAll);

    auto& events = engine::Director::instance().eventDispatcher();
    // SociatyOperateLayer dispatches this event after it has changed ZUVO_Club_Member; rebuilding
    // from that list also renews the indices that the row callbacks carry.
    events.addCustomListener(
        ZUVOEvent::updateMember,
        [weak](engine::EventCustom&) {
            if (auto self = weak.lock())
                self->buildRows();
        },
        popup.get());
    popup->load();
    return popup;
}

Ptr<ui::Widget> SociatyMemberLayer::bottomButton(int64_t tag) const
{
    // The search goes through the bottom bar, so only buttons inside it are found; without a bar
    // the result is null.
    auto bottom = ui::findByTag(panel_, kBottomTag);
    return bottom ? ui::findByTag<ui::Widget>(bottom, tag) : nullptr;
}

// Both row builders push one row per record in list order, so i is the record's index in
// ZUVO_Club_Member as well.
Ptr<ui::Widget> SociatyMemberLayer::rowAt(size_t i) const { return list_->getItem(i); }

void SociatyMemberLayer::load()
{
    auto weak = weakSelf<SociatyMemberLayer>();
    // Without a list there is nothing to show, so a failed load tells the reason and closes the
    // popup. The weak pointer covers a popup that was closed while the call was out.
    auto closeSelf = [weak](const ServerResponse&, const std::string& text) {
        ZUVOPromptBox(text);
        if (auto self = weak.lock())
            self->removeFromParent();
    };
    ZUVOCall("getClubMember", json::array({cid_}).dump()).onFailure(closeSelf).send(this, [this](const ServerResponse& r) {
        json rows;
        try {
            // Reply counts from 1, the stored JSON from 0. The loop reads each uid only to make a
            // malformed entry throw here, before the shared list is replaced; later code finds
            // members by that uid.
            const Reply list = r[2][2].list();
            for (size_t i = 1; i <= list.size(); ++i)
                (void)list[static_cast<int>(i)]["uid"].asInt();
            rows = list.json();
        } catch (const engine::GameError&) {
            // A list that cannot be read closes the popup like any failed load.
            removeFromParent();
            throw;
        }
        // The list is stored first because both following calls read it, and workOutRice() runs
        // second because it walks the buttons that buildRows() has just collected.
        ZUVO_Club_Member = rows;
        buildRows();
        workOutRice();
    });
}

// The button vectors must be emptied along with the rows, or they would keep buttons of removed
// rows and the new ones would be appended at the wrong indices.
void SociatyMemberLayer::clearRows()
{
    list_->removeAllItems();
    give_.clear();
    collect_.clear();
}

// Adds a copy of the view's template for record i. The index becomes the row's tag, picks its
// background and is what a tap passes on to the member popup.
Ptr<ui::Widget> SociatyMemberLayer::pushRow(bool war, size_t i)
{
    auto row = (war ? warTemplate_ : normalTemplate_)->clone();
    row->setTag(static_cast<int64_t>(i));
    row->setVisible(true);
    list_->pushBackCustomItem(row);
    paintRow(background(row), i);
    auto weak = weakSelf<SociatyMemberLayer>();
    // From the war-position view the member popup shows details only.
    zuvo_ui::onClose(background(row), [weak, i, war] {
        // position_ is read at the tap, not when the row is built: rows above the player's own are
        // pushed before buildRows() reaches the record that sets it.
        if (auto self = weak.lock())
            self->addChild(SociatyOperateLayer::create(i, war ? std::nullopt : std::optional<int64_t>(self->position_)));
    });
    return row;
}

// Redraws the normal view from ZUVO_Club_Member without asking the server. It also takes the
// player's own position and collection count from the list.
void SociatyMemberLayer::buildRows()
{
    clearRows();
    const int64_t me = User::getInstance().uid;
    auto weak = weakSelf<SociatyMemberLayer>();
    for (size_t i = 0; i < ZUVO_Club_Member.size(); ++i) {
        json& m = ZUVO_Club_Member[i];
        auto row = pushRow(false, i);
        const int64_t state = field(m, "state");
        sociaty::setChildLabel(row, 2, "Lv" + std::to_string(field(m, "ulv")));
        sociaty::setChildLabel(row, 3, ZUVORecordText(m, "uname"));
        sociaty::setChildLabel(row, 4, ZUVORecordText(m, "score", "0"));
        auto icon = cellOf<ui::ImageView>(row, 5);
        if (icon) {
            // Only the leader and the vice leader carry an icon; for others it is hidden and keeps
            // the template's picture.
            icon->setVisible(state == sociaty::kViceLeader || state == sociaty::kLeader);
            if (state == sociaty::kLeader)
                icon->loadTexture("icon_huizhang.png");
            else if (state == sociaty::kViceLeader)
                icon->loadTexture("icon_fhuizhang.png");
        }
        const std::string posText = positionText(state);
        sociaty::setChildLabel(row, 6, posText);
        // The member popup reads str_state for its position label, so the text is stored in the
        // record. A rebuild after a promotion or demotion renews it.
        if (m.is_object())
            m["str_state"] = posText;
        auto giveB = cellOf(row, 7);
        auto collectB = cellOf(row, 8);
        // The buttons are pushed even when null or about to be hidden, so that place i in both
        // vectors stays with record i.
        give_.push_back(giveB);
        collect_.push_back(collectB);
        const bool own = field(m, "uid") == me;
        // Nobody gives rice to themselves, so the player's own row hides both buttons. Re-reading
        // the position on each rebuild lets a hand-over take effect in the next member popup.
        if (own) {
            if (giveB)
                giveB->setVisible(false);
            if (collectB)
                collectB->setVisible(false);
            collected_ = field(m, "gettimes");
            position_ = state;
            showLeft();
        } else {
            zuvo_ui::onRelease(giveB, [weak, i] {
                if (auto self = weak.lock())
                    self->give(i);
            }, {.feedback = false});
            zuvo_ui::onRelease(collectB, [weak, i] {
                if (auto self = weak.lock())
                    self->collect(i);
            }, {.feedback = false});
        }
        colourText(row, {2, 3, 4, 6}, own);
    }
    list_->refreshView();
}

void SociatyMemberLayer::showLeft()
{
    sociaty::setLabel(panel_, kLeftTag,
                      sociaty::format(lang("ID14014"), {std::to_string(sociaty::kRiceLimit - collected_),
                                                        std::to_string(sociaty::kRiceLimit)}));
}

// Needs the vectors filled by buildRows() for the same list. The player's own row is skipped
// because its buttons are hidden; pending_ keeps the gifts still to be collected for collect() and
// collectAll().
void SociatyMemberLayer::workOutRice()
{
    const auto b = sociaty::riceButtons(ZUVO_Club_Member, User::getInstance().uid);
    pending_ = b.pending;
    for (size_t i = 0; i < give_.size(); ++i) {
        if (b.ownRow == i)
            continue;
        sociaty::setOpen(give_[i], b.giveOpen[i]);
        sociaty::setOpen(collect_[i], b.collectOpen[i]);
    }
    sociaty::setOpen(bottomButton(kGiveAllTag), b.giveAllOpen);
    sociaty::setOpen(bottomButton(kCollectAllTag), b.collectAllOpen);
}

void SociatyMemberLayer::give(size_t row)
{
    // The index was fixed when the row was built and the list can shrink after that, so it is
    // tested before use.
    if (row >= ZUVO_Club_Member.size())
        return;
    // The button closes before the call goes out, so a second tap cannot send the same gift while
    // the first is pending.
    sociaty::setOpen(giveButton(row), false);
    const int64_t uid = field(ZUVO_Club_Member[row], "uid");
    ZUVOCall("sendClubRice", json::array({uid}).dump()).send(this, [](const ServerResponse&) {
        ZUVOPromptBox(lang("ID14015"));
    });
}

void SociatyMemberLayer::giveAll()
{
    // The single buttons close too, since the quick call gives to the members they stand for.
    sociaty::setOpen(bottomButton(kGiveAllTag), false);
    for (auto& b : give_)
        sociaty::setOpen(b, false);
    ZUVOCall("sendClubRiceQuick").send(this, [](const ServerResponse&) { ZUVOPromptBox(lang("ID14015")); });
}

void SociatyMemberLayer::collect(size_t row)
{
    if (row >= ZUVO_Club_Member.size())
        return;
    sociaty::setOpen(collectButton(row), false);
    const int64_t uid = field(ZUVO_Club_Member[row], "uid");
    // The uid and the amount, which depends on the giver's level, are taken now and captured by
    // value; by the time of the reply this index may belong to another member.
    const int64_t rice = sociaty::riceOf(field(ZUVO_Club_Member[row], "ulv"));
    ZUVOCall("getClubRice", json::array({uid}).dump()).send(this, [this, uid, rice](const ServerResponse&) {
        ZUVOItemDeduct(kRiceItem, rice);
        ZUVOFlyProp(1, std::to_string(kRiceItem), rice);
        ++collected_;
        showLeft();
        // The gift leaves pending_, or a later collectAll() would count it a second time.
        std::erase_if(pending_, [uid](const sociaty::PendingGift& g) { return g.uid == uid; });
    });
}

void SociatyMemberLayer::collectAll()
{
    sociaty::setOpen(bottomButton(kCollectAllTag), false);
    for (auto& b : collect_)
        sociaty::setOpen(b, false);
    ZUVOCall("getClubRiceQuick").send(this, [this](const ServerResponse&) {
        // No more gifts count than the day's collections left.
        const int64_t left = std::max<int64_t>(0, sociaty::kRiceLimit - collected_);
        const int64_t counted = std::min<int64_t>(left, static_cast<int64_t>(pending_.size()));
        const int64_t sum = sociaty::riceSum(pending_, left);
        if (sum > 0) {
            ZUVOItemDeduct(kRiceItem, sum);
            ZUVOFlyProp(1, std::to_string(kRiceItem), sum);
        }
        collected_ += counted;
        pending_.clear();
        showLeft();
    });
}

void SociatyMemberLayer::toggleWarView()
{
    // The flag flips first because the caption, the two titles and the choice of rows below all
    // follow the new value.
    warView_ = !warView_;
    if (auto b = std::dynamic_pointer_cast<ui::Button>(bottomButton(kWarTag)))
        b->setTitleText(warView_ ? "返回" : "排兵布阵");
    if (auto t = ui::findByTag(panel_, kNormalTitleTag))
        t->setVisible(!warView_);
    if (auto t = ui::findByTag(panel_, kWarTitleTag))
        t->setVisible(warView_);
    if (warView_)
        buildWarRows();
    else
        buildRows();
}

// War rows have no rice buttons, so give_ and collect_ stay empty in this view and giveButton()
// and collectButton() return null. The child tags differ too: 5 is the job and 6 the flag.
void SociatyMemberLayer::buildWarRows()
{
    clearRows();
    const int64_t me = User::getInstance().uid;
    auto weak = weakSelf<SociatyMemberLayer>();
    for (size_t i = 0; i < ZUVO_Club_Member.size(); ++i) {
        const json& m = ZUVO_Club_Member[i];
        auto row = pushRow(true, i);
        sociaty::setChildLabel(row, 2, "Lv" + std::to_string(field(m, "ulv")));
        sociaty::setChildLabel(row, 3, ZUVORecordText(m, "uname"));
        sociaty::setChildLabel(row, 4, ZUVORecordText(m, "score", "0"));
        const int64_t job = field(m, "ujob");
        // Job 2 shows ID8114; a value outside 1 to 3 leaves the label empty.
        sociaty::setChildLabel(row, 5, job == 1 ? lang("ID8113") : job == 2 ? lang("ID8114") : job == 3 ? lang("ID8115") : "");
        auto flag = cellOf(row, 6);
        if (flag) {
            showFlag(flag, field(m, "pos") != 0);
            zuvo_ui::onClose(flag, [weak, i] {
                if (auto self = weak.lock())
                    self->toggleFlag(i);
            });
        }
        colourText(row, {2, 3, 4, 5}, field(m, "uid") == me);
    }
    list_->refreshView();
}

void SociatyMemberLayer::toggleFlag(size_t row)
{
    if (row >= ZUVO_Club_Member.size())
        return;
    const json& m = ZUVO_Club_Member[row];
    const int64_t uid = field(m, "uid");
    // A pos of 1 asks for 0, anything else asks for 1. The flag is redrawn only in the reply, so a
    // refused call leaves it as it was.
    const int64_t next = field(m, "pos") == 1 ? 0 : 1;
    ZUVOCall("setMemberPos", json::array({uid, cid_, next}).dump()).send(this, [this, uid, next](const ServerResponse&) {
        // The row may have moved while the call was out: find it by uid.
        for (size_t i = 0; i < ZUVO_Club_Member.size(); ++i)
            if (field(ZUVO_Club_Member[i], "uid") == uid) {
                ZUVO_Club_Member[i]["pos"] = next;
                // The view may have been switched while the call was out, and in a normal row tag
                // 6 is the position label, not a flag.
                if (auto r = rowAt(i); r && warView_)
                    if (auto flag = cellOf(r, 6))
                        showFlag(flag, next == 1);
            }
    });
}

// Only asks; the call is sent from the dialog's right button. Its handler holds the popup weakly,
// so the guild data is cleared even if the popup has gone by then.
void SociatyMemberLayer::leave()
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    auto weak = weakSelf<SociatyMemberLayer>();
    AlertParams params;
    params.titleImage = "提示";
    params.describe = lang("ID2100");
    params.rightButtonCallBack = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        ZUVOCall("exitClub", json::array({self->cid_}).dump()).send([weak](const ServerResponse&) {
            User::getInstance().joinClub = false;
            // Nothing of the old guild stays: its discounts and chat channel go with it.
            ZUVO_Club_Person = nullptr;
            ZUVO_Club_Total = nullptr;
            ZUVO_Club_Member = json::array();
            sociaty::tellChatGuild();
            engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::getClub, json{{"type", 1}});
            if (auto popup = weak.lock())
                popup->removeFromParent();
            ZUVOPromptBox(lang("ID15034"));
            GuildPersonInfor::getInstance().clearMyTeam();
        });
    };
    root->addAlterView(params, false);
}

void SociatyMemberLayer::manage()
{
    // The right to manage comes from the player's own guild record and not from position_, which
    // is 0 until the list has loaded.
    const int64_t state = field(ZUVO_Club_Person, "state");
    if (state == sociaty::kLeader || state == sociaty::kViceLeader)
        addChild(SociatyManageLayer::create());
    else
        ZUVOPromptBox(lang("ID2101"));
}
