#include "net/NetThread.h"

#include <boost/asio/executor_work_guard.hpp>

#include <thread>

namespace net {

namespace {

class NetThread {
public:
    NetThread()
        : context_(new boost::asio::io_context(1))
        , work_(boost::asio::make_work_guard(*context_))
        , thread_([this] { context_->run(); })
    {
    }

    // The thread stops at exit, but the context is kept: sockets held by
    // objects destroyed later in the exit (a global chat connection, say)
    // still have a live context to close against.
    ~NetThread()
    {
        work_.reset();
        context_->stop();
        thread_.join();
    }

    boost::asio::io_context& context() { return *context_; }

private:
    boost::asio::io_context* context_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
    std::thread thread_;
};

} // namespace

boost::asio::io_context& netIoContext()
{
    static NetThread thread;
    return thread.context();
}

} // namespace net
