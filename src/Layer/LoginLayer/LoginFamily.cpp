// The login screen's part of the screen registry: the login layer as the
// root layer the login scene is made with, and the older role creation,
// which nothing opens.
#include "Layer/LoginLayer/CreateRoleLayer.h"
#include "Layer/LoginLayer/LoginLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Services/LoginService.h"
#include "Singleton/ZUVOServices.h"

namespace {

class Login : public LoginService {
public:
    engine::Ptr<RootLayer> createRoot() override { return LoginLayer::create(); }
};

} // namespace

void registerLoginFamily(ScreenRegistry& r)
{
    ZUVOInstallService<LoginService>(std::make_shared<Login>());
    r.popup("CreateRoleLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto screen = CreateRoleLayer::create();
        root.addChild(screen, LoginLayer::kRoleZ);
        return screen;
    });
}
