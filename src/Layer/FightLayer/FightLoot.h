// The loot of a replayed fight: a coin or a box falls where a defeated boss
// or monster stood, lies on the ground until it is tapped (or until a drop
// lands during the last round, which opens every drop at once), and opens
// into a floating panel with its share of the fight's coins, items and
// equipment. After the whole enemy side of a won fight has fallen, the coin
// sound and, when the fight found one, the chest. Presentation only: the end
// step credits the rewards whatever the player taps.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace battle {
struct BattleLog;
}
namespace ui {
class Armature;
class ImageView;
} // namespace ui
class FightTopLayer;

class FightLoot {
public:
    enum DropKind { Coin = 0, Box = 1, Nothing = 2 };
    // What one drop slot shows when it is opened.
    struct DropSlot {
        int tabType = Nothing;
        std::optional<int64_t> tabCoin;
        nlohmann::json tabprop = nlohmann::json::array(); // {itemid, count} records
        nlohmann::json tabEquip;                          // equipment records; null when none
    };
    // Frame counts of the falling box, the opening box, the falling and the vanishing coin.
    static constexpr int boxnum = 10, boxopennum = 10, coinnum = 9, coinopen = 12;
    static constexpr int kZOrder = 20;

    explicit FightLoot(FightTopLayer& layer) : layer_(layer) {}

    // Shares the fight's coins, items and equipment out over the slots,
    // with the random draws of the one generator; the counter restarts at 1.
    void fillSlots(const battle::BattleLog& log);
    // A boss or monster died at boxPointX: counted for the chest, and 1 s
    // later the current slot's drop falls there.
    void enemyDied();
    void startEffectFunc();
    // Opens a drop that was lying at that place with the current slot.
    void openboxplay(engine::Vec2 at);

    const DropSlot& slot(int n) const;
    int m_number = 1;
    // The drops on the ground, in landing order; each one's tag is its place in the list, from 1.
    std::vector<engine::Ptr<ui::ImageView>> tablboxs;
    engine::Ptr<ui::Armature> boxAnimation;

private:
    void dropFalls();
    void landed(engine::Vec2 at, const std::string& lastFrame);
    void tapped(ui::ImageView* drop);
    void opened(engine::Vec2 at);
    void retag();
    void ensureChest();

    FightTopLayer& layer_;
    std::map<int, DropSlot> slots_;
};
