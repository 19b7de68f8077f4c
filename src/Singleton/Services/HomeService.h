// The home page (IndexLayer): the entries of the functions that carry "new"
// badges (the campaign hub's are found on the hub), the world-boss button's
// badge and the chapter-reward button's red dot. Without it there is no
// entry, no badge and no dot.
#pragma once

#include <optional>

#include "engine/scene/Node.h"

class HomeService {
public:
    virtual ~HomeService() = default;

    // The entry node of a ZUVO_MainFunction, or none while its screen has not built it.
    virtual engine::Ptr<engine::Node> functionEntry(int /*function*/) { return nullptr; }
    // The chapter-reward button the guide points at; none while the page is not built.
    virtual engine::Ptr<engine::Node> chapterRewardButton() { return nullptr; }
    // The task bar's glow (sprite1) the guide points at; none without the page.
    virtual engine::Ptr<engine::Node> taskGlow() { return nullptr; }
    // The page's button of a ZUVO_OpenIndex function the level-up popup
    // leads to (the forge, the arena), which may be none; no answer at all
    // without the page or for any other function.
    virtual std::optional<engine::Ptr<engine::Node>> openedFunctionButton(int /*function*/) { return std::nullopt; }
    // The world-boss button's badge follows worldBossGiftHave of User.
    virtual void worldBossNewIcon() {}
    // chapterRewardNewIcon: the dot while a beaten boss's reward is unclaimed.
    virtual void chapterRewardNewIcon() {}
    // giftNewIcon: the gift button's mark while a gift can be claimed.
    virtual void giftNewIcon() {}
    // ciliuIconShow: the retention button while a gift remains, its mark while one can be claimed.
    virtual void ciliuIconShow() {}
};
