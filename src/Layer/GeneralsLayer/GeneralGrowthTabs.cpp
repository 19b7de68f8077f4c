/*
 * Runs the equipment, star and quality panels of a general's detail screen. The tabs keep no copy
 * of the general: each fill reads the screen's m_data, so a changed record shows at the next fill.
 * A button or a hold turns into a request sent through ZUVOCall on behalf of the screen. When a
 * wear, star or quality request succeeds, its handler brings the local data up to date, marks the
 * screen changed and calls setid. A hold on a star book is counted locally, in labels and bar
 * only, until it is sent as one request.
 */
#include <algorithm>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/GeneralsLayer/GeneralDetailLayer.h"
#include "Layer/GeneralsLayer/GeneralDetailTabs.h"
#include "Layer/GeneralsLayer/GeneralsMixtureBook.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Layer/MainScreen.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEquipmentGrowth.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "engine/base/Guard.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOSound.h"
#include "engine/scene/Label.h"
#include "ui/LoadingBar.h"
#include "ui/Widget.h"

using nlohmann::json;
using namespace generals_ui;

namespace {

// One key both starts and stops the hold's timer, so sendHold ends exactly the schedule that
// slotTouch began.
constexpr const char* kStarHoldKey = "GeneralStarTab.hold";
constexpr float kHighestNoteWidth = 520.f;

// The guide state is cleared only if this button really carries the finger, so pressing it outside
// the guide leaves that state alone.
void removeFinger(GeneralDetailLayer& screen, const engine::Ptr<engine::Node>& button)
{
    if (button && button->getChildByTag(kTaskFingerTag)) {
        button->removeChildByTag(kTaskFingerTag);
        ZUVOTastGuideData.isTastGuide = false;
        screen.upfinger = false;
    }
}

// The old finger is removed before the conditions are tested, so repeated fills do not stack
// fingers, and one whose guide is over disappears.
void pointFinger(GeneralDetailLayer& screen, const engine::Ptr<engine::Node>& button, int taskType)
{
    if (!button)
        return;
    button->removeChildByTag(kTaskFingerTag);
    if (ZUVOTastGuideData.isTastGuide && screen.upfinger && ZUVOTastGuideData.tastType == taskType)
        ZUVOTastGuideControlFinger(button.get());
}

double attribute(const json& record, const char* field) { return static_cast<double>(ZUVOGeneralAttribute(record, field)); }

// An item without a design row counts as quality 0; the callers add 1, which gives the frame
// table_equip_01.png.
int64_t itemQuality(int64_t item)
{
    const auto* row = configures::designRow("cfg_item", item);
    return row ? row->number("quality").value_or(0) : 0;
}

std::string itemPicture(int64_t item)
{
    const auto* row = configures::designRow("cfg_item", item);
    return row ? row->text("picindex").value_or("") : "";
}

std::string itemName(int64_t item)
{
    const auto* row = configures::designRow("cfg_item", item);
    return row ? row->text("name").value_or("") : "";
}

// The value part of "39|300", in hundredths of a per cent.
int64_t bonusValue(const configures::DesignRow* row, const char* field)
{
    if (!row)
        return 0;
    // For "39|300" the part after the bar is returned, 300, which fillBonuses divides by 100 to
    // show 3 per cent. A text without a bar is read whole, and one that is no number gives 0.
    std::string text = row->text(field).value_or("");
    auto bar = text.find('|');
    auto n = tryServerNumber(json(bar == std::string::npos ? text : text.substr(bar + 1)));
    return n ? tryWholeNumber(*n, Whole::Truncate).value_or(0) : 0;
}

const char* kSkillFields[] = {"pSkill1", "pSkill2", "pSkil3", "pSkill4"};

} // namespace

// ---------------------------------------------------------------- equipment

void GeneralEquipmentTab::build()
{
    // Can run repeatedly: the ten slots are emptied and made anew each time, while the buttons are
    // wired on the first pass only.
    auto p = screen_.panel(5);
    if (!p)
        return;
    const auto* design = configures::designRow("cfg_partner", screen_.m_PartnerId);
    if (auto frame = p->getChildByTag(13))
        if (auto picture = frame->getChildByTag(1)) {
            if (auto file = ZUVOGetPicStrByIndexOrId(screen_.m_PartnerId))
                loadImage(picture, *file);
            // The size is a percentage, so 85 gives a scale of 0.85; 0 or a missing design row
            // means full size.
            const int size = design ? design->number("size").value_or(0) : 0;
            picture->setScale(size == 0 ? 1.f : size / 100.f);
        }
    if (!wired_) {
        wired_ = true;
        onRelease(p->getChildByTag(14), [this] { wear(false); });
        onRelease(p->getChildByTag(15), [this] { wear(true); });
        onRelease(p->getChildByTag(11), [this] { strengthen(); });
    }
    // really tells whether the general wears anything and decides whether the take-off button
    // shows. It is counted afresh here because wear changes it before the server has answered.
    const std::string id = ZUVOGeneralIdText(screen_.m_data);
    really = !ZUVOWornPieces(id).empty();
    if (auto off = p->getChildByTag(15))
        off->setVisible(really);
    for (int k = 0; k < 10; ++k) {
        auto slot = p->getChildByTag(k + 1);
        if (!slot)
            continue;
        slot->removeAllChildren();
        const int etype = kEquipmentSlots[k];
        // The first piece that has this general as euser and the slot's etype is taken. Without a
        // match the record stays null and the cell is created without a piece.
        json record = nullptr;
        for (const auto& piece : ZUVO_Equipment)
            if (tryRecordWhole(piece, "euser", Whole::Floor).value_or(0) == screen_.m_id && tryRecordWhole(piece, "etype", Whole::Floor).value_or(0) == etype) {
                record = piece;
                break;
            }
        const EquipmentSprite::Owner owner{tryRecordWhole<int>(screen_.m_data, "mainp", Whole::Floor).value_or(0), screen_.m_id};
        auto cell = EquipmentSprite::create(1, 1, etype, record, owner, true);
        cell->setPosition(slot->getContentSize().width / 2, slot->getContentSize().height / 2);
        slot->addChild(cell);
    }
}

void GeneralEquipmentTab::wear(bool takeOffAll)
{
    // Only one-key wearing needs vip 3 or level 20; taking off passes without this condition.
    const User& user = User::getInstance();
    if (!takeOffAll && !(user.vip >= 3 || user.ulv >= 20))
        return;
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    json param;
    if (takeOffAll) {
        wearChoice = json::array();
        really = false;
        param = ZUVOWearParam(screen_.m_id, json::array(), true);
    } else {
        wearChoice = ZUVOOneKeyWearChoice(screen_.m_data);
        // The empty choice must be tested first: all_of is true for an empty list, so a general
        // with nothing to put on would otherwise get the message meant for one who already wears
        // the whole choice.
        if (wearChoice.empty())
            return prompt(ZUVOGetLanguage("ID100351"));
        const bool allWorn = std::all_of(wearChoice.begin(), wearChoice.end(), [this](const json& piece) {
            return tryRecordWhole(piece, "euser", Whole::Floor).value_or(0) == screen_.m_id;
        });
        if (allWorn)
            return prompt(ZUVOGetLanguage("IDL7008"));
        really = true;
        param = ZUVOWearParam(screen_.m_id, wearChoice);
    }
    // The reply works with this copy because wearChoice is a member, which another press can
    // replace and another reply can clear while this request is under way. For taking off it is an
    // empty list.
    const json chosen = wearChoice;
    ZUVOCall("setPartnerEquip", param.dump())
        .promptFor(2)
        .onFailure([this](const ServerResponse&, const std::string& text) {
            prompt(text, 2);
            // really was set ahead of the answer, so a refusal derives it again from the pieces
            // actually worn.
            really = !ZUVOWornPieces(ZUVOGeneralIdText(screen_.m_data)).empty();
        })
        .send(&screen_, [this, chosen](const ServerResponse&) {
            screen_._isUpdate = true;
            if (auto off = screen_.panel(5) ? screen_.panel(5)->getChildByTag(15) : nullptr)
                off->setVisible(really);
            // The local equipment changes first, so that the refreshes after it work from the new
            // state.
            ZUVOOneChangeAllEquipment(screen_.m_id, chosen);
            screen_.refreshGeneralInfor();
            screen_.setid(screen_.m_id);
            ZUVORefreshGeneralsByNet(screen_.m_id);
            wearChoice = json::array();
        });
}

void GeneralEquipmentTab::strengthen()
{
    const User& user = User::getInstance();
    if (!(user.vip >= 3 || user.ulv >= 30))
        return;
    const json worn = ZUVOWornPieces(ZUVOGeneralIdText(screen_.m_data));
    if (worn.empty())
        return prompt(ZUVOGetLanguage("ID3305"), 2);
    const StrengthenPlan plan = ZUVOOneKeyQHEquip(worn);
    if (!ZUVOisQHok(worn, plan)) {
        // The steps of a plan that does not pass decide the message. One below the player's level
        // means that piece could still grow, and the same check opens as for missing coins in
        // GeneralQualityTab::press; otherwise ID3302 is shown. At player level 40, steps at 40 and
        // 38 take the first path, 40 and 40 the second.
        const bool below = std::any_of(plan.steps.begin(), plan.steps.end(),
                                       [&](const StrengthenStep& s) { return s.level < user.ulv; });
        if (below)
            ZUVOcheck_TQ_LD_XDL(screen_.shared_from_this());
        else
            prompt(ZUVOGetLanguage("ID3302"), 2);
        return;
    }
    // The discounted price is worked out once, so the amount named in the alert is also the amount
    // deducted after success.
    const int64_t cost = ZUVOGetDiscountPrice(static_cast<double>(plan.total), "cskill7");
    auto root = ZUVORootLayer();
    if (!root)
        return;
    AlertParams params;
    params.titleImage = "提示";
    params.describe = ZUVOFormatText(ZUVOGetLanguage("ID3300"), {static_cast<double>(cost)});
    const json param = ZUVOUpAllEquipParam(worn, plan);
    // The alert hangs on the root layer and may outlast this screen, so its callback tests the
    // weak pointer before it touches the tab or the screen.
    engine::WeakPtr<engine::Node> alive = screen_.weak_from_this();
    params.rightButtonCallBack = [this, alive, param, cost] {
        if (!alive.lock())
            return;
        ZUVOCall("upAllEquip", param.dump()).promptFor(2).send(&screen_, [this, cost](const ServerResponse& reply) {
            const Reply payload = reply[2];
            const json& changed = payload[2].list().json();
            for (const auto& piece : changed)
                ZUVOUpdateEquip(piece);
            ZUVOItemSpend(ZUVOItemId::Coin, cost);
            ZUVORefreshGeneralsByNet(screen_.m_id);
        });
    };
    root->addAlterView(params, false);
}

// ---------------------------------------------------------------- stars

void GeneralStarTab::readCounts()
{
    // Entry i belongs to book 501 + i, since the other star methods index the array with book -
    // 501. Neither build nor refresh calls this, so the counts have to be read before the slots
    // are filled.
    for (int i = 0; i < 5; ++i)
        _itemCount[i] = tryWholeNumber(ZUVOItemCount(kStarBooks[i]), Whole::Truncate).value_or(0);
}

void GeneralStarTab::build()
{
    auto p = screen_.panel(6);
    if (!p)
        return;
    ZUVOButtonAddText(ZUVOGetLanguage("ID8143"), p->getChildByTag(7).get());
    ZUVOButtonAddText(ZUVOGetLanguage("ID8181"), p->getChildByTag(8).get());
    if (auto area = p->getChildByTag(6))
        for (int slot = 0; slot < 5; ++slot) {
            auto icon = child(area->getChildByTag(4 + slot), 1);
            if (!icon)
                continue;
            icon->setTouchEnabled(true);
            icon->addTouchEventListener([this, slot](ui::Widget* sender, ui::TouchEventType type) {
                ZUVOButtonTouchCheckAction(sender);
                // Any event other than began, ended or cancelled becomes 3, which slotTouch
                // ignores, so moving the finger does not end a hold.
                slotTouch(slot, type == ui::TouchEventType::Began ? 0 : type == ui::TouchEventType::Ended ? 1
                                : type == ui::TouchEventType::Canceled                                   ? 2
                                                                                                          : 3);
            });
        }
    onRelease(p->getChildByTag(8), [this] { oneKey(); });
    onRelease(p->getChildByTag(7), [this] {
        removeFinger(screen_, screen_.panel(6)->getChildByTag(8));
        if (auto root = ZUVORootLayer())
            root->addChild(GeneralsMixtureBook::create(), 40);
    });
    pointFinger(screen_, p->getChildByTag(8), 1018);
    refresh();
}

void GeneralStarTab::refresh()
{
    fillBonuses();
    fillSlots();
}

void GeneralStarTab::fillBonuses()
{
    auto p = screen_.panel(6);
    if (!p)
        return;
    const int64_t star = tryRecordWhole(screen_.m_data, "starlv", Whole::Floor).value_or(0);
    static const char* fields[] = {"hpJiacheng", "mpJiacheng", "wufangJiacheng", "mofangJiacheng", "mingzhongJiacheng",
                                   "baojiJiacheng", "shanbiJiacheng", "renxingJiacheng", "zxshjc", "zdshjc"};
    static const char* names[] = {"ID10028", "ID10029", "ID10030", "ID10020", "ID10021",
                                  "ID10022", "ID10023", "ID10024", "ID10026", "ID10027"};
    // Fills one column of five stars and ten bonuses. Only the current level's column has name
    // labels, at tags 16 to 25; the next level's column gets green values instead.
    auto fillColumn = [&](const engine::Ptr<engine::Node>& column, int64_t lit, int64_t key, bool next) {
        if (!column)
            return;
        // As on the card, level 1 lights nothing: lit 3 lights images 1 and 2.
        for (int k = 1; k <= 5; ++k)
            loadImage(column->getChildByTag(k), k < lit ? "icon_star_02.png" : "icon_star_01.png");
        const auto* row = configures::designRow("cfg_partnerlv", key);
        for (int i = 0; i < 10; ++i) {
            auto value = column->getChildByTag(6 + i);
            // Whole division drops the fraction, so a value of 350 shows as 3 per cent.
            setText(value, ZUVOFormatText("+%d%%", {static_cast<double>(bonusValue(row, fields[i]) / 100)}));
            if (next)
                setTextColour(value, 0, 114, 54);
            else
                setText(column->getChildByTag(16 + i), ZUVOFormatText("%s：", {ZUVOGetLanguage(names[i])}));
        }
    };
    const int64_t key = ZUVOStarRowKey(screen_.m_data, star);
    fillColumn(p->getChildByTag(2), star, key, false);
    // Level 6 is the top, so there is no next column to fill. The current column is then set to a
    // fixed x, which repeated fills can do without moving it further.
    const bool top = star >= 6;
    for (int t : {3, 4, 5})
        if (auto c = p->getChildByTag(t))
            c->setVisible(!top);
    if (top) {
        if (auto current = p->getChildByTag(2))
            current->setPositionX(270);
    } else {
        // The next level's bonuses stand in the design row directly after the current one, hence
        // key + 1.
        fillColumn(p->getChildByTag(3), ZUVOAddCounts(star, 1), ZUVOAddCounts(key, 1), true);
    }
}

void GeneralStarTab::fillSlots()
{
    auto area = screen_.panel(6) ? screen_.panel(6)->getChildByTag(6) : nullptr;
    if (!area)
        return;
    const int64_t star = tryRecordWhole(screen_.m_data, "starlv", Whole::Floor).value_or(0);
    const int64_t lowest = ZUVOLowestStarBook(star);
    for (int slot = 0; slot < 5; ++slot) {
        auto holder = area->getChildByTag(4 + slot);
        if (!holder)
            continue;
        // Slot 0 offers the lowest usable book and the others the ones above it, up to 505. With
        // lowest 503, slots 0 to 2 show 503 to 505 and slots 3 and 4 are hidden; lowest 0 hides
        // all five. The upper limit also keeps book - 501 inside _itemCount.
        const int64_t book = lowest == 0 ? 0 : lowest + slot;
        holder->setVisible(book != 0 && book <= 505);
        if (!holder->isVisible())
            continue;
        auto icon = child(holder, 1);
        loadImage(icon, ZUVOFormatFrameName("table_equip_%02d.png", itemQuality(book) + 1));
        if (icon)
            loadImage(icon->getChildByTag(1), itemPicture(book) + ".png");
        setText(holder->getChildByTag(2), ZUVOFormatText("%s%d", {ZUVOGetLanguage("ID8180"), static_cast<double>(ZUVOStarBookExp(book))}));
        setText(holder->getChildByTag(3), std::to_string(_itemCount[book - 501]));
    }
    const auto* row = configures::designRow("cfg_partnerlv", ZUVOStarRowKey(screen_.m_data, star));
    const int64_t min = row ? row->number("zhiciZuixiaoJingyan").value_or(0) : 0;
    const int64_t max = row ? row->number("zhiciZuidaJingyan").value_or(0) : 0;
    // starexp runs on across the levels, so the level's minimum is taken off. With starexp 130,
    // min 100 and max 200 the text reads 30/100 and the bar stands at 30 per cent.
    const int64_t into = ZUVOSubCounts(tryRecordWhole(screen_.m_data, "starexp", Whole::Floor).value_or(0), min), window = max - min;
    auto bar = std::dynamic_pointer_cast<ui::LoadingBar>(area->getChildByTag(2));
    if (star >= 6) {
        setText(area->getChildByTag(1), ZUVOGetLanguage("ID8185"));
        if (bar)
            bar->setPercent(100);
        return;
    }
    setText(area->getChildByTag(1), ZUVOFormatText("%s：%d/%d", {ZUVOGetLanguage("ID8182"), static_cast<double>(into),
                                                                  static_cast<double>(window)}));
    // A window of 0, which a missing design row also gives, fills the bar and so avoids dividing
    // by zero.
    if (bar)
        bar->setPercent(window <= 0 ? 100.f : static_cast<float>(std::clamp<int64_t>(into * 100 / window, 0, 100)));
}

void GeneralStarTab::slotTouch(int slot, int phase)
{
    const int64_t lowest = ZUVOLowestStarBook(tryRecordWhole(screen_.m_data, "starlv", Whole::Floor).value_or(0));
    if (phase == 0) {
        const int64_t book = lowest == 0 ? 0 : lowest + slot;
        // Testing holding keeps a second finger on another slot from taking over a running hold,
        // and a book with no copies left starts none.
        if (book < 501 || book > 505 || _itemCount[book - 501] <= 0 || holding)
            return;
        _useItemId = book;
        _useItemCout = 0;
        holding = true;
        // The first tick runs at once, so even a short tap spends one book. With a single book
        // left that tick already sends and clears holding; a timer started after it would go on
        // counting for a hold that is over.
        tick();
        if (holding)
            screen_.schedule([this](float) { tick(); }, 0.1f, kStarHoldKey);
        return;
    }
    if ((phase == 1 || phase == 2) && holding)
        sendHold();
}

void GeneralStarTab::tick()
{
    // Counts one more book while _itemCount and the record stay as they are, so until the server
    // answers only the label, the text and the bar move.
    ++_useItemCout;
    const int64_t book = _useItemId;
    const int64_t left = _itemCount[book - 501] - _useItemCout;
    auto area = screen_.panel(6)->getChildByTag(6);
    const int64_t star = tryRecordWhole(screen_.m_data, "starlv", Whole::Floor).value_or(0);
    const int slot = static_cast<int>(book - ZUVOLowestStarBook(star));
    if (auto holder = area->getChildByTag(4 + slot))
        setText(holder->getChildByTag(3), std::to_string(left));
    const auto* row = configures::designRow("cfg_partnerlv", ZUVOStarRowKey(screen_.m_data, star));
    const int64_t min = row ? row->number("zhiciZuixiaoJingyan").value_or(0) : 0;
    const int64_t max = row ? row->number("zhiciZuidaJingyan").value_or(0) : 0;
    const int64_t window = max - min;
    const int64_t into = ZUVOAddCounts(ZUVOSubCounts(tryRecordWhole(screen_.m_data, "starexp", Whole::Floor).value_or(0), min),
                                       _useItemCout * ZUVOStarBookExp(book));
    setText(area->getChildByTag(1), ZUVOFormatText("%s：%d/%d", {ZUVOGetLanguage("ID8182"), static_cast<double>(into),
                                                                  static_cast<double>(window)}));
    if (auto bar = std::dynamic_pointer_cast<ui::LoadingBar>(area->getChildByTag(2)))
        bar->setPercent(into > window || window <= 0 ? 100.f : static_cast<float>(std::max<int64_t>(0, into * 100 / window)));
    // The hold ends by itself with the last book or once the experience passes the window;
    // reaching it exactly is not enough. With 30 of 100 and books worth 20, the third tick gives
    // 90 and the fourth 110, so four books are sent.
    if (left <= 0 || into > window)
        sendHold();
}

void GeneralStarTab::sendHold()
{
    // holding is cleared before the request, so lifting the finger after a hold that ended by
    // itself does not send the same books a second time.
    holding = false;
    screen_.unschedule(kStarHoldKey);
    starCall("useadvanceBook", json::array({_useItemId, _useItemCout, screen_.m_id}));
}

void GeneralStarTab::oneKey()
{
    removeFinger(screen_, screen_.panel(6)->getChildByTag(8));
    starCall("useadvanceBookAuto", json::array({screen_.m_id}));
}

// Carries both the hold and the one-key request. The slots are redrawn on a refusal because tick
// has already changed their labels and the bar, while the stored counts and the record still have
// the old values.
void GeneralStarTab::starCall(const std::string& func, const json& param)
{
    ZUVOCall(func, param.dump())
        .promptFor(2)
        .onFailure([this](const ServerResponse&, const std::string& text) {
            prompt(text, 2);
            fillSlots();
        })
        .send(&screen_, [this](const ServerResponse& reply) { starReply(true, reply[2][5].list().json()); });
}

void GeneralStarTab::starReply(bool, const json& items)
{
    // The order matters: the item list is replaced first, then the counts are read again, and
    // setid comes last so that a refill shows the new numbers.
    ZUVO_Item = items;
    ZUVORefreshItem();
    readCounts();
    screen_._isUpdate = true;
    screen_.setid(screen_.m_id);
    prompt(ZUVOGetLanguage("ID8148"));
}

// ---------------------------------------------------------------- quality

void GeneralQualityTab::fill(bool firstBuild)
{
    auto p = screen_.panel(7);
    if (!p)
        return;
    const json& record = screen_.m_data;
    const QualityStep step = ZUVOQualityStep(record);
    const int64_t q = step.quality, rare = step.rare;
    screen_.fillCard(std::dynamic_pointer_cast<ui::Widget>(p->getChildByTag(1)), firstBuild);
    if (auto badge = p->getChildByTag(8)) {
        if (q != 0)
            loadImage(badge, ZUVOFormatFrameName("text_quality%d.png", q));
        badge->setVisible(q != 0);
    }
    loadImage(p->getChildByTag(9), ZUVOFormatFrameName("text_quality%d.png", ZUVOAddCounts(q, 1)));
    if (step.highest) {
        // The duplicates (22-24) go too: there is no step left for them to pay.
        for (int t : {4, 5, 9, 14, 15, 16, 17, 21, 7, 18, 19, 20, 3, 6, 22, 23, 24})
            if (auto c = p->getChildByTag(t))
                c->setVisible(false);
        if (auto c = p->getChildByTag(2000109839))
            c->setVisible(false);
        if (auto badge = p->getChildByTag(8))
            badge->setPositionX(271);
        // The shift of 130 is relative and the note is a new child, so both happen once; at a
        // later fill the attributes would otherwise drift to the right and the notes would stack.
        // The badge above has a fixed x and may be placed each time.
        if (!highestViewShown_) {
            highestViewShown_ = true;
            for (int t : {10, 11, 12, 13, 25, 26, 27, 28})
                if (auto c = p->getChildByTag(t))
                    c->setPositionX(c->getPositionX() + 130);
            auto button = p->getChildByTag(6);
            // rare 1 to 4 selects ID12009 to ID12012; a value outside that range takes the nearest
            // of these.
            auto note = engine::Label::createWithTTF(ZUVOGetLanguage("ID" + std::to_string(12008 + std::clamp<int64_t>(rare, 1, 4))),
                                                     ZUVOLanguage::SimpleChineseTTF, 30, {kHighestNoteWidth, 0},
                                                     engine::TextHAlignment::Center);
            note->setColor({79, 49, 9});
            // It lies on the scroll's dark lower roll: a cream rim keeps the dark ink readable.
            note->enableOutline({255, 236, 190, 255}, 2);
            // Centred where the hidden quality button stood: 210 to its left the
            // note would reach 220 points past the frame's left edge.
            if (button)
                note->setPosition(button->getPositionX(), button->getPositionY());
            p->addChild(note, 5, std::string("highestNote"));
        }
    }
    const char* names[] = {"ID10014", "ID10015", "ID10016", "ID10017"};
    const char* fields[] = {"liliang", "minjie", "zhili", "naili"};
    const auto* design = configures::designRow("cfg_partner", screen_.m_PartnerId);
    // At quality 0 the growth comes from the general's own upep text, at higher qualities from
    // incAttr1, incAttr2 and so on in the design row. A missing upep, or one that is no text, is
    // parsed as empty.
    auto growthAt = [&](int64_t quality) {
        if (quality <= 0)
            return ZUVOParseGrowth(record.is_object() && record.contains("upep") && record["upep"].is_string()
                                       ? record["upep"].get<std::string>()
                                       : "");
        return ZUVOParseGrowth(design ? design->text("incAttr" + std::to_string(quality)).value_or("") : "");
    };
    const auto now = growthAt(q), after = growthAt(ZUVOAddCounts(q, 1));
    const double plv = static_cast<double>(tryRecordWhole(record, "plv", Whole::Floor).value_or(0));
    for (int i = 0; i < 4; ++i) {
        setText(p->getChildByTag(10 + i), ZUVOGetLanguage(names[i]) + ":");
        const double value = attribute(record, fields[i]);
        setText(p->getChildByTag(25 + i), std::to_string(ZUVOGeneralAttribute(record, fields[i])));
        // The preview adds the difference in growth for all levels gained so far. With a value of
        // 120, growth 2.5 now and 3 after the step, and plv 30, it shows 120 + 0.5 * 30 = 135. The
        // four attributes use entries 1 to 4 of the growth list, hence i + 1.
        if (!step.highest)
            setText(p->getChildByTag(14 + i),
                    std::to_string(tryWholeNumber(value + (after[i + 1] - now[i + 1]) * plv, Whole::Truncate).value_or(0)));
    }
    // What follows describes the price of the next step. At the highest quality those nodes are
    // hidden, the button included, so it needs no handler either.
    if (step.highest)
        return;
    // The step up from quality q opens skill q + 1, whose field has index q: quality 1 names
    // pSkill2. This agrees with the detail list, where skill 2 becomes bright at quality 2.
    const auto* skill = design && q >= 0 && q < 4 ? configures::designRow("cfg_skill", design->number(kSkillFields[q]).value_or(0)) : nullptr;
    setText(p->getChildByTag(21), "技能开启:" + (skill ? skill->text("sname").value_or("") : std::string()));

    static const char* frames[] = {"table_tujian_lv.png", "table_tujian_lan.png", "table_tujian_zi.png", "table_tujian_cheng.png"};
    auto dupIcon = p->getChildByTag(22);
    if (dupIcon) {
        loadImage(dupIcon, frames[std::clamp<int64_t>(rare, 1, 4) - 1]);
        dupIcon->setScale(0.65f);
        if (auto head = ZUVOGetHeadPicStrByIndexOrId(screen_.m_PartnerId))
            loadImage(dupIcon->getChildByTag(1), *head);
    }
    auto have = p->getChildByTag(23), need = p->getChildByTag(24);
    setText(have, std::to_string(step.dupHave));
    if (step.dupHave < step.dupNeed)
        setTextColour(have, 225, 0, 0);
    else
        setTextColour(have, 79, 49, 9);
    setText(need, "/" + std::to_string(step.dupNeed));
    // When a step needs no duplicates, these three nodes drop to opacity 1 of 255, practically
    // invisible; a later step that needs some brings them back to 255.
    for (const auto& node : {dupIcon, have, need})
        if (auto w = std::dynamic_pointer_cast<ui::Widget>(node))
            w->setOpacity(step.dupNeed == 0 ? 1 : 255);

    auto coins = p->getChildByTag(7);
    setText(coins, std::to_string(step.coins));
    // The red ink is only a hint. The button stays usable, and press runs its own check and names
    // what is missing.
    if (step.coins > User::getInstance().ucoin)
        setTextColour(coins, 255, 0, 0);
    else
        setTextColour(coins, 79, 49, 9);

    const int64_t held = tryWholeNumber(ZUVOItemCount(step.stone), Whole::Truncate).value_or(0);
    auto stonesHeld = p->getChildByTag(19);
    setText(stonesHeld, std::to_string(held));
    if (held < step.stones)
        setTextColour(stonesHeld, 255, 0, 0);
    else
        setTextColour(stonesHeld, 79, 49, 9);
    setText(p->getChildByTag(20), "/" + std::to_string(step.stones));
    auto stoneFrame = std::dynamic_pointer_cast<ui::Widget>(p->getChildByTag(18));
    if (stoneFrame) {
        loadImage(stoneFrame, ZUVOFormatFrameName("table_equip_%02d.png", itemQuality(step.stone) + 1));
        loadImage(stoneFrame->getChildByTag(1), ZUVOFormatFrameName("icon_item_%d.png", step.stone));
        // The listener captures this text by value because step no longer exists when the frame is
        // touched.
        const std::string stone = std::to_string(step.stone);
        stoneFrame->setTouchEnabled(true);
        stoneFrame->addTouchEventListener([stone](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, stone); });
    }
    auto button = p->getChildByTag(6);
    ZUVOButtonAddText(ZUVOGetLanguage("ID8056"), button.get());
    setText(p->getChildByTag(2000109839), ZUVOGetLanguage("ID12023") + std::to_string(step.level));
    pointFinger(screen_, button, 1013);
    // fill can run many times in the tab's life, so the handler is attached at the first pass that
    // gets this far.
    if (!wired_) {
        wired_ = true;
        onRelease(button, [this] { press(); });
    }
}

void GeneralQualityTab::press()
{
    removeFinger(screen_, screen_.panel(7)->getChildByTag(6));
    // The record is copied and the step worked out anew, so the check, the price and oldDatas all
    // rest on the same state, whatever the panel last showed.
    const json record = screen_.m_data;
    const QualityStep step = ZUVOQualityStep(record);
    switch (ZUVOQualityCheck(step, record)) {
    case QualityRefusal::Stones: {
        auto root = ZUVORootLayer();
        if (!root)
            return;
        AlertParams params;
        params.titleImage = "提示";
        params.describe = ZUVOFormatText(ZUVOGetLanguage("ID13003"), {itemName(step.stone)});
        // The callback captures only a weak pointer, since the alert may outlast the screen. The
        // change to ELITEC_LAYER happens even then; removing the screen is simply skipped.
        engine::WeakPtr<engine::Node> alive = screen_.weak_from_this();
        params.rightButtonCallBack = [alive] {
            if (auto main = ZUVOMainScreen())
                main->setLayer(ZUVO_MAINLAYER::ELITEC_LAYER);
            if (auto screen = alive.lock())
                screen->removeFromParent();
        };
        root->addAlterView(params, false);
        return;
    }
    case QualityRefusal::Coins: ZUVOcheck_TQ_LD_XDL(screen_.shared_from_this()); return;
    case QualityRefusal::Duplicates: prompt(ZUVOGetLanguage("ID8213")); return;
    case QualityRefusal::Level:
        prompt(ZUVOFormatText(ZUVOGetLanguage("ID12021"), {static_cast<double>(step.level)}));
        return;
    case QualityRefusal::None: break;
    }
    // Keeps the record from before the step, because the reply overwrites m_data.
    screen_.oldDatas = record;
    ZUVOCall("upqualitypartner", json::array({screen_.m_id}).dump()).promptFor(2).send(&screen_, [this, step](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const json fresh = payload[2][1].json();
        // Tested before anything is changed: a reply without a record throws here and leaves the
        // generals, the stones, the coins and m_data as they were.
        if (!fresh.is_object())
            throw engine::GameError("upqualitypartner: no record in " + payload.path());
        const std::string consumed = payload.has(3) && payload[3].json().is_string() ? payload[3].asText() : "";
        const bool notice = payload.has(5) && tryServerNumber(payload[5].json()) == 1.0;
        // The text lists the ids of the consumed generals: for "12,15" general 12 is stripped and
        // deleted, then general 15. A part that is no number is skipped.
        for (const auto& piece : ZUVOSplit(consumed, ',').value_or(std::vector<std::string>{})) {
            auto id = tryServerWhole(json(piece), Whole::Truncate);
            if (!id)
                continue;
            // A consumed general's pieces go back to the bag, not with it.
            ZUVOOneUnloadAllEquipment(*id);
            ZUVODeleteGeneralsInfo(*id);
        }
        // The price comes from the step captured at the press; worked out from the new record it
        // would be that of the following step.
        ZUVOItemSpend(step.stone, step.stones);
        if (auto top = ZUVOTopLayer())
            top->setUserCoin(-step.coins);
        // setid comes after the new record and both flags are in place, so whatever it refreshes
        // finds the finished state.
        screen_.m_data = fresh;
        screen_._isUpdate = true;
        screen_.isJinjie = true;
        screen_.setid(screen_.m_id);
        if (notice)
            prompt(ZUVOGetLanguage("ID15031"));
    });
}
