#include "net/NetLoop.h"

#include "net/HttpClient.h"
#include "net/WebSocket.h"

namespace net {

void pollAll()
{
    HttpClient::instance().poll();
    WebSocket::pollEvents();
}

} // namespace net
