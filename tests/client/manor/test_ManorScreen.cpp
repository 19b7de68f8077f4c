// The manor on the test scene with a local game server: its panels, the
// clock, collect, level button refusals, speed-up, and damaged replies.
#include "../camp/CampTestEnv.h"

#include "Layer/PlunderLayer/ManorRules.h"
#include "Layer/PlunderLayer/NewManorLayer.h"
#include "Singleton/ZUVOItems.h"
#include "ui/Button.h"
#include "ui/Find.h"

namespace {

using nlohmann::json;

// Opens the layer on a prepared record and reads its panels by type: 1 the city, 2 the granary, 3
// the mint, 4 the forge. Cases may change the record or the role level before open().
class ManorScreenTest : public CampTestEnv {
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the root that open() adds the layer to; the record is
        // in place before a layer is built.
        CampTestEnv::SetUp();
        showRoot(true);
        User::getInstance().Manordata = sample();
    }
    void TearDown() override
    {
        // A case that has already removed its layer sets the pointer to null, so it is not removed
        // twice. The layer leaves the root before the base class takes its environment down.
        if (manorLayer)
            manorLayer->removeFromParent();
        manorLayer = nullptr;
        CampTestEnv::TearDown();
    }
    // City 2; granary 1 collected 1259 s ago; mint 1 upgrading 120 s more; forge unbuilt.
    static json sample()
    {
        // Times are absolute seconds around kNow, written as strings, and 0 stands for no running
        // upgrade. The granary's 1259 s is 2 periods of 600 s, so it has 20 ready.
        return {{"nowts", std::to_string(kNow)}, {"citylv", "2"}, {"citytime", "0"}, {"foodlv", "1"},
                {"foodtime", "0"}, {"foodgetcd", std::to_string(kNow - 1259)}, {"moneylv", "1"},
                {"moneytime", std::to_string(kNow + 120)}, {"moneygetcd", std::to_string(kNow)},
                {"forgelv", "0"}, {"forgetime", "0"}, {"forgegetcd", "0"}};
    }
    // The leading 1 marks success and the record follows it; the refusals in the damaged lists
    // lead with 0 instead.
    static json reply(const json& record) { return okReply({1, record}); }
    void open()
    {
        // The layer joins the root before setLayer() fills it, and the panels are read only after
        // that.
        manorLayer = NewManorLayer::create();
        root->addChild(manorLayer, 1);
        manorLayer->setLayer();
    }
    engine::Ptr<ui::Button> button(int type, const char* name) const
    {
        // The search starts at one building's panel, because the same widget names occur in the
        // other panels too.
        return ui::requireByName<ui::Button>(engine::Ptr<engine::Node>(manorLayer->panel(type)), name);
    }
    std::string line(int type, const char* name) const
    {
        return textOf(ui::requireByName<ui::Widget>(engine::Ptr<engine::Node>(manorLayer->panel(type)), name));
    }

    engine::Ptr<ui::Widget> popupButton() const
    {
        // The popup exists once a level button has opened it, so a tap on that button has to come
        // first.
        return ui::requireByName<ui::Widget>(engine::Ptr<engine::Node>(manorLayer->upgradePopup()), "btn_uplv");
    }

    engine::Ptr<NewManorLayer> manorLayer;
};

TEST_F(ManorScreenTest, PanelsShowLevelsFiguresAndWhatCanBeCollected)
{
    open();
    EXPECT_FALSE(button(1, "Button_collect")->isVisible()) << "the city collects nothing";
    EXPECT_EQ(line(1, "text1"), lang("ID3325") + "1296");
    EXPECT_EQ(button(4, "Button_lv")->getTitleText(), lang("ID3349"));
    EXPECT_FALSE(button(4, "Button_collect")->isVisible());
    // An unbuilt forge has no row, so its output and its storage both read 0 instead of failing.
    EXPECT_EQ(line(4, "text1"), lang("ID3332") + "0/" + lang("ID3336"));
    EXPECT_EQ(line(4, "text2"), lang("ID3333") + "0/0");
    EXPECT_EQ(button(3, "Button_lv")->getTitleText(), lang("ID3245")) << "a running upgrade speeds up";

    // Just over a second, so that the layer's one-second clock ticks once and the granary's 1259 s
    // become 1260.
    advance(1.05);
    // 1260 s: 21 minutes, 2 periods of 10.
    EXPECT_EQ(manorLayer->collectNumber(2), 20);
    EXPECT_EQ(line(2, "text2"), lang("ID3329") + "20/360");
    EXPECT_EQ(ZUVOService<ManorService>().coinsReady(), 0) << "no main screen holds this layer";
}

// A running upgrade's time reads "升级：" and the time on the bar, the caption
// just left of the colon; without an upgrade neither shows.
TEST_F(ManorScreenTest, TheUpgradeTimeCarriesItsCaption)
{
    open();
    // One tick takes the mint's 120 s to 119, which the label shows as 00:01:59.
    advance(1.05);
    auto panel = engine::Ptr<engine::Node>(manorLayer->panel(3));
    auto time = ui::requireByName<ui::Widget>(panel, "text_time_1");
    auto caption = ui::requireByName<ui::Widget>(engine::Ptr<engine::Node>(time), "caption");
    EXPECT_TRUE(time->isVisible());
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(textOf(caption) + textOf(time), "升级：00:01:59");
    // The caption is a child of the time label, so the two have different local coordinates. Its
    // right edge and the label's left edge are both taken to world space before they are compared,
    // to within one unit.
    const engine::Vec2 captionEnd = caption->convertToWorldSpace({caption->getContentSize().width, 0});
    const engine::Vec2 timeStart = time->convertToWorldSpace({0, 0});
    EXPECT_NEAR(captionEnd.x, timeStart.x, 1);
    EXPECT_NEAR(captionEnd.y, timeStart.y, 1);
    auto bar = ui::requireByName<ui::Widget>(panel, "jindutiao");
    const float barLeft = bar->convertToWorldSpace({0, 0}).x;
    EXPECT_GE(caption->convertToWorldSpace({0, 0}).x, barLeft) << "the caption stays on the bar";

    EXPECT_FALSE(ui::requireByName<ui::Widget>(engine::Ptr<engine::Node>(manorLayer->panel(2)), "text_time_1")->isVisible())
        << "the granary upgrades nothing";
}

TEST_F(ManorScreenTest, CollectSendsTheReadyAmountAndStartsTheCooldownEvenWhileOneRuns)
{
    open();
    advance(1.05);
    // The reply is the same record with the granary collected at kNow, so the ready amount must
    // drop to 0 and the full 300 s cooldown must start.
    json after = sample();
    after["foodgetcd"] = std::to_string(kNow);
    script("collectlingdi", reply(after));
    tap(button(2, "Button_collect"));
    settle();
    // The building's type, then the amount the client worked out itself.
    EXPECT_EQ(lastParam("collectlingdi"), "[2,20]");
    EXPECT_EQ(manorLayer->collectNumber(2), 0);
    EXPECT_EQ(manorLayer->cooldown(2), 300);
    EXPECT_EQ(button(2, "Button_collect")->getTitleText(), "00:05:00");

    // The cooldown has just started, yet the refusal shown is the one for an empty store. The
    // request count staying at 1 shows that the tap was stopped on the client.
    tap(button(2, "Button_collect"));
    EXPECT_EQ(lastPrompt(), lang("ID3337"));
    EXPECT_EQ(server.requestCount("collectlingdi"), 1u) << "nothing ready: no request";
}

// The top bar's coin count applied to the player record.
struct CoinBar : TopBar {
    // The argument is a change to add, not a new total.
    void setUserCoin(int64_t change) override { User::getInstance().ucoin += change; }
    void setDiamondNum(int64_t) override {}
    void setUserLvProgress(int64_t) override {}
    void setAtk(std::optional<double>) override {}
};

TEST_F(ManorScreenTest, EachCollectCreditsWhatItCollected)
{
    CoinBar bar;
    // The root holds a plain pointer to a local object. It is cleared at the end of the case,
    // because TearDown() runs after bar is gone.
    root->topBar = &bar;
    // Granary, mint and forge at level 1, each collected 1259 s ago.
    json record = sample();
    // The sample's mint is still upgrading; a time of 0 ends that, so all three buildings can be
    // collected.
    record["moneytime"] = "0";
    record["moneygetcd"] = std::to_string(kNow - 1259);
    record["forgelv"] = "1";
    record["forgegetcd"] = std::to_string(kNow - 1259);
    User::getInstance().Manordata = record;
    open();
    advance(1.05);
    // Each building pays into a different place: the granary into the camp record's food, the mint
    // into the player's coins, the forge into item 512.
    auto balance = [](int type) -> double {
        if (type == 2)
            return ZUVORecordNumber(User::getInstance().tuntianData, "foodcnt");
        if (type == 3)
            return static_cast<double>(User::getInstance().ucoin);
        return ZUVOItemCount(512);
    };
    EXPECT_EQ(manorLayer->collectNumber(2), 20);
    for (int type : {2, 3, 4}) {
        SCOPED_TRACE(type);
        // Read before the tap, since the reply restarts the collect time and would leave 0 here.
        const int64_t amount = manorLayer->collectNumber(type);
        ASSERT_GT(amount, 0);
        const double before = balance(type);
        // Copied from the untouched record, so only the tapped building's collect time moves. The
        // others keep their 1259 s and still have something ready.
        json after = record;
        after[manor::collectField(type)] = std::to_string(kNow);
        script("collectlingdi", reply(after));
        tap(button(type, "Button_collect"));
        settle();
        EXPECT_EQ(lastParam("collectlingdi"), "[" + std::to_string(type) + "," + std::to_string(amount) + "]");
        EXPECT_EQ(balance(type), before + static_cast<double>(amount));
    }
    root->topBar = nullptr;
}

TEST_F(ManorScreenTest, LevelButtonRefusalsAndTheSpeedUpPrice)
{
    // One below the level the granary's next step needs, so the refusal has to name 10.
    User::getInstance().ulv = 9;
    open();
    tap(button(2, "Button_lv"));
    EXPECT_EQ(lastPrompt(), lang("ID100477") + "10") << "granary level 2 needs role level 10";

    tap(button(3, "Button_lv"));
    ASSERT_EQ(root->dialogs.size(), 1u);
    // 120 s left is one started period of 600 s, so the dialog asks for 5 diamonds.
    EXPECT_EQ(root->dialogs.back().params.describe, ZUVOFormatText(lang("ID3212"), {5}));
    json after = sample();
    after["moneylv"] = "2";
    after["moneytime"] = "0";
    script("clearuptime", okReply({1, after, 5}));
    root->confirm(0);
    settle();
    EXPECT_EQ(lastParam("clearuptime"), "[3]");
    EXPECT_EQ(manor::level(User::getInstance().Manordata, 3), 2);
    EXPECT_EQ(button(3, "Button_lv")->getTitleText(), lang("ID3246"));

    // High enough for the check that refused the same button above, so the tap now opens the
    // popup.
    User::getInstance().ulv = 30;
    tap(button(2, "Button_lv"));
    ASSERT_TRUE(manorLayer->upgradePopup());
    EXPECT_TRUE(manorLayer->upgradePopup()->isVisible());
    script("uplingdi", okReply({1, after, 5}));
    tap(popupButton());
    settle();
    EXPECT_EQ(lastParam("uplingdi"), "[2]");
    // The reply's last number is the iron spent, not what remains: 60 less 5 leaves 55.
    EXPECT_EQ(ZUVOItemCount(80006), 55);
}

TEST_F(ManorScreenTest, AnUpgradeEndedBeforeTheRecordReloadsOnceAndPauses)
{
    json past = sample();
    // Already 50 s past, so the clock finds an ended upgrade on its first tick and asks for a
    // fresh record.
    past["moneytime"] = std::to_string(kNow - 50);
    User::getInstance().Manordata = past;
    past["nowts"] = std::to_string(kNow);
    server.setRule("getlingdi", localserver::ScriptedReply::withJson(reply(past)));
    open();
    // Five ticks, each of them a chance to ask again, since the reloaded record still holds the
    // ended upgrade.
    advance(5.05);
    settle();
    EXPECT_EQ(server.requestCount("getlingdi"), 1u) << "the same ended upgrade comes back: one reload, then a pause";
}

TEST_F(ManorScreenTest, DamagedReloadsKeepTheRecordAndStartNoFlood)
{
    // A failed call, a refusal, a missing record, a record of the wrong type, and one with a city
    // level but no other fields. If the last were taken over, the city would read 9 instead of 2.
    for (const json& r : {json::array({0, "服务器维护中"}), okReply({0, "失败"}), okReply({1}), okReply({1, "x"}),
                          okReply({1, {{"citylv", "9"}}})}) {
        json ended = sample();
        ended["moneytime"] = std::to_string(kNow - 1);
        User::getInstance().Manordata = ended;
        // The counter starts anew for each reply, so the single request belongs to this round.
        server.clearRequests();
        server.setRule("getlingdi", localserver::ScriptedReply::withJson(r));
        open();
        advance(5.05);
        settle();
        EXPECT_EQ(server.requestCount("getlingdi"), 1u) << r.dump();
        EXPECT_EQ(manor::level(User::getInstance().Manordata, 1), 2) << r.dump();
        manorLayer->removeFromParent();
        manorLayer = nullptr;
    }
}

TEST_F(ManorScreenTest, DamagedRepliesKeepTheLastRecord)
{
    const json damaged[] = {
        json::array({0, "服务器维护中"}),
        okReply({0, "失败"}),
        okReply({1}),
        okReply({1, "not a record"}),
        okReply({1, {{"citylv", "9"}}}),
        okReply(json::array()),
    };
    // Past the role level checks, so that the upgrade requests are really sent.
    User::getInstance().ulv = 30;
    for (const char* func : {"collectlingdi", "clearuptime", "uplingdi"}) {
        for (const auto& r : damaged) {
            // Every round starts from the full sample, so a change made by one reply cannot hide
            // in the next round.
            User::getInstance().Manordata = sample();
            root->dialogs.clear();
            open();
            advance(1.05);
            const json before = User::getInstance().Manordata;
            script(func, r);
            if (std::string(func) == "collectlingdi") {
                tap(button(2, "Button_collect"));
            } else if (std::string(func) == "clearuptime") {
                tap(button(3, "Button_lv"));
                // The speed-up tap has just added its dialog at the end of the list, hence the
                // last index.
                root->confirm(root->dialogs.size() - 1);
            } else {
                tap(button(1, "Button_lv"));
                tap(popupButton());
            }
            settle();
            // The city at 2 and the mint at 1 are the sample's levels; a partly adopted record
            // would change one of them.
            EXPECT_EQ(manor::level(User::getInstance().Manordata, 1), 2) << func << " " << r.dump();
            EXPECT_EQ(manor::level(User::getInstance().Manordata, 3), 1) << func << " " << r.dump();
            manorLayer->removeFromParent();
            manorLayer = nullptr;
        }
    }
    // uplingdi's spent iron is no number: nothing changes either.
    User::getInstance().Manordata = sample();
    open();
    // The record itself is complete and raises the city to 3; only the spent amount is unusable.
    // Level 2 and 60 iron afterwards show that the reply is taken whole or not at all.
    json after = sample();
    after["citylv"] = "3";
    script("uplingdi", okReply({1, after, "lots"}));
    tap(button(1, "Button_lv"));
    tap(popupButton());
    settle();
    EXPECT_EQ(manor::level(User::getInstance().Manordata, 1), 2);
    EXPECT_EQ(ZUVOItemCount(80006), 60);
}

TEST_F(ManorScreenTest, ManorGuideAsksViewGuideOnEveryShow)
{
    auto& guide = installFake<FakeGuide>();
    guide.openSpecials = {1005};
    open();
    manorLayer->onShow();
    manorLayer->onShow();
    settle();
    // Two shows give exactly two requests, so opening the layer sends none and the answer to the
    // first show is not reused for the second.
    EXPECT_EQ(server.requestCount("viewGuide"), 2u);
    EXPECT_EQ(lastParam("viewGuide"), R"(["boss"])");
    // The guide points at the granary's panel.
    EXPECT_EQ(guide.touchTarget, manorLayer->panel(2).get());
}

} // namespace
