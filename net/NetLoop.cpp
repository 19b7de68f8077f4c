#include "net/NetLoop.h"

#include "engine/base/Director.h"
#include "net/HttpClient.h"
#include "net/WebSocket.h"

namespace net {

void pollAll()
{
    HttpClient::instance().poll();
    WebSocket::pollEvents();
}

void attachToMainLoop()
{
    // Hooks of earlier calls stay registered but stand aside, so the network
    // is polled once a frame however often this is called.
    static int generation = 0;
    int mine = ++generation;
    engine::Director::instance().addPollHook(
        [mine] {
            if (mine == generation)
                pollAll();
        },
        true);
}

} // namespace net
