/*
 * Builds a scene of two system-font labels laid out from the visible area: the message with its
 * trace at the top left, and the plea centred in a band at the bottom. Showing the scene is left
 * to the caller.
 */
#include "Scene/ErrorScene.h"

#include "engine/base/Director.h"
#include "engine/scene/Label.h"

namespace {

constexpr float kMargin = 20;
constexpr float kTextSize = 18;
constexpr float kPleaSize = 28;
// Room kept at the bottom for the plea, so a long trace never covers it.
constexpr float kPleaBand = 120;

} // namespace

engine::Ptr<ErrorScene> ErrorScene::create(const std::string& message, const std::string& trace)
{
    auto scene = std::make_shared<ErrorScene>();
    auto& director = engine::Director::instance();
    engine::Size visible = director.visibleSize();
    engine::Vec2 origin = director.visibleOrigin();

    std::string text = message;
    if (!trace.empty())
        text += "\n" + trace;
    // On a visible area of 640 x 1136 the box is 600 wide and 1136 - 120 - 40 = 976 high, so it
    // ends at 140, one margin above the plea's band.
    auto details = engine::Label::createWithSystemFont(
        text, "", kTextSize, {visible.width - 2 * kMargin, visible.height - kPleaBand - 2 * kMargin},
        engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    details->setAnchorPoint({0, 1});
    details->setPosition({origin.x + kMargin, origin.y + visible.height - kMargin});
    scene->addChild(details, 0, kTextName);

    auto plea = engine::Label::createWithSystemFont(kPlea, "", kPleaSize, {}, engine::TextHAlignment::Center);
    plea->setAnchorPoint({0.5f, 0.5f});
    plea->setPosition({origin.x + visible.width * 0.5f, origin.y + kPleaBand * 0.5f});
    scene->addChild(plea, 0, kPleaName);
    return scene;
}
