// The robbery result with its loot and cups, the promotion, and the rank
// table the camp panel opens.
#include "CampTestEnv.h"

#include "Layer/PlunderLayer/JunxianShowLayer.h"
#include "Layer/PlunderLayer/JunxianUpLayer.h"
#include "Layer/PlunderLayer/QiangjieCountLayer.h"
#include "Singleton/ZUVOItems.h"
#include "engine/audio/Audio.h"
#include "ui/Find.h"
#include "ui/ImageView.h"

namespace {

using nlohmann::json;

// Opens the result popup from a win flag and a robbery outcome, then checks its labels and what it
// leaves in the global User record, the item list and the node tree. A test writes the starting
// cups, coins or items first, because opening the popup already reads and credits them. The popup
// hangs below a holder layer that stands for the playback, and its callback collects the chosen
// numbers in choices.
class RobberyResultTest : public CampTestEnv {
protected:
    engine::Ptr<QiangjieCountLayer> open(bool win, camp::RobOutcome outcome, bool credit = true)
    {
        holder = engine::Layer::create();
        root->addChild(holder);
        auto popup = QiangjieCountLayer::create(win, outcome, 20001, outcome.lootKind, [this](int c) { choices.push_back(c); }, credit);
        holder->addChild(popup, 100);
        return popup;
    }
    static std::string text(const engine::Ptr<ui::Widget>& layout, const char* name)
    {
        return textOf(ui::findByName(layout, name));
    }
    static std::string picture(const engine::Ptr<ui::Widget>& layout, const char* name)
    {
        auto image = ui::findByName<ui::ImageView>(layout, name);
        return image ? image->getFile() : "";
    }
    void countRefreshes()
    {
        // The listener is tied to the current holder, so the holder must be set first and the
        // popup opened afterwards. One left over from an earlier case would raise the same counter
        // and spoil the expected count of one.
        engine::Director::instance().eventDispatcher().addCustomListener(
            "refreshTuntianData", [this](engine::EventCustom&) { ++refreshed; }, holder.get());
    }

    engine::Ptr<engine::Layer> holder;
    std::vector<int> choices;
    int refreshed = 0;
};

TEST_F(RobberyResultTest, CupsAndPromotionsFollowTheRankOfTheNewTotal)
{
    struct Case {
        int64_t before, change;
        const char* label;
        bool promoted;
    };
    // 190 + 15 = 205 crosses into rank 2, while 205 + 10 = 215 stays inside it. For 2699 + 1 a
    // text comparison would put "10" before "9" and miss the promotion. A change of zero still
    // carries a plus sign.
    const Case cases[] = {
        {190, 15, "205(+15)", true},  // rank 1 to rank 2
        {2699, 1, "2700(+1)", true},  // rank 9 to rank 10: ranks compare as numbers
        {210, -20, "190(-20)", false}, // a fall is no promotion
        {205, 10, "215(+10)", false},  // still rank 2
        {1200, -25, "1175(-25)", false},
        {190, 0, "190(+0)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        User::getInstance().tuntianData["cupnums"] = std::to_string(c.before);
        auto popup = open(c.change >= 0, {1, 1, 0, 80007, c.change});
        EXPECT_EQ(text(popup->layout(), "LabelNum2"), c.label);
        EXPECT_EQ(camp()["cupnums"], std::to_string(c.before + c.change));
        EXPECT_EQ(popup->promoted(), c.promoted);
        // The promotion is a child of the popup itself, so it can be looked up without running a
        // frame, and it leaves together with the holder.
        EXPECT_EQ(popup->getChildByName("JunxianUpLayer") != nullptr, c.promoted);
        holder->removeFromParent();
    }
}

TEST_F(RobberyResultTest, ThePromotionShowsTheNewRankAndItsRewards)
{
    User::getInstance().tuntianData["cupnums"] = "190";
    auto popup = open(true, {1, 1, 0, 80007, 15});
    auto up = popup->getChildByName<JunxianUpLayer>("JunxianUpLayer");
    ASSERT_TRUE(up);
    auto layout = up->layout();
    EXPECT_EQ(picture(layout, "ImageTitle"), "text_junxian_002.png");
    EXPECT_EQ(text(layout, "LabelCup"), lang("ID2306") + ":205");
    EXPECT_EQ(picture(layout, "ImageCup"), "icon_cup_01.png");
    const std::pair<const char*, const char*> rewards[] = {{"LabelNum1", "10"}, {"LabelNum2", "10000"}, {"LabelNum3", "1000"},
                                                          {"LabelNum4", "100"}};
    auto box = ui::findByName<ui::Widget>(layout, "PanelReward");
    for (auto [label, amount] : rewards)
        EXPECT_EQ(text(box, label), amount) << label;
    EXPECT_EQ(picture(box, "ImageItem3"), "icon_liangcao.png") << "food has no picture of its own";
    EXPECT_FALSE(ui::findByName(box, "LabelNone")->isVisible());
    // With the close button hidden, the tap on ButtonOk is what takes the promotion away, and it
    // must not touch the popup below.
    EXPECT_FALSE(ui::findByName(layout, "ButtonClose")->isVisible());
    tap(ui::findByName(layout, "ButtonOk"));
    EXPECT_FALSE(up->parent());
    EXPECT_TRUE(popup->parent()) << "the result stays";
}

TEST_F(RobberyResultTest, LootGoesWhereItsKindBelongsForALossToo)
{
    auto& user = User::getInstance();
    struct Case {
        int64_t kind, amount;
        bool win;
        const char* label;
    };
    // Each kind has its own store: 80005 the camp's foodcnt, 1 the coins, 512 the item list. 40000
    // is shortened to 4万 (4 times ten thousand), while 500 is written out.
    const Case cases[] = {{80005, 500, true, "+500"}, {1, 40000, true, "+4万"}, {512, 30, true, "+30"}, {80005, 0, false, "+0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The stores are global and keep the last case's credits, so every case sets them again.
        user.tuntianData["foodcnt"] = "100";
        user.tuntianData["cupnums"] = "300";
        user.ucoin = 1000;
        ZUVO_Item = json::array({{{"uid", "0"}, {"itemid", "512"}, {"count", "5"}}});
        refreshed = 0;
        // open() would create the popup along with the holder, leaving no moment to register the
        // listener before the redraw event is sent.
        holder = engine::Layer::create();
        root->addChild(holder);
        countRefreshes();
        auto popup = QiangjieCountLayer::create(c.win, {c.kind, c.kind, c.amount, 80007, -5}, 20001, c.kind, nullptr);
        holder->addChild(popup);
        EXPECT_EQ(text(popup->layout(), "LabelNum1"), c.label);
        // One store moves and the other two keep their starting values: for 512, food stays 100,
        // coins stay 1000 and the items go from 5 to 35.
        EXPECT_EQ(camp()["foodcnt"], c.kind == 80005 ? std::to_string(100 + c.amount) : "100");
        EXPECT_EQ(user.ucoin, c.kind == 1 ? 1000 + c.amount : 1000);
        EXPECT_EQ(ZUVOItemCount(512), c.kind == 512 ? 5 + c.amount : 5);
        EXPECT_EQ(camp()["cupnums"], "295") << "cups change for a loss as well";
        EXPECT_EQ(refreshed, 1) << "one camp redraw";
        holder->removeFromParent();
    }
}

TEST_F(RobberyResultTest, TheOpeningStorysRobberyShowsItsLootWithoutCreditingIt)
{
    auto& user = User::getInstance();
    user.tuntianData["cupnums"] = "190";
    user.ucoin = 1000;
    // The last argument turns crediting off. The label still works out 190 + 15 = 205, but the
    // record keeps 190, and the step into rank 2 that promotes in the first test does not do so
    // here.
    auto popup = open(true, {1, 1, 40000, 80007, 15}, false);
    EXPECT_EQ(text(popup->layout(), "LabelNum1"), "+4万");
    EXPECT_EQ(text(popup->layout(), "LabelNum2"), "205(+15)");
    EXPECT_EQ(user.ucoin, 1000);
    EXPECT_EQ(camp()["cupnums"], "190");
    EXPECT_FALSE(popup->promoted());
}

TEST_F(RobberyResultTest, ButtonsHandTheChoiceBackAndTakeThePlaybackAway)
{
    // ButtonClose and ButtonShoubin hand back the same 1, so the receiver cannot tell them apart.
    const std::pair<const char*, int> buttons[] = {{"ButtonClose", 1}, {"ButtonShoubin", 1}, {"ButtonContinue", 2}};
    for (auto [name, choice] : buttons) {
        SCOPED_TRACE(name);
        choices.clear();
        auto popup = open(false, {1, 1, 0, 80007, -10});
        advance(1);
        tap(ui::findByName(popup->layout(), name));
        EXPECT_EQ(choices, std::vector<int>{choice});
        EXPECT_FALSE(holder->parent()) << "the playback holding the result goes";
    }
}

TEST_F(RobberyResultTest, OpeningTheResultSilencesTheEffects)
{
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // Moving the unique_ptr leaves the backend object where it is, so this pointer stays good
    // after the move, but only until the backend is replaced at the end. The calls must be read
    // before that.
    auto* calls = &backend->calls;
    engine::Audio::instance().setBackend(std::move(backend));
    open(true, {1, 1, 10, 80007, 5});
    bool stopped = false;
    for (const auto& c : *calls)
        stopped = stopped || c.op == "stopAllEffects";
    EXPECT_TRUE(stopped);
    engine::Audio::instance().setBackend(nullptr);
}

TEST_F(RobberyResultTest, TheRankTableShowsTheNextRankOrTheTopAndTheRewardsOfThisOne)
{
    auto& record = User::getInstance().tuntianData;
    struct Case {
        const char* cups;
        const char* cupname;
        std::string next; // "" the top text
        const char* threshold;
    };
    // Neither field decides alone. The same 7000 cups show a next rank with cupname 14 and the top
    // text with 15, while 99999999 cups give the top text even with cupname 1. The top cases have
    // a null threshold, which the branch below never reads.
    const Case cases[] = {
        {"250", "2", lang("ID2307") + ":中郎将", "400"},
        {"7000", "14", lang("ID2307") + ":大都督", "5600"}, // 7000 reads as rank 13, whose next row exists
        {"7000", "15", "", nullptr},
        {"99999999", "1", "", nullptr}, // above every range: the top rank, no next row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cups);
        record["cupnums"] = c.cups;
        record["cupname"] = c.cupname;
        auto table = JunxianShowLayer::create();
        root->addChild(table);
        auto next = ui::findByName<ui::Widget>(table->layout(), "PanelNext");
        if (c.next.empty()) {
            EXPECT_EQ(text(next, "LabelName"), lang("ID2309"));
            EXPECT_FALSE(ui::findByName(next, "LabelCup")->isVisible());
        } else {
            EXPECT_EQ(text(next, "LabelName"), c.next);
            EXPECT_EQ(text(next, "LabelCup"), lang("ID2308") + ":" + c.threshold);
        }
        // PanelNext has a LabelCup of its own. A search from the whole layout gives the current
        // cups, so the next rank's threshold has to be looked up inside its panel.
        EXPECT_EQ(text(table->layout(), "LabelCup"), lang("ID2306") + ":" + c.cups);
        table->removeFromParent();
    }
    record["cupnums"] = "100";
    record["cupname"] = "1";
    auto first = JunxianShowLayer::create();
    auto box = ui::findByName<ui::Widget>(first->layout(), "PanelReward");
    EXPECT_EQ(text(box, "LabelNone"), lang("ID2310"));
    for (const char* slot : {"ImageItem1", "ImageItem2", "ImageItem3", "ImageItem4"})
        EXPECT_FALSE(ui::findByName(box, slot)->isVisible()) << slot;
    EXPECT_FALSE(ui::findByName(first->layout(), "ImageFlag")->isVisible()) << "rank 1 has no flag";
}

} // namespace
