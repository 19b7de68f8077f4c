// The help hints: the help buttons of fifteen screens carry two ring
// effects until the player has opened their help once. One flag per help,
// per game server and per account, kept in the preferences store under
// "<help key>_<server id>_<uid>"; true means not opened yet.
#pragma once

#include <iterator>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class ZUVOHelpControl {
public:
    // The help keys in the order screens pass their index (1 to 15).
    static constexpr const char* kKeys[] = {"ActivityUI",   "EquipmentUI_11", "EquipmentUI_12", "EquipmentUI_5",
                                            "EquipmentUI_6", "EquipmentUI_7", "EquitFuMoUI",    "jingyingfuben",
                                            "ShopChoose",   "SociatyUI_1",    "TowerUI_1",      "BattleNew_1",
                                            "lingdi",       "wujiangronglian", "TeamFight"};
    static constexpr int kCount = static_cast<int>(std::size(kKeys));

    // Loads the flags of the signed-in server and account (after the login
    // reply has filled User), true where nothing is stored.
    static void init();
    static std::string getHelpStatusString(int index);
    // The two rings on a help button whose help was not opened yet, once.
    static void addHelpButtonEffect(int index, engine::Node* button);
    // The help is being opened: the rings go and the flag is stored false.
    static void setHelpStatus(int index, engine::Node* button);

    static const std::vector<bool>& helpStatus() { return _helpStatus; }
    // Nothing loaded (tests).
    static void reset() { _helpStatus.clear(); }

private:
    static bool known(int index) { return index >= 1 && index <= static_cast<int>(_helpStatus.size()); }
    static inline std::vector<bool> _helpStatus;
};
