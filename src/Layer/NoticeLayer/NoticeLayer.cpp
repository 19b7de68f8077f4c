#include "Layer/NoticeLayer/NoticeLayer.h"

#include "Singleton/Reply.h"
#include "Network/ZUVORequest.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"

engine::Ptr<NoticeLayer> NoticeLayer::create()
{
    auto node = std::make_shared<NoticeLayer>();
    if (auto root = ZUVORootLayer())
        root->addLoading();
    std::weak_ptr<NoticeLayer> weak = node;
    ZUVORequest::getInstance().commonRequest({{"cmd", "c"}, {"func", "getNews"}, {"param", "[\"app\"]"}}, [weak] {
        auto root = ZUVORootLayer();
        if (root)
            root->removeLoading();
        auto reply = ZUVORequest::getInstance().getCommonResponse();
        if (!ZUVOReplyGranted(reply))
            return;
        nlohmann::json lines = nlohmann::json::array();
        if (auto pieces = ZUVOSplit(reply[2][2].asText(), '&'))
            for (auto& p : *pieces)
                lines.push_back(p);
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(ZUVOGetLanguage("ID8074"), lines, 1);
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    return node;
}
