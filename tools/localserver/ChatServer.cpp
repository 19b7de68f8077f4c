/*
 * Runs a WebSocket chat server on the loopback address: it records every frame it receives and, in
 * world mode, also answers logins, relays chat lines and sends timed ones. A ChatSession drives
 * one connection and reports to the ChatServer through opened, received and closed. Socket and
 * timer handlers run on the context of thread_, and push, closeAll and dropAll post their work
 * there instead of touching sessions directly. mutex_ guards what callers outside may read: the
 * session list, the recorded frames and the connection count. World mode has to be enabled before
 * start, which decides there whether to set the timers.
 */
#include "tools/localserver/ChatServer.h"

#include "net/UrlEncoding.h"
#include "tools/localserver/HandlerBasics.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <chrono>
#include <deque>

namespace localserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Ids arrive as numbers or decimal text.
long long idOf(const nlohmann::json& value)
{
    if (value.is_number())
        return value.get<long long>();
    if (value.is_string()) {
        // Leading digits are enough here, so "12ab" gives 12. Text without a number, or one too
        // large, throws and falls through to 0, which stands for no id.
        try {
            return std::stoll(value.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

// A value that is not text is written out as JSON, so structured content survives as a string.
std::string textOf(const nlohmann::json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Takes fractions of a second, so 0.25 becomes 250 ms; the cast is needed because the timers take
// the clock's own integer duration.
std::chrono::steady_clock::duration toDuration(double seconds)
{
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace

// The server keeps only weak pointers to a session. What keeps it alive is the shared_ptr captured
// by each pending operation, so it is destroyed once the last one has completed.
class ChatSession : public std::enable_shared_from_this<ChatSession> {
public:
    ChatSession(tcp::socket socket, ChatServer& server, int id)
        : ws_(std::move(socket))
        , server_(server)
        , id_(id)
    {
    }

    int id() const { return id_; }

    // Who the client said it is ("login", "setcid", "setuinfo").
    long long uid = 0;
    std::string uname;
    // Stays 0 until the client names one; deliverSay treats 0 as belonging to no group.
    long long cid = 0;
    // Passed on unchanged as from_uinfo in this player's lines.
    nlohmann::json uinfo = nlohmann::json::object();
    // Chat lines and broadcasts skip a session until this is set; pings and push do not.
    bool loggedIn = false;

    // shared_from_this needs the session to be owned by a shared_ptr already. The timeouts are set
    // before the accept so that they cover the handshake too. The server learns of the session
    // only after the handshake; if that fails, the last reference goes and the session with it.
    void run()
    {
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.async_accept([self = shared_from_this()](beast::error_code ec) {
            if (ec)
                return;
            self->server_.opened(self);
            self->read();
        });
    }

    // A stream allows one write at a time, so texts wait in outbox_ and the front one is being
    // written. A size of 1 after the push means nothing was in flight and the chain must be
    // started; otherwise writeNext's handler goes on with it. Call it on the context's thread.
    void send(std::string text)
    {
        if (closing_)
            return;
        outbox_.push_back(std::move(text));
        if (outbox_.size() == 1)
            writeNext();
    }

    // Starts the closing handshake and returns. The pending read then ends with an error, and that
    // is what takes the session off the server's list.
    void close()
    {
        if (closing_)
            return;
        closing_ = true; // a write in flight finishes; nothing new is queued
        ws_.async_close(websocket::close_code::going_away, [self = shared_from_this()](beast::error_code) {});
    }

    // Cuts the TCP connection with no closing handshake, so the client sees a lost connection.
    // Errors are ignored because the socket may be gone already.
    void drop()
    {
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

private:
    // Reads one whole message, hands it over, and only then asks for the next, so the frames of a
    // connection are handled in order. Any error, a normal close included, ends the loop and
    // removes the session.
    void read()
    {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) {
                self->server_.closed(self->id_);
                return;
            }
            std::string text = beast::buffers_to_string(self->buffer_.data());
            // The text was copied out above; without emptying the buffer the next message would be
            // appended to this one.
            self->buffer_.consume(self->buffer_.size());
            self->server_.received(*self, text);
            self->read();
        });
    }

    void writeNext()
    {
        ws_.text(true);
        // asio::buffer only points at the string, so it has to stay at the front of the queue
        // until the handler runs and pops it.
        ws_.async_write(asio::buffer(outbox_.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec)
                return;
            if (!self->outbox_.empty())
                self->outbox_.pop_front();
            if (!self->outbox_.empty())
                self->writeNext();
        });
    }

    websocket::stream<beast::tcp_stream> ws_;
    ChatServer& server_;
    int id_;
    beast::flat_buffer buffer_;
    // A deque keeps its elements in place on push_back, so queueing more text does not move the
    // string being written.
    std::deque<std::string> outbox_;
    bool closing_ = false;
};

// The timers are bound to the io_context and must be destroyed before it is.
struct ChatServer::Timers {
    explicit Timers(asio::io_context& context)
        : ping(context)
        , broadcast(context)
        , talk(context)
    {
    }
    asio::steady_timer ping;
    asio::steady_timer broadcast;
    asio::steady_timer talk;
};

ChatServer::ChatServer() = default;

// Handlers capture this, so the thread has to be halted before the members go away.
ChatServer::~ChatServer()
{
    stop();
}

// Call it before start: it fills the history without a lock, and start looks at world_ once. A
// second call would add the talkers' lines again.
void ChatServer::enableWorld(ChatWorldOptions options)
{
    world_ = true;
    options_ = std::move(options);
    // The talkers' lines, one round of each in turn, are the history a new
    // player finds offline.
    size_t longest = 0;
    for (const auto& talker : options_.talkers)
        if (talker.is_object() && talker.contains("lines") && talker["lines"].is_array())
            longest = std::max(longest, talker["lines"].size());
    // Goes round by round: a talker with lines a1, a2 and one with b1 give a1, b1, a2. Talkers
    // that have run out are skipped.
    for (size_t i = 0; i < longest; ++i)
        for (const auto& talker : options_.talkers)
            if (talker.is_object() && talker.contains("lines") && talker["lines"].is_array() && i < talker["lines"].size())
                talkerLine(talker, textOf(talker["lines"][i]));
}

// Stops a running server first, so it can be used to restart. The port is read back from the
// acceptor and returned. The first accept and the timers are set up before the thread runs, so no
// handler can meet half-made state.
uint16_t ChatServer::start(uint16_t port)
{
    stop();
    auto& context = thread_.prepare();
    acceptor_ = std::make_unique<tcp::acceptor>(openLoopbackAcceptor(context, port));
    port_ = acceptor_->local_endpoint().port();
    timers_ = std::make_unique<Timers>(context);
    accept();
    if (world_) {
        schedulePing();
        scheduleBroadcast();
        scheduleTalk();
    }
    thread_.run();
    return port_;
}

// The order matters: halting comes first so that no handler uses the timers or the acceptor while
// they are destroyed, and both go before the context they belong to. The destructor and start call
// this too, so it also runs on a server that was never started.
void ChatServer::stop()
{
    thread_.halt();
    timers_.reset();
    acceptor_.reset();
    {
        std::lock_guard lock(mutex_);
        sessions_.clear();
    }
    thread_.release(); // the sessions go with their pending handlers
}

std::string ChatServer::address() const
{
    return "127.0.0.1:" + std::to_string(port_);
}

std::string ChatServer::url() const
{
    return "ws://" + address();
}

// Keeps one accept pending and renews it after each connection; an error, such as the one on
// shutdown, ends the loop.
void ChatServer::accept()
{
    acceptor_->async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec)
            return;
        // Closes the connection before any WebSocket handshake and without counting it.
        if (refuse_) {
            beast::error_code ignored;
            socket.close(ignored);
        } else {
            int id;
            {
                std::lock_guard lock(mutex_);
                // Ids start at 1, which leaves 0 free to mean all connections in push. stop does
                // not reset the count, so ids are not reused after a restart.
                id = ++accepted_;
            }
            std::make_shared<ChatSession>(std::move(socket), *this, id)->run();
        }
        accept();
    });
}

// Returns a copy, so the caller can go through it while new frames arrive.
std::vector<ChatFrame> ChatServer::frames() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

void ChatServer::clearFrames()
{
    std::lock_guard lock(mutex_);
    frames_.clear();
}

// A session leaves this count when its read fails, so the number falls a little after closeAll or
// dropAll return.
size_t ChatServer::openConnections() const
{
    std::lock_guard lock(mutex_);
    return sessions_.size();
}

// Counts at the TCP accept, so connections whose WebSocket handshake failed are included.
int ChatServer::acceptedConnections() const
{
    std::lock_guard lock(mutex_);
    return accepted_;
}

// Turns the weak pointers into owning ones under the lock and returns them, so callers send
// without holding mutex_ and no session vanishes during their loop.
std::vector<std::shared_ptr<ChatSession>> ChatServer::liveSessions()
{
    std::vector<std::shared_ptr<ChatSession>> live;
    std::lock_guard lock(mutex_);
    for (auto& [id, weak] : sessions_)
        if (auto session = weak.lock())
            live.push_back(std::move(session));
    return live;
}

// Does nothing when the server has no context. The text is captured by copy because the posted
// work outlives this call. Connection 0 reaches all open sessions, logged in or not.
void ChatServer::push(const std::string& text, int connection)
{
    if (!thread_.context())
        return;
    asio::post(*thread_.context(), [this, text, connection] {
        for (auto& session : liveSessions())
            if (connection == 0 || session->id() == connection)
                session->send(text);
    });
}

// Asks each session for an orderly close and returns before it has happened.
void ChatServer::closeAll()
{
    if (!thread_.context())
        return;
    asio::post(*thread_.context(), [this] {
        for (auto& session : liveSessions())
            session->close();
    });
}

// Like closeAll, but cuts the connections without the closing handshake.
void ChatServer::dropAll()
{
    if (!thread_.context())
        return;
    asio::post(*thread_.context(), [this] {
        for (auto& session : liveSessions())
            session->drop();
    });
}

void ChatServer::opened(const std::shared_ptr<ChatSession>& session)
{
    std::lock_guard lock(mutex_);
    sessions_[session->id()] = session;
}

void ChatServer::closed(int connection)
{
    std::lock_guard lock(mutex_);
    sessions_.erase(connection);
}

// Text that is not JSON is recorded as well, with a null frame beside the raw text.
void ChatServer::received(ChatSession& session, const std::string& text)
{
    nlohmann::json frame = nlohmann::json::parse(text, nullptr, false);
    if (frame.is_discarded())
        frame = nullptr;
    {
        // The lock ends with this block, because answering can reach liveSessions, which takes
        // mutex_ again.
        std::lock_guard lock(mutex_);
        frames_.push_back(ChatFrame{session.id(), text, frame});
    }
    if (world_ && frame.is_object())
        answerInWorld(session, frame);
}

// Runs on the context's thread, which is why history_ is used here without the mutex. Frames of
// other types get no answer.
void ChatServer::answerInWorld(ChatSession& session, const nlohmann::json& frame)
{
    std::string type = frame.value("type", "");
    if (type == "login") {
        session.uid = idOf(frame.value("uid", nlohmann::json()));
        session.uname = frame.value("uname", "");
        session.cid = idOf(frame.value("cid", nlohmann::json()));
        if (frame.contains("uinfo") && frame["uinfo"].is_object())
            session.uinfo = frame["uinfo"];
        session.loggedIn = true;
        session.send(nlohmann::json{{"type", "login"}}.dump());
    } else if (type == "setcid") {
        session.cid = idOf(frame.value("cid", nlohmann::json()));
    } else if (type == "setuinfo") {
        if (frame.contains("uinfo") && frame["uinfo"].is_object())
            session.uinfo = frame["uinfo"];
    } else if (type == "say") {
        deliverSay(session, frame);
    } else if (type == "getofflinemessage") {
        std::string channel = frame.value("to_channel", "w");
        long long to = idOf(frame.value("to_uid", nlohmann::json()));
        // Builds the key deliverSay stores under. On channel "u" the asking player's own uid is
        // used, not to_uid: player 7 reads "u:7", the lines sent to them. Channel "c" with to_uid
        // 12 reads "c:12".
        std::string key = channel == "w" ? "w" : channel + ":" + std::to_string(channel == "u" ? session.uid : to);
        long long pageSize = idOf(frame.value("pagesize", nlohmann::json(20)));
        const auto& lines = history_[key];
        // Takes the newest lines, oldest first: of 50 lines a page of 20 covers indexes 30 to 49.
        // A page size of 0 or less gives the whole list.
        size_t count = pageSize > 0 ? std::min(lines.size(), static_cast<size_t>(pageSize)) : lines.size();
        nlohmann::json data = nlohmann::json::array();
        for (size_t i = lines.size() - count; i < lines.size(); ++i)
            data.push_back(lines[i]);
        session.send(nlohmann::json{{"type", "getofflinemessage"}, {"to_channel", channel}, {"data", data}}.dump());
    }
}

// Live lines carry the sender's name and the text percent-encoded; the
// offline lists keep the same records.
void ChatServer::deliverSay(ChatSession& from, const nlohmann::json& frame)
{
    std::string channel = frame.value("to_channel", "w");
    long long to = idOf(frame.value("to_uid", nlohmann::json()));
    // The sender's fields come from the session, not from the frame, so a line carries what login
    // or setuinfo last stored.
    nlohmann::json line = {
        {"type", "say"},
        {"from_uid", from.uid},
        {"from_uname", net::percentEncode(from.uname)},
        {"from_utype", "player"},
        {"from_uinfo", from.uinfo},
        {"to_channel", channel},
        {"to_uid", to},
        {"content", net::percentEncode(frame.value("content", ""))},
        {"time", now()},
    };
    std::string key = channel == "w" ? "w" : channel + ":" + std::to_string(to);
    auto& lines = history_[key];
    lines.push_back(line);
    // Drops the oldest lines beyond the limit: 101 lines with a limit of 100 lose one from the
    // front.
    if (lines.size() > options_.historySize)
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(lines.size() - options_.historySize));

    std::string text = line.dump();
    for (auto& session : liveSessions()) {
        if (!session->loggedIn)
            continue;
        // "w" reaches everyone logged in. "c" reaches sessions whose cid equals a target other
        // than 0, so players without a cid do not form a group. Any other channel reaches the
        // target uid and the sending connection, which thus sees its own line.
        bool reaches = channel == "w" || (channel == "c" && session->cid == to && to != 0)
            || (channel != "w" && channel != "c" && (session->uid == to || session.get() == &from));
        if (reaches)
            session->send(text);
    }
}

// An interval of 0 or less turns the pings off. Each run sets the timer again, and a cancelled
// wait ends the chain.
void ChatServer::schedulePing()
{
    if (options_.pingSeconds <= 0)
        return;
    timers_->ping.expires_after(toDuration(options_.pingSeconds));
    timers_->ping.async_wait([this](beast::error_code ec) {
        if (ec)
            return;
        std::string ping = nlohmann::json{{"type", "ping"}}.dump();
        for (auto& session : liveSessions())
            session->send(ping);
        schedulePing();
    });
}

void ChatServer::scheduleBroadcast()
{
    if (options_.broadcastSeconds <= 0 || options_.broadcasts.empty())
        return;
    timers_->broadcast.expires_after(toDuration(options_.broadcastSeconds));
    timers_->broadcast.async_wait([this](beast::error_code ec) {
        if (ec)
            return;
        // The counter wraps around the list: with three broadcasts the order is 0, 1, 2, 0.
        const nlohmann::json& segments = options_.broadcasts[nextBroadcast_++ % options_.broadcasts.size()];
        nlohmann::json line = {
            {"type", "say"},
            {"from_uid", 0},
            {"from_uname", ""},
            {"from_utype", "system"},
            {"from_uinfo", nlohmann::json::object()},
            {"to_channel", "w"},
            {"to_uid", 0},
            {"content", net::percentEncode(segments.dump())},
            {"time", now()},
        };
        std::string text = line.dump();
        for (auto& session : liveSessions())
            if (session->loggedIn)
                session->send(text);
        scheduleBroadcast();
    });
}

// Stores the line in the world history and returns its text without sending it: enableWorld uses
// just the storing, scheduleTalk sends the result as well.
std::string ChatServer::talkerLine(const nlohmann::json& talker, const std::string& content)
{
    nlohmann::json line = {
        {"type", "say"},
        {"from_uid", talker.value("uid", nlohmann::json(0))},
        {"from_uname", net::percentEncode(talker.value("uname", ""))},
        {"from_utype", "player"},
        {"from_uinfo", talker.value("uinfo", nlohmann::json::object())},
        {"to_channel", "w"},
        {"to_uid", 0},
        {"content", net::percentEncode(content)},
        {"time", now()},
    };
    auto& lines = history_["w"];
    lines.push_back(line);
    if (lines.size() > options_.historySize)
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(lines.size() - options_.historySize));
    return line.dump();
}

// Lists the turns talker by talker: two lines for the first and one for the second give (0,0),
// (0,1), (1,0). This differs from enableWorld, which alternates between talkers.
void ChatServer::scheduleTalk()
{
    std::vector<std::pair<size_t, size_t>> turns; // talker, line
    for (size_t t = 0; t < options_.talkers.size(); ++t) {
        const auto& talker = options_.talkers[t];
        if (talker.is_object() && talker.contains("lines") && talker["lines"].is_array())
            for (size_t i = 0; i < talker["lines"].size(); ++i)
                turns.emplace_back(t, i);
    }
    if (options_.talkSeconds <= 0 || turns.empty())
        return;
    timers_->talk.expires_after(toDuration(options_.talkSeconds));
    timers_->talk.async_wait([this, turns](beast::error_code ec) {
        if (ec)
            return;
        // The pair holds indexes into options_.talkers, so the talkers must stay unchanged while
        // the timer is running.
        const auto [t, i] = turns[nextTalk_++ % turns.size()];
        const auto& talker = options_.talkers[t];
        std::string text = talkerLine(talker, textOf(talker["lines"][i]));
        for (auto& session : liveSessions())
            if (session->loggedIn)
                session->send(text);
        scheduleTalk();
    });
}

} // namespace localserver
