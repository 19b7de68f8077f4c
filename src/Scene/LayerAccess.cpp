/*
 * Finds the running scene's root layer afresh on each call and reaches the main screen, its
 * content layers and its bars from there, so a scene change leaves no stale pointer here.
 * ZUVOPlaceRootLayer sets the tag these lookups search by, and registers the listener that
 * repositions the layer and rebuilds the borders when the window is resized. Callers must expect
 * null from the lookups.
 */
#include "Scene/LayerAccess.h"

#include "Singleton/ZUVOData.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kDesignWidth = 640;
constexpr int kBorderZOrder = 9999998;

} // namespace

engine::Ptr<RootLayer> ZUVORootLayer()
{
    auto scene = engine::Director::instance().runningScene();
    if (!scene)
        return nullptr;
    return std::dynamic_pointer_cast<RootLayer>(scene->getChildByTag(RootLayer::kTag));
}

// Casting a null root gives null as well, so one test of the result covers a missing scene, a
// missing root and a root of another class.
engine::Ptr<MainScreen> ZUVOMainScreen() { return std::dynamic_pointer_cast<MainScreen>(ZUVORootLayer()); }

engine::Ptr<engine::Node> ZUVOGetLayer(int id)
{
    auto main = ZUVOMainScreen();
    return main ? main->getLayer(id) : nullptr;
}

TopBar* ZUVOTopLayer()
{
    auto main = ZUVOMainScreen();
    return main ? main->topLayer() : nullptr;
}

BottomBar* ZUVOBottomLayer()
{
    auto main = ZUVOMainScreen();
    return main ? main->bottomLayer() : nullptr;
}

void ZUVOPromptBox(const std::string& text, float seconds)
{
    if (auto root = ZUVORootLayer())
        root->addPromptBox(text, seconds);
}

float ZUVOGetLayerOffsetX()
{
    // A visible width of 852 gives (852 - 640) * 0.5 = 106; a width of 600 gives -20.
    return (engine::Director::instance().visibleSize().width - kDesignWidth) * 0.5f;
}

void ZUVOAddBorder(const engine::Ptr<engine::Scene>& scene)
{
    if (!scene)
        return;
    auto& director = engine::Director::instance();
    float offset = ZUVOGetLayerOffsetX();
    float midY = director.visibleSize().height * 0.5f;

    // Each side reaches the window's edge, however wide the window is.
    auto cover = [offset](engine::Sprite& side) {
        // The picture is only ever widened: 100 wide at offset 150 it gets scale 1.5, while at
        // offset 80 it keeps its size and runs past the window's edge. The first test avoids a
        // division by a zero width.
        const float width = side.getContentSize().width;
        if (width > 0 && offset > width)
            side.setScaleX(offset / width);
    };
    auto left = engine::Sprite::create("ipad.jpg");
    // Anchored by its inner edge, so the scaling in cover grows the picture outward and not over
    // the game area.
    left->setAnchorPoint({1, 0.5f});
    left->setPosition({offset, midY});
    cover(*left);
    scene->addChild(left, kBorderZOrder, "IPAD_BORDER");

    auto right = engine::Sprite::create("ipad.jpg");
    right->setFlippedX(true);
    right->setAnchorPoint({0, 0.5f});
    right->setPosition({offset + kDesignWidth, midY});
    cover(*right);
    scene->addChild(right, kBorderZOrder, "IPAD_BORDER");
}

void ZUVOPlaceRootLayer(const engine::Ptr<engine::Scene>& scene, const engine::Ptr<RootLayer>& root)
{
    root->setTag(RootLayer::kTag);
    root->setPositionX(ZUVOGetLayerOffsetX());
    ZUVOAddBorder(scene);
    scene->addChild(root);
    // A window resized later keeps the game area centred between its borders.
    engine::WeakPtr<engine::Scene> weakScene = scene;
    // The listener holds weak pointers because strong ones would keep the scene and its layer
    // alive for as long as it stays registered.
    engine::WeakPtr<RootLayer> weakRoot = root;
    engine::Director::instance().eventDispatcher().addCustomListener(
        engine::Director::kVisibleSizeChangedEvent,
        [weakScene, weakRoot](engine::EventCustom&) {
            auto scene = weakScene.lock();
            auto root = weakRoot.lock();
            if (!scene || !root)
                return;
            root->setPositionX(ZUVOGetLayerOffsetX());
            // Both borders share this name, so the removal repeats until none is found; otherwise
            // each resize would leave old borders under the new pair.
            while (auto old = scene->getChildByName("IPAD_BORDER"))
                scene->removeChild(old);
            ZUVOAddBorder(scene);
        },
        root.get());
}

bool ZUVOIsHavePopWindow()
{
    auto scene = engine::Director::instance().runningScene();
    auto root = ZUVORootLayer();
    if (!scene || !root)
        return false;
    for (const auto& child : root->children()) {
        auto tag = child->getTag();
        // These children belong to the main screen itself; the first child that is none of them
        // settles the answer as true.
        if (ZUVO_MAINLAYER::isId(tag) || tag == MainScreen::kTopBarTag || tag == MainScreen::kBottomBarTag ||
            child->getName() == "MainBg")
            continue;
        return true;
    }
    for (const auto& child : scene->children()) {
        // The side borders are no popup either.
        if (child != root && child->getName() != "GuideLayer" && child->getName() != "IPAD_BORDER")
            return true;
    }
    return false;
}
