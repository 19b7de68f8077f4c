// The login screen's part of the screen registry: the login layer as the
// root layer the login scene is made with.
#include "Layer/LoginLayer/LoginLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Services/LoginService.h"
#include "Singleton/ZUVOServices.h"

namespace {

class Login : public LoginService {
public:
    engine::Ptr<RootLayer> createRoot() override { return LoginLayer::create(); }
};

} // namespace

void registerLoginFamily(ScreenRegistry&) { ZUVOInstallService<LoginService>(std::make_shared<Login>()); }
