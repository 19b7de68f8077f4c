/*
 * Runs a popup with two tabs for four beasts: one raises a beast's level, the other wins pieces by
 * blessings. indexBg holds the tab and indexShenshou the beast; setTabs() shows what belongs to
 * the tab, and shengshouhunji() or shengshouqifu() fills its page from the usoul record in User.
 * The three server calls follow one order: read and check the reply, replace usoul whole, then
 * fill the page again. The fills also set the prices, so the blessing page must have been filled
 * before its paid blessing uses diamond.
 */
#include "Layer/EquipmentLayer/EquipmentShenshou.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/EquipmentLayer/HeroMainLayer.h"
#include "Layer/MainScreen.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOEquipmentGrowth.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/LayoutReader.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

struct Beast {
    const char* button;
    const char* chosen;
    const char* name;
    const char* piece;
    const char* pieceName;
    const char* colour;
};
// Beast b stands at index b - 1, and the two field tables below keep the same order, so a change
// of order has to be made in all three.
constexpr Beast kBeasts[] = {
    {"icon_feng_choose_01.png", "icon_feng_choose_02.png", "text_zhuque.png", "icon_zqsuipian.png", "ID100469",
     "234,18,18"},
    {"icon_gui_choose_01.png", "icon_gui_choose_02.png", "text_xuanwu.png", "icon_xwlsuipian.png", "ID100470",
     "255,255,90"},
    {"icon_hu_choose_01.png", "icon_hu_choose_02.png", "text_baihu.png", "icon_bhsuipian.png", "ID100471",
     "255,255,255"},
    {"icon_long_choose_01.png", "icon_long_choose_02.png", "text_qinglong.png", "icon_qlsuipian.png", "ID100472",
     "124,227,255"},
};
const char* const kPieceFields[] = {"soul1pcnt", "soul2pcnt", "soul3pcnt", "soul4pcnt"};
const char* const kLevelFields[] = {"soul1lv", "soul2lv", "soul3lv", "soul4lv"};

constexpr const char* kSwitchKey = "EquipmentShenshou.switch";
constexpr float kFirstBeastX = 82, kBeastStep = 122, kLineStep = 34;

// The clamp keeps the index inside the table: 0 gives the first beast and 9 the fourth.
const Beast& beastOf(int b) { return kBeasts[std::clamp(b, 1, 4) - 1]; }

// The text goes in unescaped, so markup characters in it would be read as markup.
std::string font(const char* colour, const std::string& text, int size = 22)
{
    std::string out = "<font fontSize=";
    out.append(std::to_string(size)).append(" color=").append(colour).append(">").append(text).append("</font>");
    return out;
}
std::string brown(const std::string& t, int size = 22) { return font("79,49,9", t, size); }
std::string green(const std::string& t, int size = 22) { return font("0,114,54", t, size); }

// A beast owns 20 rows in a line, level 1 first: beast 3 at level 5 is row 45. Level 0 has no row
// of its own, and beast 2 at level 0 would land on row 20, the last of beast 1, so callers handle
// 0 before they come here. The result is null when the table has no such row.
const configures::DesignRow* soulRow(int beast, int64_t level)
{
    return configures::designRow("cfg_soul", std::to_string(ZUVOAddCounts(int64_t{beast - 1} * 20, level)));
}

struct Entry {
    int64_t id = 0;
    std::string amount;
};
// Splits "3|120,5|40" into id 3 with "120" and id 5 with "40". A part without a bar is dropped,
// and a null row gives an empty list. The amount stays text, because entriesText() prints it as it
// stands.
std::vector<Entry> entriesOf(const configures::DesignRow* row)
{
    std::vector<Entry> out;
    const std::string ep = row ? row->text("ep").value_or("") : "";
    for (const auto& part : ZUVOSplit(ep, ',').value_or(std::vector<std::string>{})) {
        const auto bits = ZUVOSplit(part, '|').value_or(std::vector<std::string>{});
        if (bits.size() < 2)
            continue;
        out.push_back({tryServerWhole(json(bits[0]), Whole::Floor).value_or(0), bits[1]});
    }
    return out;
}

std::string entriesText(const configures::DesignRow* row)
{
    std::string out;
    for (const auto& e : entriesOf(row))
        out += EquipmentText::attributeName(e.id) + "+" + e.amount + " ";
    return out;
}

// The last entry of the row, flat for ntype 1, else in hundredths of a per cent.
std::string tierText(const configures::DesignRow* row)
{
    const auto entries = entriesOf(row);
    if (entries.empty())
        return "";
    const Entry& e = entries.back();
    const auto* name = configures::designRow("cfg_name", e.id);
    // An attribute with no row in cfg_name is treated like a percentage. An amount of 250 becomes
    // 2.5 with a per cent sign, while with ntype 1 it stays 250.
    const bool flat = name && name->number("ntype").value_or(0) == 1;
    const double amount = ZUVONumberOr(json(e.amount));
    return EquipmentText::attributeName(e.id) + "+" +
           (flat ? EquipmentText::number(amount) : EquipmentText::number(amount / 100) + "%");
}

// The record a reply brings: every level and count readable as a number.
json beastRecord(const Reply& value)
{
    if (!value.isObject())
        throw engine::GameError("no beast record at " + value.path());
    // All four beasts are checked, not just the one shown, because the record replaces usoul whole
    // and the pages read every beast from it. The throw comes before a caller has stored anything.
    for (int b = 0; b < 4; ++b)
        for (const char* field : {kLevelFields[b], kPieceFields[b]})
            if (!tryServerNumber(ZUVORecordField(value.json(), field)))
                throw engine::GameError("beast record without " + std::string(field) + " at " + value.path());
    for (const char* field : {"ptyj", "gjyj"})
        if (!tryServerNumber(ZUVORecordField(value.json(), field)))
            throw engine::GameError("beast record without " + std::string(field) + " at " + value.path());
    return value.json();
}

// A map from piece field to a gained count.
json gainsOf(const Reply& value)
{
    // An empty object passes and simply yields no gain lines. Only the counts are checked, not the
    // field names.
    if (!value.isObject())
        throw engine::GameError("no pieces gained at " + value.path());
    for (const auto& [key, n] : value.json().items())
        if (!tryServerNumber(n))
            throw engine::GameError("no count of " + key + " at " + value.path());
    return value.json();
}

// Only the first three fields are compared; whatever else comes counts as beast 4.
int beastOfField(const std::string& field)
{
    for (int b = 0; b < 3; ++b)
        if (field == kPieceFields[b])
            return b + 1;
    return 4;
}

} // namespace

// A beast outside 1 to 4 gives 0 instead of reaching past the field table.
int64_t EquipmentShenshou::levelOf(const json& record, int beast)
{
    return beast < 1 || beast > 4 ? 0 : ZUVORecordWhole(record, kLevelFields[beast - 1], Whole::Floor);
}

int64_t EquipmentShenshou::piecesOf(const json& record, int beast)
{
    return beast < 1 || beast > 4 ? 0 : ZUVORecordWhole(record, kPieceFields[beast - 1], Whole::Floor);
}

// Returns the lines from top to bottom: the present level and its bonus, the next level, then the
// present and the next tier. At the top level the lines for the next level and the next tier drop
// out, so the count varies and the caller must not assume a fixed one.
std::vector<std::string> EquipmentShenshou::levelLines(int beast, int64_t level)
{
    const std::string lv = ZUVOGetLanguage("ID100474");
    std::vector<std::string> out;
    out.push_back(brown(ZUVOGetLanguage("ID100473") + "：" + std::to_string(level) + lv));
    out.push_back(brown(level == 0 ? ZUVOGetLanguage("ID100475") : entriesText(soulRow(beast, level))));
    if (level < kMaxLevel) {
        const auto* next = soulRow(beast, level + 1);
        // Falls back to 0 when the table has no row for the next level.
        const int64_t need = next ? wholeNumber(next->number("needlv").value_or(0), Whole::Floor) : 0;
        out.push_back(green(ZUVOGetLanguage("ID100476") + "：" + std::to_string(level + 1) + lv + "  (" +
                            ZUVOGetLanguage("ID100477") + "：" + std::to_string(need) + ZUVOGetLanguage("ID2024") + ")"));
        out.push_back(green(entriesText(next)));
    }
    out.push_back(brown(ZUVOGetLanguage("ID100478")));
    // Tiers come every five levels, and the whole-number division rounds down: level 7 has tier 5
    // and next tier 10, and level 4 has tier 0, which gets a text of its own instead of a table
    // row.
    const int64_t tier = level / 5 * 5, nextTier = ZUVOAddCounts(tier, 5);
    out.push_back(brown(std::to_string(tier) + lv + ZUVOGetLanguage("ID100479")) +
                  brown("      (" + ZUVOGetLanguage("ID100480") + ")", 18));
    out.push_back(brown(tier == 0 ? ZUVOGetLanguage("ID100481") : tierText(soulRow(beast, tier))));
    if (nextTier <= kMaxLevel) {
        out.push_back(green(std::to_string(nextTier) + lv + ZUVOGetLanguage("ID100479")) +
                      green("      (" + ZUVOGetLanguage("ID100482") + ")", 18));
        out.push_back(green(tierText(soulRow(beast, nextTier))));
    }
    return out;
}

std::vector<std::string> EquipmentShenshou::blessingLines(const json& gains, bool bonus)
{
    std::vector<std::string> out;
    // A json object is walked in the order of its keys, so the lines follow the beast numbers and
    // not the order in the reply.
    for (const auto& [field, count] : gains.items()) {
        const Beast& beast = beastOf(beastOfField(field));
        const int64_t n = ZUVOWholeOr(count, Whole::Floor);
        std::string line = font(beast.colour, ZUVOGetLanguage(beast.pieceName) + "+", 30);
        if (!bonus) {
            line += font("255,255,255", std::to_string(n), 30);
        } else {
            // The bonus is shown as a part of the count, not on top of it: 8 pieces read as 6+2
            // and 2 pieces as 2+0, so the two numbers still add up to what was gained.
            const int64_t extra = n / 3;
            line += font("255,255,255", std::to_string(n - extra), 30);
            std::string bonus = "+";
            bonus += std::to_string(extra);
            line += font("11,214,21", bonus, 30);
        }
        out.push_back(line);
    }
    return out;
}

// Gives null when the layout has no panel, so the caller has to test the result.
Ptr<EquipmentShenshou> EquipmentShenshou::create()
{
    auto popup = std::make_shared<EquipmentShenshou>();
    if (!popup->init())
        return nullptr;
    return popup;
}

bool EquipmentShenshou::init()
{
    layout_ = ui::loadLayout("EquipmentUI_33.json");
    addChild(layout_);
    panel_ = child(layout_, PannelTag);
    if (!panel_)
        return false;
    // Either page may be missing from the layout; the methods that fill or show them test for null
    // first.
    levelPage_ = named(panel_, "lay_shenshou");
    blessPage_ = named(panel_, "lay_qifu");
    auto weak = weakSelf<EquipmentShenshou>();
    // Binds a button to a member function through a weak pointer, so a release after the popup is
    // gone plays the sound and does nothing more.
    auto wire = [&](int64_t tag, void (EquipmentShenshou::*action)()) {
        onRelease(child(panel_, tag), [weak, action] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                (self.get()->*action)();
        });
    };
    onClose(child(panel_, ButtonExitTag), [weak] {
        // The cast gives null when the layer is absent or of another type, and closing then goes
        // on without it. The locked pointer keeps the popup alive until its removal has finished.
        if (auto hero = std::dynamic_pointer_cast<HeroMainLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::EQUIPMENT_LAYER)))
            hero->setBtnstae();
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    wire(ButtonHunjiTag, &EquipmentShenshou::sethunji);
    wire(ButtonQifuTag, &EquipmentShenshou::setqifu);
    wire(ButtonShengji, &EquipmentShenshou::shengji);
    wire(ButtonPutongTag, &EquipmentShenshou::putongqifu);
    wire(ButtonGaojiTag, &EquipmentShenshou::gaojiqifu);
    setText(child(panel_, ButtonShengji), "升级");
    setText(child(panel_, ButtonPutongTag), "普通祈福");
    setText(child(panel_, ButtonGaojiTag), "高级祈福");
    // Held as a function because gaojiqifu() passes it to the confirmation dialog, which may be
    // answered after the popup is gone; it therefore looks for the popup again when it runs.
    btnfunc = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // Taken when the request is sent, because filling the page after the reply sets diamond to
        // the price of the following blessing.
        const int64_t price = self->diamond;
        ZUVOCall("gjyjSoul", "[]").send(self.get(), [weak, price](const ServerResponse& reply) {
            // All three values are read before the first change, so a reply that fails a check
            // neither spends diamonds nor touches the record.
            const json record = beastRecord(reply[2][2]);
            const json gains = gainsOf(reply[2][3]);
            const bool bonus = reply[2][4].asNumber() != 0;
            // The price is deducted here, as no balance is read from this reply. It has to come
            // before the page is filled, which shows the amount owned.
            ZUVOItemSpend(ZUVOItemId::Diamond, price);
            if (auto main = ZUVOMainScreen())
                main->addOthePromptBox(blessingLines(gains, bonus));
            User::getInstance().usoul = record;
            if (auto self = weak.lock())
                self->shengshouqifu();
        });
    };
    // The heights are taken from the layout before the first setTabs(), which lowers the shown
    // tab.
    for (auto [tag, y] : {std::pair{int64_t{ButtonHunjiTag}, &levelTabY_}, {int64_t{ButtonQifuTag}, &blessTabY_}})
        if (auto tab = child(panel_, tag))
            *y = tab->getPositionY();
    indexBg = 1;
    setTabs();
    shengshouhunji();
    return true;
}

// Depends on indexBg alone, so callers set that first and fill the page afterwards.
void EquipmentShenshou::setTabs()
{
    struct Tab {
        int64_t tag;
        const char* shown;
        const char* hidden;
        int index;
    } tabs[] = {{ButtonHunjiTag, "text_shenshouhunji_01.png", "text_shenshouhunji_02.png", 1},
                {ButtonQifuTag, "text_shenshouqifu_01.png", "text_shenshouqifu_02.png", 2}};
    for (const auto& tab : tabs) {
        auto button = std::dynamic_pointer_cast<ui::Button>(child(panel_, tab.tag));
        if (!button)
            continue;
        const bool shown = indexBg == tab.index;
        const char* picture = shown ? "btn_items__01.png" : "btn_items__02.png";
        button->loadTextures(picture, picture, picture);
        loadImage(named(button, "Image_text"), shown ? tab.shown : tab.hidden);
        const float base = tab.index == 1 ? levelTabY_ : blessTabY_;
        // The shown tab sits 3 below its stored height: 500 becomes 497.
        button->setPositionY(shown ? base - 3 : base);
    }
    const bool level = indexBg == 1;
    // The level button and the two blessing buttons exclude each other, just as the pages do.
    for (auto [tag, visible] : {std::pair{int64_t{ButtonShengji}, level}, {int64_t{ButtonPutongTag}, !level},
                                {int64_t{ButtonGaojiTag}, !level}})
        if (auto b = child(panel_, tag))
            b->setVisible(visible);
    if (levelPage_)
        levelPage_->setVisible(level);
    if (blessPage_)
        blessPage_->setVisible(!level);
}

void EquipmentShenshou::sethunji()
{
    if (indexBg == 1)
        return;
    for (auto [tag, y] : {std::pair{int64_t{ButtonHunjiTag}, &levelTabY_}, {int64_t{ButtonQifuTag}, &blessTabY_}})
        if (auto tab = child(panel_, tag))
            *y = tab->getPositionY();
    indexBg = 1;
    setTabs();
    shengshouhunji();
}

// A tap on the tab already shown ends here, without a rebuild.
void EquipmentShenshou::setqifu()
{
    if (indexBg == 2)
        return;
    indexBg = 2;
    setTabs();
    shengshouqifu();
}

// Both tabs share this one counter, so each page fill has to set it: the level page with the
// chosen beast's pieces, the blessing page with user.ug.
void EquipmentShenshou::setCounter(const std::string& picture, const std::string& number, const std::string& name)
{
    loadImage(named(panel_, "icon"), picture);
    setText(named(panel_, "num"), number);
    setText(named(panel_, "name"), name);
}

// The node name "line" is what shengshouhunji() searches for when it clears old lines; under
// another name they would pile up. The page is used unchecked and must not be null.
void EquipmentShenshou::labelWithString(const std::string& markup, float y, float width, const Ptr<ui::Widget>& page)
{
    auto line = KQRichText::create(markup, width, 22);
    line->setMyAnchorPoint(0, 0.5f);
    line->setPosition(40, y);
    page->addChild(line, 2, std::string("line"));
}

void EquipmentShenshou::shengshouhunji()
{
    if (!levelPage_)
        return;
    const json& record = User::getInstance().usoul;
    const int b = indexShenshou;
    // Clamped so that the table lookups stay within the rows of this beast even if the record
    // holds a level out of range.
    const int64_t level = std::clamp<int64_t>(levelOf(record, b), 0, kMaxLevel);
    // Removes one line per turn until none is found, since the number of lines changes with the
    // level.
    while (auto old = levelPage_->getChildByName("line"))
        old->removeFromParent();
    shown_ = levelLines(b, level);
    // The first line stands 190 below the upper edge and each further one 34 lower: on a page 600
    // high they start at 410, 376 and 342.
    float y = levelPage_->getContentSize().height - 190;
    for (const auto& line : shown_) {
        labelWithString(line, y, 500, levelPage_);
        y -= kLineStep;
    }
    const BeastCost cost = ZUVOBeastNextCost(b, level);
    // The top level has no next row; its box still names a coin price.
    coin = level >= kMaxLevel ? kTopLevelCoins : cost.coins;
    loadImage(named(levelPage_, "icon_1"), beastOf(b).piece);
    setText(named(levelPage_, "num_1"), std::to_string(cost.pieces));
    loadImage(named(levelPage_, "icon_2"), "icon_tongqian_BIG.png");
    setText(named(levelPage_, "num_2"), std::to_string(coin));
    setCounter(beastOf(b).piece, std::to_string(piecesOf(record, b)), ZUVOGetLanguage(beastOf(b).pieceName));
    setShenshou();
}

// Builds all the buttons anew instead of changing them, because the pictures, the frame and the
// level labels depend on the choice and the record. The level page must exist, which
// shengshouhunji() has checked.
void EquipmentShenshou::setShenshou()
{
    auto bg = child(levelPage_, ImageBgTag);
    if (!bg)
        return;
    bg->removeAllChildren();
    const json& record = User::getInstance().usoul;
    auto weak = weakSelf<EquipmentShenshou>();
    const float y = bg->getContentSize().height - 70;
    // Within the class kBeasts is a number that hides the table of the same name; the table is
    // reached through beastOf().
    for (int b = 1; b <= kBeasts; ++b) {
        const Beast& beast = beastOf(b);
        const bool chosen = b == indexShenshou;
        auto button = ui::Button::create(chosen ? beast.chosen : beast.button);
        // The four buttons stand at x 82, 204, 326 and 448.
        button->setPosition(kFirstBeastX + kBeastStep * static_cast<float>(b - 1), y);
        const auto size = button->getContentSize();
        auto name = engine::Sprite::create(beast.name);
        name->setScale(0.8f);
        name->setPosition(size.width / 2, -10);
        button->addChild(name);
        auto lv = engine::Label::createWithTTF("Lv" + std::to_string(levelOf(record, b)), ZUVOLanguage::SimpleChineseTTF,
                                              FontSize::fontSizeMin);
        lv->setPosition(size.width / 2, 12);
        // It lies on the beast's orb, the white tiger's among them.
        lv->enableOutline({30, 20, 10, 255}, 2);
        // Above the selection frame, whose rim runs under it.
        button->addChild(lv, 3);
        if (chosen) {
            auto frame = engine::Sprite::create("table_choose_shenshou.png");
            frame->setPosition(size.width / 2, size.height / 2);
            button->addChild(frame, 2);
        }
        // The beast number is captured by value, so each button keeps its own after the loop has
        // moved on.
        zuvo_ui::onClose(button, [weak, b] {
            if (auto self = weak.lock())
                self->chooseBeast(b);
        });
        bg->addChild(button, 1, int64_t{b});
    }
}

// A tap on the beast already chosen changes nothing. The index is set inside the delayed step,
// together with the page, so the two do not disagree in between.
void EquipmentShenshou::chooseBeast(int beast)
{
    if (beast == indexShenshou || beast < 1 || beast > kBeasts)
        return;
    // The rebuild removes the tapped button, so it runs after the tap.
    scheduleOnce(
        [this, beast](float) {
            indexShenshou = beast;
            shengshouhunji();
        },
        0.01f, kSwitchKey);
}

void EquipmentShenshou::shengshouqifu()
{
    if (!blessPage_)
        return;
    const User& user = User::getInstance();
    const json& record = user.usoul;
    for (int b = 1; b <= kBeasts; ++b) {
        const std::string n = std::to_string(b);
        loadImage(named(blessPage_, "icon_" + n), beastOf(b).piece);
        setText(named(blessPage_, "num_" + n), std::to_string(piecesOf(record, b)));
        setText(named(blessPage_, "name_" + n), ZUVOGetLanguage(beastOf(b).pieceName));
    }
    auto text1 = named(blessPage_, "text_1"), text2 = named(blessPage_, "text_2");
    setText(text1, ZUVOGetLanguage("ID100458"));
    setText(text2, ZUVOGetLanguage("ID100463"));
    // The page is filled again after each blessing, but these two texts do not change. Without the
    // flag another copy would be laid over them each time.
    if (!blessLinesMade_) {
        blessLinesMade_ = true;
        auto under = [&](const Ptr<ui::Widget>& above, const std::string& markup) {
            if (!above)
                return;
            auto line = KQRichText::create(markup, 200, 22);
            // Anchored at the middle of the upper edge, so a longer text grows downwards from 135
            // below its heading.
            line->setMyAnchorPoint(0.5f, 1);
            line->setPosition(above->getPositionX(), above->getPositionY() - 135);
            blessPage_->addChild(line, 2);
        };
        under(text1, brown(ZUVOGetLanguage("ID100458") + ZUVOGetLanguage("ID100459")) +
                         green(ZUVOGetLanguage("ID100460")) + brown(ZUVOGetLanguage("ID100461")));
        under(text2, brown(ZUVOGetLanguage("ID100463") + ZUVOGetLanguage("ID100459")) +
                         green(ZUVOGetLanguage("ID100464")) +
                         brown(ZUVOGetLanguage("ID100465") + ZUVOGetLanguage("ID100466") + ZUVOGetLanguage("ID100467")));
    }
    // ptyj counts the free blessings still left, as putongqifu() refuses at 0; the number after
    // the slash is the allowance for the vip level.
    setText(named(blessPage_, "number1"), std::to_string(ZUVORecordWhole(record, "ptyj", Whole::Floor)) + "/" +
                                              std::to_string(ZUVOBeastFreeBlessings(user.vip)));
    // Kept in the member because both the question in gaojiqifu() and the later deduction use it.
    diamond = ZUVOBeastBlessPrice(ZUVORecordWhole(record, "gjyj", Whole::Floor));
    setText(named(blessPage_, "number2"), std::to_string(diamond));
    setCounter("icon_yuanbao_BIG.png", std::to_string(user.ug), ZUVOGetLanguage("ID2016"));
}

// The costs are not compared here; the request is sent in any case and the page changes only with
// the reply.
void EquipmentShenshou::shengji()
{
    const json param = json::array({indexShenshou});
    ZUVOCall("upSoul", param.dump()).send(this, [this](const ServerResponse& reply) {
        const json record = beastRecord(reply[2][5]);
        // The reply brings the new coin balance itself, so it is set and not reduced by a cost. It
        // is read before either value is stored.
        const int64_t coins = serverWhole(reply[2][6].json(), Whole::Truncate, reply[2][6].path());
        ZUVOsetUserCoin(coins);
        User::getInstance().usoul = record;
        shengshouhunji();
        // Asked for after the level has been stored, so that the role's own data is fetched anew
        // as well.
        ZUVORefreshRoleInfoByNet();
        prompt(ZUVOGetLanguage("ID100484"));
    });
}

// With no free blessing left a dialog explains it and no request is sent.
void EquipmentShenshou::putongqifu()
{
    if (ZUVORecordNumber(User::getInstance().usoul, "ptyj") == 0)
        return ZUVOGrowthDialog("游戏提示", ZUVOGetLanguage("ID3270"));
    ZUVOCall("ptyjSoul", "[]").send(this, [this](const ServerResponse& reply) {
        // The places differ from the paid blessing: here the gains come before the record, there
        // the record comes first.
        const json gains = gainsOf(reply[2][2]);
        const json record = beastRecord(reply[2][3]);
        // The gains serve the prompts only. The new totals come with the record, so adding the
        // gains to it would count them twice.
        for (const auto& [field, n] : gains.items())
            prompt(ZUVOGetLanguage(beastOf(beastOfField(field)).pieceName) + "+" +
                   std::to_string(ZUVOWholeOr(n, Whole::Floor)));
        User::getInstance().usoul = record;
        shengshouqifu();
    });
}

void EquipmentShenshou::gaojiqifu()
{
    char body[512];
    // The buffer bounds the text, and a longer one is cut off at 511 bytes. The cast makes the
    // price match %d.
    std::snprintf(body, sizeof body, "%s%d%s", ZUVOGetLanguage("ID3208").c_str(), static_cast<int>(diamond),
                  ZUVOGetLanguage("ID3209").c_str());
    // The dialog gets its own copy, so its answer does not depend on the popup's member still
    // existing.
    auto send = btnfunc;
    ZUVOGrowthDialog("游戏提示", body, [send] {
        if (send)
            send();
    });
}
