// The scene of the main screen, made by the last step of the login loading
// chain. Before its root layer is made it takes the stage generals' power
// off User.zhanli, so that zhanli holds the role's own power from then on,
// and builds the equipment-drop index.
#pragma once

#include <functional>

#include "Layer/RootLayer.h"
#include "engine/scene/Scene.h"

class MainScene : public engine::Scene {
public:
    using RootFactory = std::function<engine::Ptr<RootLayer>()>;

    static engine::Ptr<MainScene> create();
    // The main screen's module registers how its root layer is made; until
    // then the scene holds a PlaceholderRootLayer.
    static void setRootFactory(RootFactory factory);

private:
    static inline RootFactory rootFactory_;
};
