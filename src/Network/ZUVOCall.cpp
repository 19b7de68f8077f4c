/*
 * Collects a request's fields and answer options through chained setters, then sends it and sorts
 * the reply into success or failure. send copies the whole call into the completion, so a
 * temporary ZUVOCall may be gone when the reply arrives. The completion first lifts the overlay,
 * then checks the owner, and only then reads the channel's reply and picks the handler, the
 * failure answer or the prompt.
 */
#include "Network/ZUVOCall.h"

#include <memory>

#include "Layer/RootLayer.h"
#include "Scene/LayerAccess.h"
#include "engine/scene/Node.h"

namespace {

// What a refused payload says: its element 2 when that is a text or a
// number, cut as every message is, else (no payload, no list, no message)
// the bad-reply text, so a damaged refusal still ends in the caller's
// failure path.
std::string refusalText(const ServerResponse& reply)
{
    if (reply.has(2)) {
        const Reply payload = reply[2];
        if (payload.has(2)) {
            const nlohmann::json& said = payload[2].json();
            if (said.is_string() || said.is_number())
                return ZUVOPayloadMessage(payload);
        }
    }
    return ZUVORequest::kBadReplyText;
}

} // namespace

ZUVOCall::ZUVOCall(std::string func, std::string param)
    : params_{{"cmd", "c"}, {"func", std::move(func)}, {"param", std::move(param)}}
{
}

ZUVOCall& ZUVOCall::on(ZUVORequest::Channel channel)
{
    channel_ = channel;
    return *this;
}

ZUVOCall& ZUVOCall::beforeLogin()
{
    // Replaces the "c" set by the constructor; ZUVORequest::post adds uid and uidkey only for "c".
    params_.insert_or_assign("cmd", std::string("g"));
    return *this;
}

ZUVOCall& ZUVOCall::with(const std::string& key, std::string value)
{
    params_[key] = std::move(value);
    return *this;
}

ZUVOCall& ZUVOCall::withoutParam()
{
    params_.erase("param");
    return *this;
}

ZUVOCall& ZUVOCall::noOverlay()
{
    overlay_ = false;
    return *this;
}

ZUVOCall& ZUVOCall::anyPayload()
{
    grant_ = false;
    return *this;
}

ZUVOCall& ZUVOCall::refused(std::string text)
{
    refused_ = std::move(text);
    return *this;
}

ZUVOCall& ZUVOCall::promptFor(float seconds)
{
    seconds_ = seconds;
    return *this;
}

ZUVOCall& ZUVOCall::quiet()
{
    quiet_ = true;
    return *this;
}

ZUVOCall& ZUVOCall::onFailure(Failure answer)
{
    onFailure_ = std::move(answer);
    return *this;
}

void ZUVOCall::send(engine::Node* owner, Handler handler) const
{
    std::weak_ptr<RootLayer> overlayOn;
    // The overlay is remembered only if it was really added, so removeLoading is called on the
    // same root that got addLoading.
    if (overlay_)
        if (auto root = ZUVORootLayer()) {
            root->addLoading();
            overlayOn = root;
        }
    std::weak_ptr<engine::Node> weakOwner;
    if (owner)
        weakOwner = owner->shared_from_this();
    // Kept apart from weakOwner, because an empty weak pointer cannot tell a destroyed owner from
    // a call that never had one.
    const bool hasOwner = owner != nullptr;
    // An owner that was not yet running when the call was sent still gets its answer as long as it
    // lives.
    const bool ownerWasShown = owner && owner->isRunning();
    // The retry dialog of a lost connection runs this completion again.
    auto lifted = std::make_shared<bool>(false);
    ZUVOCall call = *this;
    ZUVORequest::getInstance().request(
        channel_, params_,
        [call = std::move(call), handler = std::move(handler), overlayOn, weakOwner, hasOwner, ownerWasShown, lifted] {
            if (!*lifted) {
                *lifted = true;
                if (auto root = overlayOn.lock())
                    root->removeLoading();
            }
            // Held for the whole answer: the handler may use its screen.
            std::shared_ptr<engine::Node> self = weakOwner.lock();
            if (hasOwner && (!self || (ownerWasShown && !self->isRunning())))
                return;
            ServerResponse reply = ZUVORequest::getInstance().getResponse(call.channel_);
            std::optional<std::string> failure;
            // The status comes first: a failed reply gives its own message, and refused_ replaces
            // the text only for a payload that was not granted.
            if (!reply.succeeded())
                failure = reply.message();
            else if (call.grant_ && !ZUVOReplyGranted(reply))
                failure = call.refused_ ? *call.refused_ : refusalText(reply);
            if (!failure) {
                if (handler)
                    handler(reply);
                return;
            }
            // onFailure wins over quiet: with both set, the caller's answer still runs and no
            // prompt appears.
            if (call.onFailure_) {
                call.onFailure_(reply, *failure);
            } else if (!call.quiet_) {
                if (auto root = ZUVORootLayer())
                    root->addPromptBox(*failure, call.seconds_);
            }
        });
}
