// The item icon made by ZUVOCreateProp: the looks of an item, a fragment, an
// equipment design given either way, a general, and an id no table knows.
#include "BagTestEnv.h"

#include "Layer/BackpackLayer/ItemShow.h"
#include "Singleton/ZUVORewards.h"
#include "engine/scene/Label.h"
#include "ui/ImageView.h"

namespace {

using nlohmann::json;

// Puts an item icon on a placeholder picture and reads back the frame, picture, scale, badge and
// tooltip it settled on. placed() hangs the placeholder on toolRoot, lets ZUVOCreateProp fill it
// and fetches the child named "item_icon"; the result is null when that child is absent or of
// another type, so callers assert it first. Two tests do without placed(): one needs the
// placeholder scaled beforehand, the other updates an icon that has no place at all.
class ItemShowTest : public BagServerTest {
protected:
    engine::Ptr<ItemShow> placed(const json& id, const json& data)
    {
        auto placeholder = ui::ImageView::create("table_equip_01.png");
        toolRoot->addChild(placeholder);
        ZUVOCreateProp(placeholder.get(), id, data);
        return std::dynamic_pointer_cast<ItemShow>(placeholder->getChildByName("item_icon"));
    }
};

TEST_F(ItemShowTest, LooksByIdAndData)
{
    const auto* design = configures::designRow("cfg_equip", 1101);
    ASSERT_TRUE(design);
    const std::string ename = design->text("ename").value_or("");
    struct Case {
        json id, data;
        std::string frame, icon;
        float scale;
        std::string badge;
        bool square;
        std::optional<std::string> tooltip;
    };
    // For ids 1, 90005 and 512 the data is the count and becomes the badge. Id 6 with data 1101
    // and id 1101 with null data name the same design, so both rows expect its name as the badge
    // and 1101, not 6, as the tooltip.
    const Case cases[] = {
        {1, 5000, "table_equip_02.png", "icon_tongqian_BIG.png", 0.5f, "5000", false, "1"},
        {90005, 3, "table_wuhun_cheng.png", "", 0.88f, "3", true, "90005"},
        {6, 1101, "table_equip_02.png", "1101.png", 1, ename, false, "1101"},
        {1101, nullptr, "table_equip_02.png", "1101.png", 1, ename, false, "1101"},
        {512, 2, "table_equip_04.png", "icon_item_512.png", 0.8f, "2", false, "512"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.dump());
        auto show = placed(c.id, c.data);
        ASSERT_TRUE(show);
        EXPECT_EQ(show->frameName(), c.frame);
        // An empty icon in a row means the picture is not checked, not that it must be empty.
        if (!c.icon.empty()) {
            EXPECT_EQ(show->iconName(), c.icon);
        }
        EXPECT_FLOAT_EQ(show->iconScale(), c.scale);
        EXPECT_EQ(show->badgeText(), c.badge);
        EXPECT_EQ(show->squareLook(), c.square);
        EXPECT_EQ(show->tooltipId(), c.tooltip);
    }
}

// On a place drawn small (its own scale passed on to the view as well), the
// count still reads at its own size, within its strip; at full size it stays.
TEST_F(ItemShowTest, ACountReadsAtItsOwnSizeOnASmallPlace)
{
    for (float placeScale : {0.85f, 0.6f, 1.f}) {
        SCOPED_TRACE(placeScale);
        auto placeholder = ui::ImageView::create("table_equip_01.png");
        // Set before the icon is made, since the making has to know the scale to make up for it.
        placeholder->setScale(placeScale);
        ZUVOCreateProp(placeholder.get(), 1, 5000);
        toolRoot->addChild(placeholder);
        auto show = std::dynamic_pointer_cast<ItemShow>(placeholder->getChildByName("item_icon"));
        ASSERT_TRUE(show);
        engine::Ptr<engine::Node> count;
        engine::Node* strip = nullptr;
        // The count lies two levels down: the label reading "5000" is a grandchild of the icon,
        // and its parent is the strip that must hold it.
        for (const auto& c : show->children())
            for (const auto& g : c->children())
                if (auto label = std::dynamic_pointer_cast<engine::Label>(g); label && label->getString() == "5000") {
                    count = label;
                    strip = c.get();
                }
        ASSERT_TRUE(count && strip);
        // Maps a node's own rectangle through all the scales above it, giving its size as drawn;
        // `own` below is the height before any scale.
        auto box = [](const engine::Node& n) {
            return n.nodeToWorldTransform().apply(engine::Rect({0, 0}, n.getContentSize()));
        };
        const engine::Rect drawn = box(*count), plate = box(*strip);
        const float own = count->getContentSize().height;
        // With a label 20 high, places at 0.85 and 1 must draw it between 19.5 and 20.5. At 0.6 it
        // must exceed 10, which a label shrunk twice (20 * 0.6 * 0.6 = 7.2) would miss.
        if (placeScale >= 0.85f) {
            EXPECT_NEAR(drawn.size.height, own, 0.5);
        } else {
            // The strip's height bounds it: half again its glyphs' size.
            EXPECT_GT(drawn.size.height, own * 0.5f);
        }
        EXPECT_LE(drawn.size.width, plate.size.width);
        placeholder->removeFromParent();
    }
}

TEST_F(ItemShowTest, UnknownIdsFallToTheGeneralLook)
{
    // 424242 names no item and no design: the data is a general's id.
    auto general = placed(424242, 1);
    ASSERT_TRUE(general);
    EXPECT_FALSE(general->id());
    EXPECT_EQ(general->frameName(), "table_tujian_cheng1.png");
    EXPECT_EQ(general->iconName(), "role_head_001.png");
    EXPECT_FALSE(general->tooltipId());
    EXPECT_TRUE(general->squareLook());
    // 999999 is no general either: the icon object is still made, but without children.
    auto nothing = placed(424242, 999999);
    ASSERT_TRUE(nothing);
    EXPECT_EQ(nothing->childrenCount(), 0u);
}

TEST_F(ItemShowTest, UpdateReplacesEveryChildAndTheScale)
{
    auto show = ItemShow::create(1, 5000);
    show->setScaleByWidthAndHeight(46);
    EXPECT_NE(show->getScaleX(), 1);
    // A copy of the list, so the old children outlive the update and can be asked for their
    // parent.
    const auto first = show->children();
    show->updateInfo(6, 1101);
    // The update drops the fitted scale too, so an icon fitted to a width of 46 has to be fitted
    // again after it.
    EXPECT_FLOAT_EQ(show->getScaleX(), 1);
    for (const auto& old : first)
        EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(show->iconName(), "1101.png");
}

} // namespace
