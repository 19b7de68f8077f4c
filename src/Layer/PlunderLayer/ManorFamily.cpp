// The manor's part of the screen registry: the manor content layer, the
// manor service other screens read its ready amounts through, and the
// garrison editor the camp panel opens on a built barrack.
#include "Layer/PlunderLayer/ManorLayer.h"
#include "Layer/PlunderLayer/NewManorLayer.h"
#include "Layer/PlunderLayer/PlunderChooseLayer.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/ManorService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"

namespace {

class Manor : public ManorService {
public:
    int64_t coinsReady() override { return ready(3); }
    int64_t foodReady() override { return ready(2); }
    int64_t crystalsReady() override { return ready(4); }

private:
    static int64_t ready(int type)
    {
        auto screen = ZUVOMainScreen();
        auto layer = screen ? std::dynamic_pointer_cast<NewManorLayer>(screen->getLayer(ZUVO_MAINLAYER::Manor_Layer))
                            : nullptr;
        return layer ? layer->collectNumber(type) : 0;
    }
};

} // namespace

void registerManorFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::Manor_Layer, .className = "NewManorLayer", .screen = "manor",
              .create = [] { return NewManorLayer::create(); }, .back = true, .title = {"text_top_lingdi.png"},
              .jumps = {ZUVO_OpenIndex::Lingdi}});
    ZUVOInstallService<ManorService>(std::make_shared<Manor>());
    // The older manor, which nothing opens.
    r.popup("ManorLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto screen = ManorLayer::create();
        root.addChild(screen, 1);
        screen->setLayer();
        return screen;
    });
    // Kind: the barrack (1..4); the camp panel it opens on is the cell.
    r.popup("PlunderChooseLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        const int barrack = args.kind >= 1 && args.kind <= 4 ? args.kind : 1;
        auto editor = PlunderChooseLayer::create(barrack);
        if (args.cell)
            args.cell->addChild(editor, PlunderChooseLayer::kZOrder);
        else
            root.addChild(editor, PlunderChooseLayer::kZOrder);
        return editor;
    }, {.kind = 1});
}
