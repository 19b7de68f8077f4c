// The camp panel's controls: barrack level-ups and speed-ups, food, action
// points, the idle switch, protection and the offline report, each with
// its refusals and its server reply.
#include "CampTestEnv.h"

#include "Layer/Shared/AlterView.h"
#include "Layer/PlunderLayer/LueDuoLogLayer.h"
#include "Layer/PlunderLayer/OutLineCountLayer.h"
#include "Layer/PlunderLayer/ActionDetail.h"
#include "Layer/PlunderLayer/AddActionLayer.h"
#include "Layer/PlunderLayer/GuardLayer.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOItems.h"
#include "ui/Button.h"
#include "ui/Find.h"

namespace {

using nlohmann::json;
using P = PlunderMainLayer;

// The helpers look widgets up at the moment of the call, so they follow the panel's redraws. They
// go through panel and root, so panel must be set (by build() in most tests) before one that
// reaches into it is used.
class CampControlsTest : public CampTestEnv {
protected:
    void SetUp() override
    {
        CampTestEnv::SetUp();
        showRoot(true);
    }
    // Puts the same changed record into the local user data and into the server's answer. With
    // only the local copy changed, the refresh would bring the sample record back. Call it before
    // build().
    void withCamp(const std::function<void(json&)>& change)
    {
        json record = sampleCamp();
        change(record);
        User::getInstance().tuntianData = record;
        answerCamp(record);
    }
    // Barracks count from 1 while their tags run on from the base tag, so barrack 1 has the base
    // tag itself and barrack 2 the base tag + 1.
    engine::Ptr<ui::Widget> levelUp(int barrack) const { return centre(P::BuildingLevelUpTag + barrack - 1); }
    engine::Ptr<ui::Widget> speedUp(int barrack) const
    {
        return std::dynamic_pointer_cast<ui::Widget>(centre(P::BuildingLevelUpPanelTag + barrack - 1)->getChildByTag(2));
    }
    engine::Ptr<ui::Widget> foodPlus() const
    {
        return std::dynamic_pointer_cast<ui::Widget>(panel->topNumberPanel(1)->getChildByTag(1)->getChildByTag(3));
    }
    // Returns the first direct child of root that is a T or derives from it, or null when there is
    // none. Tests read null as "this popup is not shown"; popups nested deeper are not found.
    template <class T>
    engine::Ptr<T> onRoot() const
    {
        for (const auto& child : root->children())
            if (auto t = std::dynamic_pointer_cast<T>(child))
                return t;
        return nullptr;
    }
    // Dereferences the popup without a check, so a GuardLayer must be on root; tests assert that
    // first.
    std::string guardText() const
    {
        return textOf(ui::findByName(onRoot<GuardLayer>()->layout(), "text_time"));
    }
    // Dialogs pile up in root->dialogs during a test, so the newest is the last one. The list must
    // not be empty, as size() - 1 would wrap around.
    void confirmLast() { root->confirm(root->dialogs.size() - 1); }
};

TEST_F(CampControlsTest, LevelUpChecksTheGuideTheStageAndTheIronInThatOrder)
{
    auto& guide = installFake<FakeGuide>();
    auto& task = ZUVOTastGuideData;
    build();
    // Barrack 1 at level 2: level 3 needs stage 16 passed and 10 iron.
    guide.openSpecials = {1006};
    // While special guide 1006 is open the tap ends before the other checks: neither a dialog nor
    // a prompt appears.
    tap(levelUp(1));
    EXPECT_TRUE(root->dialogs.empty());
    EXPECT_TRUE(root->prompts.empty());
    guide.openSpecials.clear();

    task.isTastGuide = true;
    task.tastType = 1004;
    // umid 16 is refused and 17 goes through, so the required stage 16 must lie below umid. The 2
    // in the prompt is the chapter that chapterOf(16) gives.
    User::getInstance().umid = 16;
    tap(levelUp(1));
    EXPECT_EQ(lastPrompt(), ZUVOFormatText(lang("ID8201"), {2}));
    EXPECT_EQ(root->prompts.back().seconds, 1.f);
    EXPECT_FALSE(task.isTastGuide) << "a refused level-up ends the task guide too";

    User::getInstance().umid = 17;
    ZUVO_Item[0]["count"] = "5";
    tap(levelUp(1));
    // Too little iron opens a dialog, not a prompt. It stays in the list, which is why the
    // confirmation further down is number 1 and the count 2.
    ASSERT_EQ(root->dialogs.size(), 1u);
    EXPECT_EQ(root->dialogs[0].params.titleImage.value_or(""), "提示");
    // The shortage text takes the iron held and then the iron needed (5, 10); the confirmation
    // text below takes them the other way round, cost first (10, 60).
    EXPECT_EQ(root->dialogs[0].params.describe, ZUVOFormatText(lang("ID8202"), {5, 10}));

    ZUVO_Item[0]["count"] = "60";
    script("upBarrack", okReply({1, ""}));
    tap(levelUp(1));
    ASSERT_EQ(root->dialogs.size(), 2u);
    EXPECT_EQ(root->dialogs[1].params.describe, ZUVOFormatText(lang("ID8203"), {10, 60}));
    // Read after the panel's own opening refresh and before the confirmation, so that the
    // difference of 1 belongs to the level-up alone.
    const size_t refreshes = server.requestCount("getBarrack");
    confirmLast();
    settle();
    EXPECT_EQ(lastParam("upBarrack"), "[1]");
    // 60 held less the 10 paid. The entry ZUVO_Item[0] set above is the one that ZUVOItemCount
    // finds under 80006.
    EXPECT_EQ(ZUVOItemCount(80006), 50);
    EXPECT_EQ(server.requestCount("getBarrack"), refreshes + 1);
    EXPECT_FALSE(onRoot<GuardLayer>()) << "a 60 s upgrade offers no protection";
}

TEST_F(CampControlsTest, ALongUpgradeOffersProtectionAndARefusalChangesNothing)
{
    // Levels are texts in the record, as the other numbers are.
    withCamp([](json& r) { r["buildinglv1"] = "8"; }); // level 9 takes 7200 s
    build();
    script("upBarrack", okReply({1, ""}));
    tap(levelUp(1));
    confirmLast();
    settle();
    ASSERT_TRUE(onRoot<GuardLayer>());
    // The popup shows the text that GuardLayer gives when it is created with its flag set and no
    // protection is running; without the flag it would be ID3341.
    EXPECT_EQ(guardText(), lang("ID3339"));

    // A refusal can sit at two depths: in the reply itself, whose first element is 0, or in the
    // payload of a reply that did arrive. Both show the server's own text. A missing payload or
    // one that is no list shows kBadReplyText instead.
    const struct {
        const char* what;
        json reply;
        const char* prompt;
    } refusals[] = {{"failed", json::array({0, "网络错误"}), "网络错误"},
                    {"refused", okReply({0, "已在升级"}), "已在升级"},
                    {"no payload", json::array({1}), ZUVORequest::kBadReplyText},
                    {"payload a text", okReply("x"), ZUVORequest::kBadReplyText}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        // Read anew in each round: the upgrade above has already taken iron, and only a change
        // made by this reply matters.
        const double iron = ZUVOItemCount(80006);
        const size_t refreshes = server.requestCount("getBarrack");
        script("upBarrack", r.reply);
        // Sends the request directly, past the button's checks and the confirmation dialog, so
        // that just the handling of the reply is tested.
        panel->upBarrackRequest(1);
        settle();
        EXPECT_EQ(lastPrompt(), r.prompt);
        EXPECT_EQ(ZUVOItemCount(80006), iron);
        EXPECT_EQ(server.requestCount("getBarrack"), refreshes);
    }
}

TEST_F(CampControlsTest, TheTopLevelHasNoLevelUpButton)
{
    withCamp([](json& r) { r["buildinglv1"] = "20"; });
    build();
    // The button still exists at level 20 and is merely hidden, so looking it up and dereferencing
    // it works.
    EXPECT_FALSE(levelUp(1)->isVisible());
    // upBarrackRequest does not check the level itself; the request goes out even though the
    // barrack table has no row 21.
    panel->upBarrackRequest(1);
    settle();
    EXPECT_EQ(server.requestCount("upBarrack"), 1u) << "a call made anyway is the server's to refuse";
}

TEST_F(CampControlsTest, SpeedUpAsksTheLadderPriceAndPaysWhatTheServerTook)
{
    auto& task = ZUVOTastGuideData;
    build();
    // The finger is put on barrack 1's level-up button while the tap goes to barrack 2's speed-up.
    // Its removal thus does not depend on which button was tapped.
    ZUVOTastGuideControlFinger(levelUp(1).get());
    task.isTastGuide = true;
    task.tastType = 1004;
    tap(speedUp(2)); // 600 s left
    EXPECT_FALSE(task.isTastGuide);
    EXPECT_FALSE(levelUp(1)->getChildByTag(kTaskFingerTag));
    ASSERT_EQ(root->dialogs.size(), 1u);
    // 600 s is one started block of ten minutes, so speedUpPrice asks 5.
    EXPECT_EQ(root->dialogs[0].params.describe, ZUVOFormatText(lang("ID8205"), {5}));
    // The third payload element is the price taken. It differs on purpose from the 5 in the
    // dialog: 300 - 30 = 270 shows which of the two is paid, where 295 would be the price asked.
    script("clearUpBarrackTime", okReply({1, "", 30}));
    const size_t refreshes = server.requestCount("getshoucai");
    root->confirm(0);
    settle();
    EXPECT_EQ(lastParam("clearUpBarrackTime"), "[2]");
    EXPECT_EQ(User::getInstance().ug, 270) << "the price in the reply, not the one asked";
    EXPECT_EQ(server.requestCount("getshoucai"), refreshes + 1);

    // A price no count holds is not paid; the camp is refreshed all the same.
    for (const json& beyond : kBeyondRange) {
        SCOPED_TRACE(beyond.dump());
        script("clearUpBarrackTime", okReply({1, "", beyond}));
        // Counted per round, since the refresh has to follow even when the price in the reply
        // could not be used.
        const size_t before = server.requestCount("getshoucai");
        tap(speedUp(2));
        // Each tap adds a dialog to the list, so the newest has to be confirmed here, not number 0
        // as above.
        confirmLast();
        settle();
        EXPECT_EQ(User::getInstance().ug, 270);
        EXPECT_EQ(server.requestCount("getshoucai"), before + 1);
    }
}

TEST_F(CampControlsTest, FoodIsBoughtWithinTheDailyLimitAtTheRisingPrice)
{
    auto& user = User::getInstance();
    build();
    user.ug = 49;
    tap(foodPlus());
    ASSERT_EQ(root->dialogs.size(), 1u);
    EXPECT_EQ(root->dialogs[0].params.describe, lang("ID11037"));

    user.ug = 300;
    user.tuntianData["buyfoodtimes"] = "2"; // VIP 0 buys twice a day
    // The purchases made are counted in the record's buyfoodtimes. At 2 of 2 the dialog names the
    // limit and offers no purchase.
    tap(foodPlus());
    ASSERT_EQ(root->dialogs.size(), 2u);
    EXPECT_EQ(root->dialogs[1].params.describe, ZUVOFormatText(lang("ID8163"), {2}));
    // The limit text is shown plain, while the purchase text below carries colours and must become
    // a KQRichText body.
    EXPECT_EQ(root->dialogs[1].params.useRichText, false);

    // Raising the VIP level lifts the limit from two to four, so the same two purchases no longer
    // block a third.
    user.vip = 1; // four a day
    tap(foodPlus());
    ASSERT_EQ(root->dialogs.size(), 3u);
    const std::string text = root->dialogs[2].params.describe;
    EXPECT_EQ(text, ZUVOFormatText(lang("ID8164"), {"79,49,9", 200, "255,0,0", "79,49,9", 2, 4}));
    // The dialog the shell builds from these parameters reads the colour tags as markup.
    EXPECT_TRUE(std::dynamic_pointer_cast<KQRichText>(AlterView::create(root->dialogs[2].params, false)->body()));
    // The reply carries a grant but no amounts, so the client works out the new numbers itself.
    script("buysoucai", okReply({1, ""}));
    root->confirm(2);
    settle();
    EXPECT_EQ(lastParam("buysoucai"), "[]");
    // 300 diamonds less the 200 asked. The food goes from the sample's 3600 to 4100 and the
    // purchase count from 2 to 3, both written back as texts.
    EXPECT_EQ(user.ug, 100);
    EXPECT_EQ(camp()["foodcnt"], "4100");
    EXPECT_EQ(camp()["buyfoodtimes"], "3");
    EXPECT_EQ(lastPrompt(), lang("ID2054") + lang("ID8126") + "*500");

    script("buysoucai", okReply({0, "今日次数已满"}));
    panel->buyFood();
    confirmLast();
    settle();
    EXPECT_EQ(user.ug, 100) << "a refused purchase changes nothing";
    EXPECT_EQ(camp()["foodcnt"], "4100");
}

TEST_F(CampControlsTest, ActionPointsAreBoughtOrUsedFiveAtATimeUpToForty)
{
    auto& user = User::getInstance();
    build();
    // The popup is opened by its registered name, as other screens do it; the cast returns null if
    // that name gives some other type.
    auto popup = std::dynamic_pointer_cast<AddActionLayer>(ZUVOOpenPopup("showAddActionLayer"));
    ASSERT_TRUE(popup);
    EXPECT_EQ(textOf(ui::findByTag(popup->layout(), AddActionLayer::kLeftTag)), ZUVOFormatText(lang("ID8229"), {0}));
    popup->buy();
    EXPECT_EQ(lastPrompt(), lang("ID8234")) << "VIP 0 buys none";

    user.vip = 1;
    // A purchase or an item adds 5 points. From 36 that would make 41, above the limit of 40, so
    // both ways are refused; from 35 it makes exactly 40 and is allowed.
    user.tuntianData["actioncnt"] = "36";
    popup->buy();
    EXPECT_EQ(lastPrompt(), lang("ID8235"));
    popup->use();
    EXPECT_EQ(lastPrompt(), lang("ID8235"));
    // Both sums are 0, so the refusals above were decided by the client before a request was sent.
    EXPECT_EQ(server.requestCount("buyXingJunLing") + server.requestCount("useItem"), 0u);

    user.tuntianData["actioncnt"] = "35";
    script("buyXingJunLing", okReply({1, ""}));
    popup->buy();
    settle();
    // This request goes out with an empty parameter text, unlike buysoucai, which sends an empty
    // list "[]".
    EXPECT_EQ(lastParam("buyXingJunLing"), "");
    EXPECT_EQ(camp()["actioncnt"], "40");
    EXPECT_EQ(user.buyAction, 1);
    EXPECT_EQ(user.ug, 300) << "the client spends nothing on points";
    EXPECT_EQ(lastPrompt(), lang("ID8231"));
    // The panel's label follows at once from the changed record. 40 may stand above 20, because 20
    // only limits the points that come back with time.
    EXPECT_EQ(textOf(centre(P::ActionBgTag)->getChildByTag(1)), "40/20");

    // With 0 points the limit of 40 cannot be the reason for a refusal, so use() reaches the
    // server.
    user.tuntianData["actioncnt"] = "0";
    script("useItem", okReply({1, ""}));
    popup->use();
    settle();
    EXPECT_EQ(lastParam("useItem"), "[11]");
    EXPECT_EQ(camp()["actioncnt"], "5");
    // One item was used up on the grant and one is left; the popup's own item label must show the
    // same 1.
    EXPECT_EQ(ZUVOItemCount(11), 1);
    EXPECT_EQ(textOf(ui::findByTag(popup->layout(), AddActionLayer::kItemsTag)), ZUVOFormatText(lang("ID8230"), {1}));
    EXPECT_EQ(lastPrompt(), lang("ID8232"));

    // The amount is signed, so -1 takes the last item away. The points stand at 5, well below the
    // limit, so the missing item is what refuses the next use.
    ZUVOItemDeduct(11, -1);
    popup->use();
    EXPECT_EQ(lastPrompt(), lang("ID8233"));
}

TEST_F(CampControlsTest, TheActionDetailShowsThePointsAndTheNextOneBelowTwenty)
{
    build();
    tap(centre(P::ActionBgTag));
    // The detail hangs on the panel under its name, not on root as GuardLayer does, so onRoot()
    // would not find it.
    auto detail = panel->getChildByName<ActionDetail>("ActionDetail");
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->getLocalZOrder(), 100);
    EXPECT_EQ(textOf(ui::findByTag(detail->layout(), ActionDetail::kLeftTag)), "当前行动力剩余：3");
    // A point takes 1800 s. The sample's last one was counted 600 s ago, which leaves 1200 s, or
    // 20 minutes.
    EXPECT_EQ(textOf(ui::findByTag(detail->layout(), ActionDetail::kNextTag)), "00:20:00");
    detail->removeFromParent();
    User::getInstance().tuntianData["actioncnt"] = "20";
    // The detail reads the record when it is created, so the change to 20 points has to come
    // first. At 20 no further point is due and the label is hidden.
    auto full = ActionDetail::create();
    EXPECT_FALSE(ui::findByTag(full->layout(), ActionDetail::kNextTag)->isVisible());
}

TEST_F(CampControlsTest, TheIdleSwitchFollowsTheServerAndLeadsGuideEight)
{
    auto& guide = installFake<FakeGuide>();
    build();
    auto button = std::dynamic_pointer_cast<ui::Button>(panel->getBtn(3));
    // The sample camp starts with the switch on, which is picture 02. The first tap therefore asks
    // for 0, and after the grant the button shows picture 01.
    EXPECT_EQ(button->getNormalFile(), "btn_gua_02.png");
    EXPECT_TRUE(button->getChildByTag(4)->isVisible());
    script("setGuaJi", okReply({1, ""}));
    tap(button);
    settle();
    EXPECT_EQ(lastParam("setGuaJi"), "[0]");
    EXPECT_EQ(camp()["isguaji"], "0");
    EXPECT_EQ(button->getNormalFile(), "btn_gua_01.png");
    EXPECT_EQ(lastPrompt(), lang("ID8158"));
    EXPECT_FALSE(button->getChildByTag(4)->isVisible());
    // Switched off, children 1 to 3 run one action each and child 4 is hidden. Switching on again,
    // at the end of the test, hides these three. Exactly 1 also shows that the actions are not
    // started twice.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(button->getChildByTag(k)->getNumberOfRunningActions(), 1u) << k;

    // This refusal sits inside a reply that arrived, so the handler must look at the payload
    // before it flips isguaji.
    script("setGuaJi", okReply({0, "稍后再试"}));
    tap(button);
    settle();
    EXPECT_EQ(camp()["isguaji"], "0") << "a refused switch keeps its look";
    EXPECT_EQ(button->getNormalFile(), "btn_gua_01.png");

    // Guide 8 is opened only now, after the switch is off, so the step it takes comes from
    // switching on.
    guide.openMainGuides = {8};
    script("setGuaJi", okReply({1, ""}));
    tap(button);
    settle();
    EXPECT_EQ(lastParam("setGuaJi"), "[1]");
    EXPECT_EQ(lastPrompt(), lang("ID8157"));
    // Compares addresses: the guide must point at the very home button of the bottom bar, and
    // nextSteps at 1 shows it moved on just once.
    EXPECT_EQ(guide.touchTarget, root->bottomBar.home.get());
    EXPECT_EQ(guide.nextSteps, 1);
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(button->getChildByTag(k)->isVisible());
}

TEST_F(CampControlsTest, ProtectionShowsItsCountdownInWholeHoursAndIsBoughtOnATap)
{
    // 90000 s is 25 hours. A text that wrapped at a day would show 01:00:00.
    withCamp([](json& r) { r["defendtime"] = std::to_string(kNow + 90000); });
    build();
    EXPECT_EQ(info(5), "25:00:00");
    tap(centre(P::BaohuButtonTag));
    auto guard = onRoot<GuardLayer>();
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->getLocalZOrder(), 12);
    EXPECT_EQ(guardText(), ZUVOFormatText(lang("ID3342"), {"25:00:00"}));
    // A little more than one second lets one tick pass and keeps clear of the next.
    advance(1.05);
    EXPECT_EQ(guardText(), ZUVOFormatText(lang("ID3342"), {"24:59:59"}));
    // onRoot() returns the first GuardLayer it meets, so this one has to go before others are
    // added.
    guard->removeFromParent();

    // end is the record's defendtime, flag the argument of GuardLayer::create, and counting tells
    // whether the popup's countdown runs.
    struct Case {
        int64_t end;
        bool flag;
        std::string text;
        bool counting;
    };
    // An end before now counts as no protection, and the flag then chooses between the two texts.
    // An end exactly at now still shows the countdown text, at 00:00:00, but nothing is left to
    // count.
    const Case cases[] = {
        {0, false, lang("ID3341"), false},
        {kNow - 10, false, lang("ID3341"), false},
        {kNow - 10, true, lang("ID3339"), false},
        {kNow + 86400, false, ZUVOFormatText(lang("ID3342"), {"24:00:00"}), true},
        {kNow, false, ZUVOFormatText(lang("ID3342"), {"00:00:00"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end - kNow);
        // Set before create(), because the popup takes its end from the record.
        User::getInstance().tuntianData["defendtime"] = std::to_string(c.end);
        auto popup = GuardLayer::create(c.flag);
        root->addChild(popup);
        EXPECT_EQ(textOf(ui::findByName(popup->layout(), "text_time")), c.text);
        EXPECT_EQ(popup->counting(), c.counting);
        popup->removeFromParent();
        EXPECT_FALSE(popup->counting()) << "the countdown stops with the popup";
    }

    User::getInstance().tuntianData["defendtime"] = std::to_string(kNow + 1);
    auto ending = GuardLayer::create();
    root->addChild(ending);
    // Two ticks pass although one second is left. The first reaches 0 and stops the countdown; the
    // second must not push the text below 00:00:00.
    advance(2.1);
    EXPECT_EQ(textOf(ui::findByName(ending->layout(), "text_time")), ZUVOFormatText(lang("ID3342"), {"00:00:00"}));
    EXPECT_FALSE(ending->counting());

    json bought = sampleCamp();
    bought["defendtime"] = std::to_string(kNow + 43200);
    bought["foodcnt"] = "77";
    // The new record comes wrapped in a list of its own, as the payload's second element.
    script("setdefendTime", okReply({1, json::array({bought})}));
    ending->buy(2);
    settle();
    EXPECT_EQ(lastParam("setdefendTime"), "[2]");
    // The test began with 300 diamonds, so shield 2 cost 280.
    EXPECT_EQ(User::getInstance().ug, 20);
    EXPECT_EQ(camp()["foodcnt"], "77") << "the whole record is the server's";
    // The panel and the popup both follow the replaced record: 43200 s is 12 hours in each.
    EXPECT_EQ(panel->protectionLeft(), 43200);
    EXPECT_EQ(textOf(ui::findByName(ending->layout(), "text_time")), ZUVOFormatText(lang("ID3342"), {"12:00:00"}));

    // An end no count holds is the server's too; the countdown goes on from it.
    for (const json& beyond : kBeyondRange) {
        SCOPED_TRACE(beyond.dump());
        User::getInstance().ug = 300;
        bought["defendtime"] = beyond;
        script("setdefendTime", okReply({1, json::array({bought})}));
        ending->buy(1);
        settle();
        // Lets a tick run on the odd end, since a countdown that handled it badly would show it
        // here, not when the reply is read.
        advance(1.05);
        EXPECT_EQ(User::getInstance().ug, 250) << "a shield of 8 hours costs 50";
        // The value is stored just as the server sent it; only its readers limit it.
        EXPECT_EQ(camp()["defendtime"], beyond);
    }
}

TEST_F(CampControlsTest, DamagedProtectionRepliesChangeNeitherDiamondsNorTheRecord)
{
    build();
    auto guard = GuardLayer::create();
    root->addChild(guard);
    // The first two are refusals. The other four claim a grant but bring no usable record: none at
    // all, a text in place of the list, an empty list, and a list whose entry is no object.
    // Payment must wait until the record has been checked.
    const json damaged[] = {
        json::array({0, "失败"}),
        okReply({0, "元宝不足"}),
        okReply({1}),
        okReply({1, "x"}),
        okReply({1, json::array()}),
        okReply({1, json::array({"record"})}),
    };
    for (const auto& reply : damaged) {
        SCOPED_TRACE(reply.dump());
        script("setdefendTime", reply);
        guard->buy(1);
        settle();
        EXPECT_EQ(User::getInstance().ug, 300);
        // Compares the whole record, so a reply that was applied in part would show as well.
        EXPECT_EQ(camp(), sampleCamp());
        EXPECT_FALSE(root->loading);
    }
}

TEST_F(CampControlsTest, TheOfflineReportComesOncePerRunWhileTheServerFlagsRobberies)
{
    auto& guide = installFake<FakeGuide>();
    auto& user = User::getInstance();
    user.outLinetuntianData = json::array({{{"rname", "吕小布"}, {"rlv", 17}, {"nts", kNow - 59}}});
    withCamp([](json& r) { r["robedlogflag"] = "1"; });
    build();
    // Step 3 means the main guides are unfinished. Together with the open special guide 1002 this
    // holds the report back.
    guide.step = 3;
    guide.openSpecials = {1002};
    panel->checkOutLine();
    EXPECT_FALSE(onRoot<OutLineCountLayer>()) << "not while the main guides run with special guide 1002";
    EXPECT_EQ(server.requestCount("setRobedLogFlag"), 0u);

    // Guide 1002 stays open here; finishing the main guides is enough. The held-back check above
    // must not have used up the one report of this run.
    guide.step = GuideService::kFinished;
    panel->checkOutLine();
    auto report = onRoot<OutLineCountLayer>();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->getLocalZOrder(), 10);
    // The request that tells the server goes out with the report, and settle() lets it arrive
    // before it is counted.
    settle();
    EXPECT_EQ(server.requestCount("setRobedLogFlag"), 1u);
    EXPECT_EQ(lastParam("setRobedLogFlag"), "[]");
    report->removeFromParent();
    // Removing the report does not bring it back: a second check in the same run shows nothing and
    // sends nothing.
    panel->checkOutLine();
    EXPECT_FALSE(onRoot<OutLineCountLayer>());
    settle();
    EXPECT_EQ(server.requestCount("setRobedLogFlag"), 1u);
}

TEST_F(CampControlsTest, NoFlagNoReportAndTheRunRemembersIt)
{
    // The panel is made by CampService here, not by build(), because the test then drives it
    // through the service's battleScreenShown().
    panel = std::dynamic_pointer_cast<PlunderMainLayer>(ZUVOService<CampService>().createPanel());
    root->addChild(panel, 1);
    settle();
    ZUVOService<CampService>().battleScreenShown();
    // The record changes only after the first showing has made its check, so the second showing
    // must still bring neither a report nor a request.
    User::getInstance().tuntianData["robedlogflag"] = "2";
    ZUVOService<CampService>().battleScreenShown();
    settle();
    EXPECT_FALSE(onRoot<OutLineCountLayer>());
    EXPECT_EQ(server.requestCount("setRobedLogFlag"), 0u);
}

} // namespace
