/*
 * Sends one generals call and sorts its reply into dropped, refused or granted; at most one of the
 * two callbacks runs, behind the error guard.
 */
#include "Layer/GeneralsLayer/GeneralsRequest.h"

#include "Network/ZUVORequest.h"
#include "Scene/LayerAccess.h"
#include "engine/base/Guard.h"
#include "engine/scene/Node.h"

void ZUVOGeneralsRequest(GeneralsCall call, std::function<void(const Reply& payload)> onGranted,
                         std::function<void()> onRefused)
{
    if (auto root = ZUVORootLayer())
        root->addLoading();
    RequestParams params{{"cmd", "c"}, {"func", call.func}, {"param", call.param.dump()}};
    auto owner = call.owner;
    // An owner that was never set looks just like one that has gone, so the flag tells them apart.
    const bool hasOwner = call.hasOwner;
    const float seconds = call.promptSeconds;
    ZUVORequest::getInstance().commonRequest(params, [owner, hasOwner, seconds, onGranted = std::move(onGranted),
                                                      onRefused = std::move(onRefused)] {
        // Taken before the owner is checked, so the reply is consumed even when its screen has
        // gone.
        auto reply = ZUVOTakeCommonReply(seconds);
        if (hasOwner && !owner.lock())
            return;
        if (!reply) {
            if (onRefused)
                engine::guardedCall(onRefused);
            return;
        }
        Reply payload = (*reply)[2];
        // Reply counts from 1: a payload [1, ...] is granted, while [0, "text"] shows the text and
        // runs onRefused.
        const bool granted = payload.isArray() && payload.has(1) && tryServerNumber(payload[1].json()) == 1.0;
        if (!granted) {
            std::string message = ZUVORequest::kBadReplyText;
            const nlohmann::json& said = payload.isArray() && payload.has(2) ? payload[2].json() : payload.json();
            if (said.is_string() || said.is_number())
                message = serverText(said, "message");
            if (auto root = ZUVORootLayer())
                root->addPromptBox(message, seconds);
            if (onRefused)
                engine::guardedCall(onRefused);
            return;
        }
        engine::guardedCall([&] { onGranted(payload); });
    });
}
