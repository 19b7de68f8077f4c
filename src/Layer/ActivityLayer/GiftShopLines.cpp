/*
 * Keeps replies in the shared ZUVO_Activity lists and builds the texts and icons the shops show.
 * Index 1 holds the definitions, found by "said", and index 2 the progress records, found by
 * "actid". Both keep functions go through keepLast(), which changes the last matching row or
 * appends one.
 */
#include "Layer/ActivityLayer/GiftShopLines.h"

#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using nlohmann::json;

std::string ZUVOGotLine(const std::string& count, const std::string& name)
{
    return ZUVOGetLanguage("ID3046") + count + ZUVOGetLanguage("ID2038") + name;
}

namespace {

// With merge, the fields of value go over those of the row kept, so what a
// reply leaves out (the event's times) stays as it was.
json* keepLast(size_t list, const char* field, int type, json value, bool merge)
{
    // A reply may leave out its own key, and without it the next lookup could not find the row.
    if (value.is_object() && !value.contains(field))
        value[field] = std::to_string(type);
    if (!ZUVO_Activity.is_array() || ZUVO_Activity.size() <= list || !ZUVO_Activity[list].is_array())
        return nullptr;
    json& rows = ZUVO_Activity[list];
    // Searched from the back, so that among duplicates the last row is changed, the one
    // ZUVOLastActivityDefinition() reads.
    for (size_t i = rows.size(); i-- > 0;)
        if (ZUVORecordWhole(rows[i], field, Whole::Floor, -1) == type) {
            if (merge && rows[i].is_object() && value.is_object())
                rows[i].update(value);
            else
                rows[i] = value;
            return &rows[i];
        }
    rows.push_back(value);
    // The pointer leads into the list itself, so it holds only until the list grows or is
    // replaced.
    return &rows.back();
}

} // namespace

const json* ZUVOLastActivityDefinition(int said)
{
    if (!ZUVO_Activity.is_array() || ZUVO_Activity.size() < 2 || !ZUVO_Activity[1].is_array())
        return nullptr;
    const json& rows = ZUVO_Activity[1];
    for (size_t i = rows.size(); i-- > 0;)
        if (ZUVORecordWhole(rows[i], "said", Whole::Floor, -1) == said)
            return &rows[i];
    return nullptr;
}

void ZUVOKeepActivityDefinition(int said, const json& definition) { keepLast(1, "said", said, definition, true); }

// Unlike a definition, the record replaces the old one whole. With two lists loaded an empty
// progress list is added first; with fewer the result is null.
json* ZUVOKeepActivityProgress(int actid, const json& record)
{
    if (ZUVO_Activity.is_array() && ZUVO_Activity.size() == 2)
        ZUVO_Activity.push_back(json::array());
    return keepLast(2, "actid", actid, record, false);
}

std::string ZUVOShopCount(int64_t count)
{
    // Whole ten thousands, rounded down: 19999 becomes 1 with ID2249, while 9999 stays as it is.
    return count >= 10000 ? std::to_string(count / 10000) + ZUVOGetLanguage("ID2249") : std::to_string(count);
}

namespace {

engine::Ptr<ui::ImageView> strip(const std::string& text, engine::Vec2 at)
{
    auto back = ui::ImageView::create("bg_tx.png");
    back->setPosition(at);
    auto label = ui::Text::create(text, "", 18);
    label->setPosition({back->getContentSize().width / 2, back->getContentSize().height / 2});
    label->setName("text");
    back->addChild(label);
    return back;
}

} // namespace

engine::Ptr<ui::ImageView> ZUVOShopIcon(const std::string& picture, const std::string& count, const std::string& name)
{
    auto frame = ui::ImageView::create("equip_bg_05.png");
    const engine::Size size = frame->getContentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};
    auto image = ui::ImageView::create(picture);
    image->setPosition(centre);
    frame->addChild(image, 1, std::string("picture"));
    auto border = ui::ImageView::create("table_equip_04.png");
    border->setPosition(centre);
    frame->addChild(border, 2);
    // Both strips lie above the border (3 over 2), and the border above the picture (2 over 1).
    if (!count.empty())
        frame->addChild(strip(count, {centre.x, 12}), 3, std::string("count"));
    frame->addChild(strip(name, {centre.x, -14}), 3, std::string("name"));
    return frame;
}
