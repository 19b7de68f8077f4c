// The custom-event listeners of one earlier screen, at the fixed priority
// those screens use. Only the listeners added here are removed when the
// screen goes: other screens listening to the same names keep theirs.
#pragma once

#include <functional>
#include <string>
#include <vector>

class LegacyListeners {
public:
    LegacyListeners() = default;
    LegacyListeners(const LegacyListeners&) = delete;
    LegacyListeners& operator=(const LegacyListeners&) = delete;
    ~LegacyListeners() { clear(); }

    void add(const std::string& name, std::function<void()> handler);
    void clear();
    bool empty() const { return ids_.empty(); }

private:
    std::vector<int> ids_;
};
