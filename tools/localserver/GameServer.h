// A game server on loopback: the server-list endpoint ("s/serverlist.php")
// and the gateway ("json-gateway.php"), both taking the form body of the
// client and dispatching on its "func" field. Tests script replies per
// function and read back every request; the run command registers
// handlers that answer from a world file.
#pragma once

#include "net/UrlEncoding.h"
#include "tools/localserver/ServerThread.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace localserver {

// One request as the server decoded it.
struct RecordedRequest {
    std::string method;
    std::string path;   // the target without its query
    std::string contentType;
    std::string func;   // the "func" field, "" when absent
    net::FormFields fields; // decoded, in body order
    std::string body;   // as it arrived

    // The decoded value of a field; "" when absent.
    std::string field(const std::string& key) const;
    bool has(const std::string& key) const;
};

// What the server does with one request.
struct ScriptedReply {
    enum class Kind { Json, Text, Drop };
    Kind kind = Kind::Json;
    int status = 200;
    nlohmann::json json;
    std::string text;
    double delaySeconds = 0;

    static ScriptedReply withJson(nlohmann::json reply, int status = 200);
    // Any body as it stands (not JSON, an error page...).
    static ScriptedReply withText(std::string body, int status = 200);
    // The connection is closed without a reply.
    static ScriptedReply dropped();
    // The same, after a wait (the server goes on serving others meanwhile).
    ScriptedReply after(double seconds) const;
};

class GameServer {
public:
    // A world-mode function: the whole reply for the request.
    using Handler = std::function<nlohmann::json(const RecordedRequest&)>;

    GameServer();
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Listens on 127.0.0.1 (port 0 = any free one) and returns the bound port.
    // Throws when the port cannot be bound.
    uint16_t start(uint16_t port = 0);
    void stop();
    uint16_t port() const { return port_; }
    std::string baseUrl() const;       // "http://127.0.0.1:<port>/"
    std::string gatewayUrl() const;    // baseUrl() + "json-gateway.php"
    std::string serverListUrl() const; // baseUrl() + "s/serverlist.php"

    // Replies for one function, each used once, in order.
    void script(const std::string& func, ScriptedReply reply);
    // The reply for a function whose queue is empty.
    void setRule(const std::string& func, ScriptedReply reply);
    // Handler of a function that has neither queue nor rule.
    void handle(const std::string& func, Handler handler);
    // The handler of a function, empty when none is registered.
    Handler handler(const std::string& func) const;
    void clearScripts();
    // Every reply waits this much longer (a server far away); 0 by default.
    void setReplyDelay(double seconds);
    double replyDelay() const;

    std::vector<RecordedRequest> requests() const;
    // The requests of one function, in arrival order.
    std::vector<RecordedRequest> requests(const std::string& func) const;
    size_t requestCount() const;
    size_t requestCount(const std::string& func) const;
    void clearRequests();

    // The reply for one decoded request (scripts, rules, handlers, else the
    // failure reply for an unknown function). Called on the server thread.
    ScriptedReply replyFor(const RecordedRequest& request);
    void record(RecordedRequest request);

private:
    void accept();

    ServerThread thread_;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> acceptor_;
    uint16_t port_ = 0;

    mutable std::mutex mutex_;
    std::map<std::string, std::deque<ScriptedReply>> scripts_;
    std::map<std::string, ScriptedReply> rules_;
    std::map<std::string, Handler> handlers_;
    std::vector<RecordedRequest> requests_;
    double replyDelay_ = 0;
};

// The documented reply forms.
nlohmann::json failureReply(const std::string& message); // [0, message]

} // namespace localserver
