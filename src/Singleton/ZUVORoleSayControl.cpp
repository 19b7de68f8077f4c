/*
 * Runs the chatter as a small state machine in one static State. Opening or closing a talker picks
 * the mode through checkIsSay, and each doSay call then sends one line to a registered say
 * function and steps the index. Nothing here keeps time: the next line comes only when doSay is
 * called again. A finished record is followed by a new draw, or after a special one by a fresh
 * choice of mode.
 */
#include "Singleton/ZUVORoleSayControl.h"

#include "Singleton/Reply.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/GuideService.h"
#include "engine/base/Random.h"

namespace {

// The line field after index lines, or none where the record ends (a 0, or
// no such field).
std::optional<std::string> lineAt(const nlohmann::json& record, int index)
{
    const std::string key = "dialogue" + std::to_string(index + 1);
    if (!record.is_object() || !record.contains(key))
        return std::nullopt;
    const auto& v = record[key];
    if (tryServerNumber(v) == 0.0)
        return std::nullopt;
    return v.is_string() ? v.get<std::string>() : v.dump();
}

bool guideKeepsTopQuiet()
{
    auto& guide = ZUVOService<GuideService>();
    return guide.checkIsOpenMainGuide(1) || guide.checkIsOpenMainGuide(2);
}

} // namespace

ZUVORoleSayControl::State& ZUVORoleSayControl::state()
{
    static State s;
    return s;
}

// Groups the records by type1, which doSay matches against the current mode. Records whose type1
// is not a number are left out.
void ZUVORoleSayControl::initSayText(const nlohmann::json& records)
{
    auto& s = state();
    s._sayTexts.clear();
    if (records.is_array())
        for (const auto& r : records)
            if (auto type = tryServerNumber(ZUVORecordField(r, "type1")))
                if (auto kind = tryWholeNumber<int>(*type, Whole::Truncate))
                    s._sayTexts[*kind].push_back(r);
}

// Register the say function before opening: the change leads straight to the first line, which is
// lost if no function is set. Repeating the same value does not restart a running record.
void ZUVORoleSayControl::setTopOpen(bool open)
{
    if (state()._topOpen == open)
        return;
    state()._topOpen = open;
    checkIsSay();
}

void ZUVORoleSayControl::setBottomOpen(bool open)
{
    if (state()._bottomOpen == open)
        return;
    state()._bottomOpen = open;
    checkIsSay();
}

void ZUVORoleSayControl::topRoleSay(bool first, const std::string& text, float delay)
{
    if (state()._topSayFunc)
        state()._topSayFunc(first, text, delay);
}

void ZUVORoleSayControl::bottomRoleSay(bool first, const std::string& text, float delay)
{
    if (state()._bottomSayFunc)
        state()._bottomSayFunc(first, text, delay);
}

void ZUVORoleSayControl::stopTopRoleSay()
{
    if (state()._topStopFunc)
        state()._topStopFunc();
}

void ZUVORoleSayControl::stopBottomRoleSay()
{
    if (state()._bottomStopFunc)
        state()._bottomStopFunc();
}

// Drops the current record, a special one too. While the guide keeps the top quiet, two open
// talkers become BottomAlone and an open top by itself becomes Silent.
void ZUVORoleSayControl::checkIsSay()
{
    auto& s = state();
    s._chooseTexts.reset();
    stopTopRoleSay();
    stopBottomRoleSay();
    const bool quiet = guideKeepsTopQuiet();
    if (s._topOpen && s._bottomOpen && !quiet)
        s._curType = Both;
    else if (s._topOpen && !quiet)
        s._curType = TopAlone;
    else if (s._bottomOpen)
        s._curType = BottomAlone;
    else {
        s._curType = Silent;
        return;
    }
    s._curIndex = 0;
    doSay();
}

void ZUVORoleSayControl::doSay(std::optional<int64_t> specialId)
{
    auto& s = state();
    if (s._curType == Silent)
        return;
    if (!s._chooseTexts || !lineAt(*s._chooseTexts, s._curIndex)) {
        s._curIndex = 0;
        // A special record that has run out goes back to the chatter. This cannot loop, as
        // checkIsSay never picks Special.
        if (s._chooseTexts && s._curType == Special) {
            checkIsSay();
            return;
        }
        s._chooseTexts.reset();
        const auto& list = s._sayTexts[s._curType];
        if (s._curType == Special) {
            // The search does not stop at a match, so the last of several records with the same id
            // is used.
            for (const auto& r : list)
                if (specialId && tryServerNumber(ZUVORecordField(r, "id")) == static_cast<double>(*specialId))
                    s._chooseTexts = r;
        } else if (!list.empty()) {
            s._chooseTexts = list[static_cast<size_t>(engine::randomInt(0, static_cast<int>(list.size()) - 1))];
        }
        // No record of that type, or an unknown special id: the talkers
        // stay quiet (a special request falls back to the ordinary chatter).
        if (!s._chooseTexts || !lineAt(*s._chooseTexts, 0)) {
            s._chooseTexts.reset();
            if (s._curType == Special)
                checkIsSay();
            return;
        }
    }
    const std::string line = *lineAt(*s._chooseTexts, s._curIndex);
    const float delay = s._curIndex == 0 ? kFirstLineDelay : 0;
    const bool even = s._curIndex % 2 == 0;
    switch (s._curType) {
    case BottomAlone:
    case Special: bottomRoleSay(even, line, delay); break;
    case TopAlone: topRoleSay(even, line, delay); break;
    case Both:
        switch (s._curIndex % 4) {
        case 0: bottomRoleSay(true, line, delay); break;
        case 1: topRoleSay(true, line, delay); break;
        case 2: bottomRoleSay(false, line, delay); break;
        default: topRoleSay(false, line, delay); break;
        }
        break;
    default: break;
    }
    // Moves on only after the say function has returned, so a talker must ask for the next line
    // later, not from inside that call.
    s._curIndex += 1;
}

void ZUVORoleSayControl::specialSay(int64_t specialId)
{
    auto& s = state();
    if (!s._bottomOpen)
        return;
    stopTopRoleSay();
    stopBottomRoleSay();
    s._chooseTexts.reset();
    s._curType = Special;
    s._curIndex = 0;
    doSay(specialId);
}

// Sets the flags directly, so neither checkIsSay nor the stop functions run. The loaded dialogue
// records stay until initSayText replaces them.
void ZUVORoleSayControl::resetInfo()
{
    auto& s = state();
    s._topOpen = false;
    s._bottomOpen = false;
    s._topSayFunc = nullptr;
    s._bottomSayFunc = nullptr;
    s._topStopFunc = nullptr;
    s._bottomStopFunc = nullptr;
    s._curType = Silent;
    s._curIndex = 0;
    s._chooseTexts.reset();
}
