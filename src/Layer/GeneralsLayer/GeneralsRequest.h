// One server call of the generals screens on the common channel: the
// loading overlay while it is out, then the reply's verdict. A failed
// status shows element 2, a payload whose first element is not 1 shows
// its second (a payload of no form shows the channel's bad-reply text);
// only a granted payload reaches onGranted. onGranted reads what it needs
// before it changes anything, so a reply lacking a field is reported by
// the error trap and leaves the state as it was.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Singleton/Reply.h"
#include "engine/base/Types.h"

namespace engine {
class Node;
}

struct GeneralsCall {
    std::string func;
    nlohmann::json param = nlohmann::json::array();
    float promptSeconds = 2.0f;
    // The screen that asked; when it has gone, the reply is dropped.
    engine::WeakPtr<engine::Node> owner;
    bool hasOwner = false;
};

void ZUVOGeneralsRequest(GeneralsCall call, std::function<void(const Reply& payload)> onGranted,
                         std::function<void()> onRefused = nullptr);
