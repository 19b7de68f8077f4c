/*
 * Requests the news as soon as the node is made; the reply becomes a JSON array of paragraphs for
 * the main screen's help page.
 */
#include "Layer/NoticeLayer/NoticeLayer.h"

#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"

engine::Ptr<NoticeLayer> NoticeLayer::create()
{
    auto node = std::make_shared<NoticeLayer>();
    // A refused or lost call shows nothing: the node stays, empty.
    ZUVOCall("getNews", "[\"app\"]").quiet().send(node.get(), [self = node.get()](const ServerResponse& reply) {
        nlohmann::json lines = nlohmann::json::array();
        // When the split gives nothing, lines stays an empty array and the help page opens with
        // it.
        if (auto pieces = ZUVOSplit(reply[2][2].asText(), '&'))
            for (auto& p : *pieces)
                lines.push_back(p);
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(ZUVOGetLanguage("ID8074"), lines, 1);
        self->removeFromParent();
    });
    return node;
}
