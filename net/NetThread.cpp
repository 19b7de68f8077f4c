#include "net/NetThread.h"

#include <boost/asio/executor_work_guard.hpp>

#include <thread>

namespace net {

namespace {

class NetThread {
public:
    NetThread()
        : work_(boost::asio::make_work_guard(context_))
        , thread_([this] { context_.run(); })
    {
    }

    ~NetThread()
    {
        work_.reset();
        context_.stop();
        thread_.join();
    }

    boost::asio::io_context& context() { return context_; }

private:
    boost::asio::io_context context_;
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
