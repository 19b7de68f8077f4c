#include "Layer/EquipmentLayer/HeroRoleRecord.h"

#include "Singleton/Reply.h"
#include "Network/ZUVORequest.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOLanguage.h"

void HeroRoleRecord::getRoleInforamtion()
{
    if (auto root = ZUVORootLayer())
        root->addLoading();
    ZUVORequest::getInstance().commonRequest({{"cmd", "c"}, {"func", "getUinfo"}, {"param", "[]"}}, [] {
        auto reply = ZUVOTakeCommonReply(2);
        if (!reply)
            return;
        if (!ZUVOReplyGranted(*reply)) {
            ZUVOPromptBox(ZUVOGetLanguage("ID5005"), 2);
            return;
        }
        Role = reply->json();
    });
}
