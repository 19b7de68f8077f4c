/*
 * Fills the generalCard hook: with an id it builds the detail screen, without one the info card,
 * or nothing when the preview is null.
 */
#include "Layer/GeneralsLayer/GeneralsScreens.h"

#include "Layer/GeneralsLayer/GeneralDetailLayer.h"
#include "Layer/GeneralsLayer/NewWuJiangTuJian.h"
#include "Singleton/ZUVOScreenHooks.h"

void ZUVORegisterGeneralsScreens()
{
    ZUVOScreenHooks::generalCard = [](std::optional<int64_t> partnerid, const nlohmann::json& preview, int tab,
                                      bool finger) -> engine::Ptr<engine::Node> {
        if (!partnerid) {
            if (preview.is_null())
                return nullptr;
            return NewWuJiangTuJian::create(preview);
        }
        auto screen = GeneralDetailLayer::create();
        // A tab of 0 or less and a false finger are passed as absent, not as values.
        screen->setid(*partnerid, tab > 0 ? std::optional<int>(tab) : std::nullopt,
                      finger ? std::optional<bool>(true) : std::nullopt);
        return screen;
    };
}
