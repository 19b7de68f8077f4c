// The chapter map's stars: the star records, the chests they open and
// the requests for both.
#include "Layer/CampaignLayer/MapCopy.h"

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Layer/Shared/CampaignRules.h"
#include "Layer/Shared/CampaignScreens.h"
#include "Layer/MainScreen.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace CampaignRules;

namespace {

// The picture of a chest reward: its own, else the fixed icons of the
// counters, else the head of the general the id names.
std::string chestRewardPicture(int64_t item)
{
    const auto* row = configures::designRow("cfg_item", item);
    if (row) {
        auto pic = row->text("picindex");
        if (pic && *pic != "0")
            return *pic + ".png";
    }
    // A row without a usable picture of its own lands here just like a missing row. The default
    // takes the id's last three digits as the head's number, so 81023 asks for head 23, and an id
    // with no head gives an empty name.
    switch (item) {
    case 1: return "icon_1.png";
    case 2: return "icon_2.png";
    case 5: return "icon_exp.png";
    case 7: return "icon_rongyuzhi.png";
    case 80005: return "icon_liangcao.png";
    default: return ZUVOGetHeadPicStrByIndexOrId(item % 1000).value_or("");
    }
}

std::string frameOf(int64_t n) { return ZUVOFormatFrameName("table_equip_0%d.png", n); }

} // namespace

// ---- star data ----------------------------------------------------------------

void MapCopy::analyzeMapStarData(const json& list)
{
    // Records are replaced by position and the held vector isn't shrunk: with five held and three
    // fresh, the first three are overwritten and the last two stay. Positions matter because
    // summary() falls back on them for the chapter number. The resize can move the records, so a
    // pointer taken from summary() before this call must not be used after it.
    auto fresh = ZUVO_analyzeMapStarData(list);
    if (m_MapStarData.size() < fresh.size())
        m_MapStarData.resize(fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        m_MapStarData[i] = std::move(fresh[i]);
}

const ChapterStars* MapCopy::summary(int64_t chapter) const
{
    // A record whose id can't be read as a whole number stands for the chapter of its place,
    // counted from 1: the one at index 2 answers for chapter 3. The first match wins, and an
    // unknown chapter gives null, which the caller has to test.
    for (size_t i = 0; i < m_MapStarData.size(); ++i) {
        const auto& s = m_MapStarData[i];
        auto id = tryServerWhole(s.id, Whole::Truncate);
        if ((id ? *id : static_cast<int64_t>(i + 1)) == chapter)
            return &s;
    }
    return nullptr;
}

int MapCopy::isCanTakeStarReward(int64_t chapter, int n) const
{
    const ChapterStars* s = summary(chapter);
    // Chests count from 1 but the reward array from 0, so the range check also guards the index
    // below. The callers read 1 as claimable, 2 as claimed and anything else as not reached.
    if (!s || n < 1 || n > 3)
        return 0;
    return chestState(s->totalStar, s->reward[static_cast<size_t>(n - 1)], n);
}

void MapCopy::refreshMapStar()
{
    ZUVO_analyzemapDataRedXin(m_MapStarData);
    if (auto bottom = ZUVOBottomLayer())
        bottom->showNewTitle();
    // What stands above this check runs even while the map isn't drawn; the star label and the
    // chest widgets are touched only once they exist.
    if (!built_ || !labelStar_)
        return;
    auto chestButton = std::dynamic_pointer_cast<ui::Button>(chestClose_);
    const ChapterStars* s = summary(map_id);
    if (!s) {
        labelStar_->setString("0/24");
        chestClose_->setVisible(true);
        if (chestButton)
            chestButton->loadTextureNormal("icon_baoxiang_he.png");
        chestOpen_->setVisible(false);
        glow_->setVisible(false);
        return;
    }
    labelStar_->setString(serverText(json(s->totalStar)) + "/24");
    // One claimable chest is enough for the open, glowing picture, while the emptied one needs all
    // three claimed. States 2, 1, 0 show the open chest; 2, 2, 0 the closed one; 2, 2, 2 the
    // closed widget with the "kai" picture.
    bool claimable = false, allClaimed = true;
    for (int n = 1; n <= 3; ++n) {
        int state = isCanTakeStarReward(map_id, n);
        claimable = claimable || state == 1;
        allClaimed = allClaimed && state == 2;
    }
    chestOpen_->setVisible(claimable);
    glow_->setVisible(claimable);
    chestClose_->setVisible(!claimable);
    if (!claimable && chestButton)
        chestButton->loadTextureNormal(allClaimed ? "icon_baoxiang_kai.png" : "icon_baoxiang_he.png");
}

void MapCopy::showPanelReward(int64_t chapter)
{
    if (!built_)
        return;
    const auto* z = configures::designRow("cfg_zhangjie", chapter);
    if (!z)
        return;
    for (int n = 1; n <= 3; ++n) {
        // The row's tag is the chest number, which also picks the table columns: n = 2 fills the
        // row tagged 2 from item2 and num2.
        auto row = rewardPanel_->getChildByTag(n);
        if (!row)
            continue;
        const int64_t item = z->number("item" + std::to_string(n)).value_or(0);
        const int64_t count = z->number("num" + std::to_string(n)).value_or(0);
        const std::string picture = chestRewardPicture(item);
        if (auto icon = ui::findByName<ui::ImageView>(row, "ImageReward")) {
            icon->loadTexture(picture);
            const float width = icon->getContentSize().width;
            // Brings the icon to a width of 60 whatever the picture's size, so one 120 wide is
            // scaled by 0.5. A width of zero keeps scale 1 instead of dividing by it.
            icon->setScale(width > 0 ? 60 / width : 1);
            campaignTooltip(icon, std::to_string(item), picture);
        }
        const auto* itemRow = configures::designRow("cfg_item", item);
        // Frames count from 1 and qualities from 0: quality 3 takes table_equip_04.png, and an
        // item without a row takes table_equip_01.png.
        if (auto bg = ui::findByName<ui::ImageView>(row, "Imagebg"))
            bg->loadTexture(frameOf((itemRow ? itemRow->number("quality").value_or(0) : 0) + 1));
        if (auto label = ui::findByName<ui::Text>(row, "LabelNum"))
            label->setString(std::to_string(count));
        if (auto take = ui::findByName<ui::Button>(row, "ButtonTake")) {
            int state = isCanTakeStarReward(chapter, n);
            take->setBright(state == 1);
            take->setEnabled(state == 1);
            take->setTitleText(state == 1 ? "领取" : state == 2 ? "已领取" : "未达成");
        }
    }
    rewardPanel_->setVisible(true);
}

void MapCopy::RequestGetPveMapReward(int64_t chapter, int n)
{
    if (isCanTakeStarReward(chapter, n) != 1)
        return;
    auto weak = weakSelf<MapCopy>();
    ZUVOCall("getPveMapReward", json::array({chapter, n}).dump()).promptFor(2).send([weak, n](const ServerResponse& reply) {
        // Reply counts from 1, so an array holds the id at 1 and the count at 2; an object names
        // them itemid and count. Both forms end in the same two values.
        Reply pair = reply[2][2][1];
        json id = pair.isArray() ? pair[1].json() : pair["itemid"].json();
        json count = pair.isArray() ? pair[2].json() : pair["count"].json();
        // Read whole before anything shows: a count no count holds books nothing.
        serverWhole(id, Whole::Truncate, "reward id");
        serverWhole(count, Whole::Truncate, "reward count");
        auto self = weak.lock();
        if (self)
            self->refreshMapStar();
        ZUVOFlyProp(1, id, count);
        ZUVOItemDeduct(id, count);
        // The star records held here were fetched before the claim, so the button is switched by
        // hand. RequestMapStar() below then asks for the new records.
        if (self && self->built_)
            if (auto row = self->rewardPanel_->getChildByTag(n))
                if (auto take = ui::findByName<ui::Button>(row, "ButtonTake")) {
                    take->setBright(false);
                    take->setEnabled(false);
                    take->setTitleText("已领取");
                }
        if (self)
            self->RequestMapStar();
    });
}

void MapCopy::RequestMapStar(std::optional<int64_t> stage, bool silent)
{
    auto weak = weakSelf<MapCopy>();
    ZUVOCall("getPveInfo").promptFor(2).send([weak, stage, silent](const ServerResponse& reply) {
        Reply records = reply[2][2].list();
        // Stored on the user before the map is looked up, so the list is kept even if the map has
        // gone by the time the reply arrives. A silent request still updates the map's records but
        // skips the redraw.
        User::getInstance().mapStarData = records.json();
        auto self = weak.lock();
        if (!self)
            return;
        if (stage)
            self->setBossTimes(stage, silent);
        self->analyzeMapStarData(User::getInstance().mapStarData);
        if (!silent && self->built_)
            self->setMap();
    });
}
