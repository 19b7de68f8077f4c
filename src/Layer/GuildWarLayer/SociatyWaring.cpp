/*
 * Builds the club war's information panel and the popups reached from it: this round's pairings,
 * the last round's results, and the two member lists of one result. Each create makes the object,
 * runs its build and returns it, while the data arrives later in server callbacks that fill the
 * views. The two round lists share one class, and the flag given to its build decides which
 * layout, request and row shape are used. A touched result row hands its entry to the result
 * popup, which requests the log under that entry's logid.
 */
#include "Layer/GuildWarLayer/SociatyWaring.h"

#include <cstdio>
#include <ctime>

#include "Layer/GuildWarLayer/GuildWarClock.h"
#include "Layer/GuildWarLayer/SociatyClubWarResult.h"
#include "Layer/GuildWarLayer/SociatyFightListLayer.h"
#include "Layer/GuildWarLayer/SociatyLastWar.h"
#include "Layer/GuildWarLayer/SociatyThisWar.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "engine/base/Guard.h"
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

engine::Ptr<ui::Text> name(const std::string& text, engine::Color3B colour = {255, 255, 255})
{
    auto t = ui::Text::create(text, ZUVOLanguage::SimpleChineseTTF, 22);
    t->setColor(colour);
    return t;
}

// One list row: its pieces side by side from the left.
engine::Ptr<ui::Layout> row(std::initializer_list<engine::Ptr<engine::Node>> pieces, float width, float height)
{
    auto r = ui::Layout::create();
    r->setContentSize({width, height});
    // The pieces divide the width into one gap more than their number. With a width of 600 and
    // five pieces the step is 100, so they stand at x 100, 200, 300, 400 and 500.
    const float step = width / (pieces.size() + 1);
    float x = step;
    for (const auto& piece : pieces) {
        piece->setPosition({x, height / 2});
        r->addChild(piece);
        x += step;
    }
    return r;
}

// Gives the winning or the losing guild's name of a bout. A result of 1 means the guild under
// cname won, and any other value counts as a win for armname. With result 3, winner true yields
// armname and winner false yields cname, because the two booleans are compared with each other.
std::string winnerName(const json& result, bool winner)
{
    const bool firstWon = ZUVORecordWhole<int64_t>(result, "result", Whole::Truncate) == 1;
    return ZUVORecordText(result, firstWon == winner ? "cname" : "armname");
}

} // namespace

engine::Ptr<SociatyWaring> SociatyWaring::create()
{
    auto panel = std::make_shared<SociatyWaring>();
    panel->build();
    return panel;
}

// Cancels the status line's timer, which build schedules under the same key.
void SociatyWaring::onExit()
{
    unschedule("status");
    engine::Layer::onExit();
}

void SociatyWaring::build()
{
    root_ = ui::loadLayout("SociatyClubWarBoss1_1.json");
    addChild(root_);
    auto panel = cvcInfoPanel(this, root_);
    auto title = ui::requireByName<ui::Widget>(panel, "Image_2");
    auto weak = weakSelf<SociatyWaring>();
    auto open = [&](const char* button, const char* text, std::function<engine::Ptr<engine::Node>()> make) {
        auto b = ui::findByName<ui::Widget>(title, button);
        if (!b)
            return;
        ZUVOButtonAddText(lang(text), b.get());
        // The handler outlives this local lambda, so it copies make and holds the panel weakly. A
        // strong pointer would let the panel's own button keep the panel alive.
        zuvo_ui::onRelease(b, [weak, make] {
            if (auto self = weak.lock())
                self->addChild(make(), 10);
        }, {.sound = ZUVO_Sound::faceclose});
    };
    open("Button_19_0", "ID8106", [] { return SociatyLastWar::create(); });
    open("Button_19", "ID8107", [] { return SociatyThisWar::create(); });
    requestCvcStatus(this, [this](const CvcStatus& status) {
        status_ = status;
        markWeekday(guildwar::localTime(ZUVOService<ClockService>().now()).tm_wday);
        // The stage's line until its seconds run out, then the next one.
        sociaty::setLabel(root_, "Label_20", lang(status_.timeLeft > 0 ? "ID8105" : "ID8104"));
        // With no seconds left the later line is already showing and no timer is needed. Otherwise
        // the timer swaps the text once after timeLeft seconds, and does nothing if the layout is
        // gone by then.
        if (status_.timeLeft > 0) {
            std::weak_ptr<engine::Node> weakRoot = root_;
            scheduleOnce(
                [weakRoot](float) {
                    if (auto root = weakRoot.lock())
                        sociaty::setLabel(root, "Label_20", lang("ID8104"));
                },
                static_cast<float>(status_.timeLeft), "status");
        }
    });
}

void SociatyWaring::markWeekday(int week)
{
    week_ = week;
    auto left = ui::findByName<ui::Widget>(root_, "Panel_83");
    // The labels are found by tag, counted from 1: Sunday (0) is tag 1 and Saturday (6) is tag 7.
    // Without the panel or the label only week_ changes.
    if (auto label = left ? left->getChildByTag(week + 1) : nullptr) {
        label->setColor({0, 255, 0});
        // Green reads on the parchment only with a dark rim.
        if (auto text = std::dynamic_pointer_cast<ui::Text>(label))
            text->enableOutline({40, 24, 4, 255}, 2);
    }
}

engine::Ptr<SociatyThisWar> SociatyThisWar::create()
{
    auto popup = std::make_shared<SociatyThisWar>();
    popup->build(true);
    return popup;
}

engine::Ptr<SociatyLastWar> SociatyLastWar::create()
{
    auto popup = std::make_shared<SociatyLastWar>();
    popup->build(false);
    return popup;
}

// Asks for the status first and sends the list request from its reply, because the pairings
// request carries the round number read from that status.
void SociatyWarList::build(bool pairings)
{
    pairings_ = pairings;
    root_ = ui::loadLayout(pairings ? "SociatyThisClubWar.json" : "SociatyLastClubWar.json");
    addChild(root_);
    cvcTitleButtons(this, root_);
    requestCvcStatus(this, [this](const CvcStatus& status) {
        status_ = status;
        // When isJoin is not 6, rounds_ keeps its initial -1 and the pairings request sends [-1].
        // The results request takes no round and sends an empty array in either case.
        if (status_.isJoin == 6) {
            rounds_ = status_.joinNum;
            status_.joinNum = 16;
        }
        const json param = pairings_ ? json::array({rounds_}) : json::array();
        ZUVOCall(pairings_ ? "getNextCvcList" : "getNowCvcList", param.dump()).send(this, [this](const ServerResponse& r) {
            fill(cvcList(r));
        });
    });
}

void SociatyWarList::fill(const json& list)
{
    data_ = list;
    // In pairings mode each row is an array of one or two entries, while in results mode it is a
    // single result object. The loop below and openResult rely on this difference.
    temp_ = pairings_ ? SociatyFightListLayer::pair(list) : list;
    auto panel = ui::requireByName<ui::Widget>(ui::requireByName<ui::Widget>(root_, "Panel_1"), "Panel_83");
    auto view = ui::findByName<ui::ListView>(panel, pairings_ ? "ListView_19" : "ListView_22");
    if (!view)
        return;
    const float width = view->getContentSize().width;
    auto weak = weakSelf<SociatyWarList>();
    for (size_t i = 0; i < temp_.size(); ++i) {
        const json& entry = temp_[i];
        if (pairings_) {
            // A pairing with one entry has no opponent to read, so its row shows that name alone,
            // without the versus picture.
            const std::string first = ZUVORecordText(entry[0], "name");
            view->pushBackCustomItem(entry.size() < 2 ? row({name(first)}, width, 60)
                                                      : row({name(first), ui::ImageView::create("table_gonghuizhan_vs.png"),
                                                             name(ZUVORecordText(entry[1], "name"))},
                                                            width, 60));
            continue;
        }
        auto r = row({ui::ImageView::create("icon_gonghuizhan_win.png"), name(winnerName(entry, true), kYellow),
                      ui::ImageView::create("table_gonghuizhan_vs.png"), name(winnerName(entry, false)),
                      ui::ImageView::create("icon_gonghuizhan_lose.png")},
                     width, 60);
        r->setTouchEnabled(true);
        // The handler keeps the row's index instead of its entry. The index fits temp_ because
        // each result adds exactly one row, in order.
        zuvo_ui::onRelease(r, [weak, i] {
            if (auto self = weak.lock())
                self->openResult(i);
        }, {.feedback = false});
        view->pushBackCustomItem(r);
    }
}

// Ignores the call in pairings mode, whose rows are arrays without a result, and for an index past
// the end.
void SociatyWarList::openResult(size_t index)
{
    if (pairings_ || index >= temp_.size())
        return;
    addChild(SociatyClubWarResult::create(temp_[index]), 10);
}

engine::Ptr<SociatyClubWarResult> SociatyClubWarResult::create(const json& result)
{
    auto popup = std::make_shared<SociatyClubWarResult>();
    // The result must be stored before build runs, since build reads the names and the logid from
    // it.
    popup->data_ = result;
    popup->build();
    return popup;
}

void SociatyClubWarResult::build()
{
    root_ = ui::loadLayout("SociatyClubWarResult.json");
    addChild(root_);
    auto panel = cvcTitleButtons(this, root_);
    auto names = ui::requireByName<ui::Widget>(ui::requireByName<ui::Widget>(panel, "Panel_19"), "Image_17");
    sociaty::setLabel(names, "Label_18", winnerName(data_, true));
    sociaty::setLabel(names, "Label_18_0", winnerName(data_, false));
    // The names above come from the result itself and so stand before the log arrives. The reply
    // also brings the winner's id, which fill needs to tell the two sides apart.
    requestCvcLog(this, ZUVORecordField(data_, "logid"), [this](const json& log, int64_t win) {
        winflag_ = win;
        fill(log);
    });
}

void SociatyClubWarResult::fill(const json& log)
{
    warlog_ = log["log"];
    for (const auto& [key, lines] : warlog_.items()) {
        // The log is keyed by guild id as text. A key equal to the winner's id goes to the
        // winners, and every other key, even one that is no number, goes to the losers. The first
        // non-empty array for a side is kept and later ones are passed over.
        json& side = tryServerWhole<int64_t>(json(key), Whole::Truncate) == winflag_ ? winlog_ : loselog_;
        if (side.empty() && lines.is_array())
            side = lines;
    }
    auto panel = ui::requireByName<ui::Widget>(root_, "Panel_1");
    const std::pair<const char*, const json*> sides[] = {{"Panel_83", &winlog_}, {"Panel_105", &loselog_}};
    for (const auto& [side, lines] : sides) {
        auto view = ui::findByName<ui::ListView>(ui::requireByName<ui::Widget>(panel, side), side == sides[0].first ? "ListView_22" : "ListView_22_0");
        if (!view)
            continue;
        const float width = view->getContentSize().width;
        for (const json& line : *lines) {
            // Every member takes two rows, the name at height 34 and below it the plate with the
            // figures at height 40.
            view->pushBackCustomItem(row({name(ZUVORecordText(line, "name"), kYellow)}, width, 34));
            char text[96];
            // The score is padded to at least four digits, so 7 shows as 0007 while 12345 keeps
            // all its digits. The buffer holds the caption and two 64-bit numbers of up to 20
            // characters each.
            std::snprintf(text, sizeof text, "击杀数：%lld 得分：%04lld",
                          static_cast<long long>(ZUVORecordWhole<int64_t>(line, "kill", Whole::Truncate)),
                          static_cast<long long>(ZUVORecordWhole<int64_t>(line, "score", Whole::Truncate)));
            auto plate = ui::ImageView::create("table_text_brown.png");
            auto stats = name(text);
            stats->setFontSize(18);
            const auto size = plate->getContentSize();
            // The text is centred within the plate as its child, because row places only the
            // plate.
            stats->setPosition({size.width / 2, size.height / 2});
            plate->addChild(stats);
            view->pushBackCustomItem(row({plate}, width, 40));
        }
    }
}
