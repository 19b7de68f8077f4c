/*
 * Edits a team by moving general records between two lists: m_data for the free ones and m_MyTeam
 * for the slots. Tapping a slot or cell sets the target or the picked general; putIn and takeOut
 * move a record, re-sort the free list and redraw through setface. Nothing reaches the server or
 * the shared store until saveTeam, which stores both lists when the reply arrives. A refresh event
 * meanwhile makes refreshFree rebuild the free list around the unsaved slots. m_type is the saved
 * team's id, or 0 for a new team.
 */
#include "Layer/GuildWarLayer/SociatyCreateTeam.h"

#include <algorithm>
#include <cmath>

#include "Layer/ScreenRegistry.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/GuildPersonInfor.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOIcons.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"

using nlohmann::json;
using sociaty::lang;

namespace {

const char* const tujian_data[] = {"table_tujian_lv.png", "table_tujian_lan.png", "table_tujian_zi.png",
                                   "table_tujian_cheng.png"};

int64_t pidOf(const json& general) { return ZUVORecordWhole<int64_t>(general, "partnerid", Whole::Truncate, -1); }

} // namespace

engine::Ptr<SociatyCreateTeam> SociatyCreateTeam::create()
{
    auto editor = std::make_shared<SociatyCreateTeam>();
    editor->setName("SociatyCreateTeam");
    editor->build();
    // initTeam draws through setface, which uses the slot and cell widgets, so build has to come
    // first.
    editor->initTeam();
    return editor;
}

int SociatyCreateTeam::pageCount() const
{
    // Rounds up: 21 generals give (21 + 9) / 10 = 3 pages. An empty list gives 0, which is why
    // m_page is clamped with max(1, pageCount()) elsewhere.
    return static_cast<int>((m_data.size() + kPageSize - 1) / kPageSize);
}

void SociatyCreateTeam::build()
{
    auto root = ui::loadLayout("CreateTeamUI.json");
    addChild(root);
    panel_ = ui::requireByName<ui::Widget>(root, "Panl");
    auto weak = weakSelf<SociatyCreateTeam>();
    auto tap = [&](const engine::Ptr<ui::Widget>& w, std::function<void(SociatyCreateTeam&)> fn) {
        zuvo_ui::onRelease(w, [weak, fn] {
            if (auto self = weak.lock())
                fn(*self);
        }, {.sound = ZUVO_Sound::faceopen});
    };
    auto named = [&](const char* name) { return ui::findByName<ui::Widget>(panel_, name); };
    tap(named("Button_close"), [](SociatyCreateTeam& s) { s.removeFromParent(); });
    tap(named("btn_up"), [](SociatyCreateTeam& s) { s.putIn(); });
    tap(named("btn_down"), [](SociatyCreateTeam& s) { s.takeOut(); });
    tap(named("btn_face"), [](SociatyCreateTeam& s) {
        if (s.m_index >= 0 && s.m_index < static_cast<int>(s.m_data.size()))
            ZUVOOpenPopup("Cardface", {.id = s.m_data[static_cast<size_t>(s.m_index)]["partnerid"]});
    });
    tap(named("page_up"), [](SociatyCreateTeam& s) { s.pageUp(); });
    tap(named("page_down"), [](SociatyCreateTeam& s) { s.pageDown(); });
    tap(named("btn_seve"), [](SociatyCreateTeam& s) { s.saveTeam(); });
    sociaty::setLabel(panel_, "tips", lang("ID3392"));
    sociaty::setLabel(panel_, "Label_atk", lang("ID2014"));
    sociaty::setLabel(panel_, "Label_atk_name", lang("ID2014"));
    sociaty::setLabel(panel_, "number", "0");

    auto templ = ui::requireByName<ui::Widget>(panel_, "role_icon");
    templ->setVisible(false);
    const auto size = templ->getContentSize();
    for (int i = 1; i <= 4; ++i) {
        auto s = templ->clone();
        s->setVisible(true);
        // At the scale their spacing is measured by, the four slots stand apart.
        s->setScale(0.65f);
        s->setPosition(templ->getPosition() + engine::Vec2{(size.width * 0.65f + 12) * static_cast<float>(i - 1), 0});
        templ->parent()->addChild(s);
        slots_[i - 1] = s;
        tap(s, [i](SociatyCreateTeam& self) { self.selectSlot(i); });
    }
    auto area = ui::requireByName<ui::Widget>(panel_, "lay_icon");
    for (int i = 1; i <= kPageSize; ++i) {
        auto c = templ->clone();
        c->setScale(0.75f);
        const float col = static_cast<float>((i - 1) % 5), line = static_cast<float>((i - 1) / 5);
        c->setPosition({size.width / 2 * 0.75f + (size.width + 20) * 0.75f * col,
                        size.height / 2 + size.height * (1 - line)});
        area->addChild(c);
        cells_[i - 1] = c;
        tap(c, [i](SociatyCreateTeam& self) { self.selectCell(i); });
    }
    listen(ZUVOEvent::RefreshMyGenerel, [weak] {
        if (auto self = weak.lock())
            self->refreshFree();
    });
}

void SociatyCreateTeam::initTeam()
{
    auto& store = GuildPersonInfor::getInstance();
    m_data = store.getMyGeneral();
    const json team = store.getMyTeamId();
    // With no team, m_type stays 0 and the slots stay empty, which makes saveTeam create one.
    if (!team.is_null()) {
        m_type = GuildPersonInfor::tidOf(team);
        const json generals = store.getMyTeamById();
        m_MyTeam = generals.is_array() ? generals : json::array();
    }
    setface();
}

void SociatyCreateTeam::refreshFree()
{
    // The store's list still holds what the slots took since opening and
    // lacks what they gave back (it keeps them on the saved team): the
    // free ones are both, less the slots' generals.
    auto& store = GuildPersonInfor::getInstance();
    json fresh = store.getMyGeneral();
    const json team = store.getMyTeamId();
    // The saved team's generals are added back only when it is the team being edited. With A and B
    // saved, A and C in the slots and C and D in the store's list, the candidates C, D, A, B
    // reduce to D and B.
    if (m_type != 0 && !team.is_null() && GuildPersonInfor::tidOf(team) == m_type)
        for (const auto& general : store.getMyTeamById())
            fresh.push_back(general);
    json kept = json::array();
    auto listed = [](const json& list, const json& general) {
        return std::any_of(list.begin(), list.end(), [&](const json& g) { return pidOf(g) == pidOf(general); });
    };
    for (auto& general : fresh)
        if (!listed(m_MyTeam, general) && !listed(kept, general))
            kept.push_back(std::move(general));
    m_data = std::move(kept);
    sortFree();
    // The rebuilt list may be shorter, so the page is pulled back to the last one that exists, or
    // to 1.
    m_page = std::min(m_page, std::max(1, pageCount()));
    setface();
}

void SociatyCreateTeam::sortFree()
{
    // The sort is stable, so generals of equal pzhanli keep their order instead of changing places
    // between sorts.
    std::stable_sort(m_data.begin(), m_data.end(), [](const json& a, const json& b) {
        return ZUVORecordNumber(a, "pzhanli") > ZUVORecordNumber(b, "pzhanli");
    });
}

// Draws one icon, or the empty look when general is not an object, and also refreshes the team
// total. Since setface calls it for the slots each time, the number follows the changes to
// m_MyTeam.
void SociatyCreateTeam::setHeroIcon(const engine::Ptr<ui::Widget>& icon, const json& general)
{
    auto frame = std::dynamic_pointer_cast<ui::ImageView>(icon);
    auto head = ui::findByName<ui::ImageView>(icon, "Image_tou");
    if (general.is_object()) {
        // Clamping keeps rare - 1 inside the four pictures: 0 uses the first, 7 the last.
        const int rare = std::clamp(ZUVORecordWhole<int>(general, "rare", Whole::Truncate, 1), 1, 4);
        if (frame)
            frame->loadTexture(tujian_data[rare - 1]);
        if (head)
            head->loadTexture(
                ZUVOGetHeadPicStrByIndexOrId(ZUVORecordWhole<int64_t>(general, "picindex", Whole::Truncate)).value_or(""));
    } else {
        if (frame)
            frame->loadTexture("table_tujian_cheng.png");
        if (head)
            head->loadTexture("icon_wujiang_kong_2.png");
    }
    double power = 0;
    for (const auto& g : m_MyTeam)
        power += ZUVORecordNumber(g, "pzhanli");
    // The sum is cut to a whole number once, at the end: 10.6 and 10.6 show 21, not 20.
    sociaty::setLabel(panel_, "number", std::to_string(wholeNumber<int64_t>(power, Whole::Truncate)));
}

void SociatyCreateTeam::setHeroFace(const json& general)
{
    sociaty::setLabel(panel_, "name", ZUVORecordText(general, "name"));
    sociaty::setLabel(panel_, "Label_lv", ZUVORecordText(general, "starlv"));
    sociaty::setLabel(panel_, "Label_number", ZUVORecordText(general, "pzhanli"));
    auto rare = ui::findByName<ui::Widget>(panel_, "img_rare");
    auto badge = rare ? ui::findByName<ui::ImageView>(rare, "Image_q") : nullptr;
    if (!badge)
        return;
    // No quality: no badge, and no empty box for it either.
    const int quality = ZUVORecordWhole<int>(general, "quality", Whole::Truncate);
    badge->setVisible(quality > 0);
    rare->setVisible(quality > 0);
    if (quality > 0)
        badge->loadTexture("text_quality" + std::to_string(quality) + ".png");
}

// Redraws the slots and the current page and moves the selection to the page's first cell, so a
// pick made with selectCell does not outlast a move, a page turn or a refresh. m_page must be 1 or
// more, since the entry index is unsigned.
void SociatyCreateTeam::setface()
{
    for (int i = 1; i <= 4; ++i) {
        const size_t at = static_cast<size_t>(i - 1);
        setHeroIcon(slots_[at], at < m_MyTeam.size() ? m_MyTeam[at] : json());
        if (auto k = ui::findByName<ui::Widget>(slots_[at], "Image_K"))
            k->setVisible(i == m_topIndex);
    }
    m_index = -1;
    for (int i = 1; i <= kPageSize; ++i) {
        // Cell 3 of page 2 shows entry (2 - 1) * 10 + 3 - 1 = 12.
        const size_t at = static_cast<size_t>((m_page - 1) * kPageSize + i - 1);
        auto c = cells_[static_cast<size_t>(i - 1)];
        const bool has = at < m_data.size();
        c->setVisible(has);
        if (auto k = ui::findByName<ui::Widget>(c, "Image_K"))
            k->setVisible(i == 1);
        if (!has)
            continue;
        setHeroIcon(c, m_data[at]);
        if (i == 1) {
            m_index = static_cast<int>(at);
            setHeroFace(m_data[at]);
        }
    }
}

void SociatyCreateTeam::selectSlot(int n)
{
    m_topIndex = n;
    for (int i = 1; i <= 4; ++i)
        if (auto k = ui::findByName<ui::Widget>(slots_[static_cast<size_t>(i - 1)], "Image_K"))
            k->setVisible(i == n);
}

void SociatyCreateTeam::selectCell(int n)
{
    for (int i = 1; i <= kPageSize; ++i)
        if (auto k = ui::findByName<ui::Widget>(cells_[static_cast<size_t>(i - 1)], "Image_K"))
            k->setVisible(i == n);
    const size_t at = static_cast<size_t>((m_page - 1) * kPageSize + n - 1);
    if (at < m_data.size()) {
        m_index = static_cast<int>(at);
        setHeroFace(m_data[at]);
    }
}

// Puts the picked general in the selected slot and sends a general already there back to the free
// list. If the selected slot is empty, the newcomer joins the end of the team, so slots fill
// without gaps: choosing slot 4 with one general placed fills slot 2.
void SociatyCreateTeam::putIn()
{
    if (m_index < 0 || m_index >= static_cast<int>(m_data.size()))
        return;
    const size_t picked = static_cast<size_t>(m_index);
    json general = m_data[picked];
    m_data.erase(m_data.begin() + static_cast<std::ptrdiff_t>(picked));
    const size_t slot = static_cast<size_t>(m_topIndex - 1);
    if (slot < m_MyTeam.size()) {
        m_data.push_back(m_MyTeam[slot]);
        m_MyTeam[slot] = std::move(general);
    } else {
        m_MyTeam.push_back(std::move(general));
    }
    sortFree();
    // Moving on to the next slot lets repeated presses fill the team; at 4 it stays, so further
    // ones replace the last general.
    m_topIndex = std::min(m_topIndex + 1, 4);
    m_page = std::min(m_page, std::max(1, pageCount()));
    setface();
}

void SociatyCreateTeam::takeOut()
{
    const size_t slot = static_cast<size_t>(m_topIndex - 1);
    if (slot >= m_MyTeam.size())
        return;
    // The general is copied back before the erase, after which later ones shift down one slot. The
    // free list only grows here, so the page needs no clamp.
    m_data.push_back(m_MyTeam[slot]);
    m_MyTeam.erase(m_MyTeam.begin() + static_cast<std::ptrdiff_t>(slot));
    sortFree();
    m_topIndex = std::max(m_topIndex - 1, 1);
    setface();
}

void SociatyCreateTeam::pageUp()
{
    if (m_page > 1)
        --m_page;
    setface();
}

void SociatyCreateTeam::pageDown()
{
    if (m_page < pageCount())
        ++m_page;
    setface();
}

void SociatyCreateTeam::saveTeam()
{
    if (m_MyTeam.size() < 4)
        return ZUVOPromptBox(lang("ID3393"));
    std::string ids;
    json pids = json::array();
    for (const auto& g : m_MyTeam) {
        ids += (ids.empty() ? "" : ",") + std::to_string(pidOf(g));
        pids.push_back(pidOf(g));
    }
    const bool fresh = m_type == 0;
    // pids is captured by value so that the stored team is the one that was sent, even if the
    // slots change before the reply.
    ZUVOCall(fresh ? "createCvcTeam" : "eidtCvcTeam", json::array({ids, m_type}).dump())
        .send(this, [this, pids](const ServerResponse& r) {
            const int64_t tid = r[2][2].asInt();
            ZUVOPromptBox(lang("ID3036"));
            // Taking the id from the reply turns later saves into edits of the same team.
            m_type = tid;
            auto& store = GuildPersonInfor::getInstance();
            // Both lists are stored before the event goes out, so that its listeners can read the
            // new team from the store.
            store.SaveMyTeam({{"pids", pids}, {"tid", m_type}});
            store.SaveMyGeneral(m_data);
            ZUVODispatchEvent(ZUVOEvent::UpdateMyTroops);
            setface();
        });
}
