// The main screen against a scripted local game server (the PvE fixture's),
// for the activity hub, its pages, the buff popup and the carnival: a
// level-30 player at a fixed server time, the error trap counted.
#pragma once

#include "../PveFixture.h"
#include "engine/base/Guard.h"

class ActivityTest : public PveTest {
protected:
    void SetUp() override
    {
        PveTest::SetUp();
        User& user = User::getInstance();
        user.ulv = 30;
        user.ts = kNow;
        engine::setErrorHandler([this](const std::string& m, const std::string& t) {
            ++trapped;
            globalErrorTrap(m, t);
        });
    }

    void open()
    {
        PveTest::open();
        User::getInstance().ts = kNow;
    }
    // Frames until the server has seen `func` once more than `before` times
    // and every answer is in.
    bool answered(const std::string& func, size_t before)
    {
        const bool seen = pumpUntil([&] { return calls(func).size() > before; });
        const bool done = settle();
        harness.frames(2);
        return seen && done;
    }

    static bool shown(const engine::Ptr<engine::Node>& node) { return node && node->isVisible(); }

    // The damaged forms of a granted reply: failed status, refused payload,
    // no payload, payload element `element` missing, of the wrong kind and
    // a number beyond the range.
    static std::vector<std::pair<std::string, json>> damaged(const json& good, size_t element)
    {
        json missing = good, wrong = good;
        missing[1].erase(element - 1);
        wrong[1][element - 1] = "nonsense";
        std::vector<std::pair<std::string, json>> forms = {{"failed status", {0, "服务器繁忙"}},
                                                           {"refused payload", {1, {0, "不可以"}}},
                                                           {"refused payload longer than any prompt", {1, {0, kLongServerText}}},
                                                           {"no payload", {1}},
                                                           {"missing element", missing},
                                                           {"wrong type", wrong}};
        for (const json& beyond : kBeyondRange) {
            json range = good;
            range[1][element - 1] = beyond;
            forms.push_back({"beyond the range " + beyond.dump(), range});
        }
        return forms;
    }

    static constexpr int64_t kNow = 1800000000;
    int trapped = 0;
};
