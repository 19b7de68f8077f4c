/*
 * Finds one piece in ZUVO_Equipment by eid and uid and works on a copy, equitInfo, whose two
 * enchant texts become the rows of fumoItems. The list is drawn from those rows, and its check
 * boxes write the locks back into them. A roll needs a chosen stone first, and the coin and
 * diamond costs in needCoin and needUg are booked when the reply arrives. Both replies, to a roll
 * and to a confirm, go through writeBack, dealFomoInfo and refreshListView in that order, so the
 * shared piece, the rows and the picture stay in step.
 */
#include "Layer/EquipmentLayer/EquitFuMoNewUI.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/CheckBox.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

constexpr int kHelpIndex = 7;
// Eight frames of 1/12 second last 2/3 second, the same as kStampSeconds, so the flash and the
// stamp run equally long.
constexpr int kFlashFrames = 8;
constexpr float kFlashFrame = 1.f / 12, kStampSeconds = 2.f / 3;

// One parsed entry of an enchant text, before it is paired into a FumoItem.
struct Line {
    int64_t type = 0;
    std::string add;
    int64_t star = 0;
};

// Entries are split by commas and their fields by bars: "3|+5|2,7|+9|1" gives type 3, add "+5",
// star 2, then type 7, add "+9", star 1. An empty text gives no lines.
std::vector<Line> linesOf(const std::string& text)
{
    std::vector<Line> out;
    for (const auto& entry : ZUVOSplit(text, ',').value_or(std::vector<std::string>{})) {
        const auto parts = ZUVOSplit(entry, '|').value_or(std::vector<std::string>{});
        Line line;
        line.type = parts.empty() ? 0 : tryServerWhole(json(parts[0]), Whole::Floor).value_or(0);
        // Type 0 marks a free half of a row in dealFomoInfo, so an entry whose type is missing,
        // unreadable or 0 must not get through. A missing add or star merely falls back to "" or
        // 0.
        if (line.type == 0)
            continue;
        line.add = parts.size() > 1 ? parts[1] : "";
        line.star = parts.size() > 2 ? tryServerWhole(json(parts[2]), Whole::Floor).value_or(0) : 0;
        out.push_back(line);
    }
    return out;
}

// A value that is not a string reads as "", which the callers take as "no lines".
std::string textField(const json& record, const char* key)
{
    const json& v = ZUVORecordField(record, key);
    return v.is_string() ? v.get<std::string>() : "";
}

bool sameIds(const json& record, int64_t eid, int64_t uid)
{
    return ZUVORecordWhole(record, "eid", Whole::Floor) == eid && ZUVORecordWhole(record, "uid", Whole::Floor) == uid;
}

} // namespace

void ZUVOFumoFlash(engine::Node* icon)
{
    if (!icon)
        return;
    auto flash = engine::Sprite::create("effect_fumo_01.png");
    flash->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
    // The sprite removes itself once the frames have played, so repeated confirms leave no flashes
    // behind on the icon.
    flash->runAction(engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(kFlashFrames, "effect_fumo_%02d.png", kFlashFrame)),
         engine::RemoveSelf::create()}));
    icon->addChild(flash, 100);
}

void ZUVOFumoStamp(engine::Node* parent)
{
    if (!parent)
        return;
    // A stamp still showing from an earlier confirm is taken away first, otherwise two would
    // overlap on the same parent.
    parent->removeChildByName(kSuccessStampName);
    if (auto stamp = ZUVOCommonSuccessAction(parent, "text_fumo_chenggong.png"))
        stamp->runAction(engine::Sequence::create({engine::DelayTime::create(kStampSeconds), engine::RemoveSelf::create()}));
}

void funcShowEquitFuMoNewUI(const json& eid, const json& uid)
{
    auto root = ZUVORootLayer();
    if (!root || root->getChildByTag(EquitFuMoNewUI::kTag))
        return;
    // create gives null when the piece is not in the list or the layout lacks a required widget,
    // and then nothing is opened.
    if (auto screen = EquitFuMoNewUI::create(eid, uid))
        root->addChild(screen, kGrowthZOrder, EquitFuMoNewUI::kTag);
}

std::string EquitFuMoNewUI::lineName(int64_t type)
{
    // The row key is not the enchant type, so the rows are scanned and the first one whose type
    // column matches gives the name.
    for (int key = 1; key <= 20; ++key)
        if (const auto* row = configures::designRow("cfg_fumo", key);
            row && wholeNumber(row->number("type").value_or(0), Whole::Floor) == type)
            return row->text("name").value_or("");
    return "";
}

// Brings the rows in line with a record. The present halves are rebuilt from old when there are no
// rows yet, or when fresh is empty because no candidates are pending; a rebuild drops the locks.
// With candidates pending, existing rows keep their present half and their lock, and only the
// candidate halves are replaced.
void EquitFuMoNewUI::dealFomoInfo(std::vector<FumoItem>& items, const std::string& old, const std::string& fresh)
{
    if ((items.empty() && !old.empty()) || (!old.empty() && fresh.empty())) {
        items.clear();
        for (const auto& line : linesOf(old))
            items.push_back({.type = line.type, .name = lineName(line.type), .add = line.add, .star = line.star});
    }
    // Rows of type 0 held a surplus candidate and no present line. They were appended at the end,
    // so erasing them does not shift the positions that the locks and lockList refer to.
    std::erase_if(items, [](const FumoItem& item) { return item.type == 0; });
    for (auto& item : items) {
        item.typeNew = item.starNew = 0;
        item.nameNew.clear();
        item.addNew.clear();
    }
    // Candidates fill the rows from the top. With two present lines and three candidates, the
    // first two are paired and the third gets a new row whose present half stays empty.
    for (const auto& line : linesOf(fresh)) {
        auto free = std::find_if(items.begin(), items.end(), [](const FumoItem& i) { return i.typeNew == 0; });
        if (free == items.end()) {
            items.push_back({});
            free = items.end() - 1;
        }
        free->typeNew = line.type;
        free->nameNew = lineName(line.type);
        free->addNew = line.add;
        free->starNew = line.star;
    }
}

Ptr<EquitFuMoNewUI> EquitFuMoNewUI::create(const json& eid, const json& uid)
{
    // initLayer hands out weak references to the screen, so it has to be owned by a shared pointer
    // before that call.
    auto screen = std::make_shared<EquitFuMoNewUI>();
    if (!screen->initLayer(eid, uid))
        return nullptr;
    return screen;
}

bool EquitFuMoNewUI::initLayer(const json& eid, const json& uid)
{
    equitID = ZUVOWholeOr(eid, Whole::Floor);
    UserID = ZUVOWholeOr(uid, Whole::Floor);
    // equitInfo is a copy, so later changes to the shared list do not reach it; writeBack updates
    // both.
    for (const auto& piece : ZUVO_Equipment)
        if (sameIds(piece, equitID, UserID))
            equitInfo = piece;
    if (!equitInfo.is_object())
        return false;
    dealFomoInfo(fumoItems, textField(equitInfo, "resetpstrold"), textField(equitInfo, "resetpstrnew"));
    layout_ = ui::loadLayout("EquitFuMoUI_1.json");
    addChild(layout_);
    auto frame = named(layout_, "Panel_DiR");
    auto info = named(frame, "ImageInfo");
    actions_ = named(frame, "ImageBotton");
    list_ = named(named(info, "ImageCurrentInfo"), "ListView");
    template_ = named(info, "PanelCell");
    chooser_ = named(layout_, "PanelChoose");
    // These widgets are required. The stone chooser is not: without it the screen still opens, and
    // openChooser stops after its stock check.
    if (!frame || !info || !actions_ || !list_ || !template_)
        return false;
    template_->setVisible(false);
    if (chooser_)
        chooser_->setVisible(false);

    const std::string score = ZUVOGetLanguage("ID100203") + " " + std::to_string(ZUVOGetScore(equitInfo));
    setText(named(info, "Label_PingFen"), score);
    setText(named(info, "Label_Mofa"), ZUVOGetLanguage("ID100400") + " " + std::to_string(ZUVOGetScore(equitInfo)));
    const int slot = ZUVORecordWhole<int>(equitInfo, "etype", Whole::Floor);
    if (auto holder = named(info, "Image_ItemIcon")) {
        icon_ = EquipmentSprite::create(0, 1, slot, equitInfo);
        icon_->hideBottomName();
        icon_->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(icon_);
    }
    setText(named(info, "LabelItemType"), ZUVOEquipmentName(slot));
    auto name = child(child(info, 1001), 1);
    setText(name, ZUVORecordText(equitInfo, "ename"));
    const auto white = ZUVOGetEquipmentNameColor(0);
    setTextColour(name, white.r, white.g, white.b);
    refreshListView();

    auto user = named(actions_, "ImageUser");
    setText(named(user, "LabelNumCoin"), "0");
    setText(named(user, "LabelNumGold"), "0");
    if (auto kuang = named(named(actions_, "ButtonChoose"), "ImageKuang"))
        kuang->setVisible(false);
    // The button callbacks hold the screen weakly. A strong reference would form a cycle, as the
    // screen owns the widgets that own the callbacks, and would keep it alive after closing.
    auto weak = weakSelf<EquitFuMoNewUI>();
    auto on = [weak](const Ptr<ui::Widget>& button, void (EquitFuMoNewUI::*action)()) {
        onRelease(button, [weak, action] {
            if (auto self = weak.lock())
                (self.get()->*action)();
        });
    };
    on(named(actions_, "ButtonChoose"), &EquitFuMoNewUI::openChooser);
    on(named(actions_, "ButtonRefresh"), &EquitFuMoNewUI::roll);
    on(named(actions_, "ButtonFumo"), &EquitFuMoNewUI::confirm);
    // A piece can arrive with candidates left from an earlier roll, and these can be confirmed at
    // once without rolling again.
    setFumoEnabled(!textField(equitInfo, "resetpstrnew").empty());
    onRelease(named(frame, "Button_Close"), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    ZUVOGrowthHelpButton(named(frame, "Button_Help"), kHelpIndex, "HID30", true);
    if (chooser_) {
        onRelease(named(chooser_, "Button_Close"), [weak] {
            if (auto self = weak.lock(); self && self->chooser_)
                self->chooser_->setVisible(false);
        });
        auto slots = named(chooser_, "ImageBotton");
        for (size_t i = 0; i < std::size(kStones); ++i) {
            // The slots carry tags 1 to 4 for kStones[0] to kStones[3], so tag 2 picks stone 608.
            // The stock is read again at the tap because it may have changed since the chooser was
            // drawn.
            const int64_t stone = kStones[i];
            onRelease(child(slots, static_cast<int64_t>(i + 1)), [weak, stone] {
                if (auto self = weak.lock(); self && ZUVOItemCount(stone) > 0)
                    self->chooseStone(stone);
            });
        }
    }
    return true;
}

void EquitFuMoNewUI::setFumoEnabled(bool enabled)
{
    if (auto button = named(actions_, "ButtonFumo")) {
        button->setEnabled(enabled);
        button->setBright(enabled);
    }
}

// Rebuilds the list from the template row. It must run after fumoItems changes, since each check
// box remembers the index its row had when the list was built.
void EquitFuMoNewUI::refreshListView()
{
    auto list = std::dynamic_pointer_cast<ui::ListView>(list_);
    if (!list)
        return;
    list->removeAllItems();
    auto weak = weakSelf<EquitFuMoNewUI>();
    const std::string starWord = ZUVOGetLanguage("ID2294");
    for (size_t i = 0; i < fumoItems.size(); ++i) {
        const FumoItem& item = fumoItems[i];
        auto row = template_->clone();
        row->setVisible(true);
        // A half counts as filled by its star, not its type, so a line with star 0 is not shown
        // although it keeps its row.
        const bool present = item.star != 0, candidate = item.starNew != 0;
        for (const char* part : {"ImageBgInfo1", "LabelName", "LabelAdd", "LabelStar", "CheckBoxLock", "LabelLock"})
            if (auto w = named(row, part))
                w->setVisible(present);
        if (present) {
            setText(named(row, "LabelName"), item.name);
            setText(named(row, "LabelAdd"), item.add);
            setText(named(row, "LabelStar"), std::to_string(item.star) + starWord);
            if (auto box = std::dynamic_pointer_cast<ui::CheckBox>(named(row, "CheckBoxLock"))) {
                box->setSelected(item.lock);
                box->addEventListener([weak, i](ui::CheckBox* sender, ui::CheckBoxEventType type) {
                    auto self = weak.lock();
                    if (!self)
                        return;
                    const bool locked = type == ui::CheckBoxEventType::Selected;
                    self->setLock(i, locked);
                    // setLock may refuse because the limit is reached. The box has already ticked
                    // itself by then, so it is cleared again to match the row.
                    if (locked && i < self->fumoItems.size() && !self->fumoItems[i].lock)
                        sender->setSelected(false);
                });
            }
        }
        for (const char* part : {"LabelNameNew", "LabelAddNew", "LabelStarNew"})
            if (auto w = named(row, part)) {
                w->setVisible(candidate);
                // The candidate of a locked row is greyed, and its background below is tinted and
                // shown even without a candidate. Both follow the lock as it was when the list was
                // built, because setLock does not redraw.
                if (candidate && item.lock)
                    setTextColour(w, 120, 120, 110);
            }
        auto candidateBg = named(row, "ImageBgInfoNew");
        if (candidateBg) {
            candidateBg->setVisible(candidate || item.lock);
            if (item.lock)
                candidateBg->setColor({210, 79, 82});
        }
        if (candidate) {
            setText(named(row, "LabelNameNew"), item.nameNew);
            setText(named(row, "LabelAddNew"), item.addNew);
            setText(named(row, "LabelStarNew"), std::to_string(item.starNew) + starWord);
        }
        if (auto arrow = named(row, "ImageChange"))
            arrow->setVisible(present || candidate);
        list->pushBackCustomItem(row);
    }
    list->refreshView();
}

void EquitFuMoNewUI::setLock(size_t row, bool locked)
{
    if (row >= fumoItems.size())
        return;
    if (locked && !fumoItems[row].lock) {
        // The count is taken before the new lock is added, so four locks pass and the fifth brings
        // the prompt. Locking a row that is already locked changes nothing.
        const auto count = std::count_if(fumoItems.begin(), fumoItems.end(), [](const FumoItem& i) { return i.lock; });
        if (static_cast<size_t>(count) >= kMaxLocks)
            prompt(ZUVOGetLanguage("IDL7024"));
        else
            fumoItems[row].lock = true;
    } else if (!locked) {
        fumoItems[row].lock = false;
    }
    // The price is counted afresh from the rows, not stepped up and down, so a refused or repeated
    // call cannot make it drift. Three locks cost 3 * 5 = 15 diamonds.
    needUg = kLockDiamonds *
             std::count_if(fumoItems.begin(), fumoItems.end(), [](const FumoItem& i) { return i.lock; });
    setText(named(named(actions_, "ImageUser"), "LabelNumGold"), std::to_string(needUg));
}

// Positions are 0-based rows of fumoItems: locks on the first and third row give "0-2", no locks
// give "".
std::string EquitFuMoNewUI::lockList() const
{
    std::string out;
    for (size_t i = 0; i < fumoItems.size(); ++i) {
        if (!fumoItems[i].lock)
            continue;
        if (!out.empty())
            out += '-';
        out += std::to_string(i);
    }
    return out;
}

void EquitFuMoNewUI::openChooser()
{
    double held = 0;
    for (int64_t stone : kStones)
        held += ZUVOItemCount(stone);
    // The chooser does not open unless at least one stone of some kind is held.
    if (held <= 0)
        return prompt(ZUVOGetLanguage("ID100486"));
    if (!chooser_)
        return;
    auto slots = named(chooser_, "ImageBotton");
    for (size_t i = 0; i < std::size(kStones); ++i) {
        auto slot = child(slots, static_cast<int64_t>(i + 1));
        if (!slot)
            continue;
        const auto* row = configures::designRow("cfg_item", kStones[i]);
        const int64_t quality = row ? wholeNumber(row->number("quality").value_or(0), Whole::Floor) : 0;
        // Frame pictures are numbered from 1 and qualities from 0, so quality 2 loads
        // "table_equip_03.png". A stone without a table row counts as quality 0.
        loadImage(slot, "table_equip_0" + std::to_string(quality + 1) + ".png");
        if (row)
            loadImage(named(slot, "img"), row->text("picindex").value_or("") + ".png");
        const double count = ZUVOItemCount(kStones[i]);
        setText(named(slot, "LabelNum"), std::to_string(wholeNumber(count, Whole::Floor)));
        setText(named(slot, "LabelName"), row ? row->text("name").value_or("") : "");
        // A stone that is out of stock stays visible but is greyed and takes no touch.
        slot->setTouchEnabled(count > 0);
        if (auto grey = named(slot, "PanelHui"))
            grey->setVisible(count <= 0);
    }
    chooser_->setVisible(true);
}

// Does not look at the stock itself; the slot callback has done so. The coin price applies from
// here on, as a non-empty fuMoId is what lets roll go ahead.
void EquitFuMoNewUI::chooseStone(int64_t item)
{
    auto choose = named(actions_, "ButtonChoose");
    auto kuang = named(choose, "ImageKuang");
    if (const auto* row = configures::designRow("cfg_item", item)) {
        const int64_t quality = wholeNumber(row->number("quality").value_or(0), Whole::Floor);
        loadImage(kuang, "table_equip_0" + std::to_string(quality + 1) + ".png");
        loadImage(named(kuang, "ImageItem"), row->text("picindex").value_or("") + ".png");
    }
    if (kuang)
        kuang->setVisible(true);
    fuMoId = std::to_string(item);
    needCoin = kRollCoins;
    setText(named(named(actions_, "ImageUser"), "LabelNumCoin"), std::to_string(needCoin));
    if (chooser_)
        chooser_->setVisible(false);
}

// Checks the stone, then the diamonds for the locks, then the coins, and stops at the first that
// is lacking. Nothing is booked here; rolled does that once the server has answered.
void EquitFuMoNewUI::roll()
{
    if (fuMoId.empty())
        return prompt(ZUVOGetLanguage("IDL7025"));
    const User& user = User::getInstance();
    if (static_cast<double>(user.ug) < static_cast<double>(needUg))
        return ZUVOGrowthDialog("提示", ZUVOGetLanguage("ID11037"));
    if (static_cast<double>(user.ucoin) < static_cast<double>(needCoin))
        return ZUVOGrowthDialog("提示", ZUVOGetLanguage("ID11048"), [] { ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 5}); });
    // For piece 88, stone 608 and locks on the first and third row this is [88,608,"0-2"].
    const json param = json::array({equitID, ZUVOWholeOr(json(fuMoId), Whole::Floor), lockList()});
    ZUVOCall("resetfumoEquip", param.dump())
        .refused(ZUVOGetLanguage("IDQSTC"))
        .send(this, [this](const ServerResponse& reply) { rolled(ZUVOGrowthRecord(reply[2][2])); });
}

void EquitFuMoNewUI::writeBack(const json& record)
{
    equitInfo = record;
    // The record replaces equitInfo whole but is merged into the shared piece, where keys the
    // record lacks keep their values. The list is classified after the loop so that it sees the
    // new values.
    for (auto& piece : ZUVO_Equipment)
        if (sameIds(piece, equitID, UserID))
            piece.update(record);
    ZUVOClassify(ZUVO_Equipment);
}

void EquitFuMoNewUI::rolled(const json& record)
{
    // The id is read before fuMoId may be cleared below, and the coins are spent before needCoin
    // may go back to 0.
    const int64_t stone = ZUVOWholeOr(json(fuMoId), Whole::Floor);
    ZUVOItemSpend(ZUVOItemId::Coin, needCoin);
    ZUVOItemSpend(ZUVOItemId::Diamond, needUg);
    ZUVOItemDeduct(stone, -1);
    // Tested after the deduction, so using up the last stone drops the choice and the next roll
    // asks for a stone again. While stones remain, the choice and its price carry over.
    if (ZUVOItemCount(stone) <= 0) {
        if (auto kuang = named(named(actions_, "ButtonChoose"), "ImageKuang"))
            kuang->setVisible(false);
        fuMoId.clear();
        needCoin = 0;
        setText(named(named(actions_, "ImageUser"), "LabelNumCoin"), "0");
    }
    writeBack(record);
    // As long as the record brings candidates, the locks survive, and needUg is left alone so that
    // the next roll costs the same diamonds.
    dealFomoInfo(fumoItems, textField(record, "resetpstrold"), textField(record, "resetpstrnew"));
    refreshListView();
    setFumoEnabled(true);
}

// Sends just the eid and books no cost, since the roll was already paid for.
void EquitFuMoNewUI::confirm()
{
    const json param = json::array({equitID});
    ZUVOCall("confirmfumoEquip", param.dump())
        .refused(ZUVOGetLanguage("IDQSTC"))
        .send(this, [this](const ServerResponse& reply) { confirmed(ZUVOGrowthRecord(reply[2][2])); });
}

void EquitFuMoNewUI::confirmed(const json& record)
{
    ZUVOFumoFlash(icon_.get());
    ZUVOFumoStamp(layout_.get());
    ZUVORefreshWearer(record);
    writeBack(record);
    dealFomoInfo(fumoItems, textField(record, "resetpstrold"), textField(record, "resetpstrnew"));
    // Rows that dealFomoInfo did not rebuild still carry their locks. They are cleared before the
    // redraw, which takes the ticks and the tint from them.
    for (auto& item : fumoItems)
        item.lock = false;
    refreshListView();
    setFumoEnabled(false);
    // The locks were cleared without setLock, so the diamond price and its label are reset by
    // hand. The chosen stone and needCoin stay for another roll.
    needUg = 0;
    setText(named(named(actions_, "ImageUser"), "LabelNumGold"), "0");
}
