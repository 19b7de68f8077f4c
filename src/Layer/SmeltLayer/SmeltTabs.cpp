// The generals and runes tabs of the forge: their choosers on the shell,
// the placing into the tab's slots and the two smelts.
#include <algorithm>

#include "engine/base/Guard.h"
#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/Shared/SkillRules.h"
#include "Layer/SmeltLayer/SmeltLayer.h"
#include "Layer/SmeltLayer/SmeltRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

int64_t idOf(const json& general) { return ZUVORecordWhole(general, "partnerid", Whole::Truncate); }

// The pointer leads into ZUVO_Generals itself, so it must not be kept across a sort, insertion or
// deletion there. Null when no general has the id.
const json* generalById(int64_t id)
{
    for (const auto& g : ZUVO_Generals)
        if (idOf(g) == id)
            return &g;
    return nullptr;
}

// Builds a fresh picture at each call: the head, a frame by rarity 1 to 4 and, from quality 1
// upward, a badge that stops at 4. Frame and badge are children of the head, so moving or removing
// the head takes them along.
Ptr<engine::Node> headOf(const json& general)
{
    std::string pic = ZUVORecordText(general, "picindex");
    // The first two characters are a prefix to the number: "ab12" becomes "12". Text that is no
    // number looks up 0, and a failed lookup falls back to the stock picture.
    pic = pic.size() > 2 ? pic.substr(2) : pic;
    const auto file = ZUVOGetHeadPicStrByIndexOrId(tryServerWhole(json(pic), Whole::Truncate).value_or(0));
    auto head = ui::ImageView::create(file.value_or("table_equip_01.png"));
    const auto size = head->getContentSize();
    const int64_t rare = std::clamp<int64_t>(ZUVORecordWhole(general, "rare", Whole::Truncate), 1, 4);
    auto frame = ui::ImageView::create("table_quality" + std::to_string(rare) + ".png");
    frame->setPosition(size.width / 2, size.height / 2);
    head->addChild(frame, 1);
    const int64_t quality = ZUVORecordWhole(general, "quality", Whole::Truncate);
    if (quality > 0) {
        auto badge = ui::ImageView::create("text_quality" + std::to_string(std::min<int64_t>(quality, 4)) + ".png");
        badge->setScale(0.6f);
        badge->setPosition(size.width / 2, size.height / 4);
        head->addChild(badge, 2);
    }
    return head;
}

// A chooser popup of the shell: its layout, rows cloned from "Image_lay".
Ptr<ui::Widget> chooserOn(const char* name, const char* file, bool& made)
{
    // An existing popup is handed back with made false. Its buttons are already wired then, so
    // callers attach their button callbacks only when made is true.
    made = false;
    auto root = ZUVORootLayer();
    if (!root)
        return nullptr;
    if (auto old = std::dynamic_pointer_cast<ui::Widget>(root->getChildByName(name)))
        return old;
    auto layout = ui::loadLayout(file);
    layout->setName(name);
    root->addChild(layout, 20);
    made = true;
    setText(named(layout, "Button_ok"), ZUVOGetLanguage("ID1001"));
    // The template stays in the layout as the source for clones; layRows makes each clone visible
    // itself.
    if (auto templ = named(layout, "Image_lay"))
        templ->setVisible(false);
    return layout;
}

// Rows of a chooser's list in the order given: laid top down, or, with
// `upwardFrom` rows or more, stacked from the list's bottom upward so that
// the last one is on top.
std::vector<Ptr<ui::Widget>> layRows(const Ptr<ui::Widget>& chooser, size_t count, size_t upwardFrom = 0)
{
    auto list = std::dynamic_pointer_cast<ui::ScrollView>(named(chooser, "Scroll_View"));
    auto templ = named(chooser, "Image_lay");
    std::vector<Ptr<ui::Widget>> rows;
    if (!list || !templ)
        return rows;
    auto inner = list->getInnerContainer();
    // Rows from earlier openings are reused, and surplus ones are hidden instead of removed. Code
    // that walks the rows therefore has to check their visibility as well as their name.
    std::vector<Ptr<ui::Widget>> existing;
    for (const auto& c : inner->children())
        if (auto w = std::dynamic_pointer_cast<ui::Widget>(c); w && w->getName() == "row")
            existing.push_back(w);
    for (auto& w : existing)
        w->setVisible(false);
    const float h = templ->getContentSize().height;
    // The content is at least as high as the view, so a short list still starts at the top. With a
    // view of 450 and three rows of 100, the rows' top edges lie at 450, 350 and 250.
    const float total = std::max(list->getContentSize().height, h * count);
    list->setInnerContainerSize({list->getContentSize().width, total});
    for (size_t k = 0; k < count; ++k) {
        Ptr<ui::Widget> row = k < existing.size() ? existing[k] : templ->clone();
        if (k >= existing.size()) {
            row->setName("row");
            inner->addChild(row);
        }
        row->setVisible(true);
        row->setAnchorPoint({0, 1});
        const bool upward = upwardFrom > 0 && count >= upwardFrom;
        // The anchor is the top left corner, so y is the row's upper edge. Four rows of 100
        // stacked upward get 100, 200, 300 and 400, which leaves the fourth on top.
        row->setPosition(0, upward ? h * static_cast<float>(k + 1) : total - h * static_cast<float>(k));
        loadImage(named(row, "Image_lay_bg"), k % 2 ? "table_text_bg_02.png" : "table_text_bg_01.png");
        // Ticks left from the last use are cleared here; callers then set those that match the
        // current placement.
        if (auto gou = named(row, "Image_gou"))
            gou->setVisible(false);
        rows.push_back(row);
    }
    list->jumpToTop();
    return rows;
}

// The visibility of the tick picture is the whole selection state of a row; no separate list is
// kept while the popup is open.
bool ticked(const Ptr<ui::Widget>& row)
{
    auto gou = named(row, "Image_gou");
    return gou && gou->isVisible();
}

// The ticked rows shown, in the rows' order (the list's, wherever they are laid), by their tags.
std::vector<int64_t> tickedRows(const Ptr<ui::Widget>& chooser)
{
    std::vector<Ptr<ui::Widget>> rows;
    if (auto list = std::dynamic_pointer_cast<ui::ScrollView>(named(chooser, "Scroll_View")))
        for (const auto& n : list->getInnerContainer()->children())
            if (auto w = std::dynamic_pointer_cast<ui::Widget>(n); w && w->getName() == "row" && w->isVisible())
                rows.push_back(w);
    std::vector<int64_t> ids;
    for (auto& r : rows)
        if (ticked(r))
            ids.push_back(r->getTag());
    return ids;
}

// The chooser's close and confirm buttons; confirm hides it and places the ticked rows.
void wireChooser(const Ptr<ui::Widget>& chooser, std::function<void(const std::vector<int64_t>&)> place)
{
    // The callbacks hang on the popup's own buttons. Holding the popup strongly in them would form
    // a cycle that keeps it alive.
    engine::WeakPtr<ui::Widget> weakChooser = chooser;
    onClose(named(chooser, "Button_close"), [weakChooser] {
        if (auto c = weakChooser.lock())
            c->setVisible(false);
    });
    onRelease(named(chooser, "Button_ok"), [weakChooser, place] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        auto c = weakChooser.lock();
        if (!c)
            return;
        c->setVisible(false);
        place(tickedRows(c));
    });
}

// A row's tap: untick, or tick while fewer than `most` rows are ticked.
void wireTick(const Ptr<ui::Widget>& row, size_t most, const char* fullPrompt)
{
    engine::WeakPtr<ui::Widget> weakRow = row;
    row->setTouchEnabled(true);
    // Reused rows pass through here at each refill, so the earlier listener is dropped before the
    // new one is attached; two toggles on one tap would cancel out.
    row->addTouchEventListener(nullptr);
    onRelease(row, [weakRow, most, fullPrompt] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        auto r = weakRow.lock();
        auto gou = r ? named(r, "Image_gou") : nullptr;
        if (!gou)
            return;
        // Unticking comes before the limit check, so a full selection can still be reduced.
        if (gou->isVisible()) {
            gou->setVisible(false);
            return;
        }
        // The tapped row is unticked at this point, so this counts the others. With a limit of 6,
        // the sixth tick passes and the seventh tap gets the prompt.
        size_t count = 0;
        for (const auto& n : r->parent()->children())
            if (auto w = std::dynamic_pointer_cast<ui::Widget>(n); w && w->isVisible() && w->getName() == "row")
                count += ticked(w);
        if (count >= most) {
            prompt(ZUVOGetLanguage(fullPrompt));
            return;
        }
        gou->setVisible(true);
    });
}

// Redraws the slots from scratch: picture k goes to slot k + 1 without gaps, and slots beyond the
// list get their placeholder text back. An empty list thus clears the tab. The name "ok" is what
// the next call removes and what the reply handlers look for when they gather the pictures for the
// furnace.
void placeIn(const Ptr<ui::Widget>& panel, const std::vector<Ptr<engine::Node>>& pictures)
{
    for (int slot = 1; slot <= SmeltLayer::kSlots; ++slot) {
        auto holder = named(panel, "img_" + std::to_string(slot));
        if (!holder)
            continue;
        holder->removeChildByName("ok");
        const bool filled = static_cast<size_t>(slot) <= pictures.size();
        if (filled) {
            auto pic = pictures[slot - 1];
            pic->setName("ok");
            pic->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            holder->addChild(pic, 1);
        }
        if (auto placeholder = named(panel, "Image_text" + std::to_string(slot)))
            placeholder->setVisible(!filled);
    }
}

} // namespace

// Tells whether a general is in use, by looking for its id in the stage list and the four building
// lists. Both the chooser and the automatic choice use it to keep such generals out of the
// furnace. A list that cannot be split counts as empty, and an entry that is no number matches
// nothing.
bool SmeltLayer::ischuzhan(const json& partnerid) const
{
    const int64_t id = ZUVOWholeOr(partnerid, Whole::Truncate);
    const User& user = User::getInstance();
    for (const auto& s : ZUVOSplit(user.stagepartner, ',').value_or(std::vector<std::string>{}))
        if (tryServerWhole(json(s), Whole::Truncate) == id)
            return true;
    for (const char* key : {"building1parnter", "building2parnter", "building3parnter", "building4parnter"})
        for (const auto& s : ZUVOSplit(ZUVORecordText(user.tuntianData, key), ',').value_or(std::vector<std::string>{}))
            if (tryServerWhole(json(s), Whole::Truncate) == id)
                return true;
    return false;
}

// Sorts the shared list itself, highest rarity first, and leaves generals of equal rarity in their
// previous order. autoGenerals relies on this when it walks from the back to reach the low
// rarities first. The slots remember ids, not positions, so sorting does not disturb a placement.
void SmeltLayer::GeneralsOrder()
{
    if (!ZUVO_Generals.is_array())
        return;
    std::stable_sort(ZUVO_Generals.begin(), ZUVO_Generals.end(), [](const json& a, const json& b) {
        return ZUVORecordWhole(a, "rare", Whole::Truncate) > ZUVORecordWhole(b, "rare", Whole::Truncate);
    });
}

void SmeltLayer::setWujiang()
{
    bool made = false;
    auto chooser = chooserOn(kGeneralsChooser, "GeneralsFenjieUI.json", made);
    if (!chooser)
        return;
    chooser->setVisible(true);
    auto weak = weakSelf<SmeltLayer>();
    // Wired once per popup. The popup is a child of the root layer, not of the forge, so its
    // callbacks hold the forge weakly and do nothing once it is gone.
    if (made) {
        wireChooser(chooser, [weak](const std::vector<int64_t>& ids) {
            if (auto s = weak.lock())
                s->placeGenerals(std::vector<int64_t>(ids.begin(), ids.begin() + std::min<size_t>(ids.size(), kSlots)));
        });
        engine::WeakPtr<ui::Widget> weakChooser = chooser;
        setText(named(chooser, "text_tishi"), ZUVOGetLanguage("ID3269"));
        setText(named(chooser, "btn_qianwang"), ZUVOGetLanguage("ID8067"));
        onRelease(named(chooser, "btn_qianwang"), [weakChooser] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto c = weakChooser.lock()) {
                // Puts the popup back to its filled state, tip hidden and confirm shown, before
                // hiding it and moving to the other screen.
                if (auto tip = named(c, "lay_tishi"))
                    tip->setVisible(false);
                if (auto ok = named(c, "Button_ok"))
                    ok->setVisible(true);
                c->setVisible(false);
            }
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(ZUVO_OpenIndex::JiuGuan);
        });
    }
    // These pointers lead into ZUVO_Generals, so the list must not change until the rows below are
    // filled. Generals in use and locked ones are left out.
    std::vector<const json*> eligible;
    for (const auto& g : ZUVO_Generals)
        if (!ischuzhan(g.contains("partnerid") ? g["partnerid"] : json()) &&
            ZUVORecordWhole(g, "islock", Whole::Truncate) != 1)
            eligible.push_back(&g);
    // The last eligible general on top.
    std::reverse(eligible.begin(), eligible.end());
    auto rows = layRows(chooser, eligible.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        const json& g = *eligible[k];
        auto row = rows[k];
        // The tag carries the general's id; tickedRows reads it back on confirm.
        row->setTag(idOf(g));
        setText(named(row, "text_name"), "Lv" + ZUVORecordText(g, "plv") + ZUVORecordText(g, "name"));
        // One arm is an element and the other a temporary, so the expression yields a new json
        // value. The const reference keeps it alive until the end of this pass.
        const json& block = g.contains("ppppp") && g["ppppp"].is_array() && !g["ppppp"].empty() ? g["ppppp"][0] : json();
        setText(named(row, "text_des"), ZUVOGetLanguage("ID2014") + ":" +
                                            std::to_string(ZUVORecordWhole(block, "zhanli", Whole::Floor)));
        setText(named(row, "text_star"), ZUVOGetLanguage("ID2281") + ":");
        const int64_t stars = ZUVORecordWhole(g, "starlv", Whole::Truncate);
        static const char* starWidgets[] = {"star1", "star2", "star3", "star4", "star5"};
        // One star fewer than starlv is drawn with icon_star_02: a starlv of 4 marks the first
        // three, and 1 marks none.
        for (int i = 1; i <= 5; ++i)
            loadImage(named(row, starWidgets[i - 1]), i <= stars - 1 ? "icon_star_02.png" : "icon_star_01.png");
        if (auto head = named(row, "Image_tou")) {
            head->removeChildByName("head");
            auto pic = headOf(g);
            pic->setName("head");
            pic->setPosition(head->getContentSize().width / 2, head->getContentSize().height / 2);
            head->addChild(pic);
        }
        // The ticks follow the generals now in the slots, so choices made in a popup that was
        // closed without confirming are forgotten.
        if (auto gou = named(row, "Image_gou"))
            gou->setVisible(std::find(placedGenerals_.begin(), placedGenerals_.end(), idOf(g)) != placedGenerals_.end());
        wireTick(row, kSlots, "ID3285");
    }
    if (auto ok = named(chooser, "Button_ok"))
        ok->setVisible(!eligible.empty());
    if (auto tip = named(chooser, "lay_tishi"))
        tip->setVisible(eligible.empty());
}

// Replaces the whole placement, whether it comes from the chooser, the automatic choice or a slot
// being emptied. Ids without a record and ids past the sixth place are skipped. Id and picture are
// appended together, so entry k of placedGenerals_ belongs to slot k + 1, which tapGeneralSlot
// depends on.
void SmeltLayer::placeGenerals(const std::vector<int64_t>& partnerids)
{
    placedGenerals_.clear();
    std::vector<Ptr<engine::Node>> pictures;
    for (int64_t id : partnerids) {
        const json* g = generalById(id);
        if (!g || placedGenerals_.size() >= kSlots)
            continue;
        placedGenerals_.push_back(id);
        pictures.push_back(headOf(*g));
    }
    placeIn(tabPanel("wujiang_lay"), pictures);
}

void SmeltLayer::tapGeneralSlot(int slot)
{
    if (slot < 1 || slot > kSlots)
        return;
    if (static_cast<size_t>(slot) <= placedGenerals_.size()) {
        // Has to be a copy: placeGenerals clears placedGenerals_ before it reads its argument.
        // Tapping slot 2 of 11, 12, 13 leaves 11, 13, and 13 moves up into slot 2.
        auto kept = placedGenerals_;
        kept.erase(kept.begin() + slot - 1);
        placeGenerals(kept);
        return;
    }
    setWujiang();
}

// Fills up to six slots from the back of the list with generals that are neither in use nor locked
// and have a rarity below 3. The result replaces what was placed before; when nothing qualifies, a
// prompt appears and the old placement stays.
void SmeltLayer::autoGenerals()
{
    std::vector<int64_t> taken;
    for (auto it = ZUVO_Generals.rbegin(); it != ZUVO_Generals.rend() && taken.size() < kSlots; ++it)
        if (!ischuzhan(it->contains("partnerid") ? (*it)["partnerid"] : json()) &&
            ZUVORecordWhole(*it, "islock", Whole::Truncate) != 1 && ZUVORecordWhole(*it, "rare", Whole::Truncate) < 3)
            taken.push_back(idOf(*it));
    if (taken.empty()) {
        prompt(ZUVOGetLanguage("ID3350"));
        return;
    }
    placeGenerals(taken);
}

std::string SmeltLayer::generalsPreview() const
{
    std::vector<json> generals;
    for (int64_t id : placedGenerals_)
        if (const json* g = generalById(id))
            generals.push_back(*g);
    return ZUVOGeneralsPreview(generals).text;
}

// Shows the estimate first and sends nothing until it is confirmed. If a rarity-4 general is among
// those placed, the confirm opens a second question, and the request goes out from that one
// instead.
void SmeltLayer::sendGenerals()
{
    std::vector<json> generals;
    for (int64_t id : placedGenerals_)
        if (const json* g = generalById(id))
            generals.push_back(*g);
    if (generals.empty())
        return;
    const GeneralsPreview preview = ZUVOGeneralsPreview(generals);
    // Kept for the result toast: by the time the reply is shown, the generals these lines were
    // made from have been deleted.
    m_str = preview.duplicates;
    auto root = ZUVORootLayer();
    if (!root)
        return;
    auto weak = weakSelf<SmeltLayer>();
    const bool rarest = preview.rarest;
    AlertParams params;
    params.titleImage = "提示";
    params.describe = preview.text;
    params.rightButtonCallBack = [weak, rarest] {
        auto send = [weak] {
            if (auto s = weak.lock()) {
                // Read at confirmation and passed on to the reply handler, so that exactly the
                // generals named in the request are deleted, even if the slots change while it is
                // under way.
                const auto ids = s->placedGenerals_;
                json param = json::array();
                for (int64_t id : ids)
                    param.push_back(id);
                ZUVOCall("resolvepartner", param.dump()).anyPayload().send([weak, ids](const ServerResponse& reply) {
                    if (auto s = weak.lock())
                        s->generalsReply(ids, reply);
                });
            }
        };
        if (!rarest) {
            send();
            return;
        }
        AlertParams second;
        second.titleImage = "提示";
        second.describe = ZUVOGetLanguage("ID3289");
        second.rightButtonCallBack = send;
        if (auto r = ZUVORootLayer())
            r->addAlterView(second, false);
    };
    root->addAlterView(params, false);
}

void SmeltLayer::generalsReply(const std::vector<int64_t>& ids, const ServerResponse& reply)
{
    const Reply payload = reply[2];
    const int64_t status = ZUVOWholeOr(payload[1].json(), Whole::Truncate, 0);
    // Both 1 and 2 mean success. With another status, or one that cannot be read, records and
    // slots stay as they were and the player can try again.
    if (status != 1 && status != 2) {
        prompt(ZUVOPayloadMessage(payload));
        return;
    }
    // Everything read before anything is booked.
    std::vector<std::pair<int64_t, int64_t>> rewards;
    const Reply list = payload[2].list();
    for (size_t i = 1; i <= list.size(); ++i)
        rewards.push_back({serverWhole(list[static_cast<int>(i)][1].json(), Whole::Truncate, "item"),
                           serverWhole(list[static_cast<int>(i)][2].json(), Whole::Floor, "count")});
    const Reply records = payload[3].list();
    // The fourth field is optional; when it is 1, one more line is added to the toast.
    const bool extra = payload.has(4) && serverWhole(payload[4].json(), Whole::Truncate, "extra") == 1;
    for (int64_t id : ids) {
        ZUVODeleteGeneralsInfo(id);
        ZUVOOneUnloadAllEquipment(id);
    }
    std::vector<std::string> lines;
    for (auto [item, count] : rewards) {
        const auto* row = configures::designRow("cfg_item", item);
        lines.push_back(ZUVOGetLanguage("ID2054") + (row ? row->text("name").value_or("") : "") + "*" +
                        std::to_string(count));
        ZUVOItemDeduct(item, count);
    }
    // Applied after the deletions, so a returned record that carries one of the smelted ids is not
    // removed again.
    for (size_t i = 1; i <= records.size(); ++i)
        ZUVOUpdateGeneralsInfo(records[static_cast<int>(i)].json());
    for (const auto& s : m_str)
        lines.push_back(s);
    if (extra)
        lines.push_back(ZUVOGetLanguage("ID15033"));
    std::vector<Ptr<engine::Node>> flying;
    if (auto panel = tabPanel("wujiang_lay"))
        for (int slot = 1; slot <= kSlots; ++slot)
            if (auto holder = named(panel, "img_" + std::to_string(slot)))
                if (auto pic = holder->getChildByName("ok"))
                    flying.push_back(pic);
    // Only the ids go now, so another smelt finds nothing to send. The pictures stay in their
    // slots for the furnace and are cleared by its callback.
    placedGenerals_.clear();
    auto weak = weakSelf<SmeltLayer>();
    // The layer may be gone when the furnace finishes, so it is locked anew for each step that
    // needs it. The toast and the refreshes run regardless, because the records are already
    // booked. Sorting comes last and covers the generals the reply updated.
    furnace(flying, {330 + ZUVOGetLayerOffsetX(), 525}, [weak, lines] {
        if (auto s = weak.lock())
            placeIn(s->tabPanel("wujiang_lay"), {});
        if (auto root = ZUVORootLayer())
            root->addPromptBox(lines);
        ZUVOPostInfo();
        ZUVORefreshWujiang();
        if (auto s = weak.lock()) {
            s->GeneralsOrder();
            s->addLabel();
        }
    });
}

// Opens the rune chooser on the level last shown, which lv keeps between openings. The buttons are
// wired only when the popup is new, while setskill refills the rows at each opening.
void SmeltLayer::FunctionSelectSkill()
{
    bool made = false;
    auto chooser = chooserOn(kRuneChooser, "HeChengSkillUI.json", made);
    if (!chooser)
        return;
    chooser->setVisible(true);
    auto weak = weakSelf<SmeltLayer>();
    if (made) {
        wireChooser(chooser, [weak](const std::vector<int64_t>& ids) {
            if (auto s = weak.lock())
                s->setMainlay(ids);
        });
        for (int n = 1; n <= 5; ++n) {
            auto b = named(chooser, "Button_" + std::to_string(n));
            // Levels 1 to 5 take their captions from ID3223 to ID3227.
            setText(named(b, "Label_text"), ZUVOGetLanguage("ID" + std::to_string(3222 + n)));
            setChosen(b, n == 1);
            onRelease(b, [weak, n] {
                ZUVOPlaySoundId(ZUVO_Sound::faceclose);
                if (auto s = weak.lock())
                    s->setskill(n);
            });
        }
    }
    setskill(lv);
}

// Shows the runes of one level. Changing the level refills the same rows and sets the ticks from
// placedRunes_, so ticks not yet confirmed are lost. As confirming reads the shown rows alone, a
// selection comes from a single level.
void SmeltLayer::setskill(int level)
{
    lv = level;
    auto root = ZUVORootLayer();
    auto chooser = root ? std::dynamic_pointer_cast<ui::Widget>(root->getChildByName(kRuneChooser)) : nullptr;
    if (!chooser)
        return;
    for (int n = 1; n <= 5; ++n)
        setChosen(named(chooser, "Button_" + std::to_string(n)), n == level);
    // Row k is filled from entry k. An entry is an item with its stock, not a single piece, so one
    // tick stands for one entry however many are held.
    std::vector<std::pair<int64_t, int64_t>> runes;
    for (const auto& row : ZUVO_Item) {
        const int64_t id = ZUVORecordWhole(row, "itemid", Whole::Truncate);
        const int64_t count = ZUVORecordWhole(row, "count", Whole::Floor);
        if (count > 0 && ZUVOIsRune(id, level, ZUVOMAX_skillnum))
            runes.push_back({id, count});
    }
    // From four runes on, the rows are stacked upward and the last rune in the list appears on
    // top.
    auto rows = layRows(chooser, runes.size(), 4);
    auto weak = weakSelf<SmeltLayer>();
    for (size_t k = 0; k < rows.size(); ++k) {
        auto [id, count] = runes[k];
        auto row = rows[k];
        row->setTag(id);
        if (const auto* item = configures::designRow("cfg_item", id)) {
            loadImage(named(row, "img_button"), item->text("picindex").value_or("") + ".png");
            setText(named(row, "text_name"), item->text("name").value_or(""));
            if (auto holder = named(row, "text_des")) {
                // A reused row still holds the description of the rune it showed before.
                holder->removeAllChildren();
                auto des = KQRichText::create("", 280.f, 22.f);
                des->setDefaultFontColor(ZUVO_FontColoer);
                des->updateTextData(item->text("desc").value_or(""));
                des->setMyAnchorPoint(0, 1);
                des->setPosition(0, holder->getContentSize().height);
                holder->addChild(des);
            }
        }
        setText(named(row, "Label_num"), std::to_string(count));
        if (auto gou = named(row, "Image_gou"))
            gou->setVisible(std::find(placedRunes_.begin(), placedRunes_.end(), id) != placedRunes_.end());
        wireTick(row, SmeltLayer::kRuneSlots, "ID3286");
    }
}

void SmeltLayer::setMainlay(const std::vector<int64_t>& ticked)
{
    placedRunes_.clear();
    std::vector<Ptr<engine::Node>> pictures;
    for (int64_t id : ticked) {
        // The stock is checked again because it may have changed since the popup was filled.
        // Skipped runes leave no gap, as the later ones move up.
        if (placedRunes_.size() >= kRuneSlots || ZUVOItemCount(id) <= 0)
            continue;
        placedRunes_.push_back(id);
        const auto* item = configures::designRow("cfg_item", id);
        auto pic = ui::ImageView::create((item ? item->text("picindex").value_or("") : "") + ".png");
        pic->setTag(id);
        pictures.push_back(pic);
    }
    placeIn(tabPanel("skill_lay"), pictures);
}

void SmeltLayer::sendRunes()
{
    if (placedRunes_.empty())
        return;
    std::string joined;
    // The ids travel as one comma-separated string inside a one-element array: 101, 102 and 103
    // become ["101,102,103"]. The generals' request differs and sends each id as its own element.
    for (int64_t id : placedRunes_)
        joined += (joined.empty() ? "" : ",") + std::to_string(id);
    const auto ids = placedRunes_;
    auto weak = weakSelf<SmeltLayer>();
    ZUVOCall("compositionRune", json::array({joined}).dump()).anyPayload().send([weak, ids](const ServerResponse& reply) {
        if (auto s = weak.lock())
            s->runesReply(ids, reply);
    });
}

void SmeltLayer::runesReply(const std::vector<int64_t>& ids, const ServerResponse& reply)
{
    const auto result = ZUVOReadRuneReply(reply[2]);
    // Without a readable result the server's message is shown, and the runes stay placed for
    // another try.
    if (!result) {
        prompt(ZUVOPayloadMessage(reply[2]));
        return;
    }
    ZUVOBookRune(*result);
    // The last digit decides: an id of 1235 counts, 1234 does not. Looking at the first rune is
    // enough, since the chooser confirms runes of one level at a time.
    const bool levelFive = !ids.empty() && ids.front() % 10 == 5;
    std::vector<Ptr<engine::Node>> flying;
    // Goes through all six slot names although at most five runes are placed; a missing holder or
    // an empty slot is passed over.
    if (auto panel = tabPanel("skill_lay"))
        for (int slot = 1; slot <= kSlots; ++slot)
            if (auto holder = named(panel, "img_" + std::to_string(slot)))
                if (auto pic = holder->getChildByName("ok"))
                    flying.push_back(pic);
    placedRunes_.clear();
    // Worded before the furnace starts and copied into its callback, so the toast can appear even
    // if the forge has been closed by then.
    const auto lines = ZUVORuneLines(*result, levelFive);
    auto weak = weakSelf<SmeltLayer>();
    furnace(flying, {320 + ZUVOGetLayerOffsetX(), 500}, [weak, lines] {
        if (auto s = weak.lock())
            placeIn(s->tabPanel("skill_lay"), {});
        if (auto main = ZUVOMainScreen())
            main->addOthePromptBox(lines, 2);
        if (auto s = weak.lock())
            s->addLabel();
    });
}
