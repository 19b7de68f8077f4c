/*
 * Builds one mail row in code, in a single pass over the mail record. The text label and, when
 * there are attachments, a caption and a rich-text line are created first, because the row's
 * height comes from their measured sizes. The frame, the two clouds and the labels are then placed
 * against that height, working down from the top edge.
 */
#include "Layer/EmailLayer/EmailCell.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

using nlohmann::json;
using engine::Ptr;

namespace {

// An id without a row and a row without the field both give "", so such an attachment is listed as
// "*3" with no name.
std::string tableText(const char* table, int64_t id, const char* field)
{
    const auto* row = configures::designRow(table, id);
    return row ? row->text(field).value_or("") : "";
}

} // namespace

Ptr<EmailCell> EmailCell::create(const json& mail, int i)
{
    auto cell = std::make_shared<EmailCell>();
    cell->build(mail, i);
    return cell;
}

void EmailCell::build(const json& mail, int i)
{
    const bool odd = i % 2 == 1;
    loadTexture(odd ? "table_text_bg_01.png" : "table_text_bg_02.png");
    setScale9Enabled(true);
    setCapInsets({20, 20, 1, 1});
    const engine::Color3B cloud = odd ? engine::Color3B{139, 101, 63} : engine::Color3B{198, 121, 12};

    auto text = engine::Label::createWithTTF(ZUVORecordText(mail, "mcontent"), ZUVOLanguage::SimpleChineseTTF, 22,
                                             {330, 0});
    text->setColor(ZUVO_FontColoer);
    const bool attached = ZUVORecordWhole(mail, "ug", Whole::Truncate) != 0 || ZUVORecordWhole(mail, "ucoin", Whole::Truncate) != 0 || ZUVORecordWhole(mail, "us", Whole::Truncate) != 0 ||
                          ZUVORecordWhole(mail, "ceid", Whole::Truncate) != 0 || ZUVORecordWhole(mail, "itemid", Whole::Truncate) != 0;
    Ptr<engine::Label> caption;
    Ptr<KQRichText> line;
    if (attached) {
        std::string parts;
        // Only the name is escaped: it is free text going into markup, while the amount is plain
        // digits. The trailing space parts the entries, as in "Sword*1 Wine*3 ".
        auto part = [&](const std::string& name, const std::string& amount) {
            parts += KQRichText::escape(name) + "*" + amount + " ";
        };
        if (ZUVORecordWhole(mail, "ug", Whole::Truncate) > 0)
            part(ZUVOGetLanguage("ID2016"), std::to_string(ZUVORecordWhole(mail, "ug", Whole::Truncate)));
        if (ZUVORecordWhole(mail, "ucoin", Whole::Truncate) > 0)
            part(ZUVOGetLanguage("ID2030"), std::to_string(ZUVORecordWhole(mail, "ucoin", Whole::Truncate)));
        if (ZUVORecordWhole(mail, "us", Whole::Truncate) > 0)
            part(ZUVOGetLanguage("ID2057"), std::to_string(ZUVORecordWhole(mail, "us", Whole::Truncate)));
        if (ZUVORecordWhole(mail, "ceid", Whole::Truncate) > 0)
            part(tableText("cfg_equip", ZUVORecordWhole(mail, "ceid", Whole::Truncate), "ename"), "1");
        if (ZUVORecordWhole(mail, "itemid", Whole::Truncate) != 0)
            part(tableText("cfg_item", ZUVORecordWhole(mail, "itemid", Whole::Truncate), "name"), std::to_string(ZUVORecordWhole(mail, "count", Whole::Truncate)));
        if (ZUVORecordWhole(mail, "itemid1", Whole::Truncate) != 0)
            part(tableText("cfg_item", ZUVORecordWhole(mail, "itemid1", Whole::Truncate), "name"), std::to_string(ZUVORecordWhole(mail, "count1", Whole::Truncate)));
        markup_ = "<font fontSize=20 color=222,98,6>" + parts + "</font>";
        caption = engine::Label::createWithTTF(ZUVOGetLanguage("ID2058") + "：", ZUVOLanguage::SimpleChineseTTF, 22);
        caption->setColor({222, 98, 6});
        line = KQRichText::create(markup_, 330.f, 50.f);
    }
    // The 45 is 20 above the text and 25 below the last line. A text of 60, a caption of 26 and a
    // line of 50 give 60 + 45 + 26 + 10 + 50 = 191; the text alone gives 105, which the minimum
    // raises to 145.
    float h = text->getContentSize().height + 45;
    if (caption)
        h += caption->getContentSize().height + 10 + line->getContentSize().height;
    height_ = std::max(h, 145.f);
    setContentSize({510, height_});

    auto inner = engine::Scale9Sprite::create("table_text_bg_04.png", {}, {11, 11, 1, 1});
    inner->setContentSize({355, height_ - 30});
    inner->setPosition(255, height_ / 2);
    addChild(inner, 1);
    for (bool right : {false, true}) {
        auto c = engine::Sprite::create("table_cloud.png");
        c->setColor(cloud);
        c->setFlippedX(right);
        c->setPosition(right ? 495 : 15, height_ / 2);
        addChild(c, 2);
    }
    text->setAnchorPoint({0, 1});
    // This is a label's top edge, as the labels are anchored at their top left corner. 20 down
    // from the row's top is 5 inside the inner block, which stops 15 short of the row at both
    // ends.
    float top = height_ - 20;
    // Without attachments the text is centred: in a row of 145 a text of 60 has its top at 72.5 +
    // 30 = 102.5.
    if (!caption)
        top = height_ / 2 + text->getContentSize().height / 2;
    text->setPosition(90, top);
    addChild(text, 3);
    if (caption) {
        top -= text->getContentSize().height + 10;
        caption->setAnchorPoint({0, 1});
        caption->setPosition(90, top);
        addChild(caption, 3);
        top -= caption->getContentSize().height;
        line->setAnchorPoint({0, 1});
        line->setPosition(90, top);
        addChild(line, 3);
    }
}
