#include "Scene/MainScene.h"

#include <cmath>

#include "Scene/LayerAccess.h"
#include "Scene/PlaceholderRootLayer.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipmentData.h"
#include "Singleton/ZUVOGuideControl.h"

void MainScene::setRootFactory(RootFactory factory)
{
    rootFactory_ = std::move(factory);
}

engine::Ptr<MainScene> MainScene::create()
{
    // The login record's power counts the stage generals too.
    double stagePower = 0;
    for (size_t i = 0; i < ZUVO_CardArray.size(); ++i) {
        Reply card(ZUVO_CardArray[i], "ZUVO_CardArray[" + std::to_string(i + 1) + "]");
        stagePower += card["ppppp"][1]["zhanli"].asNumber();
    }
    User::getInstance().zhanli -= std::floor(stagePower);

    // The slots' plus marks and the source guide read the drop index from the first frame.
    ZUVOEquipmentData::init();
    // The guide script is indexed before the main layer is made.
    ZUVOGuideControl::getInstance().initCfg();
    auto scene = std::make_shared<MainScene>();
    engine::Ptr<RootLayer> root = rootFactory_ ? rootFactory_() : PlaceholderRootLayer::create();
    ZUVOPlaceRootLayer(scene, root);
    return scene;
}
