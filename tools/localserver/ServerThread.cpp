/*
 * Builds an io_context, runs it on one thread and tears both down in order. Callers bind their
 * objects between prepare() and run(); halt() joins the thread before release() destroys the
 * context it uses.
 */
#include "tools/localserver/ServerThread.h"

#include <boost/asio/executor_work_guard.hpp>

namespace localserver {

namespace asio = boost::asio;

asio::io_context& ServerThread::prepare()
{
    stop();
    context_ = std::make_unique<asio::io_context>(1);
    return *context_;
}

void ServerThread::run()
{
    thread_ = std::thread([context = context_.get()] {
        // Without the guard, run() would return as soon as no work is pending, ending the thread
        // early.
        auto work = asio::make_work_guard(*context);
        context->run();
    });
}

void ServerThread::halt()
{
    if (context_)
        context_->stop();
    if (thread_.joinable())
        thread_.join();
}

void ServerThread::release()
{
    context_.reset();
}

asio::ip::tcp::acceptor openLoopbackAcceptor(asio::io_context& context, uint16_t port)
{
    asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    asio::ip::tcp::acceptor acceptor(context);
    acceptor.open(endpoint.protocol());
    // Lets a restart bind the port while old connections linger in TIME_WAIT.
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    return acceptor;
}

} // namespace localserver
