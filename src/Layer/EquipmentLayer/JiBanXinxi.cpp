/*
 * Fills one popup layout in one of two ways, chosen in create by whether a general's record was
 * passed. The role's path counts worn pieces and generals against four fixed targets and clones a
 * template row for each. The general's path takes its bonds from PCGetGeneralsJibanInfo, reuses
 * the list's first row as template and adds a portrait per member. Both take names and
 * descriptions from the design tables and turn a row green when its bond is active. Nothing is
 * refreshed afterwards, so later changes show only in a new popup.
 */
#include "Layer/EquipmentLayer/JiBanXinxi.h"

#include <algorithm>
#include <set>

#include "Configures/DesignTables.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/ListView.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

constexpr int64_t kRowTag = 300, kBondNameTag = 400, kDescTag = 500, kPortraitTag = 600, kNameTag = 800,
                  kCoverTag = 1000;
constexpr float kPortraitStep = 80;
// The bond condition line: the layout label's font size, the row less its margins.
constexpr float kConditionWidth = 520, kConditionFontSize = 18;
// The condition's coloured runs (the table's green) keep their colour on a
// cream rim, which makes them read on the parchment.
constexpr engine::Color4B kAccentRim{255, 244, 214, 255};

// Takes the result of a row lookup directly: a null row or an absent field gives an empty text.
std::string text(const configures::DesignRow* row, const char* field)
{
    return row ? row->text(field).value_or("") : "";
}

void colour(const Ptr<engine::Node>& label, engine::Color3B c) { setTextColour(label, c.r, c.g, c.b); }

const char* rareFrame(int64_t rare)
{
    // Rarities 1 to 3 have their own frames. Any other value, 0 included, gets the default one.
    switch (rare) {
    case 1: return "table_tujian_lv.png";
    case 2: return "table_tujian_lan.png";
    case 3: return "table_tujian_zi.png";
    default: return "table_tujian_cheng.png";
    }
}

// The portrait of a general design: head, name, frame; a tap opens its
// information card, or says that a hidden general is not open yet.
void fillPortrait(const Ptr<ui::Widget>& portrait, int64_t design, int64_t rare)
{
    if (!portrait)
        return;
    const auto* row = configures::designRow("cfg_partner", design);
    // Hidden needs a table row whose "visiable" is 0. A design without a row, or a row without the
    // field, counts as visible.
    const bool hidden = row && row->number("visiable").value_or(1) == 0;
    setText(child(portrait, kNameTag), text(row, "name"));
    std::string head = "role_head_999.png";
    // A hidden general keeps the placeholder head. A visible one falls back to it when no head
    // picture is found.
    if (!hidden)
        head = ZUVOGetHeadPicStrByIndexOrId(design).value_or(head);
    loadImage(named(portrait, "pid"), head);
    loadImage(portrait, rareFrame(rare));
    portrait->setTouchEnabled(true);
    // The handler captures plain values and not the widget, so the portrait does not keep itself
    // alive through its own callback.
    zuvo_ui::onRelease(portrait, [design, rare, hidden] {
        if (hidden) {
            prompt(ZUVOGetLanguage("ID11003"));
            return;
        }
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        ZUVOOpenPopup("Cardface", {.data = ZUVOGetPartnerInfoByIdAndRare(design, rare)});
    }, {.feedback = false});
}

} // namespace

Ptr<JiBanXinxi> JiBanXinxi::create(const json& general)
{
    auto popup = std::make_shared<JiBanXinxi>();
    popup->layout_ = ui::loadLayout("JiBanXinxi_1.json");
    popup->addChild(popup->layout_);
    // The close button belongs to the popup's own layout, so a strong pointer in its handler would
    // keep the popup alive in a cycle.
    engine::WeakPtr<JiBanXinxi> weak = popup;
    onClose(named(popup->layout_, "Button_close_0_0"), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    if (general.is_object())
        popup->initGeneral(general);
    else
        popup->initRole();
    return popup;
}

void JiBanXinxi::initRole()
{
    auto list = std::dynamic_pointer_cast<ui::ListView>(named(layout_, "ListView_30_0"));
    auto templ = named(layout_, "t_bg");
    if (!list || !templ)
        return;
    // The rows are clones of "t_bg", so whatever the layout put in the list is cleared first. If
    // the list or the template is missing, the popup is left as loaded.
    list->removeAllItems();
    auto count = [](const json& records, auto test) {
        return static_cast<int64_t>(std::count_if(records.begin(), records.end(), test));
    };
    struct Bond {
        int64_t id, count, target;
    };
    // Bonds 997 and 998 count worn pieces with star 4 or more and with an advp above 0, each
    // towards 10. Bonds 999 and 1000 count generals in ZUVO_CardArray with rare or quality of 4 or
    // more, towards 3.
    const Bond bonds[] = {
        { 997,
            count(ZUVO_Role_Equipment, [](const json& p) { return ZUVORecordWhole(p, "star", Whole::Truncate) >= 4; }),
            10 },
        { 998,
            count(ZUVO_Role_Equipment, [](const json& p) { return ZUVORecordWhole(p, "advp", Whole::Truncate) > 0; }),
            10 },
        { 999, count(ZUVO_CardArray, [](const json& g) { return ZUVORecordWhole(g, "rare", Whole::Truncate) >= 4; }),
            3 },
        { 1000,
            count(ZUVO_CardArray, [](const json& g) { return ZUVORecordWhole(g, "quality", Whole::Truncate) >= 4; }),
            3 },
    };
    for (const auto& bond : bonds) {
        const auto* row = configures::designRow("cfg_combine", bond.id);
        auto entry = templ->clone();
        entry->setVisible(true);
        // Nine pieces of star 4 or more show "(9/10)" in the plain colour, and the tenth turns
        // name and effect green. The count is not capped at the target.
        const bool active = bond.count >= bond.target;
        const engine::Color3B look = active ? ZUVO_ColoerGreen : ZUVO_FontColoer;
        auto name = named(entry, "jiban");
        setText(name, text(row, "name") + "(" + std::to_string(bond.count) + "/" + std::to_string(bond.target) + ")");
        colour(name, look);
        // The condition carries font markup: drawn as rich text where the
        // layout's label stands, the label left empty.
        if (auto condition = named(entry, "xiaoguo_0")) {
            // The emptied label stays in place because its position and z order are what the rich
            // text takes over below.
            setText(condition, "");
            auto rich = KQRichText::create("", kConditionWidth, kConditionFontSize);
            rich->setDefaultFontColor(ZUVO_FontColoer);
            rich->setAccentOutline(kAccentRim, 2);
            rich->updateTextData(text(row, "desc1"));
            // Anchored at its left edge and mid-height, so the text grows to the right from the
            // label's position.
            rich->setMyAnchorPoint(0, 0.5f);
            rich->setPosition(condition->getPosition());
            entry->addChild(rich, condition->getLocalZOrder(), std::string("xiaoguo_0_rich"));
        }
        auto effect = named(entry, "xiaoguo");
        setText(effect, text(row, "desc2"));
        colour(effect, look);
        list->pushBackCustomItem(entry);
    }
    list->refreshView();
}

void JiBanXinxi::initGeneral(const json& general)
{
    auto list = std::dynamic_pointer_cast<ui::ListView>(named(layout_, "ListView_30_0"));
    if (!list)
        return;
    // The first row in the layout doubles as the template. If it is absent or lacks the expected
    // tag, the list is left untouched.
    auto firstRow = list->getItemCount() > 0 ? list->getItem(0) : nullptr;
    if (!firstRow || firstRow->getTag() != kRowTag)
        return;
    // Cloned before the first bond is written into the row, so later rows start without its texts
    // and portraits.
    const auto blank = firstRow->clone();
    const BondInfo info = PCGetGeneralsJibanInfo(general);
    // The pointers lead into info.jibanInfo, so info has to stay alive and unchanged while the
    // bonds are drawn.
    std::vector<std::pair<int64_t, const std::map<std::string, bool>*>> bonds;
    for (const auto& [id, members] : info.jibanInfo)
        if (auto n = tryServerWhole(json(id), Whole::Truncate))
            bonds.push_back({*n, &members});
    // Puts the bonds in ascending numeric order, so 997 comes before 1000. An id that cannot be
    // read as a number has already been dropped.
    std::sort(bonds.begin(), bonds.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (bonds.empty()) {
        // Nothing to fill the template with: no row stands half-drawn.
        list->removeAllItems();
        return;
    }

    // Collects the full picindex of garrisoned generals, the same form the member keys are
    // compared in below.
    std::set<int64_t> garrisoned;
    for (const auto& g : ZUVO_Generals)
        if (ZUVOIsGarrisoned(ZUVOGeneralIdText(g)))
            garrisoned.insert(ZUVORecordWhole(g, "picindex", Whole::Floor));
    const int64_t self = ZUVOGeneralDesignId(general);
    const int64_t selfRare = ZUVORecordWhole(general, "rare", Whole::Floor);

    for (size_t b = 0; b < bonds.size(); ++b) {
        // The first bond fills the row already standing in the list. Later ones are clones, so
        // only those are appended at the end of the loop.
        auto row = b == 0 ? firstRow : blank->clone();
        const auto* combine = configures::designRow("cfg_combine", bonds[b].first);
        auto portrait = child(row, kPortraitTag);
        // Copied before fillPortrait touches it, so the members' portraits start from the blank
        // layout and not from this general's head and handler.
        const auto portraitTemplate = portrait ? portrait->clone() : nullptr;
        fillPortrait(portrait, self, selfRare);
        if (auto cover = child(portrait, kCoverTag))
            cover->setVisible(false);

        struct Member {
            int64_t design;
            bool onStage;
        };
        std::vector<Member> members;
        bool active = true;
        for (const auto& [pic, onStage] : *bonds[b].second) {
            // The remainder by 1000 gives the design id: 2015 becomes design 15. The garrison
            // check keeps the full 2015. An unreadable key counts as 0.
            const int64_t picindex = tryServerWhole(json(pic), Whole::Truncate).value_or(0);
            members.push_back({picindex % 1000, onStage});
            // The bond is active when each member is either on stage or garrisoned. One member who
            // is neither switches it off.
            if (!onStage && !garrisoned.count(picindex))
                active = false;
        }
        auto name = child(row, kBondNameTag);
        auto desc = child(row, kDescTag);
        setText(name, text(combine, "name"));
        setText(desc, text(combine, "desc2"));
        const engine::Color3B look = active ? ZUVO_ColoerGreen : ZUVO_FontColoer;
        colour(name, look);
        colour(desc, look);

        for (size_t k = 0; k < members.size() && portrait && portraitTemplate; ++k) {
            auto copy = portraitTemplate->clone();
            // Members stand to the right of the general in steps of 80: the first at +80, the
            // second at +160.
            copy->setPosition(portrait->getPositionX() + kPortraitStep * static_cast<float>(k + 1),
                              portrait->getPositionY());
            const auto* partner = configures::designRow("cfg_partner", members[k].design);
            // A member's frame follows the rarity in the design table, or 1 without one, while the
            // general's own frame follows its record.
            fillPortrait(copy, members[k].design, partner ? partner->number("rare").value_or(1) : 1);
            // A garrisoned member off the stage is uncovered only when the whole bond is active.
            // With A on stage, B garrisoned and C neither, B and C are covered. Without C neither
            // A nor B is.
            if (auto cover = child(copy, kCoverTag))
                cover->setVisible(!(members[k].onStage || active));
            // Keeps the copies from answering to kPortraitTag, which has to lead to the row's own
            // portrait.
            copy->setTag(-1);
            copy->setName("member" + std::to_string(k + 1));
            row->addChild(copy);
        }
        if (b > 0)
            list->pushBackCustomItem(row);
    }
    list->refreshView();
}
