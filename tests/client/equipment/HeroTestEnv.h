// The hero family's tests' world: the generals' server fixture with the
// equipment family's own popups (not the toolkit's recorder), the drop index
// built from the bundled tables, and pieces made the way the server sends
// them (numbers partly as text).
#pragma once

#include <set>
#include <string>

#include "../generals/GeneralsTestEnv.h"
#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEquipmentData.h"

void registerEquipmentFamily(ScreenRegistry& registry);

// A piece of design `ceid` (its cfg_equip row gives slot, job and picture).
inline nlohmann::json samplePiece(int64_t eid, int64_t ceid, int64_t euser, nlohmann::json extra = {})
{
    const auto* row = configures::designRow("cfg_equip", ceid);
    nlohmann::json piece = {{"eid", std::to_string(eid)}, {"uid", "7"}, {"ceid", ceid},
                            {"ename", row ? row->text("ename").value_or("") : ""},
                            {"etype", row ? row->number("etype").value_or(0) : 0},
                            {"ejob", row ? row->number("ejob").value_or(0) : 0},
                            {"euser", std::to_string(euser)}, {"star", row ? row->number("star").value_or(0) : 0},
                            {"lv", 1}, {"uplv", "0"}, {"p1", row ? row->number("p1").value_or(0) : 0},
                            {"p2", row ? row->number("p2").value_or(0) : 0}, {"pstr", ""}, {"sock", 0},
                            {"gemstr", "0,0,0,0"}, {"advp", 0}, {"advlv", 0}, {"advexp", 0},
                            {"picindex", row ? row->number("picindex").value_or(ceid) : ceid}};
    if (extra.is_object())
        piece.update(extra);
    return piece;
}

// The toolkit root with every function open unless a test locks it.
class HeroRootLayer : public ToolkitRootLayer {
public:
    static engine::Ptr<HeroRootLayer> create()
    {
        auto layer = std::make_shared<HeroRootLayer>();
        layer->hasBottomBar = true;
        return layer;
    }
    bool isOpenfunction(int fid, bool = false) override { return locked.count(fid) == 0; }
    std::set<int> locked;
};

class HeroServerTest : public GeneralsServerTest {
protected:
    void SetUp() override
    {
        GeneralsServerTest::SetUp();
        toolRoot->removeFromParent();
        heroRoot = HeroRootLayer::create();
        toolRoot = heroRoot;
        scene->addChild(toolRoot, 0, int64_t{RootLayer::kTag});
        // The family's own openers in place of the toolkit's recorder.
        registerEquipmentFamily(ZUVOScreens());
        auto& user = User::getInstance();
        user.ujob = 1;
        user.ulv = 40;
        user.vip = 0;
        user.umid = 30;
        user.ucoin = 100000;
        user.uname = "主公";
        ZUVOEquipmentData::init();
    }
    void TearDown() override
    {
        heroRoot.reset();
        ZUVOEquipmentData::clear();
        GeneralsServerTest::TearDown();
    }
    // The pieces as the player's whole equipment list, classified.
    static void own(std::initializer_list<nlohmann::json> pieces)
    {
        ZUVO_Equipment = nlohmann::json::array();
        for (const auto& p : pieces)
            ZUVO_Equipment.push_back(p);
        ZUVOClassify(ZUVO_Equipment);
    }
    std::string lastPrompt() const
    {
        return toolRoot->prompts.empty() || toolRoot->prompts.back().lines.empty() ? ""
                                                                                     : toolRoot->prompts.back().lines[0];
    }
    // The root layer's child of that class name, the last one added.
    engine::Ptr<engine::Node> popupNamed(const std::string& describe) const
    {
        engine::Ptr<engine::Node> found;
        for (const auto& c : toolRoot->children())
            if (c->describe() == describe)
                found = c;
        return found;
    }

    engine::Ptr<HeroRootLayer> heroRoot;
};
