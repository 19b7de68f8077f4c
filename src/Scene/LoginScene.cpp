#include "Scene/LoginScene.h"

#include "Layer/LoginLayer/LoginLayer.h"
#include "Scene/LayerAccess.h"

void LoginScene::setRootFactory(RootFactory factory)
{
    rootFactory_ = std::move(factory);
}

engine::Ptr<LoginScene> LoginScene::create()
{
    auto scene = std::make_shared<LoginScene>();
    engine::Ptr<RootLayer> root = rootFactory_ ? rootFactory_() : LoginLayer::create();
    ZUVOPlaceRootLayer(scene, root);
    return scene;
}
