// The custom-event listeners of one earlier screen, kept by the screen: they
// go with it when it is cleaned up or destroyed and hear nothing while it is
// off the stage. Other screens listening to the same names keep theirs.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

class LegacyListeners {
public:
    explicit LegacyListeners(engine::Node& owner) : owner_(owner) {}
    LegacyListeners(const LegacyListeners&) = delete;
    LegacyListeners& operator=(const LegacyListeners&) = delete;

    void add(const std::string& name, std::function<void()> handler);
    // The handler reads the event's fields; an event sent bare gives null.
    void addWithFields(const std::string& name, std::function<void(const nlohmann::json&)> handler);

private:
    engine::Node& owner_;
};
