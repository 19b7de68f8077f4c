#include "Layer/Shared/LegacyListeners.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

void LegacyListeners::add(const std::string& name, std::function<void()> handler)
{
    ids_.push_back(engine::Director::instance().eventDispatcher().addCustomListener(
        name, [handler = std::move(handler)](engine::EventCustom&) { handler(); }, 1));
}

void LegacyListeners::addWithFields(const std::string& name, std::function<void(const nlohmann::json&)> handler)
{
    ids_.push_back(engine::Director::instance().eventDispatcher().addCustomListener(
        name,
        [handler = std::move(handler)](engine::EventCustom& e) {
            static const nlohmann::json none;
            const nlohmann::json* fields = e.data<nlohmann::json>();
            handler(fields ? *fields : none);
        },
        1));
}

void LegacyListeners::clear()
{
    if (ids_.empty())
        return;
    auto& events = engine::Director::instance().eventDispatcher();
    for (int id : ids_)
        events.removeListener(id);
    ids_.clear();
}
