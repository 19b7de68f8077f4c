/*
 * Shows one piece of equipment in full and sends the server calls that take it off or sell it.
 * init first completes the icon's record, then addEquipment writes the texts, gem pictures and set
 * line, and only for the player's own piece addEquipmentEvent attaches the buttons. They all read
 * the same record, which belongs to the icon rather than to the popup. wearOff, generalWearOff and
 * sell wait for the reply, update the local data and then close, while the other buttons lead on
 * to further screens.
 */
#include "Layer/EquipmentLayer/EquipmentDetails.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentCell.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/scene/Label.h"
#include "ui/Button.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "Singleton/Reply.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

constexpr int kDetailSlot = 1;
constexpr int64_t kRuneItem = 3;

// Without a main screen the function counts as open. Colouring a button asks with silent true, a
// press on the advance button with false.
bool functionOpen(int fid, bool silent)
{
    auto main = ZUVOMainScreen();
    return !main || main->isOpenfunction(fid, silent);
}

// Blue when open, grey with the padlock when locked.
void blueOrGrey(const Ptr<ui::Widget>& widget, bool open)
{
    auto button = std::dynamic_pointer_cast<ui::Button>(widget);
    if (!button)
        return;
    if (open)
        button->loadTextures("btn_blue_01.png", "btn_blue_02.png", "btn_blue_01.png");
    else
        button->loadTextures("btn_hui_01.png", "btn_hui_01.png", "btn_hui_01.png");
    ZUVOisBtnSuo(open, button.get());
}

void popupKind(int kind, const Ptr<EquipmentSprite>& icon, const json& second = nullptr)
{
    ZUVOOpenPopup("showLayerWithTag", {.kind = kind, .id = second, .cell = icon});
}

// Both take-off calls name the slot this way: etype 4 gives "0-4".
std::string zeroEtype(const json& piece)
{
    return "0-" + std::to_string(ZUVORecordWhole(piece, "etype", Whole::Truncate));
}

} // namespace

Ptr<EquipmentDetails> EquipmentDetails::create(const Ptr<EquipmentSprite>& icon)
{
    auto popup = std::make_shared<EquipmentDetails>();
    popup->sprite = icon;
    popup->init();
    return popup;
}

// Returns the icon's own record by reference, even from const methods, so what is written here
// stays in the icon after the popup closes. sprite must not be null; init checks it before the
// first use.
json& EquipmentDetails::record() const { return sprite->Equipment; }

void EquipmentDetails::init()
{
    if (!sprite)
        return;
    // Must come before anything that reads the record, because the enchant button later takes a
    // copy of it, fumoid included.
    completeRecord();
    layout_ = ui::loadLayout("EquipmentUI_15.json");
    addChild(layout_);
    panel1_ = named(layout_, "Panel_16");
    panel2_ = named(panel1_, "Panel_169");
    auto weak = weakSelf<EquipmentDetails>();
    onClose(named(panel1_, "close"), [weak] {
        if (auto self = weak.lock())
            self->close();
    });
    // addEquipment shows the socket frames and addEquipmentEvent makes only visible frames
    // tappable, so this order matters.
    addEquipment();
    if (sprite->isOther == 1) {
        addEquipmentEvent();
        taskFingers();
    } else {
        for (const char* name : {"Button_11", "Button_10", "Button_9", "Button_14", "Button_13", "Button_jj",
                                 "Button_FuMo"})
            if (auto button = named(panel1_, name))
                button->setVisible(false);
    }
}

void EquipmentDetails::completeRecord()
{
    json& piece = record();
    if (!piece.is_object())
        return;
    // A stage already in the record wins. Otherwise the design table supplies it, and without a
    // design row the field stays absent.
    if (!piece.contains("stage"))
        if (const auto* row = configures::designRow("cfg_equip", ZUVORecordWhole(piece, "ceid", Whole::Truncate)))
            piece["stage"] = row->number("stage").value_or(0);
    const int64_t eid = ZUVORecordWhole(piece, "eid", Whole::Truncate),
                  uid = ZUVORecordWhole(piece, "uid", Whole::Truncate);
    // fumoid comes from the player's own list and overwrites the icon's. Both eid and uid must
    // match, so a piece that shares only the eid does not pick it up.
    for (const auto& own : ZUVO_Equipment)
        if (ZUVORecordWhole(own, "eid", Whole::Truncate) == eid && ZUVORecordWhole(own, "uid", Whole::Truncate) == uid
            && own.contains("fumoid")) {
            piece["fumoid"] = own["fumoid"];
            break;
        }
}

void EquipmentDetails::addEquipment()
{
    const json& piece = record();
    if (auto holder = named(panel1_, "Image_15")) {
        auto icon = EquipmentSprite::create(0, 1, ZUVORecordWhole<int>(piece, "etype", Whole::Truncate), piece);
        icon->hideBottomName();
        icon->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(icon, 0, int64_t{1});
    }
    const auto* design = configures::designRow("cfg_equip", ZUVORecordWhole(piece, "ceid", Whole::Truncate));
    if (auto part = std::dynamic_pointer_cast<ui::Text>(named(panel1_, "part"))) {
        part->setFontSize(25);
        part->setString(ZUVOGetLanguage("ID8190") + " " +
                        std::to_string(design ? design->number("stage").value_or(0) : 0));
    }
    setText(named(panel1_, "Name"), piece.contains("ename") ? serverText(piece["ename"], "ename") : "");
    setText(named(panel1_, "pingfenNum"), std::to_string(ZUVOGetScore(piece)));

    auto [s1, s2] = ZUVOGetEquipStrength(piece);
    const int64_t p1 = EquipmentText::attributeOf(piece, "p1"), p2 = EquipmentText::attributeOf(piece, "p2");
    auto row = [&](const char* name, const char* value, int64_t id, double amount, bool shown) {
        auto label = named(panel1_, name);
        auto number = named(panel1_, value);
        if (label)
            label->setVisible(shown);
        if (number)
            number->setVisible(shown);
        setText(label, EquipmentText::attributeName(id));
        setText(number, EquipmentText::number(amount));
    };
    // When p1 is 0 the second attribute moves up to the first row with its own amount: with p1 0,
    // p2 7 and strengths 0 and 30, the first row shows attribute 7 with 30 and the extra row is
    // hidden.
    if (p1 != 0) {
        row("shuxing", "shuxingNum", p1, s1, true);
        row("ewai", "ewaiNum", p2, s2, p2 != 0);
    } else {
        row("shuxing", "shuxingNum", p2, s2, p2 != 0);
        row("ewai", "ewaiNum", 0, 0, false);
    }

    static const char* secondaryRows[] = {"power", "agility", "intelligence", "stamina"};
    for (const char* name : secondaryRows)
        for (const std::string& n : {std::string(name), std::string(name) + "Num"})
            if (auto w = named(panel2_, n))
                w->setVisible(false);
    for (const char* name : {"property", "propertyNum", "property1", "property1Num"})
        if (auto text = std::dynamic_pointer_cast<ui::Text>(named(panel2_, name))) {
            text->setFontSize(20);
            text->setVisible(false);
        }
    size_t filled = 0;
    tips_.clear();
    // The panel has room for four attributes, but the tip collects every entry with a positive id:
    // six such entries fill four rows and six tip lines. An id of 0 or less takes up no row.
    for (const auto& entry : ZUVOPackedAttributes(piece)) {
        if (entry.id <= 0)
            continue;
        const std::string name = EquipmentText::attributeName(entry.id);
        if (filled < 4) {
            auto label = named(panel2_, secondaryRows[filled]);
            auto value = named(panel2_, std::string(secondaryRows[filled]) + "Num");
            setText(label, name);
            setText(value, entry.text);
            if (label)
                label->setVisible(true);
            if (value)
                value->setVisible(true);
            ++filled;
        }
        tips_.push_back(name + "    +" + entry.text);
    }
    if (auto hold = named(panel2_, "Panel_35")) {
        // The listener gets its own copy of the lines, so it does not depend on the popup or on
        // later changes to tips_.
        const auto lines = tips_;
        const bool own = sprite->isOther == 1;
        hold->setTouchEnabled(own);
        hold->addTouchEventListener(
            [lines](ui::Widget* sender, ui::TouchEventType) { ZUVOShowPropertyTip(sender, lines); });
    }

    const int64_t advp = ZUVORecordWhole(piece, "advp", Whole::Truncate);
    if (auto block = named(panel2_, "Panel_191"))
        block->setVisible(advp > 0);
    if (advp > 0) {
        const auto props = ZUVOArtifactProperties(piece);
        const int64_t advlv = ZUVORecordWhole(piece, "advlv", Whole::Truncate);
        if (props.first > 0) {
            auto title = named(panel2_, "property");
            auto first = named(panel2_, "propertyNum");
            setText(title, EquipmentText::artifactLevelLine(piece));
            setText(first, EquipmentText::artifactPropertyLine(props.first, advlv));
            title->setVisible(true);
            first->setVisible(true);
        }
        if (props.second > 0)
            if (auto second = named(panel2_, "property1")) {
                setText(second, EquipmentText::artifactPropertyLine(props.second, advlv));
                second->setVisible(true);
            }
    }
    if (auto set = named(panel1_, "xiaoguo")) {
        const std::string line = setLine();
        set->setVisible(!line.empty());
        setText(set, line);
    }

    // sock decides how many frames appear, held to the range 0 to 4. With sock 3 and a single gem
    // 12, the first frame shows icon_item_12.png and the other two icon_click.png. Gems beyond
    // sock are not drawn.
    const int64_t sock = std::clamp<int64_t>(ZUVORecordWhole(piece, "sock", Whole::Truncate), 0, 4);
    const auto gems = ZUVOGemIds(piece);
    const bool hasGems = piece.contains("gemstr") && piece["gemstr"].is_string() &&
                         !piece["gemstr"].get<std::string>().empty();
    if (hasGems || sock > 0)
        for (int64_t i = 1; i <= sock; ++i) {
            auto frame = named(panel1_, "Image_78_" + std::to_string(i));
            if (!frame)
                continue;
            frame->setVisible(true);
            const int64_t gem = static_cast<size_t>(i) <= gems.size() ? gems[static_cast<size_t>(i - 1)] : 0;
            loadImage(
                named(frame, "Image_152"), gem > 0 ? "icon_item_" + std::to_string(gem) + ".png" : "icon_click.png");
        }
}

// Compares the pieces of one wearer. The full text needs exactly ten of them, none with an uplv
// below this piece's advlv, and advlv above 0. With advlv 5, ten pieces whose lowest uplv is 5
// give ID100455; one at 4, or only nine pieces, give ID100456.
std::string EquipmentDetails::setLine() const
{
    const json& piece = record();
    const int64_t advp = ZUVORecordWhole(piece, "advp", Whole::Truncate),
                  advlv = ZUVORecordWhole(piece, "advlv", Whole::Truncate);
    if (advp <= 0 || !sprite)
        return "";
    // The viewer's lists hold only the viewer's pieces: another player's set is unknown.
    if (sprite->isOther != 1)
        return "";
    const int64_t wearer = ZUVORecordWhole(piece, "euser", Whole::Truncate);
    const std::string head = "[" + ZUVOGetLanguage("ID100454") + "+" + std::to_string(advlv);
    // A piece in the bag belongs to no set.
    if (wearer == 0)
        return head + ZUVOGetLanguage("ID100456") + "]";
    // The role's pieces are looked up in a list of their own, a general's in the common list; in
    // both the euser test below picks out the wearer.
    const json& group = wearer == 1 ? ZUVO_Role_Equipment : ZUVO_Equipment;
    // Starting from advlv means lowest can never end above it, so lowest == advlv below stands for
    // "no piece is lower".
    int64_t n = 0, lowest = advlv;
    for (const auto& other : group) {
        if (ZUVORecordWhole(other, "euser", Whole::Truncate) != wearer)
            continue;
        ++n;
        lowest = std::min(lowest, ZUVORecordWhole(other, "uplv", Whole::Truncate));
    }
    if (n == 10 && lowest == advlv && advlv > 0)
        return head + ZUVOGetLanguage("ID100455") + "]";
    if (n < 10 || lowest < advlv)
        return head + ZUVOGetLanguage("ID100456") + "]";
    // Reached when no piece is lower but there are more than ten, or exactly ten with advlv not
    // above 0. addEquipment then hides the line.
    return "";
}

void EquipmentDetails::addEquipmentEvent()
{
    const json& piece = record();
    auto weak = weakSelf<EquipmentDetails>();
    auto icon = sprite;
    auto wire = [&](const char* name, std::function<void()> action) {
        auto button = named(panel1_, name);
        if (!button)
            return button;
        zuvo_ui::onRelease(button, std::move(action), {.sound = ZUVO_Sound::faceclose});
        return button;
    };
    const User& user = User::getInstance();
    const int64_t advp = ZUVORecordWhole(piece, "advp", Whole::Truncate);
    const int64_t euser = ZUVORecordWhole(piece, "euser", Whole::Truncate);
    // Both need advp above 0 and a ulv of at least 40. The handlers keep the result found at
    // opening.
    devourEnabled = inheritEnabled = !(advp <= 0 || user.ulv < 40);

    auto strengthen = wire("Button_11", [icon] { popupKind(5, icon); });
    ZUVOButtonAddText(ZUVOGetLanguage("ID8019"), strengthen.get());
    blueOrGrey(strengthen, functionOpen(ZUVO_OpenIndex::EquipQH, true));

    // A locked button stays pressable and explains itself, with the missing advp named first: at
    // ulv 30 an advp of 0 prompts ID11017, while an advp of 1 prompts the button's own lowLevel
    // text.
    auto gated = [&](const char* name, const char* title, bool enabled, int kind, const char* lowLevel) {
        auto button = wire(name, [icon, enabled, kind, advp, lowLevel] {
            if (enabled)
                return popupKind(kind, icon);
            prompt(ZUVOGetLanguage(advp <= 0 ? "ID11017" : lowLevel));
        });
        ZUVOButtonAddText(ZUVOGetLanguage(title), button.get());
        if (button) {
            button->setColor(enabled ? ZUVO_ColoeRBai : ZUVO_ColoeRHui);
            ZUVOisBtnSuo(enabled, button.get());
        }
    };
    gated("Button_9", "ID8016", devourEnabled, 3, "ID11016");
    gated("Button_10", "ID8017", inheritEnabled, 4, "ID11015");

    auto change = wire("Button_14", [icon] { popupKind(7, icon, EquipmentCellType::Change); });
    ZUVOButtonAddText(ZUVOGetLanguage("ID8022"), change.get());
    if (change)
        change->setVisible(euser > 0);

    // One button with two titles: euser 1 takes the piece off the role, a higher one off a
    // general, and otherwise it is sold. euser is the value read at opening, so title and action
    // agree.
    auto fifth = wire("Button_13", [weak, euser] {
        auto self = weak.lock();
        if (!self)
            return;
        if (euser == 1)
            self->wearOff();
        else if (euser > 1)
            self->generalWearOff();
        else
            self->sell();
    });
    ZUVOButtonAddText(ZUVOGetLanguage(euser > 0 ? "ID8021" : "ID8023"), fifth.get());

    // The unlock is asked again at the press, this time not silently, so the press follows the
    // current state while the colour shows that of the opening.
    auto advance = wire("Button_jj", [icon] {
        if (functionOpen(ZUVO_OpenIndex::EquipmentJinJie, false))
            popupKind(15, icon);
    });
    ZUVOButtonAddText(ZUVOGetLanguage("ID8056"), advance.get());
    blueOrGrey(advance, functionOpen(ZUVO_OpenIndex::EquipmentJinJie, true));

    // 60 is the first uplv that passes; 59 only prompts. The handler keeps a copy of the record as
    // it was at opening.
    const bool enchantable = ZUVORecordWhole(piece, "uplv", Whole::Truncate) >= 60;
    const json enchanted = piece;
    auto enchant = wire("Button_FuMo", [enchantable, enchanted] {
        if (!enchantable)
            return prompt(ZUVOGetLanguage("ID8239"));
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(ZUVO_OpenIndex::FuMo, enchanted);
    });
    if (auto mark = named(enchant, "Image_xin"))
        mark->setVisible(false);
    blueOrGrey(enchant, enchantable);

    for (int i = 1; i <= 4; ++i)
        if (auto frame = named(panel1_, "Image_78_" + std::to_string(i)); frame && frame->isVisible()) {
            frame->setTouchEnabled(true);
            zuvo_ui::onClose(frame, [icon] {
                popupKind(2, icon);
            });
        }
}

// Puts the guide's finger on the button the current task asks for, and only when ZUVOEid names
// this very piece. Otherwise a finger left there is removed, though the advance button loses its
// finger only while the task type is 1055.
void EquipmentDetails::taskFingers()
{
    const int64_t eid = ZUVORecordWhole(record(), "eid", Whole::Truncate);
    const auto& task = ZUVOTastGuideData;
    if (auto strengthen = named(panel1_, "Button_11")) {
        if (task.isTastGuide && (task.tastType == 1042 || task.tastType == 1008) && ZUVOEid == eid)
            ZUVOTastGuideControlFinger(strengthen.get());
        else
            strengthen->removeChildByTag(kTaskFingerTag);
    }
    if (auto advance = named(panel1_, "Button_jj")) {
        if (task.isTastGuide && task.tastType == 1055 && ZUVOEid == eid)
            ZUVOTastGuideControlFinger(advance.get());
        else if (task.tastType == 1055)
            advance->removeChildByTag(kTaskFingerTag);
    }
}

void EquipmentDetails::close()
{
    // A popup held in the kept slot has to be released through that slot; leaving the parent alone
    // would not clear it.
    if (ZUVOKeptPopup(kDetailSlot).get() == this)
        ZUVORemoveKeptPopup(kDetailSlot);
    else
        removeFromParent();
}

// The handler holds the popup itself, so it lives until the reply arrives, and it works on a copy
// of the piece as it was when the button was pressed.
void EquipmentDetails::wearOff()
{
    const json piece = record();
    auto self = this->self<EquipmentDetails>();
    ZUVOCall("setEquip", json::array({zeroEtype(piece)}).dump()).send([self, piece](const ServerResponse& reply) {
        const double power = reply[2][4][1]["zhanli"].asNumber();
        ZUVOshowTips(reply.json());
        ZUVOChange(piece.value("eid", json()), 0);
        self->sprite->refresh(1, 1, json::object());
        // Role and zhanli are replaced before the events go out and before setAtk, since whoever
        // reacts to them may read the new values.
        Role = reply.json();
        User::getInstance().zhanli = power;
        ZUVODispatchEvent(ZUVOEvent::refreshRole);
        ZUVODispatchEvent(ZUVOEvent::tipEquipment);
        if (auto main = ZUVOMainScreen())
            if (auto top = main->topLayer())
                top->setAtk();
        self->close();
    });
}

// Here euser is the general's id, sent along with the slot. The reply's content is not used; the
// general is refreshed over the network instead.
void EquipmentDetails::generalWearOff()
{
    const json piece = record();
    const int64_t general = ZUVORecordWhole(piece, "euser", Whole::Truncate);
    auto self = this->self<EquipmentDetails>();
    ZUVOCall("setPartnerEquip", json::array({general, zeroEtype(piece)}).dump())
        .send([self, piece, general](const ServerResponse&) {
            ZUVORefreshGeneralsByNet(general);
            ZUVOChange(piece.value("eid", json()), 0);
            self->sprite->refresh(1, 1, json::object());
            ZUVODispatchEvent(ZUVOEvent::tipGeneral);
            self->close();
            prompt(ZUVOGetLanguage("ID100352"));
        });
}

// The amounts come from the reply, not from a local price. Coins are always listed, the second
// item only above 0: 500 and 0 give one line, 500 and 2 give two.
void EquipmentDetails::sell()
{
    const json piece = record();
    auto self = this->self<EquipmentDetails>();
    ZUVOCall("sellEquip", json::array({ZUVORecordWhole(piece, "eid", Whole::Truncate)}).dump())
        .send([self, piece](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const int64_t coins = payload[2].asInt(), runes = payload[3].asInt();
        std::vector<std::string> lines{ZUVOGetLanguage("ID100353") + std::to_string(coins)};
        if (runes > 0)
            lines.push_back(ZUVOGetLanguage("ID100354") + std::to_string(runes));
        ZUVOItemDeduct(ZUVOItemId::Coin, coins);
        if (runes > 0)
            ZUVOItemDeduct(kRuneItem, runes);
        if (auto root = ZUVORootLayer())
            root->addPromptBox(lines);
        // The piece leaves the local data before ZUVOCheckState runs, so the check works on a bag
        // without it.
        ZUVODeleteEquipment(piece.value("eid", json()));
        self->close();
        ZUVOCheckState();
    });
}
