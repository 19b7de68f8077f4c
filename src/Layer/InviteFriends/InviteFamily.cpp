// The invite screens' part of the screen registry: the invite screen and
// the list of invited friends, both on the main layer at z-order 10.
#include "Layer/InviteFriends/FriendListLayer.h"
#include "Layer/InviteFriends/InviteFriendsLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"

void registerInviteFamily(ScreenRegistry& r)
{
    r.popup("showInviteFriendLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto layer = InviteFriendsLayer::create();
        root.addChild(layer, 10, std::string("InviteFriendsLayer"));
        return layer;
    });
    r.popup(
        "showInviteListLayer", PopupEntry::kAnyKind,
        [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
            auto layer = FriendListLayer::create(args.data.is_array() ? args.data : nlohmann::json::array());
            root.addChild(layer, 10);
            return layer;
        },
        {.data = nlohmann::json::array({{{"uid", "1"}, {"uname", "好友"}, {"ujob", 1}, {"ulv", 10}, {"zhanli", 100}}})});
}
