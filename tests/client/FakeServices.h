// Fakes of the services other families offer. A test installs one with
// installFake<FakeGuide>() and sets or reads its fields; the holder owns the
// fake, and the reset around every test (tests/support/ServiceReset.cpp)
// drops it, so nothing a test leaves behind reaches the next one.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Singleton/Services/ArenaService.h"
#include "Singleton/Services/BagService.h"
#include "Singleton/Services/CampService.h"
#include "Singleton/Services/ChapterMapService.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/Services/GuildWarService.h"
#include "Singleton/Services/HeroService.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/Services/HomeService.h"
#include "Singleton/Services/ManorService.h"
#include "Singleton/ZUVOServices.h"

// The base of a fake of interface S.
template <class S>
struct Fake : S {
    using Service = S;
};

// Installs a new F in place of its service and hands it back.
template <class F>
F& installFake()
{
    auto fake = std::make_shared<F>();
    // The slot is chosen by the interface, not by F: installed as FakeGuide, the fake would sit in
    // a slot that callers of ZUVOService<GuideService> never look at.
    ZUVOInstallService<typename F::Service>(fake);
    // The reference outlives the local pointer because the slot shares ownership. It stays valid
    // until another fake of the same service is installed or the services are reset.
    return *fake;
}

// Starts out as a guide that is finished and shows nothing. Most calls are only recorded:
// moveNextStep leaves step alone, and showGuideLayer and removeGuideLayer leave layerShown alone,
// so a test that needs the new state sets the field itself.
struct FakeGuide : Fake<GuideService> {
    std::set<int> openMainGuides, openSpecials;
    int step = kFinished, main = kFinished, sub = 0;
    bool layerShown = false;
    bool layerVisible = true; // the last setGuieLayerVisible
    // "show", "hide", "unwait", "next", "remove", "close <id>", in order.
    std::vector<std::string> calls;
    std::vector<std::string> covers; // waitForOver texts
    std::vector<int> overlays;       // showGuideLayer ids
    int nextSteps = 0;
    // Kept for comparison only; the raw pointer does not keep the node alive.
    engine::Node* touchTarget = nullptr;
    // Has no value until setTouchRect is called, which tells an empty rectangle from none at all.
    std::optional<engine::Rect> touchRect;

    bool checkIsOpenMainGuide(int n) override { return openMainGuides.count(n) > 0; }
    int guideStep() override { return step; }
    int mainGuide() override { return main; }
    int subGuide() override { return sub; }
    bool isSpecialOpen(int id) override { return openSpecials.count(id) > 0; }
    void openSpecial(int id) override
    {
        // isSpecialOpen answers true from here on. Opening 7 twice leaves one 7 in the set but two
        // "open 7" entries in calls.
        openSpecials.insert(id);
        calls.push_back("open " + std::to_string(id));
    }
    // Only recorded: openSpecials keeps the id, so a test that needs it closed erases it there.
    void closeSpecial(int id) override { calls.push_back("close " + std::to_string(id)); }
    bool isGuideLayerShown() override { return layerShown; }
    void showGuideLayer(int id) override { overlays.push_back(id); }
    void removeGuideLayer() override { calls.push_back("remove"); }
    void setGuieLayerVisible(bool visible) override
    {
        // The field holds the latest state, while calls shows where the change fell among the
        // others.
        layerVisible = visible;
        calls.push_back(visible ? "show" : "hide");
    }
    void waitForOver(const std::string& text) override { covers.push_back(text); }
    void unWaitForOver() override { calls.push_back("unwait"); }
    void setTouchTarget(engine::Node* target) override { touchTarget = target; }
    void setTouchRect(engine::Rect rect) override { touchRect = rect; }
    void moveNextStep() override
    {
        // The counter answers how often, and the entry in calls answers in which order.
        ++nextSteps;
        calls.push_back("next");
    }
};

// Redraws are counted whatever built says, so a test can tell whether the caller asked isInit
// before it redrew.
struct FakeHero : Fake<HeroService> {
    bool built = false;
    int redraws = 0;
    bool isInit() override { return built; }
    void setImgNew() override { ++redraws; }
};

struct FakeBag : Fake<BagService> {
    bool built = false;
    int asked = 0; // isInit calls
    bool isInit() override
    {
        // Counted before answering, so a test can tell a caller that found no bag from one that
        // never looked.
        ++asked;
        return built;
    }
};

struct FakeHome : Fake<HomeService> {
    // The counted pointers keep the nodes alive as long as the fake holds them.
    std::map<int, engine::Ptr<engine::Node>> entries;
    engine::Ptr<engine::Node> functionEntry(int function) override
    {
        // find, unlike the index operator, adds nothing for an unknown function, so the map stays
        // as the test filled it.
        auto it = entries.find(function);
        return it == entries.end() ? nullptr : it->second;
    }
    int chapterRewardIcons = 0;
    void chapterRewardNewIcon() override { ++chapterRewardIcons; }
    int giftIcons = 0;
    void giftNewIcon() override { ++giftIcons; }
};

struct FakeHelp : Fake<HelpService> {
    // addHelpButtonEffect and setHelpStatus calls: hint and button.
    std::vector<std::pair<int, engine::Node*>> effects, seen;
    // Repeated calls with the same hint and button add an entry each, so the size of the list is
    // the number of calls.
    void addHelpButtonEffect(int hint, engine::Node* button) override { effects.emplace_back(hint, button); }
    void setHelpStatus(int hint, engine::Node* button) override { seen.emplace_back(hint, button); }
};

// With both amounts at 0 nothing is ready to collect until a test sets them.
struct FakeManor : Fake<ManorService> {
    int64_t coins = 0, food = 0;
    int64_t coinsReady() override { return coins; }
    int64_t foodReady() override { return food; }
};

struct FakeCamp : Fake<CampService> {
    // Null until a test sets it. createPanel hands out this same node on every call, not a new
    // one.
    engine::Ptr<engine::Node> panel;
    // Holds the whole history: showing and then hiding gives true, false, and the last entry is
    // the current state.
    std::vector<bool> bonfire; // setBonfireVisible calls
    int foodPurchases = 0;     // buyFood calls
    std::vector<std::string> guideFights; // guideFight texts
    int guideFightsClosed = 0;
    int battleShows = 0;
    engine::Ptr<engine::Node> createPanel() override { return panel; }
    void setBonfireVisible(bool visible) override { bonfire.push_back(visible); }
    void buyFood() override { ++foodPurchases; }
    void guideFight(const std::string& reply) override { guideFights.push_back(reply); }
    void closeGuideFight() override { ++guideFightsClosed; }
    void battleScreenShown() override { ++battleShows; }
};

// Time stands still unless a test moves it. The two fields are independent, so a change of now
// does not change hour.
struct FakeClock : Fake<ClockService> {
    int hour = 12;
    int64_t now = 1000000;
    int localHour() override { return hour; }
    int64_t seconds() override { return now; }
};

struct FakeChapterMap : Fake<ChapterMapService> {
    // One answer for every stage. An offer to reset does not refill it; the test does that.
    int attempts = kUncounted;
    std::vector<int64_t> asked, offers; // getBossTimesByMapId and resetBossTimesByMapId stages
    std::vector<bool> silentOffers;     // the silent flag of each offer
    int getBossTimesByMapId(int64_t stage) override
    {
        asked.push_back(stage);
        return attempts;
    }
    void resetBossTimesByMapId(int64_t stage, bool silent) override
    {
        // Both lists grow together, so one index describes one call: stage 5 offered silently adds
        // 5 here and true at the same place in silentOffers.
        offers.push_back(stage);
        silentOffers.push_back(silent);
    }
    std::vector<int64_t> equipGuides; // equipGuide stages
    void equipGuide(int64_t stage) override { equipGuides.push_back(stage); }
};

// Each result is stored as a copy, so a test can read it after the caller's own data is gone.
struct FakeArena : Fake<ArenaService> {
    std::vector<FightWinData> wins, rankUps;
    std::vector<FightLostData> losses;
    int clocks = 0;
    engine::Ptr<engine::Node> matchWinLayer(const FightWinData& data) override
    {
        wins.push_back(data);
        // A new empty node on each call gives the caller a layer to show without any of the real
        // screen.
        return engine::Node::create();
    }
    engine::Ptr<engine::Node> matchLostLayer(const FightLostData& data) override
    {
        losses.push_back(data);
        return engine::Node::create();
    }
    engine::Ptr<engine::Node> matchOverRankLayer(const FightWinData& data) override
    {
        rankUps.push_back(data);
        // Unlike the win and loss layers, the rank-up answers null, so callers tested with this
        // fake must cope with getting no layer.
        return nullptr;
    }
    void setNextTime() override { ++clocks; }
};

struct FakeGuildWar : Fake<GuildWarService> {
    std::vector<std::pair<nlohmann::json, nlohmann::json>> teams;
    void setMyTeam(const nlohmann::json& generals, const nlohmann::json& t) override
    {
        // Both documents are copied in call order, generals first, so later changes by the caller
        // do not reach the record.
        teams.emplace_back(generals, t);
    }
};
