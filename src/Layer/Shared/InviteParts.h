// The invitation's rules and what its screens share (this family's invite
// screen and the hub's invitation page): the inviter rows' progress, the
// invitee's side, the id box and the reward cells.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace ui {
class EditBox;
class Widget;
} // namespace ui

namespace invite {

// One inviter row: count = commas of its code text, target = count - arg + 1,
// capped (the row then complete): at 10 on this screen, 30 on the hub's page.
struct RowProgress {
    int64_t count = 0, target = 0;
    bool complete = false;
};
RowProgress rowProgress(const nlohmann::json& code, const nlohmann::json& arg, int64_t cap);

// The middle panel: the code box open, too high a level, invited with the
// reward taken, invited with the reward waiting.
enum class Middle { EnterCode, TooHigh, Claimed, Claimable };
Middle middleState(const nlohmann::json& fkey, int level, const nlohmann::json& arg7);

// The inputInviteCode parameter: a decimal code as the number it spells,
// digit for digit; any other text as a JSON string.
std::string codeParam(const std::string& code);

// The inviter rows in the order shown, and the title of each position,
// formatted with target, count, target.
inline constexpr int kRowOrder[] = {1, 2, 3, 5, 6, 4};
inline constexpr const char* kRowTitles[] = {"邀请%d位好友:(%d/%d)",          "%d位好友等级达到20级:(%d/%d)",
                                             "%d位好友通关第三章普通地图:(%d/%d)", "%d位好友达成首充任务:(%d/%d)",
                                             "%d位好友充值达到1000元宝:(%d/%d)",   "%d位好友连续登录7天:(%d/%d)"};

} // namespace invite

// The box an invited player types the inviter's id into (this screen's and
// the hub's id popup).
engine::Ptr<ui::EditBox> ZUVOInviteIdBox();

// Draws reward k (1 to 3) of a cfg_giftinvite row into an item cell.
void ZUVOInviteRewardItem(const engine::Ptr<ui::Widget>& cell, int row, int k);
