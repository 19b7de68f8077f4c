// The elite copies on the sample world: the record opening and clearing
// the copies of a page, page locks, challenge, sweep and purchase, and
// showing one copy from another screen.
#include "CampaignTestEnv.h"

#include "Configures/DesignTables.h"
#include "Singleton/ZUVOEventNames.h"
#include "engine/base/EventDispatcher.h"
#include "ui/ScrollView.h"

namespace {

using nlohmann::json;

// Slots are numbered from 1 in these tests, while buttons() and slots() count from 0, so the
// helpers subtract one. A slot outside the page makes at() throw.
class ElitecCopyTest : public CampaignScreenTest {
protected:
    // The elite screen with its record answered.
    void openElite()
    {
        campaignRoot->setLayer(ZUVO_MAINLAYER::ELITEC_LAYER);
        // Waits for both the request and the end of the loading state, because the slots are
        // filled from the reply. On a second call in the same test the count is already above
        // zero, so the loading state decides.
        ASSERT_TRUE(until([&] { return sample.server.requestCount("getjingyinginfo") > 0 && !root->loading; }));
        settle();
    }
    engine::Ptr<ui::Button> button(int slot) const { return elite()->buttons().at(static_cast<size_t>(slot - 1)); }
    bool lockShown(int slot) const { return elite()->slots().at(static_cast<size_t>(slot - 1))->getChildByTag(3009)->isVisible(); }
};

TEST_F(ElitecCopyTest, TheRecordOpensAndClearsThePagesCopies)
{
    openElite();
    auto e = elite();
    EXPECT_EQ(e->tabs().size(), 15u);
    EXPECT_EQ(e->page(), 1);
    // Three kinds of slot are told apart: 1 to 3 are cleared and carry the sweep title, 4 is open
    // but not cleared and carries the challenge title, 5 to 9 are dimmed behind the lock with that
    // same challenge title. On page 1 the button's tag, the copy number, equals the slot.
    for (int s = 1; s <= 9; ++s) {
        const bool open = s <= 4;
        EXPECT_EQ(button(s)->isBright(), open) << s;
        EXPECT_EQ(lockShown(s), !open) << s;
        EXPECT_EQ(button(s)->getTitleText(), lang(s <= 3 ? "ID3233" : "ID3069")) << s;
        EXPECT_EQ(button(s)->getTag(), s) << s;
    }
    // The list scrolls to the first copy that is open but not yet cleared.
    EXPECT_EQ(e->walk().scrollSlot, 4);
    EXPECT_EQ(e->attemptsLeft(), 5);
    EXPECT_EQ(User::getInstance().numberJinying, 5);
    // The reply is an array of a status and a payload. The user keeps the payload, element 1,
    // unchanged.
    EXPECT_EQ(User::getInstance().ElitecData, sample.world->get("replies")["getjingyinginfo"][1]);
    EXPECT_FALSE(e->highlight()->isVisible());
    // Slot 1 shows its copy's name, first boss picture and drops of the job.
    auto slot = e->slots().at(0);
    EXPECT_EQ(ui::findByTag<ui::Text>(slot, 3002)->getString(), configures::needDesignRow("cfg_jingying", 1).needText("name"));
    EXPECT_EQ(ui::findByTag<ui::ImageView>(slot, 3001)->getFile(), "boss_001.png");
    // Drop cells count from 0, so cell 3 shown and cell 4 hidden puts the end of the drops after
    // the fourth cell.
    EXPECT_TRUE(ui::findByName(slot, "img_prop_3")->isVisible());
    EXPECT_FALSE(ui::findByName(slot, "img_prop_4")->isVisible());
    EXPECT_EQ(ui::findByName<ui::ImageView>(ui::findByName(slot, "img_prop_0"), "img_touxiang")->getFile(), "icon_item_18001.png");
    EXPECT_TRUE(ui::findByTag(slot, 3011)->isVisible());
}

// The boss head fills the slot's left part up to its drops, inside the slot:
// a small head there leaves a blank square where the boss belongs.
TEST_F(ElitecCopyTest, TheBossHeadFillsTheSlotsPortraitArea)
{
    openElite();
    // The first and the last slot stand for the page.
    for (int s : {1, 9}) {
        auto slot = elite()->slots().at(static_cast<size_t>(s - 1));
        const engine::Rect head = ui::findByTag(slot, 3001)->boundingBox();
        const float drops = ui::findByName(slot, "img_prop_0")->boundingBox().minX();
        // The first drop's left edge is the width available to the head. With drops starting at x
        // 200, the head must be at least 120 wide and must end at 200 or before.
        EXPECT_GE(head.size.width, 0.6f * drops) << s;
        EXPECT_GE(head.size.height, 0.6f * slot->getContentSize().height) << s;
        EXPECT_GE(head.minX(), 0.f) << s;
        EXPECT_LE(head.maxX(), drops) << s;
        EXPECT_GE(head.minY(), 0.f) << s;
        EXPECT_LE(head.maxY(), slot->getContentSize().height) << s;
    }
}

TEST_F(ElitecCopyTest, APageOpensOnceTheFurthestStageReachesItsChapter)
{
    openElite();
    // Cleared so that the prompt read below can only come from the tap on the tab.
    root->prompts.clear();
    // Page 2 (fubenLv 24) has no entry: chapter 3 is needed, stage 20 is in chapter 2 by floor(20 / 8).
    tap(elite()->tabs().at(1));
    EXPECT_EQ(elite()->page(), 2);
    EXPECT_TRUE(elite()->walk().locked);
    EXPECT_EQ(lastPrompt(), ZUVOFormatText(lang("ID3279"), {3}));
    for (int s = 1; s <= 9; ++s)
        EXPECT_FALSE(button(s)->isBright()) << s;
    // The child tagged 2001 marks the selected tab. It moves to page 2 even though that page is
    // locked.
    EXPECT_TRUE(ui::findByTag(elite()->tabs().at(1), 2001)->isVisible());
    EXPECT_FALSE(ui::findByTag(elite()->tabs().at(0), 2001)->isVisible());

    // Stage 24 gives floor(24 / 8) = 3, which meets the chapter needed. Tapping the tab that is
    // already selected evaluates the lock again.
    User::getInstance().umid = 24;
    tap(elite()->tabs().at(1));
    EXPECT_FALSE(elite()->walk().locked);
    EXPECT_TRUE(button(1)->isBright());
    // Copy numbers run on across pages at nine a page, so page 2 starts at 9 + 1 = 10. With no
    // entry in the record, only that first copy is open.
    EXPECT_EQ(button(1)->getTag(), 10);
    EXPECT_FALSE(button(2)->isBright());
}

TEST_F(ElitecCopyTest, ChallengeNeedsFoodAndAttempts)
{
    openElite();
    auto& user = User::getInstance();
    // The copy costs 100 food and having exactly that much is enough: 100 starts the battle, 99
    // prompts with the amount needed.
    struct Case {
        const char* food;
        bool battle;
        std::string prompt;
    } cases[] = {
        {"500", true, ""},
        {"100", true, ""},  // equal to needfood
        {"99", false, lang("ID3348") + "100"},
    };
    for (const auto& c : cases) {
        user.tuntianData["foodcnt"] = c.food;
        campaignRoot->shown.clear();
        root->prompts.clear();
        // Slot 4 is the open copy that is not cleared, so its button challenges; a cleared slot
        // would sweep.
        tap(button(4));
        // The empty check comes first because back() on an empty list is undefined.
        EXPECT_EQ(!campaignRoot->shown.empty() && campaignRoot->shown.back() == ZUVO_MAINLAYER::FIGHT_LAYER, c.battle) << c.food;
        EXPECT_EQ(lastPrompt(), c.prompt) << c.food;
        // A battle leaves the elite screen, so it has to be opened again before the next tap.
        if (c.battle)
            openElite();
    }
    // A dimmed copy does nothing.
    campaignRoot->shown.clear();
    tap(button(7));
    EXPECT_TRUE(campaignRoot->shown.empty());
    EXPECT_TRUE(root->dialogs.empty());
}

TEST_F(ElitecCopyTest, SweepBooksTheRewardsAndAsksForTheRecordAgain)
{
    openElite();
    auto& user = User::getInstance();
    const int64_t coins = user.ucoin;
    double spent = 0;
    // The food cost is observed through the event the sweep sends, summed over all events, so a
    // cost booked twice would show as 200.
    engine::Director::instance().eventDispatcher().addCustomListener(
        ZUVOEvent::subFood,
        [&](engine::EventCustom& ev) {
            if (const json* p = ev.data<json>())
                spent += (*p)["_food"].get<double>();
        },
        elite().get());
    // Opening the screen has already asked for the record once. The wait below therefore looks for
    // growth over this count, not for a count above zero.
    const size_t asked = sample.server.requestCount("getjingyinginfo");
    elite()->slotList()->jumpToTop();  // the list stands on slot 4
    tap(button(2));
    ASSERT_TRUE(until([&] { return sample.server.requestCount("getjingyinginfo") > asked; }));
    settle();
    EXPECT_EQ(sample.lastParam("quickpvjingying"), "[2]");
    EXPECT_EQ(spent, 100);
    EXPECT_EQ(user.ucoin, coins + 200);
    ASSERT_FALSE(root->dialogs.empty());
    const auto& d = root->dialogs.back().params;
    EXPECT_EQ(d.titleImage.value_or(""), "战果一览");
    // Each reward is written as a prefix, a name and "*count", joined by commas in one string, so
    // the order of the rewards matters here.
    EXPECT_EQ(d.describe, lang("ID3046") + lang("ID100307") + "*200," + lang("ID3046") + lang("ID3047") + "*200," +
                              lang("ID3046") + configures::needDesignRow("cfg_item", 18001).needText("name") + "*1");
    // One sweep uses one of the five attempts. The screen's count and the user's own copy have to
    // agree.
    EXPECT_EQ(elite()->attemptsLeft(), 4);
    EXPECT_EQ(user.numberJinying, 4);
}

TEST_F(ElitecCopyTest, NoAttemptsLeftOpenThePurchaseAtItsPrice)
{
    // Scripted before the screen opens, since opening is what sends this request. The counts are
    // strings in the reply.
    sample.script("getjingyinginfo",
                  CampaignWorld::reply({1, json::array({{{"curcopyid", "16|3"}, {"vipbuytimes", "3"}, {"challengetimes", "0"}}})}));
    User::getInstance().vip = 4;  // four purchases: one left
    openElite();
    // Three purchases are used, so the next is number 4, and 4 allowed - 3 used leaves 1.
    EXPECT_EQ(elite()->nextPurchase(), 4);
    EXPECT_EQ(elite()->purchasesLeft(), 1);
    tap(button(4));
    ASSERT_EQ(root->dialogs.size(), 1u);
    EXPECT_EQ(root->dialogs[0].params.titleImage.value_or(""), "购买挑战次数");
    // The text carries the price of the fourth purchase, 200, and the one purchase left.
    EXPECT_EQ(root->dialogs[0].params.describe, lang("ID3173") + "200" + lang("ID3174") + "1" + lang("ID3175"));
    // The sweep of a cleared copy asks the same.
    elite()->slotList()->jumpToTop();
    tap(button(1));
    // The first dialog is still in the list, so the sweep's offer is at index 1. Both are
    // confirmed below, one after the other.
    ASSERT_EQ(root->dialogs.size(), 2u);
    // This answer serves the first confirmation only; the second one gets the server's own
    // refusal. Its payload is a plain object, while the record above wraps it in an array.
    sample.script("buyPvjingying",
                  CampaignWorld::reply({1, {{"curcopyid", "16|3"}, {"vipbuytimes", "4"}, {"challengetimes", "1"}}}));
    const int64_t diamonds = User::getInstance().ug;
    confirm(0);
    ASSERT_TRUE(until([&] { return elite()->attemptsLeft() == 1; }));
    EXPECT_EQ(User::getInstance().ug, diamonds - 200);
    EXPECT_EQ(elite()->nextPurchase(), 5);
    EXPECT_EQ(elite()->purchasesLeft(), 0);
    // With no attempts left, the tap on the cleared copy stopped at the offer and sent no sweep.
    EXPECT_EQ(sample.server.requestCount("quickpvjingying"), 0u);
    // Refused by the server: its message, nothing changes.
    confirm(1);
    ASSERT_TRUE(until([&] { return !root->prompts.empty(); }));
    settle();
    EXPECT_EQ(User::getInstance().ug, diamonds - 200);
    EXPECT_EQ(elite()->attemptsLeft(), 1);
}

TEST_F(ElitecCopyTest, GotoCopyShowsPageAndSlot)
{
    elite()->gotoCopy(5);  // not built: nothing
    openElite();
    // Page is (copy - 1) / 9 + 1 and slot is (copy - 1) % 9 + 1: copy 18 gives page 2, slot 9, and
    // copy 19 gives page 3, slot 1. Copy 200 would fall on page 23, past the 15 tabs, so page 1 is
    // shown, with slot 199 % 9 + 1 = 2.
    struct Case {
        int64_t copy;
        int page, slot;
    } cases[] = {{18, 2, 9}, {19, 3, 1}, {4, 1, 4}, {200, 1, 2}};
    for (const auto& c : cases) {
        // Back to page 1 first, so that each page seen below is the work of gotoCopy and not left
        // from the previous case.
        elite()->switchView(1);
        elite()->gotoCopy(c.copy);
        EXPECT_EQ(elite()->page(), c.page) << c.copy;
        ASSERT_TRUE(elite()->highlight()->isVisible()) << c.copy;
        auto slot = elite()->slots().at(static_cast<size_t>(c.slot - 1));
        // The highlight is placed by its centre and the slot by its lower edge, hence the half
        // height.
        EXPECT_FLOAT_EQ(elite()->highlight()->getPositionY(), slot->getPositionY() + slot->getContentSize().height / 2)
            << c.copy;
    }
    // Badges on the page tabs; a tap takes its own away.
    elite()->setNewTop(0);
    elite()->setNewTop(2);
    elite()->setNewTop(3);
    EXPECT_NE(elite()->tabs().at(1)->getChildByName("new"), nullptr);
    EXPECT_EQ(elite()->tabs().at(0)->getChildByName("new"), nullptr);
    tap(elite()->tabs().at(1));
    EXPECT_EQ(elite()->tabs().at(1)->getChildByName("new"), nullptr);
    EXPECT_NE(elite()->tabs().at(2)->getChildByName("new"), nullptr);
}

TEST_F(ElitecCopyTest, HelpPageAndItsHint)
{
    // Installed before the screen opens, because the hint on the help button is requested during
    // opening.
    auto& help = installFake<FakeHelp>();
    const auto& effects = help.effects;
    const auto& seen = help.seen;
    openElite();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].first, 8);
    auto button = ui::findByTag(elite(), 1006);
    EXPECT_EQ(effects[0].second, button.get());
    tap(button);
    ASSERT_EQ(seen.size(), 1u);
    // The tap reports the same pair of number and button that the hint was requested with.
    EXPECT_EQ(seen[0], effects[0]);
    ASSERT_EQ(campaignRoot->helpPages.size(), 1u);
    EXPECT_EQ(campaignRoot->helpPages[0].first, lang("ID8070"));
    EXPECT_EQ(campaignRoot->helpPages[0].second, json(configures::needDesignRow("cfg_help", "HID25").lines()));
}

} // namespace
