// The common test of a server reply: handled (element 1 is 1) and
// granted (element 1 of the payload is 1).
#pragma once

#include "Singleton/Reply.h"

inline bool ZUVOReplyGranted(const ServerResponse& reply)
{
    return reply.succeeded() && reply.has(2) && reply[2].isArray() && reply[2].has(1) &&
           tryServerNumber(reply[2][1].json()) == 1.0;
}
