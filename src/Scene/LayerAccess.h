// Global access to the screen that the running scene holds: its root layer
// (the child with tag 9999), the main screen's bars and content layers, and
// the placement of the 640-wide game area in wider or narrower windows.
#pragma once

#include <string>

#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "engine/scene/Scene.h"

// The running scene's child with tag 9999, or none.
engine::Ptr<RootLayer> ZUVORootLayer();
// That child when it is the main screen; none during login.
engine::Ptr<MainScreen> ZUVOMainScreen();
// A prompt box of one line on the root layer; nothing without one.
void ZUVOPromptBox(const std::string& text, float seconds = 1.5f);
// The root's content layer with that ZUVO_MAINLAYER id, or none.
engine::Ptr<engine::Node> ZUVOGetLayer(int id);
// The main screen's bars; none while the login layer is the root.
TopBar* ZUVOTopLayer();
BottomBar* ZUVOBottomLayer();

// (visible width - 640) / 2: the x of the game area's left edge, negative
// on windows narrower than the design width.
float ZUVOGetLayerOffsetX();

// The two side borders "ipad.jpg" (z-order 9999998, name "IPAD_BORDER")
// covering what lies outside the game area. Does nothing without a scene.
void ZUVOAddBorder(const engine::Ptr<engine::Scene>& scene);

// Puts a screen's root layer into its new scene: tag 9999, shifted to the
// game area, with the side borders above everything.
void ZUVOPlaceRootLayer(const engine::Ptr<engine::Scene>& scene, const engine::Ptr<RootLayer>& root);

// True when the root holds a popup (a child that is no content layer, no
// bar and not "MainBg") or the scene holds something beside the root and
// the guide layer.
bool ZUVOIsHavePopWindow();
