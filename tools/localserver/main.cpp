// local_servers: the local game and chat servers for manual runs and the run
// command. Serves the world file until interrupted.
#include "tools/localserver/BundledHandlers.h"
#include "tools/localserver/ChatServer.h"
#include "tools/localserver/GameServer.h"
#include "tools/localserver/World.h"
#include "engine/base/SourceRoot.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// Returns the exit status, so a caller can end with "return usage()"; 2 marks a bad command line,
// while a failure after that exits with 1.
int usage()
{
    std::fprintf(stderr, "usage: local_servers [--game-port N] [--chat-port M] [--world FILE]\n"
                         "  ports default to 0 (any free port); the bound ports are printed\n");
    return 2;
}

bool parsePort(const char* text, uint16_t& port)
{
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // The text must be used up to its end, so "80x" is refused, and the range is checked before
    // the cast to 16 bits: 65535 passes, 65536 does not. On failure the caller's port stays as it
    // was.
    if (!end || *end != '\0' || value < 0 || value > 65535)
        return false;
    port = static_cast<uint16_t>(value);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    uint16_t gamePort = 0;
    uint16_t chatPort = 0;
    std::string worldPath = std::string(engine::sourceRoot()) + "/res/server/world.json";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Each option takes a value, so a last argument standing alone is a usage error whatever
        // it says.
        if (i + 1 >= argc)
            return usage();
        const char* value = argv[++i];
        if (arg == "--game-port") {
            if (!parsePort(value, gamePort))
                return usage();
        } else if (arg == "--chat-port") {
            if (!parsePort(value, chatPort))
                return usage();
        } else if (arg == "--world") {
            worldPath = value;
        } else {
            return usage();
        }
    }

    // Wait for the stop signal on this thread; the servers' threads never see it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before the servers start: a new thread inherits the mask of the thread that makes
    // it, and sigwait needs the signals blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        auto world = localserver::World::load(worldPath);
        localserver::ChatServer chat;
        chat.enableWorld(world->chatOptions());
        // The bound port replaces the requested one, so a request for 0 ends up as the real number
        // printed below.
        chatPort = chat.start(chatPort);
        localserver::GameServer game;
        gamePort = game.start(gamePort);
        // Comes after both starts because the handlers are given the addresses of the two servers.
        localserver::installBundledHandlers(game, world, {game.baseUrl(), chat.address()}, engine::sourceRoot());

        std::printf("game server: %s\n", game.baseUrl().c_str());
        std::printf("server list: %s\n", game.serverListUrl().c_str());
        std::printf("chat server: %s\n", chat.url().c_str());
        std::printf("game port %u chat port %u\n", static_cast<unsigned>(gamePort), static_cast<unsigned>(chatPort));
        // Output to a pipe is buffered in blocks; without the flush a reader waiting for the ports
        // could see nothing while this thread sleeps in sigwait.
        std::fflush(stdout);

        int received = 0;
        sigwait(&stopSignals, &received);
        game.stop();
        chat.stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "local_servers: %s\n", e.what());
        return 1;
    }
    return 0;
}
