// A WebSocket client connection (ws:// or wss://) carrying text frames. The
// I/O runs on the network thread; open, message, close and error are queued
// and run on the main thread from net::pollAll(), each through
// engine::guardedCall. readyState() changes when those events are delivered,
// so a callback always sees the state its event stands for.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace net {

class SocketConnection;

class WebSocket : public std::enable_shared_from_this<WebSocket> {
public:
    // 0 connecting, 1 open, 2 closing, 3 closed.
    enum class State { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };

    static std::shared_ptr<WebSocket> create();
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    std::function<void()> onOpen;
    std::function<void(const std::string&)> onMessage;
    std::function<void()> onClose;
    std::function<void(const std::string&)> onError;

    // Starts connecting; a socket opens once. A failure to connect (refused,
    // bad address, handshake) reports onError, then onClose.
    void open(const std::string& url);

    // Queues one text frame; false (and nothing sent) unless the socket is open.
    bool send(const std::string& text);

    // Closes with a close frame, or stops a connection still being made;
    // onClose follows.
    void close();

    State readyState() const { return state_.load(); }

    // Delivers the queued events of all sockets; net::pollAll() calls it.
    static void pollEvents();

private:
    WebSocket() = default;

    friend struct SocketEventDelivery;
    std::atomic<State> state_{State::Closed};
    bool opened_ = false;
    std::shared_ptr<SocketConnection> connection_;
};

} // namespace net
