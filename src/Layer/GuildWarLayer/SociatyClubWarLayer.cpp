/*
 * Shows the club war's state and opens two popups from it: a list of pairings or results, and the
 * log of one finished fight. A status reply drives refresh, which fills the panel, starts the
 * countdown and picks the buttons; signing up requests the status again. The list popup is built
 * from a server list, and a result row hands its log id and both names to the log popup, which
 * fetches the log before filling itself. In state 6 the status count is a round number, kept in
 * rounds_, and it decides what is shown and requested.
 */
#include "Layer/GuildWarLayer/SociatyClubWarLayer.h"

#include <ctime>

#include "Layer/GuildWarLayer/SociatyFightListLayer.h"
#include "Layer/GuildWarLayer/SociatyPreviousFightLayer.h"
#include "Layer/GuildWarLayer/WarPopup.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using sociaty::lang;

namespace {

const engine::Color3B kYellow{255, 255, 0};
const engine::Color3B kGreen{0, 255, 0};
const engine::Color3B kRed{255, 0, 0};

engine::Ptr<ui::Widget> byTag(const engine::Ptr<engine::Node>& base, int tag)
{
    return ui::findByTag<ui::Widget>(base, tag);
}

void show(const engine::Ptr<engine::Node>& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

engine::Ptr<ui::Text> text(const std::string& s, float size, engine::Color3B colour = {255, 255, 255})
{
    auto t = ui::Text::create(s, "", size);
    t->setColor(colour);
    return t;
}

void closeButton(engine::Layer* owner, const engine::Ptr<ui::Widget>& button)
{
    // Holding the owner weakly stops its own button from keeping it alive. The owner must already
    // belong to a shared pointer, so callers run this after make_shared.
    auto weak = owner->weakSelf();
    zuvo_ui::onRelease(button, [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
}

// Both list popups: the title picture above the middle of its background.
engine::Ptr<engine::Node> listLayout(engine::Layer* owner)
{
    auto root = ui::loadLayout("SociatyUI_13.json");
    owner->addChild(root);
    auto base = ui::requireByTag<ui::Widget>(root, 1000);
    if (auto bg = byTag(base, 7002)) {
        auto title = ui::ImageView::create("text_zhuluzhongyuan.png");
        const auto size = bg->getContentSize();
        title->setPosition({size.width / 2, size.height / 2});
        bg->addChild(title, 1);
    }
    closeButton(owner, byTag(base, 7009));
    return root;
}

// A list row with its thin blue bar along the bottom.
engine::Ptr<ui::Layout> row(float height)
{
    auto r = ui::Layout::create();
    r->setContentSize({560, height});
    auto bar = ui::Layout::create();
    bar->setContentSize({560, 2});
    bar->setBackGroundColor({70, 142, 255});
    r->addChild(bar);
    return r;
}

void place(const engine::Ptr<engine::Node>& parent, const engine::Ptr<engine::Node>& child, float x, float y)
{
    child->setPosition({x, y});
    parent->addChild(child);
}

} // namespace

engine::Ptr<SociatyClubWarLayer> SociatyClubWarLayer::create()
{
    auto panel = std::make_shared<SociatyClubWarLayer>();
    panel->request();
    return panel;
}

void SociatyClubWarLayer::request()
{
    requestCvcStatus(this, [this](const CvcStatus& status) { refresh(status); });
}

void SociatyClubWarLayer::refresh(const CvcStatus& status)
{
    status_ = status;
    // In state 6 joinNum carries the round, not a number of sign-ups. It moves to rounds_, and 16
    // takes its place so that the check for enough sign-ups below still passes when the round is
    // 0.
    if (status_.isJoin == 6) {
        rounds_ = status_.joinNum;
        status_.joinNum = 16;
    }
    // The layout is loaded and its handlers attached on the first status only; later calls reuse
    // it, which keeps widgets and handlers from being doubled.
    if (!root_) {
        root_ = ui::loadLayout("SociatyClubWarUI_12.json");
        addChild(root_);
        base_ = ui::requireByTag<ui::Widget>(root_, 1000);
        sociaty::setLabel(base_, 7011, lang("ID2142"));
        // Tags and text ids rise together: i = 2 puts ID2147 on 7019 and ID2154 on 7025. ID2151
        // lies between the two runs and goes to 7029 by itself.
        for (int i = 0; i < 6; ++i) {
            sociaty::setLabel(base_, 7017 + i, lang(("ID" + std::to_string(2145 + i)).c_str()));
            sociaty::setLabel(base_, 7023 + i, lang(("ID" + std::to_string(2152 + i)).c_str()));
        }
        sociaty::setLabel(base_, 7029, lang("ID2151"));
        for (int i = 0; i < 4; ++i) {
            sociaty::setLabel(base_, 7030 + i, lang(("ID" + std::to_string(2158 + i)).c_str()));
            sociaty::setLabel(base_, 7034 + i, lang(("ID" + std::to_string(2162 + i)).c_str()));
        }
        sociaty::setLabel(base_, 7038, lang("ID2166"));
        sociaty::setLabel(base_, 7040, lang("ID2216"));
        closeButton(this, byTag(base_, 7006));
        zuvo_ui::onRelease(byTag(base_, 7009), [] { showWarHelp("HID4"); }, {.sound = ZUVO_Sound::faceclose});
        auto weak = weakSelf<SociatyClubWarLayer>();
        for (int button : {1, 2, 3})
            zuvo_ui::onRelease(byTag(base_, 7040 + button), [weak, button] {
                if (auto self = weak.lock())
                    self->list(button);
            }, {.sound = ZUVO_Sound::faceclose});
    }
    schedule();
    const bool war = status_.isJoin == 6;
    auto count = byTag(base_, 7039);
    auto pairing = byTag(base_, 7042);
    // With a round under way the sign-up count gives way to the pairings button, which goes away
    // from round 5 on. Round 0 takes the other branch, where the substituted 16 yields the green
    // text.
    if (war && rounds_ > 0) {
        show(count, false);
        show(pairing, rounds_ < 5);
    } else {
        show(pairing, false);
        const bool enough = status_.joinNum >= 16;
        sociaty::setLabel(base_, 7039, lang(enough ? "ID2167" : "ID2173"));
        if (count)
            count->setColor(enough ? kGreen : kRed);
    }
    auto signUp = byTag(base_, 7041), signedUp = byTag(base_, 7040), results = byTag(base_, 7043);
    // States other than 2, 3 and 6 leave the three widgets as they are. Results need rounds_ above
    // 1, because list passes rounds_ - 1 as their round and titles start at round 1.
    if (status_.isJoin == 2) {
        show(signUp, true), show(signedUp, false), show(results, false);
    } else if (status_.isJoin == 3) {
        show(signUp, false), show(signedUp, true), show(results, false);
    } else if (war) {
        show(signUp, false), show(signedUp, false), show(results, rounds_ > 1);
    }
}

void SociatyClubWarLayer::schedule()
{
    // tickCountdown re-arms itself through an action; without this stop, a second status would
    // leave two chains updating the same label.
    stopAllActions();
    switch (status_.isJoin) {
    case 2:
        if (status_.timeLeft > 0) {
            // leftTime_ holds the end time, not a duration: the current time plus the time left.
            // tickCountdown subtracts the current time afresh at each step, so late steps don't
            // make the countdown drift.
            leftTime_ = ZUVOAddCounts(ZUVOService<ClockService>().now(), status_.timeLeft);
            tickCountdown();
        } else {
            sociaty::setLabel(base_, 7014, lang("ID2168"));
        }
        break;
    case 3: sociaty::setLabel(base_, 7014, lang(status_.timeLeft > 0 ? "ID2183" : "ID2168")); break;
    case 6: sociaty::setLabel(base_, 7014, lang(rounds_ > 5 ? "ID2192" : "ID2169")); break;
    default: break;
    }
}

void SociatyClubWarLayer::tickCountdown()
{
    const int64_t left = ZUVOSubCounts(leftTime_, ZUVOService<ClockService>().now());
    if (left <= 0) {
        sociaty::setLabel(base_, 7014, lang("ID2168"));
        return;
    }
    sociaty::setLabel(base_, 7014, lang("ID2168") + "：" + cvcClock(left));
    auto weak = weakSelf<SociatyClubWarLayer>();
    runAction(engine::Sequence::create({engine::DelayTime::create(1), engine::CallFunc::create([weak] {
                                            if (auto self = weak.lock())
                                                self->tickCountdown();
                                        })}));
}

void SociatyClubWarLayer::list(int button)
{
    touchBtn_ = button;
    const char* func = button == 1 ? "joinCvc" : button == 2 ? "getNextCvcList" : "getNowCvcList";
    const json param = button == 1 ? json::array({cvcGuildId()}) : button == 2 ? json::array({rounds_}) : json::array();
    ZUVOCall(func, param.dump()).send(this, [this](const ServerResponse& r) {
        if (touchBtn_ == 1)
            return request();
        const bool pairings = touchBtn_ == 2;
        // Pairings belong to rounds_ and results to the round before it: at rounds_ 3 the popup
        // gets 3 or 2, which its build turns into title ID2195 or ID2198.
        addChild(SociatyFightListLayer::create(cvcList(r), pairings, pairings ? rounds_ : rounds_ - 1), 10);
    });
}

engine::Ptr<SociatyFightListLayer> SociatyFightListLayer::create(const json& list, bool pairings, int64_t round)
{
    auto popup = std::make_shared<SociatyFightListLayer>();
    popup->data_ = list.is_array() ? list : json::array();
    popup->flag_ = pairings;
    popup->round_ = round;
    popup->build();
    return popup;
}

// Groups entries that share a gid into twos by taking the first remaining entry and searching the
// rest for its partner. Gids 7, 9, 7 give [7, 7] and [9]; with a third 7, that one would stand
// alone. Groups keep the order of their first entries.
json SociatyFightListLayer::pair(const json& list)
{
    json rest = list.is_array() ? list : json::array();
    json out = json::array();
    while (!rest.empty()) {
        json first = rest.front();
        rest.erase(rest.begin());
        json pairing = json::array({first});
        const auto gid = tryRecordWhole<int64_t>(first, "gid", Whole::Truncate);
        // Without the gid test, two entries lacking one would compare equal and be paired. The
        // break after the erase is required, since erasing invalidates the iterator.
        for (auto it = rest.begin(); gid && it != rest.end(); ++it)
            if (tryRecordWhole<int64_t>(*it, "gid", Whole::Truncate) == gid) {
                pairing.push_back(*it);
                rest.erase(it);
                break;
            }
        out.push_back(std::move(pairing));
    }
    return out;
}

void SociatyFightListLayer::build()
{
    root_ = listLayout(this);
    auto base = ui::requireByTag<ui::Widget>(root_, 1000);
    show(byTag(base, 7010), false);
    // Only rounds 1 to 4 have titles: ID2193 to ID2196 for pairings and ID2197 to ID2200 for
    // results.
    if (round_ >= 1 && round_ <= 4)
        title_ = lang(("ID" + std::to_string((flag_ ? 2192 : 2196) + round_)).c_str());
    // The rows are built from temp_ and openLog later indexes it by row, so its order must not
    // change once the rows exist.
    temp_ = flag_ ? pair(data_) : data_;
    auto list = ui::findByTag<ui::ListView>(base, 7007);
    if (!list)
        return;
    auto head = row(50);
    place(head, text(title_, 26, kYellow), 280, 25);
    list->pushBackCustomItem(head);
    auto weak = weakSelf<SociatyFightListLayer>();
    for (size_t i = 0; i < temp_.size(); ++i) {
        const json& entry = temp_[i];
        auto r = row(60);
        if (flag_) {
            const std::string first = ZUVORecordText(entry[0], "name");
            if (entry.size() < 2) {
                place(r, text(first, 24), 280, 30);
            } else {
                place(r, text(first, 24), 130, 30);
                place(r, text("VS", 24, kYellow), 280, 30);
                place(r, text(ZUVORecordText(entry[1], "name"), 24), 430, 30);
            }
        } else {
            // A result of 1 means cname won; anything else puts armname on the winning side. The
            // winner is thus on the left beside icon_win.png whichever name that is.
            const bool firstWon = ZUVORecordWhole<int64_t>(entry, "result", Whole::Truncate) == 1;
            const std::string cname = ZUVORecordText(entry, "cname"), armname = ZUVORecordText(entry, "armname");
            place(r, ui::ImageView::create("icon_win.png"), 30, 30);
            place(r, text(firstWon ? cname : armname, 22), 140, 30);
            place(r, text("VS", 22, kYellow), 250, 30);
            place(r, text(firstWon ? armname : cname, 22), 360, 30);
            place(r, ui::ImageView::create("icon_lose.png"), 450, 30);
            auto view = ui::Button::create("btn_chakan_01.png", "btn_chakan_02.png");
            view->setScale(0.6f);
            place(r, view, 520, 30);
            zuvo_ui::onRelease(view, [weak, i] {
                if (auto self = weak.lock())
                    self->openLog(i);
            }, {.sound = ZUVO_Sound::faceclose});
        }
        list->pushBackCustomItem(r);
    }
}

void SociatyFightListLayer::openLog(size_t index)
{
    // Pairing rows hold arrays, not result records, so they have no log to open.
    if (flag_ || index >= temp_.size())
        return;
    const json& result = temp_[index];
    // Each name is stored under its owner's id as text, beside logid, because the log popup learns
    // the winner's id only from the reply and then looks the name up by it.
    json names = {{"logid", ZUVORecordField(result, "logid")}};
    names[ZUVORecordText(result, "cbid")] = ZUVORecordText(result, "cname");
    names[ZUVORecordText(result, "armcbid")] = ZUVORecordText(result, "armname");
    addChild(SociatyPreviousFightLayer::create(names), 10);
}

engine::Ptr<SociatyPreviousFightLayer> SociatyPreviousFightLayer::create(const json& names)
{
    auto popup = std::make_shared<SociatyPreviousFightLayer>();
    popup->logId_ = names;
    popup->root_ = listLayout(popup.get());
    // The weak pointer lets the popup close while the log is being fetched. winId_ is set before
    // build, which tells the two sides apart by it.
    std::weak_ptr<SociatyPreviousFightLayer> weak = popup;
    requestCvcLog(popup.get(), ZUVORecordField(names, "logid"), [weak](const json& log, int64_t win) {
        if (auto self = weak.lock()) {
            self->winId_ = win;
            self->build(log);
        }
    });
    return popup;
}

void SociatyPreviousFightLayer::build(const json& log)
{
    data_ = log;
    json winLines = json::array(), loseLines = json::array();
    std::string loseKey;
    // The key matching winId_ gives the winners; the first other key gives the losers, and further
    // ones are ignored. A key that does not read as a number can't match, so it counts as a losing
    // side, with failId_ 0.
    for (const auto& [key, lines] : log["log"].items()) {
        const bool winner = tryServerWhole<int64_t>(json(key), Whole::Truncate) == winId_;
        if (winner) {
            winLines = lines.is_array() ? lines : json::array();
        } else if (loseKey.empty()) {
            loseKey = key;
            failId_ = tryServerWhole<int64_t>(json(key), Whole::Truncate).value_or(0);
            loseLines = lines.is_array() ? lines : json::array();
        }
    }
    auto base = ui::requireByTag<ui::Widget>(root_, 1000);
    if (auto mask = byTag(base, 7010)) {
        mask->setVisible(true);
        sociaty::setLabel(mask, 1, ZUVORecordText(logId_, std::to_string(winId_).c_str()));
        sociaty::setLabel(mask, 3, loseKey.empty() ? "" : ZUVORecordText(logId_, loseKey.c_str()));
        if (auto mark = mask->getChildByTag(2)) {
            auto vs = text(lang("ID2059"), 22, kYellow);
            vs->setPosition({mark->getPosition().x, mark->getPosition().y - 30});
            mask->addChild(vs);
        }
    }
    // The longer side sets the row count: three winners and one loser give three rows, the last
    // two with a left box only.
    rows_ = std::max(winLines.size(), loseLines.size());
    auto list = ui::findByTag<ui::ListView>(base, 7007);
    if (!list)
        return;
    auto box = [](const json& line, engine::Color3B colour) {
        auto b = ui::Layout::create();
        b->setContentSize({270, 70});
        b->setBackGroundColor(colour, 80);
        place(b, text(ZUVORecordText(line, "name"), 20), 70, 50);
        // Values 0 to 2 select ID2106 to ID2108; a missing pos reads as -1 and, like other values,
        // leaves the text blank.
        const int64_t pos = ZUVORecordWhole<int64_t>(line, "pos", Whole::Truncate, -1);
        place(b, text(pos >= 0 && pos <= 2 ? lang(("ID" + std::to_string(2106 + pos)).c_str()) : "", 18), 70, 20);
        const int64_t kill = ZUVORecordWhole<int64_t>(line, "kill", Whole::Truncate);
        place(b, text(kill <= 0 ? lang("ID2203") : lang("ID2201") + "：" + std::to_string(kill), 18, kYellow), 200, 50);
        place(b, text(lang("ID2202") + "：" + ZUVORecordText(line, "score"), 18, kGreen), 200, 20);
        return b;
    };
    for (size_t i = 0; i < rows_; ++i) {
        auto r = ui::Layout::create();
        r->setContentSize({560, 74});
        if (i < winLines.size())
            place(r, box(winLines[i], {70, 142, 255}), 5, 2);
        if (i < loseLines.size())
            place(r, box(loseLines[i], {219, 34, 240}), 285, 2);
        list->pushBackCustomItem(r);
    }
}
