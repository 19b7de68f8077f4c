/*
 * Takes its size from the Director once, at construction, and ignores its anchor point.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Director.h"

namespace engine {

Ptr<Scene> Scene::create()
{
    return std::make_shared<Scene>();
}

Scene::Scene()
{
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::instance().winSize());
}

} // namespace engine
