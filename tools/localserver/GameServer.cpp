/*
 * Serves scripted or computed replies over HTTP on loopback. Accepting a connection starts a
 * session that reads a request, merges its query and form body into one field list, asks replyFor
 * for the answer to its "func" and records the request before sending. Sessions, timers and
 * handlers run on the server thread, while other threads may script replies and read the record,
 * so mutex_ guards the maps, the record and the delay. start and stop follow a fixed order,
 * because the acceptor and the sessions depend on the thread's context.
 */
#include "tools/localserver/GameServer.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>

namespace localserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// The first match wins. Query fields are stored ahead of body fields, so a name present in both
// gives the query's value.
std::string RecordedRequest::field(const std::string& key) const
{
    for (const auto& [k, v] : fields)
        if (k == key)
            return v;
    return {};
}

// Tells a field sent empty from one not sent, which field() cannot, as it gives "" for both.
bool RecordedRequest::has(const std::string& key) const
{
    for (const auto& kv : fields)
        if (kv.first == key)
            return true;
    return false;
}

ScriptedReply ScriptedReply::withJson(nlohmann::json reply, int status)
{
    ScriptedReply r;
    r.kind = Kind::Json;
    r.status = status;
    r.json = std::move(reply);
    return r;
}

ScriptedReply ScriptedReply::withText(std::string body, int status)
{
    ScriptedReply r;
    r.kind = Kind::Text;
    r.status = status;
    r.text = std::move(body);
    return r;
}

ScriptedReply ScriptedReply::dropped()
{
    ScriptedReply r;
    r.kind = Kind::Drop;
    return r;
}

// Works on a copy, and the wait is set, not added: after(1).after(2) waits two seconds.
ScriptedReply ScriptedReply::after(double seconds) const
{
    ScriptedReply r = *this;
    r.delaySeconds = seconds;
    return r;
}

nlohmann::json failureReply(const std::string& message)
{
    return nlohmann::json::array({0, message});
}

namespace {

bool endsWith(const std::string& text, const std::string& tail)
{
    // The size test comes first, because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// One client connection: reads requests one after the other (keep-alive
// when the client asks for it) and answers each as the server decides.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket socket, GameServer& server)
        : stream_(std::move(socket))
        , timer_(stream_.get_executor())
        , server_(server)
    {
    }

    void read()
    {
        // The request starts fresh for each read so no field of the last one stays. buffer_ is
        // kept, because it may already hold the first bytes of the next request.
        request_ = {};
        stream_.expires_after(std::chrono::seconds(30));
        // The handler's own pointer keeps the session alive while the read is pending. Once no
        // handler holds one, the session is destroyed.
        http::async_read(stream_, buffer_, request_, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec)
                return self->shutdown();
            self->answer();
        });
    }

private:
    void answer()
    {
        // The read's 30 seconds must not run on into the reply: a scripted wait of 40 seconds
        // would otherwise find the write already expired.
        stream_.expires_never();
        RecordedRequest recorded;
        recorded.method = std::string(request_.method_string());
        std::string target(request_.target());
        size_t question = target.find('?');
        recorded.path = target.substr(0, question);
        recorded.body = request_.body();
        recorded.contentType = std::string(request_[http::field::content_type]);
        if (question != std::string::npos)
            recorded.fields = net::parseFormBody(target.substr(question + 1));
        for (auto& field : net::parseFormBody(recorded.body))
            recorded.fields.push_back(std::move(field));
        recorded.func = recorded.field("func");

        ScriptedReply reply;
        // Only the end of the path counts, so a folder in front, such as "/s/", makes no
        // difference.
        if (endsWith(recorded.path, "json-gateway.php") || endsWith(recorded.path, "serverlist.php"))
            reply = server_.replyFor(recorded);
        else
            reply = ScriptedReply::withText("not found", 404);
        // Recorded before anything is sent, so a client that has its reply also finds its request
        // counted. Requests answered with 404 are recorded too.
        server_.record(std::move(recorded));

        // The general delay comes on top of the reply's own: 0.5 and 0.2 seconds make 0.7.
        reply.delaySeconds += server_.replyDelay();
        if (reply.delaySeconds > 0) {
            timer_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(reply.delaySeconds)));
            // The reply is captured by value, since the local one is gone when the timer fires.
            timer_.async_wait([self = shared_from_this(), reply](beast::error_code ec) {
                if (!ec)
                    self->send(reply);
            });
        } else {
            send(reply);
        }
    }

    void send(const ScriptedReply& reply)
    {
        if (reply.kind == ScriptedReply::Kind::Drop)
            return shutdown();
        // Shared with the completion handler, because the write reads from the response until it
        // has finished.
        auto response = std::make_shared<http::response<http::string_body>>();
        response->version(request_.version());
        response->result(static_cast<unsigned>(reply.status));
        response->set(http::field::server, "local game server");
        if (reply.kind == ScriptedReply::Kind::Json) {
            response->set(http::field::content_type, "application/json; charset=utf-8");
            response->body() = reply.json.dump();
        } else {
            response->set(http::field::content_type, "text/plain; charset=utf-8");
            response->body() = reply.text;
        }
        response->keep_alive(request_.keep_alive());
        // Comes after the body is set, since it derives the content length from it.
        response->prepare_payload();
        http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code ec, size_t) {
            if (ec || !response->keep_alive())
                return self->shutdown();
            self->read();
        });
    }

    void shutdown()
    {
        // Errors are ignored: the client may have closed its side already.
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.socket().close(ignored);
    }

    beast::tcp_stream stream_;
    asio::steady_timer timer_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    GameServer& server_;
};

} // namespace

GameServer::GameServer() = default;

GameServer::~GameServer()
{
    stop();
}

uint16_t GameServer::start(uint16_t port)
{
    // Lets start be called again on a running server; the old listener goes first.
    stop();
    auto& context = thread_.prepare();
    acceptor_ = std::make_unique<tcp::acceptor>(openLoopbackAcceptor(context, port));
    // Read back from the socket, as port 0 leaves the choice to the system.
    port_ = acceptor_->local_endpoint().port();
    accept();
    thread_.run();
    return port_;
}

void GameServer::stop()
{
    // The thread halts first, so no handler uses the acceptor while it is destroyed. The acceptor
    // goes before the context it was opened on.
    thread_.halt();
    acceptor_.reset();
    thread_.release(); // the sessions' pending handlers, and so the connections, go with it
}

void GameServer::accept()
{
    acceptor_->async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec)
            return;
        std::make_shared<HttpSession>(std::move(socket), *this)->read();
        // Each accept arms the next one; an error ends the chain.
        accept();
    });
}

std::string GameServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

std::string GameServer::gatewayUrl() const
{
    return baseUrl() + "json-gateway.php";
}

std::string GameServer::serverListUrl() const
{
    return baseUrl() + "s/serverlist.php";
}

void GameServer::script(const std::string& func, ScriptedReply reply)
{
    std::lock_guard lock(mutex_);
    scripts_[func].push_back(std::move(reply));
}

void GameServer::setRule(const std::string& func, ScriptedReply reply)
{
    std::lock_guard lock(mutex_);
    rules_[func] = std::move(reply);
}

void GameServer::handle(const std::string& func, Handler handler)
{
    std::lock_guard lock(mutex_);
    handlers_[func] = std::move(handler);
}

GameServer::Handler GameServer::handler(const std::string& func) const
{
    std::lock_guard lock(mutex_);
    auto it = handlers_.find(func);
    // Gives a copy, so a caller can wrap the present handler and register the result under the
    // same name.
    return it == handlers_.end() ? Handler() : it->second;
}

// Handlers stay registered, so a function falls back to its handler once its queue and rule are
// gone.
void GameServer::clearScripts()
{
    std::lock_guard lock(mutex_);
    scripts_.clear();
    rules_.clear();
}

std::vector<RecordedRequest> GameServer::requests() const
{
    // Returns a copy made under the lock, so the caller can walk it while new requests arrive.
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> GameServer::requests(const std::string& func) const
{
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> out;
    for (const auto& r : requests_)
        if (r.func == func)
            out.push_back(r);
    return out;
}

size_t GameServer::requestCount() const
{
    std::lock_guard lock(mutex_);
    return requests_.size();
}

size_t GameServer::requestCount(const std::string& func) const
{
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& r : requests_)
        n += r.func == func ? 1 : 0;
    return n;
}

void GameServer::clearRequests()
{
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void GameServer::record(RecordedRequest request)
{
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
}

void GameServer::setReplyDelay(double seconds)
{
    std::lock_guard lock(mutex_);
    replyDelay_ = seconds;
}

double GameServer::replyDelay() const
{
    std::lock_guard lock(mutex_);
    return replyDelay_;
}

ScriptedReply GameServer::replyFor(const RecordedRequest& request)
{
    // Copied out under the lock and called after its release: a handler may then call the server's
    // own methods, which take the same non-recursive mutex.
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        auto queued = scripts_.find(request.func);
        if (queued != scripts_.end() && !queued->second.empty()) {
            // A queued reply is used up, while a rule below is copied and stays for the next
            // request.
            ScriptedReply reply = std::move(queued->second.front());
            queued->second.pop_front();
            return reply;
        }
        auto rule = rules_.find(request.func);
        if (rule != rules_.end())
            return rule->second;
        auto found = handlers_.find(request.func);
        if (found != handlers_.end())
            handler = found->second;
    }
    if (!handler)
        return ScriptedReply::withJson(failureReply("未知的服务器函数 " + request.func));
    try {
        return ScriptedReply::withJson(handler(request));
    } catch (const std::exception& e) {
        // A handler that cannot answer (a bad parameter, a gap in the world)
        // answers like a failed call rather than taking the server down.
        return ScriptedReply::withJson(failureReply(e.what()));
    }
}

} // namespace localserver
