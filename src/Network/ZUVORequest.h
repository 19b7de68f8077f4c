// The client's only way to the game server and the server-list endpoint.
// A screen hands a channel a RequestParams record and a callback; the
// channel adds the login fields, encodes the body, posts it, and when the
// HTTP call completes runs the callback, inside which the screen reads the
// decoded reply with the channel's get...Response(). Four channels queue
// their requests and send one at a time (common, farm, UpLv, plunder); two
// send at once (sociaty, guid). Replies on the queued channels carry a
// status block that is applied to User before the callback runs. A single
// fight channel and a queued error channel are offered besides, with no
// caller yet: a lost error-channel request is given up and the queue goes
// on, as there is no retry dialog for that channel.
//
// Every completion hands its own callback its own reply: a failure the
// channel made up ({"500", loss text} when no reply came, {"-1", text} for
// an HTTP error status or a text that is not a JSON list) or the decoded
// reply. A queue always goes on: the next request is on its way before the
// callback runs, whatever the reply was.
//
// Screens and controllers send through ZUVOCall (Network/ZUVOCall.h), which
// adds the loading overlay, the status and grant checks and the prompts.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "Singleton/Reply.h"

// One request: cmd, func, param (the arguments as a JSON array text) and
// any other keys; the channel adds uid, uidkey and ver.
using RequestParams = std::map<std::string, std::string>;

// key=value entries, keys in ascending byte order, keys and values
// percent-encoded, joined by "&".
std::string setRequestData(const RequestParams& params);

namespace net {
struct HttpResponse;
}

class ZUVORequest {
public:
    using Callback = std::function<void()>;

    enum class Channel { Common = 0, Farm, UpLv, Plunder, Sociaty, Guid, Fight, Error };
    static constexpr int kChannelCount = 8;

    static constexpr const char* kLossText = "网络连接失败，请稍后重试";
    static constexpr const char* kGuideLossText = "网络连接失败, 请稍后重试";
    static constexpr const char* kFightLossText = "网络连接失败，正在连接中...";
    static constexpr const char* kBadReplyText = "服务器返回异常，请稍后重试";
    // z-order of the retry dialog on the running scene: GUIDE_ZORDER + 3.
    static constexpr int kRetryDialogZOrder = 100002;

    static ZUVORequest& getInstance();
    // The channel's own reply of a call that got no answer ({"500", text});
    // on the common channel its retry dialog offers the call again.
    static bool lostConnection(const ServerResponse& reply);
    // Drops the instance and everything in flight (tests).
    static void resetInstance();
    ~ZUVORequest();

    void setURL(const std::string& url) { requestURL_ = url; }
    const std::string& requestURL() const { return requestURL_; }

    void commonRequest(RequestParams params, Callback callback) { request(Channel::Common, std::move(params), std::move(callback)); }
    void farmRequest(RequestParams params, Callback callback) { request(Channel::Farm, std::move(params), std::move(callback)); }
    void UpLvRequest(RequestParams params, Callback callback) { request(Channel::UpLv, std::move(params), std::move(callback)); }
    void plunderRequest(RequestParams params, Callback callback) { request(Channel::Plunder, std::move(params), std::move(callback)); }
    void sociatyRequest(RequestParams params, Callback callback) { request(Channel::Sociaty, std::move(params), std::move(callback)); }
    void guidRequest(RequestParams params, Callback callback) { request(Channel::Guid, std::move(params), std::move(callback)); }
    void fightRequest(RequestParams params, Callback callback) { request(Channel::Fight, std::move(params), std::move(callback)); }
    void errorRequest(RequestParams params, Callback callback) { request(Channel::Error, std::move(params), std::move(callback)); }
    // The request on the named channel, queued or sent at once as its kind is.
    void request(Channel c, RequestParams params, Callback callback);

    // The reply handed to the callback that runs now (or ran last) on the
    // channel; throws engine::GameError before the channel's first reply.
    ServerResponse getCommonResponse() const { return response(Channel::Common); }
    ServerResponse getFarmResponse() const { return response(Channel::Farm); }
    ServerResponse getUpLvResponse() const { return response(Channel::UpLv); }
    ServerResponse getPlunderResponse() const { return response(Channel::Plunder); }
    ServerResponse getSociatyResponse() const { return response(Channel::Sociaty); }
    ServerResponse getGuidResponse() const { return response(Channel::Guid); }
    ServerResponse getFightResponse() const { return response(Channel::Fight); }
    ServerResponse getErrorResponse() const { return response(Channel::Error); }
    ServerResponse getResponse(Channel c) const { return response(c); }

    // The retry dialog offering params with callback on the queued channel
    // of that kind (1 common, 2 farm, 3 UpLv, 4 plunder; others do nothing).
    // Its confirm makes the request the channel's head and sends it; while
    // the channel has a request in flight, it goes right behind that one.
    void ErrorCallBack(int kind, RequestParams params, Callback callback);

    // The retry dialog ("提示", ID3352) on the running scene above the
    // guide: confirmed runs on its confirm, dismissed when it goes without.
    // False when no root layer can show it.
    bool openRetryDialog(std::function<void()> confirmed, std::function<void()> dismissed);

    // Lower-case hex MD5 digest of text.
    static std::string md5(const std::string& text);

    // Loss flags: the head of that channel lost its connection; the next
    // request on the channel sends the waiting head.
    bool farmNetError() const { return channel(Channel::Farm).netError; }
    bool UpLvNetError() const { return channel(Channel::UpLv).netError; }
    bool plunderNetError() const { return channel(Channel::Plunder).netError; }

    size_t queueSize(Channel c) const { return channel(c).queue.size(); }

private:
    struct Entry {
        uint64_t id = 0;
        RequestParams params;
        Callback callback;
        bool inFlight = false;
    };
    struct ChannelState {
        std::deque<Entry> queue;
        bool netError = false;
        std::string lastFunc;
        ServerResponse delivered;
        bool hasDelivered = false;
        uint64_t httpId = 0;
    };

    ZUVORequest();
    ChannelState& channel(Channel c) { return channels_[static_cast<int>(c)]; }
    const ChannelState& channel(Channel c) const { return channels_[static_cast<int>(c)]; }
    ServerResponse response(Channel c) const;

    void enqueue(Channel c, RequestParams params, Callback callback);
    void sendHead(Channel c);
    void sendSingle(Channel c, RequestParams params, Callback callback);
    uint64_t post(Channel c, RequestParams& params, std::function<void(const net::HttpResponse&)> done);
    void onQueuedComplete(Channel c, uint64_t entryId, const net::HttpResponse& r);
    void deliver(Channel c, const Callback& callback, ServerResponse reply);
    ServerResponse decode(Channel c, const std::string& func, const net::HttpResponse& r, bool anyStatus);
    void judgeState(const ServerResponse& reply);

    void showRetryDialog(Channel c, uint64_t entryId);
    void resend(Channel c, uint64_t entryId);
    void sendOffered(Channel c, Entry entry);
    void declined(Channel c, uint64_t entryId);

    std::string requestURL_;
    ChannelState channels_[kChannelCount];
    uint64_t nextEntryId_ = 1;
    std::set<uint64_t> singleInFlight_;
    // Completions of a dropped instance find this gone and do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
