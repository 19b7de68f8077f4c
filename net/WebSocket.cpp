/*
 * Splits each socket into a WebSocket, which holds the state and handlers, and a connection that
 * does the I/O on the network thread. open(), send() and close() post work to the connection's
 * strand; results return through one shared event queue, and pollEvents() delivers them to the
 * handlers. A connection goes through name lookup, TCP connect, TLS for wss and the WebSocket
 * handshake, then reads in a loop until finish() ends it. Events hold their socket weakly, so
 * those of a destroyed socket are dropped.
 */
#include "net/WebSocket.h"

#include "engine/base/Guard.h"
#include "engine/base/Wake.h"
#include "net/NetThread.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// One such limit spans the TCP connect and the TLS handshake together; the WebSocket handshake
// then gets its own.
constexpr auto connectTimeout = std::chrono::seconds(10);

enum class EventKind { Open, Message, Close, Error };

struct SocketEvent {
    std::weak_ptr<WebSocket> socket;
    EventKind kind;
    std::string text;
};

// Never destroyed, so a socket closed late in the exit can still queue.
struct EventQueue {
    std::mutex mutex;
    std::deque<SocketEvent> events;
};

EventQueue& eventQueue()
{
    static auto* queue = new EventQueue;
    return *queue;
}

void queueEvent(const std::weak_ptr<WebSocket>& socket, EventKind kind, std::string text = {})
{
    EventQueue& q = eventQueue();
    {
        std::lock_guard lock(q.mutex);
        q.events.push_back(SocketEvent{socket, kind, std::move(text)});
    }
    engine::wakeMainLoop();
}

struct SocketUrl {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;
    std::string hostHeader;
};

// ws://host[:port][/path], wss://..., host may be a bracketed IPv6 address.
std::optional<SocketUrl> parseSocketUrl(const std::string& url)
{
    SocketUrl out;
    std::string rest;
    if (url.rfind("ws://", 0) == 0) {
        rest = url.substr(5);
    } else if (url.rfind("wss://", 0) == 0) {
        out.secure = true;
        rest = url.substr(6);
    } else {
        return std::nullopt;
    }
    size_t slash = rest.find_first_of("/?");
    std::string authority = rest.substr(0, slash);
    out.target = slash == std::string::npos ? "/" : rest.substr(slash);
    if (out.target.front() == '?')
        out.target.insert(out.target.begin(), '/');
    std::string defaultPort = out.secure ? "443" : "80";
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos)
            return std::nullopt;
        out.host = authority.substr(1, close - 1);
        std::string after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':')
            return std::nullopt;
        out.port = after.empty() ? defaultPort : after.substr(1);
    } else {
        size_t colon = authority.rfind(':');
        out.host = authority.substr(0, colon);
        out.port = colon == std::string::npos ? defaultPort : authority.substr(colon + 1);
    }
    if (out.host.empty() || out.port.empty() || out.port.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    out.hostHeader = authority;
    return out;
}

// Shared by the wss connections. The server's certificate must chain to the system's default
// authorities; connected() adds the check of the host name.
asio::ssl::context& tlsContext()
{
    static asio::ssl::context context = [] {
        asio::ssl::context c(asio::ssl::context::tls_client);
        c.set_default_verify_paths();
        c.set_verify_mode(asio::ssl::verify_peer);
        return c;
    }();
    return context;
}

} // namespace

// The I/O side of one socket. It lives on the network thread's strand and
// keeps itself alive through its pending operations; it only reaches the main
// thread through the event queue.
class SocketConnection {
public:
    virtual ~SocketConnection() = default;
    virtual void start() = 0;
    virtual void send(std::string text) = 0;
    virtual void close() = 0;
};

namespace {

// Once constructed, its flags, buffers and stream are touched by its methods only on the strand,
// so they need no lock. Pending handlers hold a shared_ptr to the connection and keep it alive
// until the last of them has run.
template <class Stream>
class Connection : public SocketConnection, public std::enable_shared_from_this<Connection<Stream>> {
public:
    template <class... Args>
    Connection(std::weak_ptr<WebSocket> owner, SocketUrl url, Args&&... streamArgs)
        : owner_(std::move(owner))
        , url_(std::move(url))
        , strand_(asio::make_strand(netIoContext()))
        , resolver_(strand_)
        , ws_(strand_, std::forward<Args>(streamArgs)...)
    {
    }

    // Not part of the constructor, because shared_from_this() works only once a shared_ptr owns
    // the object.
    void start() override
    {
        asio::dispatch(strand_, [self = this->shared_from_this()] { self->resolve(); });
    }

    void send(std::string text) override
    {
        asio::post(strand_, [self = this->shared_from_this(), text = std::move(text)]() mutable {
            if (!self->open_ || self->closing_ || self->finished_)
                return;
            self->outbox_.push_back(std::move(text));
            // The stream takes one write at a time. The text being written stays at the front, so
            // a size of 1 means that no write is running.
            if (self->outbox_.size() == 1)
                self->writeNext();
        });
    }

    void close() override
    {
        asio::post(strand_, [self = this->shared_from_this()] {
            // Set even when the lines below return early, so that a step completing later sees it
            // and finish() reports no error for an end that was asked for.
            self->userClosed_ = true;
            if (self->finished_ || self->closing_)
                return;
            if (!self->open_) {
                self->resolver_.cancel();
                beast::close_socket(beast::get_lowest_layer(self->ws_));
                return; // the pending step completes with an error and finishes
            }
            self->closing_ = true;
            self->ws_.async_close(websocket::close_code::normal, [self](beast::error_code ec) {
                if (ec)
                    self->finish(ec, "close");
                // otherwise the pending read ends with error::closed
            });
        });
    }

private:
    void resolve()
    {
        resolver_.async_resolve(url_.host, url_.port,
            [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                // The close may come after the lookup succeeded but before this handler runs, too
                // late to cancel it, so the flag is checked as well as the error.
                if (ec || self->userClosed_)
                    return self->finish(ec ? ec : asio::error::operation_aborted, "resolve");
                beast::get_lowest_layer(self->ws_).expires_after(connectTimeout);
                beast::get_lowest_layer(self->ws_).async_connect(results,
                    [self](beast::error_code ec, const tcp::endpoint&) { self->connected(ec); });
            });
    }

    void connected(beast::error_code ec)
    {
        if (ec || userClosed_)
            return finish(ec ? ec : asio::error::operation_aborted, "connect");
        if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>) {
            auto& tls = ws_.next_layer();
            // The name sent to the server and the one its certificate is checked against must both
            // be set before the handshake, which uses them.
            if (!SSL_set_tlsext_host_name(tls.native_handle(), url_.host.c_str()))
                return finish(beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()),
                    "tls");
            tls.set_verify_callback(asio::ssl::host_name_verification(url_.host));
            tls.async_handshake(asio::ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code ec) {
                if (ec || self->userClosed_)
                    return self->finish(ec ? ec : asio::error::operation_aborted, "tls");
                self->handshake();
            });
        } else {
            handshake();
        }
    }

    void handshake()
    {
        // Ends the deadline set for connecting; left on, it would cut off the open connection.
        // From here the WebSocket stream's own timeouts apply.
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = connectTimeout;
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
        ws_.async_handshake(url_.hostHeader, url_.target, [self = this->shared_from_this()](beast::error_code ec) {
            if (ec || self->userClosed_)
                return self->finish(ec ? ec : asio::error::operation_aborted, "handshake");
            // Set before the event is queued, so a send() made in onOpen finds the connection
            // open.
            self->open_ = true;
            queueEvent(self->owner_, EventKind::Open);
            self->read();
        });
    }

    void read()
    {
        ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, size_t) {
            if (ec)
                return self->finish(ec, "read");
            queueEvent(self->owner_, EventKind::Message, beast::buffers_to_string(self->buffer_.data()));
            // async_read appends to the buffer, so without this the next message would begin with
            // this one.
            self->buffer_.consume(self->buffer_.size());
            self->read();
        });
    }

    void writeNext()
    {
        ws_.text(true);
        // The buffer only refers to the text, which must stay in place until the write ends;
        // push_back on a deque does not move it.
        ws_.async_write(asio::buffer(outbox_.front()), [self = this->shared_from_this()](beast::error_code ec, size_t) {
            if (ec)
                return self->finish(ec, "write");
            self->outbox_.pop_front();
            if (!self->outbox_.empty() && !self->closing_)
                self->writeNext();
        });
    }

    // Ends the connection once: an error unless it closed cleanly or was
    // closed on purpose, then the close.
    void finish(beast::error_code ec, const char* step)
    {
        // A pending read and write can both fail; only the first gets through, so one Close is
        // queued.
        if (finished_)
            return;
        finished_ = true;
        bool clean = ec == websocket::error::closed || userClosed_;
        // Error goes before Close, so onError runs before onClose. Its text is the step and the
        // system's message, as in "connect: " and the reason.
        if (!clean)
            queueEvent(owner_, EventKind::Error, std::string(step) + ": " + ec.message());
        queueEvent(owner_, EventKind::Close);
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    // Weak, because the WebSocket owns the connection: a strong pointer back would keep both
    // alive, and the destructor that closes would never run.
    std::weak_ptr<WebSocket> owner_;
    SocketUrl url_;
    asio::strand<asio::io_context::executor_type> strand_;
    tcp::resolver resolver_;
    websocket::stream<Stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    bool open_ = false;
    bool closing_ = false;
    bool userClosed_ = false;
    bool finished_ = false;
};

} // namespace

// Each handler is copied before it runs, so it may replace or clear itself.
struct SocketEventDelivery {
    template <class Fn, class... Args>
    static void run(const Fn& handler, const Args&... args)
    {
        if (!handler)
            return;
        Fn copy = handler;
        engine::guardedCall([&] { copy(args...); });
    }

    static void deliver(WebSocket& socket, SocketEvent& event)
    {
        using State = WebSocket::State;
        switch (event.kind) {
        case EventKind::Open:
            if (socket.state_ != State::Connecting)
                return; // closed before the open arrived
            socket.state_ = State::Open;
            run(socket.onOpen);
            break;
        case EventKind::Message:
            // After close() the state is Closing, so messages already queued are dropped.
            if (socket.state_ == State::Open)
                run(socket.onMessage, event.text);
            break;
        case EventKind::Error:
            run(socket.onError, event.text);
            break;
        case EventKind::Close:
            socket.state_ = State::Closed;
            run(socket.onClose);
            break;
        }
    }
};

std::shared_ptr<WebSocket> WebSocket::create()
{
    return std::shared_ptr<WebSocket>(new WebSocket());
}

// The connection outlives this object through its handlers while it closes; the events it still
// queues are discarded by pollEvents().
WebSocket::~WebSocket()
{
    if (connection_)
        connection_->close();
}

void WebSocket::open(const std::string& url)
{
    // One object serves one connection: opening again, even after a close, does nothing.
    if (opened_)
        return;
    opened_ = true;
    state_ = State::Connecting;
    std::weak_ptr<WebSocket> self = weak_from_this();
    auto parsed = parseSocketUrl(url);
    if (!parsed) {
        // Reported through the queue, so the handlers run from pollEvents() and not inside open().
        // connection_ stays null, which send() and close() allow for.
        queueEvent(self, EventKind::Error, "not a ws:// or wss:// address: " + url);
        queueEvent(self, EventKind::Close);
        return;
    }
    if (parsed->secure)
        connection_ = std::make_shared<Connection<beast::ssl_stream<beast::tcp_stream>>>(self, *parsed, tlsContext());
    else
        connection_ = std::make_shared<Connection<beast::tcp_stream>>(self, *parsed);
    connection_->start();
}

// True means the text was handed to the network thread, not that it was sent: the connection drops
// it if it has ended or is closing by then.
bool WebSocket::send(const std::string& text)
{
    if (state_ != State::Open || !connection_)
        return false;
    connection_->send(text);
    return true;
}

void WebSocket::close()
{
    State s = state_;
    if (s == State::Closing || s == State::Closed)
        return;
    state_ = State::Closing;
    if (connection_)
        connection_->close();
}

void WebSocket::pollEvents()
{
    static bool delivering = false; // a callback that polls again does nothing
    if (delivering)
        return;
    delivering = true;
    EventQueue& q = eventQueue();
    size_t ready;
    {
        std::lock_guard lock(q.mutex);
        ready = q.events.size();
    }
    for (; ready > 0; --ready) {
        SocketEvent event;
        {
            // Held only to take the event: a handler may call open(), which for a bad address
            // queues events under this same mutex.
            std::lock_guard lock(q.mutex);
            if (q.events.empty())
                break;
            event = std::move(q.events.front());
            q.events.pop_front();
        }
        // The shared_ptr keeps the socket alive through the handler, even if the handler drops the
        // last other one.
        if (auto socket = event.socket.lock())
            SocketEventDelivery::deliver(*socket, event);
    }
    delivering = false;
}

} // namespace net
