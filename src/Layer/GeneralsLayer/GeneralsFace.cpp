/*
 * Shows one general in full, with figures, worn equipment, skills and bonds, and runs the actions
 * on it. setid() asks the server for the record, stores it in m_data and redraws the sections
 * through setlayface(); showGeneralsSoul() fills the same layout from a design record without a
 * server call. New equipment, a lock change or the face's own event set _isUpdate, which makes the
 * next reload write to the shared roster and makes close() refresh the list. Layout shifts are
 * relative to present positions, so _isfirtInit and m_ispos limit them to the first of many
 * redraws.
 */
#include "Layer/GeneralsLayer/GeneralsFace.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/GeneralsLayer/GeneralsDeploy.h"
#include "Layer/GeneralsLayer/NewGeneralsUp.h"
#include "Layer/MainScreen.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOAttributeSheet.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/scene/Label.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;
using zuvo_ui::named;

// Slot icons 1 to 10 and their slot types.
constexpr int kIconSlots[] = {1, 2, 3, 14, 6, 5, 12, 10, 8, 7};
constexpr float kRow = 114;
const engine::Color3B kGrey{128, 128, 128};

// The figures sit in the first object of the ppppp list. Any other shape gives a shared empty
// object, so callers can read fields without checking. Keep the record alive while the result is
// in use.
const json& attributes(const json& record)
{
    static const json none = json::object();
    const json& block = ZUVORecordField(record, "ppppp");
    return block.is_array() && !block.empty() && block[0].is_object() ? block[0] : none;
}

// picindex from its third character: the design id's three digits.
std::string designDigits(const json& record)
{
    // Two leading characters followed by 014 give 014, kept as text because the image names need
    // the zero. A picindex of two characters or fewer is returned whole.
    const std::string pic = ZUVORecordText(record, "picindex");
    return pic.size() > 2 ? pic.substr(2) : pic;
}

int64_t designOf(const json& record)
{
    return ZUVOWholeOr<int64_t>(json(designDigits(record)), Whole::Truncate, 0);
}

void moveDown(const engine::Ptr<engine::Node>& node, float d)
{
    if (node)
        node->setPositionY(node->getPositionY() - d);
}

void colourRow(const engine::Ptr<ui::Widget>& row, const engine::Color3B& colour)
{
    zuvo_ui::setTextColour(child(row, 1), colour.r, colour.g, colour.b);
    zuvo_ui::setTextColour(child(row, 2), colour.r, colour.g, colour.b);
    if (auto icon = child(child(row, 4), 1))
        icon->setColor(colour);
}

void describeRow(const engine::Ptr<ui::Widget>& row, const std::string& text, const engine::Color3B& colour)
{
    // Each reload comes through here again, and without this check a second text would be laid
    // over the first. The tag 11 given at the end marks a row that already has its text.
    if (!row || row->getChildByTag(11))
        return;
    auto rich = KQRichText::create(text, 292.f, 19.f);
    rich->setDefaultFontColor(colour);
    rich->updateTextData(text);
    // A locked skill's grey alone is too dim on the near-black plate: a lighter
    // rim keeps it legible and still greyed out.
    if (colour == ZUVO_ColoeRHui) {
        std::vector<engine::Node*> open{rich.get()};
        while (!open.empty()) {
            auto* n = open.back();
            open.pop_back();
            if (auto* label = dynamic_cast<engine::Label*>(n))
                label->enableOutline({175, 175, 175, 255}, 1);
            for (const auto& c : n->children())
                open.push_back(c.get());
        }
    }
    rich->setMyAnchorPoint(0, 0.5f);
    // Puts the text's left edge on the placeholder's left edge, whatever the placeholder's anchor:
    // at x 200 with width 300 and anchor 0.5 that is 50.
    if (auto place = child(row, 3))
        rich->setPosition({place->getPositionX() - place->getContentSize().width * place->getAnchorPoint().x,
                           place->getPositionY()});
    row->addChild(rich, 1, 11);
}

} // namespace

// Finds for each of the ten slots the highest scoring piece the general may wear, in icon order. A
// slot with no candidate adds nothing, so the list can be shorter than ten or empty. Pieces the
// general already wears compete too, so the result may contain them.
json ZUVOLegacyFacePicks(int64_t id, int job)
{
    json picks = json::array();
    const int64_t reach = int64_t{User::getInstance().ulv} + 10;
    for (int slot : kIconSlots) {
        json best;
        int64_t bestScore = 0;
        for (const auto& piece : ZUVO_Equipment) {
            if (ZUVORecordWhole(piece, "etype", Whole::Truncate) != slot)
                continue;
            const int64_t ejob = ZUVORecordWhole(piece, "ejob", Whole::Truncate), owner = ZUVORecordWhole(piece, "euser", Whole::Truncate);
            const int64_t lv = ZUVORecordWhole(piece, "lv", Whole::Floor);
            // A piece passes if it fits the job or has job 0, is unworn or worn by this general,
            // and its level rounded down to a step of 5 is within reach. At player level 30 the
            // reach is 40: level 44 counts as 40 and passes, 45 does not.
            if ((ejob != job && ejob != 0) || (owner != 0 && owner != id) || lv - lv % 5 > reach)
                continue;
            const int64_t score = ZUVOGetScore(piece);
            // The first candidate is taken whatever its score; after that only a higher score
            // wins, so on a tie the earlier piece stays.
            if (best.is_null() || score > bestScore) {
                best = piece;
                bestScore = score;
            }
        }
        if (!best.is_null())
            picks.push_back(best);
    }
    return picks;
}

// A bond holds when the design itself is in ZUVO_CardArray and the members its row names are among
// the other cards there. An unknown bond gives false; one whose members are all 0 needs only the
// design itself.
bool ZUVOLegacyBondActive(int64_t designId, int64_t combine)
{
    std::set<int64_t> companions;
    bool onStage = false;
    for (const auto& g : ZUVO_CardArray) {
        const int64_t d = designOf(g);
        if (d == designId)
            onStage = true;
        else
            companions.insert(d);
    }
    const auto* row = configures::designRow("cfg_combine", combine);
    if (!onStage || !row)
        return false;
    for (int i = 1; i <= 5; ++i) {
        // Member ids are reduced to their last three digits to match design numbers: 1014 looks
        // for 14. A zero is an empty place and is skipped.
        const int64_t m = row->number("pId" + std::to_string(i)).value_or(0);
        if (m != 0 && companions.count(m % 1000) == 0)
            return false;
    }
    return true;
}

engine::Ptr<GeneralsFace> GeneralsFace::create()
{
    auto face = std::make_shared<GeneralsFace>();
    face->init();
    return face;
}

engine::Ptr<ui::Widget> GeneralsFace::widget(int64_t tag) const
{
    return child(layout_, tag);
}

void GeneralsFace::init()
{
    setName("GeneralsFace");
    auto weak = weakSelf<GeneralsFace>();
    listeners_.add(ZUVOEvent::GeneralsFace, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // Set before the reload, so that its reply also updates the shared roster.
        self->_isUpdate = true;
        // A design record has no general to reload.
        if (self->m_id != 0)
            self->setid(self->m_id);
    });
    layout_ = ui::loadLayout("GeneralsFace.json");
    addChild(layout_);
    panl = child(layout_, 1000);
    const std::pair<int, void (GeneralsFace::*)()> bottom[] = {{1001, &GeneralsFace::close},
                                                               {1002, &GeneralsFace::dismiss},
                                                               {1003, &GeneralsFace::openQualityUp},
                                                               {1004, &GeneralsFace::openStarUp}};
    // The pointer to the member function is copied into each handler, since the loop's own
    // variable is gone by the time a button is tapped.
    for (const auto& [tag, action] : bottom)
        zuvo_ui::onClose(widget(tag), [weak, action = action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        });
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8055"), widget(1002).get());
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8056"), widget(1003).get());
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8057"), widget(1004).get());
    if (auto main = ZUVOMainScreen()) {
        for (auto [tag, fid] : {std::pair{1003, 18}, std::pair{1004, 17}}) {
            const auto c = main->isOpenfunction(fid, true) ? ZUVO_ColoeRBai : ZUVO_ColoeRHui;
            if (auto b = widget(tag))
                b->setColor(c);
        }
    }
    if (auto scroll = widget(1005))
        scroll->setVisible(false);
    const char* names[] = {"ID100306", "ID2014", "ID10014", "ID10015", "ID10016", "ID10017"};
    for (int i = 0; i < 6; ++i)
        zuvo_ui::setText(widget(2501 + i), ZUVOGetLanguage(names[i]));
    zuvo_ui::onClose(widget(2401), [weak] {
        if (auto self = weak.lock())
            self->toggleLock();
    });
    zuvo_ui::onClose(widget(2600), [weak] {
        if (auto self = weak.lock())
            self->showMore();
    });
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8058"), widget(2600).get());
    zuvo_ui::onRelease(widget(3001), [weak] {
        if (auto self = weak.lock()) {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            self->oneKeyWear();
        }
    });
}

void GeneralsFace::setid(int64_t id)
{
    m_id = id;
    ZUVOCall("getPartnerdetailbyid", json::array({id}).dump()).promptFor(2).send(this, [this](const ServerResponse& reply) {
        const json record = reply[2][2].json();
        // A reply without a readable partnerid is rejected before m_data is touched, so the face
        // keeps its previous record.
        if (!record.is_object() || !tryRecordWhole(record, "partnerid", Whole::Truncate))
            throw engine::GameError("getPartnerdetailbyid: the general is no record");
        m_data = record;
        m_PartnerId = designOf(m_data);
        setlayface();
        // Only after a change does the fresh record go on to the roster and the stage; a plain
        // opening just shows it.
        if (_isUpdate) {
            ZUVOUpdateGeneralsInfo(m_data);
            refreshGeneralInfor();
        }
    });
}

void GeneralsFace::setlayface()
{
    setTopLayFace();
    setEquipLay();
    setSkill();
    setjiban();
    const auto* row = configures::designRow("cfg_partner", m_PartnerId);
    zuvo_ui::setText(widget(6001), row ? row->text("des").value_or("") : "");
    // Cleared only after setSkill() and setjiban() have run, as both shrink their section on the
    // first pass alone. A later pass would cut the layout again.
    _isfirtInit = false;
    if (auto scroll = widget(1005))
        scroll->setVisible(true);
    checkDownButton();
}

void GeneralsFace::setTopLayFace()
{
    const int64_t rare = ZUVORecordWhole(m_data, "rare", Whole::Truncate);
    if (auto lock = widget(2401))
        lock->setBright(ZUVORecordWhole(m_data, "islock", Whole::Truncate) == 0);
    // Frame and background images are numbered one above rare: rare 3 loads table_kuang_4.png here
    // and bg_p_4.jpg further down.
    zuvo_ui::loadImage(widget(2200), "table_kuang_" + std::to_string(rare + 1) + ".png");
    if (auto pin = child(widget(2200), 22)) {
        pin->setVisible(rare != 0);
        if (rare != 0)
            zuvo_ui::loadImage(pin, "text_" + std::to_string(rare) + ".png");
    }
    const int64_t job = ZUVORecordWhole(m_data, "mainp", Whole::Truncate);
    if (job >= 1 && job <= 3)
        zuvo_ui::loadImage(widget(2112), job == 1 ? "icon_zhiye_jian.png" : job == 2 ? "icon_zhiye_gong.png" : "icon_zhiye_fa.png");
    zuvo_ui::loadImage(widget(2100), "bg_p_" + std::to_string(rare + 1) + ".jpg");
    auto portrait = widget(2111);
    if (portrait) {
        portrait->setVisible(true);
        zuvo_ui::loadImage(portrait, "role_wujiang" + designDigits(m_data) + ".png");
    }
    zuvo_ui::loadImage(widget(2400), "text_wujiang" + designDigits(m_data) + ".png");
    // The correction is added to the present position, so m_ispos allows it once; otherwise the
    // portrait would drift with each reload. Design 14 moves by 40 and -40, design 30 by 0 and
    // -60.
    if (m_ispos && portrait) {
        m_ispos = false;
        float dx = 0, dy = -40;
        switch (m_PartnerId) {
        case 3: case 14: case 22: dx = 40; break;
        case 4: case 10: case 12: dx = -30; break;
        case 6: dx = 30; break;
        case 19: dx = 20; break;
        case 23: dx = 16; break;
        case 24: dx = -20; break;
        case 29: dx = -50; break;
        case 30: dy -= 20; break;
        default: break;
        }
        portrait->setPosition({portrait->getPositionX() + dx, portrait->getPositionY() + dy});
    }
    const int64_t stars = ZUVORecordWhole(m_data, "starlv", Whole::Truncate);
    for (int64_t i = 1; i <= std::min<int64_t>(stars, 10); ++i)
        zuvo_ui::loadImage(widget(2300 + i), "icon_star_02.png");
    const json& a = attributes(m_data);
    zuvo_ui::setText(widget(2511), std::to_string(User::getInstance().ulv));
    const char* fields[] = {"zhanli", "liliang", "minjie", "zhili", "naili"};
    for (int i = 0; i < 5; ++i)
        zuvo_ui::setText(widget(2512 + i), serverText(json(std::floor(ZUVORecordNumber(a, fields[i])))));
    const int64_t quality = ZUVORecordWhole(m_data, "quality", Whole::Truncate);
    for (int tag : {2402, 2403})
        if (auto w = widget(tag))
            w->setVisible(quality != 0);
    if (quality != 0) {
        zuvo_ui::loadImage(widget(2402), "text_quality" + std::to_string(quality) + ".png");
        zuvo_ui::loadImage(widget(2403), "table_x__" + std::to_string(quality) + ".png");
    }
}

void GeneralsFace::setEquipLay()
{
    auto icons = child(widget(3000), 500);
    const EquipmentSprite::Owner owner{static_cast<int>(ZUVORecordWhole(m_data, "mainp", Whole::Truncate)), m_id};
    auto view = [&](const engine::Ptr<ui::Widget>& icon, const json& record) {
        if (!icon)
            return;
        icon->removeAllChildren();
        auto sprite = EquipmentSprite::create(1, 1, static_cast<int>(icon->getTag()), record, owner);
        sprite->setPosition({icon->getContentSize().width / 2, icon->getContentSize().height / 2});
        icon->addChild(sprite);
    };
    std::vector<engine::Ptr<ui::Widget>> slots;
    // The icon's number in the layout is turned into its slot type and kept as its tag:
    // Image_icon_4 gets 14. Pieces are matched by that tag below. Each slot is drawn empty first,
    // so a piece taken off since the last load disappears.
    for (int i = 1; i <= 10; ++i) {
        auto icon = named(icons, "Image_icon_" + std::to_string(i));
        if (icon)
            icon->setTag(kIconSlots[i - 1]);
        slots.push_back(icon);
        view(icon, json::object());
    }
    m_Equipdata = json::array();
    // Unworn pieces have euser 0, so without the test on m_id a face with no general would show
    // them as worn. m_Equipdata keeps the worn pieces for showMore().
    for (const auto& piece : ZUVO_Equipment)
        if (m_id != 0 && ZUVORecordWhole(piece, "euser", Whole::Truncate) == m_id) {
            m_Equipdata.push_back(piece);
            for (const auto& icon : slots)
                if (icon && icon->getTag() == ZUVORecordWhole(piece, "etype", Whole::Truncate))
                    view(icon, piece);
        }
}

void GeneralsFace::setSkill()
{
    const auto* row = configures::designRow("cfg_partner", m_PartnerId);
    auto rows = child(widget(4000), 500);
    const int64_t rare = ZUVORecordWhole(m_data, "rare", Whole::Truncate), quality = ZUVORecordWhole(m_data, "quality", Whole::Truncate);
    int count = 0;
    const char* keys[] = {"pSkill1", "pSkill2", "pSkil3", "pSkill4"};
    // rare sets how many skills are listed, at most four, and quality how many are open: rare 3
    // with quality 1 gives three rows, the last two grey. The loop stops at the first skill
    // without a design row, so the rows in use have no gaps.
    for (int i = 1; i <= std::min<int64_t>(rare, 4); ++i) {
        const auto* skill = row ? configures::designRow("cfg_skill", row->number(keys[i - 1]).value_or(0)) : nullptr;
        if (!skill)
            break;
        count = i;
        auto r = child(rows, 500 + i);
        if (auto holder = child(r, 4)) {
            holder->setVisible(true);
            zuvo_ui::loadImage(child(holder, 1), skill->text("picindex").value_or("") + ".png");
        }
        zuvo_ui::setText(child(r, 1), skill->text("sname").value_or(""));
        if (auto place = child(r, 3))
            place->setVisible(false);
        const bool open = i <= quality;
        zuvo_ui::setText(child(r, 2), open ? ZUVOGetLanguage("ID3024") + std::to_string(skill->number("mp").value_or(0))
                                           : ZUVOGetLanguage("ID" + std::to_string(8038 + i)));
        const auto colour = open ? ZUVO_ColoeRBai : ZUVO_ColoeRHui;
        colourRow(r, colour);
        describeRow(r, skill->text("tips").value_or(""), colour);
    }
    if (count < 4 && _isfirtInit)
        shrink(4000, count, {2000, 3000});
}

void GeneralsFace::setjiban()
{
    const auto* row = configures::designRow("cfg_partner", m_PartnerId);
    auto rows = child(widget(5000), 500);
    int count = 0;
    // Places with no bond are skipped without using up a row: if combine1 is 0, the bond from
    // combine2 goes into row 501.
    for (int i = 1; i <= 4 && row; ++i) {
        const int64_t bond = row->number("combine" + std::to_string(i)).value_or(0);
        if (bond == 0)
            continue;
        ++count;
        const auto* b = configures::designRow("cfg_combine", bond);
        auto r = child(rows, 500 + count);
        char icon[32];
        std::snprintf(icon, sizeof icon, "skill_jiban_%03d.png", b ? b->number("icon").value_or(0) : 0);
        if (auto holder = child(r, 4)) {
            holder->setVisible(true);
            zuvo_ui::loadImage(child(holder, 1), icon);
        }
        zuvo_ui::setText(child(r, 1), b ? b->text("name").value_or("") : "");
        if (auto place = child(r, 3))
            place->setVisible(false);
        const auto colour = ZUVOLegacyBondActive(m_PartnerId, bond) ? ZUVO_ColoeRBai : kGrey;
        colourRow(r, colour);
        describeRow(r, b ? b->text("desc1").value_or("") : "", colour);
    }
    if (count < 4 && _isfirtInit)
        shrink(5000, count, {2000, 3000, 4000});
}

// Takes the unused rows out of a section laid out for four. With two in use d is 228: the
// background loses that height, the used rows move down by it, the sections above follow and the
// scroll area gets shorter. Positions change relative to what they are, so a second call for the
// same section would shift it again.
void GeneralsFace::shrink(int64_t sectionTag, int count, std::initializer_list<int64_t> above)
{
    auto section = widget(sectionTag);
    if (!section)
        return;
    const float d = static_cast<float>(4 - count) * kRow;
    if (auto bg = child(section, 1)) {
        bg->setContentSize({bg->getContentSize().width, bg->getContentSize().height - d});
        // Half of d, because a background with a centred anchor loses d/2 at either end; its
        // bottom edge then stays where it was.
        moveDown(bg, d / 2);
    }
    moveDown(child(section, 2), d);
    moveDown(child(section, 3), d);
    auto rows = child(section, 500);
    for (int i = 1; i <= 4; ++i) {
        auto r = child(rows, 500 + i);
        if (i <= count)
            moveDown(r, d);
        else if (r)
            r->setVisible(false);
    }
    // Both callers can move the same section: with three skills and two bonds, section 2000 goes
    // down 114 and then 228, 342 in all.
    for (int64_t tag : above)
        moveDown(widget(tag), d);
    if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(widget(1005))) {
        const auto inner = scroll->getInnerContainerSize();
        scroll->setInnerContainerSize({inner.width, inner.height - d});
    }
}

void GeneralsFace::checkDownButton()
{
    if (auto b = widget(1002))
        b->setVisible(false);
    if (auto b = widget(1003))
        b->setPosition({200, 247});
    if (auto b = widget(1004))
        b->setPosition({440, 247});
}

void GeneralsFace::refreshGeneralInfor()
{
    // Nothing is announced unless the general is on stage. Its place in the comma list also picks
    // the entry of ZUVO_Generals: with 7,12 and m_id 12 the entry is at 1 and the index sent is 2.
    // A place past the end of ZUVO_Generals sends null, and an unreadable id becomes -1, so it
    // cannot match a face whose m_id is 0.
    const auto ids = ZUVOSplit(User::getInstance().stagepartner, ',').value_or(std::vector<std::string>{});
    for (size_t i = 0; i < ids.size(); ++i)
        if (ZUVOWholeOr<int64_t>(json(ids[i]), Whole::Truncate, -1) == m_id) {
            const json entry = i < ZUVO_Generals.size() ? ZUVO_Generals[i] : json();
            engine::Director::instance().eventDispatcher().dispatchCustomEvent(
                ZUVOEvent::refreshGeneralInfor, json{{"index", i + 1}, {"generalTable", entry}, {"genID", m_id}});
            return;
        }
}

void GeneralsFace::oneKeyWear()
{
    if (!m_data.is_object())
        return;
    const json picks = ZUVOLegacyFacePicks(m_id, static_cast<int>(ZUVORecordWhole(m_data, "mainp", Whole::Truncate)));
    if (picks.empty()) {
        zuvo_ui::prompt(ZUVOGetLanguage("ID100351"));
        return;
    }
    bool allWorn = true;
    json param = json::array({m_id});
    for (const auto& p : picks) {
        allWorn = allWorn && ZUVORecordWhole(p, "euser", Whole::Truncate) == m_id;
        // The call takes the general's id and then one text per piece, made of its id and slot
        // type, such as 501-14.
        param.push_back(ZUVORecordText(p, "eid") + "-" + ZUVORecordText(p, "etype"));
    }
    if (allWorn) {
        zuvo_ui::prompt(ZUVOGetLanguage("IDL7008"));
        return;
    }
    // picks is copied because the local is gone when the reply comes. _isUpdate has to be set by
    // the time the reload in getBag() gets its own reply, which tests it.
    ZUVOCall("setPartnerEquip", param.dump()).promptFor(2).send(this, [this, picks](const ServerResponse&) {
        _isUpdate = true;
        getBag(picks);
    });
}

void GeneralsFace::getBag(const json& pieces)
{
    // The shared equipment changes first: setEquipLay() reads the worn pieces from it when the
    // reload's reply redraws the face.
    ZUVOOneChangeAllEquipment(m_id, pieces);
    refreshGeneralInfor();
    setid(m_id);
}

void GeneralsFace::toggleLock()
{
    auto lock = widget(2401);
    if (!lock || !m_data.is_object())
        return;
    // Bright stands for unlocked, so a tap on a bright lock sends 1. The state read before the
    // call decides the new one, and record, widget and roster change only in the reply.
    const bool bright = lock->isBright();
    ZUVOCall("setPartnerLock", json::array({m_id, bright ? 1 : 0}).dump())
        .promptFor(2)
        .send(this, [this, bright](const ServerResponse&) {
            m_data["islock"] = bright ? 1 : 0;
            if (auto l = widget(2401))
                l->setBright(!bright);
            ZUVOUpdateGeneralsInfo(m_data);
            checkDownButton();
            _isUpdate = true;
        });
}

void GeneralsFace::showMore()
{
    ZUVOShowGeneralAttributeSheet(m_data, m_Equipdata);
}

void GeneralsFace::showTip(const json& old, const json& fresh)
{
    ZUVOShowStatDifference(attributes(old), attributes(fresh), false);
}

void GeneralsFace::close()
{
    if (_isUpdate)
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::refreshWujiangListView);
    removeFromParent();
}

void GeneralsFace::dismiss()
{
    if (!m_data.is_object())
        return;
    const std::string id = std::to_string(m_id);
    // Locked, on stage and garrisoned generals are refused in that order, each with its own
    // prompt, before any confirmation is shown.
    if (ZUVORecordWhole(m_data, "islock", Whole::Truncate) == 1)
        return zuvo_ui::prompt(ZUVOGetLanguage("ID3190"));
    if (ZUVOIsOnStage(id))
        return zuvo_ui::prompt(ZUVOGetLanguage("ID3192"));
    if (ZUVOIsGarrisoned(id))
        return zuvo_ui::prompt(ZUVOGetLanguage("ID8085"));
    const int64_t rare = ZUVORecordWhole(m_data, "rare", Whole::Truncate);
    int counts[4] = {0, 0, 0, 0};
    if (rare >= 1 && rare <= 4)
        counts[rare - 1] = 1;
    AlertParams params;
    params.buttonCount = 2;
    params.titleImage = "分解统计";
    params.useRichText = false;
    params.describe = ZUVOLegacyDismissText(counts) + (rare == 4 ? "\n" : "");
    auto weak = weakSelf<GeneralsFace>();
    params.rightButtonCallBack = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        ZUVOCall("resolvepartner", json::array({self->m_id}).dump()).send(self.get(), [self](const ServerResponse& reply) {
            // The roster loses the general before the list refresh goes out, so listeners find it
            // gone. The handler holds a strong pointer, which keeps the face alive through its own
            // removal.
            ZUVOLegacyApplyDismissal(reply[2][2].list().json(), json::array({self->m_id}));
            engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::refreshWujiangListView);
            self->removeFromParent();
            zuvo_ui::prompt(ZUVOGetLanguage("ID3162"));
        });
    };
    if (auto root = ZUVORootLayer())
        root->addAlterView(params, false);
}

void GeneralsFace::openQualityUp()
{
    if (!m_data.is_object())
        return;
    auto main = ZUVOMainScreen();
    if (!main || !main->isOpenfunction(18))
        return;
    addChild(NewGeneralsUp::create(m_data), 20);
}

void GeneralsFace::openStarUp()
{
    if (!m_data.is_object())
        return;
    ZUVOOpenPopup("showGeneralsLayerWithTag", {.kind = 5, .data = m_data});
}

// Shows a design rather than an owned general: the id comes from pid, the equipment section is
// hidden and so are the action buttons. Call it once per face, since the shifts of 320 and 80
// below add up.
void GeneralsFace::showGeneralsSoul(const json& design)
{
    m_data = design;
    m_PartnerId = ZUVORecordWhole(design, "pid", Whole::Truncate);
    setTopLayFace();
    if (auto equip = widget(3000))
        equip->setVisible(false);
    if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(widget(1005))) {
        const auto inner = scroll->getInnerContainerSize();
        // The 320 of the hidden equipment section is taken out of the scroll area, and section
        // 2000 comes down by the same amount to close the gap.
        scroll->setInnerContainerSize({inner.width, inner.height - 320});
    }
    moveDown(widget(2000), 320);
    setSkill();
    setjiban();
    const auto* row = configures::designRow("cfg_partner", m_PartnerId);
    zuvo_ui::setText(widget(6001), row ? row->text("des").value_or("") : "");
    _isfirtInit = false;
    if (auto scroll = widget(1005)) {
        scroll->setContentSize({scroll->getContentSize().width, scroll->getContentSize().height + 80});
        moveDown(scroll, 80);
    }
    moveDown(widget(1006), 80);
    for (int tag : {1002, 1003, 1004, 2401, 2600})
        if (auto w = widget(tag))
            w->setVisible(false);
    if (auto scroll = widget(1005))
        scroll->setVisible(true);
}
