// The scene of the login screen: its root layer (tag 9999, shifted to the
// game area) and the side borders. Made at start-up and after every log-out.
#pragma once

#include <functional>

#include "Layer/RootLayer.h"
#include "engine/scene/Scene.h"

class LoginScene : public engine::Scene {
public:
    using RootFactory = std::function<engine::Ptr<RootLayer>()>;

    static engine::Ptr<LoginScene> create();
    // Another root layer than the LoginLayer (tests).
    static void setRootFactory(RootFactory factory);

private:
    static inline RootFactory rootFactory_;
};
