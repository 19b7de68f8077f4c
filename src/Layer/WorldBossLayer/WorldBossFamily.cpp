// The world boss's part of the screen registry: content layer 24, the
// rewards popup of the main layer's showWorldBossGiftLayer and the result
// popup the battle panel asks for.
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/WorldBossLayer/WorldBossCountLayer.h"
#include "Layer/WorldBossLayer/WorldBossExLayer.h"
#include "Layer/WorldBossLayer/WorldBossGiftLayer.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/WorldBossService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"

namespace {

// Callers reach this through the WorldBossService interface, so they can ask for the popup without
// knowing WorldBossCountLayer.
class WorldBossScreens : public WorldBossService {
public:
    engine::Ptr<engine::Node> resultPopup(const nlohmann::json& result) override
    {
        // A result that is not an object, a missing key and a value that does not read as a number
        // all give nullopt. The cast drops any fraction, so 12.9 becomes 12.
        auto whole = [&](const char* key) -> std::optional<int64_t> {
            if (!result.is_object() || !result.contains(key))
                return std::nullopt;
            auto n = tryServerNumber(result[key]);
            return n ? std::optional<int64_t>(static_cast<int64_t>(*n)) : std::nullopt;
        };
        auto popup = WorldBossCountLayer::create();
        // Damage and coins fall back to 0, but endTime and boss stay empty when absent, and an
        // empty endTime is what makes setData() skip the countdown.
        popup->setData(whole("damage").value_or(0), whole("coin").value_or(0), whole("endTime"), whole("boss"));
        popup->setUserData(result);
        // The popup has no parent yet; the caller has to add it to the scene.
        return popup;
    }
};

} // namespace

void registerWorldBossFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::WorldBoss_LAYER, .className = "WorldBossExLayer", .screen = "world boss",
              .create = [] { return WorldBossExLayer::create(); }, .unload = true, .back = true,
              .title = {"text_top_mowang.png", 0.9f}});
    r.popup("showWorldBossGiftLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = WorldBossGiftLayer::create();
        // Unlike the result popup, this one is attached here, so the caller must not add it again.
        root.addChild(popup, 10);
        return popup;
    });
    r.jump(ZUVO_OpenIndex::worldboss, [](MainScreen& main, const nlohmann::json&) {
        main.setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        main.showWorldBossLayer();
    });
    ZUVOInstallService<WorldBossService>(std::make_shared<WorldBossScreens>());
}
