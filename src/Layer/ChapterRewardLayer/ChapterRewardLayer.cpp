/*
 * Shows one chapter's bosses with their gifts and lets the player claim the gift of a beaten boss
 * or go and fight the current one. The state comes from the boss record inside the user's gift
 * data: analyData() turns it into the claimed list, the chapter and the row to scroll to, and
 * refreshListView() draws the rows from that. The two must run in this order, both at the start
 * and after a claim. A claim's reply is checked in full, booked, written back into the gift data
 * and only then drawn, so the booking doesn't depend on the popup still being open.
 */
#include "Layer/ChapterRewardLayer/ChapterRewardLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Layer/Shared/CampaignRules.h"
#include "Layer/Shared/CampaignScreens.h"
#include "Layer/MainScreen.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/Services/HomeService.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;

namespace {

// Handed to chooseRewardChapter() as its test for whether a chapter has a table row.
bool chapterExists(int64_t chapter) { return configures::designRow("cfg_zhangjie", chapter) != nullptr; }

// A part of the held chapter-boss record (the last boss, the claimed list)
// as text; "" when the record lacks it.
std::string bossRecordPart(const json& record, size_t index)
{
    if (!record.is_array() || record.size() <= index || !(record[index].is_string() || record[index].is_number()))
        return "";
    return serverText(record[index]);
}

// What one claim brings, in two forms: ids and counts run in parallel for the flying-reward
// display, while bookings drives what is added to the player's holdings.
struct Claimed {
    json ids = json::array(), counts = json::array();
    std::vector<std::pair<int64_t, json>> bookings; // id, count (the record for equipment)
    json record;                                     // the new chapter-boss record
};

// A claim reply read whole before anything is booked.
Claimed readClaim(const Reply& payload)
{
    Claimed c;
    Reply rewards = payload[2].list();
    for (size_t i = 1; i <= rewards.size(); ++i) {
        Reply entry = rewards[static_cast<int>(i)];
        const int64_t id = entry["itemid"].asInt();
        // Entries with id 0 are left out of both the display and the booking.
        if (id == 0)
            continue;
        if (id == ZUVOItemId::Equipment) {
            Reply piece = entry["count"];
            if (!piece.isObject())
                throw engine::GameError("chapter reward equipment is not a record: " + piece.path());
            // A piece of equipment is displayed under its own ceid with a count of 1, but booked
            // under the general equipment id with its whole record. claim() tells equipment from
            // counted items by that id.
            c.ids.push_back(piece["ceid"].json());
            c.counts.push_back(1);
            c.bookings.emplace_back(id, piece.json());
        } else {
            // Called only for its check: a count that isn't a whole number throws here, before
            // anything is booked. The count itself is passed on as it came.
            serverWhole(entry["count"].json(), Whole::Truncate, "reward count");
            c.ids.push_back(id);
            c.counts.push_back(entry["count"].json());
            c.bookings.emplace_back(id, entry["count"].json());
        }
    }
    // Reply counts from 1, so this is the eighth element, the same place that
    // ZUVOChapterBossRecord() reads as index 7. Fewer than two parts throws, because claim()
    // copies both.
    Reply record = payload[3][8];
    if (record.list().size() < 2)
        throw engine::GameError("chapter boss record is not a pair: " + record.path());
    c.record = record.json();
    return c;
}

} // namespace

// Points into the user's gift data and is null while that data is missing or too short. Use it at
// once or copy it, as analyData() does; a change to the gift data can invalidate it.
const json* ZUVOChapterBossRecord()
{
    const json& g = User::getInstance().giftData;
    if (!g.is_array() || g.size() < 2 || !g[1].is_array() || g[1].size() < 8)
        return nullptr;
    return &g[1][7];
}

engine::Ptr<ChapterRewardLayer> ChapterRewardLayer::create()
{
    auto layer = std::make_shared<ChapterRewardLayer>();
    layer->init();
    return layer;
}

void ChapterRewardLayer::init()
{
    setName("ChapterRewardLayer");
    auto layout = ui::loadLayout("BossRewardUI.json");
    addChild(layout);
    panel_ = ui::requireByTag<ui::Widget>(layout, ChildPanelTag);
    auto titleBg = ui::requireByTag<ui::Widget>(panel_, TitleBgTag);
    if (auto title = ui::findByTag<ui::Text>(titleBg, TitleLabelTag))
        title->setString(ZUVOGetLanguage("ID10001"));
    auto chapterPanel = ui::requireByTag<ui::Widget>(panel_, Panel_1Tag);
    list_ = ui::requireByTag<ui::ListView>(chapterPanel, ListViewTag);
    rowTemplate_ = ui::requireByName<ui::Widget>(chapterPanel, "Panel_row");
    rowTemplate_->setVisible(false);

    // analyData() sets the chapter and the scroll target that refreshListView() reads, so it goes
    // first.
    analyData();
    refreshListView();

    auto weak = weakSelf<ChapterRewardLayer>();
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(panel_, BtnCloseTag), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    if (campaignGuideOpen(6)) {
        // The finger goes to the first stage's claim button as this list
        // lays it out.
        auto first = list_->getItemCount() > 0 ? ui::findByName<ui::Button>(list_->getItem(0), "Button_state") : nullptr;
        if (first && first->isVisible())
            campaignGuideTarget(first.get());
        else
            campaignGuideRect(474, 762, 100, 100);
        campaignGuideNext();
    }
}

void ChapterRewardLayer::onEnter()
{
    engine::Layer::onEnter();
    // create() has already run init(), so the rows exist and the position found there is applied
    // again on entering. Count is then cleared so that this target is used only once; a later
    // refresh without a new focus scrolls for 0.
    changeNowPos(Count >= 1 ? Count : 0);
    Count = 0;
}

bool ChapterRewardLayer::isReceived(int64_t id) const
{
    return std::find(receivedBossReward.begin(), receivedBossReward.end(), id) != receivedBossReward.end();
}

void ChapterRewardLayer::analyData()
{
    const json* held = ZUVOChapterBossRecord();
    // Without a held record, a pair of empty texts stands in, which means no last boss and nothing
    // claimed.
    data = held ? *held : json::array({"", ""});
    receivedBossReward.clear();
    const std::string claimed = bossRecordPart(data, 1);
    // The claimed bosses come as one comma-separated text: "1,2,5" gives 1, 2 and 5. Pieces that
    // are not whole numbers are dropped.
    if (!claimed.empty())
        for (const auto& piece : ZUVOSplit(claimed, ',').value_or(std::vector<std::string>{}))
            if (auto n = tryServerWhole(json(piece), Whole::Truncate))
                receivedBossReward.push_back(*n);
    auto choice = CampaignRules::chooseRewardChapter(bossRecordPart(data, 0), receivedBossReward,
                                                     User::getInstance().umid, &chapterExists);
    chapterNum = choice.chapter;
    // Without a focus in the choice, Count keeps the value it had.
    if (choice.focus)
        Count = *choice.focus;
}

void ChapterRewardLayer::refreshListView()
{
    auto chapterPanel = ui::requireByTag<ui::Widget>(panel_, Panel_1Tag);
    const auto* z = configures::designRow("cfg_zhangjie", chapterNum);
    if (auto label = ui::findByTag<ui::Text>(chapterPanel, ChapterTitleLabelTag))
        label->setString(z ? z->text("name").value_or("") : "");
    auto next = ui::requireByTag<ui::Widget>(panel_, Panel_2Tag);
    // After the last chapter there is no next row, and the title is hidden instead of showing an
    // old name.
    const auto* z2 = configures::designRow("cfg_zhangjie", chapterNum + 1);
    if (auto label = ui::findByTag<ui::Text>(next, NextChapterTitleLabelTag)) {
        label->setVisible(z2 != nullptr);
        if (z2)
            label->setString(z2->text("name").value_or(""));
    }
    if (auto des = ui::findByTag<ui::Text>(next, ChapterOpenDes))
        des->setString(ZUVOFormatText(ZUVOGetLanguage("ID10003"), {chapterNum}));

    list_->removeAllItems();
    // Each chapter owns eight consecutive boss numbers: chapter 1 has 1 to 8, chapter 3 has 17 to
    // 24.
    for (int64_t boss = 8 * (chapterNum - 1) + 1; boss <= 8 * chapterNum; ++boss) {
        auto row = rowTemplate_->clone();
        row->setVisible(true);
        fillRow(row, boss);
        list_->pushBackCustomItem(row);
    }
    list_->refreshView();
    // Scrolling comes after refreshView(), since the position is worked out from the height of the
    // filled list.
    changeNowPos(Count);
}

void ChapterRewardLayer::fillRow(const engine::Ptr<ui::Widget>& row, int64_t boss)
{
    const int64_t umid = User::getInstance().umid;
    const auto* bossRow = configures::designRow("cfg_boss", boss);
    const auto* gift = configures::designRow("cfg_giftboss", boss);
    row->setTag(boss);
    if (auto name = ui::findByName<ui::Text>(row, "Label_name"))
        name->setString(bossRow ? bossRow->text("name").value_or("") : "");
    if (auto head = ui::findByName<ui::ImageView>(row, "Image_boss"))
        head->loadTexture((bossRow ? bossRow->text("picindex").value_or("") : "") + ".png");
    if (auto label = ui::findByName<ui::Text>(row, "Label_kill"))
        label->setString(ZUVOGetLanguage("ID10002"));

    // The diamonds always take the first slot, even with an amount of 0 when the gift row is
    // missing. The second item counts only if there is a first: itemId1 = 0 with itemId2 set shows
    // the diamonds alone. A non-zero item1 also proves that gift isn't null, which the amounts
    // below rely on.
    std::vector<std::pair<int64_t, int64_t>> slots;
    const int64_t item1 = gift ? gift->number("itemId1").value_or(0) : 0;
    const int64_t item2 = gift ? gift->number("itemId2").value_or(0) : 0;
    slots.emplace_back(ZUVOItemId::Diamond, gift ? gift->number("ug").value_or(0) : 0);
    if (item1 != 0)
        slots.emplace_back(item1, gift->number("itemAmount1").value_or(0));
    if (item1 != 0 && item2 != 0)
        slots.emplace_back(item2, gift->number("itemAmount2").value_or(0));
    for (size_t i = 1; i <= 3; ++i) {
        auto slot = ui::findByName<ui::Widget>(row, "Image_prop_" + std::to_string(i));
        if (!slot)
            continue;
        // Slots beyond the gift's entries are hidden: with diamonds and one item, the third
        // disappears.
        slot->setVisible(i <= slots.size());
        if (i > slots.size())
            continue;
        const auto& [id, count] = slots[i - 1];
        ZUVOCreateProp(slot.get(), id, count);
        campaignTooltip(slot, std::to_string(id), "");
    }

    auto button = ui::findByName<ui::Button>(row, "Button_state");
    auto claimed = ui::findByName(row, "Image_yilingqu");
    auto beaten = ui::findByName(row, "Image_yijisha");
    if (!button)
        return;
    // The tag carries the boss number to the tap handlers, which read it from the widget instead
    // of capturing it.
    button->setTag(boss);
    auto weak = weakSelf<ChapterRewardLayer>();
    // The player's umid splits the rows. With umid 12, bosses up to 11 are beaten and are either
    // claimed or claimable, 12 can be challenged, and 13 onwards are disabled. The claimed case
    // must be tested first, as the next test would also accept it.
    if (boss < umid && isReceived(boss)) {
        button->setVisible(false);
        if (claimed)
            claimed->setVisible(true);
        if (beaten)
            beaten->setVisible(true);
        return;
    }
    if (boss < umid) {
        button->loadTextures("btn_diamond_01.png", "btn_diamond_02.png", "");
        button->setTitleText(ZUVOGetLanguage("ID2077"));
        zuvo_ui::onRelease(button, [weak](ui::Widget* w) {
            if (auto self = weak.lock())
                self->claim(w->getTag());
        });
        return;
    }
    button->setTitleText(ZUVOGetLanguage("ID10004"));
    if (boss == umid) {
        button->loadTextures("btn_tiaozhan_01.png", "btn_tiaozhan_02.png", "");
        button->setEnabled(true);
        zuvo_ui::onRelease(button, [weak](ui::Widget* w) {
            if (auto self = weak.lock())
                self->challenge(w->getTag());
        }, {.sound = ZUVO_Sound::faceclose});
        return;
    }
    // A boss still ahead uses the same picture for all three button states and takes no taps.
    button->loadTextures("btn_tiaozhan_02.png", "btn_tiaozhan_02.png", "btn_tiaozhan_02.png");
    button->setEnabled(false);
}

void ChapterRewardLayer::changeNowPos(int64_t bossId)
{
    // Both heights are read anew on each call, because the content's height depends on the rows
    // currently in the list. A bossId of 0 is what the callers pass when no row is to be focused.
    const float inner = list_->getInnerContainerSize().height;
    const float view = list_->getContentSize().height;
    listPercent_ = CampaignRules::rewardRowPercent(bossId, inner, view);
    list_->jumpToPercentVertical(static_cast<float>(listPercent_));
}

void ChapterRewardLayer::claim(int64_t bossId)
{
    ZUVOPlaySoundId(ZUVO_Sound::GetReward);
    auto weak = weakSelf<ChapterRewardLayer>();
    // The home page's red dot is recomputed after every reply.
    ZUVOCall("getGiftNew", json::array({20000 + bossId}).dump())
        .onFailure([](const ServerResponse&, const std::string& text) {
            ZUVOPromptBox(text);
            ZUVOService<HomeService>().chapterRewardNewIcon();
        })
        .send([weak](const ServerResponse& reply) {
            // A malformed reply throws here, so no part of it is booked.
            const Claimed c = readClaim(reply[2]);
            for (const auto& [id, count] : c.bookings) {
                if (id == ZUVOItemId::Equipment) {
                    // Equipment is added as a whole record and the collection is sorted into its
                    // classes again; other rewards are booked as an id and a count.
                    ZUVO_Equipment.push_back(count);
                    ZUVOClassify(ZUVO_Equipment);
                    ZUVORefreshEquipment();
                } else {
                    ZUVOItemDeduct(id, count);
                }
            }
            ZUVORefreshItem();
            ZUVORefreshFragment();
            ZUVOFlyProp(0, c.ids, c.counts);
            auto& gift = User::getInstance().giftData;
            if (gift.is_array() && gift.size() >= 2 && gift[1].is_array()) {
                // The gift list may be shorter than eight or hold no proper record yet. It is
                // padded until index 7 exists and the record has two places, so the assignments
                // below always have a target.
                while (gift[1].size() < 8)
                    gift[1].push_back(nullptr);
                json& held = gift[1][7];
                if (!held.is_array())
                    held = json::array();
                while (held.size() < 2)
                    held.push_back("");
                held[0] = c.record[0];
                held[1] = c.record[1];
            }
            // The icon is updated after the new record is stored, and before the popup is looked
            // up, so the home page is served even if the popup was closed.
            ZUVOService<HomeService>().chapterRewardNewIcon();
            auto self = weak.lock();
            if (!self)
                return;
            // Rereads the record just written above, so the claimed row loses its button and the
            // chapter may move on.
            self->analyData();
            self->refreshListView();
            // During guide 6 a single claim ends the visit: the guide is pointed at the campaign
            // button, if there is a bottom bar, and the popup closes itself.
            if (campaignGuideOpen(6)) {
                if (BottomBar* bar = ZUVOBottomLayer())
                    campaignGuideTarget(bar->campaignButton().get());
                ZUVOService<GuideService>().setGuieLayerVisible(false);
                ZUVOService<GuideService>().waitForOver("");
                self->removeFromParent();
            }
        });
}

void ChapterRewardLayer::challenge(int64_t bossId)
{
    campaignShowBattle();
    campaignQueueFight(2, bossId);
    auto weak = weakSelf<ChapterRewardLayer>();
    // The popup goes 0.01 seconds later, so the tapped button's handler has returned before its
    // layer is removed. The weak reference covers a popup closed in between.
    scheduleOnce(
        [weak](float) {
            if (auto self = weak.lock())
                self->removeFromParent();
        },
        0.01f, "ChapterRewardLayer.close");
}
