// The chat panel's part of the screen registry: the panel the main screen
// adds after its entry transition, the chat jump, which shows the home page
// with the panel open, and the two older chat panels.
#include "Layer/Chat/ChatLayer.h"
#include "Layer/Chat/ChatLayerNew.h"
#include "Layer/Chat/NewChatLayer.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Services/ChatPanelService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"

namespace {

class ChatPanel : public ChatPanelService {
public:
    engine::Ptr<engine::Node> createPanel() override { return ChatLayerNew::create(); }
    void openPanel(engine::Node& panel) override
    {
        if (auto* chat = dynamic_cast<ChatLayerNew*>(&panel))
            chat->setMove(true);
    }
    void closePanel(engine::Node& panel) override
    {
        if (auto* chat = dynamic_cast<ChatLayerNew*>(&panel); chat && chat->isOpen)
            chat->setMove(false);
    }
    bool isPanelOpen(const engine::Node& panel) const override
    {
        auto* chat = dynamic_cast<const ChatLayerNew*>(&panel);
        return chat && chat->isOpen && chat->isVisible();
    }
};

} // namespace

void registerChatFamily(ScreenRegistry& r)
{
    // The two older chat panels, which nothing opens.
    r.popup("ChatLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto panel = ChatLayer::create();
        root.addChild(panel, 50);
        return panel;
    });
    r.popup("NewChatLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto panel = NewChatLayer::create();
        root.addChild(panel, 50);
        return panel;
    });
    r.jump(ZUVO_OpenIndex::chat, [](MainScreen& main, const nlohmann::json&) {
        main.setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        if (auto* root = dynamic_cast<engine::Node*>(&main))
            if (auto panel = root->getChildByTag(MainScreen::kChatTag)) {
                panel->setVisible(true);
                ZUVOService<ChatPanelService>().openPanel(*panel);
            }
    });
    ZUVOInstallService<ChatPanelService>(std::make_shared<ChatPanel>());
}
