/*
 * Holds the invitation rules as plain functions over server json, and two widget helpers that
 * several screens use. The rules keep no state: they turn the raw fields into a progress, a panel
 * state or a request parameter, and missing or odd fields fall back to a default. The reward
 * helper reads cfg_giftinvite and fills a cell that the caller's layout already holds.
 */
#include "Layer/Shared/InviteParts.h"

#include <algorithm>
#include <cstdio>
#include <regex>

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;

namespace invite {

RowProgress rowProgress(const json& code, const json& arg, int64_t cap)
{
    RowProgress out;
    // A code that is not text leaves count at 0, so the target is then 1 - arg.
    if (code.is_string()) {
        const std::string& text = code.get_ref<const std::string&>();
        out.count = std::count(text.begin(), text.end(), ',');
    }
    // Text with 3 commas and arg 1 gives 3 - 1 + 1 = 3.
    out.target = out.count - tryServerWhole<int>(arg, Whole::Floor).value_or(0) + 1;
    // Only a target beyond the cap completes the row. With cap 10 and arg 0, 9 commas give 10,
    // still open, while 12 give 13, cut to 10 and complete; count stays 12.
    if (out.target > cap) {
        out.target = cap;
        out.complete = true;
    }
    return out;
}

Middle middleState(const json& fkey, int level, const json& arg7)
{
    // Null, empty text and a numeric zero all mean no inviter. Text that yields no number is not
    // equal to 0.0 and so counts as an inviter.
    const bool none = fkey.is_null() || (fkey.is_string() && fkey.get_ref<const std::string&>().empty()) ||
                      tryServerNumber(fkey) == 0.0;
    // Level 19 may still enter a code, level 20 may not.
    if (none)
        return level < 20 ? Middle::EnterCode : Middle::TooHigh;
    return tryServerNumber(arg7).value_or(0) == 0 ? Middle::Claimed : Middle::Claimable;
}

std::string codeParam(const std::string& code)
{
    // Leading zeros fail the pattern because JSON numbers cannot have them: "120" becomes [120],
    // but "012" becomes ["012"]. Copying the matched text avoids a numeric conversion that could
    // round a long code.
    static const std::regex decimal("-?(0|[1-9][0-9]*)(\\.[0-9]+)?");
    if (std::regex_match(code, decimal))
        return "[" + code + "]";
    return json::array({code}).dump();
}

} // namespace invite

engine::Ptr<ui::EditBox> ZUVOInviteIdBox()
{
    auto box = ui::EditBox::create({400, 50}, "table_text_bg_05.png");
    box->setCapInsets({15, 15, 1, 1}); // the middle pixel of the 31 x 31 picture stretches
    box->setFontName("Paint Boy");
    box->setFontSize(25);
    box->setFontColor({0, 0, 0});
    box->setMaxLength(26);
    box->setPlaceHolder(ZUVOGetLanguage("ID12017"));
    box->setPlaceholderFontSize(25);
    box->setPlaceholderFontColor({117, 76, 36});
    box->setReturnType(ui::EditBoxReturnType::Done);
    return box;
}

void ZUVOInviteRewardItem(const engine::Ptr<ui::Widget>& cell, int row, int k)
{
    const auto* cfg = configures::designRow("cfg_giftinvite", row);
    const int64_t item = cfg ? cfg->number("item" + std::to_string(k)).value_or(0) : 0;
    const int64_t count = cfg ? cfg->number("num" + std::to_string(k)).value_or(0) : 0;
    // A missing row or an absent item reads as 0 and hides the cell, leaving its old contents
    // untouched.
    cell->setVisible(item != 0);
    if (item == 0)
        return;
    auto image = std::dynamic_pointer_cast<ui::ImageView>(cell);
    auto icon = ui::findByName<ui::ImageView>(cell, "Image_icon");
    // For ids 90001 to 99999 the layers swap: the item picture goes on the cell and the frame on
    // its child. The child inherits the cell's 0.85, so 1 / 0.85 brings the frame back to full
    // size.
    if (item > 90000 && item < 100000) {
        if (image) {
            image->loadTexture(ZUVOGetItemIconStr(item));
            image->setScale(0.85f);
        }
        if (icon) {
            icon->loadTexture(ZUVOGetItemBgStr(item));
            icon->setScale(1 / 0.85f);
        }
    } else {
        if (image) {
            image->loadTexture(ZUVOGetItemBgStr(item));
            image->setScale(1);
        }
        if (icon) {
            icon->loadTexture(ZUVOGetItemIconStr(item));
            icon->setScale(ZUVOGetItemIconScale(item));
        }
    }
    if (auto num = ui::findByName<ui::Text>(cell, "Label_num"))
        num->setString("x" + std::to_string(count));
    cell->setTouchEnabled(true);
    const std::string id = std::to_string(item);
    cell->addTouchEventListener([id](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, id); });
}
