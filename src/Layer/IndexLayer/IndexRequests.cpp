/*
 * Builds one call from func and param and hands element 2 of the reply to handler; a missing param
 * becomes "[]" with withoutParam set.
 */
#include "Layer/IndexLayer/IndexRequests.h"

#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"

void ZUVOIndexRequest(const std::string& func, std::optional<std::string> param,
                      std::function<void(const Reply& payload)> handler)
{
    ZUVOCall call(func, param.value_or("[]"));
    if (!param)
        call.withoutParam();
    call.send([handler = std::move(handler)](const ServerResponse& reply) { handler(reply[2]); });
}
