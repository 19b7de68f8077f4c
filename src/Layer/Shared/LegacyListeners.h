// The custom-event listeners of one earlier screen, at the fixed priority
// those screens use. Only the listeners added here are removed when the
// screen goes: other screens listening to the same names keep theirs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class LegacyListeners {
public:
    LegacyListeners() = default;
    LegacyListeners(const LegacyListeners&) = delete;
    LegacyListeners& operator=(const LegacyListeners&) = delete;
    ~LegacyListeners() { clear(); }

    void add(const std::string& name, std::function<void()> handler);
    // The handler reads the event's fields; an event sent bare gives null.
    void addWithFields(const std::string& name, std::function<void(const nlohmann::json&)> handler);
    void clear();
    bool empty() const { return ids_.empty(); }

private:
    std::vector<int> ids_;
};
