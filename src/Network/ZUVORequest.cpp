/*
 * Sends requests to the game server over named channels and keeps the last reply of each channel
 * for its callback to read. Sociaty, Guid and Fight post at once, side by side; the other channels
 * queue, with one request in flight at a time. A queued request goes from enqueue through sendHead
 * and post to onQueuedComplete, which decodes the reply, sends the next head, updates the user and
 * delivers. When the connection is lost, the channel decides whether the head is kept for a retry
 * dialog or given up. Callbacks hold a weak pointer to alive_, so a completion that comes after
 * the object is destroyed does nothing.
 */
#include "Network/ZUVORequest.h"

#include <cstdio>
#include <memory>

#include "Layer/RootLayer.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "net/HttpClient.h"
#include "net/UrlEncoding.h"
#include "platform/NativeBridge.h"

namespace {

constexpr const char* kMask = "******";
// The account login carries the account's credentials: neither its body nor
// its reply is logged.
constexpr const char* kAccountLogin = "loginAccount1";

// One channel's settings: its name in errors, its request timeout, the text of a lost connection
// and the kind by which ErrorCallBack finds it.
struct ChannelRule {
    const char* name;
    double timeout;
    const char* lossText;
    int kind; // retry-dialog kind, 0 for the channels without a dialog
};

// The rows must stand in the order of the Channel enum, since rule() uses the enum's value as the
// index.
const ChannelRule kRules[ZUVORequest::kChannelCount] = {
    {"common", 10, ZUVORequest::kLossText, 1},
    {"farm", 10, ZUVORequest::kLossText, 2},
    {"UpLv", 10, ZUVORequest::kLossText, 3},
    {"plunder", 10, ZUVORequest::kLossText, 4},
    {"sociaty", 5, ZUVORequest::kLossText, 0},
    {"guid", 10, ZUVORequest::kGuideLossText, 0},
    {"fight", 5, ZUVORequest::kFightLossText, 0},
    {"error", 10, ZUVORequest::kLossText, 0},
};

const ChannelRule& rule(ZUVORequest::Channel c)
{
    return kRules[static_cast<int>(c)];
}

// Holds the single instance for both getInstance and resetInstance; after a reset the next
// getInstance builds a new one with empty queues.
std::unique_ptr<ZUVORequest>& slot()
{
    static std::unique_ptr<ZUVORequest> instance;
    return instance;
}

std::string funcOf(const RequestParams& params)
{
    auto it = params.find("func");
    return it == params.end() ? std::string() : it->second;
}

// Builds text for the log only; the body that is sent comes from setRequestData. The uidkey value
// is masked, and an account login is masked whole.
std::string maskedBody(const std::string& func, const RequestParams& params)
{
    if (func == kAccountLogin)
        return kMask;
    std::string body;
    for (const auto& [key, value] : params) {
        if (!body.empty())
            body += '&';
        body += net::percentEncode(key) + "=" + (key == "uidkey" ? std::string(kMask) : net::percentEncode(value));
    }
    return body;
}

void logLine(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Element n (1-based) of a list as a number, if it is one.
std::optional<double> numberAt(const nlohmann::json& list, size_t n)
{
    // n counts from 1, so 0 is refused before n - 1 could wrap around to a huge index.
    if (!list.is_array() || n < 1 || n > list.size())
        return std::nullopt;
    return tryServerNumber(list[n - 1]);
}

} // namespace

std::string setRequestData(const RequestParams& params)
{
    // std::map orders std::string keys by unsigned byte value.
    return net::formatFormBody(net::FormFields(params.begin(), params.end()));
}

ZUVORequest::ZUVORequest() = default;

ZUVORequest::~ZUVORequest()
{
    *alive_ = false;
    // A channel remembers only the id of its latest post. Single requests can overlap on one
    // channel, so their ids are also kept in singleInFlight_ and cancelled from there.
    auto& http = net::HttpClient::instance();
    for (auto& ch : channels_) {
        if (ch.httpId)
            http.cancel(ch.httpId);
    }
    for (uint64_t id : singleInFlight_)
        http.cancel(id);
}

bool ZUVORequest::lostConnection(const ServerResponse& reply)
{
    // Matches the text "500" that decode and onQueuedComplete give for HTTP status 0; a number 500
    // would not compare equal.
    return reply.has(1) && reply[1].json() == "500";
}

ZUVORequest& ZUVORequest::getInstance()
{
    if (!slot())
        slot().reset(new ZUVORequest());
    return *slot();
}

void ZUVORequest::resetInstance()
{
    slot().reset();
}

ServerResponse ZUVORequest::response(Channel c) const
{
    // The channel's next delivery overwrites this reply, so a callback should read it while it
    // runs. Before the first delivery the call throws.
    const ChannelState& ch = channel(c);
    if (!ch.hasDelivered)
        throw engine::GameError(std::string("no reply on the ") + rule(c).name + " channel yet");
    return ch.delivered;
}

// params is changed in place. A queued head that is sent again therefore has its uid, uidkey and
// ver overwritten with the user's current values, not added twice.
uint64_t ZUVORequest::post(Channel c, RequestParams& params, std::function<void(const net::HttpResponse&)> done)
{
    ChannelState& ch = channel(c);
    const User& user = User::getInstance();
    std::string func = funcOf(params);
    ch.lastFunc = func;
    auto cmd = params.find("cmd");
    if (cmd != params.end() && cmd->second == "c") {
        params["uid"] = std::to_string(user.uid);
        params["uidkey"] = user.uidkey;
    }
    params["ver"] = user.ver;
    std::string body = setRequestData(params);
    logLine("=" + func + "/requestData=:" + maskedBody(func, params));
    return net::HttpClient::instance().post(requestURL_, body, rule(c).timeout, std::move(done));
}

void ZUVORequest::request(Channel c, RequestParams params, Callback callback)
{
    // These three channels bypass the queue, so a slow request there does not hold back the next
    // one, and a lost one is not offered again.
    switch (c) {
    case Channel::Sociaty:
    case Channel::Guid:
    case Channel::Fight: sendSingle(c, std::move(params), std::move(callback)); break;
    default: enqueue(c, std::move(params), std::move(callback)); break;
    }
}

void ZUVORequest::enqueue(Channel c, RequestParams params, Callback callback)
{
    ChannelState& ch = channel(c);
    ch.queue.push_back(Entry{nextEntryId_++, std::move(params), std::move(callback), false});
    // A queue size of 1 means nothing was waiting. After a loss on a channel other than Common, a
    // new request C also restarts the waiting head B, and C follows it. On Common the failed head
    // is still there and its dialog decides, so new requests only line up.
    bool interrupted = c != Channel::Common && ch.netError;
    if (ch.queue.size() == 1 || (interrupted && !ch.queue.front().inFlight))
        sendHead(c);
}

void ZUVORequest::sendHead(Channel c)
{
    ChannelState& ch = channel(c);
    if (ch.queue.empty() || ch.queue.front().inFlight)
        return;
    // Sending ends the interrupted state; a further loss sets it again in onQueuedComplete.
    ch.netError = false;
    Entry& head = ch.queue.front();
    // Marked before posting, so that enqueue, resend and declined leave this head alone while it
    // is under way.
    head.inFlight = true;
    uint64_t entryId = head.id;
    std::weak_ptr<bool> alive = alive_;
    ch.httpId = post(c, head.params, [this, alive, c, entryId](const net::HttpResponse& r) {
        if (alive.lock())
            onQueuedComplete(c, entryId, r);
    });
}

void ZUVORequest::sendSingle(Channel c, RequestParams params, Callback callback)
{
    std::weak_ptr<bool> alive = alive_;
    // post returns the id only after the completion has been built, so both share this cell, which
    // is filled in afterwards.
    auto httpId = std::make_shared<uint64_t>(0);
    std::string func = funcOf(params);
    uint64_t id = post(c, params, [this, alive, c, func, httpId, callback = std::move(callback)](const net::HttpResponse& r) {
        if (!alive.lock())
            return;
        singleInFlight_.erase(*httpId);
        // Each request reads its own reply, also when a later one on the
        // channel was sent before it completed.
        deliver(c, callback, decode(c, func, r, true));
    });
    *httpId = id;
    singleInFlight_.insert(id);
    channel(c).httpId = id;
}

// Status 0 means that no HTTP reply came and gives "500"; a reply that is not a JSON list gives
// "-1". With anyStatus, as single requests use it, a body under a status other than 200 is still
// parsed.
ServerResponse ZUVORequest::decode(Channel c, const std::string& func, const net::HttpResponse& r, bool anyStatus)
{
    if (r.status == 0)
        return ServerResponse::failure("500", rule(c).lossText);
    logLine("=" + func + "/responseData=:" + (func == kAccountLogin ? std::string(kMask) : r.body));
    if (r.status != 200 && !anyStatus)
        return ServerResponse::failure("-1", kBadReplyText);
    nlohmann::json doc = parseReply(r.body);
    if (doc.is_discarded() || !doc.is_array())
        return ServerResponse::failure("-1", kBadReplyText);
    return ServerResponse(std::move(doc));
}

void ZUVORequest::onQueuedComplete(Channel c, uint64_t entryId, const net::HttpResponse& r)
{
    ChannelState& ch = channel(c);
    // A completion whose entry is no longer the head is ignored, so it cannot pop another request.
    if (ch.queue.empty() || ch.queue.front().id != entryId)
        return;
    ch.httpId = 0;
    Entry& head = ch.queue.front();
    head.inFlight = false;
    // Copied because the entry may be popped, and its reference left dangling, before the callback
    // runs.
    Callback callback = head.callback;

    if (r.status == 0) {
        ServerResponse lost = ServerResponse::failure("500", rule(c).lossText);
        if (c == Channel::Common) {
            // The head stays and is offered again.
            showRetryDialog(c, entryId);
        } else if (c == Channel::Error) {
            // No dialog offers it again: the request is given up and the
            // queue goes on.
            ch.queue.pop_front();
            sendHead(c);
        } else {
            // The head is given up; the next one waits for the player or
            // for the channel's next request.
            ch.queue.pop_front();
            // Set after the pop: it tells enqueue that the rest of the queue has stopped and that
            // the next request must start its head.
            ch.netError = true;
            if (!ch.queue.empty())
                showRetryDialog(c, ch.queue.front().id);
        }
        deliver(c, callback, std::move(lost));
        return;
    }

    // Decoding comes before sendHead, which overwrites lastFunc with the next request's name.
    ServerResponse reply = decode(c, ch.lastFunc, r, false);
    ch.queue.pop_front();
    // The next head leaves before this callback runs, so a request made inside the callback lines
    // up behind those already waiting.
    sendHead(c);
    // The user's flags are updated before the callback, which can then already read the new
    // values.
    judgeState(reply);
    deliver(c, callback, std::move(reply));
}

void ZUVORequest::deliver(Channel c, const Callback& callback, ServerResponse reply)
{
    ChannelState& ch = channel(c);
    // Stored before the callback, because the callback takes no argument and fetches the reply
    // from the channel.
    ch.delivered = std::move(reply);
    ch.hasDelivered = true;
    if (callback)
        engine::guardedCall(callback);
}

void ZUVORequest::judgeState(const ServerResponse& reply)
{
    const nlohmann::json& r = reply.json();
    if (!r.is_array() || r.size() < 2)
        return;
    // The shared state is the list's second-to-last element, whatever the reply's length; a reply
    // without a list there changes nothing.
    const nlohmann::json& b = r[r.size() - 2];
    if (!b.is_array())
        return;
    User& user = User::getInstance();
    auto mailFlag = numberAt(b, 1);
    // The flag stays 1 while ZUVOHaveMailNum is above 0, even if the server's own flag is not 1.
    user.mail = (mailFlag && *mailFlag == 1) || ZUVOHaveMailNum > 0 ? 1 : 0;
    // A missing day keeps the old one, while a number that does not fit an int sets 0.
    if (auto day = numberAt(b, 2))
        user.day = tryWholeNumber<int>(*day, Whole::Truncate).value_or(0);
    if (b.size() >= 5 && b[4].is_string() && !b[4].get_ref<const std::string&>().empty()) {
        nlohmann::json parts = nlohmann::json::array();
        const std::string& text = b[4].get_ref<const std::string&>();
        size_t start = 0;
        while (true) {
            size_t comma = text.find(',', start);
            // Empty fields are kept, so positions hold: "7,,5" still has 5 as its third part.
            parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        auto current = numberAt(parts, 1);
        auto claimed = numberAt(parts, 3);
        // With 7 and 5 the bar refreshes, since 7 is above 6; with 6 and 5 it does not.
        if (current && claimed && *current > *claimed + 1) {
            if (BottomBar* bar = ZUVOBottomLayer())
                bar->refreshBtnindex();
        }
    }
    auto exchange = numberAt(b, 6);
    // Unlike the day, a missing value here clears the flag.
    user.isShowExchangeCode = exchange && *exchange == 1;
}

void ZUVORequest::showRetryDialog(Channel c, uint64_t entryId)
{
    std::weak_ptr<bool> alive = alive_;
    bool shown = openRetryDialog(
        [this, alive, c, entryId] {
            if (alive.lock())
                resend(c, entryId);
        },
        [this, alive, c, entryId] {
            if (alive.lock())
                declined(c, entryId);
        });
    // Nobody can answer a dialog: the player cannot retry, so the queue
    // must not wait for an answer.
    if (!shown)
        declined(c, entryId);
}

// Returns whether the dialog was put on the scene. On false neither callback runs, so the caller
// has to handle that case itself.
bool ZUVORequest::openRetryDialog(std::function<void()> confirmed, std::function<void()> dismissed)
{
    auto root = ZUVORootLayer();
    auto scene = engine::Director::instance().runningScene();
    if (!root || !scene)
        return false;
    // Shared by both callbacks so that one dialog gives one answer: confirming sets it first, and
    // the exit that follows is then not taken for a dismissal.
    auto answered = std::make_shared<bool>(false);
    AlertParams params;
    params.titleImage = "提示";
    params.describe = ZUVOGetLanguage("ID3352");
    params.rightButtonCallBack = [answered, confirmed = std::move(confirmed)] {
        *answered = true;
        confirmed();
    };
    auto dialog = root->createAlterView(params);
    if (!dialog)
        return false;
    // A dialog that leaves the scene without its confirm was declined.
    dialog->setOnExitCallback([answered, dismissed = std::move(dismissed)] {
        if (!*answered) {
            *answered = true;
            dismissed();
        }
    });
    dialog->setPositionX(ZUVOGetLayerOffsetX());
    scene->addChild(dialog, kRetryDialogZOrder);
    return true;
}

// Offers a request that is in no queue yet. Kind 0 is skipped because several channels share it.
// The request is queued only on confirmation; a dismissal drops it without running its callback.
void ZUVORequest::ErrorCallBack(int kind, RequestParams params, Callback callback)
{
    for (int i = 0; i < kChannelCount; ++i) {
        if (kRules[i].kind != kind || kind == 0)
            continue;
        auto c = static_cast<Channel>(i);
        auto entry = std::make_shared<Entry>(Entry{nextEntryId_++, std::move(params), std::move(callback), false});
        std::weak_ptr<bool> alive = alive_;
        openRetryDialog(
            [this, alive, c, entry] {
                if (alive.lock())
                    sendOffered(c, *entry);
            },
            [] {});
        return;
    }
    logLine("ErrorCallBack: no queued channel of kind " + std::to_string(kind));
}

void ZUVORequest::sendOffered(Channel c, Entry entry)
{
    ChannelState& ch = channel(c);
    // Only the head is ever in flight: behind a head on its way, the offered
    // request is the next one sent.
    if (!ch.queue.empty() && ch.queue.front().inFlight) {
        // Position 1 is right behind the head in flight: with A under way and B waiting, an
        // offered X gives A, X, B.
        ch.queue.insert(ch.queue.begin() + 1, std::move(entry));
        return;
    }
    // With no head in flight the offered request goes first, and a waiting head moves back one
    // place.
    ch.queue.push_front(std::move(entry));
    sendHead(c);
}

std::string ZUVORequest::md5(const std::string& text)
{
    return platform::nativeMD5(text);
}

void ZUVORequest::resend(Channel c, uint64_t entryId)
{
    ChannelState& ch = channel(c);
    // Only a head that still waits is sent: one that a later request has
    // sent again already must not reach the server twice.
    if (ch.queue.empty() || ch.queue.front().id != entryId || ch.queue.front().inFlight)
        return;
    sendHead(c);
}

void ZUVORequest::declined(Channel c, uint64_t entryId)
{
    if (c != Channel::Common)
        return; // the loss flag stays: the channel's next request sends the head
    ChannelState& ch = channel(c);
    // A late answer must not remove a request that is already on its way again or a different one
    // that has become the head.
    if (ch.queue.empty() || ch.queue.front().id != entryId || ch.queue.front().inFlight)
        return;
    // The player gave the failed request up (its callback has read the
    // loss already); the requests behind it go on.
    ch.queue.pop_front();
    sendHead(c);
}
