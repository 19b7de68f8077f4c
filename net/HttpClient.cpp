/*
 * Requests pass from the calling thread to one network thread and their results pass back, through
 * queues guarded by a mutex. submit() registers the callback and queues the request; run() starts
 * it on curl's multi handle, and finish() queues the result for poll(), which runs the callback.
 * An id's entry in the callback map means the request is still wanted: cancel() and poll() remove
 * it, and run(), finish() and poll() look for it before going on. While the network thread lives,
 * other threads use the multi handle only to wake it.
 */
#include "net/HttpClient.h"

#include "engine/base/Guard.h"
#include "engine/base/Wake.h"

#include <curl/curl.h>

#include <atomic>
#include <cmath>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace net {

namespace {

struct Submission {
    uint64_t id = 0;
    std::string url;
    bool isPost = false;
    std::string body;
    long timeoutMs = 0;
};

struct Completion {
    uint64_t id = 0;
    HttpResponse response;
};

// One transfer owned by the network thread.
struct Transfer {
    uint64_t id = 0;
    // curl does not copy a body given as CURLOPT_POSTFIELDS, so it is kept here until the transfer
    // is released.
    std::string postData;
    std::string received;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
};

// curl may deliver a body in many pieces, so each is appended. Returning anything but the number
// of bytes offered would make curl abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* userData)
{
    static_cast<Transfer*>(userData)->received.append(data, size * count);
    return size * count;
}

long toMilliseconds(double seconds)
{
    // Written as a negation so that NaN lands here too. The result must not be 0, which curl takes
    // as no timeout at all.
    if (!(seconds > 0))
        return 1;
    // Rounds up, so 0.0004 s becomes 1 ms, not 0, and 2.5 s gives 2500. The cap keeps the value
    // within a 32-bit long.
    double ms = std::ceil(seconds * 1000.0);
    return ms > 2.0e9 ? 2000000000L : static_cast<long>(ms);
}

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::thread worker;
    std::atomic<bool> stopping{false};

    mutable std::mutex mutex;
    uint64_t nextId = 1;
    std::deque<Submission> submissions;
    std::vector<uint64_t> cancellations;
    std::deque<Completion> completions;
    // An entry stays from submit() until poll() takes it or cancel() erases it; an empty callback
    // gets one too.
    std::unordered_map<uint64_t, Callback> callbacks;
    bool polling = false; // main thread only

    // Network thread only.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;

    Impl()
    {
        initCurlOnce();
        multi = curl_multi_init();
        worker = std::thread([this] { run(); });
    }

    ~Impl()
    {
        stopping = true;
        // Ends a curl_multi_poll() in progress, so that join() need not wait out its one-second
        // limit. Only after the join may this thread touch the transfers.
        curl_multi_wakeup(multi);
        worker.join();
        for (auto& [easy, transfer] : transfers)
            release(easy);
        transfers.clear();
        curl_multi_cleanup(multi);
    }

    uint64_t submit(Submission s, Callback cb)
    {
        uint64_t id;
        {
            // Callback and submission go in under one lock, because run() drops a submission whose
            // id has no callback.
            std::lock_guard lock(mutex);
            id = nextId++;
            s.id = id;
            callbacks.emplace(id, std::move(cb));
            submissions.push_back(std::move(s));
        }
        curl_multi_wakeup(multi);
        return id;
    }

    void release(CURL* easy)
    {
        auto it = transfers.find(easy);
        // The handle leaves the multi before its header list is freed, because curl may use the
        // list until then. Callers erase the Transfer only afterwards, as the handle also points
        // into its buffers.
        curl_multi_remove_handle(multi, easy);
        if (it != transfers.end())
            curl_slist_free_all(it->second->headers);
        curl_easy_cleanup(easy);
    }

    void start(Submission& s)
    {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = s.id;
        CURL* easy = curl_easy_init();
        if (!easy) {
            finish(s.id, HttpResponse{0, {}, "could not create a transfer"});
            return;
        }
        curl_easy_setopt(easy, CURLOPT_URL, s.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, s.timeoutMs);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A fresh connection per request: curl silently re-sends a request
        // whose reused connection died without a reply, and a game request
        // the server already carried out must not run twice.
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        if (s.isPost) {
            transfer->postData = std::move(s.body);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postData.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postData.c_str());
            // No "Expect: 100-continue" wait before larger bodies.
            transfer->headers = curl_slist_append(nullptr, "Expect:");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        transfers.emplace(easy, std::move(transfer));
        curl_multi_add_handle(multi, easy);
    }

    void finish(uint64_t id, HttpResponse response)
    {
        {
            std::lock_guard lock(mutex);
            // Cancelled while it was running: the result is dropped and the main loop is not
            // woken.
            if (!callbacks.count(id))
                return;
            completions.push_back(Completion{id, std::move(response)});
        }
        // The callback runs as soon as the main loop can, not at its next frame.
        engine::wakeMainLoop();
    }

    void collectFinished()
    {
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            // Copied out first, since msg is no longer valid once release() removes the handle.
            CURL* easy = msg->easy_handle;
            CURLcode result = msg->data.result;
            auto it = transfers.find(easy);
            if (it == transfers.end())
                continue;
            Transfer& t = *it->second;
            HttpResponse response;
            // CURLE_OK means a reply arrived, whatever its status: a 404 comes with status 404,
            // its body and an empty error.
            if (result == CURLE_OK) {
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
                response.body = std::move(t.received);
            } else {
                response.error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
            }
            uint64_t id = t.id;
            release(easy);
            transfers.erase(it);
            finish(id, std::move(response));
        }
    }

    void dropCancelled(const std::vector<uint64_t>& ids)
    {
        for (uint64_t id : ids) {
            for (auto it = transfers.begin(); it != transfers.end(); ++it) {
                if (it->second->id == id) {
                    release(it->first);
                    transfers.erase(it);
                    break;
                }
            }
        }
    }

    void run()
    {
        while (!stopping) {
            std::deque<Submission> fresh;
            std::vector<uint64_t> cancelled;
            {
                std::lock_guard lock(mutex);
                fresh.swap(submissions);
                cancelled.swap(cancellations);
            }
            for (auto& s : fresh) {
                bool wanted;
                {
                    std::lock_guard lock(mutex);
                    // A submission cancelled while queued has lost its callback and is not
                    // started. If the cancel comes just after this check, its id is in the next
                    // pass's list and dropCancelled() ends the transfer.
                    wanted = callbacks.count(s.id) > 0;
                }
                if (wanted)
                    start(s);
            }
            dropCancelled(cancelled);
            int running = 0;
            curl_multi_perform(multi, &running);
            collectFinished();
            // Sleeps until a socket is ready, a curl timer is due, a wakeup arrives or a second
            // passes. A wakeup sent before this call is remembered and ends it at once, so a
            // submission queued during the work above is not left waiting.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

HttpClient& HttpClient::instance()
{
    static HttpClient client;
    return client;
}

HttpClient::HttpClient()
    : impl_(std::make_unique<Impl>())
{
}

HttpClient::~HttpClient() = default;

uint64_t HttpClient::post(const std::string& url, const std::string& body, double timeoutSeconds, Callback cb)
{
    return impl_->submit(Submission{0, url, true, body, toMilliseconds(timeoutSeconds)}, std::move(cb));
}

uint64_t HttpClient::get(const std::string& url, double timeoutSeconds, Callback cb)
{
    return impl_->submit(Submission{0, url, false, {}, toMilliseconds(timeoutSeconds)}, std::move(cb));
}

void HttpClient::cancel(uint64_t id)
{
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->callbacks.erase(id) == 0)
            return;
        impl_->cancellations.push_back(id);
    }
    curl_multi_wakeup(impl_->multi);
}

void HttpClient::poll()
{
    if (impl_->polling)
        return;
    impl_->polling = true;
    size_t ready;
    {
        std::lock_guard lock(impl_->mutex);
        ready = impl_->completions.size();
    }
    // Only those that were there when the call began, so a busy network
    // cannot keep one frame here.
    for (; ready > 0; --ready) {
        Completion done;
        Callback cb;
        {
            // The lock is released before the callback runs, since the callback may call post(),
            // get() or cancel(), which take the same mutex.
            std::lock_guard lock(impl_->mutex);
            if (impl_->completions.empty())
                break;
            done = std::move(impl_->completions.front());
            impl_->completions.pop_front();
            auto it = impl_->callbacks.find(done.id);
            if (it == impl_->callbacks.end())
                continue; // cancelled after it finished
            cb = std::move(it->second);
            // Erased before the call, so inside its own callback a request no longer counts in
            // pending().
            impl_->callbacks.erase(it);
        }
        if (cb)
            engine::guardedCall([&] { cb(done.response); });
    }
    impl_->polling = false;
}

size_t HttpClient::pending() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->callbacks.size();
}

} // namespace net
