/*
 * Lays out one piece of equipment as a column of numbered rows and closes the gaps left by rows
 * that do not apply. fillColumn goes through the sections from top to bottom; closeRows hides
 * unused rows, lowers the ones above them and adds the freed height to removed_. fitFrame shrinks
 * the window by that total, so it has to follow fillColumn, and setUpButtons comes last because it
 * spaces buttons from positions fitFrame has lowered. The take-off and sell calls update the
 * shared player data once the reply is in, then close the popup.
 */
#include "Layer/EquipmentLayer/EquipmentDetails_1.h"

#include <algorithm>
#include <limits>

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentCell.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOAttributePanel.h"
#include "Singleton/ZUVOAttributeSheet.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;
using zuvo_ui::named;

constexpr int kDetailSlot = 1;
constexpr float kRowHeight = 25, kSocketBand = 60, kFrameCap = 300;
constexpr int64_t kCharm = 3;

std::string nameOf(int64_t id)
{
    const auto* row = configures::designRow("cfg_name", id);
    return row ? row->text("name").value_or("") : "";
}

std::string number(double v)
{
    return serverText(json(v));
}

std::string zeroEtype(const json& piece)
{
    return "0-" + std::to_string(ZUVORecordWhole(piece, "etype", Whole::Truncate));
}

// The artifact's attribute ids that exist, first before second.
std::vector<int64_t> artifactIds(const json& piece)
{
    const ArtifactProperties p = ZUVOArtifactProperties(piece);
    std::vector<int64_t> ids;
    for (int64_t id : {p.first, p.second})
        if (id > 0)
            ids.push_back(id);
    return ids;
}

void popupKind(int kind, const engine::Ptr<EquipmentSprite>& icon, const json& id = nullptr)
{
    ZUVOOpenPopup("showLayerWithTag", {.kind = kind, .id = id, .cell = icon});
}

} // namespace

engine::Ptr<EquipmentDetails_1> EquipmentDetails_1::create(const engine::Ptr<EquipmentSprite>& slotSprite)
{
    auto popup = std::make_shared<EquipmentDetails_1>();
    popup->sprite = slotSprite;
    popup->init();
    return popup;
}

json& EquipmentDetails_1::record() const
{
    return sprite->Equipment;
}

engine::Ptr<ui::Widget> EquipmentDetails_1::row(int k) const
{
    return column_ ? child(column_, k) : nullptr;
}

bool EquipmentDetails_1::rowShown(int k) const
{
    auto r = row(k);
    return r && r->isVisible();
}

// Row 1 is a container whose text sits in its child 1; write makes the same exception.
std::string EquipmentDetails_1::rowText(int k) const
{
    auto r = row(k);
    if (k == 1 && r)
        r = child(r, 1);
    auto text = std::dynamic_pointer_cast<ui::Text>(r);
    return text ? text->getString() : "";
}

// Writing also shows the row, which lets later steps use visibility to tell whether a row is in
// use.
void EquipmentDetails_1::write(int k, const std::string& text)
{
    auto r = row(k);
    zuvo_ui::setText(k == 1 && r ? child(r, 1) : r, text);
    if (r)
        r->setVisible(true);
}

void EquipmentDetails_1::hide(int k)
{
    if (auto r = row(k))
        r->setVisible(false);
}

// Lowers the rows above a gap, 1 up to the given one, while those below keep their place. Row 33
// stands near the top despite its number, so it goes along with each move; the test on 33 keeps it
// from moving twice.
void EquipmentDetails_1::moveDown(int to, float by)
{
    for (int k = 1; k <= to; ++k)
        if (auto r = row(k))
            r->setPositionY(r->getPositionY() - by);
    if (to < 33)
        if (auto r = row(33))
            r->setPositionY(r->getPositionY() - by);
}

// Hides rows a to b and lets rows 1 to k drop into the gap. closeRows(8, 9, 7) removes 2 * 25 = 50
// and lowers rows 1 to 7 and row 33 by 50. When a is greater than b nothing is unused and nothing
// changes.
void EquipmentDetails_1::closeRows(int a, int b, int k)
{
    if (a > b)
        return;
    for (int i = a; i <= b; ++i)
        hide(i);
    const float height = kRowHeight * static_cast<float>(b - a + 1);
    removed_ += height;
    moveDown(k, height);
}

void EquipmentDetails_1::init()
{
    setName("EquipmentDetails_1");
    // The icon must be set, as its record is used at once.
    json& piece = record();
    if (ZUVO_Equipment.is_array())
        for (const auto& p : ZUVO_Equipment)
            if (ZUVORecordWhole(p, "eid", Whole::Truncate) == ZUVORecordWhole(piece, "eid", Whole::Truncate) && ZUVORecordWhole(p, "uid", Whole::Truncate) == ZUVORecordWhole(piece, "uid", Whole::Truncate)) {
                // Written into the icon's own record, so the copy that setUpButtons makes for the
                // enchant screen carries it.
                piece["fumoid"] = ZUVORecordField(p, "fumoid");
                break;
            }
    layout_ = ui::loadLayout("EquipmentUI_3.json");
    addChild(layout_);
    panel_ = child(layout_, 1001);
    column_ = child(panel_, 2001);
    auto weak = weakSelf<EquipmentDetails_1>();
    zuvo_ui::onClose(child(panel_, 1011), [weak] {
        if (auto self = weak.lock())
            self->close();
    });
    if (auto holder = child(panel_, 1002)) {
        const int slot = static_cast<int>(ZUVORecordWhole(piece, "etype", Whole::Truncate));
        auto icon = EquipmentSprite::create(0, 1, slot, piece);
        icon->hideBottomName();
        const engine::Size size = holder->getContentSize();
        icon->setPosition({size.width / 2, size.height / 2});
        holder->addChild(icon);
        auto label = ui::Text::create(ZUVOEquipmentName(slot), ZUVOLanguage::SimpleChineseTTF, FontSize::fontSizeMax);
        label->setPosition({size.width / 2, -16});
        label->setTextColor(engine::Color4B(ZUVO_FontColoer, 255));
        holder->addChild(label);
    }
    fillColumn();
    fitFrame();
    if (sprite->isOther == 1)
        setUpButtons();
    else
        for (int tag = 1004; tag <= 1010; ++tag)
            if (auto b = child(panel_, tag))
                b->setVisible(false);
    if (auto fumo = named(panel_, "Button_FuMo"); fumo && sprite->isOther != 1)
        fumo->setVisible(false);
    if (auto help = child(panel_, 2002))
        help->setVisible(false);
}

void EquipmentDetails_1::fillColumn()
{
    const json& piece = record();
    const int slot = static_cast<int>(ZUVORecordWhole(piece, "etype", Whole::Truncate));
    const bool weapon = slot == EquipmentType::mainWeaponType || slot == EquipmentType::secondaryWeaponType;
    const int64_t advp = ZUVORecordWhole(piece, "advp", Whole::Truncate);
    const int64_t euser = ZUVORecordWhole(piece, "euser", Whole::Truncate);
    const double advlv = ZUVORecordNumber(piece, "advlv");
    const auto ids = artifactIds(piece);

    write(1, ZUVORecordText(piece, "ename"));
    if (weapon) {
        const int64_t job = ZUVORecordWhole(piece, "ejob", Whole::Truncate);
        const char* jobId = job == 1 ? "ID100101" : job == 2 ? "ID100102" : "ID100103";
        write(33, ZUVOGetLanguage("ID100201") + " " + ZUVOGetLanguage(jobId) + " " + ZUVOGetLanguage("ID100202"));
    }
    write(3, ZUVOGetLanguage("ID100203") + " " + std::to_string(ZUVOGetScore(piece)));
    const auto [low, high] = ZUVOGetEquipStrength(piece);
    // A main weapon shows its strength as a range, other slots the p1 attribute with the first
    // value alone.
    if (slot == EquipmentType::mainWeaponType)
        write(4, ZUVOGetLanguage("ID10033") + " " + number(low) + "-" + number(high));
    else
        write(4, nameOf(ZUVORecordWhole(piece, "p1", Whole::Truncate)) + " +" + number(low));

    // 1. The job row of weapons.
    if (!weapon) {
        // Only rows 1 and 2 lie above the job row, hence the 2. Row 33 moves as well, but it is
        // already hidden.
        hide(33);
        removed_ += kRowHeight;
        moveDown(2, kRowHeight);
    }
    // 2. Extra attributes.
    const auto entries = ZUVOSplit(ZUVORecordText(piece, "pstr"), ',').value_or(std::vector<std::string>{});
    if (!entries.empty()) {
        int written = 0;
        // Entries with id 0 are passed over and a fifth usable one is ignored. Two written rows
        // lead to closeRows(8, 9, 7); four leave nothing to close.
        for (const auto& entry : ZUVOPackedAttributes(piece)) {
            if (entry.id == 0 || written == 4)
                continue;
            write(6 + written, nameOf(entry.id) + " +" + entry.text);
            ++written;
        }
        if (written < 4)
            closeRows(6 + written, 9, 5 + written);
    } else {
        // Without extra attributes rows 6 to 9 give up 100 units. The heading in row 5 is only
        // hidden, so its own height stays.
        closeRows(6, 9, 4);
        hide(5);
    }
    // 3. Artifact attributes.
    if (advp > 0) {
        write(11, number(advlv) + ZUVOGetLanguage("ID100204"));
        // Holds the last row in use: with one id it ends at 12 and row 13 is closed, with two it
        // ends at 13 and the closeRows call does nothing.
        int last = 11;
        for (int64_t id : ids)
            write(++last, ZUVOArtifactText(id, advlv));
        closeRows(last + 1, 13, last);
    } else {
        hide(24);
        closeRows(11, 13, 9);
        hide(10);
    }
    // 4. The full-set bonus of a worn artifact.
    if (euser > 0 && advp > 0) {
        // The bonus is shown only for a worn piece; otherwise rows 15 to 22 go at once, 200 units,
        // and heading 14 is hidden.
        fullSetBonus();
    } else {
        closeRows(15, 22, 13);
        hide(14);
    }
    // 5, 6. The note row.
    if (advp > 0 && euser == 0)
        hide(24);
    // Row 24 may have been hidden by one of several steps above. Its height is taken out here
    // alone, so it is not removed twice.
    if (!rowShown(24))
        closeRows(24, 24, 23);
    // 7. Gems and sockets.
    for (int f = 29; f <= 32; ++f)
        hide(f);
    const int64_t sock = std::clamp<int64_t>(ZUVORecordWhole(piece, "sock", Whole::Truncate), 0, 4);
    const auto gems = ZUVOGemIds(piece);
    if (!ZUVORecordText(piece, "gemstr").empty() || sock > 0) {
        // Follows the lowest gem row written, so a hole keeps its space: if the first gem is
        // unknown and only the second is known, row 25 is hidden, row 26 is written and just rows
        // 27 and 28 are closed, 50 units. If no gem is known it stays 24 and rows 25 to 28 all go.
        int last = 24;
        for (size_t i = 0; i < gems.size() && i < 4; ++i) {
            const int k = 25 + static_cast<int>(i);
            // A gem the table lacks has nothing to say.
            const auto* gem = gems[i] > 0 ? configures::designRow("cfg_gem", gems[i]) : nullptr;
            if (!gem) {
                hide(k);
                continue;
            }
            write(k, gem->text("name").value_or("") + " " + nameOf(gem->number("type").value_or(0)) + " +" +
                         gem->text("value").value_or("0"));
            last = k;
            gemRowWritten_ = true;
        }
        closeRows(last + 1, 28, last);
        // Sockets 1 to 4 are rows 29 to 32. A socket without a gem shows just its frame.
        for (int64_t s = 1; s <= sock; ++s) {
            auto frame = row(28 + static_cast<int>(s));
            if (!frame)
                continue;
            frame->setVisible(true);
            const size_t i = static_cast<size_t>(s - 1);
            if (i < gems.size() && gems[i] > 0) {
                auto picture = ui::ImageView::create("icon_item_" + std::to_string(gems[i]) + ".png");
                picture->setPosition({frame->getContentSize().width / 2, frame->getContentSize().height / 2});
                frame->addChild(picture, 4);
            }
        }
    }
    // 8, 9. No socket band; no gem heading.
    if (sock == 0) {
        removed_ += kSocketBand;
        moveDown(28, kSocketBand);
    }
    // Heading 23 stays as long as something follows it: the note, a gem or a socket.
    if (!gemRowWritten_ && sock == 0 && !rowShown(24))
        hide(23);
}

// Compares the levels of the wearer's pieces and writes up to two blocks, the bonus reached and
// the next one. With advlv 5 and ten pieces whose lowest uplv is 3, m is 3: the block from row 15
// shows level 3 with ID100455, the one from row 19 level 4 with ID100456. With nine pieces the
// first block is dropped.
void EquipmentDetails_1::fullSetBonus()
{
    const json& piece = record();
    const int64_t euser = ZUVORecordWhole(piece, "euser", Whole::Truncate);
    const int64_t advlv = ZUVORecordWhole(piece, "advlv", Whole::Truncate);
    const auto ids = artifactIds(piece);
    int64_t count = 0, lowest = std::numeric_limits<int64_t>::max();
    if (ZUVO_Role_Equipment.is_array())
        for (const auto& p : ZUVO_Role_Equipment)
            if (ZUVORecordWhole(p, "euser", Whole::Truncate) == euser) {
                ++count;
                lowest = std::min(lowest, ZUVORecordWhole(p, "uplv", Whole::Truncate));
            }
    const int64_t m = std::min(lowest, advlv);
    bool shown = false;
    // Writes one attribute row per id, then the level line, and closes what is left: two ids fill
    // rows 15 to 17 and close row 18.
    auto block = [&](int first, int last, int64_t level, const char* tail) {
        int k = first;
        for (int64_t id : ids)
            write(k++, ZUVOArtifactText(id, static_cast<double>(level)));
        write(k, "[" + ZUVOGetLanguage("ID100454") + "+" + std::to_string(level) + ZUVOGetLanguage(tail) + "]");
        closeRows(k + 1, last, k);
        shown = true;
    };
    if (count == 10 && m > 0)
        block(15, 18, m, "ID100455");
    else
        closeRows(15, 18, 14);
    // No counted piece is lower than this one, so there is no next level to show and the note in
    // row 24 takes its place.
    if (advlv <= m) {
        closeRows(19, 22, 18);
        write(24, ZUVOGetLanguage("ID100457"));
    } else {
        block(19, 22, m + 1, "ID100456");
        hide(24);
    }
    if (!shown)
        hide(14);
}

// The topmost rows have fallen by removed_ in total. Raising the column by removed_ - h / 2 leaves
// them h / 2 lower, the same shift the buttons get. For 100 removed, h is 100 and the column rises
// 50; for 400, h is held to 300 and the column rises 250.
void EquipmentDetails_1::fitFrame()
{
    const float h = std::min(removed_, kFrameCap);
    if (column_)
        column_->setPositionY(column_->getPositionY() + removed_ - h / 2);
    auto shrink = [h](const engine::Ptr<engine::Node>& node) {
        if (!node)
            return;
        engine::Size size = node->getContentSize();
        size.height = std::max(0.f, size.height - h);
        node->setContentSize(size);
    };
    auto lower = [h](const engine::Ptr<engine::Node>& node) {
        if (node)
            node->setPositionY(node->getPositionY() - h / 2);
    };
    shrink(child(panel_, 2080));
    auto frame = child(panel_, 2083);
    shrink(frame);
    if (auto inner = frame ? child(frame, 1) : nullptr) {
        // The inner parts are placed from the lower edge of a parent that has itself lost h.
        // Losing h as well, they must come down h / 2 to keep their margins.
        shrink(inner);
        lower(inner);
        if (auto innermost = child(inner, 1)) {
            shrink(innermost);
            lower(innermost);
        }
    }
    lower(child(panel_, 2079));
    for (int tag : {1002, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 2002})
        lower(child(panel_, tag));
    lower(named(panel_, "Button_FuMo"));
}

void EquipmentDetails_1::setUpButtons()
{
    const json& piece = record();
    const int64_t euser = ZUVORecordWhole(piece, "euser", Whole::Truncate);
    const bool artifact = ZUVORecordWhole(piece, "advp", Whole::Truncate) > 0;
    auto icon = sprite;
    auto weak = weakSelf<EquipmentDetails_1>();
    auto main = ZUVOMainScreen();
    // A lockFid of 0 means no unlock rule, and the button keeps its pictures. Otherwise a locked
    // button turns grey, and without a main screen it counts as open. The handler is attached to
    // hidden buttons too.
    auto wire = [&](const engine::Ptr<ui::Widget>& button, const char* title, int lockFid, bool shown,
                    std::function<void()> action) {
        if (!button)
            return;
        button->setVisible(shown);
        if (title)
            ZUVOGrowthButtonText(ZUVOGetLanguage(title), button.get());
        if (auto b = std::dynamic_pointer_cast<ui::Button>(button)) {
            const engine::Size size = b->getContentSize();
            if (lockFid > 0) {
                const bool open = !main || main->isOpenfunction(lockFid, true);
                if (open)
                    b->loadTextures("btn_blue_01.png", "btn_blue_02.png", "btn_blue_02.png");
                else
                    b->loadTextures("btn_hui_01.png", "btn_hui_01.png", "btn_hui_01.png");
                // The padlock stands beside the button, level with it: the
                // buttons of the column are too close for one hanging below.
                ZUVOisBtnSuo(open, b.get(), engine::Vec2{size.width + 16, size.height / 2});
            }
            // Every button at its laid-out size, whatever its pictures.
            b->setScale9Enabled(true);
            b->setContentSize(size);
        }
        zuvo_ui::onRelease(button, std::move(action), {.sound = ZUVO_Sound::faceclose});
    };
    wire(child(panel_, 1004), "ID8015", ZUVO_OpenIndex::GemXQ, true, [icon] { popupKind(2, icon); });
    wire(child(panel_, 1005), "ID8016", ZUVO_OpenIndex::ShenTun, artifact, [icon] { popupKind(3, icon); });
    wire(child(panel_, 1006), "ID8017", ZUVO_OpenIndex::ShenChuan, artifact, [icon] { popupKind(4, icon); });
    wire(child(panel_, 1007), "ID8019", ZUVO_OpenIndex::EquipQH, true, [icon] { popupKind(5, icon); });
    wire(child(panel_, 1008), "ID8020", 0, ZUVORecordWhole(piece, "star", Whole::Truncate) >= 2, [icon] { popupKind(6, icon); });
    wire(child(panel_, 1010), "ID8022", 0, euser > 0,
         [icon] { popupKind(7, icon, EquipmentCellType::Change); });
    // euser tells a worn piece from one in the bag, and the icon's partnerid then tells the role
    // from a general. Both take-off cases share one title.
    wire(child(panel_, 1009), euser > 0 ? "ID8021" : "ID8023", 0, true, [weak, euser] {
        auto self = weak.lock();
        if (!self)
            return;
        if (euser > 0 && self->sprite->partnerid == 0)
            self->wearOff();
        else if (euser > 0)
            self->generalWearOff();
        else
            self->sell();
    });
    wire(child(panel_, 1012), "ID8056", 0, true, [icon] { popupKind(15, icon); });
    const json shown = piece;
    // Hidden at this point, but button 1007 is still placed from its position and size further
    // down.
    wire(named(panel_, "Button_FuMo"), nullptr, ZUVO_OpenIndex::FuMo, false, [shown] {
        if (auto m = ZUVOMainScreen())
            m->gotoIndex(ZUVO_OpenIndex::FuMo, shown);
    });
    // The buttons below the enchant button, spaced from it.
    auto below = [this](int64_t tag, const engine::Ptr<ui::Widget>& above, float gap) {
        // The button goes lower than its neighbour by the neighbour's scaled height plus the gap:
        // a neighbour at 300, 40 high at scale 1, with a gap of 10 gives 250.
        auto b = child(panel_, tag);
        if (b && above)
            b->setPositionY(above->getPositionY() - above->getContentSize().height * above->getScaleY() - gap);
    };
    below(1007, named(panel_, "Button_FuMo"), 10);
    // The order runs downwards: 1012 hangs from the new place of 1007, and 1010 must be moved
    // before 1009 is hung from it.
    below(1012, child(panel_, 1007), 10);
    if (auto replace = child(panel_, 1010))
        replace->setPositionY(replace->getPositionY() - 15);
    below(1009, child(panel_, 1010), 10);
}

void EquipmentDetails_1::close()
{
    // Only the popup that the slot currently holds clears the slot; another instance just leaves
    // its parent.
    if (ZUVOKeptPopup(kDetailSlot).get() == this)
        ZUVORemoveKeptPopup(kDetailSlot);
    else
        removeFromParent();
}

void EquipmentDetails_1::setXine(int flag)
{
    if (auto mark = named(named(panel_, "Button_FuMo"), "Image_xin"))
        mark->setVisible(flag == 0);
}

// Changes the icon's record itself, so the 0 remains after the popup is gone, until an init copies
// fumoid from the player's list again.
void EquipmentDetails_1::setEquipmentFUID()
{
    record()["fumoid"] = 0;
}

// Collects the differences between the current Role and the one in reply, then one line per named
// artifact attribute. It must run before Role is overwritten, otherwise both sides would be the
// same. A flag of 1 means gained, with a green plus; other values give a red minus.
void EquipmentDetails_1::showTips(const json& reply, int flag)
{
    std::vector<std::string> lines;
    if (const json* old = ZUVORoleAttributeRecord(Role))
        if (const json* fresh = ZUVORoleAttributeRecord(reply))
            lines = ZUVOStatDifferenceLines(*old, *fresh);
    const json& piece = record();
    if (ZUVORecordWhole(piece, "advp", Whole::Truncate) > 0) {
        const double advlv = ZUVORecordNumber(piece, "advlv");
        for (int64_t id : artifactIds(piece)) {
            const auto* row = configures::designRow("cfg_name", id);
            if (!row)
                continue;
            const int type = row->number("ntype").value_or(0);
            // The amount grows with the level, and type 2 is shown as a percentage after dividing
            // by 100: an nvalue of 50 at advlv 4 gives 200, shown as 2% for type 2 and as 200 for
            // other types.
            double value = row->number("nvalue").value_or(0) * advlv;
            if (type == 2)
                value /= 100;
            const std::string text = row->text("name").value_or("") + " " + (flag == 1 ? "+" : "-") + number(value) +
                                     (type == 2 ? "%" : "");
            lines.push_back(ZUVOAttributeRun(30, flag == 1 ? "11,214,21" : "234,18,18", text));
        }
    }
    ZUVOShowStatLines(lines);
}

void EquipmentDetails_1::wearOff()
{
    const json piece = record();
    auto self = this->self<EquipmentDetails_1>();
    ZUVOCall("setEquip", json::array({zeroEtype(piece)}).dump()).send(this, [self, piece](const ServerResponse& reply) {
        const double power = reply[2][4][1]["zhanli"].asNumber();
        // Needs the old Role and the icon's record, so it comes before the assignment and before
        // the refresh with an empty record. Without an old attribute record no lines are shown.
        if (ZUVORoleAttributeRecord(Role))
            self->showTips(reply.json(), 0);
        ZUVOChange(ZUVORecordField(piece, "eid"), 0);
        self->sprite->refresh(1, 1, json::object());
        Role = reply.json();
        User::getInstance().zhanli = power;
        ZUVODispatchEvent(ZUVOEvent::refreshRole);
        ZUVODispatchEvent(ZUVOEvent::tipEquipment);
        if (TopBar* top = ZUVOTopLayer())
            top->setAtk();
        self->close();
    });
}

void EquipmentDetails_1::generalWearOff()
{
    const json piece = record();
    const int64_t euser = ZUVORecordWhole(piece, "euser", Whole::Truncate);
    auto self = this->self<EquipmentDetails_1>();
    // The call names the general by the icon's partnerid, but the refresh goes by the piece's
    // euser: 1 reloads the role, another value that general.
    ZUVOCall("setPartnerEquip", json::array({sprite->partnerid, zeroEtype(piece)}).dump())
        .send(this, [self, piece, euser](const ServerResponse&) {
            if (euser == 1)
                ZUVORefreshRoleInfoByNet();
            else
                ZUVORefreshGeneralsByNet(euser);
            ZUVOChange(ZUVORecordField(piece, "eid"), 0);
            self->sprite->refresh(1, 1, json::object());
            ZUVODispatchEvent(ZUVOEvent::tipGeneral);
            self->close();
            zuvo_ui::prompt(ZUVOGetLanguage("ID100352"));
        });
}

// The handler keeps the popup and a copy of the piece until the reply brings the amounts. The
// second item is announced and booked only above 0, and ZUVOCheckState runs last, on data already
// without the sold piece.
void EquipmentDetails_1::sell()
{
    const json piece = record();
    auto self = this->self<EquipmentDetails_1>();
    ZUVOCall("sellEquip", json::array({ZUVORecordWhole(piece, "eid", Whole::Truncate)}).dump()).send(this, [self, piece](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const int64_t coins = payload[2].asInt(), charms = payload[3].asInt();
        std::vector<std::string> lines{ZUVOGetLanguage("ID100353") + std::to_string(coins)};
        ZUVOItemDeduct(ZUVOItemId::Coin, coins);
        if (charms > 0) {
            lines.push_back(ZUVOGetLanguage("ID100354") + std::to_string(charms));
            ZUVOItemDeduct(kCharm, charms);
        }
        if (auto root = ZUVORootLayer())
            root->addPromptBox(lines);
        ZUVODeleteEquipment(ZUVORecordField(piece, "eid"));
        self->close();
        ZUVOCheckState();
    });
}
