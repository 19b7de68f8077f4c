/*
 * Builds two popups, the list of a team's bouts and the fighters of one bout. The list is laid out
 * once from the records given at creation; each recorded bout gets a button that asks the server
 * for the team's log, and the reply opens the second popup as a child of the first. The buttons
 * and the reply hold the list popup weakly, so one closed in the meantime is left alone. The
 * detail popup copies what it shows while it is built and keeps no part of the reply.
 */
#include "Layer/BattlefiledLayer/InspectLayer.h"

#include <cstdio>

#include "Layer/BattlefiledLayer/BattlefiledLayer.h"
#include "Layer/BattlefiledLayer/InspectFightLayer.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using gvg::put;
using gvg::text;
using sociaty::lang;

namespace {

// Deep enough to read on the light names box.
const engine::Color3B kCyan{0, 118, 148};
const engine::Color3B kRed{196, 0, 0};
const engine::Color3B kYellow{255, 255, 0};

// The handler hangs on a button inside the popup, so a strong pointer in it would form a cycle and
// keep the popup alive for good. The locked pointer also holds the popup until its own removal has
// finished.
void closeOn(engine::Layer* popup, const engine::Ptr<engine::Node>& base, int tag)
{
    auto weak = popup->weakSelf();
    zuvo_ui::onRelease(ui::findByTag<ui::Widget>(base, tag), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
}

std::string boutLabel(int64_t row)
{
    // snprintf cuts the label at 159 bytes, so longer language texts lose their end and never
    // overrun the buffer.
    char out[160];
    std::snprintf(out, sizeof out, "%s%lld%s", lang("ID2060").c_str(), static_cast<long long>(row), lang("ID2061").c_str());
    return out;
}

// One bout row: the label, both names in their box, the result.
engine::Ptr<ui::Layout> boutRow(float width, int64_t row, const std::string& left, const std::string& right,
                                const std::string& result)
{
    auto r = ui::Layout::create();
    r->setContentSize({width, 90});
    // Rows count from 1, so the stripes alternate starting with the first picture.
    auto bg = ui::ImageView::create(row % 2 == 1 ? "table_text_bg_01.png" : "table_text_bg_02.png");
    bg->setScale9Enabled(true);
    bg->setContentSize({width - 4, 86});
    put(r, bg, width / 2, 45);
    put(r, text(boutLabel(row), 20, ZUVO_FontColoer), 70, 66, 1);
    auto box = ui::ImageView::create("table_text_bg_04.png");
    box->setScale9Enabled(true);
    box->setContentSize({300, 44});
    box->setName("names");
    put(r, box, 215, 32, 1);
    auto name = [](const std::string& s, engine::Color3B colour) {
        auto t = ui::Text::create(s, "STXINWEI.TTF", 20);
        t->setColor(colour);
        return t;
    };
    // These x values are measured inside the 300 wide box: the icon sits on its middle, 150, with
    // a name 80 to either side.
    put(box, name(left, kCyan), 70, 22);
    put(box, ui::ImageView::create("icon_email_vs.png"), 150, 22);
    put(box, name(right, kRed), 230, 22);
    put(r, text(result, 20, {90, 45, 10}), 400, 32, 1);
    return r;
}

// Writes the id as a one-element argument list. A number or a numeric text becomes a whole, so 12
// and "12" both give [12]; an id that cannot be read as a number goes out as it stands.
std::string jsonParam(const json& id)
{
    if (auto n = tryServerWhole<int64_t>(id, Whole::Truncate))
        return json::array({*n}).dump();
    return json::array({id}).dump();
}

} // namespace

engine::Ptr<InspectLayer> InspectLayer::create(const json& bouts, const json& teamId)
{
    // The popup needs its shared owner before build runs, because build takes weak pointers to it.
    // Bouts that are not a list leave bouts_ empty, which build shows as a single placeholder row.
    auto popup = std::make_shared<InspectLayer>();
    popup->setName("InspectLayer");
    if (bouts.is_array())
        popup->bouts_ = bouts;
    popup->teamId_ = teamId;
    popup->build();
    return popup;
}

void InspectLayer::build()
{
    root_ = ui::loadLayout("InspectLayerUI_1.json");
    addChild(root_);
    auto base = ui::findByTag<ui::Widget>(root_, 1000);
    closeOn(this, base, 4003);
    auto list = ui::findByTag<ui::ListView>(base, 4006);
    if (!list)
        return;
    const float width = list->getContentSize().width;
    if (bouts_.empty()) {
        list->pushBackCustomItem(boutRow(width, 1, lang("ID2209"), lang("ID2209"), lang("ID2059")));
        return;
    }
    // Bouts before the first record get filler rows without a button. If the first record's bout
    // is 2, rows 1 and 2 are fillers and the records are numbered from 3. A negative bout counts
    // as 0 and adds none.
    const int64_t before = std::max<int64_t>(0, ZUVORecordWhole<int64_t>(bouts_[0], "bout", Whole::Truncate));
    const std::string firstName = ZUVORecordText(bouts_[0], "gname");
    for (int64_t i = 1; i <= before; ++i)
        list->pushBackCustomItem(boutRow(width, i, lang("ID2209"), firstName, lang("ID2059")));
    auto weak = weakSelf<InspectLayer>();
    for (size_t e = 0; e < bouts_.size(); ++e) {
        const json& entry = bouts_[e];
        // Only a result of exactly 1 counts as won; a missing or unreadable one is shown as lost.
        const bool won = tryRecordWhole<int64_t>(entry, "result", Whole::Truncate) == 1;
        const std::string gname = ZUVORecordText(entry, "gname"), armname = ZUVORecordText(entry, "armname");
        // The detail names this row's two teams, winner first.
        auto names = won ? std::pair{gname, armname} : std::pair{armname, gname};
        // The row number follows the place in the list, not the record's own bout, so a gap
        // between later records is not filled. The name order is fixed here, armname then gname,
        // whoever won; only the pair for the detail popup is swapped.
        auto row = boutRow(width, before + 1 + static_cast<int64_t>(e), armname, gname, lang(won ? "ID2059" : "ID2210"));
        auto view = ui::Button::create("btn_bgblue_01.png", "btn_bgblue_02.png");
        view->setName("view");
        view->setTitleFontName(ZUVOLanguage::SimpleChineseTTF);
        view->setTitleFontSize(22);
        view->setTitleText(lang("ID3232"));
        view->setScale(0.8f);
        put(row, view, 490, 45, 2);
        const int64_t bout = ZUVORecordWhole<int64_t>(entry, "bout", Whole::Truncate);
        // Bout and names are captured by value, since the loop's locals are gone when the button
        // is released.
        zuvo_ui::onRelease(view, [weak, bout, names] {
            if (auto self = weak.lock())
                self->view(bout, names);
        }, {.sound = ZUVO_Sound::faceclose});
        list->pushBackCustomItem(row);
    }
    list->refreshView();
}

void InspectLayer::view(int64_t bout, const std::pair<std::string, std::string>& names)
{
    auto weak = weakSelf<InspectLayer>();
    // Only the team id is sent. The bout and the names travel in the closure, to head the detail
    // popup.
    ZUVOCall("getGvglog", jsonParam(teamId_)).send(this, [weak, bout, names](const ServerResponse& r) {
        auto self = weak.lock();
        if (!self)
            return;
        const json& log = ZUVOListElement(ZUVOListElement(r.json(), 2), 2);
        self->addChild(InspectFightLayer::create(log, names.first, names.second, bout), 10);
    });
}

engine::Ptr<InspectFightLayer> InspectFightLayer::create(const json& log, const std::string& left, const std::string& right,
                                                         int64_t bout)
{
    auto popup = std::make_shared<InspectFightLayer>();
    popup->setName("InspectFightLayer");
    popup->build(log, left, right, bout);
    return popup;
}

void InspectFightLayer::build(const json& log, const std::string& left, const std::string& right, int64_t bout)
{
    root_ = ui::loadLayout("InspectLayerUI_2.json");
    addChild(root_);
    auto base = ui::findByTag<ui::Widget>(root_, 1000);
    closeOn(this, base, 4003);
    closeOn(this, base, 4007);
    sociaty::setLabel(base, 4014, std::to_string(bout));
    sociaty::setLabel(base, 4011, left);
    sociaty::setLabel(base, 4012, right);
    sociaty::setLabel(base, 4010, lang("ID2059"));
    auto list = ui::findByTag<ui::ListView>(base, 4006);
    // An empty text is the reply's way to say there is no log. This is handled before the list is
    // tested, so the message appears even in a layout without a list; without the base widget it
    // is centred on a 640 by 1136 area of the root.
    if (log.is_string() && log.get<std::string>().empty()) {
        auto none = text(lang("ID2211"), 30, kYellow);
        none->setName("nolog");
        const auto size = base ? base->getContentSize() : engine::Size{640, 1136};
        put(base ? std::static_pointer_cast<engine::Node>(base) : root_, none, size.width / 2, size.height / 2, 5);
        return;
    }
    if (!list)
        return;
    const std::string win = ZUVORecordText(log, "win");
    json winners = json::array(), losers = json::array();
    const json& field = ZUVORecordField(log, "log");
    // A list would also iterate here, with its indexes as keys, so anything but an object is
    // replaced by an empty one and yields no fighters.
    const json sides = field.is_object() ? field : json::object();
    bool lost = false;
    // The side whose key equals win is the winner; the first other side with a fighter list is the
    // loser and further ones are ignored. Keys come in text order: with win "7" and sides "7", "9"
    // and "12", the losers are those of "12". If no key matches win, the winners stay empty.
    for (const auto& [team, fighters] : sides.items()) {
        if (!fighters.is_array())
            continue;
        if (team == win)
            winners = fighters;
        else if (!lost) {
            losers = fighters;
            lost = true;
        }
    }
    const float width = list->getContentSize().width;
    auto cell = [&](const json& f, engine::Color3B tint) {
        auto c = ui::Layout::create();
        // Two cells share a row. At a width of 400 each is 192 wide and they are placed at 4 and
        // 204, which leaves 8 between them.
        c->setContentSize({width / 2 - 8, 100});
        c->setBackGroundColor(tint, 90);
        // Dark on the light tinted cell.
        put(c, text(ZUVORecordText(f, "name"), 22, ZUVO_FontColoer), 140, 80);
        put(c, text(lang("ID1003") + "：" + ZUVORecordText(f, "zhanli"), 18, ZUVO_FontColoer), 140, 56);
        const int64_t kill = ZUVORecordWhole<int64_t>(f, "kill", Whole::Truncate);
        // Zero or fewer kills show a text of their own instead of a count.
        put(c, text(kill <= 0 ? lang("ID2203") : lang("ID2201") + "：" + std::to_string(kill), 18, {120, 60, 10}), 140, 34);
        put(c, text(lang("ID2202") + "：" + ZUVORecordText(f, "score"), 18, {0, 90, 0}), 140, 12);
        return c;
    };
    // The longer side sets the number of rows: 3 winners and 5 losers give 5 rows, the last two
    // with only the right cell.
    const size_t rows = std::max(winners.size(), losers.size());
    for (size_t i = 0; i < rows; ++i) {
        auto row = ui::Layout::create();
        row->setContentSize({width, 104});
        if (i < winners.size()) {
            auto c = cell(winners[i], {70, 142, 255});
            c->setName("win");
            put(row, c, 4, 2);
        }
        if (i < losers.size()) {
            auto c = cell(losers[i], {180, 60, 220});
            c->setName("lose");
            put(row, c, width / 2 + 4, 2);
        }
        list->pushBackCustomItem(row);
    }
    list->refreshView();
}
