/*
 * Sends one named request and sorts its reply into granted or refused. The chained setters only
 * store options; send() copies them into the completion, which lifts the overlay, checks the owner
 * and then calls either the handler or the failure path.
 */
#include "Layer/TowerLayer/PveCall.h"

#include <memory>

#include "Network/ZUVORequest.h"
#include "Scene/LayerAccess.h"
#include "engine/base/Guard.h"
#include "engine/scene/Node.h"

PveCall::PveCall(std::string func, std::string param)
    : func_(std::move(func))
    , param_(std::move(param))
{
}

PveCall& PveCall::withoutParam()
{
    // The key is then left out of the request altogether, not sent empty.
    withParam_ = false;
    return *this;
}

PveCall& PveCall::noOverlay()
{
    overlay_ = false;
    return *this;
}

PveCall& PveCall::promptFor(float seconds)
{
    seconds_ = seconds;
    return *this;
}

PveCall& PveCall::onFailure(Failure answer)
{
    onFailure_ = std::move(answer);
    return *this;
}

void PveCall::send(engine::Node* owner, Handler handler) const
{
    RequestParams params{{"cmd", "c"}, {"func", func_}};
    if (withParam_)
        params["param"] = param_;
    const bool overlay = overlay_;
    if (overlay)
        if (auto root = ZUVORootLayer())
            root->addLoading();
    engine::WeakPtr<engine::Node> weak;
    if (owner)
        weak = owner->weak_from_this();
    // An empty weak pointer alone could mean no owner or a dead one; this flag tells them apart,
    // and only a dead owner silences the reply.
    const bool owned = owner != nullptr;
    // The flag is shared so that repeated runs of the completion see the same value.
    auto lifted = std::make_shared<bool>(false);
    const float seconds = seconds_;
    Failure failure = onFailure_;
    ZUVORequest::getInstance().commonRequest(params, [=] {
        // The retry dialog may run the completion again: the overlay goes once.
        if (overlay && !*lifted) {
            *lifted = true;
            if (auto root = ZUVORootLayer())
                root->removeLoading();
        }
        const ServerResponse reply = ZUVORequest::getInstance().getCommonResponse();
        auto keep = weak.lock();
        if (owned && !keep)
            return;
        auto refuse = [&](const std::string& text) {
            if (failure)
                failure(reply, text);
            else if (auto root = ZUVORootLayer())
                root->addPromptBox(text, seconds);
        };
        if (!reply.succeeded()) {
            refuse(reply.message());
            return;
        }
        const Reply payload = reply.has(2) ? reply[2] : Reply(nullptr);
        // A payload of [1, ...] is granted; [0, "text"] is refused and shows "text". A first value
        // that is no number is refused too.
        const bool granted = payload.isArray() && payload.has(1) && tryServerNumber(payload[1].json()) == 1.0;
        if (!granted) {
            const nlohmann::json& said = payload.isArray() && payload.has(2) ? payload[2].json() : payload.json();
            refuse(said.is_string() || said.is_number() ? serverText(said) : std::string(ZUVORequest::kBadReplyText));
            return;
        }
        handler(reply);
    });
}
