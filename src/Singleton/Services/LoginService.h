// The login screen (LoginLayer): the root layer of the login scene.
// Without it the scene gets the stand-in root layer.
#pragma once

#include "Layer/RootLayer.h"

class LoginService {
public:
    virtual ~LoginService() = default;

    // LoginLayer::create(); none without the login family.
    virtual engine::Ptr<RootLayer> createRoot() { return nullptr; }
};
