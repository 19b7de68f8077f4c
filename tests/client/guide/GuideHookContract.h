// The contract between the guide script (cfg_guild) and the screens: for
// every step of every guide, what moves it on. A caption plays and moves
// on by itself, a dialog on a tap, the scripted fight when the battle panel
// has played it out, a step that moves on alone after 1 s by itself, and
// every other step by one screen's hook. The script test checks the rows
// against this table; each screen's tests check that its hook advances
// from the step named here (and only from it).
#pragma once

#include <string>
#include <vector>

namespace guide_contract {

enum class By { Caption, Tap, Fight, Alone, Hook };

struct Step {
    int guide;
    int step;
    By by;
    const char* hook = ""; // the screen and moment, for By::Hook
};

inline const std::vector<Step>& steps()
{
    using enum By;
    static const std::vector<Step> table = {
        // The opening story on the battle panel.
        {1, 1, Caption}, {1, 2, Caption}, {1, 3, Caption}, {1, 4, Tap}, {1, 5, Tap}, {1, 6, Tap}, {1, 7, Tap},
        {2, 1, Caption}, {2, 2, Caption}, {2, 3, Fight}, {2, 4, Tap}, {2, 5, Tap},
        // Recruiting in the tavern.
        {3, 1, Caption}, {3, 2, Tap}, {3, 3, Hook, "tavern shown (DrawCardLayer.checkGuide)"},
        {3, 4, Hook, "draw reveal enters (DrawCardAction)"}, {3, 5, Hook, "draw reveal leaves (DrawCardAction)"},
        {3, 6, Tap}, {3, 7, Tap},
        // The general on stage.
        {4, 1, Tap}, {4, 2, Hook, "hero screen shown (HeroMainLayer.checkGuideShow)"},
        {4, 3, Hook, "tavern shown (DrawCardLayer.checkGuide)"},
        {4, 4, Hook, "general cell's drop-down opens (DrawCardGeneralsCell)"},
        {4, 5, Hook, "hero screen shown after setPartner (HeroMainLayer.checkGuideShow, subGuide 5)"}, {4, 6, Tap},
        // The first stage boss.
        {5, 1, Tap}, {5, 2, Hook, "map tab tapped (BottomLayer)"}, {5, 3, Hook, "chapter-map entry tapped (NewMapUI)"},
        {5, 4, Hook, "stage popup filled (MapCopy)"}, {5, 5, Hook, "boss fight played out (FightTopLayer)"},
        {5, 6, Hook, "level-up popup opened (LevelUpLayer)"}, {5, 7, Hook, "level-up confirm (LevelUpLayer)"},
        // The chapter reward.
        {6, 1, Tap}, {6, 2, Hook, "home tab tapped (BottomLayer)"},
        {6, 3, Hook, "chapter-reward popup built (ChapterRewardLayer)"},
        {6, 4, Hook, "reward's first icon arrives (ZUVOFlyProp)"},
        // The second stage boss.
        {7, 1, Tap}, {7, 2, Hook, "map tab tapped (BottomLayer)"}, {7, 3, Hook, "chapter-map entry tapped (NewMapUI)"},
        {7, 4, Hook, "stage popup filled (MapCopy)"}, {7, 5, Hook, "boss fight played out (FightTopLayer)"},
        {7, 6, Hook, "level-up popup opened (LevelUpLayer)"}, {7, 7, Hook, "level-up confirm (LevelUpLayer)"},
        // The idle switch.
        {8, 1, Tap}, {8, 2, Hook, "setGuaJi succeeded (PlunderMainLayer)"}, {8, 3, Hook, "home tab tapped (BottomLayer)"},
        // The main task and the first equipment.
        {9, 1, Tap}, {9, 2, Hook, "hero screen shown (HeroMainLayer.checkGuideShow)"},
        {9, 3, Hook, "equipment chooser built (EquipmentChoose)"},
        {9, 4, Hook, "setEquip succeeded (EquipmentCell)"}, {9, 5, Hook, "home tab tapped (BottomLayer)"}, {9, 6, Tap},
        {9, 7, Hook, "main-task reward panel shown (IndexLayer.setTastUI)"},
        {9, 8, Hook, "getMainTaskGift succeeded (IndexLayer)"}, {9, 9, Tap},
        {9, 10, Hook, "chapter map built (MapCopy.setLayer)"}, {9, 11, Tap},
        // The forge.
        {1001, 1, Tap}, {1001, 2, Hook, "forge shown (SmeltLayer.guideCheck)"},
        {1001, 3, Hook, "forge offer built (SmeltEquipmentMake)"}, {1001, 4, Hook, "forge offer's refresh tapped"},
        {1001, 5, Hook, "dazaoForgeEquip succeeded (SmeltEquipmentMake)"}, {1001, 6, Tap},
        // The tower.
        {1002, 1, Tap}, {1002, 2, Hook, "tower entry tapped (NewMapUI)"},
        {1002, 3, Hook, "tower fight played out (FightTopLayer)"}, {1002, 4, Tap}, {1002, 5, Tap},
        // The general's advance.
        {1003, 1, Tap}, {1003, 2, Tap}, {1003, 3, Alone}, {1003, 4, Tap},
        // The arena.
        {1004, 1, Tap}, {1004, 2, Hook, "arena button tapped (IndexLayer)"}, {1004, 3, Tap},
        // The manor.
        {1005, 1, Tap}, {1005, 2, Tap}, {1005, 3, Alone}, {1005, 4, Hook, "collect succeeded (NewManorLayer)"},
        {1005, 5, Tap}, {1005, 6, Tap}, {1005, 7, Tap}, {1005, 8, Tap}, {1005, 9, Alone}, {1005, 10, Tap},
        {1005, 11, Alone},
        // The garrison.
        {1006, 1, Tap}, {1006, 2, Tap}, {1006, 3, Hook, "battle tab tapped (BottomLayer)"}, {1006, 4, Tap},
        {1006, 5, Tap}, {1006, 6, Tap}, {1006, 7, Hook, "garrison editor built (PlunderChooseLayer)"},
        {1006, 8, Hook, "garrison slot picked (PlunderChooseLayer)"},
        {1006, 9, Hook, "general put into an empty slot (PlunderChooseLayer)"}, {1006, 10, Tap}, {1006, 11, Tap},
        {1006, 12, Hook, "garrison slot picked (PlunderChooseLayer)"},
        {1006, 13, Hook, "general put into an empty slot (PlunderChooseLayer)"}, {1006, 14, Tap}, {1006, 15, Tap},
        {1006, 16, Tap}, {1006, 17, Hook, "drag in the garrison list ended (PlunderChooseLayer)"},
        {1006, 18, Hook, "partnergrain succeeded (PlunderChooseLayer)"},
        {1006, 19, Hook, "plunder button tapped (PlunderMainLayer)"}, {1006, 20, Tap},
        // The guild war.
        {1007, 1, Hook, "road button opened its troop screen (TeamFight)"}, {1007, 2, Tap}, {1007, 3, Tap},
    };
    return table;
}

// The step a hook expects, for the screens' tests.
inline int stepOf(int guide, const std::string& hook)
{
    for (const auto& s : steps())
        if (s.guide == guide && hook == s.hook)
            return s.step;
    return 0;
}

} // namespace guide_contract
