// A chat server on loopback: WebSocket connections carrying JSON text
// frames. Tests record what arrives, push frames, close or drop the
// connections and refuse new ones; in world mode it answers the client's
// frames itself (login, say to the channel, offline messages) and sends
// keep-alive pings and system broadcasts now and then.
#pragma once

#include "tools/localserver/ServerThread.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace localserver {

// One text frame a client sent.
struct ChatFrame {
    int connection = 0; // numbered from 1 in order of arrival
    std::string text;
    nlohmann::json json; // null when the text is not JSON
};

struct ChatWorldOptions {
    double pingSeconds = 30;       // 0 = never
    double broadcastSeconds = 60;  // 0 = never
    // Each broadcast: the segments of a system line, [[text, size, "rgb(r,g,b)"], ...].
    std::vector<nlohmann::json> broadcasts;
    size_t historySize = 20; // lines kept per channel for offline messages
    // Other players of the world channel: {uid, uname, uinfo, lines}. Their
    // lines fill the world history at start, and every talkSeconds one of
    // them says its next line.
    std::vector<nlohmann::json> talkers;
    double talkSeconds = 0; // 0 = never
};

class ChatSession;

class ChatServer {
public:
    ChatServer();
    ~ChatServer();
    ChatServer(const ChatServer&) = delete;
    ChatServer& operator=(const ChatServer&) = delete;

    // Answers the frames itself from now on (call before start()).
    void enableWorld(ChatWorldOptions options);

    // Listens on 127.0.0.1 (port 0 = any free one); returns the bound port.
    uint16_t start(uint16_t port = 0);
    // Goes away: stops listening and drops every connection.
    void stop();
    uint16_t port() const { return port_; }
    std::string address() const; // "127.0.0.1:<port>", the form of a server entry's chat address
    std::string url() const;     // "ws://127.0.0.1:<port>"

    std::vector<ChatFrame> frames() const;
    void clearFrames();
    size_t openConnections() const;
    int acceptedConnections() const;

    // Sends a text frame to one connection, or to all with 0.
    void push(const std::string& text, int connection = 0);
    // Close frames to every connection.
    void closeAll();
    // Drops every connection without a close frame.
    void dropAll();
    // New connections are closed at once, before the handshake.
    void setRefuse(bool refuse) { refuse_ = refuse; }

    // Called by the sessions, on the server thread.
    void received(ChatSession& session, const std::string& text);
    void opened(const std::shared_ptr<ChatSession>& session);
    void closed(int connection);

private:
    void accept();
    void answerInWorld(ChatSession& session, const nlohmann::json& frame);
    void deliverSay(ChatSession& from, const nlohmann::json& frame);
    void schedulePing();
    void scheduleBroadcast();
    void scheduleTalk();
    // One world line of a talker, kept in the world history.
    std::string talkerLine(const nlohmann::json& talker, const std::string& content);
    std::vector<std::shared_ptr<ChatSession>> liveSessions();

    ServerThread thread_;
    struct Timers;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> acceptor_;
    uint16_t port_ = 0;
    std::atomic<bool> refuse_{false};
    bool world_ = false;
    ChatWorldOptions options_;
    size_t nextBroadcast_ = 0;
    size_t nextTalk_ = 0;
    std::map<std::string, std::vector<nlohmann::json>> history_; // server thread only

    mutable std::mutex mutex_;
    std::vector<ChatFrame> frames_;
    std::map<int, std::weak_ptr<ChatSession>> sessions_;
    int accepted_ = 0;
};

} // namespace localserver
