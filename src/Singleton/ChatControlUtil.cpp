#include "Singleton/ChatControlUtil.h"

#include <algorithm>
#include <cstdio>

#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/text/Utf8.h"
#include "net/UrlEncoding.h"
#include "net/WebSocket.h"
#include "platform/NativeBridge.h"

namespace {

constexpr int kMaxBackoffTicks = 15;
// How much of a frame the console shows.
constexpr size_t kLoggedLength = 300;

std::unique_ptr<ChatControlUtil>& slot()
{
    static std::unique_ptr<ChatControlUtil> instance;
    return instance;
}

ChatControlUtil::ChatLineSink& chatLineSink()
{
    static ChatControlUtil::ChatLineSink sink;
    return sink;
}

// A status line of the native path, shown as a line of channel "e".
void showStatusLine(const char* textId)
{
    ChatControlUtil::showChatLine(0, "", "e", ZUVOGetLanguage(textId));
}

void logLine(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The name and the text of a chat line as the server sends them: percent-encoded.
void decodeLine(nlohmann::json& line)
{
    if (!line.is_object())
        return;
    for (const char* key : {"from_uname", "content"}) {
        auto it = line.find(key);
        if (it != line.end() && it->is_string())
            *it = decodeURI(it->get<std::string>());
    }
}

void dispatch(const char* name, nlohmann::json payload)
{
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(name, std::any(std::move(payload)));
}

} // namespace

std::string decodeURI(const std::string& text)
{
    return engine::utf8::encode(engine::utf8::decode(net::percentDecode(text)));
}

ChatControlUtil::ChatControlUtil() = default;

ChatControlUtil::~ChatControlUtil()
{
    *alive_ = false;
    if (wsSendText_) {
        auto socket = std::move(wsSendText_);
        socket->onOpen = nullptr;
        socket->onMessage = nullptr;
        socket->onClose = nullptr;
        socket->onError = nullptr;
        socket->close();
    }
}

ChatControlUtil& ChatControlUtil::instance()
{
    if (!slot())
        slot().reset(new ChatControlUtil());
    return *slot();
}

void ChatControlUtil::resetInstance()
{
    slot().reset();
}

void ChatControlUtil::setChatLineSink(ChatLineSink sink)
{
    chatLineSink() = std::move(sink);
}

void ChatControlUtil::showChatLine(int64_t senderId, const std::string& senderName, const std::string& channel,
                                   const std::string& text)
{
    if (chatLineSink())
        chatLineSink()(senderId, senderName, channel, text);
}

void ChatControlUtil::connectChatServe()
{
    if (wsSendText_)
        return;
    reopenInTicks_ = 0;
    lived_ = false;
    const User& user = User::getInstance();
    std::string url = "ws://" + user.chatIP + ":" + std::to_string(user.chatPort);
    logLine("开始连接");
    auto socket = net::WebSocket::create();
    const net::WebSocket* raw = socket.get();
    std::weak_ptr<bool> alive = alive_;
    socket->onOpen = [this, alive, raw] {
        if (alive.lock())
            onOpen(raw);
    };
    socket->onMessage = [this, alive](const std::string& text) {
        if (alive.lock())
            onMessage(text);
    };
    socket->onClose = [this, alive, raw] {
        if (alive.lock())
            onClose(raw);
    };
    socket->onError = [](const std::string& error) { logLine("连接失败 " + error); };
    wsSendText_ = socket;
    socket->open(url);
}

void ChatControlUtil::closeChat()
{
    reopenInTicks_ = 0;
    if (wsSendText_)
        wsSendText_->close();
}

bool ChatControlUtil::isOpening() const
{
    if (!wsSendText_)
        return false;
    auto state = wsSendText_->readyState();
    return state == net::WebSocket::State::Connecting || state == net::WebSocket::State::Open;
}

bool ChatControlUtil::isOpen() const
{
    return wsSendText_ && wsSendText_->readyState() == net::WebSocket::State::Open;
}

void ChatControlUtil::onOpen(const net::WebSocket* socket)
{
    if (wsSendText_.get() != socket)
        return;
    logLine("连接成功");
    loginChat();
}

void ChatControlUtil::onClose(const net::WebSocket* socket)
{
    logLine("-----------close chat");
    logLine("关闭聊天");
    if (wsSendText_.get() != socket)
        return;
    wsSendText_.reset();
    if (!isConnect)
        return;
    // A socket that closes is reopened at once; but a server that refuses
    // or drops every connection at once would make that a connection storm
    // at frame rate, so connections that close before they lived a clock
    // tick are reopened after a back-off of 1, 2, 4 ... up to 15 ticks.
    quickFailures_ = lived_ ? 0 : quickFailures_ + 1;
    if (quickFailures_ <= 1) {
        connectChatServe();
        return;
    }
    reopenInTicks_ = std::min(1 << std::min(quickFailures_ - 2, 4), kMaxBackoffTicks);
}

void ChatControlUtil::clockTick()
{
    if (wsSendText_ && wsSendText_->readyState() == net::WebSocket::State::Open)
        lived_ = true;
    if (reopenInTicks_ > 0 && --reopenInTicks_ == 0 && isConnect)
        connectChatServe();
}

void ChatControlUtil::onMessage(const std::string& text)
{
    logLine("收到消息");
    logLine("get message " + engine::utf8::excerpt(text, kLoggedLength));
    nlohmann::json frame = nlohmann::json::parse(text, nullptr, false);
    if (!frame.is_object())
        return;
    auto type = frame.find("type");
    if (type == frame.end() || !type->is_string())
        return;
    const std::string& kind = type->get_ref<const std::string&>();
    if (kind == "ping") {
        sendHertJump();
    } else if (kind == "say") {
        decodeLine(frame);
        getMessageAndRefreshUI(frame);
    } else if (kind == "login") {
        getOffLineChats("w");
        if (ZUVOGuildId() > 0)
            getOffLineChats("c");
        getOffLineChats("u");
    } else if (kind == "getofflinemessage") {
        auto data = frame.find("data");
        nlohmann::json list = nlohmann::json::array();
        if (data != frame.end() && data->is_array())
            for (size_t i = 0; i < data->size() && i < kOfflinePageSize; ++i)
                list.push_back(std::move((*data)[i]));
        // The server keeps the lines as it sends them live: encoded.
        for (auto& line : list)
            decodeLine(line);
        showOffLineChats(list);
    }
}

void ChatControlUtil::sendMessage(const std::string& text)
{
    if (!wsSendText_)
        return;
    logLine("chat send message " + engine::utf8::excerpt(text, kLoggedLength));
    wsSendText_->send(text);
}

namespace {

// The player's military rank: the rank the camp record names (cupname),
// else the rank of its cup count.
int militaryRank(const User& user)
{
    const nlohmann::json& camp = user.tuntianData;
    if (!camp.is_object())
        return ZUVOGetRankIconAndNumByCupNum(0).index;
    std::optional<int> named;
    if (auto it = camp.find("cupname"); it != camp.end())
        named = tryServerWhole<int>(*it, Whole::Truncate);
    double cups = 0;
    if (auto it = camp.find("cupnums"); it != camp.end())
        cups = tryServerNumber(*it).value_or(0);
    return ZUVOGetRankIconAndNumByCupNum(cups, named).index;
}

} // namespace

nlohmann::json ChatControlUtil::uinfo() const
{
    const User& user = User::getInstance();
    nlohmann::json info = {{"ujob", user.ujob}, {"vip", user.vip}, {"title", militaryRank(user)}};
    if (int64_t cid = ZUVOGuildId(); cid > 0)
        info["ucid"] = cid;
    return info;
}

nlohmann::json ChatControlUtil::loginFrame() const
{
    const User& user = User::getInstance();
    return {{"type", "login"}, {"sid", user.serverId}, {"uid", user.uid}, {"token", user.uidkey},
            {"uname", user.uname}, {"uinfo", uinfo()}, {"cid", ZUVOGuildId()}};
}

void ChatControlUtil::loginChat()
{
    sendMessage(loginFrame().dump());
}

void ChatControlUtil::sendHertJump()
{
    sendMessage(nlohmann::json{{"type", "pong"}}.dump());
}

void ChatControlUtil::sendNormalMessage(const std::string& channel, int64_t targetId, const std::string& text)
{
    nlohmann::json frame = {{"type", "say"}, {"to_channel", channel}, {"content", text}};
    if (channel == "w") {
        frame["to_uid"] = 0;
    } else if (channel == "c") {
        // Without a guild there is no guild id to address.
        if (int64_t cid = ZUVOGuildId(); cid > 0)
            frame["to_uid"] = cid;
    } else {
        frame["to_uid"] = targetId;
    }
    sendMessage(frame.dump());
}

void ChatControlUtil::getOffLineChats(const std::string& channel)
{
    nlohmann::json frame = {{"type", "getofflinemessage"}, {"to_channel", channel}, {"page", 1}, {"pagesize", kOfflinePageSize}};
    if (channel == "w")
        frame["to_uid"] = 0;
    else if (channel == "c")
        frame["to_uid"] = ZUVOGuildId();
    else
        frame["to_uid"] = User::getInstance().uid;
    sendMessage(frame.dump());
}

void ChatControlUtil::setCid()
{
    sendMessage(nlohmann::json{{"type", "setcid"}, {"cid", ZUVOGuildId()}}.dump());
}

void ChatControlUtil::setChatUInfo()
{
    sendMessage(nlohmann::json{{"type", "setuinfo"}, {"uinfo", uinfo()}}.dump());
}

void ChatControlUtil::setVIP(int /*level: the frame reads User.vip*/)
{
    setChatUInfo();
}

void ChatControlUtil::setTitle()
{
    setChatUInfo();
}

void ChatControlUtil::getMessageAndRefreshUI(const nlohmann::json& frame)
{
    dispatch("refreshMessage", {{"_data", frame}});
}

void ChatControlUtil::showOffLineChats(const nlohmann::json& list)
{
    dispatch("refreshMessageMore", {{"_datas", list}});
}

void ChatReconnectClock::tick()
{
    ChatControlUtil& chat = ChatControlUtil::instance();
    if (!chat.isOpening() && --countdown_ <= 0) {
        countdown_ = kTicks;
        chat.isConnect = false;
        chat.connectChatServe();
    }
    chat.clockTick();
}

int onChat(int64_t senderId, const std::string& senderName, const std::string& channel, const std::string& text)
{
    ChatControlUtil::showChatLine(senderId, senderName, channel, text);
    return 1;
}

int onConnect(int state)
{
    static const char* const kStatusIds[] = {"ID3122", "ID3123", "ID3126", "ID3127"};
    if (state >= 0 && state < 4)
        showStatusLine(kStatusIds[state]);
    return 1;
}

void ZUVOConnectChat()
{
    showStatusLine(User::getInstance().isShowChat ? "ID3144" : "ID3122");
}

void ZUVODisconnectChat()
{
    platform::nativeDisconnect();
}
