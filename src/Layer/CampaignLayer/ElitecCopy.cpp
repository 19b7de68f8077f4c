/*
 * Runs the elite copy screen: tabs choose a page, and a fixed set of slot widgets is refilled for
 * whichever page is shown. switchView first draws every slot as locked from the design tables;
 * setlayInfo then opens slots according to the server's last record, so the design data and the
 * player's progress arrive separately. requestInfo fetches that record, stores it and triggers the
 * second step, and a sweep calls it again to bring the screen up to date. A slot button's
 * brightness doubles as its open state, and its tag carries the copy id that challenge and
 * sweepCopy work on. Server replies are read through Reply, which counts from 1, whereas the raw
 * json in InfoTable counts from 0.
 */
#include "Layer/CampaignLayer/ElitecCopy.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Layer/Shared/CampaignScreens.h"
#include "Layer/MainScreen.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace CampaignRules;

namespace {

// Widget tags of the layout.
constexpr int ElitecPanel = 1000, ElitecBuy = 1001, RemainNum = 1002, TopScroll = 1004, DownScroll = 1005;
// These tags are part of the contract with the layout file: widgets fetched with requireByTag are
// needed for the screen to be built, those fetched with findByTag may be absent.
constexpr int ElitecTopPanel = 5000, Helpbtn = 1006, TestLv = 1007;
constexpr int TopPanl = 2000, TopPanlSelect = 2001, TopPanlImg = 2002;
constexpr int DownScrollPanl = 3000, DownScrollTou = 3001, DownBossName = 3002, DownLock = 3009, DownButton = 3010,
              DownNum = 3011, DropsText = 4143;
// Vertical space between two slots. setLayer uses it to place them and scrollSlotsTo to compute
// offsets, so both have to share this value.
constexpr float kSlotGap = 5;
constexpr int64_t kHighlightTag = 7001;

// Chooses the column variant for the player's job: job 2 reads BOSS1_gs, job 3 BOSS1_fs, and every
// other value BOSS1_zs.
const char* jobSuffix(int job)
{
    switch (job) {
    case 2: return "_gs";
    case 3: return "_fs";
    default: return "_zs";
    }
}

// The first comma field of a design value (0 or text), or none.
std::optional<int64_t> firstField(const configures::DesignRow& row, const std::string& field)
{
    auto text = row.text(field);
    if (!text || *text == "0")
        return std::nullopt;
    // Only the piece before the first comma counts: "1203,5,1" yields 1203. A first piece that is
    // no number, or is 0 as in "0,5", yields none, so callers can treat a returned value as a real
    // id.
    auto pieces = ZUVOSplit(*text, ',').value_or(std::vector<std::string>{});
    if (pieces.empty())
        return std::nullopt;
    auto n = tryServerWhole(json(pieces[0]), Whole::Truncate);
    if (!n || *n == 0)
        return std::nullopt;
    return *n;
}

// Carries one sweep's result from readSweep to the booking and to sweepText. Piece records and
// item pairs stay as the server's json, since they are handed on in that form; costfood is empty
// when the reply has none.
struct SweepSummary {
    int64_t exp = 0, coins = 0;
    std::vector<json> pieces;
    std::vector<std::pair<json, json>> items;
    std::optional<double> costfood;
};

// A sweep's fight data, read whole before anything is booked.
SweepSummary readSweep(const Reply& fight)
{
    SweepSummary s;
    // Positions in the log are fixed and count from 1: 4 and 5 are the experience and coins, 6 the
    // equipment block and 9 the items. The last two may be missing or null, which leaves their
    // lists empty.
    Reply log = fight["log"];
    s.exp = log[4].asInt();
    s.coins = log[5].asInt();
    if (log.has(6) && !log[6].isNull()) {
        Reply block = log[6].list();
        // The block's first entry is a flag, and pieces follow from index 2 only when it equals 1.
        // A flag that is not a number gives an empty optional, which compares unequal to 1.0, so
        // the block is skipped.
        if (block.size() >= 1 && tryServerNumber(block[1].json()) == 1.0)
            for (size_t i = 2; i <= block.size(); ++i) {
                Reply piece = block[static_cast<int>(i)];
                if (!piece.isObject())
                    throw engine::GameError("elite sweep piece is not a record: " + piece.path());
                s.pieces.push_back(piece.json());
            }
    }
    if (log.has(9) && !log[9].isNull()) {
        Reply items = log[9].list();
        for (size_t i = 1; i <= items.size(); ++i) {
            Reply item = items[static_cast<int>(i)];
            // The results are dropped on purpose: the two calls check that id and count are whole
            // numbers before the pair is kept in its raw form.
            serverWhole(item["itemid"].json(), Whole::Truncate, "item id");
            serverWhole(item["count"].json(), Whole::Truncate, "item count");
            s.items.emplace_back(item["itemid"].json(), item["count"].json());
        }
    }
    if (fight.isObject() && fight.has("costfood"))
        s.costfood = tryServerNumber(fight["costfood"].json());
    return s;
}

// Builds one comma-separated line in the order experience, coins, equipment, items. It only reads
// the summary, so it can run after the rewards are booked.
std::string sweepText(const SweepSummary& s)
{
    std::string text = ZUVOGetLanguage("ID3046") + ZUVOGetLanguage("ID100307") + "*" + std::to_string(s.exp);
    text += "," + ZUVOGetLanguage("ID3046") + ZUVOGetLanguage("ID3047") + "*" + std::to_string(s.coins);
    for (const auto& piece : s.pieces) {
        const int64_t level = tryRecordWhole(piece, "lv", Whole::Truncate).value_or(0);
        // Integer division rounds the level down to a multiple of five, with 1 as the lowest value
        // shown: level 17 gives 15, level 5 stays 5, and level 3 gives 0 and is shown as 1.
        int64_t shown = level / 5 * 5;
        if (shown == 0)
            shown = 1;
        const std::string name = piece.contains("ename") ? serverText(piece["ename"]) : "";
        text += "," + ZUVOGetLanguage("ID3114") + "Lv." + std::to_string(shown) + " " + name;
    }
    for (const auto& [id, count] : s.items) {
        const auto* row = configures::designRow("cfg_item", serverWhole(id, Whole::Truncate, "item id"));
        text += "," + ZUVOGetLanguage("ID3046") + (row ? row->text("name").value_or("") : "") + "*" + serverText(count);
    }
    return text;
}

} // namespace

engine::Ptr<ElitecCopy> ElitecCopy::create() { return std::make_shared<ElitecCopy>(); }

// Builds the widgets once, then draws page 1 and asks the server for the record. The tabs, slots
// and highlight must all exist before switchView, which uses them without checking.
void ElitecCopy::setLayer()
{
    ContentLayer::setLayer();
    // Needed early because switchView does nothing while this is false, and it is called below
    // within the same build.
    isInitReady = true;
    auto layout = ui::loadLayout("jingyingfuben.json");
    addChild(layout);
    auto main = ui::requireByTag<ui::Widget>(layout, ElitecPanel);
    auto top = ui::requireByTag<ui::Widget>(layout, ElitecTopPanel);
    remainNum_ = ui::requireByTag<ui::Text>(main, RemainNum);
    downScroll_ = ui::requireByTag<ui::ScrollView>(main, DownScroll);
    topScroll_ = ui::requireByTag<ui::ScrollView>(top, TopScroll);
    testLv_ = ui::requireByTag<ui::Text>(top, TestLv);
    if (auto back = ui::findByName(layout, "Button_back"))
        back->setVisible(false);

    auto weak = weakSelf<ElitecCopy>();
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(main, ElitecBuy), [weak] {
        if (auto self = weak.lock())
            self->buyDialog();
    }, {.sound = ZUVO_Sound::faceclose});

    // The help page and its hint.
    auto help = ui::requireByTag<ui::Widget>(top, Helpbtn);
    // The same help widget is passed again when it is released, together with the hint number, so
    // that the service can update the hint's status.
    ZUVOService<HelpService>().addHelpButtonEffect(kHelpHint, help.get());
    zuvo_ui::onRelease(help, [](ui::Widget* w) {
        ZUVOService<HelpService>().setHelpStatus(kHelpHint, w);
        const auto* page = configures::designRow("cfg_help", "HID25");
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(ZUVOGetLanguage("ID8070"), page ? json(page->lines()) : json::array());
    }, {.sound = ZUVO_Sound::faceclose});

    // Page tabs side by side from the left.
    pages_ = (eliteCopyCount() + kEliteSlots - 1) / kEliteSlots;
    auto tabTemplate = ui::requireByTag<ui::Widget>(layout, TopPanl);
    tabTemplate->setVisible(false);
    const engine::Size tabSize = tabTemplate->getContentSize();
    for (int p = 1; p <= pages_; ++p) {
        auto tab = tabTemplate->clone();
        tab->setVisible(true);
        tab->setAnchorPoint({0, 0});
        tab->setPosition(static_cast<float>(p - 1) * tabSize.width, 0);
        // The tag is the page number, counted from 1; switchView and refreshBadges identify a tab
        // by it.
        tab->setTag(p);
        if (auto picture = ui::findByTag<ui::ImageView>(tab, TopPanlImg))
            picture->loadTexture(std::to_string(p) + ".jpg");
        if (auto mark = ui::findByTag(tab, TopPanlSelect))
            mark->setVisible(false);
        tab->setTouchEnabled(true);
        zuvo_ui::onClose(tab, [weak, p] {
            if (auto self = weak.lock()) {
                // Opening a page counts as having seen it, so its badge is dropped before the page
                // is shown.
                self->_isShowNew.erase(p);
                self->refreshBadges();
                self->switchView(p);
            }
        });
        topScroll_->addChild(tab);
        toplay.push_back(tab);
    }
    topScroll_->setInnerContainerSize(
        {static_cast<float>(pages_) * tabSize.width + 5, topScroll_->getContentSize().height});

    // Nine slots stacked from the top.
    auto slotTemplate = ui::requireByTag<ui::Widget>(layout, DownScrollPanl);
    slotTemplate->setVisible(false);
    const engine::Size slotSize = slotTemplate->getContentSize();
    // Nine slots have eight gaps between them: at a slot height of 100 this is 900 + 40 = 940. The
    // larger of this and the view's own height is used, so that the stack still starts at the top
    // edge when it is shorter than the view.
    const float innerHeight = kEliteSlots * slotSize.height + (kEliteSlots - 1) * kSlotGap;
    downScroll_->setInnerContainerSize(
        {downScroll_->getContentSize().width, std::max(innerHeight, downScroll_->getContentSize().height)});
    const float innerTop = downScroll_->getInnerContainerSize().height;
    for (int s = 1; s <= kEliteSlots; ++s) {
        auto slot = slotTemplate->clone();
        slot->setVisible(true);
        slot->setAnchorPoint({0, 0});
        // Positions count from the bottom, so slot s lies s heights and s - 1 gaps below the top.
        // With a height of 940 and slots of 100, slot 1 sits at 840 and slot 2 at 735.
        slot->setPosition(0, innerTop - static_cast<float>(s) * slotSize.height - static_cast<float>(s - 1) * kSlotGap);
        // A provisional tag; switchView replaces it with the id of the copy the slot displays.
        slot->setTag(s);
        const bool odd = s % 2 == 1;
        if (auto panel = std::dynamic_pointer_cast<ui::Layout>(slot))
            panel->setBackGroundImage(odd ? "table_text_bg_02.png" : "table_text_bg_01.png");
        const engine::Color3B cloud = odd ? engine::Color3B{198, 121, 12} : engine::Color3B{139, 101, 63};
        for (const char* name : {"Image_yun1", "Image_yun2"})
            if (auto c = ui::findByName(slot, name))
                c->setColor(cloud);
        auto button = ui::findByTag<ui::Button>(slot, DownButton);
        if (button) {
            button->setBright(false);
            zuvo_ui::onRelease(button, [weak](ui::Widget* w) {
                if (auto self = weak.lock())
                    self->onSlotButton(w);
            }, {.sound = ZUVO_Sound::faceclose});
            // switchView and setlayInfo index this list by slot number, so every slot cloned from
            // the template has to supply its button to keep the two lists in step.
            tzbtns.push_back(button);
        }
        downScroll_->addChild(slot);
        downlay.push_back(slot);
    }
    auto frame = engine::Sprite::create("effect_tishi_huoqu_kuang.png");
    frame->setVisible(false);
    frame->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.2f, 0.95f), engine::ScaleTo::create(0.2f, 1)})));
    // The highlight is a child of the scroll view, so it shares the slots' coordinates and moves
    // with them when the list scrolls.
    downScroll_->addChild(frame, 10, kHighlightTag);
    playLay = frame;

    switchView(1);
    requestInfo();
    playLay->setVisible(false);
    ZUVOisBtnNew(ZUVO_MainFunction::Elitec, true);
}

// Drops all widgets and every reference to them, so the next setLayer builds from empty lists.
// InfoTable and isFunc are left alone, which lets a rebuilt screen show the last known progress
// before a new reply arrives.
void ElitecCopy::unInit()
{
    isInitReady = false;
    built_ = false;
    removeAllChildren();
    toplay.clear();
    downlay.clear();
    tzbtns.clear();
    playLay = nullptr;
    topScroll_ = downScroll_ = nullptr;
    remainNum_ = testLv_ = nullptr;
}

void ElitecCopy::switchView(int page)
{
    if (!isInitReady)
        return;
    page_ = page;
    playLay->setVisible(false);
    for (const auto& tab : toplay)
        if (auto mark = ui::findByTag(tab, TopPanlSelect))
            mark->setVisible(tab->getTag() == page);
    // Clears the open and cleared flags of the previous page, so that they cannot decide what a
    // button on the new page does.
    walk_ = ElitePage{};
    for (int s = 1; s <= kEliteSlots; ++s) {
        const int64_t copy = eliteCopyId(page, s);
        // The whole page takes its level from its first copy. numlv is that level divided by 8
        // without remainder, so 40 is shown as 5; setlayInfo later passes lv to the walk and numlv
        // to its prompt.
        if (s == 1) {
            const auto* row = configures::designRow("cfg_jingying", copy);
            lv = row ? row->number("fubenLv").value_or(0) : 0;
            numlv = lv / 8;
            testLv_->setString(ZUVOFormatText(ZUVOGetLanguage("ID3279"), {numlv}));
        }
        auto slot = downlay[static_cast<size_t>(s - 1)];
        slot->setTag(copy);
        auto button = tzbtns[static_cast<size_t>(s - 1)];
        button->setTag(copy);
        // Every button starts dark and locked. setlayInfo only ever brightens buttons, so this
        // reset is what closes them again on a page change.
        button->setBright(false);
        button->setColor({128, 128, 128});
        button->setTitleText(ZUVOGetLanguage("ID3069"));
        setview(slot, copy);
    }
    downScroll_->jumpToTop();
    // Until a first record has been received there is nothing to open slots with, and the page
    // stays locked.
    if (isFunc)
        setlayInfo();
}

void ElitecCopy::setview(const engine::Ptr<ui::Widget>& slot, int64_t copy)
{
    // A last page may have fewer copies than slots; a slot without a design row is hidden and left
    // unfilled.
    const auto* row = configures::designRow("cfg_jingying", copy);
    slot->setVisible(row != nullptr);
    if (!row)
        return;
    if (auto lock = ui::findByTag(slot, DownLock))
        lock->setVisible(true);
    if (auto name = ui::findByTag<ui::Text>(slot, DownBossName))
        name->setString(row->text("name").value_or(""));
    if (auto drops = ui::findByTag<ui::Text>(slot, DropsText))
        drops->setString(ZUVOGetLanguage("ID3177"));

    const char* suffix = jobSuffix(User::getInstance().ujob);
    // Counts the boss columns in use for the player's job. Empty and "0" columns are skipped, so
    // two filled columns among the seven give 2; the portrait comes from the first column alone.
    int bosses = 0;
    for (int k = 1; k <= 7; ++k) {
        const std::string field = "BOSS" + std::to_string(k) + suffix;
        auto value = row->text(field);
        if (!value || *value == "0")
            continue;
        ++bosses;
        if (k == 1)
            if (auto boss = firstField(*row, field))
                if (const auto* jy = configures::designRow("cfg_jyboss", *boss))
                    if (auto head = ui::findByTag<ui::ImageView>(slot, DownScrollTou))
                        head->loadTexture(jy->text("picindex").value_or("") + ".png");
    }
    for (int k = 0; k < 7; ++k) {
        auto frame = ui::findByName<ui::ImageView>(slot, "img_prop_" + std::to_string(k));
        if (!frame)
            continue;
        // Frames are numbered from 0 and the drop columns from 1, so img_prop_0 shows Diaoluo1.
        auto id = firstField(*row, "Diaoluo" + std::to_string(k + 1));
        auto picture = ui::findByName<ui::ImageView>(frame, "img_touxiang");
        // An id is looked up as equipment first and as an item only if that fails. When neither
        // table knows it, the frame is hidden like one without a drop.
        const auto* equip = id ? configures::designRow("cfg_equip", *id) : nullptr;
        const auto* item = id && !equip ? configures::designRow("cfg_item", *id) : nullptr;
        if (!id || (!equip && !item) || !picture) {
            frame->setVisible(false);
            continue;
        }
        frame->setVisible(true);
        std::string file;
        if (equip) {
            // The equipment pictures' folder is on the search path.
            file = equip->text("picindex").value_or("") + ".png";
        } else {
            auto pic = item->text("picindex");
            // An item with no picture index, or with "0", falls back to the picture icon_item_502.
            file = (pic && *pic != "0" ? *pic : std::string("icon_item_502")) + ".png";
        }
        picture->loadTexture(file);
        const float h = picture->getContentSize().height;
        // Fits the picture to the frame's height less 6: a frame of 86 and a picture of 160 give a
        // scale of 0.5. The height test avoids dividing by zero.
        if (h > 0)
            picture->setScale((frame->getContentSize().height - 6) / h);
        campaignTooltip(frame, std::to_string(*id), file);
    }
    if (auto count = ui::findByTag<ui::ImageView>(slot, DownNum)) {
        count->loadTexture(std::to_string(bosses) + ".png");
        // The boss count is shown only for open copies; setlayInfo reveals it when it hides the
        // lock.
        count->setVisible(false);
    }
}

// Applies the stored record to the page that switchView has just drawn or that is still showing.
// It needs lv from switchView, because the walk depends on the page's level.
void ElitecCopy::setlayInfo()
{
    std::string curcopyid;
    // Index 0 here is the same record that requestInfo reads as list[1]. A missing or non-text
    // curcopyid is passed on as empty text.
    if (InfoTable.is_array() && !InfoTable.empty() && InfoTable[0].is_object() && InfoTable[0].contains("curcopyid"))
        curcopyid = InfoTable[0]["curcopyid"].is_string() ? InfoTable[0]["curcopyid"].get<std::string>() : "";
    walk_ = eliteWalk(page_, lv, User::getInstance().umid, eliteLastCleared(curcopyid, lv));
    // A locked page keeps the dark buttons from switchView; the player only gets the prompt with
    // the page's number.
    if (walk_.locked) {
        ZUVOPromptBox(ZUVOFormatText(ZUVOGetLanguage("ID3279"), {numlv}));
        return;
    }
    for (int s = 1; s <= kEliteSlots; ++s) {
        if (!walk_.open[static_cast<size_t>(s - 1)])
            continue;
        auto slot = downlay[static_cast<size_t>(s - 1)];
        auto button = tzbtns[static_cast<size_t>(s - 1)];
        button->setBright(true);
        button->setColor({255, 255, 255});
        if (auto lock = ui::findByTag(slot, DownLock))
            lock->setVisible(false);
        if (auto count = ui::findByTag(slot, DownNum))
            count->setVisible(true);
        // A cleared copy changes its caption, and onSlotButton reads the same flag to sweep it
        // instead of starting a fight.
        if (walk_.cleared[static_cast<size_t>(s - 1)])
            button->setTitleText(ZUVOGetLanguage("ID3233"));
    }
    scrollSlotsTo(walk_.scrollSlot);
}

// Converts a slot number into the percentage the scroll view expects. With slots of 100, content
// of 940 and a view of 440, the range is 500: slot 3 has an offset of 210 and gives 42 percent,
// while slot 6 with 525 is capped at 100.
void ElitecCopy::scrollSlotsTo(int slot)
{
    if (!downScroll_ || downlay.empty())
        return;
    const float range = downScroll_->getInnerContainerSize().height - downScroll_->getContentSize().height;
    // A range of zero or less means everything fits; returning here also keeps it out of the
    // division below.
    if (range <= 0 || slot <= 1) {
        downScroll_->jumpToTop();
        return;
    }
    const float offset = static_cast<float>(slot - 1) * (downlay[0]->getContentSize().height + kSlotGap);
    downScroll_->jumpToPercentVertical(std::min(100.f, offset / range * 100));
}

void ElitecCopy::setInfo(const json& record)
{
    Reply r(record, "elite record");
    const int64_t bought = r["vipbuytimes"].asInt();
    const int64_t left = r["challengetimes"].asInt();
    const auto* vip = configures::designRow("cfg_vip", int64_t{User::getInstance().vip});
    // cishu is the number of the next purchase and m_num what the VIP row still allows: with 2
    // bought and an allowance of 5, they become 3 and 3.
    cishu = bought + 1;
    m_num = (vip ? vip->number("goumaitimes").value_or(0) : 0) - bought;
    m_number = left;
    User::getInstance().numberJinying = static_cast<int>(left);
    // A reply can arrive after unInit has cleared the text; the counters are still updated then.
    if (remainNum_)
        remainNum_->setString(ZUVOGetLanguage("ID3283") + ":" + serverText(r["challengetimes"].json()));
}

void ElitecCopy::requestInfo()
{
    auto weak = weakSelf<ElitecCopy>();
    ZUVOCall("getjingyinginfo").send([weak](const ServerResponse& reply) {
        Reply list = reply[2][2];
        Reply record = list[1];
        // Both counters are read once with their results unused, so that a record lacking them is
        // rejected before anything is stored.
        record["vipbuytimes"].asInt();
        record["challengetimes"].asInt();
        // Kept for the player even when the screen itself no longer exists.
        User::getInstance().ElitecData = list.json();
        auto self = weak.lock();
        if (!self)
            return;
        self->InfoTable = list.json();
        self->isFunc = true;
        // The layer may outlive its widgets: after unInit the record is stored, but there are no
        // slots to open.
        if (self->isInitReady)
            self->setlayInfo();
        self->setInfo(record.json());
    });
}

void ElitecCopy::onSlotButton(ui::Widget* button)
{
    // A dark button belongs to a slot that is still locked, so the touch is ignored.
    if (!button->isBright())
        return;
    const int64_t copy = button->getTag();
    // Turns the copy id back into a slot index from 0: copy 12 gives 11 % 9 = 2, the third slot of
    // its page.
    const int slot = static_cast<int>((copy - 1) % kEliteSlots);
    if (walk_.cleared[static_cast<size_t>(slot)])
        sweepCopy(copy);
    else
        challenge(copy);
}

// Food is checked before attempts, so a player short of both sees the food prompt. With food but
// no attempts left, the purchase dialog opens in place of the fight.
void ElitecCopy::challenge(int64_t copy)
{
    const auto* row = configures::designRow("cfg_jingying", copy);
    const int64_t need = row ? row->number("needfood").value_or(0) : 0;
    if (!canAfford(campaignFood(), need)) {
        ZUVOPromptBox(ZUVOGetLanguage("ID3348") + std::to_string(need));
        return;
    }
    if (m_number == 0) {
        buyDialog();
        return;
    }
    // The fight is queued before the battle panel is brought up.
    campaignQueueFight(6, copy);
    campaignShowBattle();
}

void ElitecCopy::sweepCopy(int64_t copy)
{
    if (m_number == 0) {
        buyDialog();
        return;
    }
    auto weak = weakSelf<ElitecCopy>();
    ZUVOCall("quickpvjingying", json::array({copy}).dump()).send([weak](const ServerResponse& reply) {
        // The whole reply is read first, so one with a malformed part raises its error before any
        // reward has been booked.
        const SweepSummary s = readSweep(reply[2][2]);
        // The bookings belong to the player and do not depend on this screen; only the refresh at
        // the end needs the layer to be alive.
        ZUVOItemDeduct(ZUVOItemId::Experience, s.exp);
        ZUVOItemDeduct(ZUVOItemId::Coin, s.coins);
        for (const auto& [id, count] : s.items)
            ZUVOItemDeduct(id, count);
        for (const auto& piece : s.pieces) {
            ZUVO_Equipment.push_back(piece);
            ZUVOClassify(ZUVO_Equipment);
            ZUVORefreshEquipment();
        }
        ZUVORefreshFragment();
        campaignAlert("战果一览", sweepText(s), nullptr);
        // The event is sent only for a positive cost, so a reply without costfood or with 0 leaves
        // the food display alone.
        if (s.costfood && *s.costfood > 0)
            engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::subFood,
                                                                              json{{"_food", *s.costfood}});
        // The sweep's reply is not used for the attempts left, so the record is fetched again to
        // update the counters and slots.
        if (auto self = weak.lock())
            self->requestInfo();
    });
}

void ElitecCopy::buyDialog()
{
    // Priced by the number of the coming purchase and captured for the reply, so the amount spent
    // is the one the player agreed to.
    const int price = elitePrice(cishu);
    auto weak = weakSelf<ElitecCopy>();
    const std::string text = ZUVOGetLanguage("ID3173") + std::to_string(price) + ZUVOGetLanguage("ID3174") +
                             std::to_string(m_num) + ZUVOGetLanguage("ID3175");
    campaignAlert("购买挑战次数", text, [weak, price] {
        ZUVOCall("buyPvjingying").send([weak, price](const ServerResponse& reply) {
            Reply record = reply[2][2];
            // The counters are checked ahead of the spending; a reply without them costs no
            // diamonds locally.
            record["vipbuytimes"].asInt();
            record["challengetimes"].asInt();
            ZUVOItemSpend(ZUVOItemId::Diamond, price);
            if (auto self = weak.lock())
                self->setInfo(record.json());
        });
    });
}

void ElitecCopy::gotoCopy(int64_t copyId)
{
    if (!isInitReady || toplay.empty() || downlay.empty())
        return;
    // Works out the page, the leftmost tab to show and the slot for the copy. Without a page the
    // current one stays, and only the slot is scrolled to and marked.
    const EliteFocus focus = eliteFocus(copyId, pages_);
    if (focus.page) {
        const float tabWidth = toplay[0]->getContentSize().width;
        const float range = topScroll_->getInnerContainerSize().width - topScroll_->getContentSize().width;
        const float offset = static_cast<float>(focus.leftTab - 1) * tabWidth;
        topScroll_->jumpToPercentHorizontal(range > 0 ? std::min(100.f, offset / range * 100) : 0);
        switchView(*focus.page);
    }
    // Scrolling and highlighting have to follow switchView, which hides the highlight and moves
    // the list itself.
    scrollSlotsTo(focus.scrollSlot);
    auto slot = downlay[static_cast<size_t>(focus.slot - 1)];
    const engine::Size size = slot->getContentSize();
    // Slots are anchored at their lower left corner, so half the size is added to reach the
    // centre: a slot at 0, 735 sized 600 by 100 puts the frame at 300, 785.
    playLay->setPosition(slot->getPositionX() + size.width / 2, slot->getPositionY() + size.height / 2);
    playLay->setVisible(true);
}

// Page 0 stands for no page. Before the tabs are built only the set changes, as there is nothing
// to draw on.
void ElitecCopy::setNewTop(int page)
{
    if (page == 0)
        return;
    _isShowNew.insert(page);
    refreshBadges();
}

// Brings the badges in line with _isShowNew and may be run repeatedly: the child name "new" finds
// a badge to remove and prevents adding a second one to the same tab.
void ElitecCopy::refreshBadges()
{
    for (const auto& tab : toplay) {
        const bool marked = _isShowNew.count(static_cast<int>(tab->getTag())) != 0;
        if (!marked) {
            tab->removeChildByName("new");
            continue;
        }
        if (tab->getChildByName("new"))
            continue;
        auto badge = engine::Sprite::create("icon_new_2.png");
        badge->setPosition(0, tab->getContentSize().height);
        tab->addChild(badge, 99, std::string("new"));
    }
}
