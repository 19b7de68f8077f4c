/*
 * Runs the panel for the two generals in the player's line-up: their tabs, picture, stars, four
 * equipment places and power. Data comes from two sources: refushData rebuilds tabs and worn
 * pieces from the local roster, and fetch asks the server for the detailed records that
 * refushGenerals draws. index names the selected tab, from 1, and decides which record and piece
 * list are used. Call refushData before refushGenerals or refreshTip, since both read the lists it
 * fills. Wearing gear reloads the bag first and then goes through the same path.
 */
#include "Layer/GeneralsLayer/NewGeneralsModdle.h"

#include <algorithm>
#include <cmath>

#include "Layer/GeneralsLayer/GeneralsBottom.h"
#include "Layer/GeneralsLayer/GeneralsDeploy.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOAttributeSheet.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;

// Equipment types by place on screen: place k, counted from 0, is widget 2201 + k and holds type
// kSlots[k]. The third place therefore holds type 5, not 3.
constexpr int kSlots[] = {1, 2, 5, 7};
constexpr int kMarkTag = 10;

std::string digits(const json& record)
{
    // Leaves out the first two characters and takes up to three more: "10023" gives "023". A text
    // of one or two characters is used whole.
    const std::string pic = ZUVORecordText(record, "picindex");
    return pic.size() > 2 ? pic.substr(2, 3) : pic;
}

json rosterEntry(const std::string& id)
{
    // Ids are compared as numbers, because the line-up holds them as text. Text that is no number
    // becomes -1.
    const int64_t want = ZUVOWholeOr<int64_t>(json(id), Whole::Truncate, -1);
    for (const auto& g : ZUVO_Generals)
        if (ZUVORecordWhole(g, "partnerid", Whole::Truncate) == want)
            return g;
    // Null means the general is not in the roster; callers test is_object before reading fields.
    return nullptr;
}

const json& attributes(const json& record)
{
    // Static, so the returned reference stays valid when the record has no attribute block.
    // Otherwise the result can point into the record and must not outlive it.
    static const json none = json::object();
    const json& block = ZUVORecordField(record, "ppppp");
    return block.is_array() && !block.empty() && block[0].is_object() ? block[0] : none;
}

} // namespace

json ZUVOLegacyNewPicks(const json& general)
{
    const int64_t id = ZUVORecordWhole(general, "partnerid", Whole::Truncate), job = ZUVORecordWhole(general, "mainp", Whole::Truncate);
    // A piece may reach up to ten levels above the player, after its own level is rounded down to
    // a multiple of five. At level 32 the reach is 42: a level 44 piece counts as 40 and fits, a
    // level 47 piece counts as 45 and does not.
    const int64_t reach = int64_t{User::getInstance().ulv} + 10;
    json picks = json::array();
    for (int slot : kSlots) {
        std::vector<json> candidates;
        for (const auto& piece : ZUVO_Equipment) {
            if (ZUVORecordWhole(piece, "etype", Whole::Truncate) != slot)
                continue;
            // Types 1 and 2 are bound to a job; types 5 and 7 fit any general.
            if ((slot == 1 || slot == 2) && ZUVORecordWhole(piece, "ejob", Whole::Truncate) != job)
                continue;
            const int64_t lv = ZUVORecordWhole(piece, "lv", Whole::Floor);
            const int64_t owner = ZUVORecordWhole(piece, "euser", Whole::Truncate);
            // Only the bag and the general's own: another's pieces stay with it.
            if (lv - lv % 5 > reach || (owner != 0 && owner != id))
                continue;
            candidates.push_back(piece);
        }
        // A type without a candidate adds nothing, so the result can hold fewer than four pieces
        // and its positions don't match the places on screen.
        if (candidates.empty())
            continue;
        // Best score first. The sort is stable, so of two equal pieces the one that comes first in
        // ZUVO_Equipment is taken, whether or not the general already wears the other.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const json& a, const json& b) { return ZUVOGetScore(a) > ZUVOGetScore(b); });
        picks.push_back(candidates.front());
    }
    return picks;
}

engine::Ptr<NewGeneralsModdle> NewGeneralsModdle::create()
{
    auto panel = std::make_shared<NewGeneralsModdle>();
    panel->init();
    return panel;
}

engine::Ptr<ui::Widget> NewGeneralsModdle::widget(int64_t tag) const
{
    return child(layout_, tag);
}

void NewGeneralsModdle::init()
{
    setName("NewGeneralsModdle");
    layout_ = ui::loadLayout("NewGeneralUI_7.json");
    addChild(layout_);
    const float height = engine::Director::instance().visibleSize().height;
    // Extra height beyond 960, halved. On a screen 1136 high e is 88: the top part moves down by
    // 44 and the body by 88. At 960 or less nothing shifts.
    const float e = height > 960 ? (height - 960) / 2 : 0;
    if (auto top = widget(1)) {
        top->setMargin({0, e / 2, 0, 0});
        top->setPositionY(height - e / 2 - top->getContentSize().height);
    }
    if (auto body = widget(2)) {
        body->setMargin({0, 240 + e, 0, 0});
        body->setPositionY(height - 240 - e - body->getContentSize().height);
    }
    // The callbacks below live in widgets and listeners that belong to the panel, so they hold it
    // weakly and do nothing once it is gone.
    auto weak = weakSelf<NewGeneralsModdle>();
    for (int n : {1, 2})
        if (auto tab = widget(100 + n))
            tab->addClickEventListener([weak, n](ui::Widget*) {
                if (auto self = weak.lock())
                    self->selectTab(n);
            });
    const std::pair<int, void (NewGeneralsModdle::*)()> buttons[] = {{301, &NewGeneralsModdle::openDeploy},
                                                                     {302, &NewGeneralsModdle::oneKeyWear},
                                                                     {303, &NewGeneralsModdle::openForge},
                                                                     {2101, &NewGeneralsModdle::openHelp},
                                                                     {2001, &NewGeneralsModdle::openFace}};
    // The member pointer is copied into the callback under its own name, because the loop variable
    // is gone when the button is pressed.
    for (const auto& [tag, action] : buttons)
        zuvo_ui::onClose(widget(tag), [weak, action = action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        });
    // Local data first, so tabs and piece lists are in place before a reply draws the selected
    // general.
    refushData();
    responseDataMore();
    listeners_.add(ZUVOEvent::newGeneralsData, [weak] {
        if (auto self = weak.lock()) {
            self->refushData();
            self->responseDataMore();
        }
    });
    // Reacts when genID is the general on the selected tab. A payload without genID, such as the
    // one from ZUVOLegacySavedEvent, is passed over here.
    listeners_.addWithFields(ZUVOEvent::refreshGeneralInfor, [weak](const json& fields) {
        auto self = weak.lock();
        if (!self || !fields.is_object() || !fields.contains("genID"))
            return;
        const auto id = tryRecordWhole(fields, "genID", Whole::Truncate);
        const auto line = self->lineUp();
        // The size test has to stay before the index access: index can be 2 while the line-up has
        // shrunk to one.
        if (id && static_cast<size_t>(self->index) <= line.size() &&
            ZUVOWholeOr<int64_t>(json(line[static_cast<size_t>(self->index - 1)]), Whole::Truncate, -1) == *id)
            self->refreshInformation();
    });
    listeners_.add(ZUVOEvent::tipGeneral, [weak] {
        if (auto self = weak.lock()) {
            // The worn pieces are read again before the marks are compared with the bag; no
            // request is sent.
            self->refushData();
            self->refreshTip();
        }
    });
}

std::vector<std::string> NewGeneralsModdle::lineUp() const
{
    return ZUVOSplit(User::getInstance().stagepartner, ',').value_or(std::vector<std::string>{});
}

void NewGeneralsModdle::refushData()
{
    // Everything is hidden and disabled first, then switched on for the generals found below, so
    // someone who left the line-up does not linger on his tab.
    for (int n : {1, 2}) {
        for (int tag : {1001 + n, 1005 + n})
            if (auto w = widget(tag))
                w->setVisible(false);
        if (auto tab = widget(100 + n))
            tab->setEnabled(false);
    }
    // Cleared before the early return too, so an empty line-up leaves no pieces of earlier
    // generals.
    equipmentTable1 = json::array();
    equipmentTable2 = json::array();
    generalsTabel = lineUp();
    const bool nobody = generalsTabel.empty();
    for (int tag : {2003, 2004, 3})
        if (auto w = widget(tag))
            w->setVisible(!nobody);
    if (auto label = widget(21))
        label->setVisible(nobody);
    for (int i = 1; i <= 10; ++i)
        if (auto star = widget(6000 + i))
            star->setVisible(!nobody);
    auto picture = std::dynamic_pointer_cast<ui::Button>(widget(2001));
    if (nobody) {
        for (int n : {1, 2})
            if (auto tab = std::dynamic_pointer_cast<ui::Button>(widget(100 + n)))
                tab->loadTextures("table_quality1.png", "table_quality1.png", "table_quality1.png");
        if (picture) {
            picture->loadTextures("role_wujiang.png", "role_wujiang.png", "role_wujiang.png");
            picture->setTouchEnabled(false);
        }
        return;
    }
    if (picture)
        picture->setTouchEnabled(true);
    // Entries after the second are ignored, and a general missing from the roster leaves his tab
    // disabled.
    for (int n = 1; n <= 2 && static_cast<size_t>(n) <= generalsTabel.size(); ++n) {
        const json g = rosterEntry(generalsTabel[static_cast<size_t>(n - 1)]);
        if (!g.is_object())
            continue;
        if (auto tab = std::dynamic_pointer_cast<ui::Button>(widget(100 + n))) {
            tab->setEnabled(true);
            // Out of range values are pulled to the nearest frame, 0 to 1 and 7 to 4. The quality
            // picture below is hidden instead.
            const int64_t rare = std::clamp<int64_t>(ZUVORecordWhole(g, "rare", Whole::Truncate), 1, 4);
            const std::string frame = "table_quality" + std::to_string(rare) + ".png";
            tab->loadTextures(frame, frame, frame);
        }
        if (auto head = widget(1001 + n)) {
            head->setVisible(true);
            zuvo_ui::loadImage(head, "role_head_" + digits(g) + ".png");
        }
        const int64_t quality = ZUVORecordWhole(g, "quality", Whole::Truncate);
        if (auto q = widget(1005 + n)) {
            q->setVisible(quality >= 1 && quality <= 4);
            if (quality >= 1 && quality <= 4)
                zuvo_ui::loadImage(q, "text_quality" + std::to_string(quality) + ".png");
        }
        // A reference, so the assignment fills the member list of this tab.
        json& list = n == 1 ? equipmentTable1 : equipmentTable2;
        list = ZUVOLegacyWornPieces(g);
    }
}

void NewGeneralsModdle::responseDataMore()
{
    const auto line = lineUp();
    if (line.empty())
        return;
    if (line.size() == 1)
        fetch(1, false);
    else
        fetch(2, true);
}

void NewGeneralsModdle::fetch(int n, bool thenFirst)
{
    const auto line = lineUp();
    if (static_cast<size_t>(n) > line.size())
        return;
    const int64_t id = ZUVOWholeOr<int64_t>(json(line[static_cast<size_t>(n - 1)]), Whole::Truncate, 0);
    ZUVOCall("getPartnerdetailbyid", json::array({id}).dump()).send(this, [this, n, thenFirst](const ServerResponse& reply) {
        const json record = reply[2][2].json();
        // Checked before storing, so a malformed reply throws and leaves the earlier record in
        // place.
        if (!record.is_object() || !tryRecordWhole(record, "partnerid", Whole::Truncate))
            throw engine::GameError("getPartnerdetailbyid: the general is no record");
        (n == 1 ? generals1More : generals2More) = record;
        if (thenFirst)
            fetch(1, false);
        else
            refushGenerals(index);
    });
}

void NewGeneralsModdle::refushGenerals(int n)
{
    const auto line = lineUp();
    // Picture, name and job come from the roster; stars and power further down come from the
    // stored detail record.
    const json g = static_cast<size_t>(n) <= line.size() ? rosterEntry(line[static_cast<size_t>(n - 1)]) : json();
    if (g.is_object()) {
        const std::string d = digits(g);
        if (auto picture = std::dynamic_pointer_cast<ui::Button>(widget(2001)))
            picture->loadTextures("role_wujiang" + d + ".png", "role_wujiang" + d + ".png", "role_wujiang" + d + ".png");
        zuvo_ui::loadImage(widget(2003), "text_wujiang" + d + ".png");
        const int64_t job = ZUVORecordWhole(g, "mainp", Whole::Truncate);
        if (job >= 1 && job <= 3)
            zuvo_ui::loadImage(widget(2004), job == 1 ? "icon_zhiye_jian.png" : job == 2 ? "icon_zhiye_gong.png" : "icon_zhiye_fa.png");
    }
    const json& record = stored(n);
    // Ten star widgets exist, so higher values are capped. With 3 stars, widgets 6001 to 6003 get
    // the first image and the rest the other.
    const int64_t stars = std::min<int64_t>(10, ZUVORecordWhole(record, "starlv", Whole::Floor));
    for (int i = 1; i <= 10; ++i)
        zuvo_ui::loadImage(widget(6000 + i), i <= stars ? "icon_star_02.png" : "icon_star_01.png");
    const json& list = n == 1 ? equipmentTable1 : equipmentTable2;
    // The owner follows index rather than n, as refreshTip does too. The callers in this file pass
    // index, and a new one should do the same or the pieces and their owner would differ.
    const EquipmentSprite::Owner owner{static_cast<int>(ZUVORecordWhole(stored(index), "mainp", Whole::Truncate)), ZUVORecordWhole(stored(index), "partnerid", Whole::Truncate)};
    for (int k = 0; k < 4; ++k) {
        auto slot = widget(2201 + k);
        if (!slot)
            continue;
        // Takes away the old sprite and its mark, which is why refreshTip has to run after this
        // loop.
        slot->removeAllChildren();
        auto sprite = EquipmentSprite::create(1, 1, kSlots[k], ZUVOLegacyLastOfSlot(list, kSlots[k]), owner);
        sprite->setPosition({slot->getContentSize().width / 2, slot->getContentSize().height / 2});
        // shownPiece finds the sprite by this name.
        sprite->setName("piece");
        slot->addChild(sprite, 1);
    }
    // Power is rounded up: 1234.2 is shown as 1235.
    zuvo_ui::setText(widget(2111), ZUVOGetLanguage("ID1003") + ":" +
                                       serverText(json(std::ceil(ZUVORecordNumber(attributes(record), "zhanli")))));
    refreshTip();
}

json NewGeneralsModdle::shownPiece(int slot) const
{
    // slot here is the place on screen from 1 to 4, not an equipment type. An empty json comes
    // back when the widget or sprite is missing.
    auto s = widget(2200 + slot);
    auto sprite = s ? s->getChildByName<EquipmentSprite>("piece") : nullptr;
    return sprite ? sprite->Equipment : json();
}

bool NewGeneralsModdle::marked(int slot) const
{
    auto s = widget(2200 + slot);
    return s && s->getChildByTag(kMarkTag);
}

void NewGeneralsModdle::refreshTip()
{
    const json& general = stored(index);
    const json& list = index == 1 ? equipmentTable1 : equipmentTable2;
    for (int k = 0; k < 4; ++k) {
        auto slot = widget(2201 + k);
        if (!slot)
            continue;
        // Removed before the test, so a mark goes when the bag no longer holds something better
        // and repeated calls don't pile marks up.
        slot->removeChildByTag(kMarkTag);
        if (!ZUVOLegacyBetterInBag(ZUVOLegacyLastOfSlot(list, kSlots[k]), kSlots[k], static_cast<int>(ZUVORecordWhole(general, "mainp", Whole::Truncate))))
            continue;
        auto mark = ui::ImageView::create("icon_new_2.png");
        mark->setAnchorPoint({0, 1});
        mark->setPosition({7, slot->getContentSize().height - 10});
        slot->addChild(mark, 2, kMarkTag);
    }
}

void NewGeneralsModdle::selectTab(int n)
{
    if (auto marker = widget(1001))
        if (auto tab = widget(100 + n))
            marker->setPosition(tab->getPosition());
    // Set before the redraw, which reads index for the owner and the marks. Switching sends no
    // request; it draws the detail record already stored for that tab.
    index = n;
    refushData();
    refushGenerals(index);
}

void NewGeneralsModdle::oneKeyWear()
{
    // Below VIP level 4 the button does nothing and shows no message.
    if (User::getInstance().vip < 4)
        return;
    const json& general = stored(index);
    const int64_t id = ZUVORecordWhole(general, "partnerid", Whole::Truncate);
    if (id == 0)
        return; // the record has not arrived
    equipmentA = ZUVOLegacyNewPicks(general);
    if (equipmentA.empty()) {
        zuvo_ui::prompt(ZUVOGetLanguage("ID100351"));
        return;
    }
    // The request is the general's id followed by one "eid-etype" text per pick, for example
    // [12,"305-1","411-5"].
    json param = json::array({id});
    for (const auto& p : equipmentA)
        param.push_back(ZUVORecordText(p, "eid") + "-" + ZUVORecordText(p, "etype"));
    ZUVOCall("setPartnerEquip", param.dump()).send(this, [this](const ServerResponse&) {
        auto weak = weakSelf<NewGeneralsModdle>();
        // The worn pieces come from local data, so the bag is reloaded before anything is redrawn.
        // The reload ends later, hence the weak pointer. refreshInformation comes last and asks
        // for the new attributes.
        ZUVOReloadBag([weak] {
            if (auto self = weak.lock()) {
                self->refushData();
                self->refushGenerals(self->index);
                self->refreshInformation();
            }
        }, BagReading::Pieces);
    });
}

void NewGeneralsModdle::refreshInformation()
{
    const auto line = lineUp();
    if (static_cast<size_t>(index) > line.size())
        return;
    const int64_t id = ZUVOWholeOr<int64_t>(json(line[static_cast<size_t>(index - 1)]), Whole::Truncate, 0);
    // Kept from the time of the request, since index may change before the reply; the record must
    // go to the general it was asked for.
    const int tab = index;
    ZUVOCall("getPartnerdetailbyid", json::array({id}).dump()).send(this, [this, tab](const ServerResponse& reply) {
        const json changeMore = reply[2][2].json();
        if (!changeMore.is_object() || !tryRecordWhole(changeMore, "partnerid", Whole::Truncate))
            throw engine::GameError("getPartnerdetailbyid: the general is no record");
        // Must run before the next line overwrites the stored record, or old and new values would
        // be the same and no difference would show.
        ZUVOShowStatDifference(attributes(stored(tab)), attributes(changeMore), true);
        (tab == 1 ? generals1More : generals2More) = changeMore;
        zuvo_ui::setText(widget(2111), ZUVOGetLanguage("ID1003") + ":" +
                                           serverText(json(std::ceil(ZUVORecordNumber(attributes(changeMore), "zhanli")))));
    });
}

void NewGeneralsModdle::openDeploy()
{
    addChild(GeneralsDeploy::create(), 10, 888888);
}

void NewGeneralsModdle::openForge()
{
    // Without a main screen the button has no effect.
    if (auto main = ZUVOMainScreen())
        main->gotoIndex(ZUVO_OpenIndex::RongLu);
}

void NewGeneralsModdle::openHelp()
{
    ZUVOShowGrowthHelp("HID28");
}

void NewGeneralsModdle::openFace()
{
    const int64_t id = ZUVORecordWhole(stored(index), "partnerid", Whole::Truncate);
    // An id of 0 means no detail record is stored for this tab yet, so no popup opens.
    if (id != 0)
        ZUVOOpenPopup("Cardface", {.id = id});
}
