/*
 * Checks how a fight's coins, items and equipment are shared among the drop slots, and how the
 * drops then fall, open and show their panels. One test calls fillSlots directly over many random
 * seeds; the others build a scripted fight with Fight and pve(), start it with play() and follow
 * it in simulated time. The slot contents and the drops lying on the ground are separate lists in
 * top->loot, joined by m_number, the slot to be opened next. Tests that need a slot's contents
 * later copy the slot before its drop opens.
 */
#include "BattleTestEnv.h"

#include <set>

#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "ui/Armature.h"
#include "ui/ImageView.h"

using nlohmann::json;
using State = FightTopLayer::LoopState;

namespace {

// Battle sounds play only while the battle panel is the screen in view.
class FightRoot : public TestRootLayer {
public:
    // Used by the chest test alone, which listens for sounds; the other tests keep the usual root.
    int getLayerIndex() const override { return ZUVO_MAINLAYER::FIGHT_LAYER; }
};

json member(const std::string& name, int hp, json pic = "0")
{
    return {{"name", name}, {"lv", 1}, {"hp", hp}, {"mp", 100}, {"job", 1}, {"sex", 1}, {"picindex", pic}};
}

// The defaults give a won fight against two enemies with 100 coins and no chest. In equips the
// first element is a header and the pieces start at index 1, so the default [0] means no
// equipment.
struct Fight {
    int enemies = 2;
    // One inner list per round, one string per action. The fourth field picks the target, 20 to 22
    // being the first to third monster, and the last is the damage: 150 fells a monster with 100
    // HP, 50 leaves it standing.
    std::vector<std::vector<std::string>> rounds;
    int result = 1;
    int coin = 100;
    json equips = json::array({0});
    json items = json::array();
    json box; // the chest found, or none
};

json pve(const Fight& f)
{
    json right = json::array();
    // Each monster gets 100 HP and its own picture, 10001 upwards, while the player's 1000 HP
    // outlasts the scripted hits.
    for (int i = 0; i < f.enemies; ++i)
        right.push_back(member("怪" + std::to_string(i + 1), 100, std::to_string(10001 + i)));
    json rounds = json::array();
    for (const auto& r : f.rounds)
        rounds.push_back(json::array({{{"log", r}}}));
    // The log is read by position: 0 result, 1 both sides, 2 rounds, 4 coins, 5 equipment, 8
    // items. The constants at 3, 6 and 7 keep the later entries in place, so nothing may be
    // inserted or dropped here.
    json log = json::array({f.result, json::array({json::array({member("我", 1000)}), right}), rounds, 10, f.coin, f.equips, 0, 0, f.items});
    json p = {{"type", "pve"}, {"battletime", 3}, {"costfood", 0}, {"stat", {12, 2, 0, 0, 0}}, {"nowmid", 1}, {"log", log}};
    // Without a chest the key is left out altogether rather than sent as null.
    if (!f.box.is_null())
        p["box"] = f.box;
    return p;
}

// Walks the tree depth first and appends, so several trees can be gathered into one list.
void collectTexts(const engine::Node& node, std::vector<std::string>& out)
{
    if (auto* label = dynamic_cast<const engine::Label*>(&node))
        out.push_back(label->getString());
    for (const auto& child : node.children())
        collectTexts(*child, out);
}

} // namespace

class LootTest : public BattleTestEnv {
protected:
    void play(const Fight& f)
    {
        // Lets a test play several fights in a row: the old panel goes before the next one is
        // built.
        if (panel)
            panel->removeFromParent();
        // Must come before build(), which starts the loop that asks for this reply.
        script("pveRework", pve(f));
        build();
        ASSERT_TRUE(until([&] { return top->state() == State::Replaying; }, 8));
        // Returns with round 1 running, so the waits in the tests count from there.
        ASSERT_TRUE(until([&] { return top->atkboutnum == 1; }, 4));
    }
    // Gives the simulated seconds waited, in steps of one 0.025 s frame, or -1 when the limit runs
    // out. The condition is tested before each frame, so 0 means it already held; callers compare
    // with >= 0 for that reason. A limit of 1 allows 40 tries.
    double secondsUntil(const std::function<bool()>& pred, double limit = 10)
    {
        for (int i = 0; i < static_cast<int>(limit / 0.025); ++i) {
            if (pred())
                return i * 0.025;
            frame();
        }
        return -1;
    }
    // The floating loot panels on the battle layer (z-order 100).
    std::vector<engine::Ptr<engine::Node>> panels() const
    {
        std::vector<engine::Ptr<engine::Node>> out;
        for (const auto& child : top->children())
            if (child->getLocalZOrder() == 100)
                out.push_back(child);
        return out;
    }
    std::vector<std::string> panelTexts() const
    {
        std::vector<std::string> out;
        for (const auto& p : panels())
            collectTexts(*p, out);
        return out;
    }
    std::vector<int64_t> tags() const
    {
        std::vector<int64_t> out;
        for (const auto& d : top->loot.tablboxs)
            out.push_back(d->getTag());
        return out;
    }
};

TEST_F(LootTest, SlotsShareTheCoinsItemsAndEquipmentOfTheFight)
{
    using Slot = FightLoot::DropSlot;
    const json items = json::array({{{"itemid", "18001"}, {"count", "2"}}});
    const json equips = json::array({1, {{"eid", "1101"}, {"ename", "铁剑"}}, {{"eid", "1102"}, {"ename", "皮甲"}}});
    // The pieces as a slot should hold them, without the header element.
    const json pieces = json::array({equips[1], equips[2]});
    // Each check runs for every seed, so it may state only what holds for any draw, such as a sum
    // or a bound, and not a particular share.
    struct Case {
        const char* name;
        int enemies;
        int64_t coin;
        json items, equips;
        std::function<void(const Slot& s1, const Slot& s2, const Slot& s3, const Slot& s4)> check;
    };
    auto coins = [](const Slot& s) { return s.tabCoin.value_or(0); };
    const Case cases[] = {
        {"one enemy, 120 coins, items and equipment", 1, 120, items, equips,
         [&](const Slot& s1, const Slot&, const Slot&, const Slot&) {
             EXPECT_EQ(s1.tabCoin, 120);
             EXPECT_EQ(s1.tabType, FightLoot::Box);
             EXPECT_EQ(s1.tabprop, items);
             EXPECT_EQ(s1.tabEquip, pieces);
         }},
        {"one enemy, 120 coins", 1, 120, nullptr, json::array({0}),
         [&](const Slot& s1, const Slot& s2, const Slot&, const Slot&) {
             EXPECT_EQ(s1.tabCoin, 120);
             EXPECT_EQ(s1.tabType, FightLoot::Coin);
             EXPECT_FALSE(s2.tabCoin);
         }},
        {"two enemies, 100 coins split B and A", 2, 100, nullptr, nullptr,
         [&](const Slot& s1, const Slot& s2, const Slot& s3, const Slot&) {
             // The split itself is random; only the sum and the lower bound of slot 2 are fixed.
             ASSERT_TRUE(s1.tabCoin && s2.tabCoin);
             EXPECT_EQ(*s1.tabCoin + *s2.tabCoin, 100);
             EXPECT_GE(*s2.tabCoin, 1); // A is drawn from 1
             EXPECT_FALSE(s3.tabCoin);
             EXPECT_EQ(s1.tabType, FightLoot::Coin);
         }},
        {"three enemies, 1 coin: none shown", 3, 1, nullptr, nullptr,
         [&](const Slot& s1, const Slot& s2, const Slot& s3, const Slot&) {
             // One coin is too little for three shares. No slot gets an amount, yet the drop is
             // still of the coin type.
             EXPECT_FALSE(s1.tabCoin || s2.tabCoin || s3.tabCoin);
             EXPECT_EQ(s3.tabType, FightLoot::Coin);
         }},
        {"three enemies, 90 coins", 3, 90, nullptr, nullptr,
         [&](const Slot& s1, const Slot& s2, const Slot& s3, const Slot&) {
             // Two outcomes are allowed: all 90 coins are shared out, or no slot carries an
             // amount.
             if (s1.tabCoin)
                 EXPECT_EQ(coins(s1) + coins(s2) + coins(s3), 90);
             else
                 EXPECT_FALSE(s2.tabCoin || s3.tabCoin);
         }},
        {"no coins: only the slots with content drop", 3, 0, items, equips,
         [&](const Slot& s1, const Slot& s2, const Slot& s3, const Slot&) {
             for (const Slot* s : {&s1, &s2, &s3}) {
                 // empty() is also true for a null value, so an unset tabprop counts as no
                 // content.
                 bool content = !s->tabprop.empty() || !s->tabEquip.is_null();
                 EXPECT_EQ(s->tabType, content ? FightLoot::Box : FightLoot::Nothing);
                 EXPECT_FALSE(s->tabCoin);
             }
         }},
        {"a team of four: no coins, slot 4 only with content", 4, 100, items, nullptr,
         [&](const Slot& s1, const Slot& s2, const Slot& s3, const Slot& s4) {
             EXPECT_FALSE(s1.tabCoin || s2.tabCoin || s3.tabCoin || s4.tabCoin);
             EXPECT_EQ(s4.tabType, s4.tabprop.empty() ? FightLoot::Nothing : FightLoot::Box);
         }},
    };
    // One layer serves all cases and seeds, so fillSlots has to clear what the previous round
    // left. Items remaining in an old slot would push withItems above 1.
    auto layer = FightTopLayer::create(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        battle::BattleLog log;
        // The number of enemies is what matters here, so default-made ones will do.
        log.right.resize(static_cast<size_t>(c.enemies));
        log.coin = c.coin;
        log.items = c.items;
        log.equips = c.equips;
        std::set<int> itemSlots;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            // Fixed seeds make the draws repeatable, so a failure comes back on the next run.
            engine::seedRandom(seed);
            // Any value other than 1 would do; it shows that fillSlots resets the counter.
            layer->loot.m_number = 7;
            layer->loot.fillSlots(log);
            EXPECT_EQ(layer->loot.m_number, 1);
            const auto& l = layer->loot;
            c.check(l.slot(1), l.slot(2), l.slot(3), l.slot(4));
            // The items and the pieces each sit in one slot, shown as a box.
            int withItems = 0, withPieces = 0;
            for (int n = 1; n <= 4; ++n) {
                withItems += !l.slot(n).tabprop.empty();
                withPieces += !l.slot(n).tabEquip.is_null();
                if (!l.slot(n).tabprop.empty())
                    itemSlots.insert(n);
                if (!l.slot(n).tabprop.empty() || !l.slot(n).tabEquip.is_null()) {
                    EXPECT_EQ(l.slot(n).tabType, FightLoot::Box) << n;
                }
            }
            EXPECT_EQ(withItems, c.items.is_array() && !c.items.empty() ? 1 : 0);
            // A size of 2 is the smallest with a real piece, as the header takes the first place.
            EXPECT_EQ(withPieces, c.equips.is_array() && c.equips.size() >= 2 ? 1 : 0);
        }
        // Every enemy's place can get the items.
        if (c.items.is_array() && !c.items.empty()) {
            // Gathered over all 40 seeds: with three enemies, for example, slots 1, 2 and 3 must
            // each have held the items at least once.
            EXPECT_EQ(itemSlots.size(), static_cast<size_t>(c.enemies));
        }
    }
}

TEST_F(LootTest, DropsFallASecondAfterADeathAndTheLastRoundOpensThemAll)
{
    // The first monster falls at once; its drop lies through round 1. The
    // second falls in the last round: its drop opens as it lands, with the
    // one still lying there.
    Fight f;
    // The three further actions after the first kill keep round 1 going, which leaves time to see
    // the drop lying there.
    f.rounds = {{"1,10,1,20,1,150", "1,21,1,10,1,1", "1,21,1,10,1,1", "1,21,1,10,1,1"}, {"1,10,1,21,1,150"}};
    play(f);
    ASSERT_TRUE(until([&] { return top->rightFighters()[0]->isDead(); }, 2));
    // Copies, because the panels are compared with these contents after the drops have opened.
    const auto s1 = top->loot.slot(1), s2 = top->loot.slot(2);
    const float x = top->boxPointX;
    // The tolerance is two frames of 0.025 s and a little for rounding.
    EXPECT_NEAR(secondsUntil([&] { return top->lootDrops == 1; }), 1.0, 0.051);
    ASSERT_GE(secondsUntil([&] { return top->loot.tablboxs.size() == 1; }, 1), 0);
    const auto& drop = top->loot.tablboxs[0];
    EXPECT_EQ(drop->getTag(), 1);
    EXPECT_EQ(drop->getPosition().x, x);
    EXPECT_EQ(drop->getPosition().y, 1136 - 395); // a coin
    advance(2);
    EXPECT_EQ(top->loot.tablboxs.size(), 1u); // still lying: not the last round
    EXPECT_TRUE(panels().empty());

    ASSERT_TRUE(until([&] { return top->lootDrops == 2; }, 4));
    ASSERT_TRUE(until([&] { return top->loot.tablboxs.empty(); }, 1));
    // It started at 1 and moves on by one for each opened drop, so 3 means both are open.
    ASSERT_TRUE(until([&] { return top->loot.m_number == 3; }, 1));
    ASSERT_EQ(panels().size(), 2u);
    std::vector<std::string> expected;
    // A slot without coins shows no amount, so it adds nothing to the expected list.
    for (const auto& s : {s1, s2})
        if (s.tabCoin.value_or(0) != 0)
            expected.push_back("*" + std::to_string(*s.tabCoin));
    std::vector<std::string> shown;
    for (const auto& t : panelTexts())
        if (!t.empty() && t[0] == '*')
            shown.push_back(t);
    // Sorted on both sides, since the order of the panels is not what is tested.
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);
    // The panels float away.
    advance(2.1);
    EXPECT_TRUE(panels().empty());
}

TEST_F(LootTest, TappedDropsOpenAndTheRestAreRetagged)
{
    // Three monsters fall in round 1; their drops lie until tapped.
    Fight f;
    f.enemies = 3;
    f.coin = 90;
    f.items = json::array({{{"itemid", "1"}, {"count", "5"}}, {{"itemid", "18001"}, {"count", "2"}}});
    // The second round matters: were round 1 the last, the drops would open on landing and there
    // would be nothing to tap.
    f.rounds = {{"1,10,1,20,1,150", "1,10,1,21,1,150", "1,10,1,22,1,150", "1,10,1,10,7,1", "1,10,1,10,7,1", "1,10,1,10,7,1"},
                {"1,10,1,10,7,1"}};
    play(f);
    ASSERT_TRUE(until([&] { return top->loot.tablboxs.size() == 3; }, 5));
    EXPECT_EQ(tags(), (std::vector<int64_t>{1, 2, 3}));
    // Held by pointer so that the two can still be recognised after the middle one has left the
    // list and the tags have changed.
    auto first = top->loot.tablboxs[0], third = top->loot.tablboxs[2];
    // Apart, so that each takes its own touch wherever the monsters stood.
    for (size_t i = 0; i < 3; ++i)
        top->loot.tablboxs[i]->setPosition(150.f + 150 * i, 700);
    // Slot 1, although the middle drop with tag 2 is tapped first: contents are handed out in
    // order of opening, not by the drop touched.
    const auto slot1 = top->loot.slot(1);

    tap(top->loot.tablboxs[1]);
    EXPECT_EQ(tags(), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(top->loot.tablboxs[0], first);
    EXPECT_EQ(top->loot.tablboxs[1], third);
    ASSERT_TRUE(until([&] { return top->loot.m_number == 2; }, 1));
    ASSERT_EQ(panels().size(), 1u);
    // Coin items count with the slot's coins; other items are listed.
    int64_t coins = slot1.tabCoin.value_or(0) + (slot1.tabprop.empty() ? 0 : 5);
    auto texts = panelTexts();
    // With no coins at all the panel must not show "*0", hence the expected count of 0.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "*" + std::to_string(coins)), coins ? 1 : 0);
    if (!slot1.tabprop.empty()) {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("获得绿色将魂石*2\n")), 1);
    }

    // While main guide script 2 is open a drop opens without its panel, but the slot advances.
    installFake<FakeGuide>().openMainGuides = {2};
    // Waits until the first panel has floated away; otherwise it would still be found by the check
    // that no panel is shown.
    advance(2.1);
    tap(first);
    EXPECT_EQ(tags(), (std::vector<int64_t>{1}));
    ASSERT_TRUE(until([&] { return top->loot.m_number == 3; }, 1));
    EXPECT_TRUE(panels().empty());
}

TEST_F(LootTest, TheChestComesTwoSecondsAfterTheLastEnemyOfAWonFight)
{
    SoundLog sounds("loot_sounds", {"coin.mp3", "dropchest.mp3"});
    // Installed before the first play(), because under another root the battle sounds stay silent
    // and the lists would be empty.
    useRoot<FightRoot>();
    struct Case {
        const char* name;
        int result;
        json box;
        const char* secondKill; // the action on the second monster
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"won with a chest", 1, 31, "1,10,1,21,1,150", {"coin.mp3", "dropchest.mp3"}},
        {"won without a chest", 1, nullptr, "1,10,1,21,1,150", {"coin.mp3"}},
        {"lost", 0, 31, "1,10,1,21,1,150", {}},
        {"won with a monster standing", 1, 31, "1,10,1,21,1,50", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fight f;
        f.result = c.result;
        f.box = c.box;
        f.rounds = {{"1,10,1,20,1,150", c.secondKill}};
        play(f);
        // Any loss of HP marks the blow on the second monster, so the same starting point serves
        // the case where it survives.
        ASSERT_TRUE(until([&] { return top->rightFighters()[1]->getHP() < 100; }, 2));
        // Drops what was heard earlier, so the log holds only sounds from the blow onwards.
        sounds.clear();
        // Silence at 1.95 s and the sounds at 2.05 s pin the delay to two seconds.
        advance(1.95);
        EXPECT_TRUE(sounds.played("playEffect").empty());
        advance(0.1);
        EXPECT_EQ(sounds.played("playEffect"), c.sounds);
        const auto& chest = top->loot.boxAnimation;
        ASSERT_TRUE(chest);
        // Two expected sounds occur just in the chest case, so the length of the list doubles as
        // the flag.
        bool shown = c.sounds.size() == 2;
        EXPECT_EQ(chest->isVisible(), shown);
        // The chest node exists at this place, (540, 811), even in the cases where it stays
        // hidden.
        EXPECT_EQ(chest->getPosition(), (engine::Vec2{540, 1136 - 325}));
        if (shown) {
            EXPECT_EQ(chest->getAnimation().getCurrentMovementID(), "box");
            // Hidden when the movement ends.
            ASSERT_TRUE(until([&] { return !chest->isVisible(); }, 2));
            EXPECT_TRUE(chest->getAnimation().isComplete());
        }
    }
}
