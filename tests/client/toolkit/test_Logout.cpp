#include "Singleton/ZUVOLogout.h"

#include "EquipmentFixtures.h"
#include "Singleton/ShareControl.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEquipmentGrowth.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORoleSayControl.h"
#include "ToolkitTestEnv.h"
#include "engine/scene/Node.h"

namespace {

using nlohmann::json;

class ToolkitLogoutTest : public ToolkitTestEnv {};

TEST_F(ToolkitLogoutTest, NothingOfThePreviousAccountRemains)
{
    ShareControl::setUserName("老玩家");
    ShareControl::setCupName("士兵");
    // The role speech has a talker going.
    ZUVORoleSayControl::initSayText(json::array({{{"id", 2}, {"type1", 2}, {"dialogue1", "b1"}, {"dialogue2", 0}}}));
    ZUVORoleSayControl::setBottomSayFunc([](bool, const std::string&, float) {});
    ZUVORoleSayControl::setBottomOpen(true);
    ASSERT_EQ(ZUVORoleSayControl::curType(), ZUVORoleSayControl::BottomAlone);

    // A played account.
    User& user = User::getInstance();
    user.uid = 777;
    user.uname = "老玩家";
    user.ucoin = 99999;
    user.isNewRole = user.isMaxBag = user.isTenPrize = user.isZhaoMuFree = true;
    user.gift = 3;
    user.tuntianData = {{"foodcnt", "250"}};
    ZUVO_Item = json::array({{{"itemid", "513"}, {"count", "5"}}});
    ZUVO_Equipment = json::array({Piece{1, 3001, 3, 0}, Piece{2, 3002, 3, 1}});
    ZUVOClassify(ZUVO_Equipment);
    auto cell = ZUVOAlertEquipment(ZUVO_Bag_Equipment[0]);
    std::weak_ptr<engine::Node> weakCell = cell;
    cell.reset();
    ZUVO_Generals = json::array({{{"partnerid", "5"}, {"mainp", "1"}}});
    ZUVOClassifyGenerals();
    ZUVO_CardArray = ZUVO_Generals;
    ZUVO_CardID = 5;
    ZUVO_Club_Person = {{"cid", "9"}, {"cskill7", "701"}};
    Role = json::array({1, json::array({0, 0, 0, json::array({{{"zhanli", 100}}})})});
    ZUVOHaveMailNum = 4;

    Logout();

    EXPECT_TRUE(ZUVO_Item.empty());
    EXPECT_TRUE(ZUVO_Equipment.empty());
    EXPECT_TRUE(ZUVO_Bag_Equipment.empty());
    EXPECT_TRUE(ZUVO_Role_Equipment.empty());
    EXPECT_TRUE(ZUVO_Bag_Sprite.empty());
    EXPECT_TRUE(weakCell.expired()) << "the cached cell is released";
    EXPECT_TRUE(ZUVO_Generals.empty());
    EXPECT_TRUE(ZUVO_CardArray.empty());
    EXPECT_TRUE(ZUVO_Generals_Partnerid.empty());
    EXPECT_EQ(ZUVO_CardID, 0);
    EXPECT_EQ(ZUVOGuildId(), 0);
    EXPECT_EQ(ZUVOHaveMailNum, 0);
    EXPECT_TRUE(Role.empty());
    User& fresh = User::getInstance();
    EXPECT_EQ(fresh.ucoin, 0);
    EXPECT_NE(fresh.uname, "老玩家");
    EXPECT_FALSE(fresh.isNewRole || fresh.isMaxBag || fresh.isTenPrize || fresh.isZhaoMuFree);
    EXPECT_EQ(fresh.gift, 0);
    EXPECT_TRUE(fresh.tuntianData.is_null());
    EXPECT_EQ(ZUVORoleSayControl::curType(), ZUVORoleSayControl::Silent);
    EXPECT_EQ(ShareControl::figures()._userName, "");
    EXPECT_EQ(ShareControl::figures()._cupName, "无");
    // The next account's first figures start from nothing.
    EXPECT_EQ(ZUVOItemCount(513), 0);
    EXPECT_EQ(ZUVOGetDiscountPrice(1000, "cskill7"), 1000);
}

TEST_F(ToolkitLogoutTest, FoodPrice)
{
    struct Case {
        json times;
        int price;
    } cases[] = {{0, 50}, {"1", 100}, {2, 200}, {"5", 200}, {nullptr, 50}};
    for (const auto& c : cases) {
        User::getInstance().tuntianData = {{"buyfoodtimes", c.times}};
        EXPECT_EQ(ZUVOGetFoodPirce(), c.price) << c.times;
    }
    User::getInstance().tuntianData = nullptr;
    EXPECT_EQ(ZUVOGetFoodPirce(), 50);
}

TEST_F(ToolkitLogoutTest, CoinAdviceGoesToTheFirstSourceOpen)
{
    User& user = User::getInstance();
    auto popup = engine::Node::create();
    toolRoot->addChild(popup);

    // Action points but no barrack: no robbery advice.
    user.tuntianData = {{"actioncnt", 3}};
    auto& manor = installFake<FakeManor>();
    manor.coins = 500;
    ZUVOcheck_TQ_LD_XDL(popup);
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, ZUVOGetLanguage("ID13005"));
    EXPECT_EQ(toolRoot->dialogs[0].params.titleImage, std::optional<std::string>("提示"));
    toolRoot->confirm(0);
    EXPECT_EQ(toolRoot->shown, ZUVO_MAINLAYER::Manor_Layer);
    EXPECT_EQ(popup->parent(), nullptr);

    user.tuntianData["buildinglv2"] = 1;
    ZUVOcheck_TQ_LD_XDL();
    EXPECT_EQ(toolRoot->dialogs.back().params.describe, ZUVOGetLanguage("ID13006"));
    toolRoot->confirm(1);
    EXPECT_EQ(toolRoot->shown, ZUVO_MAINLAYER::FIGHT_LAYER);

    user.tuntianData["actioncnt"] = 0;
    manor.coins = 0; // nothing to collect
    ZUVOcheck_TQ_LD_XDL();
    EXPECT_EQ(toolRoot->dialogs.back().params.describe,
              ZUVOGetLanguage("ID2030") + ZUVOGetLanguage("ID2066") + "，" + ZUVOGetLanguage("ID2047") + "？");

    user.vippay = 0;
    ZUVOYuanbaoBuzu();
    EXPECT_EQ(toolRoot->dialogs.back().params.describe, ZUVOGetLanguage("ID11051"));
    user.vippay = 6;
    ZUVOYuanbaoBuzu();
    EXPECT_EQ(toolRoot->dialogs.back().params.describe, ZUVOGetLanguage("ID11050"));
}

} // namespace
