// The recruit tab on the headless clock and the local game server: the
// clocks and the flags they keep, the widgets of the display update, the
// draws with their checks and what each books, and the damaged replies.
#include "TavernTestEnv.h"

#include "Layer/GeneralsLayer/GeneralDetailLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Widget.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

class RecruitTest : public TavernTestEnv {
protected:
    bool shown(const char* name) const
    {
        auto w = tavern->recruit(name);
        return w && w->isVisible();
    }
    engine::Ptr<ui::Widget> recruitDot() const
    {
        return generals_ui::named(generals_ui::named(tavern->layout(), "Button_zhaomu"), "red");
    }
};

TEST_F(RecruitTest, ClocksKeepTheFreeFlagsAndTheDot)
{
    openTavern(drawRecord(2, 1, 3, 0));
    tavern->reFreshBody(); // the countdowns as the record gives them, whatever ran while the reply came
    User& user = User::getInstance();
    EXPECT_EQ(tavern->UGNormalTime, 2);
    EXPECT_FALSE(user.isZhaoMuNormalFree);
    EXPECT_FALSE(recruitDot()->isVisible());

    step(1);
    EXPECT_EQ(tavern->UGNormalTime, 1); // 1 is not free yet
    EXPECT_FALSE(user.isZhaoMuNormalFree);
    step(1);
    EXPECT_TRUE(user.isZhaoMuNormalFree);
    EXPECT_FALSE(user.isZhaoMuFree);
    EXPECT_TRUE(recruitDot()->isVisible());
    step(1);
    EXPECT_TRUE(user.isZhaoMuFree);
    // The display clock redraws the tab: the wine button shows its free draw.
    EXPECT_TRUE(shown("ImageFree1"));
    EXPECT_FALSE(shown("ImageXiaohaojiu"));

    // Hidden or not, the clocks go on; the layer leaving the scene stops them.
    tavern->setVisible(false);
    step(1);
    EXPECT_LT(tavern->UGOneTime, 0);

    // Time away runs both countdowns down.
    tavern->UGOneTime = tavern->UGNormalTime = 5000;
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(APP_DIFFTIME, int64_t{3600});
    EXPECT_EQ(tavern->UGOneTime, 1400);
    EXPECT_EQ(tavern->UGNormalTime, 1400);

    // Log-out stops and forgets the clocks: nothing moves any more.
    ZUVODispatchEvent(ZUVOEvent::LoginOutSuccessed);
    EXPECT_FALSE(tavern->clocksRunning());
    user.isZhaoMuFree = user.isZhaoMuNormalFree = false;
    tavern->UGOneTime = tavern->UGNormalTime = 0;
    step(3);
    EXPECT_EQ(tavern->UGOneTime, 0);
    EXPECT_FALSE(user.isZhaoMuFree);

    // The next login's tavern runs its own single set.
    auto before = tavern;
    openTavern(drawRecord(100, 1, 100, 0));
    EXPECT_TRUE(tavern->clocksRunning());
    tavern->reFreshBody();
    step(2);
    EXPECT_EQ(tavern->UGNormalTime, 98);
    EXPECT_EQ(before->UGNormalTime, 0);
}

TEST_F(RecruitTest, TheDisplayShowsTheRecord)
{
    openTavern(drawRecord(3725, 2, 0, 23));
    EXPECT_TRUE(shown("PanelTime1"));
    EXPECT_EQ(textOf(tavern->recruit("LabelTime1")), "01:02:05");
    EXPECT_TRUE(shown("ImageXiaohaojiu"));
    EXPECT_FALSE(shown("ImageFree1"));
    EXPECT_EQ(tavern->isOneFree, 1);
    EXPECT_TRUE(shown("ImageFree2"));
    EXPECT_FALSE(shown("PanelTime2"));
    EXPECT_TRUE(shown("ImageNum"));
    EXPECT_TRUE(shown("ImageZhaimai"));
    EXPECT_FALSE(shown("ImageBen"));
    EXPECT_EQ(textOf(tavern->recruit("LabelJiuNum")), "5");

    // The sample world's {}: the counting state, no crash.
    User::getInstance().getPartnerDrawData = json::object();
    tavern->reFreshBody();
    EXPECT_EQ(tavern->isNormalFree, 0);
    EXPECT_EQ(tavern->isOneFree, 0);
    EXPECT_TRUE(shown("PanelTime2"));
    EXPECT_TRUE(shown("ImageNum10"));
    EXPECT_FALSE(shown("ImageZhaimai"));
}

TEST_F(RecruitTest, WineDrawsPayAfterSuccessAndBookTheFirstEntry)
{
    openTavern(drawRecord(0, 2, 5000, 0));
    step(0.1);
    ASSERT_TRUE(User::getInstance().isZhaoMuNormalFree);

    // A single draw whose reply carries two entries books the first only.
    const size_t generals = ZUVO_Generals.size();
    scriptDraw(result(2000, json::array({generalEntry(601, 2), itemEntry(513, 4)})));
    tavern->pressWine();
    ASSERT_TRUE(waitSent("drawPartnerNew", 1));
    EXPECT_EQ(sent("drawPartnerNew").back(), "[1,1]");
    EXPECT_EQ(wine(), 5); // free: no wine taken
    EXPECT_EQ(ZUVO_Generals.size(), generals + 1);
    EXPECT_EQ(ZUVOItemCount(513), 0);
    EXPECT_EQ(toolRoot->topBar.coinChanges.back(), 2000);
    ASSERT_EQ(reveals().size(), 1u);
    EXPECT_EQ(reveals()[0]->getLocalZOrder(), 10);
    EXPECT_EQ(reveals()[0]->type, 1);
    ASSERT_TRUE(waitSent("getPartnerDraw", 2)); // the single draw reloads the state

    // Paid: one wine, taken after the reply only; a refusal takes nothing.
    reveals()[0]->removeFromParent();
    User::getInstance().isZhaoMuNormalFree = false;
    server.setRule("drawPartnerNew", ScriptedReply::withJson(ok(json::array({0, "美酒不足了"}))));
    server.setRule("getPartnerDraw", ScriptedReply::withJson(ok(json::array({1, drawRecord(300, 2, 5000, 0)}))));
    User::getInstance().getPartnerDrawData = drawRecord(300, 2, 5000, 0);
    tavern->reFreshBody();
    tavern->pressWine();
    ASSERT_TRUE(waitSent("drawPartnerNew", 2));
    EXPECT_EQ(sent("drawPartnerNew").back(), "[1,0]");
    EXPECT_EQ(lastPrompt(), "美酒不足了");
    EXPECT_EQ(wine(), 5);
    EXPECT_TRUE(reveals().empty());
    scriptDraw(result(0, json::array({itemEntry(513, 4)})));
    tavern->pressWine();
    ASSERT_TRUE(waitSent("drawPartnerNew", 3));
    EXPECT_EQ(wine(), 4);
    EXPECT_EQ(ZUVOItemCount(513), 4);

    // No wine and no free draw: the shortage dialog, which leads to the
    // tasks while the liveness is below 100 and sends nothing.
    setWine(0);
    ZUVO_HUOYUEDU = 0;
    tavern->pressWine();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, ZUVOGetLanguage("ID11049"));
    toolRoot->confirm(0);
    EXPECT_EQ(toolRoot->gotos.back(), ZUVO_OpenIndex::Task);
    EXPECT_EQ(ZUVO_PlaceOne, 5);
    ZUVO_HUOYUEDU = 100;
    tavern->pressWine();
    EXPECT_EQ(toolRoot->dialogs.back().params.describe, ZUVOGetLanguage("ID11046"));
    toolRoot->confirm(toolRoot->dialogs.size() - 1);
    EXPECT_EQ(toolRoot->gotos.back(), ZUVO_OpenIndex::ShopBlack);
    pumpFor(0.1);
    EXPECT_EQ(sent("drawPartnerNew").size(), 3u);
}

TEST_F(RecruitTest, DivineDrawsAtTheirLimits)
{
    openTavern(drawRecord(5000, 0, 5000, 9));
    User& user = User::getInstance();

    // 299 and 2887 diamonds: the notice and no request, no confirmation.
    user.ug = 299;
    tavern->pressDivine();
    user.ug = 2887;
    tavern->pressDivineTen();
    ASSERT_EQ(toolRoot->dialogs.size(), 2u);
    for (const auto& d : toolRoot->dialogs)
        EXPECT_EQ(d.params.describe, ZUVOGetLanguage("ID11051"));
    pumpFor(0.1);
    EXPECT_TRUE(sent("drawPartnerNew").empty());

    // 300: the paid single draw, 300 taken after success, reveal at 39.
    user.ug = 300;
    scriptDraw(result(20000, json::array({generalEntry(602, 4)})));
    tavern->pressDivine();
    ASSERT_TRUE(waitSent("drawPartnerNew", 1));
    EXPECT_EQ(sent("drawPartnerNew").back(), "[2,0]");
    EXPECT_EQ(user.ug, 0);
    ASSERT_EQ(reveals().size(), 1u);
    EXPECT_EQ(reveals()[0]->getLocalZOrder(), 39);
    reveals()[0]->removeFromParent();

    // 2888: confirmed first; the ten-draw books every entry and does not reload.
    user.ug = 2888;
    const size_t reloads = sent("getPartnerDraw").size();
    pumpFor(0.1);
    const size_t reloadsAfter = sent("getPartnerDraw").size();
    json ten = json::array();
    for (int i = 0; i < 10; ++i)
        ten.push_back(i % 2 ? itemEntry(513, 1) : generalEntry(700 + i, 2));
    scriptDraw(result(0, ten));
    const size_t generals = ZUVO_Generals.size();
    tavern->pressDivineTen();
    ASSERT_EQ(toolRoot->dialogs.size(), 3u);
    EXPECT_EQ(toolRoot->dialogs.back().params.describe, ZUVOGetLanguage("ID11001"));
    // The price is named in the game's own currency, 元宝.
    EXPECT_NE(toolRoot->dialogs.back().params.describe.find("2888元宝"), std::string::npos);
    toolRoot->confirm(2);
    ASSERT_TRUE(waitSent("drawPartnerNew", 2));
    EXPECT_EQ(sent("drawPartnerNew").back(), "[2,0,10]");
    EXPECT_EQ(user.ug, 0);
    EXPECT_EQ(ZUVO_Generals.size(), generals + 5);
    EXPECT_EQ(ZUVOItemCount(513), 5);
    ASSERT_EQ(reveals().size(), 1u);
    EXPECT_EQ(reveals()[0]->type, 3);
    pumpFor(0.2);
    EXPECT_EQ(sent("getPartnerDraw").size(), reloadsAfter);
    (void)reloads;

    // The free divine draw: no balance check, the countdown restarts at 172800.
    tavern->UGOneTime = 0;
    tavern->updateLeftTime();
    user.ug = 0;
    reveals()[0]->removeFromParent();
    scriptDraw(result(0, json::array({itemEntry(513, 1)})));
    tavern->pressDivine();
    ASSERT_TRUE(waitSent("drawPartnerNew", 3));
    EXPECT_EQ(sent("drawPartnerNew").back(), "[2,1]");
    EXPECT_EQ(user.ug, 0);
    EXPECT_LT(reveals()[0]->UGOneTime, 0.5 + 172800); // handed over as it stood
}

// Every damaged reply: a message, nothing taken, no reveal, no overlay.
TEST_F(RecruitTest, DamagedRepliesTakeNothing)
{
    openTavern(drawRecord(5000, 0, 5000, 0));
    const json goodDraw = result(100, json::array({itemEntry(513, 1)}));
    std::vector<json> replies = {
        json::array({0, "服务器维护"}),
        ok(json::array({0, "条件不足"})),
        json::array({1}),
        ok(json::array({1})),
        ok(json::array({1, 100})),
        ok(json::array({1, "许多", goodDraw[2]})),
        ok(json::array({1, 100, "x"})),
        ok(json::array({1, 100, json::array({itemEntry(513, 1), {{"type", "9"}, {"value", "x"}}})})),
    };
    for (const json& beyond : kBeyondRange) {
        replies.push_back(ok(json::array({1, beyond, goodDraw[2]})));
        replies.push_back(ok(json::array({1, 100, json::array({{{"type", "513"}, {"value", beyond}}})})));
    }
    struct Call {
        const char* func;
        std::function<void()> start;
    };
    const Call calls[] = {
        {"drawPartnerNew", [&] { tavern->pressDivine(); }},
        {"drawPartnerNew", [&] {
             User::getInstance().isZhaoMuNormalFree = false;
             tavern->pressWine();
         }},
        {"getPartnerDraw", [&] { tavern->resquestData(); }},
    };
    for (const auto& call : calls) {
        for (const auto& reply : replies) {
            if (std::string(call.func) == "getPartnerDraw" && reply.size() > 1 && reply[1].is_array() && reply[1].size() >= 2 &&
                reply[1][0] == 1)
                continue; // every granted draw state is taken as it comes
            server.clearScripts();
            server.setRule(call.func, ScriptedReply::withJson(reply));
            const json generals = ZUVO_Generals, items = ZUVO_Item, state = User::getInstance().getPartnerDrawData;
            const int64_t ug = User::getInstance().ug;
            const size_t before = sent(call.func).size(), prompts = toolRoot->prompts.size();
            const int traps = trapped;
            call.start();
            const std::string what = std::string(call.func) + " " + reply.dump();
            ASSERT_TRUE(waitSent(call.func, before + 1)) << what;
            pumpUntil([&] { return toolRoot->prompts.size() > prompts || trapped > traps; }, 2);
            EXPECT_TRUE(toolRoot->prompts.size() > prompts || trapped > traps) << what;
            EXPECT_FALSE(toolRoot->loading) << what;
            EXPECT_EQ(ZUVO_Generals, generals) << what;
            EXPECT_EQ(ZUVO_Item, items) << what;
            EXPECT_EQ(User::getInstance().ug, ug) << what;
            EXPECT_EQ(User::getInstance().getPartnerDrawData, state) << what;
            EXPECT_TRUE(reveals().empty()) << what;
        }
    }

    // Granted, naming a general and an item the tables lack: booked, revealed.
    scriptDraw(result(0, json::array({itemEntry(88888, 2)})));
    tavern->pressDivine();
    ASSERT_TRUE(waitSent("drawPartnerNew", 2 * replies.size() + 1));
    EXPECT_EQ(ZUVOItemCount(88888), 2);
    ASSERT_EQ(reveals().size(), 1u);
    step(2);
    EXPECT_TRUE(reveals()[0]->buttonsShown());
    reveals()[0]->removeFromParent();
    const json stranger = {{"partnerid", "999"}, {"picindex", 10999}, {"rare", "9"}};
    scriptDraw(result(0, json::array({{{"type", "9"}, {"value", json::array({stranger})}}})));
    tavern->pressDivine();
    ASSERT_TRUE(waitSent("drawPartnerNew", 2 * replies.size() + 2));
    EXPECT_EQ(ZUVO_Generals.back()["partnerid"], "999");
    step(2);
    EXPECT_TRUE(reveals()[0]->buttonsShown());
}

// A MainScreen that shows the tavern the way the main layer does.
class TavernShell : public ToolkitRootLayer {
public:
    void setLayer(int id) override
    {
        ToolkitRootLayer::setLayer(id);
        if (id != ZUVO_MAINLAYER::DRAWCARD_LAYER || !tavern)
            return;
        if (!tavern->isInit())
            tavern->setLayer();
        tavern->onShow();
    }
    engine::Ptr<engine::Node> getLayer(int id) override { return id == ZUVO_MAINLAYER::DRAWCARD_LAYER ? tavern : nullptr; }
    engine::Ptr<DrawCardLayer> tavern;
};

TEST_F(RecruitTest, JumpsSeventeenAndEighteenOpenTheFirstGeneralAlsoWhenBuilt)
{
    putOnStage({sampleGeneral(57, 1), sampleGeneral(58, 2)});
    std::vector<int64_t> opened;
    ZUVOScreens().popup("Cardface", PopupEntry::kAnyKind, [&](RootLayer&, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        opened.push_back(args.id.get<int64_t>());
        return nullptr;
    });
    server.setRule("getPartnerDraw", ScriptedReply::withJson(ok(json::array({1, drawRecord(100, 1, 100, 0)}))));
    auto shell = std::make_shared<TavernShell>();
    scene->addChild(shell);
    shell->tavern = DrawCardLayer::create();
    shell->addChild(shell->tavern);
    const JumpAction* jump = ZUVOScreens().findJump(ZUVO_OpenIndex::UpStart);
    ASSERT_TRUE(jump);
    (*jump)(*shell, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<int64_t>{57});
    EXPECT_EQ(shell->tavern->shownTab(), DrawCardLayer::kTabGenerals);

    // Built already: the jump reloads, so the detail opens again.
    shell->tavern->showTopButton(DrawCardLayer::kTabRecruit);
    (*ZUVOScreens().findJump(ZUVO_OpenIndex::UpJinjie))(*shell, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return opened.size() == 2; }));
    EXPECT_EQ(shell->tavern->shownTab(), DrawCardLayer::kTabGenerals);

    // With nobody on stage nothing opens.
    User::getInstance().stagepartner = "";
    (*ZUVOScreens().findJump(ZUVO_OpenIndex::UpStart))(*shell, nullptr);
    pumpFor(0.3);
    EXPECT_EQ(opened.size(), 2u);
    shell->tavern->stopClocks();
}

} // namespace
