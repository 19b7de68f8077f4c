/*
 * Builds a scrolling card for one general from its record and its design rows. init() does the
 * work in one pass: it settles the section heights, has makeSection() build the framed sections,
 * puts them in the list and then fills them with attributes, skills, bonds, introduction and face.
 * The heights have to be known first, because frames, titles and rows are placed from them.
 * Sections are numbered 1 to 5, and that number is shared by heights_, the titles and the node
 * names.
 */
#include "Layer/GeneralsLayer/NewWuJiangTuJian.h"

#include "Configures/DesignTables.h"
#include "Layer/GeneralsLayer/GeneralDetailLayer.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"

using nlohmann::json;
using namespace generals_ui;

namespace {

constexpr engine::Color3B kInk{79, 49, 9};

engine::Ptr<engine::Label> label(const std::string& text, float size = 24)
{
    auto l = engine::Label::createWithTTF(text, ZUVOLanguage::SimpleChineseTTF, size);
    l->setColor(kInk);
    return l;
}

// The source is a square whose middle pixel stretches, so inset + 1 + inset should equal the side:
// 11 + 1 + 11 = 23 and 15 + 1 + 15 = 31 in the calls below.
engine::Ptr<engine::Node> nineSlice(const std::string& file, float source, float inset, engine::Size size)
{
    auto s = engine::Scale9Sprite::create(file, {0, 0, source, source}, {inset, inset, 1, 1});
    s->setPreferredSize(size);
    return s;
}

// A skill or bond row: frame with picture, name line, markup text, line.
engine::Ptr<engine::Node> row(const std::string& picture, float pictureScale, const std::string& name, const std::string& text)
{
    auto node = engine::Node::create();
    node->setContentSize({535, 110});
    // Callers position a row by its centre. Rows are 110 high and set 120 apart, which leaves a
    // gap of 10.
    node->setAnchorPoint({0.5f, 0.5f});
    auto frame = engine::Sprite::create("table_jnkuang.png");
    frame->setAnchorPoint({0, 0.5f});
    frame->setPosition(20, 50);
    auto pic = engine::Sprite::create(picture);
    pic->setScale(pictureScale);
    pic->setPosition(47, 51);
    // The picture is a child of the frame, so its position counts from the frame's corner and it
    // moves with the frame.
    frame->addChild(pic);
    node->addChild(frame, 0, std::string("frame"));
    auto title = label(name);
    title->setAnchorPoint({0, 0});
    title->setPosition(130, 70);
    node->addChild(title, 0, std::string("name"));
    auto rich = KQRichText::create("", 350.f, 24.f);
    rich->setDefaultFontColor(kInk);
    rich->updateTextData(text);
    rich->setMyAnchorPoint(0, 0.5f);
    rich->setPosition(130, 30);
    node->addChild(rich, 0, std::string("text"));
    auto line = engine::LayerColor::create({181, 130, 58, 255}, 484, 1);
    // Below the row's own box, in the gap before the next row.
    line->setPosition(18, -10);
    node->addChild(line);
    return node;
}

std::vector<int64_t> numbers(const std::string& text)
{
    std::vector<int64_t> out;
    for (auto& piece : ZUVOSplit(text, ',').value_or(std::vector<std::string>{}))
        out.push_back(tryServerWhole(json(piece), Whole::Truncate).value_or(0));
    return out;
}

} // namespace

engine::Ptr<NewWuJiangTuJian> NewWuJiangTuJian::create(const json& record)
{
    auto card = std::make_shared<NewWuJiangTuJian>();
    card->init(record);
    return card;
}

// The bounds check lets callers pass any number; outside 1 to 5 the height is 0.
float NewWuJiangTuJian::sectionHeight(int section) const { return section >= 1 && section <= 5 ? heights_[section] : 0; }

engine::Ptr<engine::Node> NewWuJiangTuJian::makeSection(int index, float h, const std::string& title)
{
    // Made as a Widget although returned as a Node: init() casts it back without a check to put it
    // in the list, so this type must stay.
    auto node = ui::Widget::create();
    node->setContentSize({535, h + 10});
    node->setName("section" + std::to_string(index));
    auto bg = nineSlice("table_text_bg_04.png", 23, 11, {525, h});
    bg->setPosition(267.5f, (h + 10) / 2);
    node->addChild(bg);
    // The border is 7 wider and 10 higher than the background and centred on it, so it stands out
    // 3.5 at the sides and 5 above and below.
    auto frame = nineSlice("table_text_bg_06.png", 31, 15, {532, h + 10});
    frame->setPosition(262.5f, h / 2);
    bg->addChild(frame);
    // Section 1 holds the face and gets no title bar.
    if (index >= 2) {
        auto bar = nineSlice("table_text_bg_05.png", 31, 15, {520, 50});
        bar->setPosition(270.5f, h - 23);
        node->addChild(bar, 2);
        auto t = label(title);
        t->setAnchorPoint({0, 0.5f});
        t->setPosition(20, h - 20);
        node->addChild(t, 3, std::string("title"));
    }
    return node;
}

void NewWuJiangTuJian::init(const json& record)
{
    setName("NewWuJiangTuJian");
    record_ = record;
    pid_ = tryRecordWhole(record, "pid", Whole::Floor).value_or(0);
    const int64_t rare = tryRecordWhole(record, "rare", Whole::Floor).value_or(0);
    const int64_t quality = tryRecordWhole(record, "quality", Whole::Floor).value_or(0);
    const auto* design = configures::designRow("cfg_partner", pid_);
    std::vector<int64_t> bonds = ZUVOGeneralBonds(pid_);
    // At most six bonds are shown. The cut comes before the height is worked out, so section and
    // rows agree.
    if (bonds.size() > 6)
        bonds.resize(6);
    // 56 for the title part plus 120 a row: rarity 3 gives 416, and two bonds give 296 for section
    // 4.
    heights_[3] = 56 + 120.f * static_cast<float>(rare);
    heights_[4] = 56 + 120.f * static_cast<float>(bonds.size());

    auto layout = ui::loadLayout("NewWuJiangTuJian.json");
    addChild(layout);
    auto first = layout->getChildByTag(1000);
    auto list = std::dynamic_pointer_cast<ui::ListView>(child(first, 2000));
    // The close button lies inside this card, so its handler holds a weak reference to avoid a
    // cycle.
    engine::WeakPtr<engine::Node> weak = weak_from_this();
    if (auto close = child(first, 2001))
        zuvo_ui::onRelease(close, [weak] {
            if (auto self = weak.lock())
                self->removeFromParent();
        }, {.feedback = false});
    // Without the list there is nowhere to put the sections; the card then keeps just its layout
    // and close button.
    if (!list)
        return;
    auto spacer = ui::Widget::create();
    spacer->setContentSize({535, 16});
    list->pushBackCustomItem(spacer);
    const char* titles[] = {"", "", "基础属性", "技能", "羁绊", "简介"};
    engine::Ptr<engine::Node> sections[6];
    for (int s = 1; s <= 5; ++s) {
        // A general without bonds gets no section 4. Its pointer stays null, which the bond loop
        // below checks.
        if (s == 4 && bonds.empty())
            continue;
        sections[s] = makeSection(s, heights_[s], titles[s]);
        list->pushBackCustomItem(std::static_pointer_cast<ui::Widget>(sections[s]));
    }

    // Basic attributes: the base of baseAttrD plus one level's growth.
    const auto base = ZUVOParseGrowth(design ? design->text("baseAttrD").value_or("") : "");
    const auto growth = ZUVOParseGrowth(design ? design->text("upep").value_or("") : "");
    // The parsed lists are read from index 1, matching the attribute ids. The sum is truncated
    // after adding: base 10.6 and growth 1.5 show 12 on the left, with growth 1 on the right.
    for (int i = 1; i <= 4; ++i) {
        const float y = 165 - 30 - 28.f * i;
        auto left = label(ZUVOGetLanguage("ID" + std::to_string(9007 + i)) +
                          std::to_string(tryWholeNumber(base[i] + growth[i], Whole::Truncate).value_or(0)));
        left->setAnchorPoint({0, 0.5f});
        left->setPosition(30, y);
        sections[2]->addChild(left, 1, std::string("attr" + std::to_string(i)));
        auto right = label(ZUVOGetLanguage("ID" + std::to_string(9011 + i)) + std::to_string(tryWholeNumber(growth[i], Whole::Truncate).value_or(0)));
        right->setAnchorPoint({0, 0.5f});
        right->setPosition(300, y);
        sections[2]->addChild(right, 1, std::string("growth" + std::to_string(i)));
    }

    // Skills, up to the first slot without a skill row.
    const char* fields[] = {"pSkill1", "pSkill2", "pSkil3", "pSkill4"};
    const float skillsL = heights_[3] + 10;
    for (int i = 1; i <= rare && i <= 4; ++i) {
        const auto* skill = design ? configures::designRow("cfg_skill", design->number(fields[i - 1]).value_or(0)) : nullptr;
        if (!skill)
            break;
        // Skills up to the present quality show their mp, later ones a text chosen by slot: at
        // quality 2 the third skill takes ID8041.
        const std::string state = i <= quality ? ZUVOGetLanguage("ID3024") + skill->text("mp").value_or("0")
                                               : ZUVOGetLanguage("ID" + std::to_string(8038 + i));
        auto r = row(skill->text("picindex").value_or("") + ".jpg", 0.8f,
                     skill->text("sname").value_or("") + "（" + state + "）", skill->text("tips").value_or(""));
        // Rows hang from the top of the section. At rarity 3 the height is 416, so they sit at
        // 316, 196 and 76; if the loop stops early, the space at the bottom stays empty.
        r->setPosition(267.5f, skillsL + 10 - 120.f * i);
        sections[3]->addChild(r, 1, std::string("row" + std::to_string(i)));
    }

    // Bonds look the same whoever is on stage.
    const int n = static_cast<int>(bonds.size());
    for (int i = 1; i <= n && sections[4]; ++i) {
        const auto* bond = configures::designRow("cfg_combine", bonds[i - 1]);
        // A bond without a design row still gets a row, with icon 0 and empty texts, so the count
        // matches the section height.
        auto r = row(ZUVOFormatFrameName("skill_jiban_%03d.jpg", bond ? bond->number("icon").value_or(0) : 0), 1,
                     bond ? bond->text("name").value_or("") : "", bond ? bond->text("desc1").value_or("") : "");
        // Counted from the bottom: with two bonds the first sits at 200 and the last at 80.
        r->setPosition(267.5f, 80 + 120.f * (n - i));
        sections[4]->addChild(r, 1, std::string("row" + std::to_string(i)));
    }

    auto intro = engine::Label::createWithTTF(design ? design->text("des").value_or("") : "", ZUVOLanguage::SimpleChineseTTF,
                                              22, {500, 200}, engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    intro->setColor(kInk);
    intro->setAnchorPoint({0, 1});
    // Anchored at its top left, this starts the text at height - 50, just below the title bar,
    // whose lower edge is at height - 48.
    intro->setPosition(30, heights_[5] + 10 - 60);
    sections[5]->addChild(intro, 1, std::string("intro"));

    // Face: clipped background tiles, rarity marks, name plate and picture.
    auto outer = engine::ClippingRectangleNode::create({0, 0, 524, 329});
    outer->setContentSize({524, 329});
    outer->setAnchorPoint({0.5f, 0.5f});
    outer->setPosition(267.5f, 170);
    sections[1]->addChild(outer, 1, std::string("face"));
    // Three tiles 141 apart, the middle one at 262, half the face's width of 524.
    for (float x : {121.f, 262.f, 403.f}) {
        // Background numbers start at 1, so rarity 0 uses "bg_p_1.jpg".
        auto tile = engine::Sprite::create(ZUVOFormatFrameName("bg_p_%d.jpg", rare + 1));
        tile->setPosition(x, 165.5f);
        outer->addChild(tile, 2);
    }
    // Narrower than the outer clip by 13, so the tiles show as a 6.5 border on either side of the
    // picture.
    auto inner = engine::ClippingRectangleNode::create({0, 0, 511, 317});
    inner->setContentSize({511, 317});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(262, 165.5f);
    outer->addChild(inner, 3, std::string("inner"));
    auto rareText = engine::Sprite::create(ZUVOFormatFrameName("text_%d.png", rare));
    rareText->setPosition(70, 219);
    // Rarity 0 shows neither of the two marks.
    rareText->setVisible(rare != 0);
    inner->addChild(rareText, 10, std::string("rareText"));
    auto rareColour = engine::Sprite::create(ZUVOFormatFrameName("text_color_%d.png", rare));
    rareColour->setPosition(70, 189);
    rareColour->setVisible(rare != 0);
    inner->addChild(rareColour, 9, std::string("rareColour"));
    const int64_t picindex = tryRecordWhole(record, "picindex", Whole::Floor).value_or(0);
    auto plate = engine::Sprite::create("table_text_title.png");
    plate->setPosition(430, 39);
    // The plate's right end stays inside the face it is clipped to.
    const float plateRight = 430 + plate->getContentSize().width / 2;
    if (plateRight > 505)
        plate->setScale((505 - 430) * 2 / plate->getContentSize().width);
    auto name = engine::Sprite::create(ZUVOFormatFrameName("text_wujiang%03d.png", picindex % 1000));
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(10, 22);
    plate->addChild(name);
    inner->addChild(plate, 10, std::string("plate"));
    auto offset = numbers(design ? design->text("picOffset").value_or("0,0") : "0,0");
    // The offset moves the picture from the middle of the inner clip (511 / 2, 317 / 2): "12,-8"
    // puts it at 267.5, 150.5. A missing part counts as 0.
    const float dx = offset.size() > 0 ? static_cast<float>(offset[0]) : 0;
    const float dy = offset.size() > 1 ? static_cast<float>(offset[1]) : 0;
    auto picture = engine::Sprite::create(ZUVOGetPicStrByIndexOrId(picindex % 1000).value_or(""));
    picture->setPosition(255.5f + dx, 158.5f + dy);
    // Lowest order in the inner clip, so the marks and the name plate are drawn over the picture.
    inner->addChild(picture, 1, std::string("picture"));
    list->refreshView();
}
