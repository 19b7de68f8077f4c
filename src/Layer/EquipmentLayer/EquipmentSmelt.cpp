/*
 * Runs the popup that rerolls one piece's extra attributes, from building the panel to booking the
 * server's reply. The popup works on its own copy of the icon's record, and drawing that copy also
 * sets the two prices. A tap sends the piece's eid; the reply handler books the price kept from
 * the last draw, replaces the record and draws again. That order matters, because the redraw
 * prices the new record and overwrites the figure just paid.
 */
#include "Layer/EquipmentLayer/EquipmentSmelt.h"

#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEquipmentGrowth.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/LayoutReader.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

// The colour is an "r,g,b" text such as 255,255,90. A toast line may join several of these runs to
// change colour midway, as resultLines does for the new value.
std::string font(const char* colour, const std::string& text)
{
    return std::string("<font fontSize=30 color=") + colour + ">" + text + "</font>";
}

// Drops entries whose id is 0 or less and closes the gaps: ids 3, 0, 5 give two lines, with id 5
// moved up to second place. Positions here may therefore differ from the record's, which is why
// resultLines pairs the unfiltered lists instead.
std::vector<PackedAttribute> shownLines(const json& record)
{
    std::vector<PackedAttribute> out;
    for (const auto& a : ZUVOPackedAttributes(record))
        if (a.id > 0)
            out.push_back(a);
    return out;
}

} // namespace

// Gives nullptr when init refuses the icon or finds no panel, so a caller has to test the result.
Ptr<EquipmentSmelt> EquipmentSmelt::create(const Ptr<EquipmentSprite>& icon)
{
    auto screen = std::make_shared<EquipmentSmelt>();
    if (!screen->init(icon))
        return nullptr;
    return screen;
}

bool EquipmentSmelt::init(const Ptr<EquipmentSprite>& icon)
{
    if (!icon || !icon->Equipment.is_object())
        return false;
    sprite = icon;
    Equipment = icon->Equipment;
    layout_ = ui::loadLayout("EquipmentUI_8.json");
    addChild(layout_);
    panel_ = child(layout_, PannelTag);
    if (!panel_)
        return false;
    auto title = child(panel_, LabelTitle);
    setText(title, ZUVOGetLanguage("ID100207") + ZUVOGetLanguage("ID100208") + ":" + ZUVOGetLanguage("ID10014") + "、" +
                       ZUVOGetLanguage("ID10015") + "、" + ZUVOGetLanguage("ID10016") + "、" +
                       ZUVOGetLanguage("ID10017"));
    setTextColour(title, 255, 255, 90);
    auto box = child(panel_, EquipmentPanel);
    // The four attribute labels, tags 4 to 7, start hidden; drawPiece shows as many as the record
    // fills.
    for (int64_t tag = EquipmentAttr1; tag < EquipmentAttr1 + 4; ++tag)
        if (auto line = child(box, tag))
            line->setVisible(false);
    const int slot = static_cast<int>(ZUVORecordWhole(Equipment, "etype", Whole::Floor));
    // The main weapon has a fixed caption because its main value is drawn as a range; other pieces
    // are named after their p1 attribute. Set once here and reused by each drawPiece.
    effectName = slot == EquipmentType::mainWeaponType
                     ? ZUVOGetLanguage("ID10018")
                     : EquipmentText::attributeName(EquipmentText::attributeOf(Equipment, "p1"));
    onRelease(child(panel_, ButtonExitTag), [] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        ZUVORemoveKeptPopup(GrowthSlot::Smelt);
    });
    onRelease(child(panel_, ButtonHelp), [] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        ZUVOShowGrowthHelp("HID12");
    });
    picture_ = EquipmentSprite::create(0, 1, slot, Equipment);
    if (auto holder = child(panel_, EquipmentImage)) {
        picture_->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(picture_);
    }
    setText(child(child(panel_, EquipmentNameBg), EquipmentName), ZUVORecordText(Equipment, "ename"));
    setText(child(panel_, EquipmentPartName), ZUVOEquipmentName(slot));
    // The handlers live on buttons inside this popup, so a strong pointer in them would keep the
    // popup alive through its own children.
    auto weak = weakSelf<EquipmentSmelt>();
    auto normal = child(panel_, ButtonXilian), high = child(panel_, ButtonGaojixilian);
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8052"), normal.get());
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8053"), high.get());
    // Both buttons share one handler body; the flag is captured by value, so each handler keeps
    // its own choice.
    for (bool advanced : {false, true})
        onRelease(advanced ? high : normal, [weak, advanced] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                self->reroll(advanced);
        });
    drawPiece();
    return true;
}

void EquipmentSmelt::drawPiece()
{
    auto box = child(panel_, EquipmentPanel);
    setText(child(box, EquipmentScore), ZUVOGetLanguage("ID100203") + " " + std::to_string(ZUVOGetScore(Equipment)));
    const auto [a, b] = ZUVOGetEquipStrength(Equipment);
    auto whole = [](double v) { return std::to_string(wholeNumber(v, Whole::Truncate)); };
    const bool weapon = ZUVORecordWhole(Equipment, "etype", Whole::Floor) == EquipmentType::mainWeaponType;
    setText(child(box, EquipmentMainAttr),
            weapon ? effectName + " " + whole(a) + "-" + whole(b) : effectName + " +" + whole(a));
    // Lines the new record lacks are hidden, so no old value stays on screen.
    const auto lines = shownLines(Equipment);
    for (size_t i = 0; i < 4; ++i) {
        auto label = child(box, EquipmentAttr1 + static_cast<int64_t>(i));
        if (!label)
            continue;
        label->setVisible(i < lines.size());
        if (i < lines.size())
            setText(label, EquipmentText::attributeName(lines[i].id) + " +" + EquipmentText::number(lines[i].value));
    }
    // The prices are fixed with each draw, and rerolled later books these same members, so the
    // amount booked is the amount shown.
    coin = ZUVOSmeltCoin(Equipment);
    diamond = kSmeltDiamonds;
    // Tags are unique only within their parent: 2 is the price label in both price panels and the
    // score label in the attribute box. Each lookup has to go through the right panel first.
    setText(child(child(panel_, NormalSmletPanel), UseCoin), std::to_string(coin));
    setText(child(child(panel_, NormalSmletPanel), HaveCoin), ZUVOGetUserCoin());
    setText(child(child(panel_, HighSmletPanel), UseUg), std::to_string(diamond));
    setText(child(child(panel_, HighSmletPanel), HaveUg), std::to_string(User::getInstance().ug));
}

// Only the eid is sent, as a one-element array: eid 37 becomes [37]. Nothing is booked or redrawn
// until the reply arrives, and its new record is read from reply[2][2].
void EquipmentSmelt::reroll(bool advanced)
{
    const json param = json::array({ZUVORecordWhole(Equipment, "eid", Whole::Floor)});
    ZUVOCall(advanced ? "resetEquip2" : "resetEquip", param.dump())
        .send(this, [this, advanced](const ServerResponse& reply) { rerolled(ZUVOGrowthRecord(reply[2][2]), advanced); });
}

void EquipmentSmelt::rerolled(const json& record, bool advanced)
{
    const json before = Equipment;
    // Taken before drawPiece runs, since that call sets coin anew from the rerolled record.
    const int64_t price = advanced ? diamond : coin;
    ZUVOItemSpend(advanced ? ZUVOItemId::Diamond : ZUVOItemId::Coin, price);
    const auto lines = resultLines(before, record, ZUVOGetLanguage(advanced ? "ID2016" : "ID2030"), price);
    Equipment = record;
    ZUVOUpdateEquip(record);
    // New values change the wearer's figures whichever way they were paid.
    ZUVORefreshWearer(record);
    if (auto main = ZUVOMainScreen())
        main->addOthePromptBox(lines);
    drawPiece();
    if (picture_)
        picture_->refresh(0, 1, record);
}

std::vector<std::string> EquipmentSmelt::resultLines(const json& before, const json& after, const std::string& currency,
                                                     int64_t price)
{
    std::vector<std::string> out = {font("11,214,21", ZUVOGetLanguage("ID100446")),
                                    font("255,255,90", currency + "-" + std::to_string(price))};
    const auto oldLines = ZUVOPackedAttributes(before), newLines = ZUVOPackedAttributes(after);
    // Walks the raw lists so that an empty entry is skipped without shifting the later pairs: with
    // old ids 3, 0, 5 the third old line is still compared with the third new one.
    for (size_t k = 0; k < oldLines.size(); ++k) {
        const auto& old = oldLines[k];
        if (old.id <= 0)
            continue;
        // A line the new record lacks has no new value to show.
        if (k >= newLines.size())
            continue;
        const double now = newLines[k].value;
        // Red for a drop, white for no change, green for a rise: an old value of 12 is followed by
        // 9 in red, 12 in white or 15 in green.
        const char* colour = old.value > now ? "234,18,18" : old.value == now ? "255,255,255" : "11,214,21";
        out.push_back(font("255,255,255", EquipmentText::attributeName(old.id) + " +" +
                                              EquipmentText::number(old.value) + "  --") +
                      font(colour, "  " + EquipmentText::number(now)));
    }
    return out;
}
