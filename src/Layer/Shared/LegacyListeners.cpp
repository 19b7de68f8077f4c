/*
 * Registers handlers for named custom events with the director's dispatcher, tied to the owner
 * node, and spares them the event object.
 */
#include "Layer/Shared/LegacyListeners.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

void LegacyListeners::add(const std::string& name, std::function<void()> handler)
{
    engine::Director::instance().eventDispatcher().addCustomListener(
        name, [handler = std::move(handler)](engine::EventCustom&) { handler(); }, &owner_);
}

void LegacyListeners::addWithFields(const std::string& name, std::function<void(const nlohmann::json&)> handler)
{
    engine::Director::instance().eventDispatcher().addCustomListener(
        name,
        [handler = std::move(handler)](engine::EventCustom& e) {
            // A shared null lets the handler take a plain reference; it must check for null before
            // reading fields.
            static const nlohmann::json none;
            const nlohmann::json* fields = e.data<nlohmann::json>();
            handler(fields ? *fields : none);
        },
        &owner_);
}
