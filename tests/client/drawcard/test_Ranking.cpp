// The recruit-points ranking: its rows from the reply, and the replies it
// cannot take.
#include "TavernTestEnv.h"

#include "Layer/DrawCardLayer/DrawCardJifenLayer.h"
#include "Layer/GeneralsLayer/GeneralDetailLayer.h"
#include "Layer/ScreenRegistry.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;
using generals_ui::named;

class RankingTest : public TavernTestEnv {};

TEST_F(RankingTest, RowsInTheServersOrder)
{
    // The two rows mix the forms a number may arrive in: the first has its uid as text and the
    // rest as numbers, the second the reverse. The second also carries markup in its name and job
    // 9, so the checks below cover both cases.
    const json ranking = json::array({{{"uid", "20001"}, {"uname", "赵子龙"}, {"ujob", 1}, {"ulv", 52}, {"zhanli", 98000}, {"arg1", 960}},
                                      {{"uid", 7}, {"uname", "<b>x</b>"}, {"ujob", 9}, {"ulv", "3"}, {"zhanli", "10"}, {"arg1", "5"}}});
    server.setRule("getDrawPartnerInfo", ScriptedReply::withJson(ok(json::array({1, {{"arg1", 5}}, ranking}))));
    std::vector<int64_t> shownPlayers;
    ZUVOScreens().popup("showInformationLayer", PopupEntry::kAnyKind, [&](RootLayer&, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        shownPlayers.push_back(args.id.get<int64_t>());
        return nullptr;
    });
    auto popup = DrawCardJifenLayer::create();
    toolRoot->addChild(popup, 10);
    ASSERT_TRUE(waitSent("getDrawPartnerInfo", 1));
    // Fatal on a mismatch, because the next line reads items 0 and 1.
    ASSERT_EQ(popup->list()->getItemCount(), 2u);
    auto first = popup->list()->getItem(0), second = popup->list()->getItem(1);
    EXPECT_EQ(textOf(named(first, "LabelName")), "赵子龙");
    EXPECT_EQ(textOf(named(first, "LabelJifen")), "960");
    EXPECT_EQ(textOf(named(named(first, "ImageInfo"), "text_lv")), "Lv.52");
    EXPECT_EQ(textOf(named(second, "LabelName")), "<b>x</b>"); // a plain label, as sent
    // A job outside 1 to 3 keeps the template's icon.
    auto icon = [](const engine::Ptr<engine::Node>& row) {
        // A missing picture, or a widget of another type, gives an empty name, which fails the
        // comparisons instead of crashing.
        auto image = std::dynamic_pointer_cast<ui::ImageView>(named(named(row, "ImageInfo"), "img_ejob"));
        return image ? image->getFile() : "";
    };
    EXPECT_EQ(icon(first), "icon_zhiye_jian.png");
    EXPECT_EQ(icon(second), "icon_zhiye_fa.png"); // the template's
    tap(named(first, "ButtonCheck"));
    EXPECT_EQ(shownPlayers, std::vector<int64_t>{20001});

    tap(named(popup, "ButtonClose"));
    EXPECT_FALSE(popup->parent());
}

TEST_F(RankingTest, DamagedRepliesLeaveAnEmptyList)
{
    // In order: an outer refusal, a refusal inside an accepted reply, acceptance without a body, a
    // body without the ranking, and a ranking that is text instead of an array.
    for (const json& reply : {json::array({0, "服务器维护"}), ok(json::array({0, "活动已结束"})), json::array({1}),
                              ok(json::array({1, json::object()})), ok(json::array({1, json::object(), "x"}))}) {
        server.setRule("getDrawPartnerInfo", ScriptedReply::withJson(reply));
        // Both counters carry over from earlier passes, so the wait looks for growth past these
        // values; either a prompt or a trap ends it.
        const size_t prompts = toolRoot->prompts.size();
        const int traps = trapped;
        auto popup = DrawCardJifenLayer::create();
        toolRoot->addChild(popup, 10);
        ASSERT_TRUE(pumpUntil([&] { return toolRoot->prompts.size() > prompts || trapped > traps; })) << reply.dump();
        EXPECT_EQ(popup->list()->getItemCount(), 0u) << reply.dump();
        EXPECT_FALSE(toolRoot->loading) << reply.dump();
        popup->removeFromParent();
    }
    // An empty ranking: an empty list and no prompt.
    server.setRule("getDrawPartnerInfo", ScriptedReply::withJson(ok(json::array({1, json::object(), json::array()}))));
    const size_t prompts = toolRoot->prompts.size();
    auto popup = DrawCardJifenLayer::create();
    toolRoot->addChild(popup, 10);
    // Five damaged replies sent one request each, so this popup's is the sixth; a case added to
    // the loop raises this number.
    ASSERT_TRUE(waitSent("getDrawPartnerInfo", 6));
    EXPECT_EQ(popup->list()->getItemCount(), 0u);
    EXPECT_EQ(toolRoot->prompts.size(), prompts);
}

} // namespace
