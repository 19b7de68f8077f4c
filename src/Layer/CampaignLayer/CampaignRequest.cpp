/*
 * Sends a campaign call and sorts its reply into a refusal prompt or the granted handler. The
 * callbacks are moved into the reply closure, so they outlive this function.
 */
#include "Layer/CampaignLayer/CampaignRequest.h"

#include "Network/ZUVORequest.h"
#include "Scene/LayerAccess.h"
#include "engine/base/Guard.h"

std::string campaignMessage(const nlohmann::json& value)
{
    if (value.is_string() || value.is_number())
        return serverText(value);
    return "";
}

void campaignRequest(const std::string& func, const nlohmann::json& param, float promptSeconds,
                     std::function<void(const Reply& payload)> granted, std::function<void()> always)
{
    if (auto root = ZUVORootLayer())
        root->addLoading();
    RequestParams params{{"cmd", "c"}, {"func", func}, {"param", param.dump()}};
    ZUVORequest::getInstance().commonRequest(
        std::move(params), [promptSeconds, granted = std::move(granted), always = std::move(always)] {
            auto reply = ZUVOTakeCommonReply(promptSeconds);
            if (reply) {
                const nlohmann::json& r = reply->json();
                // Raw JSON counts from 0 while Reply counts from 1: r[1] here is the same element
                // as (*reply)[2] below.
                const nlohmann::json* payload = r.is_array() && r.size() >= 2 ? &r[1] : nullptr;
                const bool ok = payload && payload->is_array() && !payload->empty() &&
                                tryServerNumber((*payload)[0]) == 1.0;
                if (!ok) {
                    // A refusal without a second element still opens a prompt, with an empty text.
                    std::string text = payload && payload->is_array() && payload->size() >= 2
                                           ? campaignMessage((*payload)[1])
                                           : "";
                    if (auto root = ZUVORootLayer())
                        root->addPromptBox(text, promptSeconds);
                } else if (granted) {
                    // Guarded so that a handler failing on an unreadable payload does not keep
                    // always from running.
                    engine::guardedCall([&] { granted((*reply)[2]); });
                }
            }
            // Outside the reply test, so it also runs when no usable reply was taken.
            if (always)
                always();
        });
}
