// The I/O thread of one local server: a fresh io_context per start, run on
// its own thread. stop() ends the thread and destroys the context, which
// closes every connection the server still held.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <memory>
#include <thread>

namespace localserver {

class ServerThread {
public:
    ServerThread() = default;
    ~ServerThread() { stop(); }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    // A new context for the next run; valid until stop().
    boost::asio::io_context& prepare();
    void run();
    // Ends the thread; the context (and what is bound to it) stays until release().
    void halt();
    // Destroys the context; objects bound to it must be gone first.
    void release();
    void stop()
    {
        halt();
        release();
    }
    bool running() const { return thread_.joinable(); }
    boost::asio::io_context* context() { return context_.get(); }

private:
    std::unique_ptr<boost::asio::io_context> context_;
    std::thread thread_;
};

// An acceptor on 127.0.0.1 at the given port (0 = any free one).
boost::asio::ip::tcp::acceptor openLoopbackAcceptor(boost::asio::io_context& context, uint16_t port);

} // namespace localserver
