// The equipment record's readers and score, the drop index and the
// equipment icon: its marks, its taps and its refresh.
#include "engine/scene/Label.h"
#include "HeroTestEnv.h"

#include "Layer/Shared/EquipmentCell.h"
#include "Layer/EquipmentLayer/EquipmentChoose.h"
#include "Layer/EquipmentLayer/EquipmentDetails.h"
#include "Layer/EquipmentLayer/EquipmentGuide.h"
#include "Singleton/ZUVOData.h"
#include "engine/scene/Sprite.h"

namespace {

using nlohmann::json;

class EquipmentBasicsTest : public HeroServerTest {};

// Weapon 1101: 3 + 3/level and 4 + 3/level; belt 6001 and ring 13001: 5 + 2/level.
TEST_F(EquipmentBasicsTest, ScoreWeighsSlotsAndCountsExtrasTwice)
{
    struct Case {
        const char* what;
        int64_t ceid;
        json extra;
        int64_t score;
    } cases[] = {
        {"weapon base is both values", 1101, {{"uplv", "2"}}, 9 + 10},
        {"secondary values and placeholders count twice", 1101, {{"pstr", "7|35,0|5"}}, 2 * 40 + 3 + 4},
        {"gems add their table value twice", 1101, {{"gemstr", "101,0,102,0"}}, 2 * (2 + 3) + 7},
        {"empty packed texts add nothing", 1101, {{"pstr", ""}, {"gemstr", ""}}, 7},
        {"belt base counts a tenth", 6001, {{"uplv", 5}, {"pstr", "4|3"}}, 6 + 1},
        {"ring base counts half", 13001, {{"uplv", "1"}}, 3},
        {"numbers as text", 13001, {{"uplv", "1"}, {"pstr", "12|10"}}, 20 + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZUVOGetScore(samplePiece(1, c.ceid, 0, c.extra)), c.score);
    }
}

TEST_F(EquipmentBasicsTest, PackedFieldsReadEntryByEntry)
{
    auto attrs = ZUVOPackedAttributes(json{{"pstr", "7|35,0|5,12|x"}});
    ASSERT_EQ(attrs.size(), 3u);
    EXPECT_EQ(attrs[0].id, 7);
    EXPECT_EQ(attrs[0].value, 35);
    EXPECT_EQ(attrs[1].id, 0); // a placeholder
    EXPECT_EQ(attrs[2].value, 0);
    EXPECT_EQ(attrs[2].text, "x");
    EXPECT_TRUE(ZUVOPackedAttributes(json{{"pstr", ""}}).empty());
    EXPECT_TRUE(ZUVOPackedAttributes(json{{"pstr", 0}}).empty());

    EXPECT_EQ(ZUVOGemIds(json{{"gemstr", "0,301"}}), (std::vector<int64_t>{0, 301}));
    EXPECT_TRUE(ZUVOGemIds(json{{"gemstr", ""}}).empty());

    struct {
        json advp;
        int64_t first, second;
    } artifacts[] = {{0, 0, 0}, {12, 12, 0}, {13000, 0, 13}, {"13012", 12, 13}, {-5, 0, 0}};
    for (const auto& a : artifacts) {
        auto p = ZUVOArtifactProperties(json{{"advp", a.advp}});
        EXPECT_EQ(p.first, a.first) << a.advp;
        EXPECT_EQ(p.second, a.second) << a.advp;
    }
}

// The bundled maps: 1109 drops on maps 1-4, the helmet 3010 on maps 10-19,
// weapons 11xx/12xx/13xx of design n on map n from map 10 on.
TEST_F(EquipmentBasicsTest, DropIndexAnswersByFamilyAndProgress)
{
    const auto& index = ZUVOEquipmentData::data();
    ASSERT_TRUE(index.count(1109));
    EXPECT_EQ(index.at(1109), (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(index.at(3010).size(), 10u);
    EXPECT_FALSE(index.count(0));
    EXPECT_FALSE(index.count(514)); // an item, not a design

    struct {
        int etype, job;
        int family;
    } families[] = {{1, 1, 11}, {1, 2, 12}, {2, 3, 23}, {3, 2, 30}, {14, 1, 130}, {12, 3, 120}, {3, 4, 0}, {4, 1, 0}};
    for (const auto& f : families)
        EXPECT_EQ(ZUVOEquipmentData::family(f.etype, f.job), f.family) << f.etype << "/" << f.job;

    auto& user = User::getInstance();
    user.umid = 20;
    auto weapons = ZUVOEquipmentData::getEquipmentIds(1, 2);
    EXPECT_EQ(weapons.front(), 1209);
    EXPECT_EQ(weapons.back(), 1219); // map 20 is not yet passed
    user.umid = 21;
    EXPECT_EQ(ZUVOEquipmentData::getEquipmentIds(1, 2).back(), 1220);
    EXPECT_EQ(ZUVOEquipmentData::getMaps(3010), (std::vector<int64_t>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    user.umid = 12;
    EXPECT_EQ(ZUVOEquipmentData::getMaps(3010), (std::vector<int64_t>{10, 11}));
    EXPECT_EQ(ZUVOEquipmentData::getFirstMap(3010), (std::vector<int64_t>{10}));
    EXPECT_TRUE(ZUVOEquipmentData::getFirstMap(99999).empty());

    user.umid = 1; // nothing passed yet: the lowest design any map drops
    EXPECT_TRUE(ZUVOEquipmentData::getEquipmentIds(3, 1).empty());
    EXPECT_EQ(ZUVOEquipmentData::getFirstEquip(3, 1), (std::vector<int64_t>{3010}));
    EXPECT_TRUE(ZUVOEquipmentData::getFirstEquip(3, 4).empty());
}

class EquipmentIconTest : public HeroServerTest {
protected:
    static bool has(const engine::Ptr<EquipmentSprite>& icon, const std::string& name)
    {
        return icon->getChildByName(name) != nullptr;
    }
    // The unnamed new mark of a shown piece.
    static bool marked(const engine::Ptr<EquipmentSprite>& icon)
    {
        for (const auto& c : icon->children())
            if (c->getName().empty() && c->getLocalZOrder() == 7)
                return true;
        return false;
    }
    void tapIcon(const engine::Ptr<EquipmentSprite>& icon)
    {
        toolRoot->addChild(icon, 5);
        icon->setPosition(320, 568);
        engine::Director::instance().drawFrame();
        tap(icon->frame());
    }
};

TEST_F(EquipmentIconTest, EmptySlotMarks)
{
    auto& user = User::getInstance();
    user.umid = 30;
    // A bag weapon of the role's job: the new mark, no plus.
    own({samplePiece(1, 1102, 0)});
    auto weapon = EquipmentSprite::create(1, 1, 1, json::object());
    EXPECT_TRUE(weapon->isEmptySlot());
    EXPECT_TRUE(has(weapon, "newTip"));
    EXPECT_FALSE(has(weapon, "JiaHao"));
    EXPECT_TRUE(has(weapon, "placeholder"));

    // A necklace slot is marked only by necklaces for every job; a weapon of
    // another job marks no weapon slot.
    own({samplePiece(1, 1202, 0), samplePiece(2, 12001, 0, {{"ejob", 2}})});
    EXPECT_FALSE(has(EquipmentSprite::create(1, 1, 1, json::object()), "newTip"));
    EXPECT_FALSE(has(EquipmentSprite::create(1, 1, 12, json::object()), "newTip"));
    own({samplePiece(2, 12001, 0)});
    EXPECT_TRUE(has(EquipmentSprite::create(1, 1, 12, json::object()), "newTip"));

    // Nothing in the bag: the plus mark while a farmable design exists.
    own({});
    EXPECT_TRUE(has(EquipmentSprite::create(1, 1, 3, json::object()), "JiaHao"));
    user.umid = 1;
    EXPECT_FALSE(has(EquipmentSprite::create(1, 1, 3, json::object()), "JiaHao"));
    EXPECT_FALSE(has(EquipmentSprite::create(1, 1, 0, json::object()), "JiaHao")); // pick slots never

    // Another player's slot: no placeholder, no new mark, the viewer's plus.
    user.umid = 30;
    own({samplePiece(1, 1102, 0)});
    auto other = EquipmentSprite::create(1, 0, 1, json::object());
    EXPECT_FALSE(has(other, "placeholder"));
    EXPECT_FALSE(has(other, "newTip"));
    EXPECT_TRUE(has(other, "JiaHao"));
    // A record without ename is an empty slot whatever it holds.
    EXPECT_TRUE(EquipmentSprite::create(1, 1, 1, json{{"eid", 5}, {"ceid", 1101}})->isEmptySlot());
}

TEST_F(EquipmentIconTest, ShownPieceMarks)
{
    // Stages: 1101 is 1, 1102 is 2.
    const json worn = samplePiece(1, 1102, 1);
    own({worn, samplePiece(2, 1102, 0)});
    EXPECT_FALSE(marked(EquipmentSprite::create(1, 1, 1, worn, std::nullopt, true))); // equal stage
    own({worn, samplePiece(2, 1103, 0)});
    EXPECT_TRUE(marked(EquipmentSprite::create(1, 1, 1, worn, std::nullopt, true)));
    EXPECT_FALSE(marked(EquipmentSprite::create(1, 1, 1, worn))); // a bag-grid icon never
    // A general of job 2 is not marked by the role's job.
    EXPECT_FALSE(marked(EquipmentSprite::create(1, 1, 1, worn, EquipmentSprite::Owner{2, 57}, true)));

    struct {
        const char* what;
        json extra;
        std::vector<std::string> present, absent;
    } looks[] = {
        {"plain", {}, {"picture", "overlay", "NameBg"}, {"levelBadge", "shimmer", "gem1"}},
        {"strengthened", {{"uplv", "3"}}, {"levelBadge", "level"}, {}},
        {"gold artifact", {{"advp", 12}, {"star", 4}}, {"shimmer"}, {}},
        {"four sockets", {{"sock", 4}, {"gemstr", "101,0,0,402"}}, {"gem1", "gem2", "gem3", "gem4"}, {"gem5"}},
    };
    for (const auto& l : looks) {
        SCOPED_TRACE(l.what);
        auto icon = EquipmentSprite::create(0, 1, 1, samplePiece(3, 1101, 0, l.extra));
        for (const auto& n : l.present)
            EXPECT_TRUE(has(icon, n)) << n;
        for (const auto& n : l.absent)
            EXPECT_FALSE(has(icon, n)) << n;
    }
    auto gems = EquipmentSprite::create(0, 1, 1, samplePiece(3, 1101, 0, {{"sock", 4}, {"gemstr", "101,0,0,402"}}));
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(gems->getChildByName("gem1"))->fileName(), "icon_gem_1.png");
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(gems->getChildByName("gem2"))->fileName(), "icon_gem_0.png");
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(gems->getChildByName("gem4"))->fileName(), "icon_gem_4.png");
    // Two- and five-character names both stay on the 92-wide bar.
    for (int64_t ceid : {1101, 12004}) {
        auto icon = EquipmentSprite::create(0, 1, 12, samplePiece(4, ceid, 0));
        auto name = icon->getChildByName("NameBg")->getChildByName("name");
        ASSERT_TRUE(name);
        EXPECT_LE(name->getContentSize().width * name->getScaleX(), 92) << ceid;
        EXPECT_FALSE(static_cast<engine::Label&>(*name).getString().empty());
    }
}

TEST_F(EquipmentIconTest, RefreshKeepsOrResetsTheWearer)
{
    auto icon = EquipmentSprite::create(1, 1, 1, json::object(), EquipmentSprite::Owner{2, 57});
    icon->hideBottomName();
    icon->refresh(1, 0, samplePiece(1, 1201, 57));
    EXPECT_EQ(icon->partnerid, 57);
    EXPECT_EQ(icon->user, 2);
    EXPECT_EQ(icon->isOther, 1);
    EXPECT_FALSE(icon->getChildByName("NameBg")->isVisible());
    icon->refresh(1, 1, json::object(), 3, std::nullopt, true);
    EXPECT_EQ(icon->partnerid, 0);
    EXPECT_EQ(icon->user, User::getInstance().ujob);
    EXPECT_EQ(icon->equipmentType, 3);
    EXPECT_TRUE(icon->isEmptySlot());
}

TEST_F(EquipmentIconTest, TapsLeadOn)
{
    own({samplePiece(1, 1102, 0)});
    // An empty slot with a fitting bag piece: the choose list to wear it.
    auto weapon = EquipmentSprite::create(1, 1, 1, json::object());
    tapIcon(weapon);
    auto choose = std::dynamic_pointer_cast<EquipmentChoose>(popupNamed("EquipmentChoose"));
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(choose->cellType, EquipmentCellType::WearOn);
    choose->removeFromParent();

    // Without one: the source guide of the slot and the wearer's job.
    auto general = EquipmentSprite::create(1, 1, 1, json::object(), EquipmentSprite::Owner{2, 57});
    EXPECT_FALSE(general->getChildByName("newTip"));
    tapIcon(general);
    auto guide = std::dynamic_pointer_cast<EquipmentGuide>(popupNamed("EquipmentGuide"));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->equipmentIds(), ZUVOEquipmentData::getEquipmentIds(1, 2));
    EXPECT_EQ(guide->equipmentIds().back() / 100, 12);
    guide->removeFromParent();

    // A shown piece: the detail popup; not after setButtonEnabled(false).
    auto piece = EquipmentSprite::create(1, 1, 1, samplePiece(1, 1102, 0));
    piece->setButtonEnabled(false);
    tapIcon(piece);
    EXPECT_EQ(popupNamed("EquipmentDetails"), nullptr);
    piece->setButtonEnabled(true);
    tap(piece->frame());
    EXPECT_NE(popupNamed("EquipmentDetails"), nullptr);

    // Another player's empty slot ignores taps; display icons take none.
    const size_t before = toolRoot->childrenCount();
    tapIcon(EquipmentSprite::create(1, 0, 3, json::object()));
    EXPECT_EQ(toolRoot->childrenCount(), before + 1); // only the icon itself
}

} // namespace
