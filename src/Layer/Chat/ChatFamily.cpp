// The chat panel's part of the screen registry: the panel the main screen
// adds after its entry transition, and the chat jump, which shows the home
// page with the panel open.
#include "Layer/Chat/ChatLayerNew.h"
#include "Layer/MainScreen.h"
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
};

} // namespace

void registerChatFamily(ScreenRegistry& r)
{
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
