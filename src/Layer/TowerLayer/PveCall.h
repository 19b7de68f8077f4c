// How the tower, world-boss and trial screens ask the game server, on the
// common channel:
//
//     PveCall("getMyPvtInfo").send(this, [this](const ServerResponse& reply) { ... reply[2] ... });
//
// send shows the root layer's loading overlay (unless noOverlay), sends the
// call and, when the reply comes: lifts the overlay; stops when the owner is
// gone; on a failed status (element 1 not 1) prompts element 2; on a payload
// whose element 1 is not 1 prompts the payload's element 2; else runs the
// handler. onFailure replaces both prompts by the caller's own answer. A
// damaged reply raises a GameError in the readers, reported by the error
// trap after the overlay is lifted, so the handler reads all it needs
// before it changes anything.
#pragma once

#include <functional>
#include <string>

#include "Singleton/Reply.h"

namespace engine {
class Node;
}

class PveCall {
public:
    using Handler = std::function<void(const ServerResponse&)>;
    using Failure = std::function<void(const ServerResponse&, const std::string& text)>;

    explicit PveCall(std::string func, std::string param = "[]");

    PveCall& withoutParam();
    PveCall& noOverlay();
    PveCall& promptFor(float seconds);
    PveCall& onFailure(Failure answer);

    // owner may be null: the handler then always runs.
    void send(engine::Node* owner, Handler handler) const;

private:
    std::string func_, param_;
    bool withParam_ = true;
    bool overlay_ = true;
    float seconds_ = 1.5f;
    Failure onFailure_;
};
