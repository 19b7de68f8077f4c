// The invite screen: the player's own invite id and invited friends, the
// invitee's side (entering the id of the friend who brought them in, below
// level 20, and its reward) and the inviter's six reward rows. The server
// keeps every invitation; the screen redraws whole from each getInviteInfo.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Button;
class EditBox;
class ListView;
class Widget;
} // namespace ui
class Reply;

class InviteFriendsLayer : public engine::Layer {
public:
    static engine::Ptr<InviteFriendsLayer> create();

    void requestInitInviteInfo();
    void setUIdate(const Reply& payload);

    engine::Ptr<ui::Widget> panel() const { return panel_; }
    engine::Ptr<ui::Widget> root() const { return root_; }
    engine::Ptr<ui::EditBox> codeBox() const { return codeBox_; }
    engine::Ptr<ui::ListView> list() const { return list_; }

    std::string describe() const override { return "InviteFriendsLayer"; }

private:
    void build();
    void getInviteInfo();
    void setTopDate(const nlohmann::json& record, const nlohmann::json& friends);
    void setMiddle(const nlohmann::json& record);
    void setListView(const nlohmann::json& record);
    void claim(int row);

    engine::Ptr<ui::Widget> root_, panel_, rowTemplate_;
    engine::Ptr<ui::EditBox> codeBox_;
    engine::Ptr<ui::ListView> list_;
    nlohmann::json friends_ = nlohmann::json::array();
};
