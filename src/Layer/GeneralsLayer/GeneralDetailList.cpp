// The general detail's list: its sections, the general's card, the
// attributes, skills, bonds and introduction.
#include "Layer/GeneralsLayer/GeneralDetailLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/GeneralsLayer/GeneralDetailTabs.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Layer/GeneralsLayer/JinjieSuccessLayer.h"
#include "Layer/RichText/KQRichText.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/action/Animate.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "engine/base/Guard.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace generals_ui;

namespace {

double attribute(const json& record, const char* field) { return static_cast<double>(ZUVOGeneralAttribute(record, field)); }

// Job 2 and job 3 have pictures of their own; any other value, including the 0 that fillCard
// passes for a record without mainp, gets icon_zhiye_jian.png.
const char* jobIcon(int64_t job)
{
    return job == 2 ? "icon_zhiye_gong.png" : job == 3 ? "icon_zhiye_fa.png" : "icon_zhiye_jian.png";
}

// Gives a section n rows: the template row 4 cloned to tags 5 .. n + 3, the
// section grown by 120 a row, and every row's text a markup text.
void layoutSection(const engine::Ptr<ui::Widget>& section, int n)
{
    // May run only once per section: it adds rows and moves nodes relative to where they stand, so
    // a second run would clone the same tags again and push the titles further up.
    auto row = section->getChildByTag<ui::Widget>(4);
    if (!row)
        return;
    // Without rows the template is only hidden; the section keeps its height and row 4 keeps its
    // plain label.
    if (n < 1) {
        row->setVisible(false);
        return;
    }
    // The copies are taken while row 4 is still untouched, so each starts at the template's
    // position with a plain label and a divider. With n = 3 this adds tags 5 and 6, and the rows
    // are 4, 5 and 6.
    for (int t = 5; t <= n + 3; ++t) {
        auto copy = row->clone();
        copy->setTag(t);
        section->addChild(copy);
    }
    // With n = 3 extra is 240: the section becomes 430 high and the background 438. The background
    // moves up by half the growth, 120, because it grows around its middle, while the titles move
    // by all of it to stay at the top edge.
    const float extra = (n - 1) * 120.f;
    section->setContentSize({524, 190 + extra});
    if (auto bg = section->getChildByTag(1)) {
        bg->setContentSize({532, 198 + extra});
        bg->setPositionY(bg->getPositionY() + extra / 2);
    }
    for (int t : {2, 3})
        if (auto title = section->getChildByTag(t))
            title->setPositionY(title->getPositionY() + extra);
    // Row 4 ends up highest: for n = 3 it rises by 240, row 5 by 120, and row 6 stays at the
    // template's place, with its divider hidden because no row follows.
    for (int t = 4; t <= n + 3; ++t) {
        auto r = section->getChildByTag(t);
        r->setPositionY(r->getPositionY() + (n + 3 - t) * 120.f);
        if (t == n + 3)
            if (auto divider = r->getChildByTag(4))
                divider->setVisible(false);
        // The markup text takes over the label's position and its tag 3, which is how fillRow
        // finds it afterwards.
        if (auto label = r->getChildByTag(3)) {
            auto rich = KQRichText::create("", 380.f, 24.f);
            rich->setMyAnchorPoint(0, 1);
            rich->setPosition(label->getPosition());
            r->removeChild(label);
            r->addChild(rich, 0, int64_t{3});
        }
    }
}

// Shared by the skill and bond rows, which both keep the picture at tag 1, the name at 2 and the
// text at 3. A row that is not bright gets grey ink and a picture tinted with the same grey; white
// leaves the picture's own colours.
void fillRow(const engine::Ptr<engine::Node>& row, const std::string& icon, float iconScale, const std::string& name,
             const std::string& text, bool bright)
{
    const engine::Color3B ink = bright ? engine::Color3B{64, 26, 5} : engine::Color3B{100, 100, 100};
    if (auto image = row->getChildByTag(1)) {
        loadImage(image, icon);
        image->setScale(iconScale);
        image->setColor(bright ? engine::Color3B{255, 255, 255} : engine::Color3B{100, 100, 100});
    }
    auto nameLabel = row->getChildByTag(2);
    setText(nameLabel, name);
    setTextColour(nameLabel, ink.r, ink.g, ink.b);
    if (auto rich = std::dynamic_pointer_cast<KQRichText>(row->getChildByTag(3))) {
        rich->setDefaultFontColor(ink);
        rich->updateTextData(text);
    }
}

} // namespace

// Searches by tag, not by position, since removing the bonds section shifts the items after it.
// Returns null when panel 3 is no list or the section is gone, so the callers test the result.
engine::Ptr<ui::Widget> GeneralDetailLayer::section(int tag) const
{
    auto list = std::dynamic_pointer_cast<ui::ListView>(panel(3));
    if (!list)
        return nullptr;
    for (size_t i = 0; i < list->getItemCount(); ++i)
        if (auto item = list->getItem(i); item && item->getTag() == tag)
            return item;
    return nullptr;
}

// Does the layout steps that must happen once, then lets fillDetailList write the contents.
void GeneralDetailLayer::buildDetailList()
{
    auto list = std::dynamic_pointer_cast<ui::ListView>(panel(3));
    if (!list)
        return;
    const auto bonds = ZUVOGeneralBonds(m_PartnerId);
    hasBonds_ = !bonds.empty();
    if (auto skills = section(4))
        layoutSection(skills, static_cast<int>(tryRecordWhole(m_data, "rare", Whole::Floor).value_or(0)));
    if (auto bondSection = section(5)) {
        // A general without bonds loses the whole section instead of showing an empty one;
        // hasBonds_ remembers this for fillDetailList.
        if (hasBonds_) {
            layoutSection(bondSection, static_cast<int>(bonds.size()));
        } else {
            list->removeItem(static_cast<size_t>(list->getIndex(bondSection.get())));
        }
    }
    if (auto intro = std::dynamic_pointer_cast<ui::Text>(child(section(6), 4))) {
        intro->setFontName(ZUVOLanguage::SimpleChineseTTF);
        intro->setFontSize(24);
        intro->setTextColor({79, 49, 9, 255});
        intro->setPositionY(intro->getPositionY() + 6);
    }
    list->refreshView();
    list->jumpToTop();
    fillDetailList();
}

// Also draws the card on the quality tab's panel, so the nodes are looked up inside the card that
// is passed in. Number fields missing from the record count as 0.
void GeneralDetailLayer::fillCard(const engine::Ptr<ui::Widget>& card, bool firstBuild)
{
    if (!card)
        return;
    const int64_t rare = tryRecordWhole(m_data, "rare", Whole::Floor).value_or(0);
    const int64_t quality = tryRecordWhole(m_data, "quality", Whole::Floor).value_or(0);
    const int64_t star = tryRecordWhole(m_data, "starlv", Whole::Floor).value_or(0);
    if (auto plate = named(card, "Image_10_0_0")) {
        loadImage(named(plate, "img_ejob"), jobIcon(tryRecordWhole(m_data, "mainp", Whole::Floor).value_or(0)));
        setText(named(plate, "text_lv"), "Lv." + std::to_string(tryRecordWhole(m_data, "plv", Whole::Floor).value_or(0)));
    }
    if (auto picture = named(card, "img_pic")) {
        if (auto file = ZUVOGetPicStrByIndexOrId(m_PartnerId))
            loadImage(picture, *file);
        const auto* row = configures::designRow("cfg_partner", m_PartnerId);
        // The offset is added to the picture's current position, so it is applied at the first
        // build only; repeating it would move the picture further with each refill. For "10,-5"
        // the picture moves 10 right and 5 down. A part that is no number counts as 0, and a text
        // without exactly two parts moves nothing.
        if (firstBuild && row) {
            auto offset = ZUVOSplit(row->text("picOffset").value_or("0,0"), ',').value_or(std::vector<std::string>{});
            if (offset.size() == 2) {
                auto dx = tryServerNumber(json(offset[0])), dy = tryServerNumber(json(offset[1]));
                picture->setPosition(picture->getPositionX() + static_cast<float>(dx.value_or(0)),
                                     picture->getPositionY() + static_cast<float>(dy.value_or(0)));
            }
        }
    }
    loadImage(named(card, "img_color"), ZUVOFormatFrameName("text_color_%d.png", rare));
    loadImage(named(card, "img_rare"), ZUVOFormatFrameName("text_%d.png", rare));
    if (auto badge = named(card, "img_quality")) {
        // Quality 0 has no badge picture: the badge is only hidden.
        badge->setVisible(quality != 0);
        if (quality != 0)
            loadImage(badge, ZUVOFormatFrameName("text_quality%d.png", quality));
    }
    for (const char* bg : {"bg_1", "bg_2", "bg_3"})
        loadImage(named(card, bg), ZUVOFormatFrameName("bg_p_%d.jpg", ZUVOAddCounts(rare, 1)));
    static const char* stars[] = {"Image_star_2", "Image_star_3", "Image_star_4", "Image_star_5", "Image_star_6"};
    // The images are numbered from 2, so the array index is k - 2 and star level 1 lights none.
    // With starlv 3, Image_star_2 and Image_star_3 are lit and the other three stay dark.
    for (int k = 2; k <= 6; ++k)
        loadImage(named(card, stars[k - 2]), k <= star ? "icon_star_02.png" : "icon_star_01.png");
}

// Rewrites texts, pictures and bond marks inside the existing layout, so it can run again after
// the record has changed. Without a design row the skill names, tips and introduction become
// empty.
void GeneralDetailLayer::fillDetailList()
{
    const auto* design = configures::designRow("cfg_partner", m_PartnerId);
    fillCard(named(section(2), "DetailCard"), _isInit);

    if (auto attrs = section(3)) {
        setText(attrs->getChildByTag(3), ZUVOGetLanguage("ID100359"));
        const std::pair<const char*, const char*> rows[] = {{"ID10014", "liliang"}, {"ID10015", "minjie"},
                                                            {"ID10016", "zhili"},   {"ID10017", "naili"},
                                                            {"ID10026", "zxsh"},    {"ID10027", "zdsh"},
                                                            {"ID10028", "hp"},      {"ID10029", "mp"}};
        // Tags 11 to 18 follow the order of rows: liliang lands on 11 and mp on 18, so reordering
        // the table moves the values on the screen.
        for (int i = 0; i < 8; ++i)
            setText(attrs->getChildByTag(11 + i),
                    ZUVOFormatText("%s：%d", {ZUVOGetLanguage(rows[i].first), attribute(m_data, rows[i].second)}));
    }

    if (auto skills = section(4)) {
        setText(skills->getChildByTag(3), ZUVOGetLanguage("ID8140"));
        const int64_t rare = tryRecordWhole(m_data, "rare", Whole::Floor).value_or(0);
        const int64_t quality = tryRecordWhole(m_data, "quality", Whole::Floor).value_or(0);
        const char* fields[] = {"pSkill1", "pSkill2", "pSkil3", "pSkill4"};
        // Stops at 4 because fields has four entries, even if rare is larger.
        for (int k = 1; k <= rare && k <= 4; ++k) {
            auto row = skills->getChildByTag(3 + k);
            if (!row)
                continue;
            const auto* skill = design ? configures::designRow("cfg_skill", design->number(fields[k - 1]).value_or(0)) : nullptr;
            // Skill k is open once the quality has reached k. At rare 4 and quality 2, rows 1 and
            // 2 are bright, while rows 3 and 4 are grey and show the hints ID8041 and ID8042.
            const bool open = k <= quality;
            fillRow(row, (skill ? skill->text("picindex").value_or("") : std::string()) + ".jpg", 0.8f,
                    skill ? skill->text("sname").value_or("") : "", skill ? skill->text("tips").value_or("") : "", open);
            if (auto hint = row->getChildByTag(5)) {
                hint->setVisible(!open);
                setText(hint, ZUVOGetLanguage("ID" + std::to_string(8038 + k)));
                setTextColour(hint, 100, 100, 100);
            }
        }
    }

    if (auto bondSection = hasBonds_ ? section(5) : nullptr) {
        setText(bondSection->getChildByTag(3), ZUVOGetLanguage("ID8141") + "  " + ZUVOGetLanguage("ID12022"));
        const auto bonds = ZUVOGeneralBonds(m_PartnerId);
        for (size_t i = 0; i < bonds.size(); ++i) {
            auto row = bondSection->getChildByTag(4 + static_cast<int64_t>(i));
            if (!row)
                continue;
            const auto* bond = configures::designRow("cfg_combine", bonds[i]);
            const bool active = ZUVODetailBondActive(bonds[i], m_id, m_PartnerId);
            const std::string name = bond ? bond->text("name").value_or("") : "";
            fillRow(row, ZUVOFormatFrameName("skill_jiban_%03d.jpg", bond ? bond->number("icon").value_or(0) : 0), 1,
                    name, bond ? bond->text("desc1").value_or("") : "", active);
            // The marks of an earlier fill go first, whether or not the bond is still active;
            // otherwise they would pile up or stay on a bond that is no longer active.
            row->removeChildByName("activeEffect");
            row->removeChildByName("activeLabel");
            if (!active)
                continue;
            auto icon = row->getChildByTag(1);
            auto effect = engine::Sprite::create("effect_kuang_lv_01.png");
            effect->setScale(1.1f);
            effect->setPosition(icon->getPositionX() + 6, icon->getPositionY() + 12);
            // Twenty frames at 1/24 second make a round of about 0.83 seconds, repeated for as
            // long as the sprite exists.
            effect->runAction(engine::RepeatForever::create(
                engine::Animate::create(ZUVOCreateAnimationByNumAndStr(20, "effect_kuang_lv_%02d.png", 1.f / 24))));
            row->addChild(effect, 4, std::string("activeEffect"));
            auto nameLabel = row->getChildByTag(2);
            auto mark = engine::Label::createWithTTF("(已激活)", ZUVOLanguage::SimpleChineseTTF, 26);
            mark->setColor({0, 144, 14});
            mark->setAnchorPoint({0, 0.5f});
            // The width is read after fillRow has set the name, so the mark's place follows the
            // length of this bond's name.
            mark->setPosition(nameLabel->getPositionX() + nameLabel->getContentSize().width, nameLabel->getPositionY());
            row->addChild(mark, 0, std::string("activeLabel"));
        }
    }

    if (auto intro = section(6)) {
        setText(intro->getChildByTag(3), ZUVOGetLanguage("ID8142"));
        setText(child(intro, 4), design ? design->text("des").value_or("") : "");
    }
}
