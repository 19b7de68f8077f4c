// The home page's part of the screen registry: content layer 0, and its
// four feature titles as the entries that carry the "new" badges of the
// manor, the guild, the shop and the arena.
#include "Layer/IndexLayer/IndexLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/HomeService.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Widget.h"

namespace {

// Lets other screens reach the home page through HomeService without knowing its class. It keeps
// no pointer to the page: each call asks for the content layer anew and casts it, so a page that
// is absent or replaced gives no stale answer. Queries then return null or an empty optional, and
// the refresh calls do nothing. registerIndexFamily adds the page to the screen registry and
// installs this service.
class HomePageService : public HomeService {
public:
    engine::Ptr<engine::Node> functionEntry(int function) override
    {
        auto home = std::dynamic_pointer_cast<IndexLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::INDEX_LAYER));
        if (!home || !home->isInit())
            return nullptr;
        switch (function) {
        case ZUVO_MainFunction::Manor: return home->titleBattlefield;
        case ZUVO_MainFunction::Sociaty: return home->titleSocialty;
        case ZUVO_MainFunction::Shop: return home->titleShop;
        case ZUVO_MainFunction::PKArena: return home->titlePK;
        default: return nullptr;
        }
    }
    engine::Ptr<engine::Node> chapterRewardButton() override
    {
        auto home = std::dynamic_pointer_cast<IndexLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::INDEX_LAYER));
        if (!home)
            return nullptr;
        return home->getBossBtn();
    }
    engine::Ptr<engine::Node> taskGlow() override
    {
        auto home = std::dynamic_pointer_cast<IndexLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::INDEX_LAYER));
        return home ? home->sprite1 : nullptr;
    }
    std::optional<engine::Ptr<engine::Node>> openedFunctionButton(int function) override
    {
        auto home = std::dynamic_pointer_cast<IndexLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::INDEX_LAYER));
        if (!home)
            return std::nullopt;
        // An empty optional means that the home page has no answer for this function. A filled one
        // can still hold null, when the layout lacked the button.
        if (function == ZUVO_OpenIndex::RongLu)
            return home->btnSmelter;
        if (function == ZUVO_OpenIndex::PKChang)
            return home->btnPK;
        return std::nullopt;
    }
    void ciliuIconShow() override
    {
        if (auto home = built())
            home->ciliuIconShow();
    }
    void chapterRewardNewIcon() override
    {
        if (auto home = built())
            home->chapterRewardNewIcon();
    }
    void giftNewIcon() override
    {
        if (auto home = built())
            home->giftNewIcon();
    }

private:
    // Gives the page only once it reports isInit, so the refresh calls above are dropped while its
    // widgets may not exist yet.
    static engine::Ptr<IndexLayer> built()
    {
        auto home = std::dynamic_pointer_cast<IndexLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::INDEX_LAYER));
        return home && home->isInit() ? home : nullptr;
    }
};

} // namespace

void registerIndexFamily(ScreenRegistry& r)
{
    // The registry receives a factory rather than a page, so the page is made only when create is
    // called.
    r.screen({.id = ZUVO_MAINLAYER::INDEX_LAYER, .className = "IndexLayer", .screen = "home page",
              .create = [] { return IndexLayer::create(); }, .panel = TopPanel::Home});
    ZUVOInstallService<HomeService>(std::make_shared<HomePageService>());
}
