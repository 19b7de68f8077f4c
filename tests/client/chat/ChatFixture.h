// The chat panel on the main screen of a sample player, with a scripted
// local game server and a local chat server in world mode, both on
// loopback; the clock steps in frames of the headless director.
#pragma once

#include "../PveFixture.h"
#include "Layer/Chat/ChatLayerNew.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/MainLayer/TopLayer.h"
#include "net/UrlEncoding.h"
#include "tools/localserver/ChatServer.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/ListView.h"
#include "ui/Text.h"

class ChatPanelTest : public PveTest {
protected:
    void SetUp() override
    {
        PveTest::SetUp();
        server.setRule("sendWorldChartMessage", Reply_::withJson({1, {1}}));
        localserver::ChatWorldOptions options;
        options.pingSeconds = 0;
        options.broadcastSeconds = 0;
        chatServer.enableWorld(options);
        User& user = User::getInstance();
        user.uid = 501;
        user.chatIP = "127.0.0.1";
        user.chatPort = chatServer.start();
    }
    void TearDown() override
    {
        ChatControlUtil::resetInstance();
        chatServer.stop();
        PveTest::TearDown();
    }
    // The main screen open, its chat connection logged in and the offline
    // lists it asked for at the login filed: a line said before they come
    // would come back twice, live and in its channel's offline list.
    void openWithChat()
    {
        auto& events = engine::Director::instance().eventDispatcher();
        size_t offlineLists = 0;
        const int listener = events.addCustomListener("refreshMessageMore", [&](engine::EventCustom&) { ++offlineLists; }, 0);
        open();
        const bool ready = panel() && pumpUntil([&] {
            return ChatControlUtil::instance().isOpen() && loggedIn() && offlineLists > 0 &&
                   offlineLists >= offlineAsks();
        });
        events.removeListener(listener);
        ASSERT_TRUE(panel());
        ASSERT_TRUE(ready);
    }
    // The offline lists the latest connection asked for.
    size_t offlineAsks() const
    {
        const int latest = chatServer.acceptedConnections();
        size_t n = 0;
        for (const auto& f : chatServer.frames())
            if (f.connection == latest && f.json.is_object() && f.json.value("type", "") == "getofflinemessage")
                ++n;
        return n;
    }
    // The latest connection has logged in: a line sent before that would go
    // out on a connection the server does not know yet.
    bool loggedIn() const
    {
        const int latest = chatServer.acceptedConnections();
        for (const auto& f : chatServer.frames())
            if (f.connection == latest && f.json.is_object() && f.json.value("type", "") == "login")
                return true;
        return false;
    }
    engine::Ptr<ChatLayerNew> panel() const
    {
        return std::dynamic_pointer_cast<ChatLayerNew>(main->getChildByTag(MainLayer::kChatTag));
    }
    // A say frame as the chat server sends it (name and content not encoded).
    static json say(int64_t uid, const std::string& name, const std::string& content, const std::string& channel = "w",
                    const std::string& kind = "player", json to = 0)
    {
        return {{"type", "say"},          {"from_uid", uid},   {"from_uname", name}, {"from_utype", kind},
                {"from_uinfo", {{"vip", 2}, {"title", 3}, {"ujob", 2}}}, {"to_channel", channel},
                {"to_uid", to},           {"content", content}, {"time", 1}};
    }
    void deliver(const json& frame) { ChatControlUtil::instance().getMessageAndRefreshUI(frame); }
    // The contents of the list view's lines, as laid out.
    std::vector<std::string> shownContents() const
    {
        std::vector<std::string> out;
        for (const auto& row : panel()->listView()->getItems()) {
            auto text = std::dynamic_pointer_cast<KQRichText>(row->getChildByName("Content"));
            std::string joined;
            for (const auto& e : text->elements())
                joined += e.content_;
            out.push_back(joined);
        }
        return out;
    }
    TopLayer& topBar() const { return *dynamic_cast<TopLayer*>(main->topLayer()); }

    localserver::ChatServer chatServer;
};
