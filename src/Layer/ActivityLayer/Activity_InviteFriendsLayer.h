// The invitation page (said 43): shares a link with the player's own invite
// id, opens the id popup while the player may still name an inviter, shows
// the six reward rows of the invited friends' progress (each paying at most
// 30 times) and claims them; a share made here before the share reward was
// taken claims it. The page redraws whole from each getInviteInfo.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

class Reply;
namespace ui {
class Button;
class EditBox;
class ListView;
class Widget;
} // namespace ui

// The custom event of an accepted inviter id.
inline constexpr const char* kInviteSuccessed = "InviteSuccessed";

class Activity_InviteFriendsLayer : public ActivityPage {
public:
    static engine::Ptr<Activity_InviteFriendsLayer> create(const engine::Ptr<engine::Node>& icon);

    engine::Ptr<ui::Widget> rootPanel() const { return panel_; }
    engine::Ptr<ui::ListView> list() const { return list_; }
    engine::Ptr<ui::Widget> button(int tag) const;

private:
    void build();
    void getInviteInfo();
    void onInfo(const Reply& payload);
    void updateMarks();
    void fill();
    void claim(int row);
    void onShareSuccess();

    engine::Ptr<engine::Node> icon_;
    engine::Ptr<ui::Widget> panel_, template_;
    engine::Ptr<ui::ListView> list_;
    nlohmann::json record_ = nlohmann::json::object();
    nlohmann::json friends_ = nlohmann::json::array();
};
