// The idle chatter of the two talkers: the resting panel of the battle
// screen (top) and the camp bonfire (bottom). It holds the dialogue records
// the server sends at login, chooses who speaks (one talker alone or both
// in turns), draws a record at random and hands out its lines one at a
// time; the talkers show each line and ask for the next. Special records,
// chosen by id, interrupt the chatter on the bottom talker.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class ZUVORoleSayControl {
public:
    // (isFirstSpeaker, text, delaySeconds)
    using SayFunc = std::function<void(bool, const std::string&, float)>;
    using StopFunc = std::function<void()>;

    enum Type { Silent = 0, TopAlone = 1, BottomAlone = 2, Both = 3, Special = 4 };
    static constexpr float kFirstLineDelay = 3;

    // Rows of getCfgDialogue: id, type1, dialogue1, dialogue2, ... (a 0 ends the record).
    static void initSayText(const nlohmann::json& records);
    static void setTopOpen(bool open);
    static void setBottomOpen(bool open);
    static void setTopSayFunc(SayFunc f) { state()._topSayFunc = std::move(f); }
    static void setBottomSayFunc(SayFunc f) { state()._bottomSayFunc = std::move(f); }
    static void setTopStopFunc(StopFunc f) { state()._topStopFunc = std::move(f); }
    static void setBottomStopFunc(StopFunc f) { state()._bottomStopFunc = std::move(f); }
    static void topRoleSay(bool first, const std::string& text, float delay);
    static void bottomRoleSay(bool first, const std::string& text, float delay);
    static void stopTopRoleSay();
    static void stopBottomRoleSay();
    static void checkIsSay();
    static void doSay(std::optional<int64_t> specialId = std::nullopt);
    static void specialSay(int64_t specialId);
    static void resetInfo();

    static int curType() { return state()._curType; }
    static int curIndex() { return state()._curIndex; }

private:
    struct State {
        std::map<int, std::vector<nlohmann::json>> _sayTexts;
        int _curType = Silent;
        int _curIndex = 0;
        std::optional<nlohmann::json> _chooseTexts;
        bool _topOpen = false;
        bool _bottomOpen = false;
        SayFunc _topSayFunc, _bottomSayFunc;
        StopFunc _topStopFunc, _bottomStopFunc;
    };
    static State& state();
};
