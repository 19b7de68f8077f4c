/*
 * Builds five recharge event pages and holds the rules behind them for tiers, packets, rebates and
 * remaining time. The functions in namespace recharge work on totals, records and times passed in;
 * the create methods load a layout, read the activity data and set the widgets from those results.
 * Activity_9, Activity_7 and Activity_Lei also send claims and book the rewards from the reply.
 * Activity_Lei fetches its record first, so its list stays empty until the reply calls initPanl.
 */
#include "Layer/GiftLayer/RechargePages.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/ActivityLayer/ActivityRecords.h"
#include "Layer/GiftLayer/GiftRewards.h"
#include "Layer/GiftLayer/GiftRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

using nlohmann::json;

namespace recharge {

// Counts 86400 seconds from the stamp and takes no notice of midnight: a stamp of 1000 holds up to
// 87399 and no longer at 87400.
bool sameDay(int64_t stamp, int64_t deviceNow) { return stamp + 86400 > deviceNow; }

// dailyClaims uses the count as the number of leading tiers reached, which needs kDailyTiers in
// ascending order.
int reachedTiers(int64_t total)
{
    return static_cast<int>(std::count_if(std::begin(kDailyTiers), std::end(kDailyTiers), [total](int64_t t) { return total >= t; }));
}

// Returns the thresholds still to be claimed, not their indices. arg1 of the record is its time
// stamp and the flags start at arg2, so tier i has arg(i + 2), where 1 means claimed. With three
// tiers reached and flags 1, 0, 1, the result is kDailyTiers[1] alone. Without a record, or with
// an outdated one, the flags are ignored and all reached tiers are returned.
std::vector<int64_t> dailyClaims(int64_t total, const json* record, int64_t deviceNow)
{
    const bool today = record && sameDay(ZUVOActivityArg(record, "arg1"), deviceNow);
    std::vector<int64_t> out;
    for (int i = 0; i < reachedTiers(total); ++i)
        if (!today || ZUVOActivityArg(record, ("arg" + std::to_string(i + 2)).c_str()) != 1)
            out.push_back(kDailyTiers[i]);
    return out;
}

// One packet is open with no threshold reached, and one more for each threshold met.
int packetsOpen(int64_t total)
{
    return 1 + static_cast<int>(std::count_if(std::begin(kPacketThresholds), std::end(kPacketThresholds),
                                              [total](int64_t t) { return total >= t; }));
}

// Distance to the first threshold above the total, which needs them in ascending order: a total of
// 320 before a threshold of 500 gives 180. No value means that all thresholds are met.
std::optional<int64_t> packetShortfall(int64_t total)
{
    for (int64_t t : kPacketThresholds)
        if (total < t)
            return t - total;
    return std::nullopt;
}

// arg2 is the record's time stamp and arg1 the number of packets taken. Without a current record
// the packet can be opened and the notice shows. Once arg1 reaches packetsOpen the button is
// disabled, and the shortfall line appears if a higher threshold remains. In between, the button
// works with neither notice nor line.
PacketState packetState(int64_t total, const json* record, int64_t deviceNow)
{
    if (!record || !sameDay(ZUVOActivityArg(record, "arg2"), deviceNow))
        return {true, true, false};
    if (ZUVOActivityArg(record, "arg1") >= packetsOpen(total))
        return {false, false, packetShortfall(total).has_value()};
    return {false, true, false};
}

// Divides before multiplying, so that just full thousands count: 2500 gives 2 * 33 = 66 and 999
// gives 0. The test also keeps a negative amount at 0.
int64_t rebate(int64_t amount) { return amount < 1000 ? 0 : amount / 1000 * 33; }

// The comparison is strict, so an amount equal to a step moves on to the next; no value means that
// no step is left.
std::optional<int64_t> nextPromotionStep(int64_t amount)
{
    for (int64_t step : kPromotionSteps)
        if (step > amount)
            return step;
    return std::nullopt;
}

std::string timeLeft(int64_t r)
{
    // Division towards negative infinity, so a passed end reads as such.
    auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    // Brings the remainder into 0 to b - 1, to match the floored days. An r of 93784 gives 1 day,
    // 2 hours and 3 minutes with the seconds dropped; -60 gives -1 day, 23 hours and 59 minutes.
    auto mod = [](int64_t a, int64_t b) { return ((a % b) + b) % b; };
    return std::to_string(floorDiv(r, 86400)) + ZUVOGetLanguage("ID2253") + std::to_string(mod(r, 86400) / 3600) +
           ZUVOGetLanguage("ID2254") + std::to_string(mod(r, 3600) / 60) + ZUVOGetLanguage("ID2255");
}

} // namespace recharge

namespace {

// Reads 0 while the activity data has no element at index 3, so a page can be built without it.
int64_t todayPay()
{
    if (ZUVO_Activity.is_array() && ZUVO_Activity.size() > 3)
        return ZUVORecordWhole(ZUVO_Activity[3], "todayPay", Whole::Floor);
    return 0;
}

int64_t deviceNow() { return ZUVOService<ClockService>().now(); }

// The layout becomes a child of the page, which keeps it alive; the returned panel is where the
// pages start their lookups.
engine::Ptr<ui::Widget> loadPage(engine::Node& page, const char* file)
{
    auto layout = ui::loadLayout(file);
    page.addChild(layout);
    return ui::requireByTag<ui::Widget>(layout, 1000);
}

// Three pieces side by side, centred as a group on the span's middle.
void placeGroup(const std::vector<engine::Ptr<engine::Node>>& pieces, float middle, float y)
{
    // Widths include the scale, and the anchors are moved to the centre because the positions are
    // worked out as centres. Widths 100, 40 and 60 around middle 200 start at x = 100 and give
    // centres 150, 220 and 270.
    float width = 0;
    for (const auto& p : pieces)
        width += p->getContentSize().width * p->getScaleX();
    float x = middle - width / 2;
    for (const auto& p : pieces) {
        const float w = p->getContentSize().width * p->getScaleX();
        p->setAnchorPoint({0.5f, 0.5f});
        p->setPosition({x + w / 2, y});
        x += w;
    }
}

engine::Ptr<ui::Text> bigText(const std::string& text)
{
    auto label = ui::Text::create(text, ZUVOLanguage::SimpleChineseTTF, 40);
    label->setTextColor({255, 230, 120, 255});
    // A dark rim: the gold figure reads on the pages' light paper.
    label->enableOutline({79, 49, 9, 255}, 2);
    return label;
}

// An empty list opens no box, and without a root layer the lines are dropped; the callers have
// booked the rewards before.
void showLines(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    if (auto root = ZUVORootLayer())
        root->addPromptBox(lines);
}

// The endts label of an event: days, hours and minutes left, or the no-end text.
std::string endLabel(const json& definition, const char* noEnd, bool leadIn)
{
    // An endts of 0 or less stands for an event without an end. An end already passed is still
    // formatted, with negative days from timeLeft.
    const int64_t endts = ZUVORecordWhole(definition, "endts", Whole::Floor);
    if (endts <= 0)
        return ZUVOGetLanguage(noEnd);
    return (leadIn ? ZUVOGetLanguage("ID2256") : "") + recharge::timeLeft(endts - deviceNow());
}

} // namespace

// Daily recharge tiers

engine::Ptr<Activity_9> Activity_9::create()
{
    auto page = std::make_shared<Activity_9>();
    page->panel_ = loadPage(*page, "ActivityUI_9.json");
    const int64_t total = todayPay();
    ui::requireByName<ui::Text>(page->panel_, "Label_total")->setString(std::to_string(total) + ZUVOGetLanguage("ID2016"));
    // 5000 fills the bar, so a total of 1250 gives 25 percent; a higher total is held at 100.
    ui::requireByName<ui::LoadingBar>(page->panel_, "LoadingBar_1")
        ->setPercent(std::min(100.f, static_cast<float>(total) / 5000.f * 100.f));
    const int reached = recharge::reachedTiers(total);
    for (int i = 1; i <= 5; ++i) {
        // Marks are named from 1, so two reached tiers cover Image_tier1 and Image_tier2. The mark
        // is hidden, not removed, since its position, parent and order are used for the sprite
        // that replaces it.
        auto mark = ui::requireByName<ui::Widget>(page->panel_, ("Image_tier" + std::to_string(i)).c_str());
        if (i > reached)
            continue;
        mark->setVisible(false);
        auto done = engine::Sprite::create("text_yiwancheng.png");
        done->setPosition(mark->getPosition());
        mark->parent()->addChild(done, mark->getLocalZOrder() + 1, std::string("finished"));
    }
    // Kept in the page, because both the look of the button and the request in claim() depend on
    // this list.
    page->claims_ = recharge::dailyClaims(total, ZUVOActivityProgress(4), deviceNow());
    page->button_ = ui::requireByName<ui::Widget>(page->panel_, "Button_claim");
    if (page->claims_.empty()) {
        page->button_->setVisible(false);
        auto grey = engine::Sprite::create("btn_lingqu_03.png");
        grey->setPosition(page->button_->getPosition());
        page->button_->parent()->addChild(grey, page->button_->getLocalZOrder(), std::string("greyed"));
    }
    // The page holds the button and the button its listener, so a shared pointer captured here
    // would close a cycle and keep the page alive.
    std::weak_ptr<Activity_9> weak = page;
    zuvo_ui::onRelease(page->button_, [weak] {
        if (auto self = weak.lock(); self && !self->claims_.empty())
            self->claim();
    }, {.feedback = false});
    return page;
}

// Sends the thresholds in claims_ as the request's arguments. payload[4] of the reply maps item
// ids to counts; the map is converted completely before ZUVOBookCountRewards runs, so one bad
// entry throws with nothing booked.
void Activity_9::claim()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    ZUVOCall("getWinterRechargeActivityReward", json(claims_).dump()).send(this, [](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const Reply map = payload[4];
        if (!map.isObject())
            throw engine::GameError(map.path() + ": the rewards are no record");
        std::vector<std::pair<int64_t, int64_t>> paid;
        for (const auto& [key, value] : map.json().items()) {
            const auto id = tryServerWhole(json(key), Whole::Floor);
            const auto count = tryServerWhole(value, Whole::Floor);
            if (!id || !count)
                throw engine::GameError(map.path() + ": a reward is no number");
            paid.push_back({*id, *count});
        }
        const std::vector<std::string> lines = ZUVOBookCountRewards(paid, payload[3]);
        showLines(lines);
    });
}

// Daily red packets

engine::Ptr<Activity_7> Activity_7::create(const json& definition)
{
    auto page = std::make_shared<Activity_7>();
    page->panel_ = loadPage(*page, "ActivityUI_7.json");
    ui::requireByName<ui::Text>(page->panel_, "Label_time")->setString(endLabel(definition, "ID2258", true));
    auto left = ui::requireByName<ui::Widget>(page->panel_, "Image_left");
    auto right = ui::requireByName<ui::Widget>(page->panel_, "Image_right");
    auto total = bigText(std::to_string(todayPay()));
    page->panel_->addChild(total, 2, std::string("Label_today"));
    // The middle lies half of the 273 wide span to the right of the design position of `left`,
    // read before placeGroup moves that picture.
    placeGroup({left, total, right}, left->getPositionX() + 273.f / 2, left->getPositionY());
    page->packet_ = ui::requireByName<ui::Widget>(page->panel_, "Image_packet");
    // RotateBy turns the packet about its anchor, so with the anchor at bottom centre the shake in
    // open() swings it on its foot.
    page->packet_->setAnchorPoint({0.5f, 0});
    page->packet_->setPositionY(page->packet_->getPositionY() - 80);
    auto button = ui::requireByName<ui::Button>(page->panel_, "Button_open");
    button->loadTextures("btn_lingquhongbao_01.png", "btn_lingquhongbao_02.png", "btn_lingquhongbao_03.png");
    page->button_ = button;
    page->notice_ = ui::requireByName<ui::Widget>(page->panel_, "Image_notice");
    std::weak_ptr<Activity_7> weak = page;
    zuvo_ui::onRelease(button, [weak](ui::Widget* sender) {
        if (auto self = weak.lock(); self && sender->isEnabled())
            self->open();
    }, {.feedback = false});
    // Uses panel_, button_ and notice_, so it has to come after they are set.
    page->updateBottom();
    return page;
}

// Draws the lower part from the current total and claim record, at creation and again after a
// packet is opened. The shortfall line is removed and built anew each time, as its digits depend
// on the total.
void Activity_7::updateBottom()
{
    const int64_t total = todayPay();
    const recharge::PacketState state = recharge::packetState(total, ZUVOActivityProgress(12), deviceNow());
    notice_->setVisible(state.notice);
    auto button = std::static_pointer_cast<ui::Button>(button_);
    button->setEnabled(state.canOpen);
    button->setBright(state.canOpen);
    if (line_)
        line_->removeFromParent();
    line_.reset();
    if (!state.shortfallLine)
        return;
    auto line = ui::Widget::create();
    auto head = engine::Sprite::create("text_chongzhi.png");
    // shortfallLine is set only if packetShortfall has a value for this same total, so the
    // optional can be read without a test.
    auto digits = ui::TextAtlas::create(std::to_string(*recharge::packetShortfall(total)), "num_VIP.png", 28, 30, "0");
    auto tail = engine::Sprite::create("text_chaihongbao.png");
    line->addChild(head);
    line->addChild(digits, 0, std::string("shortfall"));
    line->addChild(tail);
    placeGroup({head, digits, tail}, 0, 0);
    line->setPosition({275, notice_->getPositionY()});
    panel_->addChild(line, 3, std::string("Panel_shortfall"));
    line_ = line;
}

// The reply has two shapes. A payload[1] of 0 is a refusal with a message; otherwise payload[1] is
// the new claim record, followed by diamonds, coins and a list of items. The amounts are read
// first and then booked, while the prompt waits for the shake to end.
void Activity_7::open()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    ZUVOCall("getAct12Reward").anyPayload().send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2].list();
        if (tryServerNumber(payload[1].json()) == 0.0) {
            ZUVOPromptBox(ZUVOPayloadMessage(payload));
            return;
        }
        const Reply record = payload[1];
        if (!record.isObject())
            throw engine::GameError(record.path() + ": the claim record is no record");
        const int64_t diamonds = payload[2].asInt();
        const int64_t coins = payload[3].asInt();
        const Reply items = payload[4].list();
        // Reply lists count from 1, hence the loop up to and including size(); each element holds
        // the id at 1 and the count at 2.
        std::vector<std::pair<int64_t, int64_t>> gained;
        for (size_t i = 1; i <= items.size(); ++i)
            gained.push_back({items[static_cast<int>(i)][1].asInt(), items[static_cast<int>(i)][2].asInt()});
        // Booked at once, so a page left during the shake loses nothing.
        std::vector<std::string> lines;
        TopBar* top = ZUVOTopLayer();
        if (diamonds > 0) {
            if (top)
                top->setDiamondNum(diamonds);
            lines.push_back(giftCountLine(ZUVOItemId::Diamond, diamonds));
        }
        if (coins > 0) {
            if (top)
                top->setUserCoin(coins);
            lines.push_back(giftCountLine(ZUVOItemId::Coin, coins));
        }
        for (const auto& [id, count] : gained) {
            ZUVOItemDeduct(id, count);
            lines.push_back(giftCountLine(id, count));
        }
        ZUVORefreshItem();
        // updateBottom reads this record after the shake, so it is stored first: over the held one
        // if there is one, else appended to the list at index 2.
        if (json* held = ZUVOActivityProgress(12))
            *held = record.json();
        else if (ZUVO_Activity.is_array() && ZUVO_Activity.size() > 2 && ZUVO_Activity[2].is_array())
            ZUVO_Activity[2].push_back(record.json());
        std::weak_ptr<Activity_7> weak = std::static_pointer_cast<Activity_7>(shared_from_this());
        using engine::RotateBy;
        // The nine turns add up to 0 degrees, so the packet ends as it stood after 2.4 seconds.
        // The prompt and the new button state follow then; the lines are copied into the callback
        // because this handler has returned by that time.
        packet_->runAction(engine::Sequence::create(
            {RotateBy::create(0.2f, -40), RotateBy::create(0.4f, 80), RotateBy::create(0.3f, -70), RotateBy::create(0.2f, 60),
             RotateBy::create(0.3f, -50), RotateBy::create(0.2f, 40), RotateBy::create(0.3f, -30), RotateBy::create(0.2f, 20),
             RotateBy::create(0.3f, -10), engine::CallFunc::create([weak, lines] {
                 showLines(lines);
                 if (auto self = weak.lock())
                     self->updateBottom();
             })}));
    });
}

// Recharge rebate

engine::Ptr<Activity_5> Activity_5::create(const json& definition)
{
    auto page = std::make_shared<Activity_5>();
    page->panel_ = loadPage(*page, "ActivityUI_5.json");
    ui::requireByName<ui::Text>(page->panel_, "Label_time")->setString(endLabel(definition, "ID2257", false));
    const int64_t amount = ZUVOActivityArg(ZUVOActivityProgress(8), "arg1");
    // Puts the figure between its two captions and centres the three in a span that begins at the
    // left edge of caption `a`. With `a` centred at x 80 and 100 wide, and span 283, the middle is
    // 80 - 50 + 141.5 = 171.5.
    auto group = [&](const char* a, const char* b, int64_t value, float span, const char* name) {
        auto left = ui::requireByName<ui::Widget>(page->panel_, a);
        auto right = ui::requireByName<ui::Widget>(page->panel_, b);
        auto text = bigText(std::to_string(value));
        page->panel_->addChild(text, 2, std::string(name));
        placeGroup({left, text, right}, left->getPositionX() - left->getContentSize().width / 2 + span / 2, left->getPositionY());
    };
    group("Label_top1", "Label_top2", amount, 283, "Label_amount");
    group("Label_bottom1", "Label_bottom2", recharge::rebate(amount), 326, "Label_rebate");
    // 1000 fills the bar, the sum at which the first rebate is due: 450 gives 45 percent. The
    // clamp holds larger sums at 100 and negative ones at 0.
    ui::requireByName<ui::LoadingBar>(page->panel_, "LoadingBar")
        ->setPercent(static_cast<float>(std::clamp<int64_t>(amount, 0, 1000)) / 10.f);
    return page;
}

// Monthly-card promotion

engine::Ptr<Activity_11> Activity_11::create()
{
    auto page = std::make_shared<Activity_11>();
    page->panel_ = loadPage(*page, "ActivityUI_16.json");
    const int64_t amount = ZUVOActivityArg(ZUVOActivityProgress(26), "arg1");
    auto notYet = ui::requireByName<ui::Widget>(page->panel_, "Panel_notyet");
    auto reached = ui::requireByName<ui::Widget>(page->panel_, "Image_reached");
    // Exactly one of the two widgets shows: the panel with the next step while there is one,
    // otherwise the reached picture.
    const auto next = recharge::nextPromotionStep(amount);
    notYet->setVisible(next.has_value());
    reached->setVisible(!next);
    if (next) {
        auto mark = ui::requireByName<ui::Widget>(notYet, "Image_numMark");
        auto digits = ui::TextAtlas::create(std::to_string(*next), "num_plus_crit_2.png", 30, 36, "0");
        // The digits join the panel of the mark, so they appear and vanish with it.
        digits->setPosition(mark->getPosition());
        notYet->addChild(digits, 2, std::string("Label_next"));
    }
    auto detail = ui::requireByName<ui::Widget>(page->panel_, "Panel_detail");
    detail->setVisible(false);
    // Weak: the panel owns its close button, whose listener this is.
    std::weak_ptr<ui::Widget> weakDetail = detail;
    // Builds a listener for either direction: true for the picture that opens the detail panel,
    // false for its close button.
    auto toggle = [weakDetail](bool shown) {
        return [weakDetail, shown] {
            auto panel = weakDetail.lock();
            if (!panel)
                return;
            ZUVOPlaySoundEffect("getreward.mp3");
            panel->setVisible(shown);
        };
    };
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(page->panel_, "Image_promo"), toggle(true), {.feedback = false});
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(detail, "Button_detailClose"), toggle(false), {.feedback = false});
    return page;
}

// Recharge-total rewards

engine::Ptr<Activity_Lei> Activity_Lei::create()
{
    auto page = std::make_shared<Activity_Lei>();
    page->panel_ = loadPage(*page, "ActivityUI_14.json");
    page->list_ = ui::requireByTag<ui::ScrollView>(page->panel_, 1003);
    page->template_ = ui::requireByTag<ui::Widget>(page->list_, 2000);
    page->template_->setVisible(false);
    ui::requireByName<ui::Widget>(page->panel_, "Label_time")->setVisible(false);
    // The rows need the record, so they are drawn from this reply. arg10 holds the claimed tiers;
    // they are kept apart in claimed_, which claim() extends later without a new request for the
    // record.
    ZUVOCall("getPayActivityInfo").send(page.get(), [raw = page.get()](const ServerResponse& reply) {
        const Reply record = reply[2][2];
        if (!record.isObject())
            throw engine::GameError(record.path() + ": the recharge record is no record");
        raw->record_ = record.json();
        raw->claimed_ = gifts::claimedList(ZUVORecordField(raw->record_, "arg10"));
        raw->initPanl();
    });
    return page;
}

void Activity_Lei::initPanl()
{
    // Rebuilds the list from record_ and claimed_, on the first reply and again after a claim. Old
    // rows leave both the scroll list and rows_; the hidden template is not in rows_ and stays for
    // cloning.
    for (const auto& row : rows_)
        row->removeFromParent();
    rows_.clear();
    claiming_ = 0;
    struct Tier {
        int64_t pay;
        const configures::DesignRow* row;
    };
    std::vector<Tier> tiers;
    // The table's keys are the pay thresholds, and a key that is no whole number is passed over.
    // The design rows are kept by pointer, which is enough as they are used within this call.
    configures::designTable("cfg_giftcharge").forEachRow([&](const std::string& key, const configures::DesignRow& r) {
        if (auto pay = tryServerWhole(json(key), Whole::Floor))
            tiers.push_back({*pay, &r});
    });
    // Puts the lowest threshold at the top whatever order the table's keys come in; as text,
    // "1000" would sort before "500".
    std::sort(tiers.begin(), tiers.end(), [](const Tier& a, const Tier& b) { return a.pay < b.pay; });
    const int64_t total = ZUVORecordWhole(record_, "arg2", Whole::Floor);
    for (const Tier& tier : tiers) {
        auto row = template_->clone();
        row->setVisible(true);
        row->setTag(static_cast<int64_t>(rows_.size()) + 1);
        list_->addChild(row);
        ui::requireByName<ui::Text>(row, "text_")->setString(ZUVOGetLanguage("ID3386"));
        ui::requireByName<ui::Text>(row, "number")
            ->setString("(" + std::to_string(total) + "/" + std::to_string(tier.pay) + ")");
        for (int k = 1; k <= 4; ++k) {
            auto slot = ui::requireByName<ui::Widget>(row, ("IconBg_" + std::to_string(k)).c_str());
            const int64_t item = tier.row->number("itemid" + std::to_string(k)).value_or(0);
            // For an equipment piece the count column holds the piece's id, so it is passed to
            // ZUVOCreateProp in place of the item.
            const int64_t count = tier.row->number("count" + std::to_string(k)).value_or(0);
            slot->setVisible(item != 0);
            if (item != 0)
                ZUVOCreateProp(slot.get(), item == ZUVOItemId::Equipment ? count : item, count);
        }
        auto button = ui::requireByName<ui::Button>(row, "Button_lq");
        const bool offered = total >= tier.pay;
        button->setEnabled(offered);
        button->setBright(offered);
        if (offered)
            ZUVOButtonAddText(ZUVOGetLanguage("ID2077"), button.get());
        // Copied for the listener, since `tiers` is gone by the time the button is pressed.
        const int64_t pay = tier.pay;
        zuvo_ui::onRelease(button, [this, pay](ui::Widget* sender) {
            if (sender->isEnabled())
                claim(pay);
        }, {.feedback = false});
        const bool done = std::find(claimed_.begin(), claimed_.end(), tier.pay) != claimed_.end();
        button->setVisible(!done);
        ui::requireByName<ui::Widget>(row, "Image_48")->setVisible(done);
        rows_.push_back(row);
    }
    // The rows are placed after the loop, because the container's height depends on how many there
    // are.
    const float rowH = template_->getContentSize().height;
    list_->setInnerContainerSize({list_->getContentSize().width, rowH * static_cast<float>(rows_.size())});
    const float top = list_->getInnerContainer()->getContentSize().height;
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->setPosition({0, top - rowH * static_cast<float>(i + 1)});
    list_->jumpToTop();
}

void Activity_Lei::claim(int64_t pay)
{
    // Carries the tier from the press to the reply, which adds it to claimed_.
    claiming_ = pay;
    ZUVOCall("getPayActivityReward", json::array({pay}).dump()).send(this, [this](const ServerResponse& reply) {
        const auto rewards = ZUVOReadGiftRewards(reply[2][2]);
        const GiftPaid paid = ZUVOBookGiftRewards(rewards);
        showLines(paid.lines);
        ZUVOPostInfo();
        ZUVORefreshFragment();
        // Must come before initPanl, which resets claiming_ to 0 and draws the stamps from
        // claimed_.
        claimed_.push_back(claiming_);
        initPanl();
    });
}
