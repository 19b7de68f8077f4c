/*
 * Offers artifacts for sale as a list of rows and carries out the purchase. ZUVOSpecialRows pairs
 * each slot's design row with an attribute code, makeRow draws the pairs a few per frame below a
 * row for exchanging shards, and a confirmed tap goes to dazao or convertShards. Both check the
 * new piece in the reply before they change any counts, then book it and play the reward. dazao
 * closes the popup on the way, so its reply handler uses nothing of this object.
 */
#include "engine/base/Guard.h"
#include "Layer/SmeltLayer/SmeltEquipmentSpecial.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/SmeltLayer/SmeltLayer.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "Singleton/ZUVOData.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

constexpr const char* kRowsKey = "SmeltEquipmentSpecial.rows";
constexpr int64_t kTemplates[] = {1125, 1225, 1325, 2125, 2225, 2325, 3025, 5025, 6025, 7025, 8025, 10025, 12025, 13025};
constexpr int kSlotTypes[] = {1, 2, 3, 5, 6, 7, 8, 10, 12, 14};
// Twenty codes run over the ten slots twice, so the order must match kSlotTypes. A code holds one
// attribute id in its last three digits and possibly a second in the thousands: 14 is attribute 14
// alone, 17014 is 14 and 17. The second ten repeat the first ten's attributes and add another to
// each.
constexpr int64_t kCodes[] = {14, 35, 33, 48, 37, 46, 36, 38, 34, 47,
                              17014, 49035, 25033, 21048, 39037, 24046, 28036, 13038, 30034, 29047};

Ptr<SmeltLayer> forgeScreen() { return std::dynamic_pointer_cast<SmeltLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::SMELT_LAYER)); }

json previewOf(const configures::DesignRow& row, int64_t eid)
{
    // The preview imitates an equipment record so that the shared helpers can read it. Fields
    // missing from the design become empty text or 0. Its eid is the design id, not that of an
    // owned piece, and dazao sends this number to the server.
    json p = json::object();
    for (const char* f : {"ename", "picindex"})
        p[f] = row.text(f).value_or("");
    for (const char* f : {"etype", "ejob", "lv", "star", "p1"})
        p[f] = row.number(f).value_or(0);
    p["eid"] = eid;
    p["ceid"] = eid;
    return p;
}

Ptr<ui::Text> label(const std::string& s, float size, engine::Color3B colour)
{
    auto t = ui::Text::create(s, ZUVOLanguage::SimpleChineseTTF, size);
    t->setColor(colour);
    t->setAnchorPoint({0, 0.5f});
    return t;
}

// Everything of a granted artifact reply, read before booking.
json newPiece(const ServerResponse& reply)
{
    // Throwing here comes before any booking, so a reply without a piece leaves counts and
    // equipment untouched.
    const Reply piece = reply[2][2];
    if (!piece.isObject())
        throw engine::GameError("the new artifact is no record");
    return piece.json();
}

void bookPiece(const json& piece)
{
    ZUVO_Equipment.push_back(piece);
    ZUVOClassify(ZUVO_Equipment);
}

} // namespace

std::vector<SpecialRow> ZUVOSpecialRows(int job)
{
    // Both lists are indexed by the position in kSlotTypes, not by etype, so etype 5 is entry 3. A
    // slot that finds no design stays null and is left out of the rows.
    std::vector<const configures::DesignRow*> bySlot(std::size(kSlotTypes), nullptr);
    std::vector<int64_t> ids(std::size(kSlotTypes), 0);
    for (int64_t id : kTemplates) {
        const auto* row = configures::designRow("cfg_equip", id);
        if (!row)
            continue;
        const int64_t etype = row->number("etype").value_or(0);
        const auto it = std::find(std::begin(kSlotTypes), std::end(kSlotTypes), etype);
        // A design whose etype isn't in kSlotTypes has no slot here and is passed over.
        if (it == std::end(kSlotTypes))
            continue;
        // The first two slot types depend on the job, so just the designs of the player's own job
        // compete for them. The other slots take any job.
        if ((etype == 1 || etype == 2) && row->number("ejob").value_or(0) != job)
            continue;
        const size_t slot = static_cast<size_t>(it - std::begin(kSlotTypes));
        // The highest level wins the slot. On a tie the earlier template stays, as the comparison
        // is strict.
        if (!bySlot[slot] || row->number("lv").value_or(0) > bySlot[slot]->number("lv").value_or(0)) {
            bySlot[slot] = row;
            ids[slot] = id;
        }
    }
    std::vector<SpecialRow> rows;
    for (size_t n = 0; n < std::size(kCodes); ++n) {
        // The codes wrap around the slots: code 3 and code 13 both fall on entry 3, which gives
        // etype 5 a row with 48 and another with 21048. A slot without a design loses both rows,
        // and the others keep their codes.
        const size_t slot = n % std::size(kSlotTypes);
        if (!bySlot[slot])
            continue;
        SpecialRow row;
        row.preview = previewOf(*bySlot[slot], ids[slot]);
        row.advid = kCodes[n];
        row.m_shengwang = row.twoAttributes() ? 20000 : 2000;
        rows.push_back(row);
    }
    return rows;
}

int64_t ZUVOSpecialAttributeValue(int64_t id)
{
    switch (id) {
    case 13: return 700;
    case 14: return 400;
    case 16: case 17: case 24: return 300;
    case 21: return 200;
    case 25: return 20;
    case 28: case 39: return 500;
    case 29: case 30: return 1000;
    case 33: case 34: case 35: case 36: case 37: case 38: case 48: return 800;
    case 46: case 47: case 49: return 8;
    // An id without a value gives 0, and its line still appears, with +0.
    default: return 0;
    }
}

std::string ZUVOSpecialAttributeLine(int64_t id)
{
    const auto* row = configures::designRow("cfg_name", id);
    const std::string name = row ? row->text("name").value_or("") : "";
    const int64_t value = ZUVOSpecialAttributeValue(id);
    // Type 2 attributes are percentages kept in hundredths: a value of 800 reads as 8%, while for
    // other types it reads as +800.
    if (row && row->number("ntype").value_or(0) == 2)
        return name + "+" + EquipmentText::number(value / 100.0) + "%";
    return name + "+" + std::to_string(value);
}

Ptr<SmeltEquipmentSpecial> SmeltEquipmentSpecial::create()
{
    auto popup = std::make_shared<SmeltEquipmentSpecial>();
    popup->init();
    return popup;
}

void SmeltEquipmentSpecial::init()
{
    layout_ = ui::loadLayout("EquipmentUI_14.json");
    addChild(layout_);
    auto panel = child(layout_, 1001);
    setText(child(panel, 1006), ZUVOGetLanguage("ID100308"));
    setText(named(panel, "num_1"), std::to_string(wholeNumber(ZUVOItemCount(8), Whole::Truncate)));
    setText(named(panel, "Label_ronglian"), ZUVOGetLanguage("ID100347"));
    setText(named(panel, "num_2"), std::to_string(User::getInstance().forgepoint));
    auto weak = weakSelf<SmeltEquipmentSpecial>();
    onClose(child(panel, 1002), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    });
    list_ = std::dynamic_pointer_cast<ui::ListView>(named(layout_, "ListView"));
    rows_ = ZUVOSpecialRows(User::getInstance().ujob);
    // The layout's own panel serves as a template and stays hidden. Its clone becomes the list's
    // first row, and buildRows leaves that row out when the panel is missing.
    if (auto shard = named(layout_, "Panel_19")) {
        shard->setVisible(false);
        shardRow_ = shard->clone();
        shardRow_->setVisible(true);
        auto desc = KQRichText::create("", 450.f);
        desc->setDefaultFontColor(engine::Color3B{79, 49, 9});
        desc->updateTextData(ZUVOGetLanguage("ID13012"));
        // Below the title line and the button beside it: the text runs the row's width.
        desc->setMyAnchorPoint(0, 1);
        desc->setPosition(20, 74);
        shardRow_->addChild(desc);
        onRelease(named(shardRow_, "Button_33"), [weak] {
            if (auto s = weak.lock())
                s->convertShards();
        });
        shardLabel();
    }
    building_ = true;
    schedule([this](float dt) { buildRows(dt); }, kRowsKey);
}

void SmeltEquipmentSpecial::shardLabel()
{
    setText(named(shardRow_, "Label_34"),
            ZUVOGetLanguage("ID13011") + std::to_string(wholeNumber(ZUVOItemCount(4), Whole::Truncate)) + "/10");
}

void SmeltEquipmentSpecial::buildRows(float)
{
    if (!building_)
        return;
    // One row a frame keeps the popup responsive. The first frame brings three, with the shard row
    // put in before them so that it stays on top.
    size_t count = 1;
    if (firstRun_) {
        firstRun_ = false;
        count = 3;
        if (list_ && shardRow_)
            list_->pushBackCustomItem(shardRow_);
    }
    for (size_t n = 0; n < count && built_ < rows_.size(); ++n) {
        auto item = ui::Layout::create();
        // The holder is 10 higher than the cell, which sits 5 up from its bottom, so neighbouring
        // rows have a gap between them.
        item->setContentSize({555, 250});
        auto cell = makeRow(rows_[built_]);
        cell->setPosition(0, 5);
        item->addChild(cell);
        if (list_)
            list_->pushBackCustomItem(item);
        ++built_;
    }
    if (list_) {
        list_->refreshView();
        // This holds in the first pass alone, since built_ grows with every later one. With 20
        // rows the list jumps to the top at 3 and not again; with 2 rows it does so at 2, and with
        // none at 0, right before the building stops.
        if (built_ == std::min<size_t>(3, rows_.size()))
            list_->jumpToTop();
    }
    if (built_ >= rows_.size())
        stopRows();
}

void SmeltEquipmentSpecial::stopRows()
{
    building_ = false;
    unschedule(kRowsKey);
}

void SmeltEquipmentSpecial::onExit()
{
    // Closing the popup early must end the scheduled building too, because its callback holds a
    // plain pointer to this object.
    stopRows();
    engine::Layer::onExit();
}

Ptr<ui::Widget> SmeltEquipmentSpecial::makeRow(const SpecialRow& row)
{
    auto cell = ui::Layout::create();
    cell->setContentSize({555, 240});
    auto bg = ui::ImageView::create("table_text_bg_02.png");
    bg->setScale9Enabled(true);
    bg->setCapInsets({{20, 20}, {20, 20}});
    bg->setContentSize({555, 240});
    bg->setPosition(277, 120);
    cell->addChild(bg);
    const json& p = row.preview;
    const int64_t star = ZUVORecordWhole(p, "star", Whole::Truncate);
    auto icon = ui::ImageView::create(ZUVORecordText(p, "picindex") + ".png");
    icon->setPosition(70, 150);
    cell->addChild(icon, 2);
    // Star 4 has a picture of its own. The others use the star plus 2, padded to two digits: star
    // 3 gives table_equip_05.png.
    auto quality = ui::ImageView::create(star == 4 ? "effect_orange_items_01.png"
                                                   : "table_equip_" + std::string(star + 2 < 10 ? "0" : "") +
                                                         std::to_string(star + 2) + ".png");
    quality->setPosition(70, 150);
    cell->addChild(quality, 1);
    const int etype = ZUVORecordWhole<int>(p, "etype", Whole::Truncate);
    auto slot = label(ZUVOEquipmentName(etype), 20, ZUVO_FontColoer);
    slot->setPosition(20, 220);
    cell->addChild(slot);
    // The name's yellow reads on a dark plate, with a dark rim of its own.
    auto strip = ui::ImageView::create("table_text_dark.png");
    strip->setScale9Enabled(true);
    strip->setCapInsets({{11, 11}, {1, 1}});
    strip->setContentSize({240, 34});
    strip->setPosition(250, 200);
    cell->addChild(strip);
    auto name = label(ZUVORecordText(p, "ename"), 22, ZUVO_FontYellow);
    name->enableOutline({79, 49, 9, 255}, 2);
    name->setPosition(140, 200);
    cell->addChild(name, 1);
    const auto strength = ZUVOGetEquipStrength(p);
    // For etype 1 the strength is a range and both ends are shown. Other slots have a single
    // value, named after the attribute in p1.
    const std::string main = etype == 1 ? ZUVOGetLanguage("ID10033") + " " + EquipmentText::number(strength.first) + "-" +
                                              EquipmentText::number(strength.second)
                                        : EquipmentText::attributeName(ZUVORecordWhole(p, "p1", Whole::Truncate)) + " +" +
                                              EquipmentText::number(strength.first);
    auto mainLine = label(main, 20, ZUVO_FontColoer);
    mainLine->setPosition(140, 170);
    cell->addChild(mainLine);
    float y = 140;
    // Splits the code into its attributes, the last three digits first. 49035 gives 35 and then
    // 49, at heights 140 and 114. A code such as 35 leaves 0 for the second, which is skipped
    // without using up a line.
    for (int64_t id : {row.advid % 1000, row.advid / 1000}) {
        if (id <= 0)
            continue;
        // The red reads on the row's tan by its dark rim.
        auto line = label(ZUVOSpecialAttributeLine(id), 20, ZUVO_FontRed);
        line->enableOutline({40, 20, 0, 255}, 2);
        line->setPosition(140, y);
        line->setName("advLine");
        cell->addChild(line);
        y -= 26;
    }
    float x = 140;
    // The two costs stand side by side, 170 apart, and are the same fields that the confirmation
    // names and dazao books.
    for (auto [pic, cost] : {std::pair{"icon_shengwang.png", row.m_shengwang}, {"icon_ronglianzhi.png", row.m_num}}) {
        auto plate = ui::ImageView::create("table_moshui.png");
        plate->setPosition(x + 60, 40);
        cell->addChild(plate);
        auto i = ui::ImageView::create(pic);
        i->setScale(0.5f);
        i->setPosition(x, 40);
        cell->addChild(i, 1);
        // Light on the dark cost plate.
        auto c = label(std::to_string(cost), 20, ZUVO_ColoeRBai);
        c->setPosition(x + 35, 40);
        cell->addChild(c, 2);
        x += 170;
    }
    auto button = ui::Button::create("btn_orange_01.png", "btn_orange_02.png", "btn_orange_03.png");
    button->setPosition(470, 105);
    button->setName("forge");
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID3275"), button.get());
    cell->addChild(button, 2);
    auto weak = weakSelf<SmeltEquipmentSpecial>();
    // The row is captured by value, as both this handler and the confirmation run long after
    // makeRow has returned. The popup is held weakly, so confirming after it has closed does
    // nothing.
    zuvo_ui::onRelease(button, [weak, row] {
        auto root = ZUVORootLayer();
        if (!root)
            return;
        AlertParams params;
        params.titleImage = "打造";
        params.describe = ZUVOFormatText(ZUVOGetLanguage("ID100348"), {row.m_shengwang, row.m_num});
        params.rightButtonCallBack = [weak, row] {
            if (auto s = weak.lock())
                s->dazao(row);
        };
        root->addAlterView(params, false);
    }, {.sound = ZUVO_Sound::faceclose});
    return cell;
}

void SmeltEquipmentSpecial::convertShards()
{
    // Fewer than ten shards brings a message and no request, the same ten that shardLabel shows as
    // the target.
    if (ZUVOItemCount(4) < 10) {
        prompt(ZUVOGetLanguage("ID13010"));
        return;
    }
    ZUVOCall("useItem", "[4]").send(this, [this](const ServerResponse& reply) {
        const json piece = newPiece(reply);
        // The piece was checked on the line before, so from here on the shards and the equipment
        // list change together. The popup stays open after this exchange.
        bookPiece(piece);
        ZUVOItemDeduct(4, -10);
        if (auto forge = forgeScreen())
            forge->makeSpecialEquipmentRedDot();
        ZUVOAlertEquipment(piece);
        ZUVORefreshEquipment();
        ZUVOGodAnimation(2, piece);
        // Must come after the shards are deducted, because the label reads the current count: from
        // 23 shards it goes to 13/10.
        shardLabel();
    });
}

void SmeltEquipmentSpecial::dazao(const SpecialRow& row)
{
    // The request carries the design id alone. Whether the piece gets one or two attributes is
    // told by the choice of call, so the row's code isn't sent.
    const int64_t eid = ZUVORecordWhole(row.preview, "eid", Whole::Truncate);
    // The popup closes before the reward plays, so the reply is taken
    // without an owner.
    ZUVOCall(row.twoAttributes() ? "dazaoAdv2Equip" : "dazaoAdvEquip", json::array({eid}).dump())
        .send([row](const ServerResponse& reply) {
            // The check comes first, so neither currency is spent on a malformed reply. Item 8
            // pays the first cost and the forge points the second.
            const json piece = newPiece(reply);
            ZUVOItemSpend(8, row.m_shengwang);
            auto& user = User::getInstance();
            user.forgepoint = ZUVOAddCounts(user.forgepoint, -row.m_num);
            // This closes the popup, so nothing below may touch its members. What is still needed
            // comes from the captured row and the piece.
            ZUVORemoveKeptPopup(9);
            bookPiece(piece);
            // The forge screen may be absent. When it is there, it is updated after both balances
            // have changed.
            if (auto forge = forgeScreen())
                forge->addLabel();
            ZUVORefreshEquipment();
            ZUVOAlertEquipment(piece);
            ZUVOGodAnimation(2, piece);
        });
}
