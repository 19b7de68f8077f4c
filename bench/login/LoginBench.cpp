// The login chain of the bundled world's sample player against the local
// game and chat servers on loopback, as the headless client runs it (frames
// paced by the clock, replies handled as they arrive), with every reply
// delayed 0 ms and 20 ms. The time is from entering the game (the first
// chain request) to the main scene; round_trips_ms is the sum of the same
// requests sent one after another with nothing else to do, and budget_ms
// 1.2 times that plus 100 ms. Nine runs each; the medians hold (the first
// run pays for loading what later logins find loaded). The FrameBound runs
// leave replies to the next frame, for comparison.
#include "Layer/LoginLayer/LoginLayer.h"
#include "Layer/MainLayer/MainLayer.h"
#include "Layer/ScreenFamilies.h"
#include "Scene/LayerAccess.h"
#include "Scene/MainScene.h"
#include "Scene/StartUp.h"
#include "Singleton/ZUVOLogout.h"
#include "engine/base/Director.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "net/HttpClient.h"
#include "net/NetLoop.h"
#include "tools/localserver/BundledHandlers.h"
#include "tools/localserver/ChatServer.h"
#include "tools/localserver/GameServer.h"
#include "tools/localserver/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Servers {
    localserver::GameServer game;
    localserver::ChatServer chat;

    Servers()
    {
        const std::string root = engine::sourceRoot();
        auto world = localserver::World::load(root + "/res/server/world.json");
        chat.enableWorld(world->chatOptions());
        chat.start(0);
        game.start(0);
        localserver::installBundledHandlers(game, world, {game.baseUrl(), chat.address()}, root);
    }
};

// Frames at the animation interval, as the client program runs them, until
// done() holds after a frame or the limit passes; false on the limit.
bool framesUntil(const std::function<bool()>& done, double limit = 20)
{
    auto& director = engine::Director::instance();
    const double interval = director.animationInterval();
    const double start = director.backend().now();
    for (long frame = 0; frame * interval < limit; ++frame) {
        director.drawFrame();
        if (done())
            return true;
        director.waitUntil(start + double(frame + 1) * interval);
    }
    return false;
}

// Paced like the client's, but a wake does not end the wait: replies wait
// for the next frame.
class FrameBoundBackend : public engine::PacedHeadlessBackend {
public:
    bool sleepUntil(double until) override
    {
        std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, until - now())));
        return false;
    }
};

bool atMainScene()
{
    return std::dynamic_pointer_cast<MainScene>(engine::Director::instance().runningScene()) != nullptr;
}

// The requests the server saw, again, one after another: the time the
// network and the server take for them.
double roundTrips(const localserver::GameServer& game)
{
    auto& director = engine::Director::instance();
    double total = 0;
    for (const auto& request : game.requests()) {
        const std::string url = game.baseUrl() + (request.path.empty() ? "" : request.path.substr(1));
        bool done = false;
        const double sent = director.backend().now();
        net::HttpClient::instance().post(url, request.body, 10.0, [&](const net::HttpResponse&) { done = true; });
        while (!done)
            net::pollAll();
        total += director.backend().now() - sent;
    }
    return total;
}

void loginChain(benchmark::State& state, std::unique_ptr<engine::Backend> backend)
{
    static Servers servers;
    servers.game.setReplyDelay(double(state.range(0)) / 1000.0);
    auto& director = engine::Director::instance();
    director.setBackend(std::move(backend));
    net::attachToMainLoop();
    LoginLayer::setServerListURL(servers.game.serverListUrl());
    ZUVORegisterMainLayer();

    double chainSeconds = 0, tripSeconds = 0;
    size_t requests = 0;
    for (auto _ : state) {
        Logout();
        startClient(engine::sourceRoot());
        engine::Ptr<LoginLayer> login;
        if (!framesUntil([&] {
                login = std::dynamic_pointer_cast<LoginLayer>(ZUVORootLayer());
                return login && login->hasServerList();
            })) {
            state.SkipWithError("the server list did not arrive");
            return;
        }
        servers.game.clearRequests();
        const double entered = director.backend().now();
        login->enterGame();
        if (!framesUntil(atMainScene)) {
            state.SkipWithError("the main scene was not reached");
            return;
        }
        const double chain = director.backend().now() - entered;
        state.SetIterationTime(chain);
        chainSeconds += chain;
        requests = servers.game.requestCount();
        tripSeconds += roundTrips(servers.game);
    }
    const double n = double(state.iterations());
    state.counters["round_trips_ms"] = tripSeconds / n * 1000;
    state.counters["budget_ms"] = 1.2 * tripSeconds / n * 1000 + 100;
    state.counters["chain_ms"] = chainSeconds / n * 1000;
    state.counters["requests"] = double(requests);
}
void BM_LoginChainToMainScene(benchmark::State& state)
{
    loginChain(state, std::make_unique<engine::PacedHeadlessBackend>());
}
BENCHMARK(BM_LoginChainToMainScene)->Arg(0)->Arg(20)->UseManualTime()->Iterations(1)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_LoginChainToMainSceneFrameBound(benchmark::State& state)
{
    loginChain(state, std::make_unique<FrameBoundBackend>());
}
BENCHMARK(BM_LoginChainToMainSceneFrameBound)->Arg(0)->Arg(20)->UseManualTime()->Iterations(1)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Preferences and downloads of the sample player go to a folder of our own.
    const auto home = std::filesystem::temp_directory_path() / "login_bench";
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    ZUVORegisterScreenFamilies();
    // Nine logins of each kind unless the command line says how many.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9";
    if (std::none_of(args.begin(), args.end(),
                     [](const char* a) { return std::string(a).rfind("--benchmark_repetitions", 0) == 0; }))
        args.push_back(repetitions.data());
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
