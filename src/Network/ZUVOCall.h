// The one way a screen or a controller asks the game server something and
// takes the answer:
//
//     ZUVOCall("upEquip", param).send(this, [this](const ServerResponse& reply) {
//         ... reply[2] is a granted payload ...
//     });
//
// send shows the root layer's loading overlay, sends the call on its channel
// (common unless on() names another) and, when the reply comes:
//   1. lifts the overlay (once, also when the channel's retry dialog sends
//      the call again and the same completion runs a second time);
//   2. stops when the owner is gone: destroyed, or no longer on the running
//      scene when it was on it at sending; a call without owner always goes on;
//   3. on a failed status (element 1 not 1, a lost connection included)
//      prompts the reply's message and stops; the lost connection's retry
//      dialog is the channel's own and offers the call again;
//   4. on a payload that is not granted (its element 1 not 1, or no payload
//      at all) prompts the payload's message (element 2; the channel's
//      bad-reply text when it has none that is a text or a number), or the
//      text refused() gives, and stops;
//   5. runs the handler with the reply.
// onFailure() replaces the prompts of 3 and 4 by the caller's own answer;
// quiet() drops them. anyPayload() skips 4: the handler reads the payload's
// status itself. A granted reply the handler cannot read (an element
// missing or of the wrong kind) raises a GameError in the readers; it is
// reported through the error trap like any failed callback, after the
// overlay is lifted.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Network/ZUVORequest.h"

namespace engine {
class Node;
}

class ZUVOCall {
public:
    using Handler = std::function<void(const ServerResponse&)>;
    // The reply that failed or was refused, and the text the prompt would show.
    using Failure = std::function<void(const ServerResponse&, const std::string& text)>;

    // func with its arguments as a JSON array text; cmd "c".
    explicit ZUVOCall(std::string func, std::string param = "[]");

    ZUVOCall& on(ZUVORequest::Channel channel);
    // cmd "g": a call made before the login, without the login fields.
    ZUVOCall& beforeLogin();
    // Another key of the request; without param, none is sent.
    ZUVOCall& with(const std::string& key, std::string value);
    ZUVOCall& withoutParam();
    ZUVOCall& noOverlay();
    ZUVOCall& anyPayload();
    // The prompt of a refused payload, instead of the payload's message.
    ZUVOCall& refused(std::string text);
    // How long the prompts stay (1.5 s unless given).
    ZUVOCall& promptFor(float seconds);
    ZUVOCall& quiet();
    ZUVOCall& onFailure(Failure answer);

    // owner may be null: then only the root layer is touched.
    void send(engine::Node* owner, Handler handler) const;
    void send(Handler handler) const { send(nullptr, std::move(handler)); }

private:
    RequestParams params_;
    ZUVORequest::Channel channel_ = ZUVORequest::Channel::Common;
    bool overlay_ = true;
    bool grant_ = true;
    bool quiet_ = false;
    std::optional<std::string> refused_;
    float seconds_ = 1.5f;
    Failure onFailure_;
};
