/*
 * Resolves an id to texts and a frame number through getDest, then builds the box around them. The
 * optional members steer the layout: ExplainText_1 chooses between name over description and a
 * single text, and Num chooses the frame picture. Long text is measured after wrapping, and the
 * background and the positions grow by the excess, so the final size is known only at the end of
 * create.
 */
#include "Layer/AlterView/ExplainBox.h"

#include "Configures/DesignTables.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;

namespace {

constexpr engine::Color3B kGreen{11, 214, 21};

// Special ids stand for an item, or (-6) for a fixed text.
std::optional<std::string> specialItem(const std::string& id)
{
    if (id == "-1") return "100";
    if (id == "-2") return "97";
    if (id == "-3") return "96";
    if (id == "-4") return "99";
    if (id == "-5") return "98";
    return std::nullopt;
}

// The height of 0 lets the label grow with its wrapped lines, which create relies on when it
// measures the text.
Ptr<engine::Label> wrappedText(const std::string& text, float size, float width)
{
    auto label = engine::Label::createWithTTF(text, ZUVOLanguage::SimpleChineseTTF, size, {width, 0},
                                              engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label->setColor(kGreen);
    return label;
}

} // namespace

// A picindex other than "0" wins, then ids 1 and 2 have fixed pictures, and the rest use the last
// three digits of itemid: 18001 looks up 1. An unknown id or a failed lookup gives an empty
// string, and create then adds no icon.
std::string ExplainBox::getIconName(const std::string& itemId)
{
    const auto* row = configures::designTable("cfg_item").row(itemId);
    if (!row)
        return "";
    const auto pic = row->text("picindex");
    if (pic && *pic != "0")
        return *pic + ".png";
    if (itemId == "1")
        return "icon_1.png";
    if (itemId == "2")
        return "icon_2.png";
    return ZUVOGetHeadPicStrByIndexOrId(row->number("itemid").value_or(0) % 1000).value_or("");
}

// cfg_equip is searched before cfg_item, so an id in both is shown as equipment. If neither has
// it, the text stays a single space and Num stays empty.
void ExplainBox::getDest(const std::string& itemId)
{
    if (itemId == "-6") {
        ExplainText = ZUVOGetLanguage("ID9024");
        return;
    }
    const std::string id = specialItem(itemId).value_or(itemId);
    if (const auto* equip = configures::designTable("cfg_equip").row(id)) {
        ExplainText = equip->text("ename").value_or(" ");
        Num = equip->number("star").value_or(0) + 1;
        return;
    }
    if (const auto* item = configures::designTable("cfg_item").row(id)) {
        ExplainText = item->text("tips").value_or(" ");
        ExplainText_1 = item->text("name").value_or("");
        Num = item->number("quality").value_or(0);
    }
}

Ptr<ExplainBox> ExplainBox::create(const std::string& itemId, const std::string& iconName)
{
    auto box = std::make_shared<ExplainBox>();
    box->itemid = itemId;
    box->getDest(itemId);

    auto bg = engine::Scale9Sprite::create("table_equip_baoshi.png", {{0, 0}, {59, 59}}, {{29, 29}, {1, 1}});
    bg->setContentSize({kWidth, kBaseHeight});
    box->addChild(bg);

    // The file number is Num + 1. Equipment of star 2 has Num 3 and takes table_equip_04.png; an
    // item of quality 2 takes table_equip_03.png. Without Num, a cfg_fragment row decides between
    // two fixed frames.
    if (box->Num)
        box->frameFile_ = "table_equip_0" + std::to_string(*box->Num + 1) + ".png";
    else
        box->frameFile_ = configures::designTable("cfg_fragment").row(itemId) ? "table_equip_04.png" : "table_equip_06.png";
    auto frame = engine::Sprite::create(box->frameFile_);
    frame->setAnchorPoint({0, 0.5f});
    frame->setPosition(10, 50);
    bg->addChild(frame, 2);
    box->frame_ = frame;

    const std::string icon = iconName.empty() ? getIconName(itemId) : iconName;
    if (!icon.empty()) {
        auto sprite = engine::Sprite::create(icon);
        const engine::Size s = sprite->getContentSize();
        // Stretches the picture to 60 by 60 whatever its proportions; the test avoids dividing by
        // zero for a picture without size.
        if (s.width > 0 && s.height > 0)
            sprite->setScale(60 / s.width, 60 / s.height);
        sprite->setPosition(46, 46);
        frame->addChild(sprite);
    }

    float extra = 0;
    if (box->ExplainText_1) {
        auto name = engine::Label::createWithTTF(*box->ExplainText_1, ZUVOLanguage::SimpleChineseTTF, 26, {280, 30},
                                                 engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        name->setColor(kGreen);
        auto text = wrappedText(box->ExplainText, 20, 280);
        const float h = text->getContentSize().height;
        // Up to 60 units of text fit the base height. At 90, extra is 30: the name moves to y 100,
        // the text to 45, the box grows to 130 and the frame moves to 65.
        extra = h > 60 ? h - 60 : 0;
        name->setPosition(250, 70 + extra);
        text->setPosition(250, 30 + extra / 2);
        bg->addChild(name, 2);
        bg->addChild(text, 3);
        box->name_ = name;
        box->text_ = text;
    } else {
        // Reached for equipment, for -6 and for ids found in neither table, as getDest sets no
        // name for them.
        auto text = wrappedText(box->ExplainText, 26, 280);
        text->setAnchorPoint({0, 0.5f});
        const float h = text->getContentSize().height;
        extra = h > 60 ? h - 60 : 0;
        text->setPosition(110, 50 + extra / 2);
        bg->addChild(text, 2);
        box->text_ = text;
    }
    if (extra > 0) {
        bg->setContentSize({kWidth, kBaseHeight + extra});
        frame->setPosition(10, 50 + extra / 2);
    }
    // Read after the growth, so that boxSize gives the caller the real height for placing the box.
    box->bgSize_ = bg->getContentSize();
    return box;
}
