// Asynchronous HTTP requests (POST of a form body, GET) for the game server
// and the server-list endpoint. Transfers run on a network thread; their
// completions wait in a queue until the main loop calls poll(), so no call
// here blocks the loop and every callback runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace net {

struct HttpResponse {
    long status = 0; // 0 when no reply came: refused, reset, timed out
    std::string body;
    std::string error; // why no reply came; empty when one did
};

class HttpClient {
public:
    static HttpClient& instance();

    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The body goes out as application/x-www-form-urlencoded, as given
    // (already encoded). Returns the request id for cancel().
    uint64_t post(const std::string& url, const std::string& body, double timeoutSeconds, Callback cb);
    uint64_t get(const std::string& url, double timeoutSeconds, Callback cb);

    // Its callback never runs; the transfer is abandoned.
    void cancel(uint64_t id);

    // Runs the completions that have arrived, one at a time, each through
    // engine::guardedCall. A call made from inside a completion does nothing.
    void poll();

    // Requests whose callback has neither run nor been cancelled.
    size_t pending() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace net
