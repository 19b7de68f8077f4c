// The network thread that runs the sockets' I/O. Started on first use; only
// the net library's own code posts work to it.
#pragma once

#include <boost/asio/io_context.hpp>

namespace net {

boost::asio::io_context& netIoContext();

} // namespace net
