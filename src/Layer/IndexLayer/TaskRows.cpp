/*
 * Small helpers that work on a row or button passed in and keep no state. Those that reach into a
 * row find their widgets by layout name.
 */
#include "Layer/IndexLayer/TaskRows.h"

#include <cstdio>

#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace task_rows {

namespace {
constexpr engine::Color3B kOddTint{139, 101, 63}, kEvenTint{198, 121, 12};
} // namespace

// The format must take exactly one int; a result longer than 63 characters is cut.
std::string pictureOf(const char* format, int64_t n)
{
    char name[64];
    std::snprintf(name, sizeof name, format, static_cast<int>(n));
    return name;
}

std::string replaceN(std::string text, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that itself contains "N" cannot
    // loop forever.
    for (size_t at = text.find('N'); at != std::string::npos; at = text.find('N', at + with.size()))
        text.replace(at, 1, with);
    return text;
}

void tintRow(const engine::Ptr<ui::Widget>& row, size_t index)
{
    auto bg = std::dynamic_pointer_cast<ui::ImageView>(row);
    if (bg) {
        const engine::Size size = bg->getContentSize();
        // The size is saved before and set again after the load, so the row keeps its layout size
        // whatever the picture's.
        bg->loadTexture(index % 2 == 1 ? "table_text_bg_01.png" : "table_text_bg_02.png");
        bg->setContentSize(size);
    }
    for (const char* name : {"Image_yun1", "Image_yun2"})
        if (auto cloud = ui::findByName(row, name))
            cloud->setColor(index % 2 == 1 ? kOddTint : kEvenTint);
}


void placeAfterTitle(const engine::Ptr<ui::Widget>& row)
{
    auto title = ui::requireByName<ui::Text>(row, "Label_taskName1");
    auto khq = ui::requireByName<ui::Widget>(row, "Label_AddKHQ");
    // Anchors are allowed for: a title at 100, 80 wide with anchor 0, ends at 180.
    const float end = title->getPositionX() + title->getContentSize().width * (1 - title->getAnchorPoint().x);
    khq->setPositionX(end + 5 + khq->getContentSize().width * khq->getAnchorPoint().x);
}

void addCaption(const engine::Ptr<ui::Button>& button, const std::string& id)
{
    // The child "font1" marks a button already captioned.
    if (!button->getChildByName("font1"))
        ZUVOButtonAddText(ZUVOGetLanguage(id), button.get());
}

} // namespace task_rows
