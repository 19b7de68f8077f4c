// The client's one connection to the chat server: a WebSocket carrying
// JSON frames. It logs in with the player's identity, answers the server's
// keep-alive, sends chat lines, fetches the offline messages, tells the
// server the player's guild, VIP level and title, and hands every received
// line to the chat panels as the custom events "refreshMessage" (member
// _data: the frame) and "refreshMessageMore" (member _datas: the list). It
// draws nothing. The main screen opens and closes it and drives the
// periodic reconnect with its one-second clock (ChatReconnectClock).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace net {
class WebSocket;
}

class ChatControlUtil {
public:
    static ChatControlUtil& instance();
    // Closes and drops the instance (tests).
    static void resetInstance();
    ~ChatControlUtil();

    // When true, a socket that closes is reopened at once.
    bool isConnect = true;
    // The offline messages asked for per channel; a longer list is taken
    // as that many, its newest first.
    static constexpr size_t kOfflinePageSize = 20;

    // Opens the connection to "ws://chatIP:chatPort" unless a socket exists.
    void connectChatServe();
    void closeChat();
    // A socket exists and is connecting or open.
    bool isOpening() const;
    // A socket exists and is open: a frame sent now reaches the server.
    bool isOpen() const;
    bool isCloseChat() const { return !wsSendText_; }

    // One text frame, when a socket exists; a frame sent before the socket
    // is open is lost.
    void sendMessage(const std::string& text);
    void loginChat();
    void sendHertJump();
    // channel "w" goes to everyone (to_uid 0), "c" to the player's guild.
    void sendNormalMessage(const std::string& channel, int64_t targetId, const std::string& text);
    void getOffLineChats(const std::string& channel = "w");
    void setCid();
    void setChatUInfo();
    void setVIP(int level);
    void setTitle();

    void getMessageAndRefreshUI(const nlohmann::json& frame);
    void showOffLineChats(const nlohmann::json& list);

    // Where the older native chat path hands its lines: the battle screen's
    // showChatMessage (sender id, sender name, channel letter, text), which
    // the battle screen registers; until then the lines go nowhere.
    using ChatLineSink = std::function<void(int64_t senderId, const std::string& senderName,
                                            const std::string& channel, const std::string& text)>;
    static void setChatLineSink(ChatLineSink sink);
    static void showChatLine(int64_t senderId, const std::string& senderName, const std::string& channel,
                             const std::string& text);

    // One second of the main screen's clock: runs a reopen that waits out a
    // back-off, and marks the open socket as having lived.
    void clockTick();

    // The frames the client sends (tests read them too).
    nlohmann::json uinfo() const;
    nlohmann::json loginFrame() const;

private:
    ChatControlUtil();
    void onOpen(const net::WebSocket* socket);
    void onMessage(const std::string& text);
    void onClose(const net::WebSocket* socket);

    std::shared_ptr<net::WebSocket> wsSendText_;
    // The socket has been open through at least one clock tick.
    bool lived_ = false;
    // Connections in a row that closed before they lived.
    int quickFailures_ = 0;
    // Ticks until a reopen held back after quick failures; 0 = none.
    int reopenInTicks_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The main screen's reconnect countdown: starts at 15 and goes down on each
// tick in which the socket is neither connecting nor open; at 0 it starts
// over, clears isConnect and connects. It is not reset when the socket opens.
class ChatReconnectClock {
public:
    static constexpr int kTicks = 15;
    void tick();
    int countdown() const { return countdown_; }

private:
    int countdown_ = kTicks;
};

// The older chat path through the phone app's native code. onChat takes one
// chat line, onConnect a change of the native connection (0 to 3 become a
// status line, others nothing); both answer 1. ZUVOConnectChat shows
// whether chat is on (User.isShowChat); ZUVODisconnectChat asks the native
// code to drop its connection.
int onChat(int64_t senderId, const std::string& senderName, const std::string& channel, const std::string& text);
int onConnect(int state);
void ZUVOConnectChat();
void ZUVODisconnectChat();

// Replaces every "%" and two hex digits by that byte, leaving everything
// else ("+" included); bytes that do not form UTF-8 become U+FFFD, so a
// name from outside cannot put broken text into the screens.
std::string decodeURI(const std::string& text);
