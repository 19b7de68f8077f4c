/*
 * Shows one piece of equipment with the enchants its slot allows and sends the chosen one to the
 * server. init reads the record and the slot's options, then drawCurrent, showGroup and drawPiece
 * fill the layout. showGroup narrows FuMoInfo to the fuMoIdTable rows on screen, tapRow moves the
 * tick among them, and selected turns the tick back into an option. The screen's own button, by
 * enchant, and the dialog's confirm button, by fuMoSendNet, both reach send. Its reply ends in
 * enchanted, which updates the equipment list, dust and coins and redraws.
 */
#include "Layer/EquipmentLayer/EquitFuMoUI.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/EquipmentLayer/EquitFuMoNewUI.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/scene/Scene.h"
#include "ui/CheckBox.h"
#include "ui/LayoutReader.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

constexpr int kHelpIndex = 7;
// How far Label_FuMo rises for each attribute line the piece does not have.
constexpr float kLineStep = 25;
// In group order: group g uses entry g - 1, both for its caption and for the chosen state.
const char* const kTabs[] = {"Button_FuMoGJ", "Button_FuMoZL", "Button_FuMoWK"};
const char* const kLines[] = {"Label_LiLiang", "Label_MinJie", "Label_ZhiLi", "Label_NaiLi"};

// Counts positions from 0 at the leftmost digit, so for id 60123 position 3 gives 2 and position 4
// gives 3. An id too short for the position gives 0, which matches no group, since groups run from
// 1 to 3.
int digit(int64_t id, size_t n)
{
    const std::string text = std::to_string(id);
    return text.size() > n ? text[n] - '0' : 0;
}

// What the dialog was opened with.
struct Tips {
    int kind = 0;
    std::string text1, text2;
} tips;

} // namespace

int FumoOption::group() const { return digit(id, 3); }
int FumoOption::tier() const { return digit(id, 4); }

std::vector<FumoOption> EquitFuMoUI::optionsFor(int64_t slot)
{
    std::vector<FumoOption> out;
    // A row without a buwei is skipped; other absent fields become 0, so such a row still appears,
    // for example with no cost.
    configures::designTable("cfg_fumo").forEachRow([&](std::string_view, const configures::DesignRow& row) {
        auto whole = [&](const char* field) -> std::optional<int64_t> {
            if (auto v = row.number(field))
                return wholeNumber(*v, Whole::Floor);
            return std::nullopt;
        };
        const auto buwei = whole("buwei");
        if (!buwei || *buwei != slot)
            return;
        out.push_back({whole("id").value_or(0), *buwei, whole("type1").value_or(0), whole("jiacheng").value_or(0),
                       whole("cost1").value_or(0), whole("cost2").value_or(0)});
    });
    // The order matters to the callers: init takes tab captions from positions 0, 4 and 8, and
    // showGroup maps the k-th option of a group to row k.
    std::sort(out.begin(), out.end(), [](const FumoOption& a, const FumoOption& b) { return a.id < b.id; });
    return out;
}

int64_t EquitFuMoUI::enchantLevel(const json& record)
{
    const int64_t star = ZUVORecordWhole(record, "star", Whole::Floor);
    // This is the factor the coin price is multiplied by: a star of 3 gives 15, so a cost1 of 200
    // comes to 3000 coins. Star 0 gives 1 instead of 0, otherwise the enchant would cost no coins.
    return star == 0 ? 1 : 5 * star;
}

std::string EquitFuMoUI::optionText(const FumoOption& option)
{
    // jiacheng is in hundredths of a percent: 500 reads "+5%" and 550 reads "+5.5%".
    return EquipmentText::attributeName(option.type1) + "+" +
           EquipmentText::number(static_cast<double>(option.jiacheng) / 100) + "%";
}

Ptr<EquitFuMoUI> EquitFuMoUI::open()
{
    auto root = ZUVORootLayer();
    // The screen is found by its tag on the root layer; the cast gives null if the node there is
    // of another type.
    return root ? std::dynamic_pointer_cast<EquitFuMoUI>(root->getChildByTag(kTag)) : nullptr;
}

void funcShowEquitFuMoUI(const json& eid, const json& uid)
{
    auto root = ZUVORootLayer();
    // The tag keeps the screen single: a second request while one is open does nothing.
    if (!root || root->getChildByTag(EquitFuMoUI::kTag))
        return;
    const int64_t e = ZUVOWholeOr(eid, Whole::Floor), u = ZUVOWholeOr(uid, Whole::Floor);
    // A piece is identified by eid and uid together, so both must match; if no piece does, no
    // screen opens.
    for (const auto& piece : ZUVO_Equipment)
        if (ZUVORecordWhole(piece, "eid", Whole::Floor) == e && ZUVORecordWhole(piece, "uid", Whole::Floor) == u) {
            if (auto screen = EquitFuMoUI::create(piece)) {
                root->addChild(screen, kGrowthZOrder, EquitFuMoUI::kTag);
                setText(named(screen->root(), "Label_Des"), ZUVOGetLanguage("ID8149"));
            }
            return;
        }
}

Ptr<EquitFuMoUI> EquitFuMoUI::create(const json& record)
{
    // The shared pointer must exist before init runs, because init takes a weak reference to the
    // screen for its button callbacks.
    auto screen = std::make_shared<EquitFuMoUI>();
    if (!screen->init(record))
        return nullptr;
    return screen;
}

Ptr<ui::Widget> EquitFuMoUI::row(int k) const
{
    return named(named(layout_, "Image_Top4"), "Image_" + std::to_string(k));
}

bool EquitFuMoUI::init(const json& record)
{
    if (!record.is_object())
        return false;
    // A copy: later changes to the equipment list do not reach it, which is why enchanted updates
    // both.
    equitInfo = record;
    equitID = ZUVORecordWhole(record, "eid", Whole::Floor);
    UserID = ZUVORecordWhole(record, "uid", Whole::Floor);
    EquitLv = enchantLevel(record);
    FuMoInfo = optionsFor(ZUVORecordWhole(record, "etype", Whole::Floor));
    layout_ = ui::loadLayout("EquitFuMoUI.json");
    addChild(layout_);
    // The callbacks are held by widgets inside the screen's own layout, so a strong reference here
    // would form a cycle and keep the screen alive after it is removed.
    auto weak = weakSelf<EquitFuMoUI>();
    ZUVOGrowthHelpButton(named(named(layout_, "Panel_DiR"), "Button_Help"), kHelpIndex, "HID30", true);
    onRelease(named(layout_, "Button_Close"), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    auto top3 = named(layout_, "Panel_Top3");
    // With four options to a group in id order, the first option of group g sits at (g - 1) * 4,
    // so group 3 is named after option 8. A shorter menu gives an empty caption instead of reading
    // past the end.
    auto nameOf = [&](size_t i) { return i < FuMoInfo.size() ? EquipmentText::attributeName(FuMoInfo[i].type1) : ""; };
    setText(named(top3, "ShowLabel"), nameOf(0));
    for (int g = 1; g <= 3; ++g) {
        auto tab = named(top3, kTabs[g - 1]);
        setText(tab, nameOf(static_cast<size_t>(g - 1) * 4));
        onRelease(tab, [weak, g] {
            if (auto self = weak.lock())
                self->showGroup(g);
        });
    }
    auto top4 = named(layout_, "Image_Top4");
    setText(named(top4, "Button_FuMo"), ZUVOGetLanguage("ID8063"));
    onRelease(named(top4, "Button_FuMo"), [weak] {
        if (auto self = weak.lock())
            self->enchant();
    });
    for (int k = 1; k <= 4; ++k) {
        auto r = row(k);
        if (!r)
            continue;
        r->setTouchEnabled(true);
        // The row number is captured by value, so each row reports its own k and not the loop's
        // last one.
        zuvo_ui::onRelease(r, [weak, k] {
            if (auto self = weak.lock())
                self->tapRow(k);
        }, {.feedback = false});
    }
    // This must come before showGroup, which reads the curfuMoId set here to decide which tiers
    // are still open.
    drawCurrent();
    showGroup(1);
    drawPiece();
    return true;
}

void EquitFuMoUI::drawCurrent()
{
    curfuMoId = ZUVORecordWhole(equitInfo, "fumoid", Whole::Floor);
    auto label = named(layout_, "Label_FuMo");
    if (curfuMoId == 0)
        return setText(label, ZUVOGetLanguage("ID5009"));
    std::string text = ZUVOGetLanguage("ID5008");
    // The current enchant is described only if it is in this slot's menu; otherwise the label
    // keeps just the leading text.
    for (const auto& option : FuMoInfo)
        if (option.id == curfuMoId)
            text += optionText(option);
    setText(label, text);
}

void EquitFuMoUI::drawPiece()
{
    auto panel = named(layout_, "Panel_Top2Date");
    setText(named(panel, "Label_PingFen"), ZUVOGetLanguage("ID100203") + " " + std::to_string(ZUVOGetScore(equitInfo)));
    setText(named(panel, "Label_BaoJi"), EquipmentText::mainLine(equitInfo));
    const auto lines = ZUVOPackedAttributes(equitInfo);
    auto fumo = named(layout_, "Label_FuMo");
    for (size_t i = 0; i < 4; ++i) {
        auto label = named(panel, kLines[i]);
        if (i >= lines.size()) {
            setText(label, "");
            // The label moves up from wherever it stands, so a piece with two attribute lines
            // raises it by 50 in all. The shift adds up over calls; init makes the one call for
            // each loaded layout.
            if (fumo)
                fumo->setPositionY(fumo->getPositionY() + kLineStep);
            continue;
        }
        if (lines[i].id > 0)
            setText(label, EquipmentText::attributeName(lines[i].id) + " +" + EquipmentText::number(lines[i].value));
    }
    const int slot = ZUVORecordWhole<int>(equitInfo, "etype", Whole::Floor);
    if (auto holder = named(panel, "Image_ItemIcon")) {
        // Clears the holder first so that the new icon replaces what was there. icon_ is kept
        // because enchanted plays its flash on it.
        holder->removeAllChildren();
        icon_ = EquipmentSprite::create(0, 1, slot, equitInfo);
        icon_->hideBottomName();
        icon_->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(icon_);
    }
    setText(named(panel, "Label_ItemName"), ZUVOEquipmentName(slot));
    auto name = child(child(panel, 1001), 1);
    setText(name, ZUVORecordText(equitInfo, "ename"));
    setTextColour(name, 255, 255, 255);
}

void EquitFuMoUI::drawTotals()
{
    auto totals = child(named(layout_, "Panel_DiR"), 1);
    setText(child(totals, 1), ZUVOGetUserCoin());
    setText(child(totals, 2), std::to_string(wholeNumber(ZUVOItemCount(kDust), Whole::Floor)));
}

void EquitFuMoUI::showGroup(int group)
{
    // An out-of-range group falls to the nearest one: 0 shows group 1 and 9 shows group 3.
    fuMoIdType = std::clamp(group, 1, 3);
    auto top3 = named(layout_, "Panel_Top3");
    for (int g = 1; g <= 3; ++g)
        setChosen(named(top3, kTabs[g - 1]), g == fuMoIdType);
    // Rebuilding the table invalidates pointers that selected returned earlier.
    fuMoIdTable.clear();
    for (const auto& option : FuMoInfo)
        if (option.group() == fuMoIdType)
            fuMoIdTable.push_back(option);
    const double dust = ZUVOItemCount(kDust);
    for (int k = 1; k <= 4; ++k) {
        auto r = row(k);
        const bool has = static_cast<size_t>(k) <= fuMoIdTable.size();
        if (has) {
            const FumoOption& option = fuMoIdTable[static_cast<size_t>(k - 1)];
            setText(named(r, "Label_Q"), optionText(option));
            auto coins = named(r, "Label_H");
            // The price shown uses the same cost1 * EquitLv product that enchant compares with the
            // player's coins.
            setText(coins, std::to_string(option.cost1 * EquitLv));
            auto dustLabel = child(coins, 1);
            setText(dustLabel, option.cost2 > 0 ? std::to_string(option.cost2) : "");
            // The dust cost turns red when the player holds less than it asks; holding exactly
            // enough keeps the normal colour.
            const auto colour = dust < static_cast<double>(option.cost2) ? ZUVO_ColoeRRed : ZUVO_FontColoer;
            setTextColour(dustLabel, colour.r, colour.g, colour.b);
        }
    }
    drawTotals();
    // The present enchant restricts the rows only on the tab of its own group. On the other tabs
    // currentTier stays 0, so all four rows remain open.
    const bool current = curfuMoId != 0 && digit(curfuMoId, 3) == fuMoIdType;
    const int currentTier = current ? digit(curfuMoId, 4) : 0;
    for (int k = 1; k <= 4; ++k) {
        auto box = std::dynamic_pointer_cast<ui::CheckBox>(named(row(k), "CheckBox_" + std::to_string(k)));
        // Only tiers above the present one can be picked. With enchant 60123 on tab 2, rows 1 to 3
        // lose their boxes, row 3 gets the marker and row 4 stays open.
        tappable_[k - 1] = k > currentTier;
        if (box) {
            box->setSelected(false);
            box->setVisible(tappable_[k - 1]);
        }
        if (auto marker = child(row(k), 2))
            marker->setVisible(current && k == currentTier);
    }
    // Ticks the next tier up, or the first row when the group holds no current enchant. At tier 4
    // this comes to 5, so nothing is ticked.
    const int preselect = current ? currentTier + 1 : 1;
    if (preselect <= 4 && static_cast<size_t>(preselect) <= fuMoIdTable.size())
        if (auto box = std::dynamic_pointer_cast<ui::CheckBox>(named(row(preselect), "CheckBox_" + std::to_string(preselect))))
            box->setSelected(true);
}

bool EquitFuMoUI::rowSelected(int k) const
{
    auto box = std::dynamic_pointer_cast<ui::CheckBox>(named(row(k), "CheckBox_" + std::to_string(k)));
    return box && box->isSelected();
}

// The range test runs first because k also indexes the array, whose entries start at 0 while rows
// start at 1.
bool EquitFuMoUI::rowTappable(int k) const { return k >= 1 && k <= 4 && tappable_[k - 1]; }

void EquitFuMoUI::tapRow(int k)
{
    if (!rowTappable(k))
        return;
    // Read before the loop changes the boxes. Tapping an unticked row moves the tick there, while
    // tapping the ticked row clears it and leaves no selection.
    const bool was = rowSelected(k);
    for (int i = 1; i <= 4; ++i)
        if (auto box = std::dynamic_pointer_cast<ui::CheckBox>(named(row(i), "CheckBox_" + std::to_string(i))))
            box->setSelected(!was && i == k);
}

// The pointer leads into fuMoIdTable and lasts until the next showGroup. A ticked row with no
// option behind it counts as no selection.
const FumoOption* EquitFuMoUI::selected() const
{
    for (int k = 1; k <= 4; ++k)
        if (rowSelected(k))
            return static_cast<size_t>(k) <= fuMoIdTable.size() ? &fuMoIdTable[static_cast<size_t>(k - 1)] : nullptr;
    return nullptr;
}

void EquitFuMoUI::enchant()
{
    const FumoOption* option = selected();
    if (!option)
        return prompt(ZUVOGetLanguage("IDQXZFMLX"));
    // Coins are tested before dust, so a player short of both gets the response for coins.
    if (static_cast<double>(User::getInstance().ucoin) < static_cast<double>(option->cost1 * EquitLv))
        return ZUVOcheck_TQ_LD_XDL(shared_from_this());
    if (ZUVOItemCount(kDust) < static_cast<double>(option->cost2))
        return prompt(ZUVOGetLanguage("IDFMZCBZ"));
    send(*option);
}

void fuMoSendNet()
{
    auto screen = EquitFuMoUI::open();
    if (!screen)
        return;
    if (const FumoOption* option = screen->selected())
        screen->send(*option);
}

void EquitFuMoUI::send(const FumoOption& option)
{
    // The call carries the option first and then the piece's eid; uid is used just to find the
    // piece in the reply.
    const json param = json::array({option.id, equitID});
    ZUVOCall("fumoEquip", param.dump())
        .refused(ZUVOGetLanguage("IDQSTC"))
        .send(this, [this, option](const ServerResponse& reply) {
            const json list = ZUVOGrowthRecords(reply[2][3]);
            const json coins = serverWhole(reply[2][6].json(), Whole::Truncate, reply[2][6].path());
            json record;
            for (const auto& piece : list)
                if (ZUVORecordWhole(piece, "eid", Whole::Floor) == equitID &&
                    ZUVORecordWhole(piece, "uid", Whole::Floor) == UserID)
                    record = piece;
            // record stays null if no entry matched both ids. Throwing here, before enchanted
            // runs, leaves the screen, the list and the dust count untouched.
            if (!record.is_object())
                throw engine::GameError("fumoEquip returned no record of the piece");
            enchanted(record, option, coins);
        });
}

void EquitFuMoUI::enchanted(const json& record, const FumoOption& option, const json& coins)
{
    equitInfo = record;
    // Spent before showGroup, so that the dust costs are coloured against the remaining amount.
    ZUVOItemSpend(kDust, option.cost2);
    for (auto& piece : ZUVO_Equipment)
        if (ZUVORecordWhole(piece, "eid", Whole::Floor) == equitID &&
            ZUVORecordWhole(piece, "uid", Whole::Floor) == UserID)
            piece["fumoid"] = option.id;
    // The enchant is written over whatever fumoid the returned record has, so drawCurrent below
    // shows the option just bought.
    equitInfo["fumoid"] = option.id;
    drawCurrent();
    showGroup(fuMoIdType);
    // showGroup has just ticked the next tier; clearing it means that another enchant needs a
    // fresh choice.
    for (int k = 1; k <= 4; ++k)
        if (auto box = std::dynamic_pointer_cast<ui::CheckBox>(named(row(k), "CheckBox_" + std::to_string(k))))
            box->setSelected(false);
    funcHiddleFuMoTipsUI();
    ZUVOsetUserCoin(coins);
    // showGroup already drew the totals, but with the old coins, so they are drawn again after the
    // new amount is set.
    drawTotals();
    ZUVOFumoFlash(icon_.get());
    ZUVOFumoStamp(layout_.get());
    ZUVORefreshWearer(record);
}

void funcShowEquitFuMoTipsUI(int kind, const std::string& text1, const std::string& text2)
{
    tips = {kind, text1, text2};
    auto scene = engine::Director::instance().runningScene();
    if (!scene || scene->getChildByTag(EquitFuMoUI::kTipsTag))
        return;
    auto dialog = ui::loadLayout("EquitFuMoTipsUI.json");
    auto panel = named(dialog, "Panel_Di");
    // Kind 1 shows a panel with one text and kind 2 a panel with two; any other kind hides both.
    named(panel, "PanelDate")->setVisible(kind == 1);
    named(panel, "Panel_Date1")->setVisible(kind == 2);
    if (kind == 1) {
        setText(named(panel, "Label2"), text1);
    } else if (kind == 2) {
        setText(named(panel, "Label_2"), text1);
        setText(named(panel, "Label_4"), text2);
    }
    auto yes = named(panel, "Button_QueDing"), no = named(panel, "Button_QuXiao");
    setText(yes, ZUVOGetLanguage("ID1001"));
    setText(no, ZUVOGetLanguage("ID1002"));
    // Confirming sends the request but does not close the dialog; enchanted closes it once the
    // reply has been accepted.
    onRelease(yes, [] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        fuMoSendNet();
    });
    onRelease(no, [] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        funcHiddleFuMoTipsUI();
    });
    scene->addChild(dialog, 10, EquitFuMoUI::kTipsTag);
}

void funcHiddleFuMoTipsUI()
{
    if (auto scene = engine::Director::instance().runningScene())
        scene->removeChildByTag(EquitFuMoUI::kTipsTag);
}
