// The soul-gift shop: the job offer and the bundles, what each purchase
// books, the counts kept for a page built again, and damaged replies.
#include "FirstPayFixture.h"

#include "Layer/ActivityLayer/Activity_10.h"
#include "Singleton/ZUVOItems.h"
#include "ui/ImageView.h"

namespace {

using nlohmann::json;

// The four actvalue fields are the purchases left for the bundles, as text: actvalue1 belongs to
// bundle 1 and actvalue3, a zero, to bundle 3. The argument sets bundle 1's count, so a reply can
// be told from the definition the shop opened with.
json soulDefinition(const char* left = "3")
{
    return {{"said", "6"}, {"startts", "0"}, {"endts", "0"}, {"actvalue1", left}, {"actvalue2", "5"},
            {"actvalue3", "0"}, {"actvalue4", "9"}};
}

// Opens the shop as tab 6 of the hub and reads the count line of a bundle. Bundles are numbered
// from 1; offer 0 is the job offer and has no count checked here.
class SoulGiftTest : public FirstPayTest {
protected:
    engine::Ptr<Activity_10> openShop() { return openTab<Activity_10>(6, json::array({soulDefinition()})); }
    std::string left(const engine::Ptr<Activity_10>& page, int bundle)
    {
        return textOf(page, Activity_10::kLeft + bundle);
    }
};

// An unknown job, 7 here, gets the picture of job 1. The job is set before the page is built, and
// the hub is left after each round so that the next one draws anew.
TEST_F(SoulGiftTest, TheJobPictureFollowsTheJob)
{
    for (const auto& [job, picture] : std::vector<std::pair<int, std::string>>{
             {1, "icon_zhan_4.png"}, {2, "icon_gong_4.png"}, {3, "icon_fa_4.png"}, {7, "icon_zhan_4.png"}}) {
        SCOPED_TRACE(job);
        User::getInstance().ujob = job;
        auto page = openShop();
        ASSERT_TRUE(page);
        EXPECT_EQ(ui::findByTag<ui::ImageView>(page, Activity_10::kJobPicture)->getFile(), picture);
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    }
}

// Offer 0 costs 1888, so 5000 becomes 3112. The item to book is named by element 3 of the reply,
// as text, and exactly one is added. Bundle 1 keeps its count of 3.
TEST_F(SoulGiftTest, TheJobOfferBooksTheNamedItemAndLeavesTheCounts)
{
    User::getInstance().ug = 5000;
    auto page = openShop();
    ASSERT_TRUE(page);
    EXPECT_EQ(left(page, 3), lang("ID2246") + "：0") << "a count of 0 is shown as it comes";
    server.script("buySoulGift", Scripted::withJson(granted({1, "", 0, "1133"})));
    ASSERT_TRUE(send("buySoulGift", [&] { page->buy(0); }));
    EXPECT_EQ(calls("buySoulGift").back().field("param"), "[0]");
    EXPECT_EQ(User::getInstance().ug, 5000 - 1888);
    EXPECT_EQ(ZUVOItemCount(1133), 1);
    EXPECT_EQ(left(page, 1), lang("ID2246") + "：3");
    EXPECT_TRUE(prompted(lang("ID3046") + "1" + lang("ID2038")));
}

// Bundle 1 costs 588, so 5000 becomes 4412. Element 1 of the reply is the shop's new definition
// with 2 left, and element 4 holds the divine beasts, which replace the player's record as a
// whole, zero entry included. The prompt names the 1500.
TEST_F(SoulGiftTest, ABundleRedrawsTheCountsAndReplacesTheBeasts)
{
    User::getInstance().ug = 5000;
    auto page = openShop();
    ASSERT_TRUE(page);
    json after = soulDefinition("2");
    const json beasts = {{"soul1pcnt", 1500}, {"soul2pcnt", 0}};
    server.script("buySoulGift", Scripted::withJson(granted({1, after, 0, 0, beasts})));
    ASSERT_TRUE(send("buySoulGift", [&] { page->buy(1); }));
    EXPECT_EQ(calls("buySoulGift").back().field("param"), "[1]");
    EXPECT_EQ(User::getInstance().ug, 5000 - 588);
    EXPECT_EQ(User::getInstance().usoul, beasts);
    EXPECT_EQ(left(page, 1), lang("ID2246") + "：2");
    EXPECT_TRUE(prompted(lang("ID3046") + "1500" + lang("ID2038") + lang("ID100469")));
    // The tab built again shows the count bought, not the list's old one.
    const auto& hub = std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
    // Builds the tab a second time within the same hub. The list it was opened with still said 3,
    // so the count of 2 must have been written back by the purchase.
    hub->initlay(hub->tabOf(6)->tag, false);
    auto again = std::dynamic_pointer_cast<Activity_10>(hub->page());
    ASSERT_TRUE(again);
    EXPECT_EQ(left(again, 1), lang("ID2246") + "：2");
}

// The balance, the beasts and the count must all survive a bad reply together. The start value of
// 7 for soul1pcnt differs from the reply's 1500, so a partial booking would be seen.
TEST_F(SoulGiftTest, DamagedRepliesBookNothing)
{
    User::getInstance().ug = 5000;
    User::getInstance().usoul = {{"soul1pcnt", 7}};
    auto page = openShop();
    ASSERT_TRUE(page);
    const json good = granted({1, soulDefinition("2"), 0, 0, {{"soul1pcnt", 1500}}});
    json noBeasts = good;
    // The definition in element 1 is still good here. The page may not redraw its count from it
    // before the beasts have proved readable.
    noBeasts[1][4] = "nonsense";
    struct Case {
        std::string name;
        json reply;
        int offer;
        bool error; // a granted reply that cannot be read
    };
    std::vector<Case> cases;
    // The damaged replies fall into two groups. The three kinds named here are granted but
    // unreadable and must be trapped as errors; the others are refusals and must leave the error
    // count alone.
    for (const auto& [name, reply] : damaged(good, 2))
        cases.push_back({name, reply, 1, name == "missing element" || name == "wrong type" || name.starts_with("beyond the range")});
    cases.push_back({"beasts no record", noBeasts, 1, true});
    // The job offer reads its item from element 3, so it is tested with a text that is no number
    // and with a payload that ends before that element.
    cases.push_back({"job offer item no number", granted({1, "", 0, "lots"}), 0, true});
    cases.push_back({"job offer without item", granted({1, ""}), 0, true});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = trapped;
        server.script("buySoulGift", Scripted::withJson(c.reply));
        ASSERT_TRUE(send("buySoulGift", [&] { page->buy(c.offer); }));
        EXPECT_EQ(User::getInstance().ug, 5000);
        EXPECT_EQ(User::getInstance().usoul, json({{"soul1pcnt", 7}}));
        EXPECT_EQ(left(page, 1), lang("ID2246") + "：3");
        // Checked in both directions: an unreadable reply must be trapped, and a plain refusal
        // must not be.
        EXPECT_EQ(trapped > before, c.error);
        clearPrompt();
    }
}

} // namespace
