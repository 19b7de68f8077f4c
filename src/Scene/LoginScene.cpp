/*
 * Makes the login scene with the layer from a registered factory or else from the login service; a
 * null layer from either is replaced by the placeholder, because ZUVOPlaceRootLayer dereferences
 * it unchecked.
 */
#include "Scene/LoginScene.h"

#include "Scene/LayerAccess.h"
#include "Scene/PlaceholderRootLayer.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/LoginService.h"

void LoginScene::setRootFactory(RootFactory factory)
{
    rootFactory_ = std::move(factory);
}

engine::Ptr<LoginScene> LoginScene::create()
{
    auto scene = std::make_shared<LoginScene>();
    engine::Ptr<RootLayer> root = rootFactory_ ? rootFactory_() : ZUVOService<LoginService>().createRoot();
    if (!root)
        root = PlaceholderRootLayer::create();
    ZUVOPlaceRootLayer(scene, root);
    return scene;
}
